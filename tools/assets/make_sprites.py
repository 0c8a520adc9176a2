#!/usr/bin/env python3
"""Renders every sprite of the game into assets/resources.

Goods, characters and icons come from the flat emoji set of the npm package
fluentui-emoji 1.3.0 (MIT); backgrounds, shelves, buttons, panels, money and the
checkout machines are drawn here as SVG. Everything is rendered to PNG with
rsvg-convert (its rows then stored unfiltered, see png_rows.py), and a manifest of
what was made is written beside the sprites.

    python3 tools/assets/make_sprites.py [--emoji-dir DIR] [--assets DIR]

Without --emoji-dir the package is fetched with `npm pack` into a temporary
folder. Needs rsvg-convert (librsvg2-bin) and the Comfortaa font
(fonts-comfortaa) for the numbers and the title.
"""

import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import png_rows

EMOJI_PACKAGE = "fluentui-emoji@1.3.0"
FONT = "Comfortaa"
CANVAS_W, CANVAS_H = 1920, 1080

GOODS_SIZE = 160    # goods on the shelves and in the list rows
CART_SIZE = 144     # pictures inside the cart (the cart shows them at half size)

# The twelve aisles of the lobby in entrance order: id, colour, icon emoji, goods.
# Each good is (sprite name, emoji). Sprite names are unique across aisles,
# because the cart finds its pictures by name alone.
AISLES = [
    ("fruit", "#FF6F61", "red-apple", [
        ("apple", "red-apple"), ("banana", "banana"), ("grapes", "grapes"),
        ("strawberry", "strawberry"), ("pear", "pear"), ("watermelon", "watermelon"),
        ("cherries", "cherries"), ("lemon", "lemon"), ("pineapple", "pineapple"),
        ("orange", "tangerine")]),
    ("vegetables", "#66BB6A", "carrot", [
        ("carrot", "carrot"), ("broccoli", "broccoli"), ("tomato", "tomato"),
        ("eggplant", "eggplant"), ("cucumber", "cucumber"), ("potato", "potato"),
        ("onion", "onion"), ("pepper", "bell-pepper"), ("corn", "ear-of-corn"),
        ("lettuce", "leafy-green")]),
    ("bakery", "#E0A05A", "bread", [
        ("bread", "bread"), ("baguette", "baguette-bread"), ("croissant", "croissant"),
        ("bagel", "bagel"), ("pretzel", "pretzel"), ("doughnut", "doughnut"),
        ("cupcake", "cupcake"), ("cookie", "cookie"), ("pie", "pie"),
        ("cake", "shortcake")]),
    ("dairy", "#4FC3F7", "cheese-wedge", [
        ("milk_carton", None), ("yogurt", None), ("milk", "glass-of-milk"),
        ("cheese", "cheese-wedge"), ("butter", "butter"), ("egg", "egg"),
        ("ice_cream", "ice-cream"), ("soft_ice_cream", "soft-ice-cream"),
        ("custard", "custard")]),
    ("fish", "#26C6DA", "fish", [
        ("fish", "fish"), ("tropical_fish", "tropical-fish"), ("blowfish", "blowfish"),
        ("shrimp", "shrimp"), ("crab", "crab"), ("lobster", "lobster"),
        ("squid", "squid"), ("oyster", "oyster"), ("sushi", "sushi")]),
    ("meat", "#EF5350", "cut-of-meat", [
        ("steak", "cut-of-meat"), ("chicken_leg", "poultry-leg"), ("bacon", "bacon"),
        ("ham", "meat-on-bone"), ("hot_dog", "hot-dog"), ("hamburger", "hamburger")]),
    ("drinks", "#AB47BC", "beverage-box", [
        ("juice", "beverage-box"), ("soda", "cup-with-straw"), ("smoothie", "tropical-drink"),
        ("bubble_tea", "bubble-tea"), ("hot_chocolate", "hot-beverage"),
        ("tea", "teacup-without-handle"), ("teapot", "teapot"), ("baby_bottle", "baby-bottle")]),
    ("sweets", "#F06292", "lollipop", [
        ("candy", "candy"), ("lollipop", "lollipop"), ("chocolate", "chocolate-bar"),
        ("honey", "honey-pot"), ("popcorn", "popcorn"), ("shaved_ice", "shaved-ice"),
        ("dango", "dango")]),
    ("toys", "#FFCA28", "teddy-bear", [
        ("teddy_bear", "teddy-bear"), ("kite", "kite"), ("yo_yo", "yo-yo"),
        ("puzzle", "puzzle-piece"), ("ball", "soccer-ball"), ("dice", "game-die"),
        ("robot", "robot"), ("racing_car", "racing-car"), ("balloon", "balloon"),
        ("nesting_dolls", "nesting-dolls")]),
    ("clothes", "#5C6BC0", "t-shirt", [
        ("t_shirt", "t-shirt"), ("jeans", "jeans"), ("dress", "dress"), ("socks", "socks"),
        ("scarf", "scarf"), ("gloves", "gloves"), ("coat", "coat"), ("cap", "billed-cap"),
        ("sneaker", "running-shoe"), ("hat", "womans-hat")]),
    ("makeup", "#EC407A", "lipstick", [
        ("lipstick", "lipstick"), ("nail_polish", "nail-polish-default"),
        ("lotion", "lotion-bottle"), ("soap", "soap"), ("sponge", "sponge"),
        ("mirror", "mirror"), ("toothbrush", "toothbrush"), ("comb", "hair-pick"),
        ("ribbon", "ribbon")]),
    ("pantry", "#8D6E63", "canned-food", [
        ("canned_food", "canned-food"), ("jar", "jar"), ("salt", "salt"),
        ("rice", "cooked-rice"), ("spaghetti", "spaghetti"), ("beans", "beans"),
        ("peanuts", "peanuts"), ("chestnut", "chestnut"), ("olive", "olive")]),
]

# The twelve aisles of the lobby in entrance order: id, colour, icon emoji and the goods drawn on
# its entrance (an aisle of the AISLES table above). The number of an aisle is its place here;
# station aisles borrow the goods of the aisle their station sells.
LOBBY_AISLES = [
    ("fruit", "#FF6F61", "red-apple", "fruit"),
    ("vegetables", "#66BB6A", "carrot", "vegetables"),
    ("bakery", "#E0A05A", "bread", "bakery"),
    ("dairy", "#4FC3F7", "cheese-wedge", "dairy"),
    ("fish", "#26C6DA", "fish", "fish"),
    ("toys", "#FFCA28", "teddy-bear", "toys"),
    ("vege", "#9CCC65", "balance-scale", "vegetables"),
    ("burger", "#FFA726", "hamburger", "meat"),
    ("fresh", "#8D6E63", "magnifying-glass-tilted-left", "fruit"),
    ("makeup", "#EC407A", "lipstick", "makeup"),
    ("clothes", "#5C6BC0", "t-shirt", "clothes"),
    ("sweets", "#F06292", "lollipop", "sweets"),
]

# Emoji used as they are: (group, name, emoji, size, mirrored, purpose).
PLAIN_EMOJI = [
    ("characters", "bunny_left", "rabbit", 360, False, "lobby bunny facing left"),
    ("characters", "bunny_right", "rabbit", 360, True, "lobby bunny facing right (mirrored)"),
    ("characters", "bunny_face", "rabbit-face", 200, False, "bunny head for badges and pop-ups"),
    ("cart", "cart", "shopping-cart", 520, False, "shopping cart, the drop target in the aisles"),
    ("cart", "cart_icon", "shopping-cart", 96, False, "small cart icon"),
    ("cart", "basket", "basket", 200, False, "shopping basket"),
    ("cart", "shopping_bags", "shopping-bags", 200, False, "filled shopping bags after paying"),
    ("checkout", "receipt", "receipt", 200, False, "receipt printed at the checkout"),
    ("checkout", "money_bag", "money-bag", 160, False, "bag of play money"),
    ("fx", "star", "glowing-star", 96, False, "star particle"),
    ("fx", "sparkles", "sparkles", 96, False, "sparkle particle for a ticked list slot"),
    ("fx", "heart", "red-heart", 96, False, "heart particle"),
    ("fx", "balloon", "balloon", 120, False, "party balloon"),
    ("fx", "gift", "wrapped-gift", 160, False, "prize box"),
    ("ui", "hand_pointer", "backhand-index-pointing-up-default", 160, False, "hint hand that shows where to drag"),
    ("lobby", "plant", "potted-plant", 220, False, "potted plant decoration"),
    ("stations", "fishing_rod", "fishing-pole", 260, False, "fishing rod"),
    ("stations", "scale_icon", "balance-scale", 160, False, "scale icon"),
    ("stations", "magnifier", "magnifying-glass-tilted-left", 160, False, "magnifier of the rotten-food check"),
]

STATIONS = [
    # name, colour, emoji, purpose
    ("station_claw", "#FF7043", "teddy-bear", "claw machine station"),
    ("station_scale", "#66BB6A", "balance-scale", "vegetable scale station"),
    ("station_fishing", "#29B6F6", "fishing-pole", "fishing pond station"),
    ("station_burger", "#FFA726", "hamburger", "burger counter station"),
    ("station_rotten", "#8D6E63", "magnifying-glass-tilted-left", "rotten-food check station"),
    ("station_makeup", "#EC407A", "lipstick", "make-up shelf station"),
    ("station_clothes", "#5C6BC0", "dress", "clothes shelf station"),
]

MANIFEST = []


# ---------------------------------------------------------------- SVG helpers

class Emoji:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def load(self, name):
        if name not in self.cache:
            path = os.path.join(self.folder, name + ".svg")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            vb = re.search(r'viewBox="([^"]+)"', text)
            start = text.index(">", text.index("<svg")) + 1
            end = text.rindex("</svg>")
            self.cache[name] = (vb.group(1) if vb else "0 0 32 32", text[start:end])
        return self.cache[name]

    def place(self, name, x, y, size, flip=False, opacity=1.0):
        vb, inner = self.load(name)
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        inner_svg = f'<svg x="0" y="0" width="{size}" height="{size}" viewBox="{vb}">{inner}</svg>'
        if flip:
            return f'<g transform="translate({x + size},{y}) scale(-1,1)"{op}>{inner_svg}</g>'
        return f'<g transform="translate({x},{y})"{op}>{inner_svg}</g>'


def doc(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def rect(x, y, w, h, fill, r=0, stroke=None, sw=0, opacity=1.0):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{o}/>'


def circle(cx, cy, r, fill, stroke=None, sw=0, opacity=1.0):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{o}/>'


def ellipse(cx, cy, rx, ry, fill, opacity=1.0):
    o = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{o}/>'


def path(d, fill="none", stroke=None, sw=0, cap="round", opacity=1.0):
    s = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" '
         f'stroke-linejoin="round"') if stroke else ""
    o = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<path d="{d}" fill="{fill}"{s}{o}/>'


def text(x, y, s, size, fill="#FFFFFF", stroke=None, sw=0, anchor="middle", weight="bold"):
    st = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
          f'paint-order="stroke"') if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{size}" fill="{fill}" text-anchor="{anchor}"{st}>{s}</text>')


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


# ---------------------------------------------------------------- rendering

class Renderer:
    def __init__(self, resources, work):
        self.resources = resources
        self.work = work
        self.count = 0

    def render(self, rel, svg, w, h, purpose, extra=None):
        """Renders svg to <resources>/<rel>.png at w x h and notes it in the manifest."""
        out = os.path.join(self.resources, rel + ".png")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        src = os.path.join(self.work, "s%05d.svg" % self.count)
        self.count += 1
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, src], check=True)
        png_rows.store_unfiltered(out)
        entry = {"path": rel, "width": w, "height": h, "purpose": purpose}
        if extra:
            entry.update(extra)
        MANIFEST.append(entry)


# ---------------------------------------------------------------- drawn goods

def milk_carton(s):
    # A gable-top carton in the emoji set's flat look, on a 32 unit grid.
    body = "".join([
        path("M9 11 L16 4 L23 11 Z", "#E3F2FD"),
        rect(15, 1.5, 2, 3, "#90CAF9", 0.5),
        rect(9, 11, 14, 19, "#FFFFFF"),
        path("M23 11 L27 8 L27 27 L23 30 Z", "#BBDEFB"),
        path("M16 4 L20 1 L27 8 L23 11 Z", "#CFE8FC"),
        rect(9, 17, 14, 8, "#42A5F5"),
        path("M23 17 L27 14 L27 22 L23 25 Z", "#1E88E5"),
        ellipse(16, 21, 3.2, 2.4, "#FFFFFF"),
        circle(14.8, 20.6, 0.5, "#1E88E5"), circle(17.2, 20.6, 0.5, "#1E88E5"),
    ])
    return doc(s, s, f'<svg viewBox="0 0 32 32" width="{s}" height="{s}">{body}</svg>')


def yogurt(s):
    body = "".join([
        path("M6 10 L26 10 L23.5 29 Q23.3 30 22 30 L10 30 Q8.7 30 8.5 29 Z", "#FFF8E1"),
        path("M7.2 17 L24.8 17 L24 23 L8 23 Z", "#F48FB1"),
        circle(13, 20, 1.4, "#E91E63"), circle(18.5, 19.5, 1.4, "#E91E63"),
        path("M16 21.5 l1.2 -1 a0.8 0.8 0 0 1 1.2 1 l-2.4 2 l-2.4 -2 a0.8 0.8 0 0 1 1.2 -1 Z", "#FFFFFF"),
        rect(4.5, 6.5, 23, 4.5, "#F06292", 2),
        rect(6, 7.3, 20, 1.2, "#F8BBD0", 0.6),
    ])
    return doc(s, s, f'<svg viewBox="0 0 32 32" width="{s}" height="{s}">{body}</svg>')


DRAWN_GOODS = {"milk_carton": milk_carton, "yogurt": yogurt}


def good_svg(em, name, emoji_name, size):
    if emoji_name is None:
        return DRAWN_GOODS[name](size)
    return doc(size, size, em.place(emoji_name, 0, 0, size))


# ---------------------------------------------------------------- backgrounds

WALL = "#FFF4DC"
WAINSCOT = "#FFD8A8"
TRIM = "#F4A261"
FLOOR_A = "#F7E8D0"
FLOOR_B = "#EBD3B0"
BUNTING = ["#FF6F61", "#FFCA28", "#66BB6A", "#4FC3F7", "#AB47BC", "#F06292"]
FLOOR_Y = 760


# Backdrops are drawn this much wider on each side than the canvas, so that wide screens show more
# of them instead of a stretched picture; x0 = -BACKDROP_MARGIN draws the margins (patterns keep
# their phase, so the middle is the canvas-wide picture).
BACKDROP_MARGIN = 960


def floor(y0, w, h, a=FLOOR_A, b=FLOOR_B, tile=120, x0=0):
    parts = [rect(x0, y0, w, h - y0, a)]
    rows = (h - y0 + 79) // 80
    for r in range(rows):
        for c in range(x0 // tile, (x0 + w) // tile):
            if (r + c) % 2:
                parts.append(rect(c * tile, y0 + r * 80, tile, 80, b))
    parts.append(rect(x0, y0, w, 10, "#000000", opacity=0.08))
    return "".join(parts)


def bunting(w, y, offset=0, x0=0):
    if x0 == 0:
        rope = f"M0 {y} Q{w / 4} {y + 24} {w / 2} {y} T{w} {y}"
    else:
        # The same rope wave (half a canvas per dip or rise), begun a rise before x = 0.
        half = CANVAS_W / 2
        rope = f"M{x0} {y} Q{x0 + half / 2} {y - 24} {x0 + half} {y}" + "".join(
            f" T{x} {y}" for x in range(int(x0 + 2 * half), int(x0 + w) + 1, int(half)))
    parts = [path(rope, stroke="#B0785A", sw=4)]
    for i in range(x0 // 120, (x0 + w) // 120):
        x = i * 120 + 20
        col = BUNTING[(i + offset) % len(BUNTING)]
        parts.append(path(f"M{x} {y + 6} L{x + 80} {y + 6} L{x + 40} {y + 70} Z", col))
    return "".join(parts)


def lamp(x, y_top, length=150):
    return "".join([
        path(f"M{x} {y_top} L{x} {y_top + length}", stroke="#8D6E63", sw=4),
        ellipse(x, y_top + length + 60, 120, 36, "#FFF59D", opacity=0.35),
        path(f"M{x - 50} {y_top + length + 40} A50 42 0 0 1 {x + 50} {y_top + length + 40} Z", "#FFB74D"),
        ellipse(x, y_top + length + 42, 18, 8, "#FFF9C4"),
    ])


def lobby_wall(w, h, x0=0):
    return "".join([
        rect(x0, 0, w, h, WALL),
        "".join(rect(x, 90, 60, FLOOR_Y - 210, "#FFEFCB") for x in range(x0, x0 + w, 120)),
        rect(x0, 0, w, 90, "#FFB74D"),
        rect(x0, 84, w, 10, "#F57C00", opacity=0.5),
        rect(x0, FLOOR_Y - 130, w, 130, WAINSCOT),
        rect(x0, FLOOR_Y - 136, w, 14, TRIM),
        bunting(w, 94, x0=x0),
        floor(FLOOR_Y, w, h, x0=x0),
    ])


def backdrop(body_of, h=CANVAS_H):
    """The picture body_of(x0, w, h) draws on a canvas widened by BACKDROP_MARGIN on both sides."""
    w = CANVAS_W + 2 * BACKDROP_MARGIN
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{-BACKDROP_MARGIN} 0 {w} {h}">{body_of(-BACKDROP_MARGIN, w, h)}</svg>')


def window_frame(x, y, w, h):
    return "".join([
        rect(x - 14, y - 14, w + 28, h + 28, "#FFFFFF", 18),
        rect(x, y, w, h, "#9EE3FF", 8),
        ellipse(x + w * 0.3, y + h * 0.35, w * 0.16, h * 0.07, "#FFFFFF", 0.9),
        ellipse(x + w * 0.42, y + h * 0.32, w * 0.12, h * 0.09, "#FFFFFF", 0.9),
        rect(x, y + h * 0.72, w, h * 0.28, "#8BD17C", 0),
        rect(x + w / 2 - 6, y, 12, h, "#FFFFFF"),
    ])


def lobby_screen(em, index):
    w, h = CANVAS_W, CANVAS_H
    parts = [lobby_wall(w, h)]
    for lx in (480, 1440):
        parts.append(lamp(lx, 0))
    if index == 1:
        # The shop's front: sliding glass doors and a window to the street.
        parts.append(window_frame(180, 260, 520, 300))
        dx, dw = 980, 520
        parts += [
            rect(dx - 24, 230, dw + 48, FLOOR_Y - 230, "#90A4AE", 16),
            rect(dx, 254, dw, FLOOR_Y - 254, "#B3E5FC", 6),
            rect(dx, FLOOR_Y - 170, dw, 170, "#8BD17C"),
            rect(dx + dw / 2 - 5, 254, 10, FLOOR_Y - 254, "#78909C"),
            rect(dx + 60, 300, 40, 300, "#FFFFFF", 20, opacity=0.5),
            rect(dx + dw / 2 + 60, 300, 40, 300, "#FFFFFF", 20, opacity=0.5),
            rect(dx - 24, 200, dw + 48, 40, "#66BB6A", 12),
            circle(dx + dw / 2, 220, 14, "#FFFFFF"),
            ellipse(dx + dw / 2, FLOOR_Y + 40, dw / 2 + 40, 34, "#E57373", 0.85),
            em.place("potted-plant", 760, FLOOR_Y - 200, 200),
            em.place("basket", 1580, FLOOR_Y - 150, 150),
            em.place("basket", 1640, FLOOR_Y - 190, 150),
        ]
    elif index == 2:
        parts += [
            rect(820, 250, 280, 300, "#FFFFFF", 20, stroke="#FF8A65", sw=10),
            em.place("red-apple", 850, 280, 110), em.place("banana", 960, 280, 110),
            em.place("carrot", 850, 400, 110), em.place("cheese-wedge", 960, 400, 110),
        ]
    elif index == 3:
        parts += [
            circle(960, 360, 110, "#FFFFFF", stroke="#4FC3F7", sw=14),
            "".join(circle(960 + 80 * c, 360 + 80 * s_, 7, "#4FC3F7") for c, s_ in
                    ((1, 0), (0, 1), (-1, 0), (0, -1))),
            path("M960 360 L960 290", stroke="#37474F", sw=10),
            path("M960 360 L1010 385", stroke="#37474F", sw=8),
            circle(960, 360, 10, "#37474F"),
        ]
    else:
        parts += [
            rect(780, 240, 360, 300, "#FFFFFF", 20, stroke="#66BB6A", sw=10),
            em.place("shopping-cart", 800, 270, 160),
            em.place("coin", 980, 290, 120), em.place("shopping-bags", 960, 400, 120),
        ]
    return doc(w, h, "".join(parts))


# Colours of the backdrops' top and bottom rows, which taller screens continue above and below.
MENU_SKY_TOP, MENU_ROAD = "#7FD3FF", "#BDBDBD"


def menu_background(em, x0=0, w=CANVAS_W, h=CANVAS_H):
    parts = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{MENU_SKY_TOP}"/><stop offset="1" stop-color="#DDF5FF"/>'
        '</linearGradient></defs>',
        rect(x0, 0, w, h, "url(#sky)"),
        circle(190, 170, 170, "#FFF59D", opacity=0.5), circle(190, 170, 110, "#FFEB3B"),
    ]
    clouds = [(520, 150, 1.0), (1500, 110, 1.2), (1760, 300, 0.8), (1150, 230, 0.7)]
    hills = [(300, 930, 700, 200), (1600, 940, 800, 210)]
    if x0 < 0:
        clouds += [(-520, 210, 0.9), (-180, 340, 0.6), (2250, 170, 1.0), (2650, 320, 0.7)]
        hills += [(-650, 935, 650, 195), (2650, 930, 700, 200)]
    for cx, cy, k in clouds:
        parts += [ellipse(cx, cy, 110 * k, 45 * k, "#FFFFFF"), ellipse(cx - 60 * k, cy + 10 * k, 70 * k, 38 * k, "#FFFFFF"),
                  ellipse(cx + 55 * k, cy + 8 * k, 80 * k, 40 * k, "#FFFFFF"), ellipse(cx, cy - 30 * k, 60 * k, 45 * k, "#FFFFFF")]
    parts += [ellipse(cx, cy, rx, ry, "#9CDB8A") for cx, cy, rx, ry in hills]
    parts += [
        rect(x0, 880, w, 200, "#8BD17C"),
        rect(x0, 960, w, 120, MENU_ROAD), rect(x0, 956, w, 8, "#9E9E9E"),
    ]
    # The shop building.
    bx, by, bw, bh = 360, 380, 1200, 520
    parts += [
        rect(bx, by, bw, bh, "#FFF3E0", 10),
        rect(bx - 30, by - 40, bw + 60, 60, "#FF7043", 16),
    ]
    stripes = 16
    sw_ = (bw + 60) / stripes
    for i in range(stripes):
        x = bx - 30 + i * sw_
        col = "#FF5252" if i % 2 == 0 else "#FFFFFF"
        parts.append(path(f"M{x} {by + 20} L{x + sw_} {by + 20} L{x + sw_} {by + 80} "
                          f"A{sw_ / 2} {sw_ / 2} 0 0 1 {x} {by + 80} Z", col))
    parts += [
        window_frame(bx + 80, by + 150, 300, 230),
        window_frame(bx + bw - 380, by + 150, 300, 230),
        em.place("red-apple", bx + 100, by + 300, 80), em.place("banana", bx + 180, by + 300, 80),
        em.place("bread", bx + 270, by + 300, 80),
        em.place("teddy-bear", bx + bw - 360, by + 300, 80), em.place("cheese-wedge", bx + bw - 270, by + 300, 80),
        em.place("carrot", bx + bw - 180, by + 300, 80),
        rect(bx + bw / 2 - 150, by + 160, 300, bh - 160, "#90A4AE", 12),
        rect(bx + bw / 2 - 130, by + 180, 260, bh - 180, "#B3E5FC", 6),
        rect(bx + bw / 2 - 4, by + 180, 8, bh - 180, "#78909C"),
        em.place("potted-plant", bx + 400, by + bh - 150, 150),
        em.place("potted-plant", bx + bw - 550, by + bh - 150, 150),
    ]
    # The wide backdrop leaves the bunny and the cart to the menu scene, where they answer taps.
    if x0 == 0:
        parts += [em.place("rabbit", bx + bw + 80, by + bh - 120, 240),
                  em.place("shopping-cart", bx - 300, by + bh - 160, 260)]
    return "".join(parts)


def aisle_background(em, colour, icon, x0=0, w=CANVAS_W, h=CANVAS_H):
    light = shade(colour, 1.82)
    mid = shade(colour, 1.55)
    parts = [
        rect(x0, 0, w, h, light),
        "".join(rect(x, 120, 80, FLOOR_Y - 120, shade(colour, 1.74)) for x in range(x0, x0 + w, 160)),
        rect(x0, 0, w, 120, colour),
        rect(x0, 112, w, 10, shade(colour, 0.8)),
    ]
    for i in range(x0 // 160, (x0 + w) // 160):
        parts.append(em.place(icon, i * 160 + 50, 28, 64, opacity=0.35 if i % 2 else 0.18))
    parts += [
        rect(x0, FLOOR_Y - 110, w, 110, mid),
        rect(x0, FLOOR_Y - 116, w, 12, shade(colour, 0.85)),
        floor(FLOOR_Y, w, h, x0=x0),
    ]
    return "".join(parts)


def checkout_background(em, x0=0, w=CANVAS_W, h=CANVAS_H):
    lamps = [420, 1500] + ([-660, 2580] if x0 < 0 else [])
    parts = [
        lobby_wall(w, h, x0),
        "".join(lamp(x, 0) for x in lamps),
        window_frame(1280, 230, 460, 280),
        rect(180, 220, 560, 150, "#66BB6A", 24),
        em.place("shopping-cart", 210, 235, 120), em.place("coin", 350, 245, 100),
        em.place("dollar-banknote", 470, 240, 110), em.place("shopping-bags", 600, 240, 110),
    ]
    return "".join(parts)


# ---------------------------------------------------------------- lobby pieces

def aisle_entrance(em, colour, goods, number):
    w, h = 420, 640
    dark = shade(colour, 0.7)
    parts = [
        ellipse(w / 2, h - 14, 200, 14, "#000000", 0.12),
        path(f"M0 {h - 20} L0 110 Q0 0 110 0 L{w - 110} 0 Q{w} 0 {w} 110 L{w} {h - 20} Z", colour),
        path(f"M40 {h - 20} L40 130 Q40 60 110 60 L{w - 110} 60 Q{w - 40} 60 {w - 40} 130 L{w - 40} {h - 20} Z",
             shade(colour, 1.7)),
    ]
    # Shelves inside the aisle with a few of its goods.
    icons = [g[1] for g in goods if g[1]]
    k = 0
    for row, y in enumerate((200, 340, 480)):
        parts.append(rect(40, y + 90, w - 80, 16, "#C98545"))
        parts.append(rect(40, y + 104, w - 80, 6, "#000000", opacity=0.12))
        for c in range(3):
            if icons:
                parts.append(em.place(icons[k % len(icons)], 70 + c * 100, y + 10, 84))
                k += 1
    parts += [
        path(f"M0 {h - 20} L0 110 Q0 0 110 0 L{w - 110} 0 Q{w} 0 {w} 110 L{w} {h - 20} L{w - 40} {h - 20} "
             f"L{w - 40} 130 Q{w - 40} 60 {w - 110} 60 L110 60 Q40 60 40 130 L40 {h - 20} Z", colour),
        rect(0, h - 28, 60, 28, dark, 6), rect(w - 60, h - 28, 60, 28, dark, 6),
        circle(w / 2, 48, 40, dark),
        circle(w / 2, 44, 40, "#FFFFFF"),
        text(w / 2, 62, str(number), 50, dark),
    ]
    return doc(w, h, "".join(parts))


def aisle_sign(em, colour, icon, number):
    w, h = 340, 220
    dark = shade(colour, 0.7)
    parts = [
        path("M90 0 L90 40 M250 0 L250 40", stroke="#8D6E63", sw=6),
        rect(10, 34, w - 20, h - 44, dark, 34),
        rect(10, 26, w - 20, h - 44, colour, 34),
        rect(24, 40, w - 48, h - 72, shade(colour, 1.25), 26),
        circle(100, 114, 64, "#FFFFFF"),
        em.place(icon, 52, 66, 96),
        circle(244, 114, 58, "#FFFFFF"),
        text(244, 136, str(number), 64, dark),
    ]
    return doc(w, h, "".join(parts))


def aisle_badge(em, colour, icon, number):
    s = 160
    dark = shade(colour, 0.7)
    parts = [
        rect(6, 12, s - 12, s - 14, dark, 32),
        rect(6, 6, s - 12, s - 14, colour, 32),
        rect(18, 18, s - 36, s - 38, "#FFFFFF", 24),
        em.place(icon, 28, 26, 96),
        circle(s - 34, s - 36, 28, dark, stroke="#FFFFFF", sw=5),
        text(s - 34, s - 24, str(number), 32),
    ]
    return doc(s, s, "".join(parts))


def aisle_blocker():
    w, h = 440, 300
    parts = [ellipse(w / 2, h - 12, 210, 12, "#000000", 0.15)]
    for x in (40, w - 40):
        parts += [rect(x - 14, 110, 28, h - 130, "#78909C", 10), ellipse(x, h - 22, 40, 14, "#546E7A"),
                  circle(x, 108, 18, "#FFCA28")]
    bar = [rect(20, 130, w - 40, 56, "#FFFFFF", 14, stroke="#D32F2F", sw=4)]
    for i in range(7):
        x = 30 + i * 60
        bar.append(path(f"M{x} 186 L{x + 30} 130 L{x + 58} 130 L{x + 28} 186 Z", "#F44336"))
    parts.append('<clipPath id="bar"><rect x="22" y="132" width="396" height="52" rx="12"/></clipPath>')
    parts.append(bar[0])
    parts.append('<g clip-path="url(#bar)">' + "".join(bar[1:]) + "</g>")
    parts += [
        circle(w / 2, 100, 84, "#FFFFFF"),
        circle(w / 2, 100, 72, "#43A047"),
        path(f"M{w / 2 - 36} 100 L{w / 2 - 10} 126 L{w / 2 + 38} 74", stroke="#FFFFFF", sw=20),
    ]
    return doc(w, h, "".join(parts))


def checkout_counter(em):
    w, h = 640, 420
    parts = [
        ellipse(w / 2, h - 10, 300, 14, "#000000", 0.15),
        rect(20, 150, w - 40, h - 170, "#4DB6AC", 20),
        rect(20, 140, w - 40, 40, "#00897B", 14),
        rect(60, 220, 200, 160, "#80CBC4", 14),
        rect(300, 220, 280, 160, "#80CBC4", 14),
        em.place("coin", 390, 250, 100),
    ]
    parts.append(register_body(360, 0, 240, 150))
    return doc(w, h, "".join(parts))


def station_badge(em, colour, icon):
    s = 220
    parts = [
        circle(s / 2, s / 2 + 6, 100, shade(colour, 0.7)),
        circle(s / 2, s / 2, 100, colour),
        circle(s / 2, s / 2, 82, "#FFFFFF"),
        em.place(icon, s / 2 - 62, s / 2 - 62, 124),
    ]
    return doc(s, s, "".join(parts))


# ---------------------------------------------------------------- aisle pieces

def shelf_plank(w, h=72):
    parts = [
        rect(0, 0, w, 26, "#E8B77D", 6),
        rect(0, 20, w, h - 30, "#C98545", 8),
        rect(0, 20, w, 6, "#A86A32"),
        rect(0, h - 14, w, 10, "#000000", 6, opacity=0.15),
    ]
    for x in range(40, w - 40, 180):
        parts.append(rect(x, 32, 100, 20, "#FFFFFF", 4, opacity=0.8))
    return doc(w, h, "".join(parts))


SHELF_UNIT_PLANKS = (280, 560, 840)


def shelf_unit(colour):
    w, h = 1600, 900
    parts = [
        rect(0, 0, w, h, shade(colour, 0.75), 24),
        rect(40, 40, w - 80, h - 40, shade(colour, 1.6), 12),
    ]
    for y in SHELF_UNIT_PLANKS:
        parts += [rect(40, y - 30, w - 80, 30, "#000000", opacity=0.06),
                  rect(20, y, w - 40, 22, "#E8B77D", 6), rect(20, y + 16, w - 40, 40, "#C98545", 6),
                  rect(20, y + 16, w - 40, 5, "#A86A32")]
        for x in range(80, w - 80, 220):
            parts.append(rect(x, y + 24, 110, 22, "#FFFFFF", 4, opacity=0.85))
    return doc(w, h, "".join(parts))


def shelf_post():
    w, h = 60, 820
    return doc(w, h, rect(0, 0, w, h, "#B0BEC5", 14) + rect(10, 0, 14, h, "#FFFFFF", 7, opacity=0.4)
               + "".join(circle(w / 2 + 8, y, 5, "#78909C") for y in range(40, h, 60)))


# ---------------------------------------------------------------- checkout pieces

def belt():
    w, h = 1500, 180
    parts = [
        ellipse(w / 2, h - 8, w / 2 - 20, 10, "#000000", 0.15),
        rect(0, 20, w, 130, "#78909C", 65),
        rect(30, 36, w - 60, 98, "#37474F", 49),
    ]
    for x in range(90, w - 60, 60):
        parts.append(rect(x, 44, 10, 82, "#455A64", 4))
    parts += [
        circle(65, 85, 34, "#B0BEC5"), circle(65, 85, 12, "#546E7A"),
        circle(w - 65, 85, 34, "#B0BEC5"), circle(w - 65, 85, 12, "#546E7A"),
        rect(0, 8, w, 24, "#CFD8DC", 12), rect(0, 148, w, 24, "#B0BEC5", 12),
    ]
    return doc(w, h, "".join(parts))


def belt_frame(phase):
    # A tile of the belt's moving surface; four frames shift the ridges by 15 px each.
    w, h = 240, 98
    parts = [rect(0, 0, w, h, "#37474F")]
    for x in range(-60 + phase * 15, w + 60, 60):
        parts.append(rect(x, 8, 10, 82, "#455A64", 4))
    return doc(w, h, "".join(parts))


def scanner():
    w, h = 300, 260
    parts = [
        ellipse(w / 2, h - 10, 130, 12, "#000000", 0.15),
        rect(30, 120, w - 60, h - 140, "#546E7A", 24),
        path(f"M40 130 L60 30 Q66 10 86 10 L{w - 86} 10 Q{w - 66} 10 {w - 60} 30 L{w - 40} 130 Z", "#78909C"),
        path(f"M70 118 L86 40 L{w - 86} 40 L{w - 70} 118 Z", "#263238"),
        path(f"M80 96 L{w - 80} 96", stroke="#FF1744", sw=8),
        ellipse(w / 2, 96, 110, 18, "#FF5252", 0.35),
        circle(70, 190, 14, "#66BB6A"), circle(112, 190, 14, "#FFCA28"),
        rect(150, 176, 100, 28, "#263238", 8),
    ]
    return doc(w, h, "".join(parts))


def register_body(x0, y0, w, h):
    return "".join([
        rect(x0, y0 + h * 0.3, w, h * 0.7, "#FF7043", 18),
        rect(x0 + w * 0.1, y0, w * 0.8, h * 0.36, "#455A64", 12),
        rect(x0 + w * 0.16, y0 + h * 0.06, w * 0.68, h * 0.22, "#A5D6A7", 6),
        "".join(rect(x0 + w * (0.14 + 0.19 * c), y0 + h * (0.46 + 0.17 * r), w * 0.14, h * 0.12, "#FFFFFF", 5)
                for r in range(2) for c in range(4)),
        rect(x0, y0 + h * 0.86, w, h * 0.14, "#E64A19", 8),
    ])


def cash_register():
    w, h = 380, 340
    body = [ellipse(w / 2, h - 8, 170, 10, "#000000", 0.15)]
    body.append(register_body(10, 10, w - 20, h - 30))
    return doc(w, h, "".join(body))


CHECKOUT_DESK = "#4DB6AC"


def checkout_desk(x0=0, w=1920, h=320):
    parts = [
        rect(x0, 0, w, 50, "#E0E0E0", 0), rect(x0, 44, w, 10, "#000000", opacity=0.1),
        rect(x0, 50, w, h - 50, CHECKOUT_DESK),
    ]
    for x in range(x0 + 40, x0 + w, 320):
        parts.append(rect(x, 90, 240, h - 130, "#80CBC4", 18))
    return "".join(parts)


def price_tag():
    w, h = 240, 120
    return doc(w, h, "".join([
        path(f"M40 4 L{w - 12} 4 Q{w - 4} 4 {w - 4} 12 L{w - 4} {h - 12} Q{w - 4} {h - 4} {w - 12} {h - 4} "
             f"L40 {h - 4} L4 {h / 2} Z", "#FFD54F", stroke="#F9A825", sw=6),
        circle(36, h / 2, 10, "#FFFFFF", stroke="#F9A825", sw=4),
    ]))


def price_display():
    w, h = 440, 150
    return doc(w, h, "".join([
        rect(0, 0, w, h, "#455A64", 28),
        rect(16, 16, w - 32, h - 32, "#1B5E20", 18),
        rect(24, 22, w - 48, 18, "#FFFFFF", 9, opacity=0.12),
    ]))


TRAY_W, TRAY_H = 1100, 340


def money_tray():
    """Four compartments of 245 x 280 centred at x = -390, -130, 130, 390 (from the tray's
    centre); the payment scene lays the change pieces out inside them."""
    w, h = TRAY_W, TRAY_H
    parts = [rect(0, 16, w, h - 16, "#8D6E63", 30), rect(14, 0, w - 28, h - 24, "#A1887F", 26)]
    for i in range(4):
        parts.append(rect(37.5 + i * 260, 30, 245, 280, "#6D4C41", 20))
    return doc(w, h, "".join(parts))


# ---------------------------------------------------------------- money

NOTES = [  # value in cents, label, colour
    (500, "5", "#66BB6A"),
    (1000, "10", "#FF8A65"),
    (2000, "20", "#42A5F5"),
]
COINS = [  # value in cents, name, label, small label, size, centre colour, ring colour
    (200, "coin_2", "2", "", 150, "#FFD54F", "#CFD8DC"),
    (100, "coin_1", "1", "", 140, "#CFD8DC", "#FFD54F"),
    (50, "coin_0_50", "50", "cent", 130, "#FFD54F", "#FFB300"),
    (20, "coin_0_20", "20", "cent", 120, "#FFD54F", "#FFB300"),
    (10, "coin_0_10", "10", "cent", 110, "#FFD54F", "#FFB300"),
    (5, "coin_0_05", "5", "cent", 100, "#FFAB91", "#E07A5F"),
    (2, "coin_0_02", "2", "cent", 94, "#FFCCBC", "#D7835A"),
    (1, "coin_0_01", "1", "cent", 88, "#FFCCBC", "#D7835A"),
]


def banknote(em, label, colour):
    w, h = 320, 160
    dark = shade(colour, 0.6)
    light = shade(colour, 1.5)
    parts = [
        rect(0, 0, w, h, dark, 18),
        rect(6, 6, w - 12, h - 12, colour, 14),
        rect(20, 20, w - 40, h - 40, light, 10, stroke="#FFFFFF", sw=3),
        circle(92, h / 2, 52, "#FFFFFF", opacity=0.95),
        circle(92, h / 2, 52, "none", stroke=colour, sw=4),
        em.place("rabbit-face", 92 - 40, h / 2 - 40, 80),
        text(222, h / 2 + 30, label, 86, "#FFFFFF", stroke=dark, sw=10),
    ]
    for i in range(6):
        parts.append(circle(170 + i * 20, 32, 4, "#FFFFFF", opacity=0.8))
        parts.append(circle(170 + i * 20, h - 32, 4, "#FFFFFF", opacity=0.8))
    return doc(w, h, "".join(parts))


def coin(label, small, size, centre, ring):
    s = size
    c = s / 2
    dark = shade(centre, 0.7)
    parts = [
        circle(c, c + 3, c - 3, shade(ring, 0.7)),
        circle(c, c, c - 4, ring),
        circle(c, c, c * 0.74, centre),
        circle(c, c, c * 0.74, "none", stroke=shade(centre, 0.85), sw=3),
    ]
    for i in range(24):
        a = i * math.pi / 12
        parts.append(circle(c + math.cos(a) * c * 0.87, c + math.sin(a) * c * 0.87, s * 0.018, shade(ring, 0.85)))
    if small:
        parts.append(text(c, c + s * 0.1, label, s * 0.36, dark))
        parts.append(text(c, c + s * 0.3, small, s * 0.14, dark))
    else:
        parts.append(text(c, c + s * 0.17, label, s * 0.5, shade(centre, 0.6)))
    return doc(s, s, "".join(parts))


# ---------------------------------------------------------------- characters

def cashier(em, head, shirt, apron):
    w, h = 420, 480
    parts = [
        path(f"M40 {h} L40 360 Q40 250 150 240 L270 240 Q380 250 380 360 L380 {h} Z", shirt),
        path(f"M130 {h} L130 300 Q130 270 160 270 L260 270 Q290 270 290 300 L290 {h} Z", apron),
        path("M160 270 L150 240 M260 270 L270 240", stroke=apron, sw=14),
        rect(170, 380, 80, 56, shade(apron, 0.85), 12),
        rect(300, 300, 60, 34, "#FFFFFF", 8), circle(316, 317, 8, "#FF7043"),
        em.place(head, 90, 0, 240),
    ]
    return doc(w, h, "".join(parts))


# ---------------------------------------------------------------- stations

def claw_machine(em):
    # Empty glass (the toys are objects of the scene), the prize chute at the lower left.
    w, h = 420, 640
    parts = [
        ellipse(w / 2, h - 10, 190, 12, "#000000", 0.15),
        rect(10, 80, w - 20, h - 100, "#F06292", 20),
        rect(40, 100, w - 80, 330, "#B3E5FC", 10),
        rect(40, 400, w - 80, 30, "#81D4FA", 6),
        rect(40, 450, w - 80, 140, "#AD1457", 14),
        rect(60, 466, 120, 108, "#263238", 14),
        rect(72, 478, 96, 20, "#FFFFFF", 8, opacity=0.12),
        circle(300, 520, 26, "#FFCA28"), circle(250, 540, 14, "#66BB6A"), circle(350, 540, 14, "#29B6F6"),
    ]
    return doc(w, h, "".join(parts))


def claw_machine_top():
    w, h = 420, 110
    parts = [
        rect(10, 0, w - 20, 90, "#EC407A", 30),
        "".join(circle(50 + i * 40, 45, 9, "#FFF59D") for i in range(9)),
        rect(40, 86, w - 80, 20, "#90A4AE"),
    ]
    return doc(w, h, "".join(parts))


def glass_shine():
    return doc(40, 330, rect(12, 0, 16, 330, "#FFFFFF", 8, opacity=0.5))


def claw():
    w, h = 160, 240
    parts = [
        rect(74, 0, 12, 120, "#90A4AE", 4),
        rect(40, 110, 80, 40, "#607D8B", 14),
        path("M50 145 Q20 180 40 225", stroke="#78909C", sw=14),
        path("M110 145 Q140 180 120 225", stroke="#78909C", sw=14),
        path("M80 150 L80 220", stroke="#78909C", sw=12),
        circle(80, 130, 10, "#FFCA28"),
    ]
    return doc(w, h, "".join(parts))


def weighing_scale():
    w, h = 400, 340
    parts = [
        ellipse(w / 2, h - 10, 180, 12, "#000000", 0.15),
        rect(30, 90, w - 60, h - 110, "#FFFFFF", 30, stroke="#B0BEC5", sw=6),
        rect(70, 180, w - 140, 90, "#1B5E20", 16),
        rect(78, 188, w - 156, 16, "#FFFFFF", 8, opacity=0.12),
        ellipse(w / 2, 70, 180, 34, "#B0BEC5"),
        ellipse(w / 2, 60, 180, 34, "#ECEFF1"),
        rect(w / 2 - 20, 80, 40, 20, "#90A4AE"),
    ]
    return doc(w, h, "".join(parts))


def fishing_pond(em):
    w, h = 1000, 420
    parts = [
        ellipse(w / 2, h / 2 + 10, w / 2 - 4, h / 2 - 14, "#8D6E63"),
        ellipse(w / 2, h / 2, w / 2 - 10, h / 2 - 20, "#A1887F"),
        ellipse(w / 2, h / 2, w / 2 - 40, h / 2 - 44, "#4FC3F7"),
        ellipse(w / 2, h / 2 - 20, w / 2 - 120, h / 2 - 100, "#81D4FA"),
        path("M260 200 q30 -16 60 0 M640 260 q30 -16 60 0 M480 150 q24 -12 48 0", stroke="#FFFFFF", sw=6),
        ellipse(180, 90, 70, 40, "#9E9E9E"), ellipse(880, 330, 60, 34, "#9E9E9E"),
        em.place("potted-plant", 860, 40, 110),
    ]
    return doc(w, h, "".join(parts))


# ---------------------------------------------------------------- more stations

BURGER = [  # name, width, height, purpose
    ("bun_top", 320, 150, "top half of the bun"),
    ("cheese_slice", 320, 110, "slice of cheese"),
    ("tomato_slice", 320, 90, "tomato slices"),
    ("lettuce_leaf", 320, 100, "lettuce leaf"),
    ("onion_rings", 320, 80, "onion rings"),
    ("pickles", 320, 80, "pickle slices"),
    ("patty", 320, 100, "burger patty"),
    ("bun_bottom", 320, 100, "bottom half of the bun"),
]


def topping(name, w, h):
    if name == "bun_top":
        body = [path(f"M10 {h - 20} Q10 10 {w / 2} 10 Q{w - 10} 10 {w - 10} {h - 20} Z", "#F4A950"),
                rect(10, h - 34, w - 20, 26, "#E0913A", 12),
                path(f"M40 {h - 40} Q{w / 2} {h - 70} {w - 40} {h - 40}", stroke="#FFD08A", sw=8, opacity=0.6)]
        for x, y in ((90, 50), (140, 36), (190, 48), (240, 62), (120, 80), (200, 84), (160, 64)):
            body.append(ellipse(x, y, 7, 4, "#FFF3D6"))
    elif name == "bun_bottom":
        body = [rect(10, 10, w - 20, h - 30, "#F4A950", 24), rect(10, 10, w - 20, 26, "#FFD08A", 12),
                rect(10, h - 34, w - 20, 18, "#E0913A", 9)]
    elif name == "patty":
        body = [rect(6, 14, w - 12, h - 28, "#7B4A2A", (h - 28) / 2), rect(20, 22, w - 40, 14, "#9C6239", 7)]
        body += [circle(60 + i * 50, 60 + (i % 2) * 8, 5, "#5D3620") for i in range(5)]
    elif name == "cheese_slice":
        body = [path(f"M14 20 L{w - 14} 20 L{w - 30} 60 L{w - 60} 40 L{w / 2} 90 L90 44 L50 70 Z", "#FFD54F"),
                rect(14, 14, w - 28, 18, "#FFCA28", 6)]
    elif name == "tomato_slice":
        body = []
        for cx in (70, 160, 250):
            body += [ellipse(cx, h / 2, 62, 34, "#E53935"), ellipse(cx, h / 2, 50, 26, "#FF7043"),
                     circle(cx - 20, h / 2, 5, "#FFF59D"), circle(cx + 20, h / 2, 5, "#FFF59D"),
                     circle(cx, h / 2 - 12, 5, "#FFF59D")]
    elif name == "lettuce_leaf":
        d = f"M10 {h / 2}"
        for i in range(8):
            x = 10 + (i + 1) * (w - 20) / 8
            d += f" Q{x - 20} {h / 2 - 46 if i % 2 else h / 2 + 40} {x} {h / 2}"
        body = [path(d + f" L{w - 10} {h / 2 + 10} Q{w / 2} {h - 10} 10 {h / 2 + 10} Z", "#7CB342"),
                rect(20, h / 2 - 8, w - 40, 16, "#9CCC65", 8)]
    elif name == "onion_rings":
        body = []
        for cx in (70, 160, 250):
            body.append(f'<ellipse cx="{cx}" cy="{h / 2}" rx="44" ry="24" fill="none" stroke="#CE93D8" stroke-width="12"/>')
            body.append(f'<ellipse cx="{cx}" cy="{h / 2}" rx="44" ry="24" fill="none" stroke="#F3E5F5" stroke-width="4"/>')
    else:  # pickles
        body = []
        for cx in (60, 130, 200, 270):
            body += [ellipse(cx, h / 2, 34, 30, "#558B2F"), ellipse(cx, h / 2, 26, 22, "#9CCC65"),
                     circle(cx - 8, h / 2 - 4, 3, "#DCEDC8"), circle(cx + 8, h / 2 + 4, 3, "#DCEDC8")]
    return doc(w, h, "".join(body))


ROTTEN = ["apple", "banana", "pear", "tomato", "carrot", "bread", "cheese", "fish", "strawberry", "potato"]


def rotten(em, emoji_name, size):
    # The good browned over, with mouldy spots, stink lines and a fly.
    f = ('<filter id="rot"><feColorMatrix type="matrix" values="0.5 0.3 0.1 0 0.06  0.35 0.4 0.1 0 0.03 '
         '0.15 0.2 0.1 0 0  0 0 0 1 0"/></filter>')
    u = size / 160
    parts = [f, f'<g filter="url(#rot)">{em.place(emoji_name, 0, 0, size)}</g>']
    for x, y, r_ in ((60, 80, 14), (98, 100, 10), (84, 64, 8), (110, 72, 6)):
        parts.append(circle(x * u, y * u, r_ * u, "#7CB342", opacity=0.75))
        parts.append(circle(x * u - r_ * u * 0.3, y * u - r_ * u * 0.3, r_ * u * 0.4, "#C5E1A5", opacity=0.8))
    for x in (40, 70, 100):
        parts.append(path(f"M{x * u} {30 * u} q{8 * u} {-8 * u} 0 {-16 * u} q{-8 * u} {-8 * u} 0 {-16 * u}",
                          stroke="#8BC34A", sw=5 * u, opacity=0.9))
    fx_, fy = 130 * u, 30 * u
    parts += [ellipse(fx_ - 6 * u, fy - 8 * u, 8 * u, 5 * u, "#E1F5FE", 0.9), ellipse(fx_ + 6 * u, fy - 8 * u, 8 * u, 5 * u, "#E1F5FE", 0.9),
              circle(fx_, fy, 7 * u, "#37474F"), circle(fx_ - 6 * u, fy + 2 * u, 4 * u, "#263238")]
    return doc(size, size, "".join(parts))


def plate():
    w, h = 420, 120
    return doc(w, h, ellipse(w / 2, h / 2 + 8, w / 2 - 4, h / 2 - 12, "#B0BEC5")
               + ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 12, "#FFFFFF")
               + ellipse(w / 2, h / 2, w / 2 - 60, h / 2 - 30, "#ECEFF1"))


def veg_bag():
    w, h = 300, 360
    return doc(w, h, "".join([
        path(f"M40 60 L{w - 40} 60 L{w - 20} {h - 30} Q{w - 20} {h - 10} {w - 40} {h - 10} L40 {h - 10} "
             f"Q20 {h - 10} 20 {h - 30} Z", "#E3F2FD", opacity=0.55),
        path(f"M40 60 L{w - 40} 60 L{w - 20} {h - 30} Q{w - 20} {h - 10} {w - 40} {h - 10} L40 {h - 10} "
             f"Q20 {h - 10} 20 {h - 30} Z", "none", stroke="#90CAF9", sw=6),
        path(f"M40 60 Q{w / 2} 20 {w - 40} 60", stroke="#90CAF9", sw=6),
        rect(w / 2 - 30, 34, 60, 22, "#66BB6A", 8),
        path(f"M70 100 L60 {h - 60}", stroke="#FFFFFF", sw=10, opacity=0.6),
    ]))


def weigh_label():
    w, h = 280, 150
    parts = [rect(4, 6, w - 8, h - 8, "#BDBDBD", 14), rect(4, 2, w - 8, h - 8, "#FFFFFF", 14),
             rect(20, 18, w - 40, 14, "#66BB6A", 7)]
    x = 24
    for i, bw in enumerate((4, 2, 6, 2, 3, 5, 2, 4, 2, 6, 3, 2, 5, 2, 4, 3, 2, 6, 2, 4)):
        parts.append(rect(x, 48, bw, 60, "#263238"))
        x += bw + 4
    parts.append(rect(200, 48, 56, 26, "#ECEFF1", 6))
    parts.append(rect(200, 82, 56, 26, "#ECEFF1", 6))
    return doc(w, h, "".join(parts))


def stamp():
    w, h = 180, 220
    return doc(w, h, "".join([
        ellipse(w / 2, 40, 44, 36, "#EF5350"), rect(w / 2 - 18, 60, 36, 70, "#C62828", 10),
        rect(20, 126, w - 40, 40, "#8D6E63", 10), rect(26, 162, w - 52, 30, "#E53935", 6),
        ellipse(w / 2 - 14, 30, 14, 8, "#FFFFFF", 0.4),
    ]))


def stamp_mark():
    s = 200
    return doc(s, s, "".join([
        circle(s / 2, s / 2, 86, "none", stroke="#E53935", sw=10),
        circle(s / 2, s / 2, 68, "none", stroke="#E53935", sw=4),
        path("M60 104 L88 130 L142 72", stroke="#E53935", sw=16),
    ]))


def fish_net(broken):
    w, h = 280, 420
    parts = [rect(w / 2 - 10, 190, 20, h - 200, "#8D6E63", 10), rect(w / 2 - 14, h - 70, 28, 60, "#5D4037", 12)]
    net = [ellipse(w / 2, 100, 120, 90, "#E1F5FE", 0.5)]
    for i in range(-4, 5):
        net.append(path(f"M{w / 2 + i * 26} 14 L{w / 2 + i * 26} 186", stroke="#FFFFFF", sw=3, opacity=0.9))
        net.append(path(f"M24 {100 + i * 20} L{w - 24} {100 + i * 20}", stroke="#FFFFFF", sw=3, opacity=0.9))
    parts.append('<clipPath id="hoop"><ellipse cx="140" cy="100" rx="118" ry="88"/></clipPath>')
    if broken:
        parts.append('<g clip-path="url(#hoop)">' + "".join(net) + ellipse(150, 110, 50, 40, "#4FC3F7") + "</g>")
        parts.append(path("M110 80 L130 100 L115 120 L140 140", stroke="#FFFFFF", sw=4))
    else:
        parts.append('<g clip-path="url(#hoop)">' + "".join(net) + "</g>")
    parts.append(f'<ellipse cx="{w / 2}" cy="100" rx="120" ry="90" fill="none" stroke="#FFA726" stroke-width="14"/>')
    return doc(w, h, "".join(parts))


# ---------------------------------------------------------------- UI

def round_button(colour, inner, s):
    dark = shade(colour, 0.72)
    return doc(s, s, "".join([
        circle(s / 2, s / 2 + s * 0.035, s / 2 - s * 0.04, dark),
        circle(s / 2, s / 2, s / 2 - s * 0.04, colour),
        circle(s / 2, s / 2, s / 2 - s * 0.04, "none", stroke="#FFFFFF", sw=s * 0.04),
        ellipse(s / 2, s * 0.28, s * 0.26, s * 0.1, "#FFFFFF", 0.25),
        inner,
    ]))


def speaker_glyph(s, on):
    u = s / 140
    parts = [path(f"M{40 * u} {58 * u} L{56 * u} {58 * u} L{78 * u} {38 * u} L{78 * u} {102 * u} "
                  f"L{56 * u} {82 * u} L{40 * u} {82 * u} Z", "#FFFFFF", stroke="#FFFFFF", sw=6 * u)]
    if on:
        parts.append(path(f"M{90 * u} {56 * u} Q{100 * u} {70 * u} {90 * u} {84 * u}", stroke="#FFFFFF", sw=8 * u))
        parts.append(path(f"M{100 * u} {44 * u} Q{120 * u} {70 * u} {100 * u} {96 * u}", stroke="#FFFFFF", sw=8 * u))
    else:
        parts.append(path(f"M{90 * u} {54 * u} L{116 * u} {86 * u} M{116 * u} {54 * u} L{90 * u} {86 * u}",
                          stroke="#FFFFFF", sw=9 * u))
    return "".join(parts)


def pill_button(colour, inner, w, h):
    dark = shade(colour, 0.72)
    return doc(w, h, "".join([
        rect(4, 10, w - 8, h - 14, dark, (h - 14) / 2),
        rect(4, 4, w - 8, h - 14, colour, (h - 14) / 2),
        rect(4, 4, w - 8, h - 14, "none", (h - 14) / 2, stroke="#FFFFFF", sw=6),
        rect(w * 0.15, 14, w * 0.7, h * 0.16, "#FFFFFF", h * 0.08, opacity=0.25),
        inner,
    ]))


def tick_badge(s, colour="#43A047"):
    return doc(s, s, "".join([
        circle(s / 2, s / 2, s / 2 - 2, "#FFFFFF"),
        circle(s / 2, s / 2, s / 2 - s * 0.09, colour),
        path(f"M{s * 0.28} {s * 0.52} L{s * 0.44} {s * 0.68} L{s * 0.73} {s * 0.36}",
             stroke="#FFFFFF", sw=s * 0.13),
    ]))


def cross_badge(s, colour="#E53935"):
    return doc(s, s, "".join([
        circle(s / 2, s / 2, s / 2 - 2, "#FFFFFF"),
        circle(s / 2, s / 2, s / 2 - s * 0.09, colour),
        path(f"M{s * 0.33} {s * 0.33} L{s * 0.67} {s * 0.67} M{s * 0.67} {s * 0.33} L{s * 0.33} {s * 0.67}",
             stroke="#FFFFFF", sw=s * 0.13),
    ]))


def list_panel():
    w, h = 560, 900
    parts = [
        rect(10, 20, w - 20, h - 20, "#C98545", 36),
        rect(10, 14, w - 20, h - 28, "#E0A96D", 36),
        rect(40, 70, w - 80, h - 110, "#FFFDF5", 18),
    ]
    for y in range(170, h - 60, 100):
        parts.append(rect(60, y, w - 120, 4, "#B3E5FC", 2))
    parts += [
        rect(w / 2 - 110, 20, 220, 80, "#90A4AE", 20),
        rect(w / 2 - 90, 34, 180, 52, "#CFD8DC", 14),
        circle(w / 2, 28, 16, "#78909C"),
    ]
    return doc(w, h, "".join(parts))


def list_row():
    w, h = 460, 170
    return doc(w, h, "".join([
        rect(4, 10, w - 8, h - 14, "#FFE082", 28),
        rect(4, 4, w - 8, h - 14, "#FFF8E1", 28, stroke="#FFCA28", sw=6),
    ]))


def popup_panel():
    w, h = 960, 640
    return doc(w, h, "".join([
        rect(0, 16, w, h - 16, "#F57C00", 48),
        rect(0, 0, w, h - 16, "#FFB74D", 48),
        rect(30, 30, w - 60, h - 76, "#FFF8E1", 32),
    ]))


def logo(em):
    w, h = 1200, 400
    parts = [
        rect(40, 80, w - 80, 300, "#E65100", 70),
        rect(40, 64, w - 80, 300, "#FF9800", 70),
        rect(60, 84, w - 120, 260, "none", 56, stroke="#FFFFFF", sw=8),
        em.place("rabbit-face", w - 215, 0, 170),
        text(w / 2 + 90, 210, "Larkmoor", 132, "#FFFFFF", stroke="#BF360C", sw=14),
        text(w / 2 + 90, 310, "Supermarket", 80, "#FFF59D", stroke="#BF360C", sw=12),
        em.place("shopping-cart", 70, 120, 230),
    ]
    return doc(w, h, "".join(parts))


def confetti(colour, shape):
    s = 48
    if shape == 0:
        body = rect(12, 4, 24, 40, colour, 6)
    elif shape == 1:
        body = circle(24, 24, 18, colour)
    elif shape == 2:
        body = path("M24 4 L44 40 L4 40 Z", colour)
    else:
        body = path("M6 30 Q16 10 24 24 T42 18", stroke=colour, sw=8)
    return doc(s, s, body)


# ---------------------------------------------------------------- main

def fetch_emoji(tmp):
    if not shutil.which("npm"):
        sys.exit("npm is needed to fetch the emoji (or pass --emoji-dir)")
    subprocess.run(["npm", "pack", EMOJI_PACKAGE, "--silent"], cwd=tmp, check=True,
                   stdout=subprocess.DEVNULL)
    tgz = [f for f in os.listdir(tmp) if f.endswith(".tgz")][0]
    subprocess.run(["tar", "xzf", tgz], cwd=tmp, check=True)
    return os.path.join(tmp, "package")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--emoji-dir", help="unpacked fluentui-emoji package (holds icons/flat)")
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = ap.parse_args()
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing: apt-get install librsvg2-bin")

    tmp = tempfile.mkdtemp(prefix="larkmoor-sprites-")
    try:
        package = args.emoji_dir or fetch_emoji(tmp)
        flat = os.path.join(package, "icons", "flat")
        if not os.path.isdir(flat):
            flat = package
        em = Emoji(flat)
        res = os.path.join(args.assets, "resources")
        for folder in ("sprites", "cartitems"):
            shutil.rmtree(os.path.join(res, folder), ignore_errors=True)
        r = Renderer(res, tmp)
        build(r, em)
        write_manifest(res)
        licence = os.path.join(package, "LICENSE")
        if os.path.exists(licence):
            os.makedirs(os.path.join(args.assets, "LICENSES"), exist_ok=True)
            shutil.copyfile(licence, os.path.join(args.assets, "LICENSES", "fluentui-emoji-LICENSE.txt"))
        print(f"{len(MANIFEST)} sprites written under {res}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def build(r, em):
    W, H = CANVAS_W, CANVAS_H
    WIDE = CANVAS_W + 2 * BACKDROP_MARGIN
    # Goods: shelf pictures per aisle folder and the cart pictures by the same names.
    for aisle, colour, icon, goods in AISLES:
        for name, emoji_name in goods:
            r.render(f"sprites/goods/{aisle}/{name}", good_svg(em, name, emoji_name, GOODS_SIZE),
                     GOODS_SIZE, GOODS_SIZE, f"{aisle} good on the shelf and in the list",
                     {"aisle": aisle, "item": name, "emoji": emoji_name or "drawn"})
            r.render(f"cartitems/{name}", good_svg(em, name, emoji_name, CART_SIZE),
                     CART_SIZE, CART_SIZE, f"{name} inside the cart (shown at half size)",
                     {"aisle": aisle, "item": name, "emoji": emoji_name or "drawn"})
        r.render(f"sprites/aisle/bg_aisle_{aisle}", doc(W, H, aisle_background(em, colour, icon)), W, H,
                 f"background of the {aisle} aisle; floor line at y={FLOOR_Y}", {"aisle": aisle})
        r.render(f"sprites/backdrops/aisle_{aisle}",
                 backdrop(lambda x0, w, h: aisle_background(em, colour, icon, x0, w, h)), WIDE, H,
                 f"backdrop of the {aisle} aisle: its background widened on both sides; floor line at "
                 f"y={FLOOR_Y}; above it the frieze colour, below it {FLOOR_A}",
                 {"aisle": aisle, "above": colour, "below": FLOOR_A})
        r.render(f"sprites/aisle/shelf_unit_{aisle}", shelf_unit(colour), 1600, 900,
                 f"shelving of the {aisle} aisle; plank tops at y={list(SHELF_UNIT_PLANKS)}",
                 {"aisle": aisle})

    goods_of = {aisle: goods for aisle, _, _, goods in AISLES}
    for number, (aisle, colour, icon, drawn) in enumerate(LOBBY_AISLES, 1):
        r.render(f"sprites/lobby/aisle{number}", aisle_badge(em, colour, icon, number), 160, 160,
                 f"lobby list picture of aisle {number} ({aisle})", {"aisle": aisle})
        r.render(f"sprites/lobby/aisle_sign_{number}", aisle_sign(em, colour, icon, number), 340, 220,
                 f"hanging sign of aisle {number} ({aisle})", {"aisle": aisle})
        r.render(f"sprites/lobby/aisle_entrance_{number}", aisle_entrance(em, colour, goods_of[drawn], number),
                 420, 640, f"entrance of aisle {number} ({aisle}), stands on the floor line", {"aisle": aisle})

    for group, name, emoji_name, size, flip, purpose in PLAIN_EMOJI:
        r.render(f"sprites/{group}/{name}", doc(size, size, em.place(emoji_name, 0, 0, size, flip)),
                 size, size, purpose, {"emoji": emoji_name})
    for name, colour, icon, purpose in STATIONS:
        r.render(f"sprites/lobby/{name}", station_badge(em, colour, icon), 220, 220, purpose)

    # Backgrounds.
    r.render("sprites/menu/bg_menu", doc(W, H, menu_background(em)), W, H, "title menu background")
    r.render("sprites/backdrops/menu", backdrop(lambda x0, w, h: menu_background(em, x0, w, h)), WIDE, H,
             "title menu backdrop: its background widened on both sides, without the bunny and the cart",
             {"above": MENU_SKY_TOP, "below": MENU_ROAD})
    r.render("sprites/menu/logo", logo(em), 1200, 400, "game title")
    for i in range(1, 5):
        r.render(f"sprites/lobby/bg_lobby_{i}", lobby_screen(em, i), W, H,
                 f"lobby screen {i} of 4, laid left to right; floor line at y={FLOOR_Y}")
    r.render("sprites/lobby/aisle_blocker", aisle_blocker(), 440, 300, "barrier over a finished aisle's entrance")
    r.render("sprites/lobby/checkout_counter", checkout_counter(em), 640, 420, "cashier's counter in the lobby")
    r.render("sprites/checkout/bg_checkout", doc(W, H, checkout_background(em)), W, H,
             f"checkout background; floor line at y={FLOOR_Y}")
    r.render("sprites/backdrops/checkout", backdrop(lambda x0, w, h: checkout_background(em, x0, w, h)), WIDE, H,
             f"checkout backdrop: its background widened on both sides; floor line at y={FLOOR_Y}",
             {"above": "#FFB74D", "below": FLOOR_A})

    # Characters.
    r.render("sprites/characters/cashier", cashier(em, "woman-default", "#4FC3F7", "#66BB6A"), 420, 480,
             "cashier behind the counter")
    r.render("sprites/characters/cashier_2", cashier(em, "man-default", "#FFB74D", "#42A5F5"), 420, 480,
             "second cashier")

    # Aisle pieces.
    r.render("sprites/aisle/shelf_plank", shelf_plank(1700), 1700, 72, "long shelf plank; goods stand on its top edge")
    r.render("sprites/aisle/shelf_plank_short", shelf_plank(800), 800, 72, "short shelf plank")
    r.render("sprites/aisle/shelf_post", shelf_post(), 60, 820, "upright of a shelf")

    # Checkout.
    r.render("sprites/checkout/belt", belt(), 1500, 180, "conveyor belt; moving surface inset 30,36 size 1440x98")
    for i in range(4):
        r.render(f"sprites/checkout/belt_frame_{i}", belt_frame(i), 240, 98,
                 f"belt surface tile, animation frame {i} of 4")
    r.render("sprites/checkout/scanner", scanner(), 300, 260, "barcode scanner with its red light")
    r.render("sprites/checkout/cash_register", cash_register(), 380, 340, "cash register; display at 56,26 size 242x63")
    r.render("sprites/checkout/desk", doc(1920, 320, checkout_desk()), 1920, 320, "front of the checkout desk, full width")
    r.render("sprites/backdrops/checkout_desk",
             backdrop(lambda x0, w, h: checkout_desk(x0, w, h), 320),
             WIDE, 320, f"front of the checkout desk widened like the backdrops; below it {CHECKOUT_DESK}",
             {"below": CHECKOUT_DESK})
    r.render("sprites/checkout/price_tag", price_tag(), 240, 120, "price tag, room for a price text at its right")
    r.render("sprites/checkout/price_display", price_display(), 440, 150, "running total display, text area inset 16")
    r.render("sprites/checkout/money_tray", money_tray(), TRAY_W, TRAY_H, "tray where the change lies")

    # Money.
    for value, label, colour in NOTES:
        r.render(f"sprites/money/note_{label}", banknote(em, label, colour), 320, 160,
                 f"banknote of {label}", {"cents": value})
    for value, name, label, small, size, centre, ring in COINS:
        r.render(f"sprites/money/{name}", coin(label, small, size, centre, ring), size, size,
                 f"coin of {value / 100:.2f}", {"cents": value})

    # UI.
    r.render("sprites/ui/button_play", round_button("#43A047", path("M104 78 L200 140 L104 202 Z", "#FFFFFF",
             stroke="#FFFFFF", sw=16), 280), 280, 280, "play button of the title menu")
    r.render("sprites/ui/button_sound_on", round_button("#29B6F6", speaker_glyph(140, True), 140), 140, 140,
             "sound is on")
    r.render("sprites/ui/button_sound_off", round_button("#90A4AE", speaker_glyph(140, False), 140), 140, 140,
             "sound is off")
    r.render("sprites/ui/button_back", round_button("#FF7043", path("M84 40 L44 70 L84 100 M48 70 L100 70",
             stroke="#FFFFFF", sw=16), 140), 140, 140, "back")
    r.render("sprites/ui/button_home", round_button("#AB47BC", path("M40 72 L70 44 L100 72 M52 66 L52 98 "
             "L88 98 L88 66", stroke="#FFFFFF", sw=12), 140), 140, 140, "home (to the lobby)")
    r.render("sprites/ui/button_ok", round_button("#43A047", path("M42 72 L62 92 L100 50", stroke="#FFFFFF",
             sw=16), 140), 140, 140, "ok / next")
    r.render("sprites/ui/button_parents", round_button("#78909C", path("M46 66 L94 66 L94 104 L46 104 Z", "#FFFFFF")
             + path("M56 66 L56 54 A14 14 0 0 1 84 54 L84 66", stroke="#FFFFFF", sw=10), 140), 140, 140,
             "for grown-ups: held down, opens the parents' panel")
    r.render("sprites/ui/button_close", round_button("#E53935", path("M48 48 L92 92 M92 48 L48 92",
             stroke="#FFFFFF", sw=16), 140), 140, 140, "close a panel")
    r.render("sprites/ui/button_camera", round_button("#5C6BC0", em.place("camera", 30, 30, 80), 140), 140, 140,
             "take a screenshot")
    r.render("sprites/ui/button_pay", pill_button("#43A047", em.place("dollar-banknote", 80, 14, 120)
             + em.place("coin", 200, 24, 100), 380, 160), 380, 160, "pay")
    r.render("sprites/ui/tick", tick_badge(96), 96, 96, "right answer tick")
    r.render("sprites/ui/cross", cross_badge(96), 96, 96, "wrong answer cross")
    r.render("sprites/ui/check_small", tick_badge(64), 64, 64, "check mark over a ticked list slot (object \"Check\")")
    r.render("sprites/ui/panel_list", list_panel(), 560, 900, "shopping list board; paper inset 40,70 size 480x790")
    r.render("sprites/ui/list_row", list_row(), 460, 170, "background of one list row")
    r.render("sprites/ui/panel_popup", popup_panel(), 960, 640, "pop-up panel; content inset 30")
    r.render("sprites/ui/arrow_left", round_button("#FFCA28", path("M84 40 L50 70 L84 100", stroke="#FFFFFF",
             sw=16), 120), 120, 120, "scroll left")
    r.render("sprites/ui/arrow_right", round_button("#FFCA28", path("M56 40 L90 70 L56 100", stroke="#FFFFFF",
             sw=16), 120), 120, 120, "scroll right")

    for i, (colour, shape) in enumerate((("#FF6F61", 0), ("#FFCA28", 1), ("#4FC3F7", 2), ("#66BB6A", 3),
                                         ("#AB47BC", 0), ("#F06292", 2))):
        r.render(f"sprites/fx/confetti_{i + 1}", confetti(colour, shape), 48, 48, "confetti piece")

    # Stations.
    r.render("sprites/stations/claw_machine", claw_machine(em), 420, 640,
             "claw machine without its top; glass inset 40,100 size 340x330, prize chute at 60,466 size 120x108")
    r.render("sprites/stations/claw_machine_top", claw_machine_top(), 420, 110,
             "top of the claw machine with its lights, drawn over the claw's rope")
    r.render("sprites/stations/glass_shine", glass_shine(), 40, 330, "shine on the claw machine's glass")
    r.render("sprites/stations/scale_button", round_button("#FFFFFF", "", 200), 200, 200,
             "answer button of the vegetable scale; the vegetable picture lies on it")
    r.render("sprites/stations/claw_button", round_button("#43A047", path("M70 36 L70 100 M42 74 L70 102 L98 74",
             stroke="#FFFFFF", sw=18), 140), 140, 140, "drop button of the claw machine")
    r.render("sprites/stations/claw", claw(), 160, 240, "the claw, hangs from its top edge")
    r.render("sprites/stations/scale", weighing_scale(), 400, 340, "vegetable scale; display at 70,180 size 260x90")
    r.render("sprites/stations/pond", fishing_pond(em), 1000, 420, "fishing pond")
    r.render("sprites/stations/fish_net", fish_net(False), 280, 420, "catcher of the fishing pond; hoop centre at 140,100")
    r.render("sprites/stations/fish_net_broken", fish_net(True), 280, 420, "the catcher with a hole torn in it")
    r.render("sprites/stations/vege_bag", veg_bag(), 300, 360, "see-through bag for a vegetable on the scale")
    r.render("sprites/stations/weigh_label", weigh_label(), 280, 150, "label printed by the scale")
    r.render("sprites/stations/stamp", stamp(), 180, 220, "rubber stamp")
    r.render("sprites/stations/stamp_mark", stamp_mark(), 200, 200, "mark the stamp leaves on a label")
    # The scale's buttons show a vegetable at 30 % of its picture's size, so it gets larger ones
    # (same names as the goods, so the cart finds them).
    for aisle, colour, icon, goods in AISLES:
        if aisle != "vegetables":
            continue
        for name, emoji_name in goods:
            r.render(f"sprites/goods_large/{aisle}/{name}", good_svg(em, name, emoji_name, 400), 400, 400,
                     "large vegetable for the scale's answer buttons (shown at 30 %)",
                     {"aisle": aisle, "item": name, "emoji": emoji_name})
    # Burger counter: toppings are goods of their own list.
    for name, w, h, purpose in BURGER:
        r.render(f"sprites/goods/burger/{name}", topping(name, w, h), w, h, f"burger topping: {purpose}",
                 {"aisle": "burger", "item": name})
        r.render(f"cartitems/{name}", topping(name, w, h), w * 144 // 320, h * 144 // 320,
                 f"{purpose} inside the cart (shown at half size)", {"aisle": "burger", "item": name})
    # Rotten-food check.
    emoji_of = {n: e for _, _, _, goods in AISLES for n, e in goods}
    for name in ROTTEN:
        r.render(f"sprites/stations/rotten/{name}", rotten(em, emoji_of[name], GOODS_SIZE), GOODS_SIZE, GOODS_SIZE,
                 f"rotten {name} for the rotten-food check", {"item": name, "emoji": emoji_of[name]})
    r.render("sprites/stations/plate", plate(), 420, 120, "plate the burger is stacked on")


def write_manifest(res):
    entries = sorted(MANIFEST, key=lambda e: e["path"])
    about = ("Sprites of the game, made by tools/assets/make_sprites.py. 'path' is the resources path "
             "(no extension) to load; sizes are in pixels for the 1920x1080 canvas; 'emoji' names the "
             "source picture of the flat emoji set, the rest is drawn by the script, some with emoji pictures placed inside.")
    goods_of = {a: goods for a, _, _, goods in AISLES}
    aisles = [{"number": n, "aisle": a, "colour": c, "icon": i, "goods": [g[0] for g in goods_of[d]]}
              for n, (a, c, i, d) in enumerate(LOBBY_AISLES, 1)]
    lines = ["{", f' "about": {json.dumps(about)},', ' "aisles": [']
    lines += ["  " + json.dumps(a) + ("," if k < len(aisles) - 1 else "") for k, a in enumerate(aisles)]
    lines += [" ],", ' "sprites": [']
    lines += ["  " + json.dumps(e) + ("," if k < len(entries) - 1 else "") for k, e in enumerate(entries)]
    lines += [" ]", "}"]
    with open(os.path.join(res, "sprites", "manifest.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
