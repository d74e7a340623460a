#pragma once
// The game's colours, declared once, for every scene, panel and notice. The engine keeps its own
// defaults (a label's ink, a camera's sky, its local screens' looks) and never uses these.
#include "platform/core/Math.h"

namespace palette {

inline constexpr eng::Color Ink = eng::Color::Hex(0x2B2D42);
inline constexpr eng::Color Paper = eng::Color::Hex(0xF8F4E3);
inline constexpr eng::Color Sky = eng::Color::Hex(0x8ECAE6);
inline constexpr eng::Color Teal = eng::Color::Hex(0x219EBC);
inline constexpr eng::Color Sun = eng::Color::Hex(0xFFB703);
inline constexpr eng::Color Orange = eng::Color::Hex(0xFB8500);
inline constexpr eng::Color Right = eng::Color::Hex(0x2A9D8F);
inline constexpr eng::Color Wrong = eng::Color::Hex(0xE63946);
inline constexpr eng::Color Grey = eng::Color::Hex(0x8D99AE);
inline constexpr eng::Color White = eng::Color::Hex(0xFFFFFF);

}  // namespace palette
