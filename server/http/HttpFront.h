#pragma once
// HTTP (or HTTPS, given a certificate and key) in front of the API, through cpp-httplib. The only
// file that includes the library's header, so its build cost stays in one place.
#include <functional>
#include <memory>
#include <string>

#include "api/Api.h"

namespace server {

struct FrontConfig {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free one
  std::string certificateFile;
  std::string keyFile;
  size_t threads = 8;
  // Take the caller's address from X-Real-IP, as the reverse proxy sets it; off, anyone could pick one.
  bool trustProxy = false;
  // One line per request: method, path, status, milliseconds (never a header or a body).
  std::function<void(const std::string&)> log;
  bool logRequests = false;
  // The teacher's pages (server/web with the chart library), served under /teacher/; none: not served.
  std::string webFolder;
};

class HttpFront {
 public:
  HttpFront(Api& api, FrontConfig config);
  ~HttpFront();

  // Binds the address; throws std::runtime_error when it cannot (bad certificate, port taken).
  void Bind();
  int port() const { return port_; }
  std::string Address() const;
  // Serves until Stop (from another thread).
  void Serve();
  bool serving() const;
  // Ends Serve; a Stop before Serve has begun leaves it to stop as soon as it starts.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  FrontConfig config_;
  int port_ = 0;
};

}  // namespace server
