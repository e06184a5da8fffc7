/*
 * Opens a face with FreeType and serves glyph placements from a cache. A miss renders the glyph,
 * finds room for it on a shelf of the atlas, doubles the atlas if there is none and, at the
 * largest size, clears it and starts over. The face holds one pixel size at a time, so whatever
 * depends on the size goes through SetSize first.
 */
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/AssetFolder.h"

namespace kr {

namespace {
// Made on first use and never freed, so the static default fonts can still release their faces at
// exit.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// The size fills the upper 32 bits and the code point the lower, so no two pairs collide: 'A' at
// 16 pixels is (16 << 32) | 65.
uint64_t Key(char32_t cp, int size) { return (static_cast<uint64_t>(size) << 32) | cp; }

}  // namespace

Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) {
    if (error) *error = path + ": cannot open as a font";
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  font->face_ = face;
  font->atlas_ = std::make_unique<Texture>(font->atlasSize_, font->atlasSize_, TextureFormat::R8,
                                          std::vector<uint8_t>(static_cast<size_t>(font->atlasSize_) * font->atlasSize_));
  return font;
}

// A file in the asset folder wins over the system copy. Both weights load on the first call, and a
// failed load is kept as null and not tried again. Bold falls back to regular, so the result is
// null only when the chosen fallback is missing too.
Font* Font::Default(bool bold) {
  auto load = [](const char* file) {
    std::filesystem::path asset = AssetFolder::File(std::string("fonts/") + file);
    std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
    auto f = Load(std::filesystem::exists(asset) ? asset.string() : system);
    return f;
  };
  static std::shared_ptr<Font> regular = load("DejaVuSans.ttf");
  static std::shared_ptr<Font> boldFont = load("DejaVuSans-Bold.ttf");
  return bold && boldFont ? boldFont.get() : regular.get();
}

void Font::SetSize(int pixelSize) {
  if (pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

float Font::Ascender(int pixelSize) {
  SetSize(pixelSize);
  // FreeType gives these metrics in 1/64 pixel: 832 means 13 pixels.
  return static_cast<FT_Face>(face_)->size->metrics.ascender / 64.0f;
}

float Font::Descender(int pixelSize) {
  SetSize(pixelSize);
  return static_cast<FT_Face>(face_)->size->metrics.descender / 64.0f;
}

float Font::LineHeight(int pixelSize) {
  SetSize(pixelSize);
  return static_cast<FT_Face>(face_)->size->metrics.height / 64.0f;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  FT_Face face = static_cast<FT_Face>(face_);
  if (!FT_HAS_KERNING(face)) return 0.0f;
  SetSize(pixelSize);
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
  return k.x / 64.0f;
}

// Places a w x h box and leaves one empty pixel to its right and below. In a 512 atlas with
// shelfX_ at 505, a width of 10 needs 516, so a new shelf opens under the tallest glyph of the
// current one. On false, x and y are untouched, and a retry after growing carries on from the
// shelf reached.
bool Font::Pack(int w, int h, int& x, int& y) {
  // Shelf packing: good enough for glyphs, which have similar heights per size.
  if (shelfX_ + w + 1 > atlasSize_) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > atlasSize_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

bool Font::GrowAtlas() {
  if (atlasSize_ >= kMaxAtlasSize) return false;
  int size = atlasSize_ * 2;
  const std::vector<uint8_t>& old = atlas_->Pixels();
  std::vector<uint8_t> grown(static_cast<size_t>(size) * size, 0);
  // Each row keeps its x and y in the wider picture, so cached glyphs stay valid in pixels.
  // Coordinates divided by the old atlas size do not.
  for (int row = 0; row < atlasSize_; ++row)
    std::copy_n(old.begin() + static_cast<size_t>(row) * atlasSize_, atlasSize_,
                grown.begin() + static_cast<size_t>(row) * size);
  atlasSize_ = size;
  atlas_->Resize(size, size, std::move(grown));
  return true;
}

// Also ends every reference GetGlyph has handed out, since they point into glyphs_. The atlas
// keeps its size.
void Font::ClearAtlas() {
  glyphs_.clear();
  std::vector<uint8_t>& pixels = atlas_->EditRows(0, atlasSize_);
  std::fill(pixels.begin(), pixels.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  generation_++;
}

const Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = Key(codePoint, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  FT_Face face = static_cast<FT_Face>(face_);
  SetSize(pixelSize);
  Glyph g;
  // When loading fails the empty glyph is cached all the same, so it is not tried again. A space
  // has an advance but no bitmap and takes no atlas room.
  if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.advance = slot->advance.x / 64.0f;
    if (g.width > 0 && g.height > 0) {
      int x = 0, y = 0;
      bool packed = Pack(g.width, g.height, x, y);
      while (!packed && GrowAtlas()) packed = Pack(g.width, g.height, x, y);
      if (!packed) {
        // Full at its largest: start over; text drawn later this frame re-rasterises what it needs.
        ClearAtlas();
        Pack(g.width, g.height, x, y);
      }
      g.x = x;
      g.y = y;
      // Fetched after packing, because growing replaces the pixels and changes atlasSize_, the row
      // stride used below.
      std::vector<uint8_t>& pixels = atlas_->EditRows(y, y + g.height);
      for (int row = 0; row < g.height; ++row)
        std::copy_n(bm.buffer + row * bm.pitch, g.width, pixels.begin() + static_cast<size_t>(y + row) * atlasSize_ + x);
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace kr
