#!/usr/bin/env python3
"""Draws the dock's program icon (a panel with three tiles of rising size under a soft
glow) and writes it as a Windows .ico with 16, 24, 32, 48, 64 and 128 pixel images (the
about box shows the icon at 128 pixels; a smaller frame would be stretched there).
Usage: make_icon.py OUTPUT.ico"""
import struct
import sys


def blend(dst, src):
    """Source-over blend of two straight-alpha RGBA tuples (0..255)."""
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0, 0, 0, 0)
    rgb = tuple(int(round((src[i] * sa + dst[i] * da * (1 - sa)) / oa)) for i in range(3))
    return rgb + (int(round(oa * 255)),)


def coverage(px, py, x0, y0, x1, y1, radius):
    """Approximate coverage of pixel (px, py) by a rounded rectangle, 4x4 supersampled."""
    hits = 0
    for sy in range(4):
        for sx in range(4):
            x = px + (sx + 0.5) / 4
            y = py + (sy + 0.5) / 4
            if x < x0 or x > x1 or y < y0 or y > y1:
                continue
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                hits += 1
    return hits / 16.0


def draw(size):
    s = size / 64.0
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, radius, top, bottom):
        for py in range(size):
            t = min(max((py - y0 * s) / max((y1 - y0) * s, 1), 0), 1)
            colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4))
            for px in range(size):
                c = coverage(px, py, x0 * s, y0 * s, x1 * s, y1 * s, radius * s)
                if c > 0:
                    pixels[py][px] = blend(pixels[py][px], colour[:3] + (int(colour[3] * c),))

    fill(2, 38, 62, 60, 6, (150, 190, 230, 200), (40, 70, 120, 235))      # the panel
    fill(6, 28, 22, 44, 3, (255, 200, 90, 255), (225, 120, 30, 255))      # small tile
    fill(24, 14, 44, 44, 4, (120, 220, 140, 255), (30, 140, 70, 255))     # magnified tile
    fill(46, 26, 60, 44, 3, (120, 170, 255, 255), (40, 90, 200, 255))     # small tile
    return pixels


def bmp_entry(size):
    pixels = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(
        b''.join(struct.pack('BBBB', p[2], p[1], p[0], p[3]) for p in pixels[y])
        for y in reversed(range(size)))
    mask_stride = ((size + 31) // 32) * 4
    mask = b'\x00' * (mask_stride * size)  # the alpha channel decides; the AND mask is empty
    return header + rows + mask


def main():
    sizes = [16, 24, 32, 48, 64, 128]
    images = [bmp_entry(size) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(sys.argv[1], 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
