#pragma once
// The desktop's answers to the game's requests: addresses open in the default browser.
#include "platform/app/AppHost.h"

namespace eng {

class SdlAppHost final : public AppHost {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace eng
