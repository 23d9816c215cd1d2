/*
 * Parses an uncompressed SWF movie: ReadMovie checks the fixed header, reads the frame rectangle,
 * rate and count, then ReadTags walks the tag stream up to its End tag. Each tag's body is handed
 * to a decoder as its own BitReader limited to the length in the tag header, so a decoder can
 * neither run into the next tag nor shift where it starts. ReadControlTag decodes timeline tags
 * everywhere and ReadTopLevelTag definitions only outside sprites; any tag neither decodes is kept
 * as raw bytes in an UnknownTag. DefineSprite recurses into ReadTags for its own tag list.
 */
#include "swf/format/reader.h"

#include <string>

#include "swf/format/bit_reader.h"
#include "swf/format/flags.h"
#include "swf/format/font_text_reader.h"
#include "swf/format/records.h"
#include "swf/format/shapes.h"
#include "swf/format/tag_codes.h"

namespace tovra::swf {
namespace {

constexpr std::size_t kSignatureSize = 3;
// 3 signature bytes, 1 version byte and the 4-byte FileLength; the frame rectangle follows them.
constexpr std::size_t kFixedHeaderSize = 8;  // signature, version, FileLength

struct TagHeader {
  std::uint16_t code;
  std::size_t offset;  // of the header
  BitReader body;
};

// A short length equal to kLongLength means the real length follows as a UI32, after the 2-byte
// head.
TagHeader ReadTagHeader(BitReader& in) {
  std::size_t offset = in.Offset();
  std::uint16_t head = in.ReadU16();
  std::uint16_t code = head >> tag_code::kCodeShift;
  std::size_t length = head & tag_code::kShortLengthMask;
  if (length == tag_code::kLongLength) length = in.ReadU32();
  // Checked before Sub so the body reader never spans more than the bytes left; a UI32 length
  // could otherwise claim up to 4 GiB.
  if (length > in.Remaining()) {
    throw FormatError("tag " + std::to_string(code) + " runs past the end of its data", offset);
  }
  return {code, offset, in.Sub(length)};
}

PlaceObject ReadPlaceObject(BitReader& in) {
  PlaceObject place;
  place.version = 1;
  place.character_id = in.ReadU16();
  place.depth = in.ReadU16();
  place.matrix = ReadMatrix(in);
  // PlaceObject has no flags: the colour transform is present only when bytes remain after the
  // matrix, and it is the form without alpha terms.
  if (!in.AtEnd()) place.color_transform = ReadColorTransform(in, false);
  return place;
}

PlaceObject ReadPlaceObject2(BitReader& in) {
  PlaceObject place;
  place.version = 2;
  std::uint8_t flags = in.ReadU8();
  place.move = flags & place_flag::kMove;
  place.depth = in.ReadU16();
  // After the depth, the optional fields follow in increasing order of their flag bits, from
  // character id to clip depth.
  if (flags & place_flag::kHasCharacter) place.character_id = in.ReadU16();
  if (flags & place_flag::kHasMatrix) place.matrix = ReadMatrix(in);
  if (flags & place_flag::kHasColorTransform) place.color_transform = ReadColorTransform(in, true);
  if (flags & place_flag::kHasRatio) place.ratio = in.ReadU16();
  if (flags & place_flag::kHasName) place.name = in.ReadString();
  if (flags & place_flag::kHasClipDepth) place.clip_depth = in.ReadU16();
  // Clip actions (event handlers) come last; nothing here runs them.
  return place;
}

DoAction ReadDoAction(BitReader& in) {
  DoAction actions;
  // A zero code is the end marker and is not stored; codes below kFirstActionWithData carry no
  // length field and no data.
  while (std::uint8_t code = in.ReadU8()) {
    Action action;
    action.code = code;
    if (code >= kFirstActionWithData) {
      std::size_t length = in.ReadU16();
      auto data = in.ReadBytes(length);
      action.data.assign(data.begin(), data.end());
    }
    actions.actions.push_back(std::move(action));
  }
  return actions;
}

// Takes every unread byte of in, copying them into a vector that does not refer to the file
// buffer.
std::vector<std::uint8_t> Rest(BitReader& in) {
  auto bytes = in.ReadBytes(in.Remaining());
  return {bytes.begin(), bytes.end()};
}

DefineBitsLossless ReadDefineBitsLossless(BitReader& in, bool has_alpha) {
  DefineBitsLossless bits;
  bits.has_alpha = has_alpha;
  bits.id = in.ReadU16();
  // Kept from before the format byte so the error below points at that byte rather than past the
  // width and height.
  std::size_t format_offset = in.Offset();
  bits.format = in.ReadU8();
  bits.width = in.ReadU16();
  bits.height = in.ReadU16();
  if (bits.format == kPaletteFormat) {
    // The stored byte is the entry count minus one, so 255 means 256 entries, which needs a UI16.
    bits.palette_size = static_cast<std::uint16_t>(in.ReadU8() + 1);
  } else if (bits.format != kPix15Format && bits.format != kPix32Format) {
    throw FormatError("unknown lossless bitmap format " + std::to_string(bits.format),
                      format_offset);
  }
  // The pixel data stays zlib-compressed; nothing here inflates it.
  bits.zlib_data = Rest(in);
  return bits;
}

DefineBitsJpeg3 ReadDefineBitsJpeg3(BitReader& in) {
  DefineBitsJpeg3 bits;
  bits.id = in.ReadU16();
  // A UI32 count of JPEG bytes, checked against the tag because the alpha data follows them.
  std::size_t jpeg_size = in.ReadU32();
  if (jpeg_size > in.Remaining()) in.Fail("JPEG data runs past its tag");
  auto jpeg = in.ReadBytes(jpeg_size);
  bits.data.assign(jpeg.begin(), jpeg.end());
  // Whatever follows the JPEG data is the zlib-compressed alpha, possibly empty.
  bits.alpha_zlib = Rest(in);
  return bits;
}

// Declared ahead because ReadDefineSprite and ReadTags call each other.
std::vector<Tag> ReadTags(BitReader& in, bool in_sprite);

DefineSprite ReadDefineSprite(BitReader& in) {
  DefineSprite sprite;
  sprite.id = in.ReadU16();
  sprite.frame_count = in.ReadU16();
  // The sprite's tags run to their own End tag inside this tag's body, and in_sprite limits them
  // to control tags.
  sprite.tags = ReadTags(in, true);
  return sprite;
}

// Tags that make up a timeline, allowed at the top and inside sprites.
bool ReadControlTag(std::uint16_t code, BitReader& in, Tag& tag) {
  switch (code) {
    case tag_code::kShowFrame:
      tag.body = ShowFrame{};
      return true;
    case tag_code::kPlaceObject:
      tag.body = ReadPlaceObject(in);
      return true;
    case tag_code::kPlaceObject2:
      tag.body = ReadPlaceObject2(in);
      return true;
    case tag_code::kRemoveObject: {
      RemoveObject remove;
      remove.character_id = in.ReadU16();
      remove.depth = in.ReadU16();
      tag.body = remove;
      return true;
    }
    case tag_code::kRemoveObject2:
      tag.body = RemoveObject{in.ReadU16(), std::nullopt};
      return true;
    case tag_code::kDoAction:
      tag.body = ReadDoAction(in);
      return true;
    case tag_code::kFrameLabel:
      tag.body = FrameLabel{in.ReadString()};
      return true;
    default:
      return false;
  }
}

// Definitions and other top-level tags.
bool ReadTopLevelTag(std::uint16_t code, BitReader& in, Tag& tag) {
  switch (code) {
    case tag_code::kSetBackgroundColor:
      // SetBackgroundColor always stores an RGB colour.
      tag.body = SetBackgroundColor{ReadColor(in, ColorKind::kRgb)};
      return true;
    case tag_code::kDefineShape:
    case tag_code::kDefineShape2:
    case tag_code::kDefineShape3: {
      DefineShape shape;
      // The version selects RGB or RGBA colours and whether a 0xFF style count is followed by a
      // UI16 in ReadShapeWithStyle.
      shape.version = code == tag_code::kDefineShape ? 1 : code == tag_code::kDefineShape2 ? 2 : 3;
      shape.id = in.ReadU16();
      shape.bounds = ReadRect(in);
      shape.shape = ReadShapeWithStyle(in, shape.version);
      tag.body = std::move(shape);
      return true;
    }
    case tag_code::kJpegTables:
      tag.body = JpegTables{Rest(in)};
      return true;
    case tag_code::kDefineBits: {
      std::uint16_t id = in.ReadU16();
      tag.body = DefineBits{id, Rest(in)};
      return true;
    }
    case tag_code::kDefineBitsJpeg2: {
      std::uint16_t id = in.ReadU16();
      tag.body = DefineBitsJpeg2{id, Rest(in)};
      return true;
    }
    case tag_code::kDefineBitsJpeg3:
      tag.body = ReadDefineBitsJpeg3(in);
      return true;
    case tag_code::kDefineBitsLossless:
      tag.body = ReadDefineBitsLossless(in, false);
      return true;
    case tag_code::kDefineBitsLossless2:
      tag.body = ReadDefineBitsLossless(in, true);
      return true;
    case tag_code::kDefineFont:
      tag.body = ReadDefineFont(in);
      return true;
    case tag_code::kDefineFontInfo:
      tag.body = ReadDefineFontInfo(in);
      return true;
    case tag_code::kDefineFont2:
      tag.body = ReadDefineFont2(in);
      return true;
    case tag_code::kDefineText:
      tag.body = ReadDefineText(in, 1);
      return true;
    case tag_code::kDefineText2:
      tag.body = ReadDefineText(in, 2);
      return true;
    // Sprites hold control tags only, so this recursion goes one level deep.
    case tag_code::kDefineSprite:
      tag.body = ReadDefineSprite(in);
      return true;
    default:
      return false;
  }
}

// Reads tags up to End. Whatever a tag's decoding leaves over is skipped: the
// next tag starts where the header's length says.
std::vector<Tag> ReadTags(BitReader& in, bool in_sprite) {
  std::vector<Tag> tags;
  while (true) {
    // Checked before each header so a stream without End fails with this message rather than
    // inside ReadTagHeader.
    if (in.AtEnd())
      in.Fail(in_sprite ? "sprite ends without an End tag" : "movie ends without an End tag");
    TagHeader header = ReadTagHeader(in);
    // End is consumed but not stored in tags.
    if (header.code == tag_code::kEnd) break;
    Tag tag;
    tag.offset = header.offset;
    // A copy, so the decoders' reads leave header.body untouched for the raw fallback below.
    BitReader body = header.body;
    bool known = ReadControlTag(header.code, body, tag) ||
                 (!in_sprite && ReadTopLevelTag(header.code, body, tag));
    if (!known) {
      // Starts again from the whole body, so the raw bytes do not depend on how far a decoder read
      // before returning false.
      BitReader raw = header.body;
      tag.body = UnknownTag{header.code, Rest(raw)};
    }
    // A decoded tag whose decoder left bytes unread is stored all the same; those bytes are
    // dropped.
    tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace

Movie ReadMovie(std::span<const std::uint8_t> file) {
  BitReader in(file, 0);
  // All eight fixed bytes must be present before any of them is looked at.
  if (file.size() < kFixedHeaderSize) in.Fail("too short for an SWF header");
  std::string signature(file.begin(), file.begin() + kSignatureSize);
  // Compressed movies are told apart from other files and refused; their bodies are never inflated
  // here.
  if (signature == "CWS" || signature == "ZWS") {
    throw FormatError("compressed movies are not supported", 0);
  }
  if (signature != "FWS") throw FormatError("not an SWF file", 0);
  in.ReadBytes(kSignatureSize);
  Movie movie;
  movie.version = in.ReadU8();
  // FileLength counts the whole file, the 8 header bytes included.
  std::size_t length = in.ReadU32();
  // Errors point at kSignatureSize + 1 = 4, the position of FileLength after the signature and
  // version byte.
  if (length > file.size()) {
    throw FormatError("file length " + std::to_string(length) + " exceeds the " +
                          std::to_string(file.size()) + " bytes given",
                      kSignatureSize + 1);
  }
  // A length below 8 would make length - kFixedHeaderSize wrap around as an unsigned value in the
  // subspan below.
  if (length < kFixedHeaderSize) throw FormatError("file length too small", kSignatureSize + 1);
  // Bytes beyond FileLength are not part of the movie.
  BitReader body(file.subspan(kFixedHeaderSize, length - kFixedHeaderSize), kFixedHeaderSize);
  movie.frame_size = ReadRect(body);
  movie.frame_rate = body.ReadU16();
  movie.frame_count = body.ReadU16();
  movie.tags = ReadTags(body, false);
  return movie;
}

}  // namespace tovra::swf
