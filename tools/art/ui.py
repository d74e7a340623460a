"""UI icons, buttons, panels, sliders and the logo banner."""
import math
from common import *

def disc(cx, cy, r, fill, grad="shD"):
    return circle(cx, cy, r, fill, 0) + circle(cx, cy, r, "url(#%s)" % grad, 0) + circle(cx, cy, r, "none", SW)

def glyph(d, fill=WHITE, sw=5):
    """A white glyph with an ink outline."""
    return path(d, fill, sw)

def outlined_stroke(d, w_in, col=WHITE, w_out=None):
    w_out = w_out or w_in + 10
    return stroke_path(d, w_out) + stroke_path(d, w_in, col)

HEART = "M48,84 C20,64 8,50 8,33 C8,19 19,10 31,10 C39,10 45,15 48,22 C51,15 57,10 65,10 C77,10 88,19 88,33 C88,50 76,64 48,84 Z"

def speaker():
    return glyph("M28,50 L42,50 L60,34 L60,86 L42,70 L28,70 Z")

def icons():
    out = {}
    # 96 px
    s = circle(48, 48, 42, SUN, 0) + circle(48, 48, 42, "url(#shR)", 0) + circle(48, 48, 42, "none", SW)
    s += circle(48, 48, 30, "none", 4, ORANGE) + poly(star_pts(48, 49, 17, 8), ORANGE, 0)
    s += stroke_path("M24,36 Q28,24 40,19", 5, WHITE, ' stroke-opacity="0.7"')
    out["coin"] = svg(96, 96, s)
    s = path(HEART, WRONG, 0) + path(HEART, "url(#shR)", 0) + path(HEART, "none", SW)
    s += stroke_path("M20,30 Q22,20 32,19", 5, WHITE, ' stroke-opacity="0.75"')
    out["heart"] = svg(96, 96, s)
    out["heart_empty"] = svg(96, 96, path(HEART, PAPER, SW, GREY, ' fill-opacity="0.35"'))
    s = disc(48, 48, 42, PAPER) + stroke_path("M34,34 L62,62 M62,34 L34,62", 10)
    out["close"] = svg(96, 96, s)
    tick = "M28,50 L42,64 L68,34"
    out["check"] = svg(96, 96, disc(48, 48, 42, RIGHT) + outlined_stroke(tick, 9, WHITE, 19))
    xx = "M34,34 L62,62 M62,34 L34,62"
    out["cross"] = svg(96, 96, disc(48, 48, 42, WRONG) + outlined_stroke(xx, 9, WHITE, 19))
    s = circle(48, 48, 44, "none", 0) + circle(48, 48, 44, INK, 0) + circle(48, 48, 37, WHITE, 0)
    s += circle(48, 48, 31, RIGHT, 0) + circle(48, 48, 31, "url(#shD)", 0) + outlined_stroke("M32,49 L43,60 L64,36", 8, WHITE, 17)
    out["checkmark_badge"] = svg(96, 96, s)
    sp = star_pts(48, 51, 42, 19)
    s = poly(sp, SUN, 0) + poly(sp, "url(#shR)", 0) + poly(sp, "none", SW)
    s += stroke_path("M40,26 L44,18", 5, WHITE, ' stroke-opacity="0.75"')
    out["star"] = svg(96, 96, s)
    s = stroke_path("M32,44 L32,32 C32,12 64,12 64,32 L64,44", 17) + stroke_path("M32,44 L32,32 C32,12 64,12 64,32 L64,44", 7, SILVER)
    s += rect(18, 42, 60, 46, 12, SUN, 0) + rect(18, 42, 60, 46, 12, "url(#shR)", 0) + rect(18, 42, 60, 46, 12, "none", SW)
    s += circle(48, 60, 7, INK, 0) + rect(45, 62, 6, 14, 3, INK, 0)
    out["lock"] = svg(96, 96, s)
    arrow = "M14,80 C16,48 38,34 56,34 L56,16 L86,44 L56,72 L56,54 C40,54 26,62 14,80 Z"
    out["share"] = svg(96, 96, path(arrow, ORANGE, 0) + path(arrow, "url(#shR)", 0) + path(arrow, "none", SW))

    # 120 px round buttons
    out["pause"] = svg(120, 120, disc(60, 60, 54, TEAL) + rect(38, 34, 16, 52, 6, WHITE, 5) + rect(66, 34, 16, 52, 6, WHITE, 5))
    out["play"] = svg(120, 120, disc(60, 60, 54, TEAL) + glyph("M46,34 L88,60 L46,86 Z"))
    waves = "M72,46 Q80,60 72,74 M82,36 Q96,60 82,84"
    out["sound_on"] = svg(120, 120, disc(60, 60, 54, TEAL) + speaker() + outlined_stroke(waves, 5, WHITE, 14))
    s = disc(60, 60, 54, GREY) + speaker() + outlined_stroke("M72,48 L94,72 M94,48 L72,72", 6, WRONG, 16)
    out["sound_off"] = svg(120, 120, s)
    out["back"] = svg(120, 120, disc(60, 60, 54, TEAL) + glyph("M26,60 L56,32 L56,48 L92,48 L92,72 L56,72 L56,88 Z"))
    out["arrow_left"] = svg(120, 120, disc(60, 60, 54, ORANGE) + outlined_stroke("M70,34 L44,60 L70,86", 10, WHITE, 20))
    out["arrow_right"] = svg(120, 120, disc(60, 60, 54, ORANGE) + outlined_stroke("M50,34 L76,60 L50,86", 10, WHITE, 20))

    # 120 px pictograms
    s = rect(50, 6, 20, 16, 5, GREY, SW) + rect(55, 20, 10, 10, 0, GREY, 0) + line(60, 22, 60, 26, 0)
    s += '<g transform="rotate(40 60 66)">' + rect(54, 14, 12, 14, 4, GREY, 5) + "</g>\n"
    s += circle(60, 66, 48, TEAL, 0) + circle(60, 66, 48, "url(#shR)", 0) + circle(60, 66, 48, "none", SW)
    s += circle(60, 66, 37, WHITE, 5)
    for i in range(12):
        a = math.pi * 2 * i / 12
        r0 = 27 if i % 3 == 0 else 30
        s += line(60 + r0 * math.cos(a), 66 + r0 * math.sin(a), 60 + 33 * math.cos(a), 66 + 33 * math.sin(a), 5 if i % 3 == 0 else 3)
    out["clock"] = svg(120, 120, s)
    # The menu's clock of the day: a round wall clock with its hands (the stopwatch above times rounds).
    s = circle(60, 60, 52, PAPER, 0) + circle(60, 60, 52, "url(#shR)", 0) + circle(60, 60, 52, "none", SW)
    for i in range(12):
        a = math.pi * 2 * i / 12
        r0 = 38 if i % 3 == 0 else 42
        s += line(60 + r0 * math.cos(a), 60 + r0 * math.sin(a), 60 + 46 * math.cos(a), 60 + 46 * math.sin(a), 5 if i % 3 == 0 else 3)
    s += line(60, 60, 60, 28, 7) + line(60, 60, 84, 72, 6, TEAL_D) + circle(60, 60, 6, ORANGE, 3)
    out["clock_face"] = svg(120, 120, s)
    bag = "M22,44 L98,44 L104,106 Q104,112 98,112 L22,112 Q16,112 16,106 Z"
    s = stroke_path("M42,50 L42,34 C42,12 78,12 78,34 L78,50", 16) + stroke_path("M42,50 L42,34 C42,12 78,12 78,34 L78,50", 6, ORANGE_D)
    s += path(bag, ORANGE, 0) + path(bag, "url(#shR)", 0) + path(bag, "none", SW)
    s += circle(42, 56, 5, INK, 0) + circle(78, 56, 5, INK, 0)
    s += circle(60, 84, 16, SUN, 5) + poly(star_pts(60, 85, 9, 4), ORANGE, 0)
    out["shop"] = svg(120, 120, s)
    cup = "M28,14 L92,14 L90,44 C88,70 74,82 60,82 C46,82 32,70 30,44 Z"
    s = outlined_stroke("M30,24 C6,22 8,56 34,56 M90,24 C114,22 112,56 86,56", 6, SUN, 16)
    s += rect(50, 78, 20, 18, 0, GOLD, SW) + rect(28, 94, 64, 20, 8, BROWN, SW)
    s += path(cup, SUN, 0) + path(cup, "url(#shR)", 0) + path(cup, "none", SW)
    s += poly(star_pts(60, 42, 15, 7), GOLD, 4) + stroke_path("M38,24 L40,44", 5, WHITE, ' stroke-opacity="0.7"')
    out["trophy"] = svg(120, 120, s)
    s = poly([(28, 6), (52, 6), (70, 56), (48, 62)], TEAL, SW) + poly([(92, 6), (68, 6), (50, 56), (72, 62)], WRONG, SW)
    s += circle(60, 80, 34, SUN, 0) + circle(60, 80, 34, "url(#shR)", 0) + circle(60, 80, 34, "none", SW)
    s += circle(60, 80, 24, "none", 4, ORANGE) + poly(star_pts(60, 81, 15, 7), ORANGE, 0)
    out["medal"] = svg(120, 120, s)
    s = rect(50, 84, 20, 16, 0, GREY, SW) + rect(30, 98, 60, 14, 7, GREY, SW)
    s += rect(8, 14, 104, 74, 14, DARK, SW) + rect(18, 24, 84, 54, 8, SKY, 0) + rect(18, 24, 84, 54, 8, "url(#shD)", 0)
    s += glyph("M50,36 L74,51 L50,66 Z", WHITE, 5)
    s += circle(98, 24, 18, SUN, SW) + poly(star_pts(98, 25, 10, 4.5), ORANGE, 0)
    out["video"] = svg(120, 120, s)
    return out

def pill(w, h, fill, grad="shD", sw=SW, shade=1):
    r = (h - sw) / 2
    faint = ' opacity="%s"' % shade if shade != 1 else ""
    return rect(sw / 2, sw / 2, w - sw, h - sw, r, fill, 0) + rect(sw / 2, sw / 2, w - sw, h - sw, r, "url(#%s)" % grad, 0, extra=faint) + \
        rect(sw / 2, sw / 2, w - sw, h - sw, r, "none", sw)

def gloss(w, h):
    return stroke_path("M%d,%d L%d,%d" % (h * 0.45, h * 0.24, h * 0.9, h * 0.24), 8, WHITE, ' stroke-opacity="0.45"')

def buttons():
    out = {}
    for name, col in (("teal", TEAL_UI), ("orange", ORANGE_UI), ("green", RIGHT_UI), ("red", WRONG_UI), ("grey", GREY)):
        out["button_" + name] = svg(400, 140, pill(400, 140, col) + gloss(400, 140))
    out["button_teal_pressed"] = svg(400, 140, pill(400, 140, TEAL_PRESSED, "shU"))
    # Without the gloss, for labels that may take two lines (the gloss would cross the first).
    out["button_teal_plain"] = svg(400, 140, pill(400, 140, TEAL_UI))
    s = rect(3, 3, 794, 594, 40, PAPER, 0) + rect(3, 3, 794, 594, 40, "url(#shD)", 0, extra=' opacity="0.5"') + rect(3, 3, 794, 594, 40, "none", SW)
    out["panel"] = svg(800, 600, s)
    out["slider_track"] = svg(800, 40, pill(800, 40, "#D5DBE4", "shU", 5))
    out["slider_fill"] = svg(800, 40, pill(800, 40, TEAL, "shD", 5))
    s = circle(36, 36, 32, PAPER, 0) + circle(36, 36, 32, "url(#shR)", 0) + circle(36, 36, 32, "none", SW) + circle(36, 36, 12, TEAL, 4)
    out["slider_handle"] = svg(72, 72, s)
    return out

def logo():
    s = ""
    # ribbon tails (behind), with folds
    s += path("M150,120 L30,120 L70,175 L30,230 L150,230 Z", TEAL, SW) + path("M750,120 L870,120 L830,175 L870,230 L750,230 Z", TEAL, SW)
    s += poly([(150, 230), (190, 250), (190, 200)], TEAL_D, SW) + poly([(750, 230), (710, 250), (710, 200)], TEAL_D, SW)
    band = "M150,70 Q450,50 750,70 L750,230 Q450,210 150,230 Z"
    s += path("M140,60 Q450,38 760,60 L760,240 Q450,220 140,240 Z", ORANGE, 0) + path("M140,60 Q450,38 760,60 L760,240 Q450,220 140,240 Z", "none", SW)
    s += path(band, PAPER, 0) + path(band, "url(#shD)", 0, extra=' opacity="0.6"') + path(band, "none", 4)
    # newspaper at the right end
    s += '<g transform="rotate(12 800 110)">\n' + rect(735, 40, 140, 110, 8, WHITE, SW) + rect(750, 52, 110, 18, 3, GREY, 0)
    s += stroke_path("M750,84 H800 M750,98 H800 M750,112 H800 M750,126 H800 M812,84 H860 M812,98 H860 M812,112 H860 M812,126 H860", 4, GREY) + "</g>\n"
    # magnifying glass at the left end
    s += line(104, 128, 52, 196, 30) + line(104, 128, 52, 196, 16, BROWN)
    s += circle(130, 96, 58, SKY, 0, extra=' fill-opacity="0.6"') + circle(130, 96, 58, "none", 14, GREY) + circle(130, 96, 58, "none", 0)
    s += circle(130, 96, 65, "none", SW) + circle(130, 96, 51, "none", 4)
    s += stroke_path("M98,84 Q104,60 126,54", 7, WHITE, ' stroke-opacity="0.8"')
    for x, y, r in ((240, 30, 8), (672, 26, 10), (700, 262, 7), (210, 268, 6)):
        s += poly(star_pts(x, y, r * 1.8, r * 0.7, 4), SUN, 4)
    return svg(900, 300, s)

def generate():
    files = []
    for name, text in {**icons(), **buttons()}.items():
        files.append(write("ui/%s.svg" % name, text))
    files.append(write("ui/logo.svg", logo()))
    return files

if __name__ == "__main__":
    for f_ in generate(): print(f_)
