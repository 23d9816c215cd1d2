/*
 * Decodes the bodies of the font and static-text tags into the structures of types.h. The glyph
 * outlines of both font tags go through ReadGlyphs, which cuts a byte table at its stored offsets
 * into one bounded BitReader per glyph, so one glyph's shape cannot read into the next.
 * DefineFont2 then reads its code table and optional layout from a second reader that starts at
 * the code table's offset. Positions passed to FormatError and to each sub-reader add the table's
 * base, so errors report offsets in the file.
 */
#include "swf/format/font_text_reader.h"

#include <string>
#include <vector>

#include "swf/format/field_limits.h"
#include "swf/format/flags.h"
#include "swf/format/records.h"
#include "swf/format/shapes.h"

namespace tovra::swf {
namespace {

// Some writers count a terminating zero into the name's length.
std::string ReadFontName(BitReader& in) {
  // The length is one byte, so a name holds at most 255 bytes; every trailing zero is then
  // stripped, e.g. "Arial\0" of length 6 gives "Arial".
  std::size_t length = in.ReadU8();
  auto bytes = in.ReadBytes(length);
  std::string name(bytes.begin(), bytes.end());
  while (!name.empty() && name.back() == '\0') name.pop_back();
  return name;
}

std::vector<std::uint16_t> ReadCodes(BitReader& in, std::size_t count, bool wide) {
  std::vector<std::uint16_t> codes;
  // Narrow codes are widened to 16 bits, so callers see one type whatever the flag says.
  for (std::size_t i = 0; i < count; ++i) codes.push_back(wide ? in.ReadU16() : in.ReadU8());
  return codes;
}

// Glyph shapes addressed by offsets from the start of `table`; glyph i runs up
// to the next glyph's offset, the last one up to `end`.
std::vector<Shape> ReadGlyphs(const BitReader& at, std::span<const std::uint8_t> table,
                              std::size_t base, const std::vector<std::size_t>& offsets,
                              std::size_t end, std::size_t first_allowed) {
  std::vector<Shape> glyphs;
  // Starting at first_allowed rejects a first glyph whose offset points back into the offset table
  // itself.
  std::size_t previous = first_allowed;
  // This comes first so every subspan below stays inside table; in DefineFont2, end is the code
  // table's offset, and ReadDefineFont2 later takes a subspan at it.
  if (end > table.size()) at.Fail("glyph table runs past its tag");
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    std::size_t start = offsets[i];
    std::size_t stop = i + 1 < offsets.size() ? offsets[i + 1] : end;
    // Offsets may not decrease and must stay within end, while equal neighbours pass; e.g. offsets
    // {6, 10, 10} with end 20 give slices of 4, 0 and 10 bytes.
    if (start < previous || stop < start || stop > end) {
      throw FormatError("glyph offsets out of order or out of the tag", base + start);
    }
    // The second argument keeps the glyph reader's reported positions relative to the file.
    BitReader glyph(table.subspan(start, stop - start), base + start);
    glyphs.push_back(ReadGlyphShape(glyph));
    previous = start;
  }
  return glyphs;
}

}  // namespace

DefineFont ReadDefineFont(BitReader& body) {
  DefineFont font;
  font.id = body.ReadU16();
  // A body holding only the id has no offset table at all; WriteDefineFont produces exactly this
  // for a font with no glyphs.
  if (body.AtEnd()) return font;  // a font without glyphs
  std::size_t base = body.Offset();
  auto table = body.ReadBytes(body.Remaining());
  BitReader in(table, base);
  std::size_t first = in.ReadU16();
  // The first offset is also the table's size in bytes, two per glyph, so it must be even,
  // non-zero and inside the tag; e.g. 8 means four glyphs whose first shape starts at byte 8.
  if (first == 0 || first % 2 != 0 || first > table.size()) {
    throw FormatError("bad glyph offset table", base);
  }
  std::vector<std::size_t> offsets{first};
  // Entry 0 is already first, so this reads the remaining first / 2 - 1 entries.
  for (std::size_t i = 1; i < first / 2; ++i) offsets.push_back(in.ReadU16());
  font.glyphs = ReadGlyphs(in, table, base, offsets, table.size(), first);
  return font;
}

DefineFontInfo ReadDefineFontInfo(BitReader& body) {
  DefineFontInfo info;
  info.font_id = body.ReadU16();
  info.name = ReadFontName(body);
  info.flags = body.ReadU8();
  bool wide = info.flags & font_info_flag::kWideCodes;
  // The codes fill the rest of the tag; with wide codes an odd trailing byte is left unread.
  std::size_t count = body.Remaining() / (wide ? 2 : 1);
  info.codes = ReadCodes(body, count, wide);
  return info;
}

DefineFont2 ReadDefineFont2(BitReader& body) {
  DefineFont2 font;
  font.id = body.ReadU16();
  font.flags = body.ReadU8();
  font.language = body.ReadU8();
  font.name = ReadFontName(body);
  std::size_t count = body.ReadU16();
  bool wide_offsets = font.flags & font2_flag::kWideOffsets;
  bool wide_codes = font.flags & font2_flag::kWideCodes;

  std::size_t base = body.Offset();
  auto table = body.ReadBytes(body.Remaining());
  BitReader in(table, base);
  // Each offset is 4 bytes with the wide flag and 2 otherwise, counted from the start of the
  // offset table.
  auto read_offset = [&]() -> std::size_t { return wide_offsets ? in.ReadU32() : in.ReadU16(); };
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < count; ++i) offsets.push_back(read_offset());
  // A font without glyphs sometimes ends before the code table's offset, and
  // then has no layout either, whatever its flags say.
  if (count == 0 && in.AtEnd()) {
    // Clearing the bit keeps the returned flags in line with the missing layout.
    font.flags &= ~font2_flag::kHasLayout;
    return font;
  }
  std::size_t code_table = read_offset();
  // The bytes consumed so far are the glyph offsets plus the code table's offset; no glyph may
  // start inside them.
  std::size_t table_size = table.size() - in.Remaining();
  font.glyphs = ReadGlyphs(in, table, base, offsets, code_table, table_size);

  // Codes and layout follow the glyph shapes; whatever in has not consumed is ignored.
  BitReader rest(table.subspan(code_table), base + code_table);
  font.codes = ReadCodes(rest, count, wide_codes);
  if (font.flags & font2_flag::kHasLayout) {
    FontLayout layout;
    layout.ascent = rest.ReadU16();
    layout.descent = rest.ReadU16();
    layout.leading = rest.ReadS16();
    for (std::size_t i = 0; i < count; ++i) layout.advances.push_back(rest.ReadS16());
    for (std::size_t i = 0; i < count; ++i) layout.bounds.push_back(ReadRect(rest));
    // Kerning is for dynamic text, which this format layer does not carry: check
    // that the pairs fit the tag, then drop them.
    std::size_t pairs = rest.ReadU16();
    // Each pair is two codes of 2 bytes each with wide codes, or 1 byte each otherwise, plus a
    // 2-byte adjustment: 6 or 4 bytes.
    std::size_t pair_size = (wide_codes ? 4 : 2) + 2;
    if (pairs * pair_size > rest.Remaining()) rest.Fail("kerning table runs past its tag");
    font.layout = std::move(layout);
  }
  return font;
}

DefineText ReadDefineText(BitReader& body, int version) {
  DefineText text;
  text.version = version;
  // DefineText uses RGB record colours and DefineText2 RGBA, chosen by the version the caller
  // passes.
  ColorKind colors = version >= 2 ? ColorKind::kRgba : ColorKind::kRgb;
  text.id = body.ReadU16();
  text.bounds = ReadRect(body);
  text.matrix = ReadMatrix(body);
  int glyph_bits = body.ReadU8();
  int advance_bits = body.ReadU8();
  // The widths are stored as bytes and so could reach 255; capping them at kMaxFieldBits keeps
  // every ReadUB and ReadSB below within 32 bits.
  if (glyph_bits > kMaxFieldBits || advance_bits > kMaxFieldBits)
    body.Fail("glyph field wider than 32 bits");
  // A zero byte ends the record list; any non-zero byte starts a record.
  while (std::uint8_t flags = body.ReadU8()) {
    TextRecord record;
    if (flags & text_flag::kHasFont) record.font_id = body.ReadU16();
    if (flags & text_flag::kHasColor) record.color = ReadColor(body, colors);
    if (flags & text_flag::kHasX) record.x = body.ReadS16();
    if (flags & text_flag::kHasY) record.y = body.ReadS16();
    // The height belongs with the font but comes after the offsets, so it shares the kHasFont test
    // with the font id.
    if (flags & text_flag::kHasFont) record.height = body.ReadU16();
    std::size_t count = body.ReadU8();
    for (std::size_t i = 0; i < count; ++i) {
      GlyphEntry glyph;
      glyph.index = body.ReadUB(glyph_bits);
      glyph.advance = body.ReadSB(advance_bits);
      record.glyphs.push_back(glyph);
    }
    // Each record's glyph entries end padded to a byte, so the next flags byte starts aligned.
    body.Align();
    text.records.push_back(std::move(record));
  }
  return text;
}

}  // namespace tovra::swf
