// An embedded outline font made from a font file in Debian's packages: the
// glyphs of the given characters, read with FreeType, on the 1024-unit EM square
// with y pointing down, plus what the texts need to lay them out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "swf/format/types.h"

namespace tovra::movie {

// The EM square every SWF glyph is drawn on.
constexpr int kEmSquare = 1024;

struct EmbeddedFont {
  swf::DefineFont font;
  swf::DefineFontInfo info;
  std::string characters;       // ascending, one per glyph
  std::vector<double> advances; // EM units, per glyph
  std::vector<swf::Rect> bounds;// EM units, per glyph (y down)

  // Glyph index of a character; throws when the font does not carry it.
  std::uint32_t GlyphOf(char c) const;
};

// `characters` must be ascending and distinct. Throws when the file cannot be
// read or lacks one of the characters.
EmbeddedFont LoadEmbeddedFont(const std::filesystem::path& file, const std::string& name,
                              const std::string& characters, std::uint16_t id);

// The distinct characters of `text`, ascending.
std::string DistinctCharacters(const std::string& text);

}  // namespace tovra::movie
