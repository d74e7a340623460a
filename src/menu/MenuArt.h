/*
 * Gathers the menu's pictures in one struct whose default member initializers do the loading, so
 * making a MenuArt is all a caller has to do. BuildMainMenuScene makes one and passes it to the
 * builders that draw with it. The initializers go through MenuSprite, which adds the folder and
 * the extension.
 */
#pragma once
// The menu's pictures, under content/sprites/. MenuArt loads them in this order when made, once per
// build of the menu (the sprite cache reads each file only once).
#include <string>

#include "platform/gfx/Sprite.h"

// content/sprites/NAME.svg
eng::SpriteRef MenuSprite(const std::string& name);

// Members are initialized in the order they are declared, so moving a line also moves its load. A
// new picture needs only a member with its path below sprites/, without the .svg.
struct MenuArt {
  eng::SpriteRef background = MenuSprite("bg/menu");
  eng::SpriteRef logo = MenuSprite("ui/logo");
  eng::SpriteRef coin = MenuSprite("ui/coin");
  eng::SpriteRef soundOn = MenuSprite("ui/sound_on");
  eng::SpriteRef soundOff = MenuSprite("ui/sound_off");
  eng::SpriteRef settings = MenuSprite("ui/settings");
  eng::SpriteRef clock = MenuSprite("ui/clock_face");
  eng::SpriteRef shop = MenuSprite("ui/shop");
  eng::SpriteRef trophy = MenuSprite("ui/trophy");
  eng::SpriteRef medal = MenuSprite("ui/medal");
  eng::SpriteRef video = MenuSprite("ui/video");
  eng::SpriteRef star = MenuSprite("ui/star");
  eng::SpriteRef heart = MenuSprite("ui/heart");
  eng::SpriteRef coinPile = MenuSprite("results/coin_pile");
  eng::SpriteRef close = MenuSprite("ui/close");
  eng::SpriteRef lock = MenuSprite("ui/lock");
  eng::SpriteRef checkBadge = MenuSprite("ui/checkmark_badge");
  eng::SpriteRef arrowLeft = MenuSprite("ui/arrow_left");
  eng::SpriteRef arrowRight = MenuSprite("ui/arrow_right");
  // The folder is part of the name and can differ within a pair: the plain arrows are under ui/,
  // their pressed pictures under menu/.
  eng::SpriteRef arrowLeftPressed = MenuSprite("menu/arrow_left_pressed");
  eng::SpriteRef arrowRightPressed = MenuSprite("menu/arrow_right_pressed");
  eng::SpriteRef panel = MenuSprite("ui/panel");
  eng::SpriteRef teal = MenuSprite("ui/button_teal");
  eng::SpriteRef tealPressed = MenuSprite("ui/button_teal_pressed");
  eng::SpriteRef tealPlain = MenuSprite("ui/button_teal_plain");  // no gloss to cross a two-line label
  eng::SpriteRef orange = MenuSprite("ui/button_orange");
  eng::SpriteRef orangePressed = MenuSprite("menu/button_orange_pressed");
  eng::SpriteRef green = MenuSprite("ui/button_green");
  eng::SpriteRef greenPressed = MenuSprite("menu/button_green_pressed");
  // Red and grey have no pressed picture here, unlike teal, orange and green.
  eng::SpriteRef red = MenuSprite("ui/button_red");
  eng::SpriteRef grey = MenuSprite("ui/button_grey");
  eng::SpriteRef pillPaper = MenuSprite("menu/pill_paper");
  eng::SpriteRef pillPaperPressed = MenuSprite("menu/pill_paper_pressed");
  eng::SpriteRef linkPaper = MenuSprite("menu/link_paper");
  eng::SpriteRef linkPaperPressed = MenuSprite("menu/link_paper_pressed");
  eng::SpriteRef roundTeal = MenuSprite("menu/round_teal");
  eng::SpriteRef podium = MenuSprite("menu/podium");
  eng::SpriteRef sliderTrack = MenuSprite("ui/slider_track");
  eng::SpriteRef sliderFill = MenuSprite("ui/slider_fill");
};
