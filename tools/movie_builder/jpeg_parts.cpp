/*
 * Walks a JPEG stream's marker segments from SOI through SOS, both to read the frame size and to
 * cut the stream into a table-only stream and an image stream. HeaderSegments is the shared
 * parser: it records each header segment's byte range and where the entropy-coded data begins, and
 * ReadJpegSize and SplitJpegTables both work on its result. JoinJpegTables undoes the split by
 * dropping the tables' last two bytes and the image's first two. Problems found while parsing are
 * thrown as std::runtime_error naming a byte offset.
 */
#include "tools/movie_builder/jpeg_parts.h"

#include <stdexcept>
#include <string>

namespace tovra::movie {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDqt = 0xDB;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kSof0 = 0xC0;  // baseline
constexpr std::uint8_t kSof2 = 0xC2;  // progressive

// begin is the offset of the 0xFF that opens the segment; end is one past its last byte.
struct Segment {
  std::uint8_t marker = 0;
  std::size_t begin = 0, end = 0;  // the whole segment, marker included
};

[[noreturn]] void Fail(const std::string& what, std::size_t at) {
  throw std::runtime_error("JPEG: " + what + " at byte " + std::to_string(at));
}

// The marker segments from SOI up to and including SOS; `rest` is where the
// entropy-coded data starts.
std::vector<Segment> HeaderSegments(std::span<const std::uint8_t> jpeg, std::size_t& rest) {
  // At least four bytes are needed: the SOI pair plus the start of a first segment.
  if (jpeg.size() < 4 || jpeg[0] != kMarker || jpeg[1] != kSoi) Fail("no SOI", 0);
  std::vector<Segment> segments;
  std::size_t at = 2;
  while (true) {
    // The marker pair and the two-byte length must all be present before the length can be read.
    if (at + 4 > jpeg.size()) Fail("data ends inside the headers", at);
    if (jpeg[at] != kMarker) Fail("marker expected", at);
    const std::uint8_t marker = jpeg[at + 1];
    // The big-endian length counts itself but not the marker pair, so a segment spans 2 + length
    // bytes. For example, FF DB 00 43 at offset 2 gives length 67 and a segment from 2 to 71.
    const std::size_t length = (std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3];
    // A length below 2 is rejected because it could not even cover its own length field.
    if (length < 2 || at + 2 + length > jpeg.size()) Fail("segment runs past the end", at);
    segments.push_back({marker, at, at + 2 + length});
    at += 2 + length;
    // SOS is the last header segment; what follows is entropy-coded data with no segment
    // structure, so parsing stops here and rest points just past the SOS header.
    if (marker == kSos) break;
  }
  rest = at;
  return segments;
}

void Append(Bytes& out, std::span<const std::uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

JpegSize ReadJpegSize(std::span<const std::uint8_t> jpeg) {
  std::size_t rest = 0;
  for (const Segment& s : HeaderSegments(jpeg, rest)) {
    if (s.marker == kSof0 || s.marker == kSof2) {
      if (s.end - s.begin < 9) Fail("short frame header", s.begin);
      const auto* p = jpeg.data() + s.begin;
      // In an SOF segment the marker pair and length fill bytes 0 to 3 and precision fills byte 4.
      // Height is at bytes 5 and 6 and width at 7 and 8, both big-endian, which is why the segment
      // needs at least nine bytes.
      return JpegSize{(p[7] << 8) | p[8], (p[5] << 8) | p[6]};
    }
  }
  // Fail never returns, so no return statement is needed after the loop.
  Fail("no frame header", 0);
}

JpegSplit SplitJpegTables(std::span<const std::uint8_t> jpeg) {
  std::size_t rest = 0;
  const std::vector<Segment> segments = HeaderSegments(jpeg, rest);
  JpegSplit split;
  // Each half opens with its own SOI, so each can stand as a stream on its own.
  split.tables = {kMarker, kSoi};
  split.image = {kMarker, kSoi};
  for (const Segment& s : segments) {
    const bool is_table = s.marker == kDqt || s.marker == kDht;
    // DQT and DHT go to the tables and every other header segment goes to the image, including SOF
    // and SOS. File order is kept within each half.
    Append(is_table ? split.tables : split.image, jpeg.subspan(s.begin, s.end - s.begin));
  }
  Append(split.image, jpeg.subspan(rest));  // scan data and the EOI
  // The closing EOI makes the tables a complete stream; JoinJpegTables strips these two bytes
  // again.
  split.tables.insert(split.tables.end(), {kMarker, kEoi});
  return split;
}

Bytes JoinJpegTables(std::span<const std::uint8_t> tables, std::span<const std::uint8_t> image) {
  if (tables.size() < 4 || image.size() < 4) Fail("half too short to join", 0);
  // The tables' final two bytes (their EOI) are dropped here, and the image's leading SOI is
  // skipped below. The result has a single SOI and ends with the image's EOI.
  Bytes joined(tables.begin(), tables.end() - 2);
  Append(joined, image.subspan(2));
  return joined;
}

}  // namespace tovra::movie
