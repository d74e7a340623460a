#pragma once
// The pieces the menu's views are made of: paper pills, the views' show and hide animators, layers
// that fade as one, and pop-ups with their close buttons.
#include <initializer_list>
#include <string>

#include "menu/MenuArt.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

// A paper pill with an icon at its left end and a word beside it (the word is the button's label).
eng::Button& PaperPill(eng::UiBuilder& ui, const std::string& name, eng::Object& parent, const MenuArt& art,
                       eng::SpriteRef icon, const std::string& caption, eng::Vec2 position);

eng::AnimClip Clip(std::initializer_list<eng::AnimTrack> tracks);

// The home view and the shop view each fade and slide; their animators hold "show" and "hide".
// alsoFade, when given, fades with the view without sliding.
eng::Animator& ViewAnimator(eng::Object& view, float slideFrom, eng::Object* alsoFade);

// A stretched layer of the canvas whose children fade together.
eng::Object& Layer(eng::UiBuilder& ui, eng::Object& canvas, const std::string& name, float alpha);

// A pop-up, hidden: a dimmed backdrop that swallows touches, and a card of paper (returned in card)
// that grows in.
eng::Object& PopUp(eng::UiBuilder& ui, eng::Object& parent, const std::string& name, eng::Vec2 cardSize,
                   eng::SpriteRef paper, eng::Object*& card);

// The cross in the card's top right corner: a click, and the pop-up is hidden.
eng::Button& CloseButton(eng::UiBuilder& ui, eng::Object& card, eng::Vec2 cardSize, eng::Object& popUp,
                         const MenuArt& art, eng::Ref<MenuManager> owner);
