// The page's transport: emscripten's fetch (the browser's own requests, so the server must allow
// the page's origin). Its callbacks run between frames on the game's thread.
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "platform/clients/HttpTransport.h"

namespace eng {

namespace {

class FetchTransport : public HttpTransport {
 public:
  explicit FetchTransport(std::string url) : base_(std::move(url)) {
    if (!base_.empty() && base_.back() == '/') base_.pop_back();
  }
  // A request still out answers nobody.
  ~FetchTransport() override { *alive_ = false; }

  void Send(const std::string& method, const std::string& path, const std::string& token, const std::string& body,
            Done done) override {
    auto* call = new Call{alive_, std::move(done), body, {}, {}};
    call->headers = {"Content-Type", "application/json"};
    if (!token.empty()) {
      call->bearer = "Bearer " + token;
      call->headers.push_back("Authorization");
      call->headers.push_back(call->bearer.c_str());
    }
    call->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = (kConnectSeconds + kReadSeconds) * 1000;
    attr.requestHeaders = call->headers.data();
    if (method != "GET") {
      attr.requestData = call->body.data();
      attr.requestDataSize = call->body.size();
    }
    attr.userData = call;
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    emscripten_fetch(&attr, (base_ + path).c_str());
  }

 private:
  // What a request keeps until it is answered: the fetch reads headers and body only as it starts,
  // but they must live until then.
  struct Call {
    std::shared_ptr<bool> alive;
    Done done;
    std::string body;
    std::string bearer;
    std::vector<const char*> headers;
  };

  // Success and failure alike: status 0 is no answer (refused, timed out, or blocked by the origin
  // rule); any other status comes with the server's body.
  static void Finished(emscripten_fetch_t* fetch) {
    auto* call = static_cast<Call*>(fetch->userData);
    HttpReply reply{fetch->status, fetch->data ? std::string(fetch->data, static_cast<size_t>(fetch->numBytes)) : ""};
    emscripten_fetch_close(fetch);
    if (*call->alive) call->done(std::move(reply));
    delete call;
  }

  std::string base_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::For(const std::string& serverUrl) {
  return std::make_unique<FetchTransport>(serverUrl);
}

}  // namespace eng
