"""Extra sprites for the Shredder and Don't share scenes, in the generator's style.

Run from the repository root: python3 tools/art/minigame_sprites.py
"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
import scenes

# Newspaper whose date box is big enough for a year readable at arm's length.
DATED_YEAR = (232, 14, 176, 70)

def newspaper_dated():
    paper, ln = "#FDFBF3", GREY
    body = "M18,8 H402 Q412,8 412,18 V282 Q412,292 402,292 H18 Q8,292 8,282 V18 Q8,8 18,8 Z"
    s = path(body, paper, 0)
    s += '<rect x="210" y="11" width="198" height="278" rx="8" fill="url(#fold)"/>\n'
    s += path(body, "none", SW)
    s += stroke_path("M210,96 L210,286", 3, INK, ' stroke-opacity="0.25"')
    s += rect(24, 22, 192, 54, 8, "#E3E8EF", 0)                      # masthead bar, blank
    s += rect(*DATED_YEAR, 10, WHITE, 5)                              # date box
    s += stroke_path("M24,94 H396 M24,102 H396", 3)
    s += rect(24, 114, 372, 16, 5, ln, 0) + rect(24, 138, 260, 12, 5, ln, 0)
    s += rect(24, 160, 112, 76, 6, SKY, 3)
    s += poly([(28, 232), (62, 192), (86, 216), (104, 198), (132, 232)], RIGHT, 0)
    s += circle(112, 178, 10, SUN, 0)
    col = ("M24,250 H136 M24,264 H120 M24,278 H132 M150,164 H264 M150,178 H250 M150,192 H264 M150,206 H240 "
           "M150,220 H264 M150,234 H256 M150,248 H228 M150,262 H264 M150,276 H240 M278,164 H396 M278,178 H380 "
           "M278,192 H396 M278,206 H372 M278,220 H396 M278,234 H388 M278,248 H396 M278,262 H360")
    s += stroke_path(col, 5, ln)
    defs = ('<linearGradient id="fold" x1="0%" y1="0%" x2="100%" y2="30%"><stop offset="0%" stop-color="#2B2D42" stop-opacity="0.12"/>'
            '<stop offset="40%" stop-color="#2B2D42" stop-opacity="0"/></linearGradient>')
    return svg(420, 300, s, defs)

# A text post: the headline is the whole message, so it gets most of the card.
POST_TEXT = (64, 176, 740, 344)

def post_headline():
    s = scenes.post_card()
    # the headline card: warm, loud, and blank for the game's text
    s += rect(40, 146, 820, 400, 26, "#FFF1C9", 0) + rect(40, 146, 820, 400, 26, "url(#shD)", 0, extra=' opacity="0.4"')
    s += rect(40, 146, 820, 400, 26, "none", 5, ORANGE)
    # "viral" sticker: a red burst with an exclamation mark
    burst = star_pts(836, 160, 50, 36, 10)
    s += poly(burst, WRONG, 0) + poly(burst, "url(#shR)", 0) + poly(burst, "none", 5)
    s += rect(829, 128, 14, 38, 7, WHITE, 4) + circle(836, 182, 8, WHITE, 4)
    s += line(30, 560, 870, 560, 3, "#D5DBE4")
    heart = "M110,662 C84,644 72,630 72,614 C72,602 82,594 92,594 C100,594 106,598 110,606 C114,598 120,594 128,594 C138,594 148,602 148,614 C148,630 136,644 110,662 Z"
    s += path(heart, WHITE, 6, GREY)
    s += path("M196,600 H262 Q276,600 276,614 V636 Q276,650 262,650 H222 L204,666 L206,650 H196 Q182,650 182,636 V614 Q182,600 196,600 Z", WHITE, 6, GREY)
    s += rect(*scenes.POST_SHARE_SLOT, 56, "#F1F3F6", 0)
    return svg(900, 700, s)

def share_button_pressed():
    s = rect(3, 3, 294, 114, 57, ORANGE_PRESSED, 0) + rect(3, 3, 294, 114, 57, "url(#shU)", 0) + rect(3, 3, 294, 114, 57, "none", SW)
    arrow = "M30,88 C32,62 50,50 64,50 L64,34 L92,60 L64,86 L64,70 C52,70 40,76 30,88 Z"
    s += path(arrow, WHITE, 5)
    return svg(300, 120, s)

# Particles are drawn square, so the strip sits in a square of its own.
def shred_bit():
    s = rect(18, 3, 12, 42, 3, PAPER, 3) + stroke_path("M24,11 V19 M24,26 V36", 2.5, GREY)
    return svg(48, 48, s)

def index_entries():
    """Lines of content/sprites/INDEX.md, for index.py."""
    r = lambda t: "text rect (x %d, y %d, w %d, h %d)" % t
    return [
        ("shredder/newspaper_dated.svg", "420x300", "folded newspaper from above with a blank masthead bar (x 24, y 22, w 192, h 54), columns "
         "and a picture; a large white date box, year " + r(DATED_YEAR) + ", so a bold 56 px year reads at arm's length"),
        ("shredder/shred_bit.svg", "48x48", "a small paper shred with two tear marks, upright in the middle of a square, for the shredder's particle burst"),
        ("dont_share/post_headline.svg", "900x700", "text-only social post card: avatar circle (centre 84, 80, r 46), name placeholder bars, a warm "
         "headline card (x 40, y 146, w 820, h 400) with an orange edge and a red \"viral\" burst with an exclamation mark at its top right; headline "
         + r(POST_TEXT) + ", tall enough for four lines at 64 px; like and comment icons, share slot " + r(scenes.POST_SHARE_SLOT)),
        ("dont_share/share_button_pressed.svg", "300x120", "the share pill pressed: darker orange, shade at the top, arrow 4 px lower; label "
         + r(scenes.SHARE_LABEL)),
    ]

def generate():
    print(write("shredder/newspaper_dated.svg", newspaper_dated()))
    print(write("dont_share/post_headline.svg", post_headline()))
    print(write("dont_share/share_button_pressed.svg", share_button_pressed()))
    print(write("shredder/shred_bit.svg", shred_bit()))

if __name__ == "__main__":
    generate()
