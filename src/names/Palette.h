#pragma once
// The game's colours, declared once, for every scene, panel and notice. The engine keeps its own
// defaults (a label's ink, a camera's sky, its local screens' looks) and never uses these.
//
// Teal, orange, right, wrong and grey are a little darker than the bright tints the pictures use
// (tools/art/common.py): they colour labels and sit behind them, so paper or white text on them,
// and they as text on paper, reads at 4.5:1 (orange, which carries only large labels, at 3:1).
#include "platform/core/Math.h"

namespace palette {

inline constexpr eng::Color Ink = eng::Color::Hex(0x2B2D42);
inline constexpr eng::Color Paper = eng::Color::Hex(0xF8F4E3);
inline constexpr eng::Color Sky = eng::Color::Hex(0x8ECAE6);
inline constexpr eng::Color Teal = eng::Color::Hex(0x19788F);
inline constexpr eng::Color Sun = eng::Color::Hex(0xFFB703);
inline constexpr eng::Color Orange = eng::Color::Hex(0xDF7600);
inline constexpr eng::Color Right = eng::Color::Hex(0x217B70);
inline constexpr eng::Color Wrong = eng::Color::Hex(0xD81B29);
inline constexpr eng::Color Grey = eng::Color::Hex(0x667690);
inline constexpr eng::Color White = eng::Color::Hex(0xFFFFFF);

}  // namespace palette
