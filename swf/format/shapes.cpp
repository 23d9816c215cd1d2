/*
 * Reads and writes shape data: style arrays and the bit-packed stream of shape records shared by
 * DefineShape tags and font glyphs. ReadShapeRecords and WriteShapeRecords carry the current fill
 * and line index widths through the stream, replacing them after each style change that brings new
 * style arrays; on the writing side WidthsFor works these widths out by scanning ahead to the next
 * such change. The version argument selects the colour kind and extended style counts, and version
 * 0 stands for a glyph, which has no style arrays and no new styles. A record stream ends with a
 * zero-flag style change and padding to a byte.
 */
#include "swf/format/shapes.h"

#include <algorithm>

#include "swf/format/field_limits.h"
#include "swf/format/records.h"

namespace tovra::swf {
namespace {

constexpr std::uint8_t kExtendedCount = 0xFF;      // a UI16 count follows (version 2 on)
constexpr std::uint8_t kGradientCountMask = 0x0F;  // higher bits are later versions' modes
constexpr int kStyleBitsWidth = 4;
constexpr int kMoveBitsWidth = 5;
constexpr int kEdgeBitsWidth = 4;
constexpr int kEdgeBitsBias = 2;  // edge deltas use NumBits + 2 bits

// Style-change flags, in the order the file stores them (most significant first).
constexpr std::uint32_t kNewStyles = 0x10;
constexpr std::uint32_t kLineStyle = 0x08;
constexpr std::uint32_t kFillStyle1 = 0x04;
constexpr std::uint32_t kFillStyle0 = 0x02;
constexpr std::uint32_t kMoveTo = 0x01;
constexpr int kStyleFlagsWidth = 5;

// Versions below 3, glyph version 0 included, store RGB colours.
ColorKind ColorKindOf(int version) { return version >= 3 ? ColorKind::kRgba : ColorKind::kRgb; }

bool IsGradient(FillKind kind) {
  return kind == FillKind::kLinearGradient || kind == FillKind::kRadialGradient;
}

bool IsBitmap(FillKind kind) {
  return kind == FillKind::kRepeatingBitmap || kind == FillKind::kClippedBitmap ||
         kind == FillKind::kRepeatingBitmapHard || kind == FillKind::kClippedBitmapHard;
}

std::size_t ReadStyleCount(BitReader& in, int version) {
  std::size_t count = in.ReadU8();
  // In version 1 a count byte of 0xFF is an ordinary count of 255.
  if (count == kExtendedCount && version >= 2) count = in.ReadU16();
  return count;
}

void WriteStyleCount(BitWriter& out, std::size_t count, int version) {
  // 255 itself needs the extended form, since from version 2 on a plain 0xFF byte is read as the
  // marker; e.g. 300 styles in version 2 go out as 0xFF, then UI16 300.
  if (count < kExtendedCount) {
    out.WriteU8(static_cast<std::uint8_t>(count));
  } else if (version >= 2 && count <= kMaxU16) {
    out.WriteU8(kExtendedCount);
    out.WriteU16(static_cast<std::uint16_t>(count));
  } else {
    // In version 1 every count from 255 up ends here, as does any count above 65535.
    out.Fail("too many styles for this shape version");
  }
}

FillStyle ReadFillStyle(BitReader& in, int version) {
  FillStyle fill;
  std::uint8_t type = in.ReadU8();
  // The type byte is cast before any check; a value matching none of the kinds reaches the error
  // below.
  fill.kind = static_cast<FillKind>(type);
  if (fill.kind == FillKind::kSolid) {
    fill.color = ReadColor(in, ColorKindOf(version));
  } else if (IsGradient(fill.kind)) {
    fill.matrix = ReadMatrix(in);
    // Only the low four bits count the stops; the higher bits are not kept.
    int count = in.ReadU8() & kGradientCountMask;
    for (int i = 0; i < count; ++i) {
      GradientStop stop;
      stop.ratio = in.ReadU8();
      stop.color = ReadColor(in, ColorKindOf(version));
      fill.gradient.push_back(stop);
    }
  } else if (IsBitmap(fill.kind)) {
    fill.bitmap_id = in.ReadU16();
    fill.matrix = ReadMatrix(in);
  } else {
    in.Fail("unknown fill style type " + std::to_string(type));
  }
  return fill;
}

void WriteFillStyle(BitWriter& out, const FillStyle& fill, int version) {
  out.WriteU8(static_cast<std::uint8_t>(fill.kind));
  if (fill.kind == FillKind::kSolid) {
    WriteColor(out, fill.color, ColorKindOf(version));
  } else if (IsGradient(fill.kind)) {
    WriteMatrix(out, fill.matrix);
    // Fifteen stops is the most the four count bits hold, so the high bits of the byte stay zero.
    if (fill.gradient.size() > kGradientCountMask) out.Fail("too many gradient stops");
    out.WriteU8(static_cast<std::uint8_t>(fill.gradient.size()));
    for (const GradientStop& stop : fill.gradient) {
      out.WriteU8(stop.ratio);
      WriteColor(out, stop.color, ColorKindOf(version));
    }
  } else if (IsBitmap(fill.kind)) {
    out.WriteU16(fill.bitmap_id);
    WriteMatrix(out, fill.matrix);
  } else {
    out.Fail("unknown fill style type");
  }
}

struct StyleBits {
  int fill = 0, line = 0;
};

// The records from `first` on, up to and including the next one that brings new
// styles, use the same index widths: those of the arrays in force and of the
// indices themselves.
StyleBits WidthsFor(const StyleArrays& styles, const std::vector<ShapeRecord>& records,
                    std::size_t first) {
  // Starting from the array sizes makes the width cover every index into the arrays even when no
  // record uses the largest; e.g. 5 fills with indices only up to 2 still take the width of 5.
  std::uint32_t max_fill = static_cast<std::uint32_t>(styles.fills.size());
  std::uint32_t max_line = static_cast<std::uint32_t>(styles.lines.size());
  for (std::size_t i = first; i < records.size(); ++i) {
    const auto* change = std::get_if<StyleChange>(&records[i]);
    if (!change) continue;
    max_fill = std::max({max_fill, change->fill0.value_or(0), change->fill1.value_or(0)});
    max_line = std::max(max_line, change->line.value_or(0));
    // The record bringing new styles still writes its own indices with the old widths, so it is
    // counted before the scan stops.
    if (change->new_styles) break;
  }
  return {UnsignedBits(max_fill), UnsignedBits(max_line)};
}

void WriteStyleBits(BitWriter& out, StyleBits bits) {
  // Each width is stored in four bits, so 15 is the largest.
  if (bits.fill > MaxWidthFor(kStyleBitsWidth) || bits.line > MaxWidthFor(kStyleBitsWidth))
    out.Fail("style index out of range");
  out.WriteUB(bits.fill, kStyleBitsWidth);
  out.WriteUB(bits.line, kStyleBitsWidth);
}

// `version` 0 stands for a glyph, whose records may not bring new styles.
std::vector<ShapeRecord> ReadShapeRecords(BitReader& in, int version) {
  StyleBits bits;
  bits.fill = static_cast<int>(in.ReadUB(kStyleBitsWidth));
  bits.line = static_cast<int>(in.ReadUB(kStyleBitsWidth));
  std::vector<ShapeRecord> records;
  while (true) {
    // A leading 0 bit marks a non-edge record; five zero flag bits after it end the shape.
    if (in.ReadUB(1) == 0) {
      std::uint32_t flags = in.ReadUB(kStyleFlagsWidth);
      if (flags == 0) break;
      StyleChange change;
      // Fields follow in the reverse order of the flag bits: move, fill0, fill1, line, then new
      // styles.
      if (flags & kMoveTo) {
        int move_bits = static_cast<int>(in.ReadUB(kMoveBitsWidth));
        Twips x = in.ReadSB(move_bits);
        Twips y = in.ReadSB(move_bits);
        change.move_to = std::array<Twips, 2>{x, y};
      }
      // These indices use the widths in force before this record's new styles.
      if (flags & kFillStyle0) change.fill0 = in.ReadUB(bits.fill);
      if (flags & kFillStyle1) change.fill1 = in.ReadUB(bits.fill);
      if (flags & kLineStyle) change.line = in.ReadUB(bits.line);
      if (flags & kNewStyles) {
        if (version == 0) in.Fail("new styles inside a glyph");
        change.new_styles = ReadStyleArrays(in, version);
        // The new widths follow the new arrays and apply from the next record on.
        bits.fill = static_cast<int>(in.ReadUB(kStyleBitsWidth));
        bits.line = static_cast<int>(in.ReadUB(kStyleBitsWidth));
      }
      records.push_back(std::move(change));
      continue;
    }
    bool straight = in.ReadUB(1);
    // The stored width is two less than the real one; e.g. a stored 6 means 8-bit deltas.
    int edge_bits = static_cast<int>(in.ReadUB(kEdgeBitsWidth)) + kEdgeBitsBias;
    if (straight) {
      StraightEdge edge;
      // A general-line bit of 1 means both deltas; otherwise a vertical bit picks dy alone (1) or
      // dx alone (0), and the other delta keeps its initial value.
      if (in.ReadUB(1)) {
        edge.dx = in.ReadSB(edge_bits);
        edge.dy = in.ReadSB(edge_bits);
      } else if (in.ReadUB(1)) {
        edge.dy = in.ReadSB(edge_bits);
      } else {
        edge.dx = in.ReadSB(edge_bits);
      }
      records.push_back(edge);
    } else {
      CurvedEdge edge;
      // Control-point deltas come first, then anchor deltas.
      edge.cx = in.ReadSB(edge_bits);
      edge.cy = in.ReadSB(edge_bits);
      edge.ax = in.ReadSB(edge_bits);
      edge.ay = in.ReadSB(edge_bits);
      records.push_back(edge);
    }
  }
  // The end record is padded to a byte, so the caller's next read starts aligned.
  in.Align();
  return records;
}

int EdgeBits(BitWriter& out, std::initializer_list<Twips> deltas) {
  // Starting at the bias keeps the stored width from going negative, so every edge uses at least
  // two bits per delta.
  int bits = kEdgeBitsBias;
  for (Twips d : deltas) bits = std::max(bits, SignedBits(d));
  // Four bits limit the stored width to 15, so an edge takes at most 17 bits per delta.
  if (bits - kEdgeBitsBias > MaxWidthFor(kEdgeBitsWidth)) out.Fail("edge too long for one record");
  out.WriteUB(bits - kEdgeBitsBias, kEdgeBitsWidth);
  return bits;
}

struct RecordWriter {
  BitWriter& out;
  int version;  // 0: glyph
  StyleBits bits;

  void operator()(const StyleChange& change) {
    std::uint32_t flags = (change.move_to ? kMoveTo : 0) | (change.fill0 ? kFillStyle0 : 0) |
                          (change.fill1 ? kFillStyle1 : 0) | (change.line ? kLineStyle : 0) |
                          (change.new_styles ? kNewStyles : 0);
    // Zero flags would be read back as the end of the shape.
    if (flags == 0) out.Fail("empty style change record");
    out.WriteUB(0, 1);
    out.WriteUB(flags, kStyleFlagsWidth);
    if (change.move_to) {
      auto [x, y] = *change.move_to;
      // x and y share one width, which five bits limit to 31.
      int move_bits = std::max(SignedBits(x), SignedBits(y));
      if (move_bits > MaxWidthFor(kMoveBitsWidth)) out.Fail("move out of range");
      out.WriteUB(move_bits, kMoveBitsWidth);
      out.WriteSB(x, move_bits);
      out.WriteSB(y, move_bits);
    }
    // The indices use the widths in bits, which WriteShapeRecords sets for the current run of
    // records.
    if (change.fill0) out.WriteUB(*change.fill0, bits.fill);
    if (change.fill1) out.WriteUB(*change.fill1, bits.fill);
    if (change.line) out.WriteUB(*change.line, bits.line);
  }

  void operator()(const StraightEdge& edge) {
    out.WriteUB(1, 1);
    out.WriteUB(1, 1);
    // Both deltas non-zero takes the general form, a single non-zero delta the shorter vertical or
    // horizontal form; an edge with both zero goes out as horizontal with dx 0.
    if (edge.dx != 0 && edge.dy != 0) {
      int n = EdgeBits(out, {edge.dx, edge.dy});
      out.WriteUB(1, 1);
      out.WriteSB(edge.dx, n);
      out.WriteSB(edge.dy, n);
    } else if (edge.dy != 0) {
      int n = EdgeBits(out, {edge.dy});
      out.WriteUB(0, 1);
      out.WriteUB(1, 1);
      out.WriteSB(edge.dy, n);
    } else {
      int n = EdgeBits(out, {edge.dx});
      out.WriteUB(0, 1);
      out.WriteUB(0, 1);
      out.WriteSB(edge.dx, n);
    }
  }

  void operator()(const CurvedEdge& edge) {
    out.WriteUB(1, 1);
    out.WriteUB(0, 1);
    int n = EdgeBits(out, {edge.cx, edge.cy, edge.ax, edge.ay});
    out.WriteSB(edge.cx, n);
    out.WriteSB(edge.cy, n);
    out.WriteSB(edge.ax, n);
    out.WriteSB(edge.ay, n);
  }
};

void WriteShapeRecords(BitWriter& out, const Shape& shape, int version) {
  // The first widths cover the shape's own arrays and the records up to and including the first
  // that brings new styles.
  RecordWriter writer{out, version, WidthsFor(shape.styles, shape.records, 0)};
  WriteStyleBits(out, writer.bits);
  for (std::size_t i = 0; i < shape.records.size(); ++i) {
    // The record itself, indices included, goes out with the old widths before any new arrays,
    // matching the order ReadShapeRecords reads in.
    std::visit(writer, shape.records[i]);
    const auto* change = std::get_if<StyleChange>(&shape.records[i]);
    if (change && change->new_styles) {
      // This also rejects new styles in a glyph, whose version is 0.
      if (version < 2) out.Fail("new styles need DefineShape2 or later");
      WriteStyleArrays(out, *change->new_styles, version);
      // Scanning from i + 1 leaves this record's own indices out of the new widths.
      writer.bits = WidthsFor(*change->new_styles, shape.records, i + 1);
      WriteStyleBits(out, writer.bits);
    }
  }
  // The end record: a 0 bit and five zero flag bits.
  out.WriteUB(0, 1);
  out.WriteUB(0, kStyleFlagsWidth);
  out.Align();
}

}  // namespace

StyleArrays ReadStyleArrays(BitReader& in, int version) {
  StyleArrays styles;
  std::size_t fills = ReadStyleCount(in, version);
  for (std::size_t i = 0; i < fills; ++i) styles.fills.push_back(ReadFillStyle(in, version));
  std::size_t lines = ReadStyleCount(in, version);
  // Each line style is a UI16 width and a colour of the version's kind.
  for (std::size_t i = 0; i < lines; ++i) {
    LineStyle line;
    line.width = in.ReadU16();
    line.color = ReadColor(in, ColorKindOf(version));
    styles.lines.push_back(line);
  }
  return styles;
}

void WriteStyleArrays(BitWriter& out, const StyleArrays& styles, int version) {
  WriteStyleCount(out, styles.fills.size(), version);
  for (const FillStyle& fill : styles.fills) WriteFillStyle(out, fill, version);
  WriteStyleCount(out, styles.lines.size(), version);
  for (const LineStyle& line : styles.lines) {
    out.WriteU16(line.width);
    WriteColor(out, line.color, ColorKindOf(version));
  }
}

Shape ReadShapeWithStyle(BitReader& in, int version) {
  Shape shape;
  // ReadShapeRecords reads the index widths right after the arrays, so the arrays must come first.
  shape.styles = ReadStyleArrays(in, version);
  shape.records = ReadShapeRecords(in, version);
  return shape;
}

void WriteShapeWithStyle(BitWriter& out, const Shape& shape, int version) {
  WriteStyleArrays(out, shape.styles, version);
  WriteShapeRecords(out, shape, version);
}

Shape ReadGlyphShape(BitReader& in) {
  Shape shape;
  // Glyphs have no style arrays; the record stream starts directly with the index widths.
  shape.records = ReadShapeRecords(in, 0);
  return shape;
}

void WriteGlyphShape(BitWriter& out, const Shape& shape) {
  // A glyph body has no place for style arrays, so a shape carrying any is refused rather than
  // having them dropped.
  if (!shape.styles.fills.empty() || !shape.styles.lines.empty()) {
    out.Fail("a glyph has no style arrays");
  }
  // With empty arrays the widths come only from the indices the records use.
  WriteShapeRecords(out, shape, 0);
}

}  // namespace tovra::swf
