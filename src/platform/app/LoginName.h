#pragma once
#include <string>

namespace eng {

// The name the user signed in to this computer with; empty when the system does not say.
std::string SystemLoginName();

}  // namespace eng
