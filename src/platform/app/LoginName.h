#pragma once
#include <string>

namespace eng {

// The name the user signed in to this computer with, as valid UTF-8; empty when the system does not
// say or says it in bytes that are not UTF-8.
std::string SystemLoginName();

}  // namespace eng
