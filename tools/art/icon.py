"""The application icon: the bucket-headed hero in front of a newspaper, with a tick, on a sky tile.

Written to packaging/newsproof.svg (ICON=FILE to write elsewhere); the build renders it to the PNG
sizes a Linux desktop looks for (CMakeLists.txt, with rsvg-convert). Shapes are few and outlines
thick, so the picture still reads at 16 pixels."""
import os
from common import *
import character as ch

HERE = os.path.dirname(os.path.abspath(__file__))
ICON = os.environ.get("ICON", os.path.join(HERE, "..", "..", "packaging", "newsproof.svg"))
S = 512

def newspaper():
    # A page leaning left behind the hero: a headline bar and a few lines of ink.
    s = '<g transform="rotate(-12 256 256)">\n'
    s += rect(70, 92, 300, 360, 22, PAPER, 12)
    s += rect(100, 124, 240, 44, 10, INK, 0)
    for i, y in enumerate(range(196, 420, 34)):
        s += rect(100, y, 110 if i % 2 else 150, 14, 7, GREY, 0)
    s += "</g>\n"
    return s

def hero():
    skin = ch.SKINS[0]
    w = SW / 1.2
    cb = ellipse_pts(180, 300, 150, 150, 120)
    shoulders = clip(ch.body_pts(), cb)
    inner = ch.torso(skin, w, arms=False, feet=False, region=shoulders) + ch.head(skin, w)
    # The body's head and shoulders, large, sitting on the tile's lower edge.
    return '<g transform="translate(%s,%s) scale(1.2)">\n' % (n(290 - 1.2 * 180), n(40)) + inner + "</g>\n"

def tick():
    s = circle(392, 392, 78, RIGHT, 12)
    s += stroke_path("M352,394 L382,424 L434,362", 22, WHITE)
    return s

def icon_svg():
    clipdef = '<clipPath id="tile"><rect x="16" y="16" width="480" height="480" rx="96"/></clipPath>'
    body = rect(16, 16, 480, 480, 96, SKY, 0)
    body += '<g clip-path="url(#tile)">\n' + newspaper() + hero() + "</g>\n"
    body += rect(16, 16, 480, 480, 96, "none", 14)
    body += tick()
    return svg(S, S, body, clipdef)

if __name__ == "__main__":
    os.makedirs(os.path.dirname(ICON), exist_ok=True)
    with open(ICON, "w") as fh:
        fh.write(icon_svg())
    print(ICON)
