#pragma once
// Facts about the running application: its version and the local date and time.
#include <string>

namespace eng {

// The version string from the build.
std::string AppVersion();
// The local date in its short form, a space, and the local time in its short form, in the
// user's regional format ("12/23/26 04:45" in the C locale).
std::string LocalDateTimeText();

}  // namespace eng
