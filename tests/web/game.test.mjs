// Plays the browser build in headless Chromium: start-up lines on the console, a level on the
// canvas, a drag that drops bombs, and saves that outlive a reload and a restart of the browser.
//
//   SKYSTRIKE_WEB_DIR=build/web/src node --test tests/web/   (scripts/web-test does all of it)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, mkdir, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, recordConsole } from './harness.mjs';

const webDir = process.env.SKYSTRIKE_WEB_DIR || path.resolve('../../build/web/src');
const outDir = process.env.SKYSTRIKE_WEB_OUT || path.resolve('../../build/web-test');
// Generous: SwiftShader on a loaded two-core machine; only a page that never gets there fails.
const STARTUP_MS = 90000;

let server;
let profile;

before(async () => {
  assert.ok(existsSync(path.join(webDir, 'skystrike.html')), `no web build in ${webDir} (scripts/web --build-only)`);
  await mkdir(outDir, { recursive: true });
  server = await serve(webDir);
  profile = await mkdtemp(path.join(os.tmpdir(), 'skystrike-chromium-'));
});

after(async () => {
  await server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

// Notes when the page's first WebGL draw call happens (ms since navigation start), before any of
// the page's own scripts run.
const FIRST_DRAW_PROBE = () => {
  window.__firstDrawMs = null;
  const proto = window.WebGL2RenderingContext && WebGL2RenderingContext.prototype;
  if (!proto) return;
  for (const name of ['drawArrays', 'drawElements', 'drawElementsInstanced', 'drawArraysInstanced']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (window.__firstDrawMs === null) window.__firstDrawMs = performance.now();
      return original.apply(this, args);
    };
  }
};

// Headless Chromium lets audio start without a gesture whatever its autoplay flag says; this makes
// every new AudioContext start suspended, as a browser on a desktop or a phone does.
const HOLD_AUDIO = () => {
  const Native = window.AudioContext;
  if (!Native) return;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
  };
};

async function openGame(context) {
  const page = await context.newPage();
  const log = recordConsole(page);
  await page.addInitScript(FIRST_DRAW_PROBE);
  await page.addInitScript(HOLD_AUDIO);
  await page.goto(server.url + 'skystrike.html', { waitUntil: 'load' });
  const interactive = await log.waitFor(/^Interactive: (level|lobby)/, STARTUP_MS);
  return { page, log, interactive };
}

// Distinct colours (to 4 bits a channel) of a PNG, and the share of its commonest one, read by
// the browser's own decoder.
async function colourStats(context, png) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      const { data } = ctx.getImageData(0, 0, bitmap.width, bitmap.height);
      const counts = new Map();
      for (let i = 0; i < data.length; i += 4) {
        const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const most = Math.max(...counts.values());
      return { width: bitmap.width, height: bitmap.height, colours: counts.size, commonest: most / (data.length / 4) };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

function savedDocuments(log) {
  return log.texts().filter((t) => /Progress has been saved: /.test(t)).map((t) => t.replace(/^.*Progress has been saved: /, ''));
}

// A tap: press and let go on the spot, held over a few frames even at a low frame rate.
async function tap(page, at) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + at[0] * box.width, box.y + at[1] * box.height);
  await page.mouse.down();
  await page.waitForTimeout(300);
  await page.mouse.up();
}

// A drag as a player makes it: press on the canvas, slide sideways in steps, hold, let go.
async function drag(page, from, to, holdMs) {
  const box = await page.locator('#canvas').boundingBox();
  const at = (p) => [box.x + p[0] * box.width, box.y + p[1] * box.height];
  await page.mouse.move(...at(from));
  await page.mouse.down();
  for (let i = 1; i <= 8; ++i) {
    const t = i / 8;
    await page.mouse.move(...at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]));
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(holdMs);
  await page.mouse.up();
}

test('first launch: start-up lines, a level on the canvas, a drag drops bombs, the save outlives a reload and a restart', async (t) => {
  let context = await launch({ userDataDir: profile });
  let log = null;
  try {
    const opened = await openGame(context);
    const { page, interactive } = opened;
    log = opened.log;

    await t.test('start-up lines reach the console', () => {
      const texts = log.texts();
      assert.ok(texts.some((l) => /SaveData is empty, starting from the first session/.test(l)),
        'a fresh profile starts from an empty save:\n' + texts.join('\n'));
      assert.ok(texts.some((l) => /Skystrike: saves loaded from IndexedDB/.test(l)), 'the page loaded the save folder first');
      assert.match(interactive.text, /^Interactive: level/, 'a first-time player starts in level 1');
      const errors = log.lines.filter((l) => l.type === 'pageerror' || l.type === 'error');
      assert.deepEqual(errors.map((l) => l.text), [], 'no errors on the page');
    });

    const timing = await page.evaluate(() => ({
      firstDraw: window.__firstDrawMs,
      load: performance.getEntriesByType('navigation')[0]?.loadEventEnd ?? null,
    }));
    assert.notEqual(timing.firstDraw, null, 'the game drew a frame');
    const gameMs = Number(/after ([\d.]+) ms since start/.exec(interactive.text)?.[1]);
    console.log(`web-test: first frame ${Math.round(timing.firstDraw)} ms after navigation start ` +
      `(load event ${Math.round(timing.load)} ms; the game's Interactive line ${Math.round(gameMs)} ms after its start)`);
    await writeFile(path.join(outDir, 'timing.json'), JSON.stringify({ ...timing, interactiveGameMs: gameMs }, null, 2));

    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const step = () => (++frames, performance.now() - start < 1000 ? requestAnimationFrame(step) : resolve(frames));
      requestAnimationFrame(step);
    }));
    console.log(`web-test: ${fps} frames a second in level 1`);

    await t.test('the canvas shows the level', async () => {
      await page.waitForTimeout(1500);
      const png = await page.locator('#canvas').screenshot({ path: path.join(outDir, 'web_level.png') });
      const stats = await colourStats(context, png);
      assert.ok(stats.colours >= 24, `a level has many colours, saw ${stats.colours}`);
      assert.ok(stats.commonest < 0.8, `no colour covers most of the canvas, the commonest covers ${stats.commonest}`);
      assert.ok(Math.abs(stats.width / stats.height - 9 / 16) < 0.02, `portrait 9:16, saw ${stats.width}x${stats.height}`);
    });

    // The main tutorial of a first-time player moves on only when a stick of bombs hits a
    // building ("Destroy", then "Collect"), and the tap after that is saved as its completion: a
    // save naming the tutorial proves that drags on the canvas dropped bombs that hit.
    await t.test('drags drop bombs: the main tutorial is played to its end', async () => {
      const grip = [0.5, 700 / 1920];
      const pulled = [0.5, 740 / 1920];
      // Browsers hold sound back until a gesture: the page says so, and the first press starts it.
      const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
      assert.equal(audioBefore, 'suspended', 'the game opened its sound, held until a gesture');
      assert.ok(await page.locator('#sound').isVisible(), 'the page says sound is waiting');
      // Press and pull (the "Move" step), hold until "Release your finger" shows, let go. The
      // game runs on wall time but takes at most 0.1 s a frame, so on a slow software renderer
      // (7 frames a second on two cores) its clock runs at 70 %: every wait here allows for that.
      await drag(page, grip, pulled, 3000);
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'sound runs after the first press');
      assert.ok(!(await page.locator('#sound').isVisible()), 'the sound notice is gone');
      let done = null;
      for (let attempt = 0; attempt < 12 && !done; ++attempt) {
        // The stick falls and bursts; "Collect" shows a second after the first hit.
        await page.waitForTimeout(2500);
        if (attempt === 0) await page.locator('#canvas').screenshot({ path: path.join(outDir, 'web_bombs.png') });
        await tap(page, grip);  // taken by "Collect" once it shows
        await page.waitForTimeout(600);
        done = savedDocuments(log).find((d) => /"completedTutorials":\[0\]/.test(d)) || null;
        if (!done) await drag(page, grip, pulled, 400);  // another stick once the bay has reloaded
      }
      assert.ok(done, 'no save recorded the main tutorial as done; the console said:\n' + log.texts().slice(-30).join('\n'));
    });

    const saved = savedDocuments(log).at(-1);
    assert.ok(saved, 'the game saved its progress');
    // The copy to IndexedDB runs after the save; give it its turn before leaving the page.
    await page.waitForTimeout(500);

    await t.test('a reload reads the save back', async () => {
      const reloaded = recordConsole(page);
      await page.reload({ waitUntil: 'load' });
      await reloaded.waitFor(/^Interactive: (level|lobby)/, STARTUP_MS);
      const texts = reloaded.texts();
      assert.ok(!texts.some((l) => /SaveData is empty/.test(l)), 'the reloaded page found a save:\n' + texts.join('\n'));
      const loaded = texts.find((l) => /Progress has been loaded: /.test(l));
      assert.ok(loaded, 'the save was loaded:\n' + texts.join('\n'));
      assert.match(loaded, /"completedTutorials":\[0\]/, `loaded ${loaded}\nsaved ${saved}`);
    });
  } finally {
    if (log) await writeFile(path.join(outDir, 'console.log'), log.texts().join('\n') + '\n');
    await context.close();
  }

  await t.test('a new browser on the same profile still has it', async () => {
    context = await launch({ userDataDir: profile });
    try {
      const { log } = await openGame(context);
      const texts = log.texts();
      assert.ok(texts.some((l) => /Progress has been loaded: /.test(l)), texts.join('\n'));
      assert.ok(!texts.some((l) => /SaveData is empty/.test(l)), texts.join('\n'));
      assert.ok(texts.some((l) => /Progress has been loaded: .*"completedTutorials":\[0\]/.test(l)), texts.join('\n'));
    } finally {
      await context.close();
    }
  });
});

test('without WebGL 2 the page says so and downloads nothing more', async () => {
  const context = await launch({ extraArgs: ['--disable-webgl2'] });
  try {
    const page = await context.newPage();
    const start = server.requests.length;
    await page.goto(server.url + 'skystrike.html', { waitUntil: 'load' });
    const failure = page.locator('#failure');
    await failure.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await failure.innerText(), /WebGL 2 is not available/);
    await page.waitForTimeout(500);
    const fetched = server.requests.slice(start);
    assert.deepEqual(fetched.filter((r) => /\.(js|wasm|data)$/.test(r)), [], `fetched ${fetched.join(' ')}`);
    await page.screenshot({ path: path.join(outDir, 'web_no_webgl2.png') });
  } finally {
    await context.closeAll?.();
    await context.close();
  }
});

test('a data file that does not arrive stops the page with a message on it', async () => {
  const context = await launch();
  try {
    const page = await context.newPage();
    await page.route('**/skystrike.data', (route) => route.fulfill({ status: 404, body: 'gone' }));
    await page.goto(server.url + 'skystrike.html', { waitUntil: 'load' });
    const failure = page.locator('#failure');
    await failure.waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await failure.innerText(), /Skystrike stopped/);
    assert.ok(!(await page.locator('#loading').isVisible()), 'the loading bar gives way to the message');
  } finally {
    await context.closeAll?.();
    await context.close();
  }
});
