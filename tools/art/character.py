"""The player's character: a round body with a bucket for a head, in 17 skins."""
import math
from common import *

# ---- body-sprite coordinates (360 x 480) ----------------------------------------------------
HEAD_CX = 180
TOP_Y, TOP_RX, TOP_RY = 96, 72, 15          # the bucket's (upturned) bottom, seen as an ellipse
BOT_Y, BOT_RX, BOT_RY = 218, 102, 18        # the bucket's open end
BODY = (180, 340, 116, 102)                 # torso ellipse cx, cy, rx, ry
ARM_FROM = {"L": (98, 300), "R": (262, 300)}
HAND_AT = {"L": (34, 372), "R": (326, 372)}  # where the hands go (arm ends)
EYES = ((152, 152), (208, 152))

def side_x(y, left=True):
    dx = TOP_RX + (BOT_RX - TOP_RX) * (y - TOP_Y) / (BOT_Y - TOP_Y)
    return HEAD_CX - dx if left else HEAD_CX + dx

def bucket_pts():
    pts = [(HEAD_CX + TOP_RX * math.cos(a), TOP_Y + TOP_RY * math.sin(a))
           for a in [math.pi + math.pi * i / 24 for i in range(25)]]
    pts += [(HEAD_CX + BOT_RX * math.cos(a), BOT_Y + BOT_RY * math.sin(a))
            for a in [math.pi * i / 24 for i in range(25)]]
    return simplify(pts)

def rim_pts():
    a = [(HEAD_CX + 108 * math.cos(t), 206 + 16 * math.sin(t)) for t in [math.pi - math.pi * i / 24 for i in range(25)]]
    b = [(HEAD_CX + 108 * math.cos(t), 228 + 16 * math.sin(t)) for t in [math.pi * i / 24 for i in range(25)]]
    return simplify(a + b)

def body_pts():
    cx, cy, rx, ry = BODY
    return ellipse_pts(cx, cy, rx, ry, 80)

# ---- patterns: lists of (polygon, colour), clipped later to the region ------------------------
def pat_hstripes(y0, y1, period, width, cols):
    out = []; i = 0; y = y0
    while y < y1:
        out.append((slab_h(y, y + width), cols[i % len(cols)])); y += period; i += 1
    return out

def pat_vstripes(x0, x1, period, width, cols):
    out = []; i = 0; x = x0
    while x < x1:
        out.append((slab_v(x, x + width), cols[i % len(cols)])); x += period; i += 1
    return out

def pat_dots(centres, r, cols):
    return [(ellipse_pts(x, y, r, r, 18), cols[i % len(cols)]) for i, (x, y) in enumerate(centres)]

def pat_stars(centres, r, cols):
    return [(star_pts(x, y, r, r * 0.45), cols[i % len(cols)]) for i, (x, y) in enumerate(centres)]

def grid(x0, y0, dx, dy, nx, ny, stagger=True):
    return [(x0 + i * dx + (dx / 2 if stagger and j % 2 else 0), y0 + j * dy) for j in range(ny) for i in range(nx)]

def draw_region(region, fill, pats, w, grad="shR", outline=True):
    s = poly(region, fill, 0)
    for shape, col in pats:
        c = clip(shape, region)
        if len(c) >= 3 and abs(area(c)) > 4:
            s += poly(c, col, 0)
    s += poly(region, "url(#%s)" % grad, 0)
    if outline:
        s += poly(region, "none", w)
    return s

# ---- faces -------------------------------------------------------------------------------
def face_eyes(w, which=(True, True)):
    s = ""
    for on, (x, y) in zip(which, EYES):
        if on:
            s += ellipse(x, y, 12, 16, INK, 0) + circle(x + 4, y - 6, 4.5, WHITE, 0)
    s += stroke_path("M162,188 Q180,203 198,188", w * 0.85)
    s += circle(126, 182, 11, WRONG, 0, extra=' opacity="0.3"') + circle(234, 182, 11, WRONG, 0, extra=' opacity="0.3"')
    return s

def face(kind, w):
    if kind == "eyes":
        return face_eyes(w)
    if kind == "patch":   # pirate: one eye under a patch
        s = face_eyes(w, (True, False))
        s += stroke_path("M%s,122 L%s,172" % (n(side_x(122) + 2), n(side_x(172, False) - 2)), w * 0.9)
        s += path("M192,140 Q208,132 224,140 Q228,160 208,170 Q188,160 192,140 Z", INK, w * 0.6)
        return s
    if kind == "shades":
        s = face_eyes(w, (False, False))
        s += stroke_path("M130,146 L230,146", w)
        s += rect(128, 138, 46, 30, 12, INK, w * 0.6) + rect(186, 138, 46, 30, 12, INK, w * 0.6)
        s += stroke_path("M136,146 L150,146", 4, WHITE) + stroke_path("M194,146 L208,146", 4, WHITE)
        return s
    if kind == "starshades":
        s = face_eyes(w, (False, False))
        s += stroke_path("M160,152 L200,152", w)
        for x in (148, 212):
            s += poly(star_pts(x, 153, 26, 13), "#E85D9E", w * 0.7)
            s += circle(x - 5, 147, 4, WHITE, 0)
        return s
    if kind == "visor":   # robot: a screen with two pixel eyes
        s = rect(122, 128, 116, 50, 16, DARK, w)
        s += rect(142, 140, 20, 22, 5, SKY, 0) + rect(198, 140, 20, 22, 5, SKY, 0)
        s += stroke_path("M160,196 L200,196", w * 0.85) + stroke_path("M166,206 L194,206", w * 0.7)
        return s
    if kind == "slit":    # knight's visor: a dark slot and breathing holes
        s = rect(118, 138, 124, 24, 12, INK, w * 0.5)
        for x in (150, 166, 180, 194, 210):
            s += circle(x, 188, 4, INK, 0)
        s += circle(150, 145, 4, WHITE, 0, extra=' opacity="0.8"') + circle(210, 145, 4, WHITE, 0, extra=' opacity="0.8"')
        return s
    raise ValueError(kind)

# ---- accessories (body coordinates, stroke width w) --------------------------------------------
def acc_detective_hat(w):
    s = ellipse(180, 92, 104, 20, BROWN_D, w)
    s += path("M118,92 C116,44 132,30 156,32 Q180,44 204,32 C228,30 244,44 242,92 Q180,104 118,92 Z", BROWN, w)
    s += path("M119,72 Q180,84 241,72 L242,90 Q180,102 118,90 Z", INK, 0)
    s += path("M118,92 C116,44 132,30 156,32 Q180,44 204,32 C228,30 244,44 242,92 Q180,104 118,92 Z", "url(#shR)", 0)
    s += stroke_path("M162,36 Q180,60 198,36", w * 0.6)
    return s

def acc_magnifier_badge(w):
    s = line(248, 344, 270, 368, w * 3.2) + line(248, 344, 270, 368, w * 1.6, BROWN_D)
    s += circle(236, 332, 20, SKY, w) + path("M224,326 Q228,318 236,316", "none", w * 0.6, WHITE)
    return s

def acc_crown(w):
    pts = [(116, 100), (110, 44), (142, 70), (160, 28), (180, 62), (200, 28), (218, 70), (250, 44), (244, 100)]
    s = poly(pts, SUN, w)
    s += poly(pts, "url(#shR)", 0)
    s += path("M118,82 Q180,92 242,82 L244,100 Q180,112 116,100 Z", GOLD, w * 0.8)
    for x, c in ((146, WRONG), (180, TEAL), (214, WRONG)):
        s += circle(x, 93, 7, c, w * 0.6)
    for x, y in ((110, 44), (160, 28), (200, 28), (250, 44)):
        s += circle(x, y, 7, GOLD, w * 0.7)
    return s

def acc_ermine(w):
    s = path("M96,268 Q180,300 264,268 Q270,284 262,296 Q180,326 98,296 Q90,284 96,268 Z", PAPER, w)
    for x in (124, 156, 204, 236):
        s += path("M%d,292 l-4,8 l4,-2 l4,2 Z" % x, INK, 0) if False else ellipse(x, 292 + (6 if x in (156, 204) else 0), 3, 5, INK, 0)
    return s

def acc_chef_hat(w):
    s = path("M128,72 C96,70 94,28 128,30 C130,4 172,0 182,20 C194,0 234,6 230,32 C264,32 262,72 232,72 Z", WHITE, w)
    s += path("M128,72 C96,70 94,28 128,30 C130,4 172,0 182,20 C194,0 234,6 230,32 C264,32 262,72 232,72 Z", "url(#shR)", 0)
    s += rect(128, 64, 104, 38, 8, WHITE, w)
    s += stroke_path("M156,70 L156,96", w * 0.5, GREY) + stroke_path("M180,70 L180,96", w * 0.5, GREY) + stroke_path("M204,70 L204,96", w * 0.5, GREY)
    return s

def acc_neckerchief(w):
    s = path("M112,252 Q180,282 248,252 L206,312 Q180,326 154,312 Z", WRONG, w)
    s += circle(180, 286, 14, WRONG_D, w * 0.8)
    for y in (334, 374):
        s += circle(150, y, 7, WHITE, w * 0.6) + circle(210, y, 7, WHITE, w * 0.6)
    return s

def acc_wizard_hat(w):
    s = ellipse(180, 98, 106, 17, NAVY, w)
    cone = "M118,96 L242,96 L200,36 Q184,8 142,10 Q170,22 170,44 Z"
    s += path(cone, NAVY, w) + path(cone, "url(#shR)", 0)
    s += path("M124,86 Q180,98 236,86 L242,96 Q180,110 118,96 Z", SUN, w * 0.7)
    s += poly(star_pts(186, 62, 12, 5), SUN, w * 0.5) + poly(star_pts(160, 34, 8, 3.5), SUN, 0) + poly(star_pts(214, 78, 7, 3), GOLD, 0)
    return s

def acc_headphones(w):
    s = stroke_path("M92,150 C86,40 274,40 268,150", w * 3.6) + stroke_path("M92,150 C86,40 274,40 268,150", w * 1.8, TEAL)
    for x in (70, 256):
        s += rect(x, 118, 34, 70, 16, SUN, w) + rect(x + 6, 126, 10, 54, 5, ORANGE, 0)
    return s

def acc_pirate_bandana(w):
    d = "M102,114 C106,70 140,66 180,66 C220,66 254,70 258,114 Q180,128 102,114 Z"
    s = path("M252,100 L296,128 L284,142 Z", WRONG_D, w) + path("M252,104 L300,104 L294,122 Z", WRONG, w)
    s += path(d, WRONG, w)
    for x, y in ((134, 96), (166, 84), (196, 86), (228, 96), (180, 106), (150, 110), (212, 112)):
        s += circle(x, y, 5, PAPER, 0)
    s += path(d, "url(#shR)", 0) + circle(256, 106, 11, WRONG_D, w * 0.8)
    return s

def acc_cap(w):
    dome = "M108,104 C104,48 256,48 252,104 Q180,116 108,104 Z"
    s = path(dome, WRONG, w) + path(dome, "url(#shR)", 0)
    s += stroke_path("M180,54 L180,108", w * 0.6) + circle(180, 52, 8, WRONG_D, w * 0.7)
    s += path("M100,102 Q180,134 260,102 Q260,118 250,122 Q180,142 110,122 Q100,118 100,102 Z", WRONG_D, w)
    return s

def acc_flower(w):
    s = stroke_path("M180,92 Q172,70 180,46", w * 2.2) + stroke_path("M180,92 Q172,70 180,46", w, LEAF)
    s += path("M178,74 Q148,56 140,70 Q154,86 178,74 Z", LEAF, w * 0.7)
    for i in range(6):
        a = math.pi * 2 * i / 6 - math.pi / 2
        s += circle(180 + 19 * math.cos(a), 40 + 19 * math.sin(a), 13, PAPER, w * 0.8)
    s += circle(180, 40, 12, SUN, w * 0.8)
    return s

def acc_antenna(w):
    s = line(180, 96, 180, 44, w * 2) + line(180, 96, 180, 44, w * 0.7, GREY)
    s += circle(180, 34, 13, WRONG, w) + circle(176, 30, 4, WHITE, 0)
    s += ellipse(180, 90, 20, 8, GREY_D, w * 0.8)
    return s

def acc_robot_panel(w):
    s = rect(136, 296, 88, 60, 12, DARK, w)
    for x, c in ((156, RIGHT), (180, SUN), (204, WRONG)):
        s += circle(x, 314, 7, c, w * 0.5)
    s += stroke_path("M150,338 L210,338", w * 0.7, SKY)
    return s

def acc_halo(w):
    return ellipse(180, 44, 62, 15, "none", w * 3.4) + ellipse(180, 44, 62, 15, "none", w * 1.6, SUN)

def wing(w, side):
    d = "M116,292 C58,300 10,264 12,196 C30,218 48,220 62,208 C58,240 86,258 118,254 Z"
    s = path(d, WHITE, w) + stroke_path("M36,232 Q64,256 104,268 M56,262 Q80,276 110,280", w * 0.5, GREY)
    if side == "R":
        return '<g transform="translate(360,0) scale(-1,1)">\n' + s + "</g>\n"
    return s

def acc_wings(w):
    return wing(w, "L") + wing(w, "R")

def acc_party_hat(w):
    cone = [(136, 98), (226, 92), (196, 16)]
    s = poly(cone, TEAL, w * 0)
    for i, y in enumerate(range(20, 100, 22)):
        c = clip([(0, y), (400, y - 10), (400, y + 1), (0, y + 11)], cone)
        if len(c) >= 3: s += poly(c, SUN, 0)
    s += poly(cone, "url(#shR)", 0) + poly(cone, "none", w)
    s += circle(196, 16, 12, ORANGE, w * 0.8)
    return s

def acc_cowboy_hat(w):
    crown = "M122,92 C116,42 140,30 160,38 Q180,48 200,38 C220,30 244,42 238,92 Z"
    s = path(crown, BROWN, w) + path(crown, "url(#shR)", 0)
    s += path("M121,74 Q180,84 239,74 L238,90 Q180,100 122,90 Z", INK, 0)
    s += path("M56,74 C70,118 290,118 304,74 C290,92 250,98 180,98 C110,98 70,92 56,74 Z", BROWN_D, w)
    return s

def acc_sheriff_star(w):
    s = poly(star_pts(232, 322, 24, 12, 6, -math.pi / 2), SUN, w * 0.8)
    for i in range(6):
        a = -math.pi / 2 + math.pi * i / 3
        s += circle(232 + 24 * math.cos(a), 322 + 24 * math.sin(a), 4, SUN, w * 0.5)
    return s

def acc_plume(w):
    d = "M172,90 C150,60 164,18 214,6 C196,30 206,56 194,90 Z"
    s = path(d, WRONG, w) + path(d, "url(#shR)", 0)
    s += stroke_path("M184,86 Q176,50 204,14", w * 0.5, WRONG_D)
    s += rect(166, 80, 28, 18, 6, GREY, w * 0.8)
    return s

def acc_shield(w):
    d = "M150,290 L210,290 L210,318 Q210,346 180,360 Q150,346 150,318 Z"
    s = path(d, TEAL, w) + path("M180,294 L180,354 M154,316 L206,316", "none", w * 0.8, SUN)
    return s

def acc_antennae(w):
    s = stroke_path("M150,90 Q138,54 116,40", w * 1.2) + stroke_path("M210,90 Q222,54 244,40", w * 1.2)
    s += circle(114, 38, 11, INK, 0) + circle(246, 38, 11, INK, 0)
    return s

def acc_bee_wings(w):
    s = ""
    for d in ("M104,280 C50,230 30,290 70,312 C84,318 98,306 104,292 Z",
              "M256,280 C310,230 330,290 290,312 C276,318 262,306 256,292 Z"):
        s += path(d, SKY, w, extra=' fill-opacity="0.85"')
    return s

def acc_horns(w):
    s = ""
    for d in ("M112,124 C70,124 50,90 58,44 C74,78 92,88 116,96 Z",
              "M248,124 C290,124 310,90 302,44 C286,78 268,88 244,96 Z"):
        s += path(d, CREAM, w) + path(d, "url(#shR)", 0)
    return s

def acc_viking_rivets(w):
    s = path("M172,84 L188,84 L%s,222 L%s,222 Z" % (n(190), n(170)), GREY, w * 0.8)
    for y in (104, 136, 168, 200):
        s += circle(180, y, 4, SILVER_L, 0)
    return s

def acc_star_badge(w):
    return poly(star_pts(232, 318, 24, 11), SUN, w * 0.8) + circle(226, 310, 4, WHITE, 0)

def acc_belt(w):
    s = rect(206, 346, 28, 24, 5, SUN, w * 0.8)
    for y in (300, 396):
        s += circle(160, y, 7, BROWN_D, w * 0.5) + circle(200, y, 7, BROWN_D, w * 0.5)
    return s

def acc_rivets_body(w):
    return "".join(circle(x, y, 5, SILVER_L, w * 0.4) for x, y in ((110, 300), (250, 300), (96, 360), (264, 360)))

def acc_viking_belt(w):
    return rect(160, 366, 40, 30, 7, SUN, w * 0.8) + rect(172, 374, 16, 14, 3, WRONG, 0)

# ---- the skins -------------------------------------------------------------------------------
body_h = lambda cols, w=20, p=40, y0=250: pat_hstripes(y0, 460, p, w, cols)
SKINS = {
    0: dict(bucket=SILVER, top=SILVER_L, rim=GREY, body=TEAL, glove=WHITE, cuff=TEAL, shoe=DARK, badge=SKY),
    1: dict(bucket=TAN, top=CREAM, rim=BROWN, body="#C89B62", glove=BROWN, cuff=TAN, shoe=BROWN_D, badge=GOLD,
            pat=[(slab_h(352, 380), BROWN_D), (slab_v(176, 184), BROWN_D)], head=[acc_detective_hat], chest=[acc_belt, acc_magnifier_badge]),
    2: dict(bucket=SUN, top=GOLD, rim=ORANGE, body=PURPLE, glove=WHITE, cuff=SUN, shoe=PURPLE, badge=LAVENDER,
            pat=pat_dots(grid(90, 330, 44, 36, 6, 4), 6, [LAVENDER]), head=[acc_crown], chest=[acc_ermine], handle=False),
    3: dict(bucket=WHITE, top=SILVER_L, rim=SILVER, body=WHITE, glove=WHITE, cuff=WRONG, shoe=DARK, badge=PINK,
            head=[acc_chef_hat], chest=[acc_neckerchief], handle=False),
    4: dict(bucket=NAVY, top="#5676A0", rim=PURPLE, body=PURPLE, glove=LAVENDER, cuff=NAVY, shoe=NAVY, badge=LAVENDER,
            bpat=pat_stars([(130, 190), (230, 180), (150, 120), (224, 128)], 8, [SUN]),
            pat=pat_stars(grid(80, 280, 56, 52, 5, 4), 11, [SUN, LAVENDER]), head=[acc_wizard_hat], handle=False),
    5: dict(bucket=ORANGE, top=SUN, rim=ORANGE_D, body=DARK, glove=SUN, cuff=DARK, shoe=INK, badge=SUN,
            pat=pat_vstripes(96, 280, 36, 12, [TEAL]), face="shades", head=[acc_headphones], handle=False),
    6: dict(bucket=SILVER, top=SILVER_L, rim=GREY, body=PAPER, glove=DARK, cuff=WRONG, shoe=BROWN_D, badge=SKY,
            pat=body_h([NAVY], 18, 40, 256), face="patch", head=[acc_pirate_bandana], handle=False),
    7: dict(bucket=SKY, top="#BFE1F0", rim=TEAL, body=RIGHT, shoe=WRONG,
            pat=pat_vstripes(114, 260, 112, 16, [PAPER]), head=[acc_cap], chest=[acc_star_badge], handle=False),
    8: dict(bucket=PINK, top="#F9CADB", rim="#E07FA2", body=LEAF, shoe=RIGHT_D,
            bpat=pat_dots([(128, 120), (232, 118), (114, 196), (246, 196), (180, 112)], 8, [PAPER]),
            pat=pat_dots(grid(84, 286, 48, 40, 5, 4), 8, [PAPER, SUN]), head=[acc_flower], handle=False),
    9: dict(bucket="#B8C7D9", top=SILVER_L, rim=GREY_D, body=GREY, shoe=DARK,
            bpat=pat_dots([(118, 118), (242, 118), (104, 206), (256, 206)], 4.5, [SILVER_L]),
            face="visor", head=[acc_antenna], chest=[acc_robot_panel, acc_rivets_body], handle=False),
    10: dict(bucket=WHITE, top=PAPER, rim=SKY, body=SKY, shoe=WHITE,
             back=[acc_wings], head=[acc_halo], pat=[(slab_h(386, 400), WHITE)]),
    11: dict(bucket=SUN, top=GOLD, rim=ORANGE, body=ORANGE, shoe=TEAL,
             bpat=pat_dots([(126, 124), (228, 112), (150, 204), (240, 196), (110, 176)], 6, [TEAL, WRONG, RIGHT, PAPER, TEAL]),
             pat=pat_dots(grid(82, 270, 42, 38, 6, 5), 7, [SUN, TEAL, PAPER, WRONG]), head=[acc_party_hat], handle=False),
    12: dict(bucket=SILVER, top=SILVER_L, rim=GREY, body="#5B8DB8", shoe=BROWN_D,
             pat=[(slab_v(0, 140), BROWN), (slab_v(220, 400), BROWN)], head=[acc_cowboy_hat], chest=[acc_sheriff_star], handle=False),
    13: dict(bucket="#AEB8C6", top=SILVER_L, rim=GREY_D, body=SILVER, glove=GREY, cuff=SILVER_L, shoe=GREY_D, badge=WRONG,
             pat=body_h([GREY], 8, 34, 262), face="slit", head=[acc_plume], chest=[acc_shield], handle=False),
    14: dict(bucket=SUN, top=GOLD, rim=INK, body=SUN, glove=DARK, cuff=SUN, shoe=INK, badge=MINT,
             bpat=pat_hstripes(110, 230, 44, 20, [INK]), pat=body_h([INK], 26, 54, 262), back=[acc_bee_wings],
             head=[acc_antennae], handle=False),
    15: dict(bucket=SILVER, top=SILVER_L, rim=GREY, body=WRONG, glove=BROWN_D, cuff=GREY, shoe=BROWN_D, badge=SKY,
             pat=[(slab_h(236, 276), TAN), (slab_h(370, 392), BROWN_D)], head=[acc_horns, acc_viking_rivets],
             chest=[acc_viking_belt], handle=False),
    16: dict(bucket=WRONG, top=GOLD, rim=PURPLE, body=PURPLE, glove=SUN, cuff=PURPLE, shoe=SUN, badge=GOLD,
             bpat=pat_hstripes(80, 240, 120 / 6 + 4, 24, [WRONG, ORANGE, SUN, RIGHT, TEAL, LAVENDER]),
             pat=pat_stars(grid(84, 278, 56, 50, 5, 4), 12, [SUN, PAPER]), face="starshades", chest=[acc_star_badge], handle=False),
}
for k in range(7, 13):   # skins 7..12 wear skin 0's hands and profile
    SKINS[k].setdefault("glove", WHITE); SKINS[k].setdefault("cuff", TEAL); SKINS[k].setdefault("badge", SKY)

def g(skin, key, default=None):
    return skin.get(key, default)

# ---- assembling ----------------------------------------------------------------------------
def head(skin, w):
    s = ""
    if g(skin, "handle", True):
        d = "M101,126 C76,20 284,20 259,126"
        s += stroke_path(d, w * 2.4) + stroke_path(d, w * 0.9, SILVER_L)
    bp = bucket_pts()
    s += draw_region(bp, skin["bucket"], g(skin, "bpat", []), w)
    if not g(skin, "bpat"):
        for y in (136, 176):
            s += stroke_path("M%s,%d Q180,%d %s,%d" % (n(side_x(y) + 3), y, y + 16, n(side_x(y, False) - 3), y), w * 0.7,
                             INK, ' stroke-opacity="0.18"')
        s += stroke_path("M122,110 L108,196", w * 1.3, WHITE, ' stroke-opacity="0.55"')
    s += ellipse(HEAD_CX, TOP_Y, TOP_RX, TOP_RY, skin["top"], w)
    rp = rim_pts()
    s += poly(rp, skin["rim"], 0) + poly(rp, "url(#shD)", 0) + poly(rp, "none", w)
    if g(skin, "handle", True) or g(skin, "lugs", True):
        s += circle(side_x(126) + 1, 126, 8, skin["rim"], w * 0.7) + circle(side_x(126, False) - 1, 126, 8, skin["rim"], w * 0.7)
    s += face(g(skin, "face", "eyes"), w)
    return s

def torso(skin, w, arms=True, feet=True, region=None):
    s = ""
    if feet:
        for x in (136, 224):
            s += ellipse(x, 448, 40, 22, skin["shoe"], w) + ellipse(x - 12, 440, 12, 5, WHITE, 0, extra=' opacity="0.35"')
    if arms:
        for side in ("L", "R"):
            (x1, y1), (x2, y2) = ARM_FROM[side], HAND_AT[side]
            s += line(x1, y1, x2, y2, 42) + line(x1, y1, x2, y2, 30, skin["body"])
    reg = region or body_pts()
    s += draw_region(reg, skin["body"], g(skin, "pat", []), w)
    return s

def body_svg(skin, w=SW):
    s = "".join(f(w) for f in g(skin, "back", []))
    s += torso(skin, w)
    s += "".join(f(w) for f in g(skin, "chest", []))
    s += head(skin, w)
    s += "".join(f(w) for f in g(skin, "head", []))
    return svg(360, 480, s)

# ---- profile badge (256 x 256) ----------------------------------------------------------------
P_SCALE = 0.58
P_CENTRE_BODY = (180, 202)     # body point shown at the badge centre
P_R = 121

def profile_svg(skin, pressed=False):
    s_ = P_SCALE
    tx, ty = 128 - s_ * P_CENTRE_BODY[0], 128 - s_ * P_CENTRE_BODY[1]
    cb = ellipse_pts(P_CENTRE_BODY[0], P_CENTRE_BODY[1], (P_R - 2) / s_, (P_R - 2) / s_, 120)
    shoulders = clip(body_pts(), cb)
    w = SW / s_   # outlines stay 6 px wide on the badge
    inner = "".join(f(w) for f in g(skin, "back", []))
    inner += torso(skin, w, arms=False, feet=False, region=shoulders)
    inner += "".join(f(w) for f in g(skin, "chest", []))
    inner += head(skin, w) + "".join(f(w) for f in g(skin, "head", []))
    badge = skin["badge"]
    out = ""
    if pressed:
        out += '<g transform="translate(128,128) scale(0.93) translate(-128,-128)">\n'
    out += circle(128, 128, P_R, badge, 0)
    out += circle(128, 128, P_R, "url(#bdg)", 0)
    out += '<g transform="translate(%s,%s) scale(%s)">\n' % (n(tx), n(ty), s_) + inner + "</g>\n"
    if pressed:
        out += circle(128, 128, P_R, INK, 0, extra=' fill-opacity="0.22"')
        out += circle(128, 128, P_R - 9, "none", 14, INK, ' stroke-opacity="0.35"')
    out += circle(128, 128, P_R, "none", SW / (0.93 if pressed else 1))
    if pressed:
        out += "</g>\n"
    defs = ('<radialGradient id="bdg" cx="50%" cy="35%" r="65%"><stop offset="0%" stop-color="#FFFFFF" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return svg(256, 256, out, defs)

# ---- hands ------------------------------------------------------------------------------------
MITTEN = "M30,90 L28,46 C26,14 80,10 84,44 L86,60 C98,50 112,56 108,70 C104,84 92,90 86,92 Z"

def hand_svg(skin, side):
    w = SW
    s = rect(22, 84, 72, 28, 12, skin["cuff"], w) + rect(22, 84, 72, 28, 12, "url(#shD)", 0)
    s += path(MITTEN, skin["glove"], w) + path(MITTEN, "url(#shR)", 0)
    s += stroke_path("M84,62 Q80,74 86,86", w * 0.7)
    s += stroke_path("M40,40 Q44,26 58,22", w * 0.8, WHITE, ' stroke-opacity="0.7"')
    if side == "R":
        s = '<g transform="translate(120,0) scale(-1,1)">\n' + s + "</g>\n"
    return svg(120, 120, s)

def thumb_svg(skin):
    w = SW
    thumb = "M58,78 C52,40 56,12 76,12 C96,12 98,36 94,78 Z"
    s = rect(38, 122, 70, 32, 12, skin["cuff"], w) + rect(38, 122, 70, 32, 12, "url(#shD)", 0)
    s += path(thumb, skin["glove"], w) + path(thumb, "url(#shR)", 0)
    s += rect(26, 66, 92, 66, 26, skin["glove"], w) + rect(26, 66, 92, 66, 26, "url(#shR)", 0)
    for y in (84, 100, 116):
        s += stroke_path("M28,%d Q50,%d 66,%d" % (y, y - 4, y), w * 0.7)
    s += stroke_path("M70,26 Q74,18 82,18", w * 0.8, WHITE, ' stroke-opacity="0.7"')
    return svg(140, 160, s)

def generate():
    files = []
    for k, skin in SKINS.items():
        files.append(write("character/skin%d_body.svg" % k, body_svg(skin)))
        if k in range(7, 13):
            continue
        files.append(write("character/skin%d_profile.svg" % k, profile_svg(skin)))
        files.append(write("character/skin%d_profilePressed.svg" % k, profile_svg(skin, True)))
        files.append(write("character/skin%d_leftHand.svg" % k, hand_svg(skin, "L")))
        files.append(write("character/skin%d_rightHand.svg" % k, hand_svg(skin, "R")))
        files.append(write("character/skin%d_thumbHand.svg" % k, thumb_svg(skin)))
    return files

if __name__ == "__main__":
    for f_ in generate():
        print(f_)
