#pragma once
// Loading the desktop's transport module (see HttpTransportModule.cpp); HttpTransport::For uses it
// with the installed and the build tree's paths.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clients/HttpTransport.h"

namespace eng {

using HttpTransportMaker = HttpTransport* (*)(const char* serverUrl);

// The first of candidates that loads and has the module's entry; nullptr, logged once as an error
// naming why each failed, when none does.
HttpTransportMaker LoadHttpModule(const std::vector<std::filesystem::path>& candidates);
// A transport from make, or without one a transport whose every request gets no answer (status 0).
std::unique_ptr<HttpTransport> MakeHttpTransport(HttpTransportMaker make, const std::string& serverUrl);

}  // namespace eng
