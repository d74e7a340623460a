// The desktop's transport: cpp-httplib, blocking the calling thread (the client's worker). Built as
// a module of its own that HttpTransport::For loads when a server is configured, so a game that
// never talks to one does not map httplib, OpenSSL and the compressors (HttpTransportModule.cpp).
#include <httplib.h>

#include <cstdlib>

#include "platform/clients/HttpTransport.h"

namespace eng {

namespace {

class HttpLibTransport : public HttpTransport {
 public:
  explicit HttpLibTransport(const std::string& url) : http_(url) {
    http_.set_tcp_nodelay(true);
    http_.set_connection_timeout(kConnectSeconds, 0);
    http_.set_read_timeout(kReadSeconds, 0);
    http_.set_write_timeout(kReadSeconds, 0);
  }

  void Send(const std::string& method, const std::string& path, const std::string& token, const std::string& body,
            Done done) override {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"      ? http_.Get(path, headers)
                             : method == "PUT"    ? http_.Put(path, headers, body, "application/json")
                             : method == "DELETE" ? http_.Delete(path, headers)
                                                  : http_.Post(path, headers, body, "application/json");
    if (!result) return done(HttpReply{});
    HttpReply reply{result->status, result->body};
    if (result->status == 429) reply.retryAfter = std::atoi(result->get_header_value("Retry-After").c_str());
    done(std::move(reply));
  }

 private:
  httplib::Client http_;
};

}  // namespace

}  // namespace eng

// The module's one entry point; the caller owns what it returns.
extern "C" eng::HttpTransport* NewsproofHttpTransport(const char* serverUrl) {
  return new eng::HttpLibTransport(serverUrl);
}
