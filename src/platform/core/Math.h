/*
 * Supplies component-wise vector arithmetic and colours as plain values that are cheap to copy.
 * Nearly all of it is constexpr, which lets the palette be built at compile time from packed RGB
 * numbers.
 */
#pragma once
// Small value types shared by every layer: positions, sizes and colours.
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison: two results that differ only by rounding are not equal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and gets z = 0.
  // Going back takes an explicit xy(), which drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with channels in 0..1, as the game's data gives them.
struct Color {
  // A default colour is opaque white.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // From a packed 0xRRGGBB value, for the palette.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // Each byte is shifted down, masked and divided by 255: 0xFB8500 gives 251, 133 and 0, so
    // about 0.984, 0.522 and 0. Bits above the lowest 24 are ignored.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  // Replaces the alpha rather than multiplying it: 0.5 on a colour whose alpha is 0.5 stays 0.5.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace palette {
inline constexpr Color Ink = Color::Hex(0x2B2D42);
inline constexpr Color Paper = Color::Hex(0xF8F4E3);
inline constexpr Color Sky = Color::Hex(0x8ECAE6);
inline constexpr Color Teal = Color::Hex(0x219EBC);
inline constexpr Color Sun = Color::Hex(0xFFB703);
inline constexpr Color Orange = Color::Hex(0xFB8500);
inline constexpr Color Right = Color::Hex(0x2A9D8F);
inline constexpr Color Wrong = Color::Hex(0xE63946);
inline constexpr Color Grey = Color::Hex(0x8D99AE);
inline constexpr Color White = Color::Hex(0xFFFFFF);
}  // namespace palette

}  // namespace eng
