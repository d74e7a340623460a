"""The Biases scene: a quiz-show studio, the question board, the answer tiles and the contestant's podium.

Run from the repository root: python3 tools/art/biases.py
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# Layout shared with src/minigames/biases/BiasesScene.cpp (SVG pixels, origin top left).
BOARD = (1860, 220)
BOARD_TEXT = (50, 28, 1760, 164)          # the sentence's rect on the board
TILE = (1360, 116)
TILE_BADGE = (62, 58, 40)                 # centre x, centre y, radius: the letter's disc
TILE_TEXT = (126, 6, 1106, 104)           # the answer's rect
TILE_MARK = (1294, 58)                    # centre of the tick or cross
PODIUM = (440, 320)
# Where the answer desk stands in the background: around the tiles' column of the scene.
DESK = (496, 526, 1408, 600)


def bulbs_along(x, y, w, h, step, r, fill=SUN):
    """Light bulbs around a rectangle's edge."""
    s = ""
    nx = max(2, int(w // step)); ny = max(2, int(h // step))
    for i in range(nx + 1):
        bx = x + w * i / nx
        s += circle(bx, y, r, fill, 4) + circle(bx, y + h, r, fill, 4)
    for j in range(1, ny):
        by = y + h * j / ny
        s += circle(x, by, r, fill, 4) + circle(x + w, by, r, fill, 4)
    return s


def tick(cx, cy, k=1.0):
    d = "M%s,%s L%s,%s L%s,%s" % (n(cx - 26 * k), n(cy + 2 * k), n(cx - 8 * k), n(cy + 20 * k), n(cx + 26 * k), n(cy - 20 * k))
    return stroke_path(d, 22 * k) + stroke_path(d, 11 * k, WHITE)


def cross(cx, cy, k=1.0):
    a = 20 * k
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (n(cx - a), n(cy - a), n(cx + a), n(cy + a), n(cx + a), n(cy - a), n(cx - a), n(cy + a))
    return stroke_path(d, 22 * k) + stroke_path(d, 11 * k, WHITE)


# ---- the studio -----------------------------------------------------------------------------------
def bg_biases():
    defs = ('<linearGradient id="wall" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#2E3458"/>'
            '<stop offset="100%" stop-color="#4A4E69"/></linearGradient>'
            '<linearGradient id="beam" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#FFE7A3" stop-opacity="0.34"/>'
            '<stop offset="100%" stop-color="#FFE7A3" stop-opacity="0"/></linearGradient>'
            '<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#8ECAE6" stop-opacity="0.35"/>'
            '<stop offset="100%" stop-color="#8ECAE6" stop-opacity="0"/></radialGradient>')
    s = rect(0, 0, 1920, 1080, 0, "url(#wall)", 0)
    # a soft glow behind the board and stars on the wall
    s += ellipse(960, 260, 980, 300, "url(#glow)", 0)
    for x, y, r in ((250, 222, 13), (1690, 232, 13), (1560, 186, 8), (390, 180, 8)):
        s += poly(star_pts(x, y, r, r * 0.45), GOLD, 0, extra=' fill-opacity="0.8"')
    # spotlight beams from the rig
    for x0, x1, x2 in ((260, 40, 620), (1660, 1300, 1880), (960, 700, 1220)):
        s += poly([(x0, 0), (x1, 1080), (x2, 1080)], "url(#beam)", 0)
    # the lighting rig along the top
    s += rect(-10, -10, 1940, 44, 0, DARK, SW)
    for x in (260, 960, 1660):
        s += rect(x - 30, 26, 60, 42, 10, GREY, SW) + ellipse(x, 70, 26, 10, "#FFE7A3", 5)
    # curtains at both sides
    for side in (0, 1):
        x = 0 if side == 0 else 1920
        k = 1 if side == 0 else -1
        d = "M%d,0 L%d,0 C%d,300 %d,600 %d,1080 L%d,1080 Z" % (x, x + k * 150, x + k * 110, x + k * 170, x + k * 120, x)
        s += path(d, WRONG, SW) + path(d, "url(#shR)", 0)
        for f in (40, 90):
            s += stroke_path("M%d,40 C%d,380 %d,700 %d,1060" % (x + k * f, x + k * (f - 12), x + k * (f + 10), x + k * (f - 8)), 5, WRONG_D)
    # stage floor
    s += rect(0, 960, 1920, 120, 0, "#3A3F5E", 0) + line(0, 960, 1920, 960, 6)
    s += stroke_path("M0,1010 H1920 M0,1050 H1920", 4, "#555B80")
    # the answer desk: a lit frame the four answer tiles sit in
    x, y, w, h = DESK
    s += rect(x, y, w, h, 40, TEAL_D, SW) + rect(x, y, w, h, 40, "url(#shD)", 0)
    s += rect(x + 22, y + 22, w - 44, h - 44, 26, "#233153", 5)
    s += bulbs_along(x + 10, y + 10, w - 20, h - 20, 70, 7, "#FFE7A3")
    return svg(1920, 1080, s, defs)


# ---- the question board -----------------------------------------------------------------------------
def board():
    w, h = BOARD
    s = rect(4, 4, w - 8, h - 8, 30, SUN, SW) + rect(4, 4, w - 8, h - 8, 30, "url(#shD)", 0)
    s += bulbs_along(15, 15, w - 30, h - 30, 62, 6, WHITE)
    s += rect(28, 26, w - 56, h - 52, 18, PAPER, 5)
    s += rect(31, 29, w - 62, 18, 0, INK, 0, extra=' fill-opacity="0.06"')
    return svg(w, h, s)


# ---- the answer tiles -------------------------------------------------------------------------------
def tile(fill, badge, mark=None, pressed=False):
    w, h = TILE
    bx, by, br = TILE_BADGE
    s = rect(4, 4, w - 8, h - 8, 30, fill, 0)
    s += rect(4, 4, w - 8, h - 8, 30, "url(#%s)" % ("shU" if pressed else "shD"), 0)
    s += rect(4, 4, w - 8, h - 8, 30, "none", SW)
    if not pressed:
        s += stroke_path("M40,18 H%d" % (w - 60), 5, WHITE, ' stroke-opacity="0.45"')
    s += circle(bx, by, br, badge, SW)
    if mark == "tick":
        s += circle(TILE_MARK[0], TILE_MARK[1], 40, RIGHT_D, 5) + tick(*TILE_MARK)
    elif mark == "cross":
        s += circle(TILE_MARK[0], TILE_MARK[1], 40, WRONG_D, 5) + cross(*TILE_MARK)
    return svg(w, h, s)


# ---- the contestant's podium ------------------------------------------------------------------------
def podium():
    w, h = PODIUM
    s = path("M40,60 L400,60 L380,312 L60,312 Z", ORANGE, SW) + path("M40,60 L400,60 L380,312 L60,312 Z", "url(#shR)", 0)
    s += path("M70,100 L370,100 L356,270 L84,270 Z", ORANGE_D, 5)
    s += circle(220, 185, 62, SUN, SW) + poly(star_pts(220, 189, 42, 19), WHITE, 5)
    s += rect(10, 20, w - 20, 48, 20, SUN, SW) + rect(10, 20, w - 20, 48, 20, "url(#shD)", 0)
    s += stroke_path("M40,34 H380", 5, WHITE, ' stroke-opacity="0.5"')
    return svg(w, h, s)


def generate():
    out = {
        "bg/biases.svg": bg_biases(),
        "biases/board.svg": board(),
        "biases/answer.svg": tile(PAPER, TEAL),
        "biases/answer_pressed.svg": tile("#E4DCC3", TEAL_D, pressed=True),
        "biases/answer_green.svg": tile(RIGHT, RIGHT_D, "tick"),
        "biases/answer_red.svg": tile(WRONG, WRONG_D, "cross"),
        "biases/podium.svg": podium(),
    }
    return [print(write(k, v)) for k, v in out.items()]


if __name__ == "__main__":
    generate()
