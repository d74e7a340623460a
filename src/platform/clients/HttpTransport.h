#pragma once
// How HttpGameService reaches its server: one request at a time, answered through a callback. The
// desktop sends it with cpp-httplib at once, blocking the client's worker thread, and answers before
// Send returns; the page sends it with the browser's fetch and answers from a later turn of the
// page's loop, on the game's one thread.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpReply {
  int status = 0;  // 0: no answer at all
  std::string body;
  int retryAfter = 0;  // seconds, from a 429's Retry-After (0 where the transport cannot read it)
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpReply)>;
  static constexpr int kConnectSeconds = 3;
  static constexpr int kReadSeconds = 5;

  // serverUrl: http(s)://host[:port], checked by ServerUrlProblem.
  static std::unique_ptr<HttpTransport> For(const std::string& serverUrl);
  virtual ~HttpTransport() = default;

  // method GET, POST, PUT or DELETE; token, when not empty, goes as a bearer token; body (JSON) with POST and
  // PUT. done runs exactly once, unless the transport is destroyed first.
  virtual void Send(const std::string& method, const std::string& path, const std::string& token,
                    const std::string& body, Done done) = 0;
};

}  // namespace eng
