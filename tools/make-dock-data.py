#!/usr/bin/env python3
"""Writes the data the dock ships into dock/data: the pictures of the Default theme and the
default icon (32-bit RGBA PNG), and the default "Tolvane.conf", the Default theme's
"theme.conf" and the sample "itemlist.conf" in the dock's own file format (mark FF FE,
UTF-16LE, line feeds only). Only the standard library is needed; run it again after a change
and check the files in, so that the build needs no script."""
import math
import os
import struct
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dock", "data")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = (max(0, min(255, int(round(c)))) for c in pixel(x, y))
            rows += bytes((r, g, b, a))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def rounded_rect_coverage(x, y, left, top, right, bottom, radius):
    """How much of pixel (x, y) lies inside the rounded rectangle, 0..1 (distance based)."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, left + radius), right - radius)
    cy = min(max(py, top + radius), bottom - radius)
    distance = math.hypot(px - cx, py - cy) - radius
    return max(0.0, min(1.0, 0.5 - distance))


def background(x, y):
    # A dark, semi-opaque panel with a lighter rim and a soft highlight in its upper half.
    outer = rounded_rect_coverage(x, y, 0, 0, 64, 64, 12)
    inner = rounded_rect_coverage(x, y, 1, 1, 63, 63, 11)
    rim = outer - inner
    shade = 1.0 - y / 64.0
    r = 40 + 30 * shade + 120 * rim
    g = 44 + 30 * shade + 120 * rim
    b = 56 + 36 * shade + 120 * rim
    a = 190 * inner + 235 * rim
    return r, g, b, a


def separator(x, y):
    # A thin vertical line with start and end caps faded over their 4 pixels.
    width = 1.0 - min(1.0, abs(x + 0.5 - 4.0) / 1.5)
    if y < 4:
        cap = (y + 0.5) / 4.0
    elif y >= 44:
        cap = (48 - y - 0.5) / 4.0
    else:
        cap = 1.0
    return 220, 224, 232, 200 * max(0.0, width) * cap


def indicator(x, y):
    # A soft dot for a dock on the bottom edge.
    d = math.hypot((x + 0.5 - 6.0) / 5.0, (y + 0.5 - 3.0) / 2.6)
    a = 255 * max(0.0, 1.0 - d) ** 1.2
    return 200, 225, 255, a


def poof(x, y):
    # Five square frames from top to bottom: a puff of smoke that grows and fades.
    frame, fy = divmod(y, 64)
    t = frame / 4.0
    radius = 10 + 18 * t
    alpha = 230 * (1.0 - 0.8 * t)
    total = 0.0
    for i in range(6):
        angle = i * math.pi / 3 + t
        cx = 32 + math.cos(angle) * radius * 0.6
        cy = 32 + math.sin(angle) * radius * 0.6
        d = math.hypot(x + 0.5 - cx, fy + 0.5 - cy)
        total = max(total, max(0.0, 1.0 - d / (radius * 0.55)))
    return 235, 235, 240, alpha * min(1.0, total * 1.6)


def default_icon(x, y):
    # A rounded tile with a blue gradient and a light page on it.
    tile = rounded_rect_coverage(x, y, 8, 8, 120, 120, 22)
    page = rounded_rect_coverage(x, y, 36, 28, 92, 100, 6)
    t = y / 128.0
    r = 50 + 40 * (1 - t)
    g = 110 + 60 * (1 - t)
    b = 200 + 40 * (1 - t)
    r = r * (1 - page) + 245 * page
    g = g * (1 - page) + 245 * page
    b = b * (1 - page) + 250 * page
    return r, g, b, 255 * tile


def paint(layers):
    """A pixel function from layers painted in order: each (coverage(x, y) -> 0..1, colour(x, y) -> (r, g, b))."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for coverage, colour in layers:
            c = coverage(x, y)
            if c <= 0:
                continue
            cr, cg, cb = colour(x, y) if callable(colour) else colour
            # "over" composition with straight alpha
            na = c + a * (1 - c)
            r = (cr * c + r * a * (1 - c)) / na
            g = (cg * c + g * a * (1 - c)) / na
            b = (cb * c + b * a * (1 - c)) / na
            a = na
        return r, g, b, 255 * a
    return pixel


def box(left, top, right, bottom, radius):
    return lambda x, y: rounded_rect_coverage(x, y, left, top, right, bottom, radius)


def vertical(top_colour, bottom_colour):
    return lambda x, y: tuple(t + (u - t) * y / 128.0 for t, u in zip(top_colour, bottom_colour))


def ring(cx, cy, inner, outer, teeth=0):
    def coverage(x, y):
        px, py = x + 0.5 - cx, y + 0.5 - cy
        d = math.hypot(px, py)
        edge = outer
        if teeth:
            angle = math.atan2(py, px)
            edge = outer + (9 if math.cos(teeth * angle) > 0.3 else 0)
        return max(0.0, min(1.0, edge - d + 0.5)) * max(0.0, min(1.0, d - inner + 0.5))
    return coverage


def lines(left, right, first, step, count, thickness):
    def coverage(x, y):
        if not left <= x < right:
            return 0.0
        for i in range(count):
            top = first + i * step
            if top <= y < top + thickness:
                return 1.0
        return 0.0
    return coverage


TILE = box(8, 8, 120, 120, 22)

ICONS = {
    # a page with ruled lines
    "notepad": paint([(TILE, vertical((250, 214, 90), (232, 168, 40))),
                      (box(30, 20, 98, 108, 6), (252, 252, 246)),
                      (lines(40, 88, 36, 12, 6, 3), (90, 130, 200))]),
    # three blue blocks
    "registry": paint([(TILE, vertical((80, 150, 230), (30, 80, 170))),
                       (box(26, 60, 60, 94, 5), (235, 240, 250)),
                       (box(68, 60, 102, 94, 5), (170, 205, 250)),
                       (box(47, 22, 81, 56, 5), (120, 230, 200))]),
    # a gear
    "settings": paint([(TILE, vertical((150, 160, 175), (80, 88, 102))),
                       (ring(64, 64, 14, 30, teeth=8), (240, 242, 246))]),
    # a dark screen with a prompt
    "terminal": paint([(TILE, vertical((70, 74, 82), (28, 30, 36))),
                       (box(20, 26, 108, 100, 6), (12, 14, 18)),
                       (lambda x, y: max(0.0, min(1.0, 3.5 - abs(abs(y + 0.5 - 50) - (46 - x - 0.5) * 0.9)))
                        if 32 <= x < 46 else 0.0, (120, 230, 140)),
                       (box(52, 60, 76, 65, 1), (120, 230, 140))]),
    # a folder with a house-coloured tab
    "home": paint([(box(12, 26, 60, 48, 6), (220, 150, 40)),
                   (box(12, 36, 116, 108, 8), vertical((255, 204, 90), (235, 160, 40)))]),
}


def write_conf(path, sections, blank_lines=True):
    """sections: [(name, [(key, value), ...])], written as the dock writes them."""
    text = ""
    for name, pairs in sections:
        text += "[%s]\n" % name
        if blank_lines:
            text += "\n"
        for key, value in pairs:
            text += "%s = %s\n" % (key, value)
        text += "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\xff\xfe" + text.encode("utf-16-le"))


# Every key of "Tolvane.conf" with its default, in file order (the dock's key table).
OPTIONS = [
    ("Language", [("langResource", "tov_english.lang")]),
    ("Appearance", [("magnifySize", 64), ("smallSize", 32), ("itemDistance", 0), ("magnification", 1),
                    ("backgroundAlpha", 150), ("itemsMagnify", 7), ("theme", "Default"), ("hideIndicators", 0),
                    ("hidePoofs", 0)]),
    ("Position", [("position", 4), ("positionMargin", 0), ("multiMonitorSupport", 0)]),
    ("Behavior", [("alwaysOnTop", 0), ("locked", 0), ("automaticHide", 0), ("autoHideDelay", 0), ("saveOnExit", 1),
                  ("saveOnChange", 1), ("saveItems", 1), ("itemAnimation", 1), ("itemAnimationCount", 5),
                  ("itemAnimationNew", 1), ("minimizeToDock", 1), ("useMinMaxEffect", 0),
                  ("minMaxEffect", "Pellam/Pellam.dll"), ("minimizePosition", -2), ("newApplications", 0),
                  ("newIconsPosition", -4), ("hideTaskbar", 0), ("useMarginHotspot", 1), ("hotspotDelay", 250),
                  ("hotspotFullMargin", 1), ("neverTakeFocus", 0), ("showMinimizedWndIcon", 1),
                  ("startWithWindows", 0), ("swwRegistry", 0), ("swwUser", 0)]),
    ("Label", [("font", "Tahoma"), ("fontSize", 12), ("bold", 1), ("italic", 0), ("colorLabel", 16777215),
               ("colorEdge", 0), ("colorShadow", 0), ("alphaLabel", 255), ("alphaEdge", 225), ("alphaShadow", 205),
               ("hideLabel", 0), ("fadeLabel", 0)]),
    ("Menu", [("showInExplorer", 1), ("showInExplorerLabel", "Show in Explorer"), ("hideFileExtension", 1),
              ("onlyRegistered", 0), ("showSettingsAllItems", 0)]),
    ("Performance", [("quality", "Normal"), ("magnifyTransitionIn", 9), ("magnifyTransitionOut", 7)]),
]

THEME = [
    ("Description", [("name", "Default")]),
    ("Background", [("image", "background.png"), ("margin", 4),
                    ("outsideMarginLeft", 0), ("outsideMarginTop", 0), ("outsideMarginRight", 0),
                    ("outsideMarginBottom", 0), ("borderMarginLeft", 12), ("borderMarginTop", 12),
                    ("borderMarginRight", 12), ("borderMarginBottom", 12), ("fillMode", "stretch")]),
    ("Separator", [("image", "separator.png"), ("marginTop", 4), ("marginBottom", 4)]),
    ("Indicator", [("image", "indicator.png")]),
    ("Poof", [("image", "poof.png")]),
]


# A click on a sample program's item brings its running window forward rather than starting
# a second copy ("sameInstance").
def shortcut(name, link, icon):
    return ("ZTDockItem", [("type", "shortcut"), ("name", name), ("link", link), ("icon", "icons/%s.png" % icon),
                           ("show", "normal"), ("sameInstance", "1")])


ITEMS = [
    shortcut("Notepad", "%SystemRoot%\\notepad.exe", "notepad"),
    shortcut("Registry Editor", "%SystemRoot%\\regedit.exe", "registry"),
    shortcut("Wine Configuration", "%SystemRoot%\\system32\\winecfg.exe", "settings"),
    shortcut("Command Prompt", "%SystemRoot%\\system32\\cmd.exe", "terminal"),
    ("ZTDockItem", [("type", "separator"), ("show", "normal")]),
    ("ZTDockItem", [("type", "folder"), ("name", "Home"), ("link", "%USERPROFILE%"), ("icon", "icons/home.png"),
                    ("show", "normal")]),
]


def main():
    write_conf(os.path.join(DATA, "Tolvane.conf"), OPTIONS)
    write_conf(os.path.join(DATA, "themes", "Default", "theme.conf"), THEME)
    write_conf(os.path.join(DATA, "itemlist.conf"), ITEMS, blank_lines=False)

    theme = os.path.join(DATA, "themes", "Default")
    write_png(os.path.join(theme, "background.png"), 64, 64, background)
    write_png(os.path.join(theme, "separator.png"), 8, 48, separator)
    write_png(os.path.join(theme, "indicator.png"), 12, 6, indicator)
    write_png(os.path.join(theme, "poof.png"), 64, 320, poof)
    write_png(os.path.join(DATA, "icons", "default.png"), 128, 128, default_icon)
    for name, pixel in ICONS.items():
        write_png(os.path.join(DATA, "icons", name + ".png"), 128, 128, pixel)


if __name__ == "__main__":
    main()
