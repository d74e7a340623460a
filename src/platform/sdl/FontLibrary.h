#pragma once
// The game's faces, opened once per pixel size: DejaVu Sans (and Bold), found through fontconfig, for
// every script it covers, and Noto's faces for the scripts it does not draw well or at all (Arabic,
// Devanagari, Chinese). Those ship with the game cut down to the characters its texts use (the
// content folder's fonts/, or the build's); fontconfig's full copies stand in when they are missing.
// A face that cannot be found is reported once; its text is then drawn with another face or not at
// all. A size no label has been painted at for a while is closed again (each open size holds its own
// tables and glyphs), and opened again when a label needs it.
#include <array>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// In the order a character that is in no face's own script looks for its glyph.
enum class Face { Main, Arabic, Devanagari, Cjk };
inline constexpr int kFaceCount = 4;

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // nullptr when the face is missing or cannot be opened at that size.
  TTF_Font* Get(bool bold, int pixelSize) { return Get(Face::Main, bold, pixelSize); }
  TTF_Font* Get(Face face, bool bold, int pixelSize);
  const std::string& file(bool bold) const { return file(Face::Main, bold); }
  const std::string& file(Face face, bool bold) const;
  // After a frame: closes the sizes not asked for in the last frames, or, when this frame was a new
  // scene's first, those it did not ask for.
  void EndFrame(bool sceneChanged);
  // Sizes open now.
  size_t open() const;

 private:
  struct Open {
    TTF_Font* font = nullptr;  // nullptr when it could not be opened (not tried again)
    int64_t used = 0;
  };
  struct FaceFile {
    std::string path;
    bool looked = false;  // found (or not) at the first need: the fallbacks cost a lookup each
    bool reported = false;
  };
  FaceFile& Find(Face face, bool bold) const;

  mutable std::array<FaceFile, 2 * kFaceCount> files_;
  std::map<std::tuple<int, bool, int>, Open> fonts_;
  int64_t frame_ = 0;
  bool started_ = false;
};

// The file fontconfig picks for a pattern such as "DejaVu Sans:bold", or "" when it picks none.
// family receives the family it actually found, which may be a stand-in.
std::string FindFontFile(const std::string& pattern, std::string* family = nullptr);

// The face's family ("Noto Sans Arabic") and the file its cut copy is shipped as.
const char* FamilyOf(Face face);
std::string ShippedFileOf(Face face, bool bold);

}  // namespace eng
