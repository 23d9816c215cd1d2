#include "swf/format/writer.h"

#include <string>

#include "swf/format/bit_writer.h"
#include "swf/format/flags.h"
#include "swf/format/records.h"
#include "swf/format/shapes.h"
#include "swf/format/tag_codes.h"

namespace tovra::swf {
namespace {

constexpr std::uint8_t kSignature[] = {'F', 'W', 'S'};
constexpr std::size_t kMaxShortBody = 62;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

struct TagBody {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> bytes;
  bool long_header = false;  // always the long form, whatever the length
};

bool IsWide(const std::vector<std::uint16_t>& codes) {
  for (std::uint16_t c : codes) {
    if (c > 0xFF) return true;
  }
  return false;
}

void WriteCodes(BitWriter& out, const std::vector<std::uint16_t>& codes, bool wide) {
  for (std::uint16_t c : codes) {
    if (wide) {
      out.WriteU16(c);
    } else {
      out.WriteU8(static_cast<std::uint8_t>(c));
    }
  }
}

void WriteFontName(BitWriter& out, const std::string& name) {
  if (name.size() > 0xFF) out.Fail("font name longer than 255 bytes");
  out.WriteU8(static_cast<std::uint8_t>(name.size()));
  out.WriteBytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

std::vector<std::vector<std::uint8_t>> GlyphBytes(const std::vector<Shape>& glyphs) {
  std::vector<std::vector<std::uint8_t>> all;
  for (const Shape& glyph : glyphs) {
    BitWriter out;
    WriteGlyphShape(out, glyph);
    all.push_back(out.Take());
  }
  return all;
}

void WriteDefineFont(BitWriter& out, const DefineFont& font) {
  out.WriteU16(font.id);
  auto glyphs = GlyphBytes(font.glyphs);
  std::size_t offset = 2 * glyphs.size();
  for (const auto& glyph : glyphs) {
    if (offset > 0xFFFF) out.Fail("font too large for 16-bit glyph offsets");
    out.WriteU16(static_cast<std::uint16_t>(offset));
    offset += glyph.size();
  }
  for (const auto& glyph : glyphs) out.WriteBytes(glyph);
}

void WriteDefineFontInfo(BitWriter& out, const DefineFontInfo& info) {
  out.WriteU16(info.font_id);
  WriteFontName(out, info.name);
  std::uint8_t flags = info.flags;
  if (IsWide(info.codes)) flags |= font_info_flag::kWideCodes;
  out.WriteU8(flags);
  WriteCodes(out, info.codes, flags & font_info_flag::kWideCodes);
}

void WriteDefineFont2(BitWriter& out, const DefineFont2& font) {
  if (font.glyphs.size() > 0xFFFF) out.Fail("too many glyphs");
  auto glyphs = GlyphBytes(font.glyphs);
  std::size_t shapes_size = 0;
  for (const auto& glyph : glyphs) shapes_size += glyph.size();

  std::uint8_t flags = font.flags & ~font2_flag::kHasLayout;
  if (font.layout) flags |= font2_flag::kHasLayout;
  if (IsWide(font.codes)) flags |= font2_flag::kWideCodes;
  // The table holds one offset per glyph plus the code table's offset.
  if (2 * (glyphs.size() + 1) + shapes_size > 0xFFFF) flags |= font2_flag::kWideOffsets;
  bool wide_offsets = flags & font2_flag::kWideOffsets;
  std::size_t entry = wide_offsets ? 4 : 2;

  out.WriteU16(font.id);
  out.WriteU8(flags);
  out.WriteU8(font.language);
  WriteFontName(out, font.name);
  out.WriteU16(static_cast<std::uint16_t>(glyphs.size()));
  auto write_offset = [&](std::size_t offset) {
    if (wide_offsets) {
      out.WriteU32(static_cast<std::uint32_t>(offset));
    } else {
      out.WriteU16(static_cast<std::uint16_t>(offset));
    }
  };
  std::size_t offset = entry * (glyphs.size() + 1);
  for (const auto& glyph : glyphs) {
    write_offset(offset);
    offset += glyph.size();
  }
  write_offset(offset);
  for (const auto& glyph : glyphs) out.WriteBytes(glyph);
  if (font.codes.size() != font.glyphs.size()) out.Fail("code table and glyphs differ in count");
  WriteCodes(out, font.codes, flags & font2_flag::kWideCodes);
  if (font.layout) {
    const FontLayout& layout = *font.layout;
    if (layout.advances.size() != glyphs.size() || layout.bounds.size() != glyphs.size()) {
      out.Fail("font layout and glyphs differ in count");
    }
    out.WriteU16(layout.ascent);
    out.WriteU16(layout.descent);
    out.WriteS16(layout.leading);
    for (std::int16_t advance : layout.advances) out.WriteS16(advance);
    for (const Rect& bounds : layout.bounds) WriteRect(out, bounds);
    out.WriteU16(0);  // no kerning pairs
  }
}

void WriteDefineText(BitWriter& out, const DefineText& text) {
  ColorKind colors = text.version >= 2 ? ColorKind::kRgba : ColorKind::kRgb;
  std::uint32_t max_index = 0;
  int advance_bits = 0;
  for (const TextRecord& record : text.records) {
    for (const GlyphEntry& glyph : record.glyphs) {
      max_index = std::max(max_index, glyph.index);
      advance_bits = std::max(advance_bits, SignedBits(glyph.advance));
    }
  }
  int glyph_bits = UnsignedBits(max_index);
  out.WriteU16(text.id);
  WriteRect(out, text.bounds);
  WriteMatrix(out, text.matrix);
  out.WriteU8(static_cast<std::uint8_t>(glyph_bits));
  out.WriteU8(static_cast<std::uint8_t>(advance_bits));
  for (const TextRecord& record : text.records) {
    std::uint8_t flags = text_flag::kIsTextRecord;
    if (record.font_id) flags |= text_flag::kHasFont;
    if (record.color) flags |= text_flag::kHasColor;
    if (record.y) flags |= text_flag::kHasY;
    if (record.x) flags |= text_flag::kHasX;
    out.WriteU8(flags);
    if (record.font_id) out.WriteU16(*record.font_id);
    if (record.color) WriteColor(out, *record.color, colors);
    if (record.x) out.WriteS16(*record.x);
    if (record.y) out.WriteS16(*record.y);
    if (record.font_id) out.WriteU16(record.height);
    if (record.glyphs.size() > 0xFF) out.Fail("more than 255 glyphs in one text record");
    out.WriteU8(static_cast<std::uint8_t>(record.glyphs.size()));
    for (const GlyphEntry& glyph : record.glyphs) {
      out.WriteUB(glyph.index, glyph_bits);
      out.WriteSB(glyph.advance, advance_bits);
    }
    out.Align();
  }
  out.WriteU8(0);
}

void WritePlaceObject(BitWriter& out, const PlaceObject& place, std::uint16_t& code) {
  if (place.version == 1) {
    if (!place.character_id || place.move || place.ratio || place.name || place.clip_depth) {
      out.Fail("PlaceObject only places a character, with a matrix and colours");
    }
    code = tag_code::kPlaceObject;
    out.WriteU16(*place.character_id);
    out.WriteU16(place.depth);
    WriteMatrix(out, place.matrix.value_or(Matrix{}));
    if (place.color_transform) WriteColorTransform(out, *place.color_transform, false);
    return;
  }
  code = tag_code::kPlaceObject2;
  std::uint8_t flags = 0;
  if (place.move) flags |= place_flag::kMove;
  if (place.character_id) flags |= place_flag::kHasCharacter;
  if (place.matrix) flags |= place_flag::kHasMatrix;
  if (place.color_transform) flags |= place_flag::kHasColorTransform;
  if (place.ratio) flags |= place_flag::kHasRatio;
  if (place.name) flags |= place_flag::kHasName;
  if (place.clip_depth) flags |= place_flag::kHasClipDepth;
  out.WriteU8(flags);
  out.WriteU16(place.depth);
  if (place.character_id) out.WriteU16(*place.character_id);
  if (place.matrix) WriteMatrix(out, *place.matrix);
  if (place.color_transform) WriteColorTransform(out, *place.color_transform, true);
  if (place.ratio) out.WriteU16(*place.ratio);
  if (place.name) out.WriteString(*place.name);
  if (place.clip_depth) out.WriteU16(*place.clip_depth);
}

void WriteDoAction(BitWriter& out, const DoAction& actions) {
  for (const Action& action : actions.actions) {
    if (action.code == kActionEnd) out.Fail("action code 0 would end the list");
    out.WriteU8(action.code);
    if (action.code >= kFirstActionWithData) {
      if (action.data.size() > 0xFFFF) out.Fail("action data too long");
      out.WriteU16(static_cast<std::uint16_t>(action.data.size()));
      out.WriteBytes(action.data);
    } else if (!action.data.empty()) {
      out.Fail("an action below 0x80 carries no data");
    }
  }
  out.WriteU8(kActionEnd);
}

void AppendTag(std::vector<std::uint8_t>& file, const Tag& tag);

// End: code 0, empty body, so its header is two zero bytes.
void AppendEnd(std::vector<std::uint8_t>& file) { file.insert(file.end(), 2, 0); }

TagBody BodyOf(const Tag& tag) {
  TagBody body;
  BitWriter out;
  std::uint16_t& code = body.code;
  std::visit(
      Overloaded{
          [&](const SetBackgroundColor& t) {
            code = tag_code::kSetBackgroundColor;
            WriteColor(out, t.color, ColorKind::kRgb);
          },
          [&](const DefineShape& t) {
            static constexpr std::uint16_t kCodes[] = {tag_code::kDefineShape,
                                                       tag_code::kDefineShape2,
                                                       tag_code::kDefineShape3};
            if (t.version < 1 || t.version > 3) out.Fail("shape version must be 1, 2 or 3");
            code = kCodes[t.version - 1];
            out.WriteU16(t.id);
            WriteRect(out, t.bounds);
            WriteShapeWithStyle(out, t.shape, t.version);
          },
          [&](const JpegTables& t) {
            code = tag_code::kJpegTables;
            out.WriteBytes(t.data);
          },
          [&](const DefineBits& t) {
            code = tag_code::kDefineBits;
            body.long_header = true;
            out.WriteU16(t.id);
            out.WriteBytes(t.data);
          },
          [&](const DefineBitsJpeg2& t) {
            code = tag_code::kDefineBitsJpeg2;
            body.long_header = true;
            out.WriteU16(t.id);
            out.WriteBytes(t.data);
          },
          [&](const DefineBitsJpeg3& t) {
            code = tag_code::kDefineBitsJpeg3;
            body.long_header = true;
            out.WriteU16(t.id);
            out.WriteU32(static_cast<std::uint32_t>(t.data.size()));
            out.WriteBytes(t.data);
            out.WriteBytes(t.alpha_zlib);
          },
          [&](const DefineBitsLossless& t) {
            code = t.has_alpha ? tag_code::kDefineBitsLossless2 : tag_code::kDefineBitsLossless;
            body.long_header = true;
            out.WriteU16(t.id);
            out.WriteU8(t.format);
            out.WriteU16(t.width);
            out.WriteU16(t.height);
            if (t.format == kPaletteFormat) {
              if (t.palette_size < 1 || t.palette_size > 256) out.Fail("palette size not 1..256");
              out.WriteU8(static_cast<std::uint8_t>(t.palette_size - 1));
            } else if (t.format != kPix15Format && t.format != kPix32Format) {
              out.Fail("unknown bitmap format");
            }
            out.WriteBytes(t.zlib_data);
          },
          [&](const DefineFont& t) {
            code = tag_code::kDefineFont;
            WriteDefineFont(out, t);
          },
          [&](const DefineFontInfo& t) {
            code = tag_code::kDefineFontInfo;
            WriteDefineFontInfo(out, t);
          },
          [&](const DefineFont2& t) {
            code = tag_code::kDefineFont2;
            WriteDefineFont2(out, t);
          },
          [&](const DefineText& t) {
            code = t.version >= 2 ? tag_code::kDefineText2 : tag_code::kDefineText;
            WriteDefineText(out, t);
          },
          [&](const DefineSprite& t) {
            code = tag_code::kDefineSprite;
            out.WriteU16(t.id);
            out.WriteU16(t.frame_count);
            std::vector<std::uint8_t> nested;
            for (const Tag& inner : t.tags) AppendTag(nested, inner);
            AppendEnd(nested);
            out.WriteBytes(nested);
          },
          [&](const PlaceObject& t) { WritePlaceObject(out, t, code); },
          [&](const RemoveObject& t) {
            code = t.character_id ? tag_code::kRemoveObject : tag_code::kRemoveObject2;
            if (t.character_id) out.WriteU16(*t.character_id);
            out.WriteU16(t.depth);
          },
          [&](const ShowFrame&) { code = tag_code::kShowFrame; },
          [&](const FrameLabel& t) {
            code = tag_code::kFrameLabel;
            out.WriteString(t.name);
          },
          [&](const DoAction& t) {
            code = tag_code::kDoAction;
            WriteDoAction(out, t);
          },
          [&](const UnknownTag& t) {
            if (t.code > tag_code::kMaxCode) out.Fail("tag code out of range");
            if (t.code == tag_code::kEnd) out.Fail("End is implied, not a tag of the list");
            code = t.code;
            out.WriteBytes(t.body);
          },
      },
      tag.body);
  body.bytes = out.Take();
  return body;
}

void AppendTag(std::vector<std::uint8_t>& file, const Tag& tag) {
  TagBody body = BodyOf(tag);
  BitWriter out;
  std::uint16_t head = static_cast<std::uint16_t>(body.code << tag_code::kCodeShift);
  if (body.long_header || body.bytes.size() > kMaxShortBody) {
    if (body.bytes.size() > 0xFFFFFFFFu) throw FormatError("tag too long", file.size());
    out.WriteU16(head | tag_code::kLongLength);
    out.WriteU32(static_cast<std::uint32_t>(body.bytes.size()));
  } else {
    out.WriteU16(head | static_cast<std::uint16_t>(body.bytes.size()));
  }
  file.insert(file.end(), out.Bytes().begin(), out.Bytes().end());
  file.insert(file.end(), body.bytes.begin(), body.bytes.end());
}

}  // namespace

std::vector<std::uint8_t> WriteTag(const Tag& tag) {
  std::vector<std::uint8_t> bytes;
  AppendTag(bytes, tag);
  return bytes;
}

std::vector<std::uint8_t> WriteMovie(const Movie& movie) {
  BitWriter header;
  header.WriteBytes(kSignature);
  header.WriteU8(movie.version);
  header.WriteU32(0);  // FileLength, filled in below
  WriteRect(header, movie.frame_size);
  header.WriteU16(movie.frame_rate);
  header.WriteU16(movie.frame_count);
  std::vector<std::uint8_t> file = header.Take();
  for (const Tag& tag : movie.tags) AppendTag(file, tag);
  AppendEnd(file);
  if (file.size() > 0xFFFFFFFFu) throw FormatError("movie too long", file.size());
  std::uint32_t length = static_cast<std::uint32_t>(file.size());
  constexpr std::size_t kFileLengthOffset = 4;
  for (int i = 0; i < 4; ++i) file[kFileLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

}  // namespace tovra::swf
