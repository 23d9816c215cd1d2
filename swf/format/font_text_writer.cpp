/*
 * Encodes the font and static-text structures back into tag bodies, in the layouts
 * font_text_reader reads. Each glyph is first written into its own BitWriter by GlyphBytes, so its
 * byte length is known before the offset table that precedes the glyphs is emitted. Widths the
 * file records in flags or bit-count fields (wide codes, wide offsets, glyph and advance bits) are
 * derived from the data here, setting any flag the input leaves clear, and out.Fail reports values
 * that do not fit their fields.
 */
#include "swf/format/font_text_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "swf/format/field_limits.h"
#include "swf/format/flags.h"
#include "swf/format/records.h"
#include "swf/format/shapes.h"

namespace tovra::swf {
namespace {

// True as soon as one code needs more than 8 bits; an empty list gives false.
bool IsWide(const std::vector<std::uint16_t>& codes) {
  for (std::uint16_t c : codes) {
    if (c > kMaxU8) return true;
  }
  return false;
}

void WriteCodes(BitWriter& out, const std::vector<std::uint16_t>& codes, bool wide) {
  for (std::uint16_t c : codes) {
    if (wide) {
      out.WriteU16(c);
    } else {
      // Narrow mode is chosen only when IsWide found every code below 256, so this cast keeps the
      // value.
      out.WriteU8(static_cast<std::uint8_t>(c));
    }
  }
}

void WriteFontName(BitWriter& out, const std::string& name) {
  // The length goes out as one byte, as ReadFontName reads it; no terminating zero is added.
  if (name.size() > kMaxU8) out.Fail("font name longer than 255 bytes");
  out.WriteU8(static_cast<std::uint8_t>(name.size()));
  out.WriteBytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

std::vector<std::vector<std::uint8_t>> GlyphBytes(const std::vector<Shape>& glyphs) {
  std::vector<std::vector<std::uint8_t>> all;
  for (const Shape& glyph : glyphs) {
    BitWriter out;
    // A fresh writer per glyph gives each shape its own byte padding and a byte vector whose size
    // fixes the next offset.
    WriteGlyphShape(out, glyph);
    all.push_back(out.Take());
  }
  return all;
}

}  // namespace

void WriteDefineFont(BitWriter& out, const DefineFont& font) {
  out.WriteU16(font.id);
  auto glyphs = GlyphBytes(font.glyphs);
  // The offset table holds one 2-byte entry per glyph, so the first shape begins right after it;
  // e.g. three glyphs of 10, 12 and 8 bytes get offsets 6, 16 and 28.
  std::size_t offset = 2 * glyphs.size();
  for (const auto& glyph : glyphs) {
    // Only starting offsets must fit 16 bits; the last glyph may extend beyond byte 65535.
    if (offset > kMaxU16) out.Fail("font too large for 16-bit glyph offsets");
    out.WriteU16(static_cast<std::uint16_t>(offset));
    offset += glyph.size();
  }
  // With no glyphs only the id is written, which ReadDefineFont reads back as a font without
  // glyphs.
  for (const auto& glyph : glyphs) out.WriteBytes(glyph);
}

void WriteDefineFontInfo(BitWriter& out, const DefineFontInfo& info) {
  out.WriteU16(info.font_id);
  WriteFontName(out, info.name);
  std::uint8_t flags = info.flags;
  // A wide flag set in the input is kept; the flag is only added when some code exceeds 255, so no
  // code is cut to 8 bits.
  if (IsWide(info.codes)) flags |= font_info_flag::kWideCodes;
  out.WriteU8(flags);
  WriteCodes(out, info.codes, flags & font_info_flag::kWideCodes);
}

void WriteDefineFont2(BitWriter& out, const DefineFont2& font) {
  // Checked before anything is written, since the glyph count goes out below as a UI16.
  if (font.glyphs.size() > kMaxU16) out.Fail("too many glyphs");
  auto glyphs = GlyphBytes(font.glyphs);
  std::size_t shapes_size = 0;
  for (const auto& glyph : glyphs) shapes_size += glyph.size();

  // The layout bit comes only from whether a layout is present, whatever the input flags said.
  std::uint8_t flags = font.flags & ~font2_flag::kHasLayout;
  if (font.layout) flags |= font2_flag::kHasLayout;
  if (IsWide(font.codes)) flags |= font2_flag::kWideCodes;
  // The table holds one offset per glyph plus the code table's offset.
  if (2 * (glyphs.size() + 1) + shapes_size > kMaxU16) flags |= font2_flag::kWideOffsets;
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
  // Offsets count from the start of the offset table, which holds entry bytes per glyph plus one
  // entry for the code table's offset.
  std::size_t offset = entry * (glyphs.size() + 1);
  for (const auto& glyph : glyphs) {
    write_offset(offset);
    offset += glyph.size();
  }
  // The code table's offset is written even with zero glyphs; ReadDefineFont2 also accepts a body
  // that stops before it.
  write_offset(offset);
  for (const auto& glyph : glyphs) out.WriteBytes(glyph);
  // ReadDefineFont2 takes the number of codes from the glyph count, so the two must match.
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
    // The reader checks the kerning count against the tag but keeps no pairs, so zero is always
    // written.
    out.WriteU16(0);  // no kerning pairs
  }
}

void WriteDefineText(BitWriter& out, const DefineText& text) {
  ColorKind colors = text.version >= 2 ? ColorKind::kRgba : ColorKind::kRgb;
  // Both widths are the widest any entry of any record needs, since the tag stores one pair of
  // widths for all records.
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
    // kIsTextRecord keeps every flags byte non-zero, so no record can be taken for the zero byte
    // that ends the list.
    std::uint8_t flags = text_flag::kIsTextRecord;
    if (record.font_id) flags |= text_flag::kHasFont;
    if (record.color) flags |= text_flag::kHasColor;
    if (record.y) flags |= text_flag::kHasY;
    if (record.x) flags |= text_flag::kHasX;
    out.WriteU8(flags);
    if (record.font_id) out.WriteU16(*record.font_id);
    if (record.color) WriteColor(out, *record.color, colors);
    // x, then y, then height: the order ReadDefineText reads them in, which differs from the order
    // of the flag bits.
    if (record.x) out.WriteS16(*record.x);
    if (record.y) out.WriteS16(*record.y);
    if (record.font_id) out.WriteU16(record.height);
    // The count goes out as one byte, as ReadDefineText reads it.
    if (record.glyphs.size() > kMaxU8) out.Fail("more than 255 glyphs in one text record");
    out.WriteU8(static_cast<std::uint8_t>(record.glyphs.size()));
    for (const GlyphEntry& glyph : record.glyphs) {
      out.WriteUB(glyph.index, glyph_bits);
      out.WriteSB(glyph.advance, advance_bits);
    }
    // Pads after each record's glyph entries, where the reader aligns too.
    out.Align();
  }
  // The zero byte that ends the record list.
  out.WriteU8(0);
}

}  // namespace tovra::swf
