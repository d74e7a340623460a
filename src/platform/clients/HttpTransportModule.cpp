// The desktop's transport lives in a module (libnewsproof-http.so, HttpLibTransport.cpp) that is
// loaded the first time a server is configured: most players never use one, and linking httplib
// into the game would map OpenSSL and the compressors into every run.
#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clients/HttpTransportModule.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr const char* kModuleName = "libnewsproof-http.so";
constexpr const char* kEntry = "NewsproofHttpTransport";

// Without its module the game still plays; every request simply gets no answer, as when the
// server is down, so the reports wait in the outbox.
class NoTransport : public HttpTransport {
 public:
  void Send(const std::string&, const std::string&, const std::string&, const std::string&, Done done) override {
    done(HttpReply{});
  }
};

// Where the module may be, best first: installed beside the binary (PREFIX/lib/games/newsproof, a
// game's private libraries by Debian's rule, from /usr/games or /usr/local/bin alike), then the build
// tree's.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back(self.parent_path().parent_path() / "lib" / "games" / "newsproof" / kModuleName);
#ifdef NEWSPROOF_HTTP_MODULE
  candidates.emplace_back(NEWSPROOF_HTTP_MODULE);
#endif
  return candidates;
}

}  // namespace

// Loaded once and never unloaded: transports made from it may live until the game ends.
HttpTransportMaker LoadHttpModule(const std::vector<std::filesystem::path>& candidates) {
  std::string reasons;
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
      continue;
    }
    if (auto make = reinterpret_cast<HttpTransportMaker>(dlsym(module, kEntry))) return make;
    reasons += std::string(reasons.empty() ? "" : "; ") + candidate.string() + " has no " + kEntry;
  }
  Log::Error(std::string("The game server cannot be reached: ") + kModuleName + " is not installed" +
             (reasons.empty() ? "" : " (" + reasons + ")"));
  return nullptr;
}

std::unique_ptr<HttpTransport> MakeHttpTransport(HttpTransportMaker make, const std::string& serverUrl) {
  if (!make) return std::make_unique<NoTransport>();
  return std::unique_ptr<HttpTransport>(make(serverUrl.c_str()));
}

std::unique_ptr<HttpTransport> HttpTransport::For(const std::string& serverUrl) {
  static std::once_flag once;
  static HttpTransportMaker make = nullptr;
  std::call_once(once, [] { make = LoadHttpModule(ModuleCandidates()); });
  return MakeHttpTransport(make, serverUrl);
}

}  // namespace eng
