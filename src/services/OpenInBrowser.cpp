/*
 * Asks the host to open the address, then sends one toast worded by the result, which the caller
 * also gets.
 */
#include "services/OpenInBrowser.h"

#include "names/GameNames.h"
#include "platform/app/AppHost.h"

bool OpenInBrowser(eng::World& world, const std::string& url) {
  const bool opened = world.host().OpenURL(url);
  world.SendMessage(world.Find(names::kToastPath), names::kToastNotice,
                    opened ? std::string(kOpeningBrowser) : eng::i18n::Tr(kNoBrowser, url).Shown());
  return opened;
}
