#pragma once
// Stars on the practice buttons whose mini-games teach the techniques the player missed in their
// last headline check, so the next practice goes where it helps, and a line saying what the stars
// mean. Looked up each time the panel opens.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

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
