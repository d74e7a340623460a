#pragma once
// Animation parameters the menu and the shop share, declared once. Paths and messages are in
// names/GameNames.h.

namespace menu_names {

inline constexpr const char* kShow = "show";
inline constexpr const char* kHide = "hide";
inline constexpr const char* kVisible = "visible";
inline constexpr const char* kAction = "action";

}  // namespace menu_names
