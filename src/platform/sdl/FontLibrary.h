#pragma once
// The game's two faces, DejaVu Sans and DejaVu Sans Bold, found through fontconfig and opened once
// per pixel size. A face that cannot be found is reported once; its text is then not drawn. A size no
// label has been painted at for a while is closed again (each open size holds its own tables and
// glyphs), and opened again when a label needs it.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // nullptr when the face is missing or cannot be opened at that size.
  TTF_Font* Get(bool bold, int pixelSize);
  const std::string& file(bool bold) const { return bold ? boldFile_ : regularFile_; }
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
  std::string regularFile_, boldFile_;
  std::map<std::pair<bool, int>, Open> fonts_;
  int64_t frame_ = 0;
  bool reported_[2] = {false, false};
};

// The file fontconfig picks for a pattern such as "DejaVu Sans:bold", or "" when it picks none.
// family receives the family it actually found, which may be a stand-in.
std::string FindFontFile(const std::string& pattern, std::string* family = nullptr);

}  // namespace eng
