// Every piece of Satire and sarcasm, drawn in the game's own font, fits its bubble on one line, and
// the bubble is not much wider than its text: the pieces are sized from the fonts' advance table,
// not from the font itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/SatireAndSarcasmScene.h"
#include "minigames/satire/TalkPiece.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Room between the text and the bubble's outline on each side, at least.
constexpr float kMinRoom = 12;

TEST(SatirePieceFitTest, EveryPieceFitsItsBubbleOnOneLine) {
  eng::HeadlessGame game({{"Menu", [](eng::World&) {}}, {"SatireAndSarcasm", BuildSatireAndSarcasmScene}});
  game.Start(1);
  auto* satire = game.world().FindComponent<SatireAndSarcasm>("/LocalManager");
  ASSERT_NE(satire, nullptr);
  ASSERT_TRUE(satire->wordPrefab);

  eng::FontLibrary fonts;
  ASSERT_NE(fonts.Get(true, 40), nullptr) << "DejaVu Sans Bold is missing";
  eng::LabelPainter painter(fonts);
  const std::set<std::string> texts(satire->words.begin(), satire->words.end());
  for (const std::string& text : texts) {
    eng::Object& piece = game.world().Instantiate(satire->wordPrefab, nullptr);
    auto* parts = piece.GetComponent<TalkPiece>();
    ASSERT_NE(parts, nullptr);
    eng::Text& label = *parts->label;
    label.text = text;
    label.bold = text != SatireAndSarcasm::kFiller;
    parts->Dress();
    EXPECT_GE(label.fontSize, 36) << text;

    SDL_Surface* painted = painter.Paint({{text, label.color, label.bold}}, {label.fontSize, false, 0, 1});
    ASSERT_NE(painted, nullptr) << text;
    const float inside = parts->bubble->object().GetComponent<eng::RectTransform>()->rect().width -
                         2 * parts->bubble->outlineWidth;
    EXPECT_LE(static_cast<float>(painted->w) + 2 * kMinRoom, inside) << text;
    EXPECT_NEAR(eng::LineWidth(text, label.fontSize, label.bold), static_cast<float>(painted->w),
                3 + 0.03f * static_cast<float>(painted->w))
        << text;
    SDL_FreeSurface(painted);
    game.world().Destroy(&piece);
  }
}

}  // namespace
