"""The News cast studio: background, mixing board, faders, target displays, the on-air sign, the anchor
desk and the script pages the character throws.

Run from the repository root: python3 tools/art/news_cast.py
The rectangles the game draws text into, or lays its controls over, are the constants below; the
scene (src/minigames/news_cast/NewsCastScene.cpp) uses the same numbers.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# ---- layout shared with the scene (SVG pixels, origin top left) --------------------------------
BOARD = (1080, 620)
BOARD_HEADER = (40, 16, 1000, 58)             # caption rect
ROW_TOP, ROW_STEP, ROW_H, ROW_X, ROW_W = 86, 132, 124, 20, 1040
ICON_CX = 84                                  # channel icon centre x (board pixels), per row centre y
MONITOR = (60, 170, 720, 232)                 # studio monitor on the background, above the board
TICKER_TAB = (MONITOR[0] + 16, 330, 82, 56)   # red tab at the ticker's left
TICKER_TEXT = (MONITOR[0] + 106, 332, 598, 52)  # where the game crawls the ticker text
PROGRESS = (MONITOR[0] + 106, 298, 598, 18)   # where the game lays the programme's scroll bar
BACKDROP = (1520, 470, 330)                   # the round news backdrop behind the anchor
SIGN_HOUSING = (540, 250)
SIGN_FACE_AT = (35, 72)                       # top-left of the 470x156 face inside the housing
SIGN_FACE = (470, 156)
DESK = (780, 280)
DISPLAY = (190, 96)

LCD = "#1E2235"; PANEL = "#3B3F58"; PANEL_L = "#535873"; WALL = "#2F4466"; WALL_L = "#36507A"
LIVE_RED = "#F0444F"; LIVE_DARK = "#6E2630"

def row_centre_y(i):
    return ROW_TOP + i * ROW_STEP + ROW_H / 2

# ---- background --------------------------------------------------------------------------------
def studio_lamp(x, y):
    s = line(x, 0, x, y - 30, 6)
    s += '<g transform="rotate(12 %s %s)">' % (n(x), n(y)) + rect(x - 38, y - 34, 76, 70, 14, DARK, SW)
    s += rect(x - 30, y + 28, 60, 14, 6, GOLD, 4) + "</g>\n"
    return s

def light_cone(x, y, spread, length):
    return poly([(x - 26, y + 30), (x + 26, y + 30), (x + spread, y + length), (x - spread * 0.6, y + length)],
                "#FFF3C4", 0, extra=' fill-opacity="0.07"')

def globe(cx, cy, r):
    """A globe badge; every shape stays inside its circle."""
    s = circle(cx, cy, r, TEAL, 0)
    s += ellipse(cx - r * 0.3, cy - r * 0.25, r * 0.38, r * 0.3, RIGHT, 0)
    s += ellipse(cx + r * 0.35, cy + r * 0.3, r * 0.3, r * 0.36, RIGHT, 0)
    s += ellipse(cx, cy, r * 0.45, r - 2, "none", 3, WHITE, ' stroke-opacity="0.5"')
    s += line(cx - r + 3, cy, cx + r - 3, cy, 3, WHITE, ' stroke-opacity="0.5"')
    s += circle(cx, cy, r, "url(#shR)", 0) + circle(cx, cy, r, "none", 5)
    return s

def bg_news_cast():
    defs = ('<linearGradient id="wall" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#26395A"/>'
            '<stop offset="100%" stop-color="#3D5A80"/></linearGradient>'
            '<linearGradient id="floor" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#4A4E69"/>'
            '<stop offset="100%" stop-color="#2B2D42"/></linearGradient>')
    s = rect(0, 0, 1920, 1080, 0, "url(#wall)", 0)
    for x in range(0, 1920, 160):
        s += rect(x + 10, 150, 140, 700, 10, WALL_L, 0, extra=' fill-opacity="0.45"')
    # the truss and its lamps, light falling on the desk
    for x, spread in ((900, 120), (1250, 160)):
        s += light_cone(x, 120, spread, 900)
    s += rect(0, 28, 1920, 34, 0, GREY, 0) + line(0, 28, 1920, 28, 6) + line(0, 62, 1920, 62, 6)
    s += path("".join("M%d,30 L%d,60 L%d,30 " % (x, x + 30, x + 60) for x in range(0, 1920, 60)), "none", 4, INK)
    for x in (900, 1250):
        s += studio_lamp(x, 120)
    # the studio monitor behind the anchor: a globe and the news ticker band
    mx, my, mw, mh = MONITOR
    s += rect(mx - 14, my - 14, mw + 28, mh + 28, 26, INK, 0)
    s += rect(mx, my, mw, mh, 16, SKY, 4, DARK)
    # a city skyline behind the globe, all inside the screen
    for bx, bh in ((mx + 24, 70), (mx + 92, 110), (mx + 170, 80), (mx + 470, 96), (mx + 548, 64), (mx + 616, 118)):
        s += rect(bx, my + 150 - bh, 60, bh, 6, "#6FB7D6", 0)
    s += globe(mx + mw / 2, my + 70, 52)
    for i, dx in enumerate((-230, -170, 170, 230)):
        s += rect(mx + mw / 2 + dx - 22, my + 40 + (i % 2) * 22, 44, 12, 6, WHITE, 0, extra=' fill-opacity="0.8"')
    tx, ty, tw, th = TICKER_TAB
    s += rect(tx - 6, ty - 2, mw - 20 + 12, th + 4, 10, PAPER, 4)
    s += rect(tx, ty, tw, th, 8, WRONG, 4) + circle(tx + tw / 2, ty + th / 2, 12, WHITE, 0)
    # the round backdrop behind the anchor, under the on-air sign
    bx, by, br = BACKDROP
    s += circle(bx, by, br, NAVY, SW) + circle(bx, by, br - 40, "#A9D8EE", 0)
    s += ellipse(bx, by, (br - 40) * 0.45, br - 40, "none", 5, WHITE, ' stroke-opacity="0.6"')
    s += ellipse(bx, by, (br - 40) * 0.85, br - 40, "none", 5, WHITE, ' stroke-opacity="0.5"')
    for dy in (-0.55, 0, 0.55):
        half = (br - 40) * math.sqrt(1 - dy * dy)
        s += line(bx - half, by + dy * (br - 40), bx + half, by + dy * (br - 40), 5, WHITE, ' stroke-opacity="0.55"')
    s += circle(bx, by, br, "url(#shR)", 0)
    # floor
    s += rect(0, 850, 1920, 230, 0, "url(#floor)", 0) + line(0, 850, 1920, 850, 6)
    s += ellipse(520, 960, 420, 40, WHITE, 0, extra=' fill-opacity="0.05"') + ellipse(1500, 1000, 380, 34, WHITE, 0, extra=' fill-opacity="0.05"')
    return svg(1920, 1080, s, defs)

# ---- the mixing board --------------------------------------------------------------------------
def icon_mic(cx, cy):
    s = rect(cx - 14, cy - 30, 28, 44, 14, SILVER, 5)
    s += stroke_path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (n(cx - 22), n(cy - 2), n(cx - 22), n(cy + 22), n(cx), n(cy + 22),
                                                           n(cx + 22), n(cy + 22), n(cx + 22), n(cy - 2)), 5)
    s += line(cx, cy + 22, cx, cy + 32, 5) + line(cx - 12, cy + 32, cx + 12, cy + 32, 5)
    return s

def icon_camera(cx, cy):
    s = rect(cx - 28, cy - 16, 40, 32, 7, SILVER, 5)
    s += poly([(cx + 14, cy - 4), (cx + 30, cy - 14), (cx + 30, cy + 14), (cx + 14, cy + 4)], SILVER, 5)
    s += circle(cx - 8, cy, 7, SKY, 4)
    return s

def icon_light(cx, cy):
    s = ""
    for k in range(8):
        a = math.pi * 2 * k / 8
        s += line(cx + 22 * math.cos(a), cy - 4 + 22 * math.sin(a), cx + 30 * math.cos(a), cy - 4 + 30 * math.sin(a), 4, SUN)
    s += circle(cx, cy - 4, 15, SUN, 5) + rect(cx - 8, cy + 12, 16, 14, 4, SILVER, 4)
    return s

def icon_music(cx, cy):
    s = path("M%s,%s V%s L%s,%s V%s" % (n(cx - 10), n(cy + 16), n(cy - 24), n(cx + 18), n(cy - 30), n(cy + 10)), "none", 5, SILVER)
    s += ellipse(cx - 17, cy + 17, 10, 8, SILVER, 4) + ellipse(cx + 11, cy + 11, 10, 8, SILVER, 4)
    return s

ICONS = (icon_mic, icon_camera, icon_light, icon_music)

def board():
    w, h = BOARD
    s = rect(3, 3, w - 6, h - 6, 34, PANEL, 0) + rect(3, 3, w - 6, h - 6, 34, "url(#shD)", 0) + rect(3, 3, w - 6, h - 6, 34, "none", SW)
    x, y, bw, bh = BOARD_HEADER
    s += rect(x, y, bw, bh, 18, LCD, 4)
    for i in range(4):
        top = ROW_TOP + i * ROW_STEP
        s += rect(ROW_X, top, ROW_W, ROW_H, 22, PANEL_L, 4) + rect(ROW_X, top, ROW_W, ROW_H, 22, "url(#shU)", 0, extra=' opacity="0.5"')
        cy = row_centre_y(i)
        s += circle(ICON_CX, cy, 38, LCD, 4) + ICONS[i](ICON_CX, cy)
    for cx, cy in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
        s += circle(cx, cy, 7, SILVER, 3) + line(cx - 4, cy - 4, cx + 4, cy + 4, 2.5)
    return svg(w, h, s)

def fader_track():
    s = rect(3, 8, 414, 20, 10, LCD, 4)
    for x in (32, 210, 388):   # the three stops: the knob's half width in from each end, and the middle
        s += line(x, 4, x, 32, 5, SILVER)
    return svg(420, 36, s)

def fader_fill():
    return svg(420, 36, rect(3, 8, 414, 20, 10, TEAL, 4) + rect(3, 8, 414, 20, 10, "url(#shD)", 0))

def fader_knob():
    s = rect(5, 4, 54, 72, 12, SUN, SW) + rect(5, 4, 54, 72, 12, "url(#shR)", 0)
    s += line(14, 40, 50, 40, 6, INK)
    s += line(16, 22, 48, 22, 3, ORANGE_D) + line(16, 58, 48, 58, 3, ORANGE_D)
    return svg(64, 80, s)

def target_display():
    w, h = DISPLAY
    s = rect(4, 4, w - 8, h - 8, 18, LCD, SW) + rect(12, 12, w - 24, h - 24, 12, "none", 3, TEAL)
    s += rect(16, 14, w - 32, 10, 5, WHITE, 0, extra=' fill-opacity="0.08"')
    return svg(w, h, s)

# ---- the on-air sign ------------------------------------------------------------------------
def sign_housing():
    w, h = SIGN_HOUSING
    s = line(120, 0, 120, 50, 8) + line(w - 120, 0, w - 120, 50, 8)
    s += rect(4, 46, w - 8, h - 50, 30, DARK, SW) + rect(4, 46, w - 8, h - 50, 30, "url(#shR)", 0)
    fx, fy = SIGN_FACE_AT
    fw, fh = SIGN_FACE
    s += rect(fx, fy, fw, fh, 22, LIVE_DARK, 5)
    for i in range(12):          # unlit bulbs round the face
        s += circle(fx + 20 + i * (fw - 40) / 11, fy - 12, 5, "#8A5A62", 0)
    return svg(w, h, s)

# The strip the ready face's small hint sits on (x, y, w, h): a shade deep enough for paper text.
SIGN_HINT_STRIP = (40, 93, 390, 46)

def sign_face(fill, pressed=False, lit=False, hint=False):
    w, h = SIGN_FACE
    s = ""
    if lit:
        s += rect(0, 0, w, h, 24, "#FFB3B8", 0, extra=' fill-opacity="0.6"')
    s += rect(6, 6, w - 12, h - 12, 20, fill, 0)
    s += rect(6, 6, w - 12, h - 12, 20, "url(#%s)" % ("shU" if pressed else "shD"), 0)
    if not pressed:
        s += rect(26, 16, 120, 10, 5, WHITE, 0, extra=' fill-opacity="0.45"')
    if hint:
        x, y, sw, sh = SIGN_HINT_STRIP
        s += rect(x, y, sw, sh, sh / 2, INK, 0, extra=' fill-opacity="0.55"')
    if lit:
        s += rect(16, 16, w - 32, h - 32, 14, "none", 4, WHITE, ' stroke-opacity="0.8"')
        for i in range(10):
            s += circle(30 + i * (w - 60) / 9, 12, 4.5, "#FFF3C4", 0)
    s += rect(6, 6, w - 12, h - 12, 20, "none", SW)
    return svg(w, h, s)

# ---- the anchor desk and the script --------------------------------------------------------------
def desk():
    w, h = DESK
    s = path("M10,56 Q390,20 770,56 L750,270 Q390,250 30,270 Z", TEAL, 0)
    s += path("M10,56 Q390,20 770,56 L750,270 Q390,250 30,270 Z", "url(#shR)", 0)
    s += path("M20,150 Q390,120 760,150 L757,180 Q390,150 23,180 Z", SUN, 0)
    s += path("M10,56 Q390,20 770,56 L750,270 Q390,250 30,270 Z", "none", SW)
    s += path("M4,56 Q390,14 776,56 L776,70 Q390,30 4,70 Z", SILVER_L, 5)
    s += circle(390, 170, 46, PAPER, SW) + globe(390, 170, 34)
    return svg(w, h, s)

def script_page():
    s = '<g transform="rotate(-4 50 60)">' + rect(10, 8, 80, 104, 8, "#FDFBF3", 5)
    s += path("M22,30 H78 M22,46 H70 M22,62 H78 M22,78 H64 M22,94 H74", "none", 5, GREY) + "</g>\n"
    return svg(100, 120, s)

def generate():
    print(write("bg/news_cast.svg", bg_news_cast()))
    print(write("news_cast/board.svg", board()))
    print(write("news_cast/fader_track.svg", fader_track()))
    print(write("news_cast/fader_fill.svg", fader_fill()))
    print(write("news_cast/fader_knob.svg", fader_knob()))
    print(write("news_cast/target_display.svg", target_display()))
    print(write("news_cast/sign_housing.svg", sign_housing()))
    print(write("news_cast/sign_ready.svg", sign_face(ORANGE_UI, hint=True)))
    print(write("news_cast/sign_ready_pressed.svg", sign_face(ORANGE_PRESSED, pressed=True, hint=True)))
    print(write("news_cast/sign_live.svg", sign_face(LIVE_RED, lit=True)))
    print(write("news_cast/desk.svg", desk()))
    print(write("news_cast/script_page.svg", script_page()))

if __name__ == "__main__":
    generate()
