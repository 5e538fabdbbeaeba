#!/usr/bin/env python3
"""Draws the shadow tool's icons, the finder bitmaps and the finder cursor.

Writes shadow/resources/*.ico and shadow/languages/english/*.{bmp,cur}. The files are
committed; run this again only to change the pictures.
"""
import math
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def dib32(size, pixel):
    """BITMAPINFOHEADER + bottom-up BGRA pixels + AND mask, as icons and cursors hold them."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            rows.append(struct.pack('BBBB', b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    return header + b''.join(rows) + mask


def write_group(path, pixel, sizes, cursor_hotspot=None):
    images = [dib32(s, pixel) for s in sizes]
    kind = 2 if cursor_hotspot else 1
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        if cursor_hotspot:
            hx, hy = cursor_hotspot
            out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, hx, hy, len(data), offset)
        else:
            out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


def write_bmp24(path, size, pixel):
    row = ((size * 3 + 3) // 4) * 4
    pixels = b''
    for y in range(size - 1, -1, -1):
        line = b''.join(struct.pack('BBB', *reversed(pixel(x, y, size)[:3])) for x in range(size))
        pixels += line + bytes(row - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + 40 + len(pixels), 0, 0, 54) + header + pixels)


def window_icon(shadow):
    """A small window with a title bar; with `shadow` a soft dark band below and right."""
    def pixel(x, y, s):
        u, v = x * 32.0 / s, y * 32.0 / s
        left, top, right, bottom = 3, 4, 24, 22
        if left <= u < right and top <= v < bottom:
            if v < top + 4:
                return (40, 90, 180, 255) if shadow else (130, 130, 130, 255)
            if u < left + 1 or u >= right - 1 or v >= bottom - 1:
                return (60, 60, 60, 255)
            return (250, 250, 250, 255)
        if shadow:
            dx = max(0.0, u - right) if u >= right else max(0.0, left + 4 - u)
            dy = max(0.0, v - bottom) if v >= bottom else max(0.0, top + 4 - v)
            d = math.hypot(dx, dy)
            if u >= left + 3 and v >= top + 3 and d < 7:
                a = int(200 * (1 - d / 7) ** 2)
                return (0, 0, 0, a)
        return (0, 0, 0, 0)
    return pixel


def program_icon(x, y, s):
    u, v = x * 16.0 / s, y * 16.0 / s
    if 1 <= u < 15 and 2 <= v < 14:
        if v < 5:
            return (30, 80, 170, 255)
        if u < 2 or u >= 14 or v >= 13:
            return (70, 70, 70, 255)
        return (235, 235, 235, 255)
    return (0, 0, 0, 0)


def finder(with_target):
    def pixel(x, y, s):
        c = (s - 1) / 2.0
        d = math.hypot(x - c, y - c)
        if abs(d - 11) < 1.2:
            return (0, 0, 0, 255)
        if with_target and (abs(x - c) < 1 or abs(y - c) < 1) and 3 <= d <= 14:
            return (0, 0, 0, 255)
        return (212, 208, 200, 255)
    return pixel


def cursor(x, y, s):
    c = s // 2
    d = math.hypot(x - c, y - c)
    if abs(d - 11) < 1.2 or ((x == c or y == c) and 3 <= d <= 14):
        return (0, 0, 0, 255)
    if abs(d - 11) < 2.2 or ((abs(x - c) == 1 or abs(y - c) == 1) and 3 <= d <= 14):
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


res = os.path.join(root, 'resources')
lang = os.path.join(root, 'languages', 'english')
write_group(os.path.join(res, 'effects_on.ico'), window_icon(True), [16, 32])
write_group(os.path.join(res, 'effects_off.ico'), window_icon(False), [16, 32])
write_group(os.path.join(res, 'program.ico'), program_icon, [16, 32])
write_bmp24(os.path.join(lang, 'finder.bmp'), 32, finder(True))
write_bmp24(os.path.join(lang, 'finder_dragging.bmp'), 32, finder(False))
write_group(os.path.join(lang, 'finder.cur'), cursor, [32], cursor_hotspot=(16, 16))
