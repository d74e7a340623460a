// The content loaders: the one reader of content/ files and every list reader built on it (the
// headlines and other text lists, the quiz questions, the address table, the newspaper pages, the
// teaching words, the menu's tips, skins and titles, the game service's texts). Whatever a file
// holds, each gives its fallback or entries within their limits, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/MenuContent.h"
#include "minigames/biases/BiasesQuestion.h"
#include "minigames/compare_urls/AddressTable.h"
#include "minigames/read_beyond/PagePicture.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "run/Teaching.h"
#include "services/GameServiceSetup.h"
#include "services/Settings.h"

namespace {

std::filesystem::path file;

void Write(const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WithinLimit(const std::string& text) {
  if (text.empty() || text.size() > eng::content::kMaxTextBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderrEnabled(false);
  file = std::filesystem::temp_directory_path() / ("newsproof-fuzz-content-" + std::to_string(getpid()) + ".json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Write(data, size);
  for (const std::string& text : eng::content::ReadTextList(file, {"spare"})) WithinLimit(text);
  if (BiasesQuestion::Load(file).empty()) std::abort();
  if (compare_urls::LoadAddressTable(file).empty()) std::abort();
  const PagePictures pages = LoadPagePictures(file);
  if (pages.fake.size() < kMinFakePictures || pages.neutral.size() < kMinNeutralPictures) std::abort();
  const Teaching teaching = Teaching::LoadFile(file);
  (void)teaching;
  for (const std::string& tip : MenuContent::LoadTips(file)) WithinLimit(tip);
  MenuContent::LoadSkins(file, 17);
  MenuContent::LoadMiniGameTitles(file);
  game_service_setup::Config(Settings{}, std::filesystem::temp_directory_path(), false, file);
  return 0;
}
