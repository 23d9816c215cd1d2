/*
 * Turns Movie and Tag data back into SWF bytes. BodyOf encodes each tag body into its own writer
 * and picks the tag code from the variant and its version fields. AppendTag then puts a short or
 * long header ahead of that body. DefineSprite recurses through AppendTag for its nested timeline.
 * WriteMovie writes the header with a zero FileLength, appends every tag and the End tag, then
 * patches the length once the total is known.
 */
#include "swf/format/writer.h"

#include <string>

#include "swf/format/bit_writer.h"
#include "swf/format/field_limits.h"
#include "swf/format/flags.h"
#include "swf/format/font_text_writer.h"
#include "swf/format/records.h"
#include "swf/format/shapes.h"
#include "swf/format/tag_codes.h"

namespace tovra::swf {
namespace {

// This is the uncompressed signature, so the tags follow the header as plain bytes.
constexpr std::uint8_t kSignature[] = {'F', 'W', 'S'};
// A short header's 6-bit length holds 0..62, because 63 marks a following 32-bit length. A 63-byte
// body therefore already needs the long form.
constexpr std::size_t kMaxShortBody = 62;

// Joins BodyOf's per-type lambdas into one visitor for std::visit.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A tag's code and encoded body, held before its header is written.
struct TagBody {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> bytes;
  bool long_header = false;  // always the long form, whatever the length
};

// Sets code as it writes. Version 1 writes tag 4, which has no flags: character and depth, a
// matrix that is always present (identity when absent), and an optional colour transform without
// alpha. Any other version writes tag 26.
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
  // Each flag marks one optional field. The fields follow flags and depth in this fixed order, so
  // the flags and the writes below must agree.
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
  // This colour transform carries alpha; the version 1 form above writes it without alpha.
  if (place.color_transform) WriteColorTransform(out, *place.color_transform, true);
  if (place.ratio) out.WriteU16(*place.ratio);
  if (place.name) out.WriteString(*place.name);
  if (place.clip_depth) out.WriteU16(*place.clip_depth);
}

// Writes the action list and its closing zero code. Codes from kFirstActionWithData on get a
// 16-bit length and then their data.
void WriteDoAction(BitWriter& out, const DoAction& actions) {
  for (const Action& action : actions.actions) {
    // A code of 0 inside the list would end the list early when it is read.
    if (action.code == kActionEnd) out.Fail("action code 0 would end the list");
    out.WriteU8(action.code);
    if (action.code >= kFirstActionWithData) {
      if (action.data.size() > kMaxU16) out.Fail("action data too long");
      out.WriteU16(static_cast<std::uint16_t>(action.data.size()));
      out.WriteBytes(action.data);
    } else if (!action.data.empty()) {
      out.Fail("an action below 0x80 carries no data");
    }
  }
  out.WriteU8(kActionEnd);
}

// Declared ahead because DefineSprite's body recurses into AppendTag.
void AppendTag(std::vector<std::uint8_t>& file, const Tag& tag);

// End: code 0, empty body, so its header is two zero bytes.
void AppendEnd(std::vector<std::uint8_t>& file) { file.insert(file.end(), 2, 0); }

// Encodes one tag's body. Each lambda sets code and, for the bitmap tags, long_header. The body is
// encoded before the header because the header needs the body's length.
TagBody BodyOf(const Tag& tag) {
  TagBody body;
  BitWriter out;
  std::uint16_t& code = body.code;
  std::visit(Overloaded{
                 [&](const SetBackgroundColor& t) {
                   code = tag_code::kSetBackgroundColor;
                   WriteColor(out, t.color, ColorKind::kRgb);
                 },
                 [&](const DefineShape& t) {
                   // Versions 1, 2 and 3 map to tags 2, 22 and 32; the version is checked before
                   // it indexes kCodes.
                   static constexpr std::uint16_t kCodes[] = {
                       tag_code::kDefineShape, tag_code::kDefineShape2, tag_code::kDefineShape3};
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
                   // The JPEG byte count comes first so that the start of the alpha data can be
                   // found. The zlib alpha runs to the end of the body.
                   out.WriteU32(static_cast<std::uint32_t>(t.data.size()));
                   out.WriteBytes(t.data);
                   out.WriteBytes(t.alpha_zlib);
                 },
                 [&](const DefineBitsLossless& t) {
                   code =
                       t.has_alpha ? tag_code::kDefineBitsLossless2 : tag_code::kDefineBitsLossless;
                   body.long_header = true;
                   out.WriteU16(t.id);
                   out.WriteU8(t.format);
                   out.WriteU16(t.width);
                   out.WriteU16(t.height);
                   if (t.format == kPaletteFormat) {
                     if (t.palette_size < 1 || t.palette_size > 256)
                       out.Fail("palette size not 1..256");
                     // Stored as the count minus one, so 256 entries fit in a byte as 255 and a
                     // single entry is stored as 0.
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
                   // Nested tags get full headers and their own End, then go into the sprite body
                   // as plain bytes.
                   std::vector<std::uint8_t> nested;
                   for (const Tag& inner : t.tags) AppendTag(nested, inner);
                   AppendEnd(nested);
                   out.WriteBytes(nested);
                 },
                 [&](const PlaceObject& t) { WritePlaceObject(out, t, code); },
                 [&](const RemoveObject& t) {
                   // A character id selects tag 5, which stores the id before the depth. Without
                   // one, tag 28 stores only the depth.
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
                   // The code must fit the 10 bits above the 6-bit length, so it can be at most
                   // kMaxCode, which is 0xFFFF >> 6 = 1023.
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

// For example, SetBackgroundColor has code 9 and a 3-byte body, so head is 9 << 6 = 576 and the
// short header is 576 | 3 = 579. A 63-byte body, or any bitmap tag, writes head | 63 followed by
// the 32-bit length.
void AppendTag(std::vector<std::uint8_t>& file, const Tag& tag) {
  TagBody body = BodyOf(tag);
  BitWriter out;
  std::uint16_t head = static_cast<std::uint16_t>(body.code << tag_code::kCodeShift);
  if (body.long_header || body.bytes.size() > kMaxShortBody) {
    // The offset reported is the file size before this tag, which is where its header would start.
    if (body.bytes.size() > kMaxU32) throw FormatError("tag too long", file.size());
    out.WriteU16(head | tag_code::kLongLength);
    out.WriteU32(static_cast<std::uint32_t>(body.bytes.size()));
  } else {
    out.WriteU16(head | static_cast<std::uint16_t>(body.bytes.size()));
  }
  file.insert(file.end(), out.Bytes().begin(), out.Bytes().end());
  file.insert(file.end(), body.bytes.begin(), body.bytes.end());
}

}  // namespace

// Encodes one tag with its header, as AppendTag does inside a movie.
std::vector<std::uint8_t> WriteTag(const Tag& tag) {
  std::vector<std::uint8_t> bytes;
  AppendTag(bytes, tag);
  return bytes;
}

std::vector<std::uint8_t> WriteMovie(const Movie& movie) {
  BitWriter header;
  header.WriteBytes(kSignature);
  header.WriteU8(movie.version);
  // FileLength sits at offset 4, after the three signature bytes and the version byte.
  header.WriteU32(0);  // FileLength, filled in below
  WriteRect(header, movie.frame_size);
  header.WriteU16(movie.frame_rate);
  header.WriteU16(movie.frame_count);
  std::vector<std::uint8_t> file = header.Take();
  for (const Tag& tag : movie.tags) AppendTag(file, tag);
  AppendEnd(file);
  // The length covers the whole file, header and End tag included.
  if (file.size() > kMaxU32) throw FormatError("movie too long", file.size());
  std::uint32_t length = static_cast<std::uint32_t>(file.size());
  constexpr std::size_t kFileLengthOffset = 4;
  // Written low byte first, since SWF's 32-bit fields are little-endian.
  for (int i = 0; i < 4; ++i)
    file[kFileLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

}  // namespace tovra::swf
