#pragma once
// The menu's settings panel: a gear beside How to play opens it, one of the menu's closable panels.
// Its rows come from SettingsRows(), in two columns; each shows the choice that holds now (read again
// whenever the panel opens and after every press) and stores a new one as it is pressed.
#include <vector>

#include "menu/MenuArt.h"
#include "menu/SettingsRows.h"
#include "platform/core/World.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

namespace eng {
class Text;
}  // namespace eng

class SettingsPanel : public eng::Component {
 public:
  std::vector<SettingsRow> rows;
  std::vector<eng::Ref<eng::Text>> values;  // one per row: the choice's words

  // Steps row by step choices (clamped at the ends), or flips a toggle; stores it and shows it.
  void Step(size_t row, int step);
  void Refresh();

  void OnEnable() override;
};

// Builds the gear on the home view (its layer) and the hidden panel over canvas.
void BuildSettingsPanel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art,
                        eng::Object& homeView);
