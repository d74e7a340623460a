#pragma once
// What the game asks of the application around it: open an address in the browser, and quit.
#include <string>
#include <vector>

namespace eng {

class AppHost {
 public:
  virtual ~AppHost() = default;
  // Opens http and https addresses only; anything else is refused with an error line.
  bool OpenURL(const std::string& url);
  virtual void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The addresses handed to the browser so far (the test driver reads them).
  const std::vector<std::string>& openedUrls() const { return opened_; }

 protected:
  // Hands a checked address to the system; the headless host only records it, and answers with
  // browserOpens (a test sets it false for a machine without a browser).
  virtual bool Launch(const std::string& /*url*/) { return browserOpens; }

 public:
  bool browserOpens = true;

 private:
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
};

bool IsWebAddress(const std::string& url);

}  // namespace eng
