#!/usr/bin/env python3
"""Draws the settings pages' pictures of Fennick.dll as RGBA PNG files.

Run it by hand when a picture changes; its output in ../images is checked in.
Shapes are coverage functions sampled 4 x 4 per pixel for smooth edges.
"""
import math
import os
import struct
import zlib

SAMPLES = 4


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, inside, colour, box=None):
        """Composites `colour` (r, g, b, a in 0..1) over every pixel where inside(x, y) holds."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            row = self.pixels[y]
            for x in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    row[x] = over(row[x], colour, hits / (SAMPLES * SAMPLES))

    def png(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for r, g, b, a in row:
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                raw.extend(round(min(1.0, max(0.0, v)) * 255) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def over(under, colour, coverage):
    """Premultiplied source-over of a straight colour with partial coverage."""
    r, g, b, a = colour
    a *= coverage
    ur, ug, ub, ua = under
    return (r * a + ur * (1 - a), g * a + ug * (1 - a), b * a + ub * (1 - a), a + ua * (1 - a))


def rgb(hex_colour, alpha=1.0):
    value = int(hex_colour.lstrip("#"), 16)
    return ((value >> 16 & 255) / 255, (value >> 8 & 255) / 255, (value & 255) / 255, alpha)


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside, (x0, y0, x1, y1)


def circle(cx, cy, radius):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2), (cx - radius, cy - radius, cx + radius, cy + radius)


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def stroke(x0, y0, x1, y1, width):
    """A line segment with round ends."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2) ** 2
    h = width / 2
    return inside, (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h)


def ring(cx, cy, outer, inner):
    return (lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2), (cx - outer, cy - outer, cx + outer, cy + outer)


def draw(canvas, shape, colour):
    inside, box = shape
    canvas.fill(inside, colour, box)


def vertical_gradient_rect(canvas, x0, y0, x1, y1, top, bottom):
    for y in range(int(y0), int(y1)):
        t = (y - y0) / max(1, (y1 - y0 - 1))
        colour = tuple(a + (b - a) * t for a, b in zip(top, bottom))
        draw(canvas, ((lambda x, yy: True), (x0, y, x1 - 1, y)), colour)


def small_window(canvas, x0, y0, x1, y1):
    """A little application window: frame, blue title bar, white client area."""
    draw(canvas, rounded_rect(x0, y0, x1, y1, 2), rgb("#3a4a5c"))
    draw(canvas, rounded_rect(x0 + 1, y0 + 1, x1 - 1, y0 + 7, 1.5), rgb("#4f8fdc"))
    draw(canvas, rounded_rect(x0 + 1.5, y0 + 8, x1 - 1.5, y1 - 1.5, 0.5), rgb("#f6f8fb"))
    draw(canvas, circle(x1 - 4, y0 + 4, 1.6), rgb("#e0533d"))


def screen():
    # The position page draws the dock's mark on the area from (15, 22) to (w - 16, h - 27):
    # the desktop fills exactly that area, so the mark lies on the screen and not on its frame.
    c = Canvas(134, 123)
    draw(c, rounded_rect(9, 16, 125, 103, 6), rgb("#2b2f36"))           # bezel
    vertical_gradient_rect(c, 15, 22, 119, 97, rgb("#6fb3ef"), rgb("#2763a8"))  # desktop
    draw(c, polygon([(14, 97), (14, 76), (44, 64), (77, 78), (119, 66), (119, 97)]), rgb("#3f8f5a", 0.85))
    draw(c, rounded_rect(58, 103, 76, 114, 1), rgb("#4a4f57"))         # neck
    draw(c, rounded_rect(34, 112, 100, 121, 4), rgb("#2b2f36"))         # foot
    draw(c, circle(67, 100, 1.3), rgb("#8fd18f"))                        # power light
    return c


def tags():
    c = Canvas(32, 32)
    for dx, dy, colour in ((1, 2, "#e05a47"), (6, 9, "#f2b33d"), (11, 16, "#4aa564")):
        x0, y0 = dx, dy
        draw(c, polygon([(x0, y0 + 6.5), (x0 + 6, y0), (x0 + 20, y0), (x0 + 20, y0 + 13), (x0 + 6, y0 + 13)]), rgb("#2d2d2d", 0.55))
        draw(c, polygon([(x0 + 1, y0 + 6.5), (x0 + 6.5, y0 + 1), (x0 + 19, y0 + 1), (x0 + 19, y0 + 12), (x0 + 6.5, y0 + 12)]), rgb(colour))
        draw(c, circle(x0 + 6.5, y0 + 6.5, 1.6), rgb("#ffffff"))
    return c


def window_arrows():
    c = Canvas(32, 32)
    small_window(c, 1, 4, 21, 28)
    draw(c, stroke(26, 6, 26, 26, 2.4), rgb("#2f6fbf"))
    draw(c, polygon([(21, 10), (26, 3), (31, 10)]), rgb("#2f6fbf"))
    draw(c, polygon([(21, 22), (26, 29), (31, 22)]), rgb("#2f6fbf"))
    return c


def label():
    c = Canvas(32, 32)
    draw(c, rounded_rect(1, 6, 31, 26, 5), rgb("#2b2f36", 0.8))         # caption background
    ink = rgb("#ffffff")
    draw(c, stroke(4, 22, 8.5, 10, 2.2), ink)                           # "A"
    draw(c, stroke(8.5, 10, 13, 22, 2.2), ink)
    draw(c, stroke(6, 18, 11, 18, 1.8), ink)
    draw(c, stroke(15.5, 9, 15.5, 22, 2.2), ink)                        # "b"
    draw(c, ring(19, 18.5, 4.0, 2.3), ink)
    c_ring, c_box = ring(27, 18.5, 3.8, 2.1)                            # "c": a ring open to the right
    draw(c, (lambda x, y: c_ring(x, y) and not (x > 27.5 and abs(y - 18.5) < 1.8), c_box), ink)
    return c


def window_exclude():
    c = Canvas(32, 32)
    small_window(c, 1, 2, 25, 26)
    draw(c, circle(23, 23, 8), rgb("#ffffff"))
    draw(c, circle(23, 23, 7), rgb("#d6322a"))
    draw(c, stroke(20, 20, 26, 26, 2.2), rgb("#ffffff"))
    draw(c, stroke(26, 20, 20, 26, 2.2), rgb("#ffffff"))
    return c


def gear():
    c = Canvas(32, 32)
    teeth, cx, cy = 8, 16, 16

    def inside(x, y):
        dx, dy = x - cx, y - cy
        radius = math.hypot(dx, dy)
        angle = math.atan2(dy, dx) % (2 * math.pi / teeth) / (2 * math.pi / teeth)
        outer = 14.5 if 0.25 <= angle <= 0.75 else 11
        return 4.5 <= radius <= outer

    draw(c, (inside, (1, 1, 31, 31)), rgb("#6b7380"))
    draw(c, ring(cx, cy, 8, 6.5), rgb("#8d96a3"))
    return c


PICTURES = {
    "screen.png": screen,
    "tags.png": tags,
    "window_arrows.png": window_arrows,
    "label.png": label,
    "window_exclude.png": window_exclude,
    "gear.png": gear,
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
    os.makedirs(folder, exist_ok=True)
    for name, make in PICTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(make().png())
        print("wrote", name)
