#!/usr/bin/env python3
"""Checks pixels of an 8-bit RGB or RGBA PNG: png_pixel.py FILE X Y R G B [X Y R G B ...] (colour 0..1,
each channel within 0.1)."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"png_pixel: {path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        sys.exit(f"png_pixel: {path}: only 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour_type == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    path, checks = sys.argv[1], sys.argv[2:]
    if not checks or len(checks) % 5:
        sys.exit("png_pixel: usage: png_pixel.py FILE X Y R G B [X Y R G B ...]")
    width, height, channels, rows = read_png(path)
    failed = False
    for at in range(0, len(checks), 5):
        x, y = int(checks[at]), int(checks[at + 1])
        want = [float(v) for v in checks[at + 2:at + 5]]
        if not (0 <= x < width and 0 <= y < height):
            sys.exit(f"png_pixel: ({x}, {y}) is outside the {width} x {height} picture")
        got = [rows[y][x * channels + i] / 255 for i in range(3)]
        if any(abs(g - w) > 0.1 for g, w in zip(got, want)):
            print(f"png_pixel: pixel ({x}, {y}) is {[round(g, 3) for g in got]}, expected {want}", file=sys.stderr)
            failed = True
        else:
            print(f"png_pixel: pixel ({x}, {y}) is {[round(g, 3) for g in got]} as expected")
    sys.exit(1 if failed else 0)

if __name__ == "__main__":
    main()
