"""Writes content/sprites/INDEX.md from the generator's own layout constants."""
import os
from common import OUT
import character as C, scenes as S, news_cast as N, compare_urls as U, read_beyond as R
import satire as SA
import biases as B
import prevent_spread as P
import ads as A
import game_service as GS
import menu_sprites as M
import minigame_sprites as MG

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
    ("ui/clock_face.svg", "120x120", "round paper wall clock (centre 60, 60, r 52) with twelve ticks, ink hour hand at twelve, teal minute hand, orange pin: the menu's clock of the day, beside the digits"),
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
    ("ui/button_teal_plain.svg", "400x140", "teal pill button without the gloss, for labels of two lines; label text rect (x 40, y 20, w 320, h 100)"),
    ("ui/button_teal_pressed.svg", "400x140", "teal pill pressed: darker, shade at the top; label text rect (x 40, y 24, w 320, h 100)"),
    ("ui/panel.svg", "800x600", "paper card with ink outline; content rect (x 40, y 40, w 720, h 520)"),
    ("ui/slider_track.svg", "800x40", "light grey inset pill"), ("ui/slider_fill.svg", "800x40", "teal pill (the filled part)"),
    ("ui/slider_handle.svg", "72x72", "round paper knob with a teal centre"),
    ("ui/checkmark_badge.svg", "96x96", "white tick in a green circle with a white ring (equipped skin)"),
]
UI += M.index_entries()

SCENE = [
    ("bg/menu.svg", "1920x1080", "opaque; sky-blue city skyline with the newsroom building (its billboard is blank), street at the bottom"),
    ("bg/results.svg", "1920x1080", "opaque; soft radial burst in sun and orange, centre light"),
    ("bg/results_lost.svg", "1920x1080", "opaque; the same burst in cool evening blues (pale centre, navy edges) with white sparkles, for a lost round"),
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
    ("results/panel_lost.svg", "1100x800", "the card for a lost round: navy top band (y 0..168) and a red stripe; headline " + r(S.RESULTS_HEADER) + "; content rect (x 60, y 210, w 980, h 550)"),
    ("results/lesson.svg", "96x96", "sun-yellow light bulb with a grey screw base, an ink chevron inside and four short rays: marks the round's lesson line"),
    ("results/confetti.svg", "64x64", "small wavy sun-yellow confetti strip"),
    ("results/coin_pile.svg", "200x140", "three stacks of coins and a loose coin"),
    ("bg/biases.svg", "1920x1080", "opaque; quiz-show studio: navy wall with a lighting rig, spotlight beams and stars, red curtains at both sides, stage floor from y 960; lit teal answer desk (x %d, y %d, w %d, h %d) framing the answer column" % B.DESK),
    ("biases/board.svg", "%dx%d" % B.BOARD, "question board: sun-gold frame ringed with light bulbs, paper screen; sentence " + r(B.BOARD_TEXT)),
    ("biases/answer.svg", "%dx%d" % B.TILE, "paper answer tile with a teal letter disc (centre %d, %d, r %d); answer " % B.TILE_BADGE + r(B.TILE_TEXT)),
    ("biases/answer_pressed.svg", "%dx%d" % B.TILE, "the answer tile pressed: darker paper, shade at the top"),
    ("biases/answer_green.svg", "%dx%d" % B.TILE, "green answer tile (right) with a white tick in a dark disc centred at (%d, %d)" % B.TILE_MARK),
    ("biases/answer_red.svg", "%dx%d" % B.TILE, "red answer tile (wrong) with a white cross in a dark disc centred at (%d, %d)" % B.TILE_MARK),
    ("biases/podium.svg", "%dx%d" % B.PODIUM, "orange contestant podium with a star badge; sun-gold top slab (y 20..68) where the hands rest"),
    ("bg/compare_urls.svg", "1920x1080", "opaque; corridor: striped wallpaper, wainscot from y 700, wall sconces at x 110 and 1810, a plant and a bench; back wall meets the floor at y %d, doors stand there centred at x %d and %d; runner up the middle" % ((U.FLOOR_Y,) + U.DOOR_X)),
    ("compare_urls/door_frame.svg", "%dx%d" % U.FRAME, "wooden door frame with plinth blocks and threshold; the opening rect (x %d, y %d, w %d, h %d) is clear" % U.OPENING),
    ("compare_urls/door_leaf.svg", "%dx%d" % U.OPENING[2:], "teal door leaf, hinge side left, brass knob and keyhole plate at the right; the glass rect (x %d, y %d, w %d, h %d) is see-through so the room shows" % U.LEAF_GLASS),
    ("compare_urls/room.svg", "%dx%d" % U.OPENING[2:], "light newsroom seen through the doorway: window, lamp, desk with a screen, cabinet; pale colours so a red tint reads as red"),
    ("compare_urls/plate.svg", "%dx%d" % U.PLATE, "brass address plate with an inner bevel and a screw at each end; address " + r(U.PLATE_TEXT)),
    ("compare_urls/plate_pressed.svg", "%dx%d" % U.PLATE, "the same plate pressed: darker brass, shade at the top"),
    ("compare_urls/note.svg", "%dx%d" % U.NOTE, "paper note with two red pins and a folded corner; " + r(U.NOTE_TEXT)),
    ("compare_urls/enemy.svg", "260x380", "hooded phisher in purple: dark face with angry sun-yellow eyes and a grin, a rod with a silver hook on its line; feet at the bottom edge"),
    ("bg/news_cast.svg", "1920x1080", "opaque; TV studio: navy wall, truss with two lamps, monitor above the board with a globe; ticker " + r(N.TICKER_TEXT)
     + " after a red tab, scroll bar rect (x %d, y %d, w %d, h %d)" % N.PROGRESS + "; round globe backdrop behind the anchor (centre %d, %d, r %d); floor from y 850" % N.BACKDROP),
    ("news_cast/board.svg", "1080x620", "mixing board: caption screen " + r(N.BOARD_HEADER) + "; four channel rows (x %d, w %d, h %d) from y %d every %d with mic, camera, light and music icons at x %d"
     % (N.ROW_X, N.ROW_W, N.ROW_H, N.ROW_TOP, N.ROW_STEP, N.ICON_CX)),
    ("news_cast/fader_track.svg", "420x36", "dark fader groove with three stop ticks at x 32, 210 and 388"),
    ("news_cast/fader_fill.svg", "420x36", "teal groove fill"),
    ("news_cast/fader_knob.svg", "64x80", "sun-yellow fader cap with a centre line"),
    ("news_cast/target_display.svg", "190x96", "dark display with a teal inner rim, blank for the target number"),
    ("news_cast/sign_housing.svg", "540x250", "on-air sign box on two rods, unlit face (x %d, y %d, w %d, h %d) ringed with dark bulbs" % (N.SIGN_FACE_AT + N.SIGN_FACE)),
    ("news_cast/sign_ready.svg", "470x156", "orange raised sign face, blank for the countdown; a dark strip (x 40, y 93, w 390, h 46) under the hint"),
    ("news_cast/sign_ready_pressed.svg", "470x156", "the ready face pressed: darker, shade at the top"),
    ("news_cast/sign_live.svg", "470x156", "lit red face with a glow, a white inner rim and lit bulbs, blank for \"LIVE\""),
    ("news_cast/desk.svg", "780x280", "curved anchor desk: silver top, teal front with a sun stripe and a globe badge"),
    ("news_cast/script_page.svg", "100x120", "a typed script page"),
]
SCENE += MG.index_entries()
SCENE += R.index_entries()
SCENE += SA.index_entries()
SCENE += P.index_entries()
SCENE += A.index_entries()
SCENE += GS.index_entries()

def generate():
    out = ["# Sprite index", "",
           "Every sprite is an SVG whose viewBox equals its design size in pixels (1920x1080 screen). None holds text: the game",
           "draws text into the rectangles given below (SVG coordinates). Outlines are ink #2B2D42, 6 px at design size.",
           "Made for SDL_image's SVG reader: plain shapes, inline attributes, gradients with percentage coordinates.", "",
           "## Character", "",
           "Skins 7 to 12 have only a body; they wear skin 0's hands and profile pictures.", ""]
    out += lines()
    out += ["", "## UI", "", "The `menu/` sprites here are written by `tools/art/menu_sprites.py`.", ""] + ["- `%s` %s: %s." % t for t in UI]
    out += ["", "## Scenes", ""] + ["- `%s` %s: %s." % t for t in SCENE]
    listed = {l.split("`")[1] for l in out if l.startswith("- `")}
    on_disk = {os.path.relpath(os.path.join(d, f), OUT) for d, _, fs in os.walk(OUT) for f in fs if f.endswith(".svg")}
    assert listed == on_disk, (listed ^ on_disk)
    with open(os.path.join(OUT, "INDEX.md"), "w") as fh:
        fh.write("\n".join(out) + "\n")

if __name__ == "__main__":
    generate()
