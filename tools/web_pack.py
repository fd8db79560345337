#!/usr/bin/env python3
"""Stages the files of the browser build's data package: a copy of assets/ made small to download.

- The UI fonts (DejaVu Sans and its bold face, taken from the system as the desktop build does) are
  cut down to the characters the game can show: printable ASCII (numbers, timers and anything the
  code formats) and every character of every text in the assets (panels, configs, levels). Glyph
  outlines, metrics and kerning of those characters stay as they are; hinting goes (the engine
  rasterises with stb_truetype, which ignores it).
- 16-bit PCM sound effects become IMA ADPCM at the same rate (a quarter of the size), which the
  engine's WAV reader decodes. Sounds already in ADPCM stay as they are: the music loop is written
  at the mixing rate in whole blocks so it loops without a click, and resampling it would bring
  the click back.
- Everything else is copied.

    tools/web_pack.py --out build/web/pack [--font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf]

writes OUT/assets/... (fonts in OUT/assets/fonts/) and prints the sizes. Needs fontTools (Debian:
python3-fonttools) and sox (Debian: sox).
"""

import argparse
import gzip
import json
import logging
import shutil
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
ASCII = {chr(c) for c in range(0x20, 0x7F)}


def import_subsetter():
    """fontTools from the environment, or Debian's python3-fonttools when this interpreter is not
    Debian's own (a pyenv or venv python does not see /usr/lib/python3/dist-packages)."""
    try:
        from fontTools import subset, ttLib
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            from fontTools import subset, ttLib
        except ImportError:
            sys.exit("web_pack: fontTools is missing (Debian: apt-get install python3-fonttools)")
    return subset, ttLib


def texts_of(value, out):
    if isinstance(value, str):
        out.append(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.append(k)
            texts_of(v, out)
    elif isinstance(value, list):
        for v in value:
            texts_of(v, out)


def shown_characters(assets):
    """Printable ASCII plus every character of every string in the assets' JSON files, keys too
    (a key can be a label's text in a table): more than the game shows, never less."""
    chars = set(ASCII)
    for path in sorted(assets.rglob("*.json")):
        strings = []
        texts_of(json.loads(path.read_text(encoding="utf-8")), strings)
        for s in strings:
            chars.update(c for c in s if c.isprintable() or c == " ")
    return chars


def subset_font(source, target, chars):
    subset, ttLib = import_subsetter()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # it reports each table it drops
    options = subset.Options()
    options.layout_features = ["kern"]
    options.legacy_kern = True  # stb_truetype reads the 'kern' table first
    options.hinting = False
    options.name_IDs = ["*"]  # the licence and names stay with the font
    options.notdef_outline = True
    font = ttLib.TTFont(str(source))
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(str(target))
    # Every character asked for and present in the original must still map to a glyph.
    original = ttLib.TTFont(str(source))["cmap"].getBestCmap()
    kept = ttLib.TTFont(str(target))["cmap"].getBestCmap()
    lost = sorted(c for c in chars if ord(c) in original and ord(c) not in kept)
    if lost:
        sys.exit(f"web_pack: {target.name} lost glyphs for {''.join(lost)!r}")
    missing = sorted(c for c in chars if ord(c) not in original)
    if missing:
        print(f"web_pack: {source.name} has no glyph for {''.join(missing)!r} (the desktop shows none either)")


def wav_format(path):
    """(format tag, bits per sample) of a RIFF WAVE file, or None."""
    data = path.read_bytes()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    at = 12
    while at + 8 <= len(data):
        tag, length = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if tag == b"fmt " and length >= 16:
            fmt_tag, _, _, _, _, bits = struct.unpack("<HHIIHH", data[at + 8:at + 24])
            return fmt_tag, bits
        at += 8 + length + (length & 1)
    return None


def compress_wav(source, target):
    fmt = wav_format(source)
    if fmt != (1, 16):
        shutil.copyfile(source, target)
        return False
    sox = shutil.which("sox")
    if not sox:
        sys.exit("web_pack: sox is missing (Debian: apt-get install sox)")
    subprocess.run([sox, "-V1", str(source), "-e", "ima-adpcm", str(target)], check=True)
    if wav_format(target) != (0x11, 4):
        sys.exit(f"web_pack: sox did not write IMA ADPCM for {source}")
    return True


def stage(assets, out, font, bold):
    if out.exists():
        shutil.rmtree(out)
    staged = out / "assets"
    converted = []
    for path in sorted(assets.rglob("*")):
        if path.is_dir():
            continue
        rel = path.relative_to(assets)
        target = staged / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix.lower() == ".wav":
            if compress_wav(path, target):
                converted.append(rel)
        else:
            shutil.copyfile(path, target)
    chars = shown_characters(assets)
    fonts = staged / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    subset_font(font, fonts / "DejaVuSans.ttf", chars)
    if bold and bold.exists():
        subset_font(bold, fonts / "DejaVuSans-Bold.ttf", chars)
    return chars, converted


def size_table(pairs):
    rows = []
    for name, raw, packed in pairs:
        rows.append(f"  {name:<40} {raw:>10,} B  {packed:>10,} B gzip -9")
    return "\n".join(rows)


def gzip_size(path):
    return len(gzip.compress(path.read_bytes(), 9, mtime=0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, type=Path, help="folder to write (replaced)")
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    parser.add_argument("--font", type=Path, default=DEFAULT_FONT, help="DejaVu Sans (the bold face is looked for beside it)")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not args.font.exists():
        sys.exit(f"web_pack: no font at {args.font} (Debian: fonts-dejavu-core)")
    bold = args.font.with_name(args.font.stem + "-Bold" + args.font.suffix)
    chars, converted = stage(args.assets, args.out, args.font, bold)
    if args.quiet:
        return
    staged = args.out / "assets"
    pairs = []
    for label, originals, folder in (
        ("fonts", [args.font, bold], staged / "fonts"),
        ("audio", sorted((args.assets / "audio").glob("*.wav")), staged / "audio"),
    ):
        before = sum(p.stat().st_size for p in originals if p.exists())
        after = sum(p.stat().st_size for p in folder.iterdir())
        pairs.append((f"{label} (was {before:,} B)", after, sum(gzip_size(p) for p in folder.iterdir())))
    every = [p for p in staged.rglob("*") if p.is_file()]
    pairs.append(("all staged files", sum(p.stat().st_size for p in every), sum(gzip_size(p) for p in every)))
    print(f"web_pack: {len(every)} files in {staged}; fonts cut to {len(chars)} characters; "
          f"{len(converted)} sounds to IMA ADPCM")
    print(size_table(pairs))


if __name__ == "__main__":
    main()
