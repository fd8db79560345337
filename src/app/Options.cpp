/*
 * Turns the command line into an Options value, or into a message that says why it cannot.
 * ParseOptions looks at the first word: validate, preview and autoplay each follow their own
 * rules, while store collects its words and then joins the general option loop. Parsing stops at
 * the first mistake, and rules about combinations are checked once the arguments are read, so
 * options may come in any order. The usage texts are written by hand next to the parsers, so a
 * changed option or default has to be changed in both places.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "game/Core/SceneType.h"

namespace app {

namespace {

// Succeeds only if the whole text is one number, so "12x" and "" are refused. Integers go through
// from_chars, which takes no leading space or plus sign and, for an unsigned type, no minus; a
// value out of the type's range fails too. On failure the integer path may already have written to
// out ("12x" leaves 12), so callers must not use out unless the result is true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // std::stod throws on text that is no number and on a value out of double's range; both
        // become a plain false. It accepts "nan" and "inf", which is why finiteness is tested as
        // well.
        try {
            size_t used = 0;
            double v = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// `preview --level N --out FILE [--seed N] [--log-file FILE] [--help]`.
ParseResult& ParsePreview(const std::vector<std::string>& args, ParseResult& r) {
    Options& o = r.options;
    // Set before any check, so it holds in the result even when an error follows.
    o.preview = true;
    bool levelGiven = false;
    // Every option but --help takes a value: options and values alternate.
    for (size_t i = 1; i < args.size(); i += 2) {
        // args[0] is the word preview, so options sit at the odd indices. In `preview --level 3
        // --out a.png`, i is 1 and then 3, and the loop ends at 5. What follows an option is taken
        // as its value even if it starts with dashes.
        const std::string& a = args[i];
        // Null when the option is the last argument. The null test must come first in each
        // condition below, before the value is read.
        const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            // Returns at once, so help works without --level and --out, and whatever follows it is
            // not examined.
            o.help = true;
            return r;
        }
        if (a == "--level") {
            if (!v || !ParseNumber(*v, o.previewLevel) || o.previewLevel < 1) {
                r.error = "preview: --level needs a level number, 1 for the first";
                return r;
            }
            levelGiven = true;
        } else if (a == "--seed") {
            // Parsed into a local first, so o.seed stays unset unless a valid seed was given. A
            // given 0 is therefore different from no seed at all.
            unsigned s = 0;
            if (!v || !ParseNumber(*v, s)) {
                r.error = "preview: --seed needs a non-negative whole number";
                return r;
            }
            o.seed = s;
        } else if (a == "--out" || a == "--log-file") {
            if (!v || v->empty()) {
                r.error = "preview: " + a + " needs a value";
                return r;
            }
            (a == "--out" ? o.previewOut : o.logFile) = *v;
        } else {
            r.error = "preview: unknown option '" + a + "'";
            return r;
        }
    }
    // Checked after the loop because the two required options may come in either order. A missing
    // level is reported first if both are absent.
    if (!levelGiven) {
        r.error = "preview: missing --level N";
    } else if (o.previewOut.empty()) {
        r.error = "preview: missing --out FILE";
    }
    return r;
}

// `autoplay --level N [--seeds K] [--seed S] [--idle] [--json] [--log-file FILE] [--help]`.
ParseResult& ParseAutoplay(const std::vector<std::string>& args, ParseResult& r) {
    Options& o = r.options;
    // Set before any check, like preview's flag: Dispatch chooses the autoplay usage text by it
    // when an error is returned.
    o.autoplay = true;
    bool levelGiven = false;
    // Unlike preview, some options here stand alone, so the loop moves by one and each option that
    // takes a value skips it with its own ++i. Without that skip, the value would be read as the
    // next option and refused as unknown.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return r;
        }
        if (a == "--idle") {
            o.autoplayIdle = true;
        } else if (a == "--json") {
            o.autoplayJson = true;
        } else if (a == "--parts") {
            o.autoplayParts = true;
        } else if (a == "--level") {
            if (!v || !ParseNumber(*v, o.autoplayLevel) || o.autoplayLevel < 1) {
                r.error = "autoplay: --level needs a level number, 1 for the first";
                return r;
            }
            levelGiven = true;
            ++i;
        } else if (a == "--seeds") {
            if (!v || !ParseNumber(*v, o.autoplaySeeds) || o.autoplaySeeds < 1) {
                r.error = "autoplay: --seeds needs a count of 1 or more";
                return r;
            }
            ++i;
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!v || !ParseNumber(*v, s)) {
                r.error = "autoplay: --seed needs a non-negative whole number";
                return r;
            }
            o.seed = s;
            ++i;
        } else if (a == "--log-file") {
            if (!v || v->empty()) {
                r.error = "autoplay: --log-file needs a value";
                return r;
            }
            o.logFile = *v;
            ++i;
        } else if (a == "--soak" || a == "--rss-every") {
            // Both options take seconds under the same limits, so one reference picks the field to
            // fill. Zero is refused, and so is anything above 1e7.
            double& target = a == "--soak" ? o.autoplaySoak : o.autoplayRssEvery;
            if (!v || !ParseNumber(*v, target) || !(target > 0.0) || target > 1e7) {
                r.error = "autoplay: " + a + " needs seconds of game time above 0";
                return r;
            }
            ++i;
        } else if (a == "--rss-csv" || a == "--store") {
            if (!v || v->empty()) {
                r.error = "autoplay: " + a + " needs a file";
                return r;
            }
            (a == "--store" ? o.storePath : o.autoplayRssCsv) = *v;
            ++i;
        } else {
            r.error = "autoplay: unknown option '" + a + "'";
            return r;
        }
    }
    // These two files are only used by a soak run, so giving either one without --soak is reported
    // below instead of being silently ignored.
    const bool soakOnly = !o.storePath.empty() || !o.autoplayRssCsv.empty();
    if (o.autoplaySoak > 0.0 && !levelGiven) {
        // Reached only with a soak length above 0 and no --level; a given level is kept as the
        // soak's starting level.
        o.autoplayLevel = 1;  // a soak starts the campaign unless told otherwise
    } else if (!levelGiven) {
        r.error = "autoplay: missing --level N";
    } else if (soakOnly && o.autoplaySoak <= 0.0) {
        r.error = "autoplay: --store and --rss-csv go with --soak";
    } else if (o.seed && o.autoplaySeeds - 1 > ~0u - *o.seed) {
        // The last seed is S+K-1. The test compares K-1 with the room left above S, because adding
        // first could wrap round to a small number. With 32-bit seeds and S 4294967290 the room is
        // 5: K 6 passes and ends on the largest seed, 4294967295, while K 7 needs 6 and is
        // refused.
        r.error = "autoplay: --seed plus --seeds passes the largest seed";
    }
    return r;
}

}  // namespace

// Reads comma-separated key=value pairs and returns an empty string on success, otherwise the
// message to show. Each valid pair is written to options at once, so pairs before a bad one stay
// applied; the caller has to give up on an error. When a key is repeated, the last value wins.
std::string ParseSdkOptions(const std::string& text, Options& options) {
    const std::string keys = "premium, interstitial, rewarded, delay, show";
    if (text.empty()) return "--sdk needs key=value pairs separated by commas (keys: " + keys + ")";
    engine::DevelopmentSdkSettings& sdk = options.sdk;
    size_t start = 0;
    // The <= gives a trailing comma one more, empty pair, which is then refused. "premium=1," has
    // size 10 and its comma at 9, so start becomes 10 and the loop runs again. "premium=1" has
    // size 9, and start becomes 10 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Only the first equals sign splits the pair, so a value may contain others: "show=a=b"
        // gives the value "a=b".
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) return "--sdk: '" + pair + "' is not key=value (keys: " + keys + ")";
        const std::string key = pair.substr(0, eq);
        const std::string value = pair.substr(eq + 1);
        // Builds the message for a known key with a wrong value; each branch returns it before
        // touching its setting.
        auto bad = [&](const char* wanted) { return "--sdk " + key + " takes " + wanted + ", not '" + value + "'"; };
        if (key == "premium") {
            if (value != "0" && value != "1") return bad("0 or 1");
            sdk.premium = value == "1";
        } else if (key == "interstitial") {
            if (value != "available" && value != "none") return bad("available or none");
            sdk.interstitialAvailable = value == "available";
        } else if (key == "rewarded") {
            if (value != "ok" && value != "fail") return bad("ok or fail");
            sdk.rewardedSucceeds = value == "ok";
        } else if (key == "delay") {
            float seconds = 0.0f;
            // Finiteness is tested again after the narrowing to float: 1e39 is an ordinary double
            // but lies beyond float's range.
            if (!ParseNumber(value, seconds) || seconds < 0.0f || !std::isfinite(seconds)) {
                return bad("seconds of 0 or more");
            }
            sdk.adSeconds = seconds;
        } else if (key == "show") {
            if (value.empty()) return bad("a placement name");
            options.sdkShow = value;
        } else {
            return "--sdk: unknown key '" + key + "' (keys: " + keys + ")";
        }
    }
    return {};
}

// The general help, also printed after errors in the store and preview commands. Preview's exit
// codes and defaults are explained here because it has no separate text.
std::string UsageText() {
    return "Usage: skystrike [options]\n"
           "       skystrike store dump|get KEY|set KEY VALUE|delete KEY [--store FILE]\n"
           "       skystrike preview --level N --out FILE [--seed N] [--log-file FILE]\n"
           "       skystrike validate [FILE...]   (see skystrike validate --help)\n"
           "       skystrike autoplay --level N [--seeds K] [--seed S] [--idle] [--json]   (see skystrike autoplay --help)\n"
           "\n"
           "Options:\n"
           "  --headless             run without a window or sound device\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of frame time\n"
           "  --fixed-dt D           seconds per frame of headless and screenshot runs (default 1/60)\n"
           "  --store FILE           the save store (default in the user's data folder; :memory: for none)\n"
           "  --seed N               seed of the shared random generator\n"
           "  --utc-now ISO-8601     start the wall clock at this instant (e.g. 2026-12-29T12:00:00Z)\n"
           "  --replay FILE          feed recorded (or hand-written) pointer and key events (JSON, see README)\n"
           "  --record FILE          record the run's pointer and key events to FILE (JSON)\n"
           "  --screenshot FILE      render offscreen at twice --size and write a PNG of frame --at-frame\n"
           "  --at-frame N           frame of the screenshot, from 1 (default 1)\n"
           "  --size WxH             window or screen size in pixels (default 540x960)\n"
           "  --log-file FILE        also write the log to FILE\n"
           "  --showcase             the renderer showcase scene instead of the game\n"
           "  --open-panel NAME      open this panel (e.g. WinPanel) over the lobby or the level once they are up\n"
           "  --exit-when-interactive  end the run once the lobby (or the level's HUD) takes input\n"
           "  --sdk KEY=VALUE,...    the development SDK's answers: premium=0|1, interstitial=available|none,\n"
           "                         rewarded=ok|fail, delay=SECONDS (an advertisement's time on screen,\n"
           "                         default 2), show=PLACEMENT (an interstitial on the first frame)\n"
           "  --version, --help\n"
           "\n"
           "preview: a top-down picture of level N (1 is the first) as the game builds it, from straight\n"
           "above, framing all its objects, 1024 pixels on the long side, to the PNG FILE. --seed picks\n"
           "the random draws of templates and colours (default 1). Exit codes: 0 written, 1 a broken\n"
           "configuration, a level that does not build or a file that cannot be written, 2 bad usage or\n"
           "no such level, 3 no GL context.\n";
}

// Printed on stdout for `validate --help` and on stderr after a validate error, so it ends with a
// newline and carries no "error" wording of its own.
std::string ValidateUsageText() {
    return "Usage: skystrike validate [FILE...]\n"
           "\n"
           "Checks level description files against the level catalogue, the object templates and the\n"
           "palette: object types and sub-types of the level's world, palette colours, colour limits and\n"
           "goals that every random build can meet, the spawn and the objects on the ground, objects not\n"
           "overlapping, at most 3000 parts under any draw; and a goal icon and marker picture for every\n"
           "palette colour. With no FILE, every level of the catalogue. Each problem is one line on stdout:\n"
           "  FILE: /json/path: what is wrong\n"
           "\n"
           "Exit codes:\n"
           "  0  no problem\n"
           "  1  at least one problem\n"
           "  2  bad usage, or a file or configuration that cannot be read\n";
}

// The 30 s stop named here matches the default of AutoplayBot::Settings::safetySeconds, so the two
// should change together. The percentages in the sample lines are time left over the time limit:
// 31.2 of 110 s is 28 %.
std::string AutoplayUsageText() {
    return "Usage: skystrike autoplay --level N [--seeds K] [--seed S] [--idle] [--json] [--log-file FILE]\n"
           "       skystrike autoplay --soak SECONDS [--level N] [--store FILE] [--rss-every S] [--rss-csv FILE]\n"
           "\n"
           "--soak plays level after level for SECONDS of game time, each a fresh start through the loading\n"
           "scene on one store (by default a file of its own in /tmp), every fifth run idle, and writes\n"
           "game_seconds,rss_kb,run,level every S seconds of game time (default 10; stdout or FILE).\n"
           "\n"
           "A bot plays level N (1 is the first) of the catalogue headless, once for each seed S to S+K-1\n"
           "(default S 1, K 1). Each run starts on a fresh in-memory store that puts the player on level N\n"
           "with every tutorial done and the boosters' start amounts, taps the lobby's play button, and\n"
           "plays until the win or the lose panel shows (the level's time limit plus 30 s stops it as lost).\n"
           "The bot only touches the screen: drags to steer, the end of a drag to drop bombs, taps on the\n"
           "booster buttons. One line per seed, then a summary (medians over every seed; a lost run has\n"
           "no time left):\n"
           "  level 5 seed 1: won, 31.2 s left of 110 s (28 %), parts 214, units 5, 9870 frames\n"
           "  level 5: won 4/5, median time left 29.0 s (26 %), median parts 205\n"
           "\n"
           "  --seeds K   runs with the seeds S to S+K-1 (default 1)\n"
           "  --seed S    the first seed (default 1)\n"
           "  --idle      tap play, then never touch the screen again (the level must be lost)\n"
           "  --parts     print the level's destructible parts (with --seed's draw of templates) and play nothing\n"
           "  --json      one JSON object a line instead: {\"level\":N,\"seed\":S,\"won\":bool,\"timeLeft\":s,\n"
           "              \"timeLimit\":s,\"parts\":n,\"units\":n,\"frames\":n,\"idle\":bool}, then {\"summary\":{...}}\n"
           "  --log-file FILE   the game's log (it is not printed)\n"
           "\n"
           "Exit codes:\n"
           "  0  every run played (won or lost)\n"
           "  1  a broken configuration, or a game that does not reach its lobby\n"
           "  2  bad arguments, or no such level\n";
}

// Entry point of the parsing. The caller must look at error before using options: on failure,
// options holds whatever was read up to the mistake, which is still enough to tell which
// sub-command was meant.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Stores the message and returns a copy of the result so far, so that a failing check is a
    // single return statement.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    // Shared by the store branch and the general loop: it stays 0 for a plain command line, and
    // the store branch moves it past the words it has taken.
    size_t i = 0;
    bool atFrameGiven = false;
    if (!args.empty() && args[0] == "validate") {
        o.validate = true;
        for (i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                // Does not stop the loop, so an unknown option after --help is still an error
                // here.
                o.help = true;
            } else if (a.size() > 1 && a[0] == '-') {
                // The size test lets a lone "-" through as a file name; only longer words with a
                // leading dash count as options.
                return fail("validate: unknown option '" + a + "'");
            } else {
                o.validateFiles.push_back(a);
            }
        }
        return r;
    }
    if (!args.empty() && args[0] == "store") {
        // Takes every word up to --store, including ones that start with dashes, and leaves the
        // rest to the general loop. `store set KEY 5 --store FILE` gives the command {set, KEY,
        // 5}, and the loop then reads --store with its FILE. The verb itself is not checked here.
        i = 1;
        while (i < args.size() && args[i] != "--store") o.storeCommand.push_back(args[i++]);
        if (o.storeCommand.empty()) return fail("store: missing verb (dump, get, set or delete)");
    }
    if (!args.empty() && args[0] == "preview") return ParsePreview(args, r);
    if (!args.empty() && args[0] == "autoplay") return ParseAutoplay(args, r);
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the next argument and moves i onto it, so the loop's own ++i continues behind
        // it. It must be called just once per option, as a second call would swallow another
        // argument. Null means the command line ended.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)what;
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--exit-when-interactive") {
            o.exitWhenInteractive = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames" || a == "--at-frame") {
            const std::string* v = value("count");
            int n = 0;
            // Zero is allowed for --frames, but the next line refuses it for --at-frame, whose
            // count starts at 1.
            if (!v || !ParseNumber(*v, n) || n < 0) return fail(a + " needs a whole number of frames");
            if (a == "--at-frame" && n < 1) return fail("--at-frame counts from 1 (the first frame drawn)");
            if (a == "--frames") {
                o.frames = n;
            } else {
                o.screenshotFrame = n;
                // Remembered apart from the number, since an explicit `--at-frame 1` looks the
                // same as the default but still requires --screenshot.
                atFrameGiven = true;
            }
        } else if (a == "--seconds" || a == "--fixed-dt") {
            const std::string* v = value("seconds");
            double d = 0;
            // Zero passes for --seconds but not for --fixed-dt, where a step of 0 would never
            // advance the time.
            if (!v || !ParseNumber(*v, d) || d < 0 || (a == "--fixed-dt" && d <= 0)) {
                return fail(a + " needs a positive number of seconds");
            }
            if (a == "--seconds") {
                o.seconds = d;
            } else {
                o.fixedDt = d;
            }
        } else if (a == "--seed") {
            const std::string* v = value("seed");
            unsigned s = 0;
            if (!v || !ParseNumber(*v, s)) return fail("--seed needs a non-negative whole number");
            o.seed = s;
        } else if (a == "--size") {
            const std::string* v = value("size");
            // "540x960" splits at index 3 into "540" and "960". Only the first x splits, so
            // "540x960x2" leaves "960x2", which ParseNumber refuses. If the value or the x is
            // missing, the condition below stops before it reads either half.
            size_t x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            if (!v || x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w <= 0 || h <= 0) {
                return fail("--size needs WIDTHxHEIGHT, e.g. 540x960");
            }
            o.width = w;
            o.height = h;
        } else if (a == "--sdk") {
            const std::string* v = value("pairs");
            // A missing value is passed on as an empty string, so ParseSdkOptions answers with its
            // message that lists the keys.
            std::string why = ParseSdkOptions(v ? *v : std::string(), o);
            if (!why.empty()) return fail(why);
        } else if (a == "--open-panel") {
            const std::string* v = value("panel");
            const auto type = v ? game::ParseSceneType(*v) : std::nullopt;
            // The panel is opened over the lobby or the level, so the loading scene and those two
            // themselves are refused along with unknown names.
            if (!type || *type == game::SceneType::LoadingScene || *type == game::SceneType::GamePanel ||
                *type == game::SceneType::LobbyPanel) {
                return fail("--open-panel needs the scene name of a panel, e.g. WinPanel or PausePanel");
            }
            // Keeps the name, not the parsed type; the parse above only proves that the name is
            // valid.
            o.openPanel = *v;
        } else if (a == "--store" || a == "--utc-now" || a == "--replay" || a == "--record" || a == "--screenshot" ||
                   a == "--log-file") {
            const std::string* v = value("value");
            // One check covers the six options of this branch; an empty string counts as missing,
            // because an empty path means "not given" in the tests below.
            if (!v || v->empty()) return fail(a + " needs a value");
            if (a == "--store") o.storePath = *v;
            if (a == "--utc-now") o.utcNow = *v;
            if (a == "--replay") o.replayPath = *v;
            if (a == "--record") o.recordPath = *v;
            if (a == "--screenshot") o.screenshotPath = *v;
            if (a == "--log-file") o.logFile = *v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // These rules concern pairs of options, so they wait until the whole command line is read.
    if (o.frames && o.seconds) return fail("--frames and --seconds exclude each other");
    if (atFrameGiven && o.screenshotPath.empty()) return fail("--at-frame needs --screenshot FILE");
    // The replay path must be non-empty first, or a run with neither option would count as a clash
    // of two equal empty paths.
    if (!o.replayPath.empty() && o.replayPath == o.recordPath) return fail("--record would overwrite the --replay file");
    return r;
}

}  // namespace app
