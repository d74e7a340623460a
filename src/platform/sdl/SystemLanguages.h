#pragma once
// The system's preferred languages, best first ("fr_CA", "en"), from SDL (the browser's
// navigator.languages on the page); empty when the system says none.
#include <string>
#include <vector>

namespace eng {
std::vector<std::string> SystemLanguages();
}
