"""Generated pictures: night landscapes of fog and dark shapes, written as RGB PNGs,
and white rings on a clear ground for the HUD. Used by generate_game_flow_content.py
for the menu's background, the loading screen's concept pictures (one per build
index, each its own palette and shapes) and the health and thirst ring.
"""
import math
import random
import struct
import zlib

WIDTH, HEIGHT = 1280, 720
# Sky top, horizon glow, and the tint of the fog between the shape layers.
PALETTES = [
    ((6, 8, 16), (38, 46, 62), (70, 80, 96)),
    ((10, 4, 6), (62, 20, 18), (92, 44, 38)),
    ((4, 10, 8), (26, 52, 44), (58, 84, 74)),
    ((9, 6, 16), (44, 30, 64), (78, 66, 98)),
    ((8, 8, 8), (50, 46, 40), (88, 84, 76)),
]


def png(width, height, rows, alpha=False):
    """An RGB PNG from rows of bytes (3 per pixel), or RGBA (4 per pixel) with alpha."""
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def mix(a, b, t):
    return tuple(int(x + (y - x) * t) for x, y in zip(a, b))


def skyline(rng, kind, base, height):
    """Top of one shape layer per column: trees, houses or hills."""
    tops = [base] * WIDTH
    if kind == "hills":
        phase, wave = rng.random() * 6.3, rng.uniform(0.004, 0.009)
        return [base - height * (0.5 + 0.5 * math.sin(x * wave + phase)) for x in range(WIDTH)]
    x = rng.randrange(-40, 0)
    while x < WIDTH:
        width = rng.randrange(30, 90) if kind == "trees" else rng.randrange(60, 160)
        tall = rng.uniform(0.4, 1.0) * height
        for i in range(max(x, 0), min(x + width, WIDTH)):
            if kind == "trees":  # a pine: narrow at the top
                tops[i] = min(tops[i], base - tall * (1 - abs(i - x - width / 2) / (width / 2)))
            else:  # a house with a pitched roof
                roof = tall * 0.25 * (1 - abs(i - x - width / 2) / (width / 2))
                tops[i] = min(tops[i], base - tall * 0.75 - roof)
        x += width + rng.randrange(-20, 60)
    return tops


def night_picture(seed):
    """A moonlit (or moonless) night: a sky gradient, three layers of shapes fading into fog."""
    rng = random.Random(seed)
    top, horizon, fog = PALETTES[seed % len(PALETTES)]
    kinds = ["trees", "houses", "hills"]
    layers = []
    for depth in range(3):
        kind = kinds[(seed + depth) % 3] if depth else "hills"
        base = HEIGHT * (0.62 + depth * 0.14)
        tall = HEIGHT * (0.12 + depth * 0.08)
        layers.append((skyline(rng, kind, base, tall), mix(fog, (0, 0, 0), 0.45 + depth * 0.27), base - tall))
    moon = (rng.randrange(200, WIDTH - 200), rng.randrange(80, 240), rng.randrange(26, 44)) if seed % 4 else None
    sky_rows = [mix(top, horizon, (y / (HEIGHT * 0.7)) ** 1.6) if y < HEIGHT * 0.7 else horizon for y in range(HEIGHT)]
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        sky = sky_rows[y]
        for x in range(WIDTH):
            colour = sky
            if moon and abs(x - moon[0]) < moon[2] * 12 and abs(y - moon[1]) < moon[2] * 12:
                d = math.hypot(x - moon[0], y - moon[1]) / moon[2]
                colour = mix(colour, (214, 218, 226), 1.0 if d < 1 else min(0.5, 0.5 / (d * d)))
            for tops, shade, crest in layers:
                if y >= tops[x]:
                    # Fog pools near the ground, below each layer's highest shapes.
                    colour = mix(shade, fog, 0.4 * max(0.0, y - crest) / (HEIGHT - crest))
            row += bytes(colour)
        rows.append(row)
    return png(WIDTH, HEIGHT, rows)


def ring(size, outer, inner):
    """A white ring between the radii `inner` and `outer` (fractions of half the size), edges smoothed."""
    half = size / 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            edge = min(outer - d, d - inner) * half  # pixels inside the ring
            row += bytes((255, 255, 255, int(255 * max(0.0, min(1.0, edge + 0.5)))))
        rows.append(row)
    return png(size, size, rows, alpha=True)
