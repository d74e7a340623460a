#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/app/PlatformCaps.h"
#if !NEWSPROOF_BROWSER
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr int64_t kKeepFrames = 300;  // five seconds unused, then closed

std::string FindFace(bool bold) {
  const std::string pattern = std::string(kFamily) + (bold ? ":bold" : "");
  std::string family;
  std::string file = FindFontFile(pattern, &family);
  if (file.empty()) return file;
  if (family != kFamily) Log::Warning("Font " + pattern + " not found; using " + family + " instead");
  return file;
}

}  // namespace

#if NEWSPROOF_BROWSER
// A browser has no fontconfig: the page carries the two faces (web/Web.cmake packs them).
std::string FindFontFile(const std::string& pattern, std::string* family) {
  if (family) *family = kFamily;
  return pattern.ends_with(":bold") ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}
#else
std::string FindFontFile(const std::string& pattern, std::string* family) {
  if (!FcInit()) return {};
  FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!request) return {};
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, request, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcChar8* name = nullptr;
    if (family && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name) {
      *family = reinterpret_cast<char*>(name);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(request);
  return file;
}
#endif

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
    reported_[0] = reported_[1] = true;
    return;
  }
  regularFile_ = FindFace(false);
  boldFile_ = FindFace(true);
}

FontLibrary::~FontLibrary() {
  for (auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
}

void FontLibrary::EndFrame(bool sceneChanged) {
  std::erase_if(fonts_, [&](const auto& item) {
    const Open& open = item.second;
    const int64_t unused = frame_ - open.used;
    if (!open.font || (unused <= kKeepFrames && !(sceneChanged && unused > 0))) return false;
    TTF_CloseFont(open.font);
    return true;
  });
  ++frame_;
}

size_t FontLibrary::open() const {
  return static_cast<size_t>(std::count_if(fonts_.begin(), fonts_.end(), [](const auto& item) { return item.second.font; }));
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = frame_;
    return it->second.font;
  }
  const std::string& path = file(bold);
  TTF_Font* font = path.empty() || !TTF_WasInit() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && !reported_[bold]) {
    reported_[bold] = true;
    const std::string face = std::string(kFamily) + (bold ? " Bold" : "");
    Log::Error(path.empty() ? "Font not found: " + face + " (install fonts-dejavu-core)"
                            : "Cannot open the font " + path + ": " + TTF_GetError());
  }
  fonts_[key] = {font, frame_};
  return font;
}

}  // namespace eng
