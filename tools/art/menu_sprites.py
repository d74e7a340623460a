"""Menu sprites: pressed looks for the pill and arrow buttons, paper pills, the help disc and the
character's stand. Same style as ui.py (run from tools/art with PYTHONPATH set)."""
import sys, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
from ui import pill, disc, outlined_stroke, gloss

def pressed_pill(col):
    return svg(400, 140, pill(400, 140, col, "shU"))

def generate():
    out = {}
    out["button_orange_pressed"] = pressed_pill(ORANGE_PRESSED)
    out["button_green_pressed"] = pressed_pill(RIGHT_PRESSED)
    out["button_red_pressed"] = pressed_pill(WRONG_PRESSED)
    out["arrow_left_pressed"] = svg(120, 120, disc(60, 62, 50, ORANGE_D, "shU") + outlined_stroke("M70,38 L46,62 L70,86", 10, WHITE, 20))
    out["arrow_right_pressed"] = svg(120, 120, disc(60, 62, 50, ORANGE_D, "shU") + outlined_stroke("M50,38 L74,62 L50,86", 10, WHITE, 20))
    # Teal disc for a glyph drawn by the game (the help "?").
    out["round_teal"] = svg(160, 160, disc(80, 80, 72, TEAL))
    # Paper pill for the icon-and-word buttons of the menu's bottom bar.
    out["pill_paper"] = svg(400, 120, pill(400, 120, PAPER) + gloss(400, 120))
    out["pill_paper_pressed"] = svg(400, 120, pill(400, 120, "#E4DFCB", "shU"))
    # A smaller paper pill for a text link; its shade at half strength, so the teal link still reads
    # at 4.5:1 across the pill's lower half.
    out["link_paper"] = svg(440, 120, pill(440, 120, PAPER, shade=0.5))
    out["link_paper_pressed"] = svg(440, 120, pill(440, 120, "#E4DFCB", "shU"))
    # The stand a character shows on: a round teal plinth seen a little from above.
    s = ellipse(180, 62, 168, 40, TEAL_D, 0) + rect(12, 40, 336, 24, 0, TEAL_D, 0)
    s += path("M12,40 L12,62 A168,40 0 0 0 348,62 L348,40", TEAL_D, SW)
    s += ellipse(180, 40, 168, 34, SKY, 0) + ellipse(180, 40, 168, 34, "url(#shD)", 0) + ellipse(180, 40, 168, 34, "none", SW)
    s += ellipse(180, 40, 120, 20, "none", 4, WHITE, ' stroke-opacity="0.5"')
    out["podium"] = svg(360, 110, s)
    files = [write("menu/%s.svg" % name, text) for name, text in out.items()]
    return files

# Where the menu puts things on the paper pills (SVG coordinates): an icon at the left end, its word beside it.
PILL_ICON = (16, 16, 84, 84)
PILL_CAPTION = (93, 18, 290, 80)
LINK_LABEL = (20, 23, 400, 70)

def index_entries():
    """Lines of content/sprites/INDEX.md, for index.py."""
    r = lambda t: "text rect (x %d, y %d, w %d, h %d)" % t
    pill = "icon rect (x %d, y %d, w %d, h %d) at the left end, caption " % PILL_ICON + r(PILL_CAPTION)
    out = [("menu/button_%s_pressed.svg" % name, "400x140", "%s pill pressed: darker, shade at the top; the label stays where it is on ui/button_%s.svg"
            % (name, name)) for name in ("orange", "green", "red")]
    out += [("menu/arrow_%s_pressed.svg" % side, "120x120", "orange carousel arrow pressed: darker, shade at the top, the disc a little smaller (r 50) "
             "and the chevron %s a little lower" % side) for side in ("left", "right")]
    out += [("menu/round_teal.svg", "160x160", "plain teal disc (centre 80, 80, r 72), the paper pill's icon: the game draws a white glyph on it "
             "(\"?\" for help, a play triangle for practice)"),
            ("menu/pill_paper.svg", "400x120", "paper pill with a gloss line, for the menu's icon-and-word buttons; " + pill),
            ("menu/pill_paper_pressed.svg", "400x120", "the paper pill pressed: darker paper, shade at the top; " + pill),
            ("menu/link_paper.svg", "440x120", "plain paper pill for a text link; label " + r(LINK_LABEL)),
            ("menu/link_paper_pressed.svg", "440x120", "the link pill pressed: darker paper, shade at the top; label " + r(LINK_LABEL)),
            ("menu/podium.svg", "360x110", "the character's stand in the shop carousel: a round plinth seen a little from above, "
             "sky-blue top (centre 180, 40, rx 168, ry 34) with a pale inner ring, teal side")]
    return out

if __name__ == "__main__":
    for f in generate():
        print(f)
