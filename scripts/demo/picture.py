"""Paints the picture that the demo finds posted in several parts: a lighthouse at dusk."""

import math
import struct
import zlib

WIDTH, HEIGHT = 400, 250
HORIZON = 165
SUN_X, SUN_Y, SUN_RADIUS = 120, 150, 26
TOWER_X, LAMP_Y = 300, 68


def mix(first, second, share):
    share = min(max(share, 0), 1)
    return tuple(a + (b - a) * share for a, b in zip(first, second))


def sky(x, y):
    height = y / HORIZON
    colour = mix(mix((30, 36, 92), (168, 84, 124), height * 1.5), (255, 176, 96), height * 3 - 2)
    from_sun = math.hypot(x - SUN_X, y - SUN_Y)
    colour = mix(colour, (255, 214, 140), 0.6 - from_sun / 150)
    colour = mix(colour, (255, 244, 200), SUN_RADIUS - from_sun)
    from_lamp = TOWER_X - x
    in_beam = from_lamp * 0.09 + 2 - abs(y - LAMP_Y + from_lamp * 0.08)
    return mix(colour, (255, 250, 210), min(in_beam / 3, 1) * max(0.55 - from_lamp / 480, 0))


def sea(x, y):
    depth = (y - HORIZON) / (HEIGHT - HORIZON)
    ripple = math.sin(90 * math.sqrt(depth) + 2 * math.sin(x / (9 + 20 * depth)))
    colour = mix((96, 72, 120), (16, 26, 66), depth + ripple * 0.07)
    glitter = 1 - abs(x - SUN_X) / (24 + 40 * depth)
    return mix(colour, (255, 206, 130), glitter * (0.65 + 0.35 * ripple) * (1 - depth / 2))


def rock_top(x):
    return 150 + ((x - 315) / 14) ** 2 + 3 * math.sin(x / 5) + 2 * math.sin(x / 2.3)


def lighthouse(x, y):
    """None outside it."""
    off_centre = abs(x - TOWER_X)
    if 50 <= y < 62 and off_centre <= y - 51 or 74 <= y < 78 and off_centre <= 13:
        return (28, 22, 40)
    if 62 <= y < 74 and off_centre <= 8:
        return (255, 240, 160)
    if y >= 78 and off_centre <= 9 + (y - 78) / 12:
        band = (190, 56, 60) if (y - 78) // 16 % 2 else (240, 226, 214)
        return mix(band, (40, 30, 60), (x - TOWER_X + 14) / 44)
    return None


def colour_at(x, y):
    if y > rock_top(x):
        return mix((52, 40, 62), (14, 14, 30), (y - rock_top(x)) / 50)
    tower = lighthouse(x, y) if y < HORIZON else None
    return tower or (sky(x, y) if y < HORIZON else sea(x, y))


def lighthouse_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + bytes(int(part) for x in range(WIDTH) for part in colour_at(x, y))
                    for y in range(HEIGHT))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
