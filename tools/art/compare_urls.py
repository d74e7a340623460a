"""Sprites of the Compare URLs scene: the corridor, the doors, the rooms behind them, the brass
address plates, the note between the doors and the enemy behind a look-alike.

Run from the repository root: python3 tools/art/compare_urls.py
The scene (src/minigames/compare_urls/CompareURLsScene.cpp) places these by the numbers below.
"""
import math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# Corridor: the back wall meets the floor here; the door frames stand on it, centred at these x.
FLOOR_Y = 890
DOOR_X = (490, 1430)
FRAME = (420, 450)
OPENING = (60, 46, 300, 404)          # in door_frame.svg: where the room and the leaf show
PLATE = (800, 128)
PLATE_TEXT = (30, 14, 740, 100)       # the game's address label
NOTE = (460, 170)
NOTE_TEXT = (20, 36, 420, 110)

WALL = "#F1E8D2"; WALL_STRIPE = "#E9DEC3"; WAINSCOT = "#A8C6C0"; WAINSCOT_D = "#8FB1AA"
WOOD = "#B9804A"; WOOD_L = "#D39A5E"; FLOOR = "#D8A668"; FLOOR_D = "#B9874E"; RUNNER = "#C8553D"
BRASS = "#F2C14E"; BRASS_L = "#FFDD85"; BRASS_D = "#B8862B"; BRASS_P = "#DDA63A"

# ---- the corridor -------------------------------------------------------------------------------
def sconce(x, y):
    s = circle(x, y + 20, 150, "#FFE7A3", 0, extra=' opacity="0.35"')
    s += rect(x - 14, y + 40, 28, 50, 8, BRASS, 5)
    s += path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 48), n(y + 40), n(x - 30), n(y - 30), n(x + 30), n(y - 30), n(x + 48), n(y + 40)), PAPER, SW)
    s += path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 48), n(y + 40), n(x - 30), n(y - 30), n(x + 30), n(y - 30), n(x + 48), n(y + 40)), "url(#shR)", 0)
    return s

def plant(x):
    s = ellipse(x, FLOOR_Y + 150, 80, 14, INK, 0, extra=' opacity="0.18"')
    leaves = [(-70, -170, -10), (-20, -230, 5), (40, -200, 25), (80, -140, 40), (-95, -110, -35), (10, -160, 0)]
    base_y = FLOOR_Y + 40
    for dx, dy, lean in leaves:
        tip = (x + dx, base_y + dy)
        s += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (n(x), n(base_y), n(x + dx * 0.2 - 30), n(base_y + dy * 0.6), n(tip[0]), n(tip[1]),
                                                      n(x + dx * 0.8 + 30), n(base_y + dy * 0.5), n(x), n(base_y)), LEAF, 5)
    s += path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 70), n(FLOOR_Y + 20), n(x + 70), n(FLOOR_Y + 20), n(x + 55), n(FLOOR_Y + 150), n(x - 55), n(FLOOR_Y + 150)), ORANGE, SW)
    s += path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 70), n(FLOOR_Y + 20), n(x + 70), n(FLOOR_Y + 20), n(x + 55), n(FLOOR_Y + 150), n(x - 55), n(FLOOR_Y + 150)), "url(#shR)", 0)
    s += rect(x - 80, FLOOR_Y + 8, 160, 26, 8, ORANGE_D, SW)
    return s

def bench(x):
    s = ellipse(x, FLOOR_Y + 130, 120, 14, INK, 0, extra=' opacity="0.18"')
    s += rect(x - 100, FLOOR_Y + 40, 18, 90, 6, WOOD, 5) + rect(x + 82, FLOOR_Y + 40, 18, 90, 6, WOOD, 5)
    s += rect(x - 120, FLOOR_Y + 20, 240, 30, 10, WOOD_L, SW) + rect(x - 120, FLOOR_Y + 20, 240, 30, 10, "url(#shD)", 0)
    # a folded newspaper left on the bench
    s += rect(x - 60, FLOOR_Y - 2, 110, 24, 4, PAPER, 5) + line(x - 50, FLOOR_Y + 10, x + 30, FLOOR_Y + 10, 4, GREY)
    return s

def bg_compare_urls():
    s = rect(0, 0, 1920, 1080, 0, WALL, 0)
    for x in range(0, 1920, 80):
        s += rect(x, 0, 36, 700, 0, WALL_STRIPE, 0)
    s += rect(0, 0, 1920, 56, 0, "#E2D5B6", 0) + line(0, 56, 1920, 56, 6)
    s += rect(0, 112, 1920, 14, 0, WOOD_L, 0) + line(0, 112, 1920, 112, 4) + line(0, 126, 1920, 126, 4)
    # the wainscot: panels all along the lower wall
    s += rect(0, 700, 1920, FLOOR_Y - 700, 0, WAINSCOT, 0) + line(0, 700, 1920, 700, 6)
    s += rect(0, 688, 1920, 14, 0, WOOD_L, 0) + line(0, 688, 1920, 688, 4)
    for x in range(20, 1920, 160):
        s += rect(x, 724, 120, 126, 10, WAINSCOT_D, 4, DARK)
    s += rect(0, FLOOR_Y - 24, 1920, 24, 0, WOOD, 0) + line(0, FLOOR_Y - 24, 1920, FLOOR_Y - 24, 4)
    # the floor in perspective, boards running towards the far wall
    s += rect(0, FLOOR_Y, 1920, 1080 - FLOOR_Y, 0, FLOOR, 0) + line(0, FLOOR_Y, 1920, FLOOR_Y, 6)
    d = ""
    for i in range(-12, 13):
        xb = 960 + i * 170
        xt = 960 + i * 170 * 0.62
        d += "M%s,%s L%s,1080 " % (n(xt), FLOOR_Y, n(xb))
    s += stroke_path(d, 4, FLOOR_D)
    for y in (900, 975):
        s += line(0, y, 1920, y, 3, FLOOR_D, ' stroke-opacity="0.5"')
    # a runner from the front up to the middle of the wall, where the character stands
    s += poly([(640, 1080), (1280, 1080), (1150, FLOOR_Y), (770, FLOOR_Y)], RUNNER, SW)
    s += poly([(700, 1080), (1220, 1080), (1112, FLOOR_Y + 14), (808, FLOOR_Y + 14)], "none", 4, SUN)
    # soft light spilling under each door, and the shadows the frames cast
    for x in DOOR_X:
        s += ellipse(x, FLOOR_Y + 12, 230, 26, INK, 0, extra=' opacity="0.16"')
    s += sconce(110, 600) + sconce(1810, 600)
    s += plant(120) + bench(1790)
    return svg(1920, 1080, s)

# ---- a door ------------------------------------------------------------------------------------
def door_frame():
    w, h = FRAME
    ox, oy, ow, oh = OPENING
    s = ""
    # jambs and lintel in one wooden frame; the opening stays clear for the room and the leaf
    for x0, x1 in ((6, ox), (ox + ow, w - 6)):
        s += rect(x0, 30, x1 - x0, h - 30, 6, WOOD, SW) + rect(x0, 30, x1 - x0, h - 30, 6, "url(#shR)", 0)
    s += rect(0, 0, w, oy + 6, 10, WOOD_L, SW) + rect(0, 0, w, oy + 6, 10, "url(#shD)", 0)
    s += rect(24, 13, w - 48, 14, 5, WOOD, 4)
    # plinth blocks at the foot of the jambs
    s += rect(0, h - 50, ox + 6, 50, 6, WOOD_L, SW) + rect(ox + ow - 6, h - 50, w - ox - ow + 6, 50, 6, WOOD_L, SW)
    # the threshold and the opening's edge
    s += rect(ox, h - 14, ow, 12, 4, WOOD, 4)
    s += rect(ox, oy, ow, oh, 0, "none", SW)
    return svg(w, h, s)

def rounded_rect_d(x, y, w, h, r):
    return ("M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Z"
            % tuple(n(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
                                   x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))

# The leaf's glass: the room behind shows through it, so the leaf is painted around it.
LEAF_GLASS = (48, 30, 204, 132)

def door_leaf():
    w, h = OPENING[2], OPENING[3]
    gx, gy, gw, gh = LEAF_GLASS
    leaf = rounded_rect_d(3, 3, w - 6, h - 6, 8) + " " + rounded_rect_d(gx, gy, gw, gh, 10)
    s = path(leaf, TEAL, SW, extra=' fill-rule="evenodd"')
    s += path(leaf, "url(#shR)", 0, extra=' fill-rule="evenodd"')
    s += rect(gx, gy, gw, gh, 10, SKY, 0, extra=' fill-opacity="0.3"')
    s += line(w / 2, gy, w / 2, gy + gh, 8, PAPER) + line(gx, gy + gh / 2, gx + gw, gy + gh / 2, 8, PAPER)
    s += rect(gx, gy, gw, gh, 10, "none", SW)
    s += path("M%s,%s L%s,%s L%s,%s Z" % (gx + 14, gy + 14, gx + 50, gy + 14, gx + 14, gy + 52), WHITE, 0, extra=' opacity="0.5"')
    # lower panels
    for y, ph in ((190, 80), (290, 88)):
        s += rect(48, y, w - 96, ph, 10, TEAL_D, 5) + rect(60, y + 12, w - 120, ph - 24, 8, "url(#shU)", 0)
    # knob and keyhole plate away from the hinge, which is the left edge (the right door flips it)
    s += rect(w - 46, 200, 26, 66, 10, BRASS, 4) + circle(w - 33, 216, 13, BRASS_L, 4)
    s += circle(w - 33, 244, 5, INK, 0) + poly([(w - 36, 246), (w - 30, 246), (w - 28, 258), (w - 38, 258)], INK, 0)
    return svg(w, h, s)

def room():
    w, h = OPENING[2], OPENING[3]
    s = rect(0, 0, w, h, 0, "#FFF6E0", 0)
    s += rect(0, 0, w, 34, 0, "#F4E6C4", 0)
    # a window on the far wall and the lamp's warm light
    s += rect(34, 60, 112, 110, 8, "#CFEAF5", 5, GREY_D) + line(90, 60, 90, 170, 5, GREY_D) + line(34, 115, 146, 115, 5, GREY_D)
    s += circle(230, 96, 64, "#FFF0B8", 0, extra=' opacity="0.7"')
    s += line(230, 34, 230, 74, 4, GREY_D) + path("M206,98 L214,74 L246,74 L254,98 Z", SUN, 4, GREY_D)
    # floor
    s += rect(0, 270, w, h - 270, 0, "#F0D6A8", 0) + line(0, 270, w, 270, 4, GREY_D)
    s += stroke_path("M40,270 L0,340 M120,270 L94,404 M200,270 L218,404 M270,270 L300,330", 3, "#D8B98A")
    # a news desk with a screen, and a filing cabinet
    s += rect(150, 200, 130, 18, 4, "#E8C18A", 4, GREY_D) + line(164, 218, 164, 270, 5, GREY_D) + line(266, 218, 266, 270, 5, GREY_D)
    s += rect(176, 140, 84, 56, 6, "#DDE6EF", 4, GREY_D) + line(218, 196, 218, 202, 5, GREY_D)
    s += rect(20, 206, 96, 64, 6, "#F6E2B8", 4, GREY_D) + line(20, 238, 116, 238, 3, GREY_D)
    return svg(w, h, s)

# ---- the plates and the note -------------------------------------------------------------------
def plate(pressed=False):
    w, h = PLATE
    face = BRASS_P if pressed else BRASS
    s = rect(3, 3, w - 6, h - 6, 22, face, SW)
    s += rect(3, 3, w - 6, h - 6, 22, "url(#shU)" if pressed else "url(#shD)", 0)
    s += rect(14, 13, w - 28, h - 26, 14, "none", 3, BRASS_D)
    if not pressed:
        s += path("M40,24 H%s" % n(w * 0.55), "none", 6, BRASS_L, ' stroke-opacity="0.8"')
    for x in (24, w - 24):
        s += circle(x, h / 2, 8, SILVER_L, 3) + line(x - 5, h / 2 - 4, x + 5, h / 2 + 4, 2.5, GREY_D)
    return svg(w, h, s)

def note():
    w, h = NOTE
    s = rect(8, 10, w - 16, h - 16, 10, "#E5DAC0", 0)
    s += path("M6,8 H%s V%s L%s,%s H6 Z" % (n(w - 6), n(h - 40), n(w - 40), n(h - 6)), PAPER, SW)
    s += path("M%s,%s L%s,%s L%s,%s Z" % (n(w - 6), n(h - 40), n(w - 40), n(h - 40), n(w - 40), n(h - 6)), OLDPAPER, SW)
    for x in (40, w - 40):
        s += circle(x, 22, 11, WRONG, 4) + circle(x - 3, 19, 3, WHITE, 0)
    return svg(w, h, s)

# ---- the enemy: a hooded phisher with a hook on a line -------------------------------------------
def enemy():
    w, h = 260, 380
    s = ellipse(130, 366, 100, 12, INK, 0, extra=' opacity="0.25"')
    # rod and line first, so the hand holds it
    s += line(196, 246, 246, 22, 7, BROWN_D) + line(246, 22, 246, 120, 3, GREY_D)
    s += stroke_path("M246,120 V140 Q246,156 232,156 Q220,156 220,144", 6, SILVER) + poly([(216, 146), (224, 138), (226, 150)], SILVER, 0)
    body = "M40,366 C34,300 44,230 78,200 L182,200 C216,230 226,300 220,366 Z"
    s += path(body, PURPLE, SW) + path(body, "url(#shR)", 0)
    s += path("M92,300 H168 L178,352 H82 Z", "#65498F", 5)
    s += line(112, 204, 106, 262, 4, LAVENDER) + line(148, 204, 154, 262, 4, LAVENDER)
    # arms: one hanging, one up at the rod
    s += path("M64,226 C40,260 36,300 46,330", "none", 26, INK) + path("M64,226 C40,260 36,300 46,330", "none", 14, PURPLE)
    s += path("M194,226 C208,236 206,246 198,250", "none", 26, INK) + path("M194,226 C208,236 206,246 198,250", "none", 14, PURPLE)
    s += circle(46, 334, 16, DARK, 5) + circle(198, 248, 16, DARK, 5)
    # hood with a dark face, angry eyes and a sly grin
    s += circle(130, 118, 84, PURPLE, SW) + circle(130, 118, 84, "url(#shR)", 0)
    s += ellipse(130, 130, 56, 50, INK, 0)
    s += poly([(94, 112), (122, 122), (118, 134), (96, 128)], SUN, 0) + poly([(166, 112), (138, 122), (142, 134), (164, 128)], SUN, 0)
    s += circle(110, 126, 4, INK, 0) + circle(150, 126, 4, INK, 0)
    s += path("M104,152 Q130,170 158,148 Q132,160 104,152 Z", WHITE, 0)
    return svg(w, h, s)

def generate():
    print(write("bg/compare_urls.svg", bg_compare_urls()))
    print(write("compare_urls/door_frame.svg", door_frame()))
    print(write("compare_urls/door_leaf.svg", door_leaf()))
    print(write("compare_urls/room.svg", room()))
    print(write("compare_urls/plate.svg", plate()))
    print(write("compare_urls/plate_pressed.svg", plate(True)))
    print(write("compare_urls/note.svg", note()))
    print(write("compare_urls/enemy.svg", enemy()))

if __name__ == "__main__":
    generate()
