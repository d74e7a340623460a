#pragma once
// What the headline checks leave on other panels.
//
// Stars on the practice buttons whose mini-games teach the techniques the player missed in their
// last headline check, so the next practice goes where it helps, and a line saying what the stars
// mean. Looked up each time the panel opens.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class PracticeSuggestions : public eng::Component {
 public:
  struct Badge {
    std::string scene;
    eng::Ref<eng::Object> star;
  };
  std::vector<Badge> badges;
  eng::Ref<eng::Object> legend;

  void OnEnable() override;
};

// The profile panel's line of the player's checks: each one's score, first first.
class CheckHistoryLine : public eng::Component {
 public:
  eng::Ref<eng::Text> text;

  void OnEnable() override;
};
