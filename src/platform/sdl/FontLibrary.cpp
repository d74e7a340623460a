/*
 * Finds the font file for each face and weight and keeps the SDL_ttf fonts opened from it, one per
 * pixel size. The main face is looked up at construction, the others when Find first needs them.
 * Get opens a size or returns the one already open and stamps it with the current frame; EndFrame,
 * called once after each frame, closes sizes by that stamp and advances the count. The library
 * owns the fonts, so a pointer from Get must not be kept past an EndFrame that may close it.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/app/PlatformCaps.h"
#if !NEWSPROOF_BROWSER
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <filesystem>

#include "platform/app/Content.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr int64_t kKeepFrames = 300;  // five seconds unused, then closed

std::string FindMainFace(bool bold) {
  const std::string pattern = std::string(kFamily) + (bold ? ":bold" : "");
  std::string family;
  std::string file = FindFontFile(pattern, &family);
  if (file.empty()) return file;
  if (family != kFamily) Log::Warning("Font " + pattern + " not found; using " + family + " instead");
  return file;
}

// The shipped cut copy (the installed content's, else the build's), else the system's full face.
std::string FindFallbackFace(Face face, bool bold) {
  std::vector<std::filesystem::path> folders{ContentDir() / "fonts"};
#ifdef NEWSPROOF_FONT_DIR
  folders.emplace_back(NEWSPROOF_FONT_DIR);
#endif
  // With an error code the file test does not throw; a folder that cannot be read just counts as
  // not having the file.
  std::error_code error;
  for (const auto& folder : folders) {
    const auto path = folder / ShippedFileOf(face, bold);
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  std::string family;
  std::string file = FindFontFile(std::string(FamilyOf(face)) + (bold ? ":bold" : ""), &family);
  return family == FamilyOf(face) ? file : std::string();  // a stand-in would only draw boxes
}

}  // namespace

const char* FamilyOf(Face face) {
  switch (face) {
    case Face::Arabic: return "Noto Sans Arabic";
    case Face::Devanagari: return "Noto Sans Devanagari";
    case Face::Cjk: return "Noto Sans CJK SC";
    default: return kFamily;
  }
}

// Arabic in bold gives "NotoSansArabic-Bold-cut.ttf"; the main face has neither "-cut" nor
// "-Regular", so its plain weight is "DejaVuSans.ttf".
std::string ShippedFileOf(Face face, bool bold) {
  // Named apart from the full faces of Debian's font packages, which they are cut from.
  const char* weight = bold ? "-Bold-cut" : "-Regular-cut";
  switch (face) {
    case Face::Arabic: return std::string("NotoSansArabic") + weight + ".ttf";
    case Face::Devanagari: return std::string("NotoSansDevanagari") + weight + ".ttf";
    case Face::Cjk: return std::string("NotoSansCJKsc") + weight + ".otf";
    default: return std::string("DejaVuSans") + (bold ? "-Bold" : "") + ".ttf";
  }
}

#if NEWSPROOF_BROWSER
// A browser has no fontconfig: the page carries the faces (web/Web.cmake packs them).
std::string FindFontFile(const std::string& pattern, std::string* family) {
  if (family) *family = kFamily;
  // Patterns for the other faces find nothing here, so in a browser those faces come only from the
  // folders FindFallbackFace tries first.
  if (!pattern.starts_with(kFamily)) return {};
  return pattern.ends_with(":bold") ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}
#else
std::string FindFontFile(const std::string& pattern, std::string* family) {
  if (!FcInit()) return {};
  FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!request) return {};
  // Fontconfig needs both substitutions done on the request before FcFontMatch can give a proper
  // match.
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, request, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    // The string belongs to the match pattern, so it is copied before the pattern is destroyed
    // below.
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
    // Marking every face as looked up and reported stops later searches and leaves this as the
    // only error logged.
    for (FaceFile& f : files_) f.looked = f.reported = true;
    return;
  }
  started_ = true;
  for (bool bold : {false, true}) {
    // Main is face 0, so this is the same slot Find computes: 0 for regular, 1 for bold.
    FaceFile& main = files_[bold];
    main.path = FindMainFace(bold);
    main.looked = true;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
}

FontLibrary::FaceFile& FontLibrary::Find(Face face, bool bold) const {
  // Two slots per face, regular then bold: Cjk bold is 3 * 2 + 1 = 7, the last of 8.
  FaceFile& f = files_[static_cast<size_t>(face) * 2 + bold];
  if (!f.looked) {
    // Set whatever the search finds, so a missing face costs one lookup and then stays an empty
    // path.
    f.looked = true;
    f.path = FindFallbackFace(face, bold);
  }
  return f;
}

const std::string& FontLibrary::file(Face face, bool bold) const { return Find(face, bold).path; }

void FontLibrary::EndFrame(bool sceneChanged) {
  std::erase_if(fonts_, [&](const auto& item) {
    const Open& open = item.second;
    const int64_t unused = frame_ - open.used;
    // A font asked for this frame has unused 0 and survives even a scene change. Otherwise, at
    // frame 1000 one last used at 700 stays and one from 699 is closed. Entries without a font are
    // kept, as they record that opening failed.
    if (!open.font || (unused <= kKeepFrames && !(sceneChanged && unused > 0))) return false;
    TTF_CloseFont(open.font);
    return true;
  });
  // Advanced after the sweep, so what Get stamps from here on belongs to the next frame.
  ++frame_;
}

size_t FontLibrary::open() const {
  return static_cast<size_t>(std::count_if(fonts_.begin(), fonts_.end(), [](const auto& item) { return item.second.font; }));
}

TTF_Font* FontLibrary::Get(Face face, bool bold, int pixelSize) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize);
  // A hit may hold nullptr from an earlier failure, which is returned without another try.
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = frame_;
    return it->second.font;
  }
  FaceFile& f = Find(face, bold);
  TTF_Font* font = f.path.empty() || !started_ || !TTF_WasInit() ? nullptr : TTF_OpenFont(f.path.c_str(), pixelSize);
  // Reported once per face and weight, not per size, or each new label size would log the same
  // failure again.
  if (!font && !f.reported) {
    f.reported = true;
    const std::string name = std::string(FamilyOf(face)) + (bold ? " Bold" : "");
    if (face == Face::Main) {
      Log::Error(f.path.empty() ? "Font not found: " + name + " (install fonts-dejavu-core)"
                                : "Cannot open the font " + f.path + ": " + TTF_GetError());
    } else {
      // Its script falls back to the game's face, which may draw it as boxes.
      Log::Warning(f.path.empty() ? "Font not found: " + name : "Cannot open the font " + f.path + ": " + TTF_GetError());
    }
  }
  fonts_[key] = {font, frame_};
  return font;
}

}  // namespace eng
