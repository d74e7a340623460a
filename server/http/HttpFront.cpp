/*
 * Puts the Api behind an httplib server, over HTTP or HTTPS, and serves the teacher's pages from a
 * folder. The constructor sets up everything, Bind takes the port and Serve then handles requests
 * until Stop. Each API request is copied into an ApiRequest by ToApi, answered by Api::Handle and
 * copied back into httplib's response.
 */
#include "http/HttpFront.h"

#include <httplib.h>

#include <chrono>
#include <thread>
#include <stdexcept>

namespace server {

class HttpFront::Impl {
 public:
  // Held by pointer because the constructor chooses between a plain Server and an SSLServer.
  std::unique_ptr<httplib::Server> server;
};

namespace {

ApiRequest ToApi(const httplib::Request& req, bool trustProxy) {
  ApiRequest r;
  r.method = req.method;
  r.path = req.path;
  for (const auto& [key, value] : req.params) r.query.emplace(key, value);
  r.body = req.body;
  r.contentType = req.get_header_value("Content-Type");
  r.authorization = req.get_header_value("Authorization");
  r.origin = req.get_header_value("Origin");
  r.cookie = req.get_header_value("Cookie");
  r.host = req.get_header_value("Host");
  r.csrfToken = req.get_header_value("X-CSRF-Token");
  // The header counts only if the config says a proxy sets it. Otherwise clients could name their
  // own address, which the sign-in limits count by.
  r.address = trustProxy && req.has_header("X-Real-IP") ? req.get_header_value("X-Real-IP") : req.remote_addr;
  return r;
}

}  // namespace

HttpFront::HttpFront(Api& api, FrontConfig config) : impl_(std::make_unique<Impl>()), config_(std::move(config)) {
  // One file name is enough to choose TLS, so a half-filled config fails at the check below and
  // does not quietly fall back to plain HTTP.
  const bool tls = !config_.certificateFile.empty() || !config_.keyFile.empty();
  if (tls) {
    impl_->server = std::make_unique<httplib::SSLServer>(config_.certificateFile.c_str(), config_.keyFile.c_str());
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  if (!impl_->server->is_valid()) {
    throw std::runtime_error("cannot serve HTTPS: the certificate or key file cannot be read or do not match");
  }
  httplib::Server& s = *impl_->server;
  const size_t threads = config_.threads;
  // httplib takes ownership of the pool returned here and deletes it.
  s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // One byte past the API's limit: the API itself answers 413 with its reason.
  s.set_payload_max_length(kMaxBodyBytes + 1);
  // Without it every small answer waits out the peer's delayed acknowledgement (about 40 ms).
  s.set_tcp_nodelay(true);
  // Seconds and microseconds. They limit how long a stalled peer can hold one of the pool's
  // threads.
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  // Runs on several pool threads at once, so Api::Handle and config_.log must cope with concurrent
  // calls. It refers to api and this object, which must both outlive the server.
  auto handler = [&api, this](const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    ApiResponse answer = api.Handle(ToApi(req, config_.trustProxy));
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    if (!answer.body.empty()) res.set_content(answer.body, answer.contentType);
    if (!config_.log) return;
    // Failures are logged even when logRequests is off. req.path is without the query, so query
    // values stay out of the log.
    if (!answer.failure.empty()) config_.log(req.method + " " + req.path + " failed: " + answer.failure);
    if (config_.logRequests) {
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      config_.log(req.method + " " + req.path + " " + std::to_string(answer.status) + " " + std::to_string(ms) + " ms");
    }
  };
  // The teacher's pages: files only, answered before any API route.
  if (!config_.webFolder.empty() && !s.set_mount_point("/teacher", config_.webFolder)) {
    throw std::runtime_error("the teacher's pages are not in " + config_.webFolder);
  }
  // Applies to files from the folder only; API answers bring their own headers. no-cache lets a
  // browser keep a file but makes it ask again before use. The policy blocks inline scripts and
  // styles, so pages must load them from this server as files.
  s.set_file_request_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'");
  });
  // The closing slash matters: with it, the browser resolves a page's relative links inside
  // /teacher/.
  for (const char* bare : {"/", "/teacher"}) {
    s.Get(bare, [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/teacher/"); });
  }
  // httplib takes the first pattern that matches, so these must come after the redirects above.
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Put(".*", handler);
  s.Options(".*", handler);
  s.Delete(".*", handler);
  // Catches what escapes the handler itself, for instance an exception from the log function.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(ErrorResponse(500, "internal error").body, "application/json");
  });
}

// Defined here, where Impl is complete, as deleting it requires.
HttpFront::~HttpFront() = default;

void HttpFront::Bind() {
  httplib::Server& s = *impl_->server;
  // With port 0 the system picks a free port; port_ then holds the real one, which Address
  // reports.
  if (config_.port == 0) {
    port_ = s.bind_to_any_port(config_.host);
  } else {
    port_ = s.bind_to_port(config_.host, config_.port) ? config_.port : -1;
  }
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + config_.host + " port " + std::to_string(config_.port) +
                             " (taken, or not an address of this machine)");
  }
}

std::string HttpFront::Address() const {
  const bool tls = !config_.certificateFile.empty();
  // A colon in the host marks an IPv6 address, which a URL needs in brackets: ::1 on port 8080
  // becomes [::1]:8080.
  const bool v6 = config_.host.find(':') != std::string::npos;
  return std::string(tls ? "https://" : "http://") + (v6 ? "[" + config_.host + "]" : config_.host) + ":" +
         std::to_string(port_);
}

// Blocks the calling thread until Stop, and needs a successful Bind first.
void HttpFront::Serve() { impl_->server->listen_after_bind(); }

bool HttpFront::serving() const { return impl_->server->is_running(); }

// Call it from a thread other than the one in Serve. It waits until the server runs, so a Stop
// that comes just before Serve gets going is not lost.
void HttpFront::Stop() {
  // httplib's stop only ends a server that is already running.
  while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->server->stop();
}

}  // namespace server
