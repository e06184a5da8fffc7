// A TrueType face rasterised by FreeType into a glyph atlas on demand, one cache entry per pixel size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace kr {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels
  int bearingX = 0, bearingY = 0;           // from the pen position to the bitmap's left and top
  float advance = 0.0f;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null and `error` set (naming the file) when it cannot be opened as a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
  // The game's fonts from assets/fonts (regular or bold), loaded once.
  static Font* Default(bool bold = false);

  const std::string& Path() const { return path_; }
  // Rasterises into the atlas the first time a code point is asked for at a size.
  const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  float Ascender(int pixelSize);
  float Descender(int pixelSize);  // negative: below the baseline
  float LineHeight(int pixelSize);

  // The atlas texture with every glyph rasterised so far. It starts small and doubles up to
  // kMaxAtlasSize as glyphs are added; glyph positions are in pixels and stay valid when it grows.
  Texture& Atlas() { return *atlas_; }
  int AtlasSize() const { return atlasSize_; }
  static constexpr int kFirstAtlasSize = 512;
  static constexpr int kMaxAtlasSize = 2048;
  // Bumps whenever the atlas was cleared; glyph positions taken before are stale then.
  uint32_t AtlasGeneration() const { return generation_; }

 private:
  Font() = default;
  void SetSize(int pixelSize);
  bool Pack(int w, int h, int& x, int& y);
  void ClearAtlas();
  bool GrowAtlas();

  std::string path_;
  void* face_ = nullptr;  // FT_Face
  int currentSize_ = 0;
  int atlasSize_ = kFirstAtlasSize;
  std::unique_ptr<Texture> atlas_;  // holds the only CPU copy of the atlas
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  uint32_t generation_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace kr
