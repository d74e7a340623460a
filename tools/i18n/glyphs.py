#!/usr/bin/env python3
"""Writes every character the texts use, for cutting the fonts down to them: the template's English
and every catalog in PO_DIR (a language not yet listed in LINGUAS can be tried with the fonts it will
ship with), plus printable ASCII (names, numbers and addresses the player or the game types in).

Usage: glyphs.py PO_DIR OUTPUT
"""
import pathlib
import sys


def quoted_text(po):
    """The text inside the quotes of every msgid/msgstr line (comments hold no shown text)."""
    out = []
    for line in po.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("#") or '"' not in line:
            continue
        out.append(line[line.index('"') + 1:line.rindex('"')])
    return "".join(out)


def main():
    po_dir, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set("\u2026\u00a0\u2019\u201c\u201d")
    for po in [po_dir / "newsproof.pot"] + sorted(po_dir.glob("*.po")):
        chars |= set(quoted_text(po))
    text = "".join(sorted(c for c in chars if c.isprintable() or c == "\u00a0"))
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
