#pragma once
// Opens an address in the browser and says so on a toast; when no browser can be opened, the toast
// shows the address instead, so the player can type it elsewhere.
#include <string>

#include "platform/core/World.h"
#include "platform/i18n/Marks.h"

inline constexpr const char* kOpeningBrowser = N_("Opening your browser");
// TRANSLATORS: a toast when no browser opens; %s is a web address the player can type elsewhere.
inline constexpr const char* kNoBrowser = N_("No browser could be opened. The address is %s");

bool OpenInBrowser(eng::World& world, const std::string& url);
