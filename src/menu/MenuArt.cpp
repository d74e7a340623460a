/*
 * Turns a short picture name into its sprite: ui/coin loads sprites/ui/coin.svg.
 */
#include "menu/MenuArt.h"

eng::SpriteRef MenuSprite(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }
