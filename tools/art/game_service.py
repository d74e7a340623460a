"""Sprites of the embedded game service's screens and the menu's sign-in notice."""
from common import *

def medal_grey():
    # The medal of ui/medal.svg in greys: an achievement under way, not yet earned.
    s = poly([(28, 6), (52, 6), (70, 56), (48, 62)], GREY, SW) + poly([(92, 6), (68, 6), (50, 56), (72, 62)], GREY_D, SW)
    s += circle(60, 80, 34, SILVER, 0) + circle(60, 80, 34, "url(#shR)", 0) + circle(60, 80, 34, "none", SW)
    s += circle(60, 80, 24, "none", 4, GREY) + poly(star_pts(60, 81, 15, 7), GREY, 0)
    return svg(120, 120, s)

def offline():
    # A cloud with a red badge and a white cross: the service cannot be reached.
    cloud = ("M46,128 C20,128 12,100 30,86 C26,62 52,48 70,60 C80,34 122,32 132,62 "
             "C156,58 172,80 162,100 C178,110 170,128 150,128 Z")
    s = path(cloud, WHITE, 0) + path(cloud, "url(#shD)", 0) + path(cloud, "none", SW)
    s += circle(132, 128, 30, WRONG, SW)
    s += line(120, 116, 144, 140, 8, WHITE) + line(144, 116, 120, 140, 8, WHITE)
    return svg(180, 170, s)

def generate():
    return [write("game_service/medal_grey.svg", medal_grey()), write("game_service/offline.svg", offline())]

def index_entries():
    return [
        ("game_service/medal_grey.svg", "120x120", "the medal in greys on its ribbon: an achievement under way"),
        ("game_service/offline.svg", "180x170", "white cloud with a red badge holding a white cross: sign-in failed"),
    ]

if __name__ == "__main__":
    for f_ in generate(): print(f_)
