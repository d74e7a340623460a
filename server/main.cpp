// newsproof-server: the game service that many players share (docs/openapi.json).
//
//   newsproof-server [--listen 127.0.0.1] [--port 0] [--db sqlite:FILE | --db postgresql://...]
//
// Prints the address it listens on as its first line, then serves until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "api/GameSettings.h"
#include "api/ClassSweeper.h"
#include "api/Secrets.h"
#include "http/HttpFront.h"
#include "storage/OpenStorage.h"

namespace {

// Values that main still has to convert or hand to the storage; the other flags are bound straight
// to fields of FrontConfig and ApiConfig.
struct Options {
  std::string db = "sqlite:newsproof-server.sqlite";
  std::string settings = NEWSPROOF_SERVER_SETTINGS;
  std::vector<std::string> origins;
  size_t connections = 8;
  int64_t accessSeconds = 15 * 60;
  int64_t keepDays = 90;
};

// Wall clock, not a steady one: stored times must still compare after a restart.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Request threads and the class sweeper share LogLine, and one line takes two writes to cerr; the
// lock keeps lines from mixing.
std::mutex logMutex;
void LogLine(const std::string& line) {
  std::lock_guard lock(logMutex);
  std::cerr << line << '\n';
}

// CLI11 keeps references to these fields and fills them while parsing, so the three objects must
// outlive the parse. capture_default_str copies the value a field has right now into the help
// text, so a default has to be set before this call.
void AddOptions(CLI::App& app, Options& o, server::FrontConfig& front, server::ApiConfig& api) {
  app.set_config("--config", "", "an INI file of these options (see packaging/newsproof-server.conf)");
  app.add_option("--listen", front.host, "the address to listen on")->capture_default_str();
  app.add_option("--port", front.port, "the port; 0 picks a free one")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--db", o.db, "sqlite:FILE or postgresql://USER@HOST:PORT/NAME (a password: PGPASSWORD or ~/.pgpass)")
      ->envname("NEWSPROOF_SERVER_DB")
      ->capture_default_str();
  app.add_option("--settings", o.settings, "the game's settings.json (leaderboards, achievements)")->capture_default_str();
  app.add_option("--cert", front.certificateFile, "serve HTTPS with this certificate (PEM)")->check(CLI::ExistingFile);
  app.add_option("--key", front.keyFile, "and this private key (PEM)")->check(CLI::ExistingFile);
  app.add_option("--allow-origin", o.origins, "a page origin allowed across origins, e.g. https://play.example.org");
  app.add_option("--threads", front.threads, "request threads")->check(CLI::Range(1, 256))->capture_default_str();
  app.add_option("--connections", o.connections, "database connections")->check(CLI::Range(1, 256))->capture_default_str();
  app.add_option("--account-rate", api.accountRequestsPerMinute, "requests per account and minute (0: no limit)")
      ->check(CLI::Range(int64_t{0}, int64_t{1'000'000'000}))
      ->capture_default_str();
  app.add_option("--address-rate", api.addressRequestsPerMinute, "requests per address and minute (0: no limit)")
      ->check(CLI::Range(int64_t{0}, int64_t{1'000'000'000}))
      ->capture_default_str();
  // The upper bound also keeps the later conversion to milliseconds small: 86400 s becomes
  // 86400000 ms.
  app.add_option("--access-seconds", o.accessSeconds, "how long an access token lasts")
      ->check(CLI::Range(int64_t{1}, int64_t{24 * 3600}))
      ->capture_default_str();
  app.add_option("--web", front.webFolder, "the teacher's pages (empty: not served)")->capture_default_str();
  app.add_option("--keep-days", o.keepDays, "days an ended class's data is kept after it was last touched")
      ->check(CLI::Range(int64_t{1}, int64_t{3650}))
      ->capture_default_str();
  app.add_flag("--trust-proxy", front.trustProxy, "take the caller's address from the proxy's X-Real-IP");
  app.add_flag("--log-requests", front.logRequests, "one line per request");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  server::FrontConfig front;
  server::ApiConfig apiConfig;
  // Set ahead of AddOptions so that --help shows it and --web can replace it.
  front.webFolder = NEWSPROOF_SERVER_WEB;
  CLI::App app{"newsproof-server: leaderboards and achievements for the game"};
  AddOptions(app, o, front, apiConfig);
  // Returns from main by itself, both on a bad option and after --help.
  CLI11_PARSE(app, argc, argv);
  // True when exactly one of the two is given; both or neither passes.
  if (front.certificateFile.empty() != front.keyFile.empty()) {
    std::cerr << "--cert and --key go together\n";
    return 2;
  }
  apiConfig.accessTokenMs = o.accessSeconds * 1000;
  apiConfig.allowedOrigins.insert(o.origins.begin(), o.origins.end());
  // A missing folder is not fatal: the path is emptied, which turns the pages off, and the API
  // still starts.
  if (!front.webFolder.empty() && !std::filesystem::is_directory(front.webFolder)) {
    std::cerr << "newsproof-server: no teacher's pages in " << front.webFolder << " (build the newsproof-server target); "
              << "serving the API only\n";
    front.webFolder.clear();
  }
  // Browsers do not send a Secure cookie back over plain HTTP, so this is on only with a
  // certificate here or behind a trusted proxy.
  apiConfig.secureCookies = !front.certificateFile.empty() || front.trustProxy;
  front.log = LogLine;

  // SIGINT and SIGTERM stop the server from a thread of its own, never inside a signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before any thread starts: new threads inherit this mask. A thread without it could
  // take the signal by its default action, which ends the process before sigwait sees it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-answer then causes a write error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    server::secrets::Initialise();
    apiConfig.rules = server::ReadGameRules(o.settings);
    // Declared first, so destroyed last: the Api, the front and the sweeper below are built on it.
    auto storage = server::OpenStorage(o.db, o.connections);
    server::Api api(*storage, apiConfig, NowMs);
    server::HttpFront http(api, front);
    // Comes before the address is printed, since port 0 becomes a real number only here. A failure
    // throws to the catch below, before the sweeper is built.
    http.Bind();
    server::ClassSweeper sweeper(storage->Classes(), o.keepDays, NowMs, LogLine);
    // The flush of endl matters when stdout is a pipe: whoever started the server can read the
    // address at once.
    std::cout << "newsproof-server listening on " << http.Address() << " (storage: " << storage->Kind() << ")"
              << std::endl;
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      http.Stop();
    });
    http.Serve();
    // Serve also ends without a signal when the socket fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The thread's handle stays valid until this join, so the kill above is allowed even when a
    // signal has already ended the stopper.
    stopper.join();
    LogLine("newsproof-server stopped");
  } catch (const std::exception& e) {
    std::cerr << "newsproof-server: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
