#!/usr/bin/env python3
"""Makes the page's VGA font: 256 glyphs of 8x16, one byte a row, in code
page 437 order, from a PSF console font and its Unicode table.

psf_glyphs.py FONT.psf[.gz] CODES.txt OUT.bin, where CODES.txt holds the
code point of each code (cp437_codes). Each code takes the glyph the
font's table gives its code point; a code the font cannot show stops the
build, naming it."""
import gzip
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF2_MAGIC = b"\x72\xb5\x4a\x86"


def read_font(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    glyphs_for = {}
    if data[:2] == PSF1_MAGIC:
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, start = 8, height, 4
        glyphs = [data[start + i * size : start + (i + 1) * size] for i in range(count)]
        if not mode & 2:
            sys.exit(f"{path}: no Unicode table")
        table = data[start + count * size :]
        words = struct.unpack(f"<{len(table) // 2}H", table[: len(table) // 2 * 2])
        glyph = 0
        for w in words:
            if w == 0xFFFF:
                glyph += 1
            elif w != 0xFFFE:
                glyphs_for.setdefault(w, glyph)
    elif data[:4] == PSF2_MAGIC:
        _, _, header, flags, count, size, height, width = struct.unpack("<8I", data[:32])
        glyphs = [data[header + i * size : header + (i + 1) * size] for i in range(count)]
        if not flags & 1:
            sys.exit(f"{path}: no Unicode table")
        table = data[header + count * size :]
        for glyph, entry in enumerate(table.split(b"\xff")[:count]):
            for ch in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                glyphs_for.setdefault(ord(ch), glyph)
    else:
        sys.exit(f"{path}: not a PSF font")
    if (width, height) != (8, 16):
        sys.exit(f"{path}: {width}x{height}, not 8x16")
    return glyphs, glyphs_for


def main():
    font, codes, out = sys.argv[1:4]
    glyphs, glyphs_for = read_font(font)
    points = [int(line, 16) for line in open(codes) if line.strip()]
    if len(points) != 256:
        sys.exit(f"{codes}: {len(points)} codes, not 256")
    result = bytearray()
    for code, point in enumerate(points):
        if point not in glyphs_for:
            sys.exit(f"{font}: no glyph for code {code:02X} (U+{point:04X})")
        result += glyphs[glyphs_for[point]]
    open(out, "wb").write(bytes(result))


main()
