"""Writes content/sprites/INDEX.md from the generator's own layout constants."""
import os
from common import OUT
import character as C, scenes as S

def r(t): return "text rect (x %d, y %d, w %d, h %d)" % t

LOOKS = {
    0: "plain grey-silver bucket with its handle, teal body", 1: "tan bucket under a brown fedora, trench-coat body with belt, magnifier badge",
    2: "gold bucket with a crown, purple dotted body with an ermine collar", 3: "white bucket with a chef's hat, white jacket, red neckerchief",
    4: "navy starry bucket with a wizard hat, purple robe with stars", 5: "orange bucket with headphones and sunglasses, dark body with teal stripes",
    6: "silver bucket with a red dotted bandana and eye patch, navy-striped sailor body", 7: "sky-blue bucket with a red cap, green jersey with stripes and a star",
    8: "pink dotted bucket with a daisy on top, green dotted body", 9: "robot: steel bucket with a screen face and antenna, grey body with a control panel",
    10: "white bucket with a golden halo, sky-blue body with little wings", 11: "yellow confetti bucket with a party hat, orange dotted body",
    12: "silver bucket with a cowboy hat, denim shirt and brown vest, sheriff star", 13: "knight: steel bucket with visor slit and red plume, armour-plated body with shield",
    14: "bee: yellow bucket with ink stripes and antennae, striped body with wings", 15: "viking: silver bucket with horns, red tunic with fur collar and belt",
    16: "rainbow-striped bucket with star sunglasses, purple body with stars",
}

def lines():
    L = []
    a = "Hand anchors (arm ends): left (%d, %d), right (%d, %d)" % (C.HAND_AT["L"] + C.HAND_AT["R"])
    for k in range(17):
        L.append("- `character/skin%d_body.svg` 360x480: %s; bucket head and round body, no hands. %s." % (k, LOOKS[k], a))
        if k in range(7, 13):
            continue
        L.append("- `character/skin%d_profile.svg` 256x256: round badge (centre 128,128, r %d) with the skin's bucket head and shoulders." % (k, C.P_R))
        L.append("- `character/skin%d_profilePressed.svg` 256x256: the same badge pressed: 93%% size, darker, inner shadow ring." % k)
        L.append("- `character/skin%d_leftHand.svg` 120x120: mitten (back of the left hand, thumb to the right), skin's glove and cuff colours; wrist at (58, 112)." % k)
        L.append("- `character/skin%d_rightHand.svg` 120x120: mirror of the left mitten (thumb to the left); wrist at (62, 112)." % k)
        L.append("- `character/skin%d_thumbHand.svg` 140x160: fist with raised thumb, glove and cuff colours; wrist at (73, 154)." % k)
    return L

UI = [
    ("ui/coin.svg", "96x96", "gold coin with a star"), ("ui/heart.svg", "96x96", "red heart (a life)"),
    ("ui/heart_empty.svg", "96x96", "grey outline heart (a lost life)"), ("ui/pause.svg", "120x120", "teal round button, pause bars"),
    ("ui/play.svg", "120x120", "teal round button, play triangle"), ("ui/sound_on.svg", "120x120", "teal round button, speaker with waves"),
    ("ui/sound_off.svg", "120x120", "grey round button, speaker with a red cross"), ("ui/back.svg", "120x120", "teal round button, arrow pointing left"),
    ("ui/close.svg", "96x96", "paper round button with an ink cross"), ("ui/check.svg", "96x96", "white tick in a green circle (right)"),
    ("ui/cross.svg", "96x96", "white cross in a red circle (wrong)"),
    ("ui/clock.svg", "120x120", "stopwatch without hands or digits; face circle centre (60, 66), r 37, free for a hand or digits"),
    ("ui/shop.svg", "120x120", "orange shopping bag with a star coin"), ("ui/trophy.svg", "120x120", "gold trophy (leaderboard)"),
    ("ui/medal.svg", "120x120", "medal on a ribbon (achievements)"), ("ui/video.svg", "120x120", "screen with a play button and a coin (rewarded ad)"),
    ("ui/star.svg", "96x96", "gold star"), ("ui/arrow_left.svg", "120x120", "orange round button, chevron left (carousel)"),
    ("ui/arrow_right.svg", "120x120", "orange round button, chevron right (carousel)"), ("ui/lock.svg", "96x96", "padlock"),
    ("ui/share.svg", "96x96", "orange curved share arrow"),
    ("ui/logo.svg", "900x300", "teal ribbon banner with a paper band, magnifying glass at the left, newspaper at the right; title text rect (x 210, y 80, w 510, h 130)"),
    ("ui/button_teal.svg", "400x140", "teal pill button; label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_orange.svg", "400x140", "orange pill button; label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_green.svg", "400x140", "green pill button; label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_red.svg", "400x140", "red pill button; label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_grey.svg", "400x140", "grey pill button (disabled); label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_teal_pressed.svg", "400x140", "teal pill pressed: darker, shade at the top; label text rect (x 40, y 24, w 320, h 100)"),
    ("ui/panel.svg", "800x600", "paper card with ink outline; content rect (x 40, y 40, w 720, h 520)"),
    ("ui/slider_track.svg", "800x40", "light grey inset pill"), ("ui/slider_fill.svg", "800x40", "teal pill (the filled part)"),
    ("ui/slider_handle.svg", "72x72", "round paper knob with a teal centre"),
    ("ui/checkmark_badge.svg", "96x96", "white tick in a green circle with a white ring (equipped skin)"),
]

SCENE = [
    ("bg/menu.svg", "1920x1080", "opaque; sky-blue city skyline with the newsroom building (its billboard is blank), street at the bottom"),
    ("bg/results.svg", "1920x1080", "opaque; soft radial burst in sun and orange, centre light"),
    ("bg/shredder.svg", "1920x1080", "opaque; office wall with window, pin board and shelf; wooden desk top from y 720 down"),
    ("bg/dont_share.svg", "1920x1080", "opaque; cosy living room: window, lamp, frames, plant, sofa back along the bottom; centre (x 560..1360) kept calm"),
    ("shredder/newspaper.svg", "420x300", "folded newspaper from above: blank masthead bar (x 24, y 22, w 256, h 54), columns, picture; year " + r(S.NEWS_YEAR) + " (white box, top right)"),
    ("shredder/newspaper_old.svg", "420x300", "same newspaper yellowed, coffee ring, torn bottom-right corner; year " + r(S.NEWS_YEAR)),
    ("shredder/shredder.svg", "520x360", "office shredder from the front, clear bin with strips; paper slot rect (x %d, y %d, w %d, h %d); lamp sockets centred at red (%d, %d) and green (%d, %d), r 28"
     % (S.SHREDDER_SLOT + S.LAMPS["red"] + S.LAMPS["green"])),
    ("shredder/lamp_red_off.svg", "64x64", "dull red lamp, centre (32, 32)"), ("shredder/lamp_red_on.svg", "64x64", "lit red lamp with glowing ring"),
    ("shredder/lamp_green_off.svg", "64x64", "dull green lamp"), ("shredder/lamp_green_on.svg", "64x64", "lit green lamp with glowing ring"),
    ("shredder/calendar.svg", "300x300", "desk calendar, red top band (x 30, y 40, w 240, h 60) with rings, on a stand; date " + r(S.CAL_DATE)),
    ("shredder/shred_strip.svg", "16x60", "thin paper strip (particle)"),
    ("shredder/bin.svg", "360x220", "cardboard archive box with saved papers and a green tick badge (centre 262, 152)"),
    ("dont_share/post.svg", "900x700", "social post card: avatar circle (centre 84, 80, r 46), name placeholder bars, headline " + r(S.POST_HEADLINE)
     + ", picture (x 40, y 266, w 820, h 280) with a giant chicken over a tiny city, like and comment icons, share slot " + r(S.POST_SHARE_SLOT)),
    ("dont_share/phone.svg", "1000x1040", "phone frame; screen rect (x %d, y %d, w %d, h %d); put post.svg at (%d, %d); status-bar time chip rect (x 80, y 112, w 80, h 18)"
     % (S.PHONE_SCREEN + S.PHONE_POST_AT)),
    ("dont_share/share_button.svg", "300x120", "orange pill with a white share arrow at the left; label " + r(S.SHARE_LABEL)),
    ("results/panel.svg", "1100x800", "paper card with a teal top band (y 0..168) and a sun stripe; headline " + r(S.RESULTS_HEADER) + "; content rect (x 60, y 210, w 980, h 550)"),
    ("results/confetti.svg", "64x64", "small wavy sun-yellow confetti strip"),
    ("results/coin_pile.svg", "200x140", "three stacks of coins and a loose coin"),
]

def generate():
    out = ["# Sprite index", "",
           "Every sprite is an SVG whose viewBox equals its design size in pixels (1920x1080 screen). None holds text: the game",
           "draws text into the rectangles given below (SVG coordinates). Outlines are ink #2B2D42, 6 px at design size.",
           "Made for SDL_image's SVG reader: plain shapes, inline attributes, gradients with percentage coordinates.", "",
           "## Character", "",
           "Skins 7 to 12 have only a body; they wear skin 0's hands and profile pictures.", ""]
    out += lines()
    out += ["", "## UI", ""] + ["- `%s` %s: %s." % t for t in UI]
    out += ["", "## Scenes", ""] + ["- `%s` %s: %s." % t for t in SCENE]
    listed = {l.split("`")[1] for l in out if l.startswith("- `")}
    on_disk = {os.path.relpath(os.path.join(d, f), OUT) for d, _, fs in os.walk(OUT) for f in fs if f.endswith(".svg")}
    assert listed == on_disk, (listed ^ on_disk)
    with open(os.path.join(OUT, "INDEX.md"), "w") as fh:
        fh.write("\n".join(out) + "\n")

if __name__ == "__main__":
    generate()
