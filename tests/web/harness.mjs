// Serves a build folder on localhost and starts Debian's Chromium (or $SKYSTRIKE_CHROMIUM) under
// Playwright; nothing here downloads a browser.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Bound to 127.0.0.1 on a port the system picks, so parallel runs never collide.
export async function serve(root) {
  const requests = [];
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'skystrike.html';
    const file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    requests.push(rel);
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function findChromium() {
  const candidates = [];
  if (process.env.SKYSTRIKE_CHROMIUM) candidates.push(process.env.SKYSTRIKE_CHROMIUM);
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) candidates.push(path.join(dir, name));
  }
  for (const c of candidates) {
    try {
      accessSync(c, constants.X_OK);
      return c;
    } catch {
      // next
    }
  }
  throw new Error('no Chromium found: put chromium on PATH or set SKYSTRIKE_CHROMIUM');
}

// Software WebGL (SwiftShader) so it runs on machines without a GPU; no background traffic,
// which a closed network answers with refused connections.
export const CHROMIUM_FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];

export async function launch({ extraArgs = [], userDataDir } = {}) {
  const options = {
    executablePath: findChromium(),
    headless: true,
    args: [...CHROMIUM_FLAGS, ...extraArgs],
  };
  if (userDataDir) {
    return chromium.launchPersistentContext(userDataDir, { ...options, viewport: { width: 540, height: 960 } });
  }
  const browser = await chromium.launch(options);
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  context.closeAll = () => browser.close();
  return context;
}

// Console lines as they arrive, with a way to wait for one that matches.
export function recordConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (msg) => {
    // The game colours its log for terminals; the words are what count here.
    const entry = { type: msg.type(), text: msg.text().replace(/\x1b\[[0-9;]*m/g, ''), at: Date.now() };
    lines.push(entry);
    for (const w of [...waiters]) {
      if (w.pattern.test(entry.text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(entry);
      }
    }
  });
  page.on('pageerror', (err) => lines.push({ type: 'pageerror', text: String(err), at: Date.now() }));
  return {
    lines,
    texts: () => lines.map((l) => l.text),
    waitFor(pattern, timeoutMs = 60000) {
      const found = lines.find((l) => pattern.test(l.text));
      if (found) return Promise.resolve(found);
      return new Promise((resolve, reject) => {
        const w = { pattern, resolve: null };
        const timer = setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i >= 0) waiters.splice(i, 1);
          reject(new Error(`no console line matching ${pattern} within ${timeoutMs} ms; saw:\n` +
            lines.slice(-40).map((l) => `  [${l.type}] ${l.text}`).join('\n')));
        }, timeoutMs);
        w.resolve = (entry) => {
          clearTimeout(timer);
          resolve(entry);
        };
        waiters.push(w);
      });
    },
  };
}
