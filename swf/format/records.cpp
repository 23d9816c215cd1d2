/*
 * Reads and writes the basic records embedded in shapes, texts and placements: rectangles,
 * matrices, colour transforms and colours. The bit-packed ones store a small width field followed
 * by values of that width, so each writer first finds the widest value of a group with SignedBits
 * and fails through out.Fail when that width does not fit its field. Each bit-packed record is
 * aligned to a byte before and after, so callers can mix them with byte fields.
 */
#include "swf/format/records.h"

#include <algorithm>
#include <cmath>

#include "swf/format/field_limits.h"

namespace tovra::swf {
namespace {

constexpr int kRectWidthBits = 5;
constexpr int kMatrixWidthBits = 5;
constexpr int kCxformWidthBits = 4;
constexpr std::int32_t kMultOne = 256;  // 8.8 multiply term of 1.0

// Matrix values must fit the widest field a 5-bit width allows: 31 signed bits.
constexpr double kMatrixLimit = 1 << (MaxWidthFor(kMatrixWidthBits) - 1);

bool FitsMatrixField(double raw) { return raw >= -kMatrixLimit && raw < kMatrixLimit; }

// Translations are stored as whole twips; std::round takes halves away from zero, so 12.5 becomes
// 13.
std::int32_t ToTwips(BitWriter& out, double value) {
  double rounded = std::round(value);
  if (!FitsMatrixField(rounded)) {
    out.Fail("matrix translation out of range");
  }
  return static_cast<std::int32_t>(rounded);
}

// An empty list gives 0 bits.
int GroupBits(std::initializer_list<std::int32_t> values) {
  int bits = 0;
  for (std::int32_t v : values) bits = std::max(bits, SignedBits(v));
  return bits;
}

}  // namespace

std::int32_t ToFixed16(double value) {
  // E.g. 1.5 gives raw 98304, and 0.00001 (0.655 raw) rounds up to 1.
  double raw = std::round(value * kFixed16One);
  // Offset 0 because there is no stream here; WriteMatrix catches this and fails through its
  // writer instead.
  if (!FitsMatrixField(raw)) throw FormatError("fixed-point value out of range", 0);
  return static_cast<std::int32_t>(raw);
}

Rect ReadRect(BitReader& in) {
  // The width field starts on a byte boundary even when the previous field ended mid-byte.
  in.Align();
  int bits = static_cast<int>(in.ReadUB(kRectWidthBits));
  Rect r;
  // The four values share one width, in the order x_min, x_max, y_min, y_max.
  r.x_min = in.ReadSB(bits);
  r.x_max = in.ReadSB(bits);
  r.y_min = in.ReadSB(bits);
  r.y_max = in.ReadSB(bits);
  in.Align();
  return r;
}

void WriteRect(BitWriter& out, const Rect& r) {
  out.Align();
  int bits = GroupBits({r.x_min, r.x_max, r.y_min, r.y_max});
  // 31 is the largest width five bits can store.
  if (bits > MaxWidthFor(kRectWidthBits)) out.Fail("rectangle coordinates out of range");
  out.WriteUB(bits, kRectWidthBits);
  out.WriteSB(r.x_min, bits);
  out.WriteSB(r.x_max, bits);
  out.WriteSB(r.y_min, bits);
  out.WriteSB(r.y_max, bits);
  out.Align();
}

Matrix ReadMatrix(BitReader& in) {
  in.Align();
  Matrix m;
  // Each optional group is announced by one bit; terms of an absent group keep the values Matrix
  // starts with.
  if (in.ReadUB(1)) {
    int bits = static_cast<int>(in.ReadUB(kMatrixWidthBits));
    m.a = FromFixed16(in.ReadSB(bits));
    m.d = FromFixed16(in.ReadSB(bits));
  }
  if (in.ReadUB(1)) {
    int bits = static_cast<int>(in.ReadUB(kMatrixWidthBits));
    m.b = FromFixed16(in.ReadSB(bits));
    m.c = FromFixed16(in.ReadSB(bits));
  }
  // The translation group has no presence bit and is always there.
  int bits = static_cast<int>(in.ReadUB(kMatrixWidthBits));
  m.tx = in.ReadSB(bits);
  m.ty = in.ReadSB(bits);
  in.Align();
  return m;
}

void WriteMatrix(BitWriter& out, const Matrix& m) {
  out.Align();
  std::int32_t a, b, c, d;
  try {
    // Converting all four terms first means no matrix bit is written when one is out of range.
    a = ToFixed16(m.a), b = ToFixed16(m.b), c = ToFixed16(m.c), d = ToFixed16(m.d);
  } catch (const FormatError&) {
    out.Fail("matrix term out of range");
  }
  std::int32_t tx = ToTwips(out, m.tx), ty = ToTwips(out, m.ty);
  // Scale terms are written whenever either differs from 1.0: a quarter turn has
  // zero scale, which only HasScale = 1 can say. Present groups take at least one
  // bit per term, since some readers mishandle zero-width fixed-point fields.
  if (a != ToFixed16(1) || d != ToFixed16(1)) {
    int bits = std::max(1, GroupBits({a, d}));
    out.WriteUB(1, 1);
    out.WriteUB(bits, kMatrixWidthBits);
    out.WriteSB(a, bits);
    out.WriteSB(d, bits);
  } else {
    out.WriteUB(0, 1);
  }
  if (b != 0 || c != 0) {
    int bits = GroupBits({b, c});
    out.WriteUB(1, 1);
    out.WriteUB(bits, kMatrixWidthBits);
    out.WriteSB(b, bits);
    out.WriteSB(c, bits);
  } else {
    out.WriteUB(0, 1);
  }
  // FitsMatrixField kept every term within 31 signed bits, so the 5-bit width fields need no
  // further check in this function.
  int bits = GroupBits({tx, ty});
  out.WriteUB(bits, kMatrixWidthBits);
  out.WriteSB(tx, bits);
  out.WriteSB(ty, bits);
  out.Align();
}

ColorTransform ReadColorTransform(BitReader& in, bool with_alpha) {
  in.Align();
  ColorTransform cx;
  // The add flag precedes the mult flag in the file, yet multiply terms come before add terms.
  bool has_add = in.ReadUB(1);
  bool has_mult = in.ReadUB(1);
  int bits = static_cast<int>(in.ReadUB(kCxformWidthBits));
  // CXFORM carries RGB terms only; CXFORMWITHALPHA adds an alpha term.
  int channels = with_alpha ? 4 : 3;
  if (has_mult) {
    // Terms of an absent group keep ColorTransform's initial values.
    for (int i = 0; i < channels; ++i) cx.mult[i] = static_cast<std::int16_t>(in.ReadSB(bits));
  }
  if (has_add) {
    for (int i = 0; i < channels; ++i) cx.add[i] = static_cast<std::int16_t>(in.ReadSB(bits));
  }
  in.Align();
  return cx;
}

void WriteColorTransform(BitWriter& out, const ColorTransform& cx, bool with_alpha) {
  out.Align();
  int channels = with_alpha ? 4 : 3;
  bool has_mult = false, has_add = false;
  int bits = 0;
  for (int i = 0; i < channels; ++i) {
    // A group is written only if some channel differs from its identity, 256 (1.0 in 8.8) for
    // multiply and 0 for add; e.g. mult {256, 256, 128} sets has_mult.
    has_mult |= cx.mult[i] != kMultOne;
    has_add |= cx.add[i] != 0;
  }
  for (int i = 0; i < channels; ++i) {
    // Both groups share one width, so it is the widest term of the groups present.
    if (has_mult) bits = std::max(bits, SignedBits(cx.mult[i]));
    if (has_add) bits = std::max(bits, SignedBits(cx.add[i]));
  }
  // At least one bit when a group is present, as WriteMatrix does for its scale group.
  if (has_mult || has_add) bits = std::max(bits, 1);
  // Four bits allow widths up to 15.
  if (bits > MaxWidthFor(kCxformWidthBits)) out.Fail("colour transform term out of range");
  out.WriteUB(has_add, 1);
  out.WriteUB(has_mult, 1);
  out.WriteUB(bits, kCxformWidthBits);
  if (has_mult) {
    for (int i = 0; i < channels; ++i) out.WriteSB(cx.mult[i], bits);
  }
  if (has_add) {
    for (int i = 0; i < channels; ++i) out.WriteSB(cx.add[i], bits);
  }
  out.Align();
}

Rgba ReadColor(BitReader& in, ColorKind kind) {
  Rgba c;
  c.r = in.ReadU8();
  c.g = in.ReadU8();
  c.b = in.ReadU8();
  // Alpha is read only for RGBA; for RGB, c.a keeps its initial value.
  if (kind == ColorKind::kRgba) c.a = in.ReadU8();
  return c;
}

void WriteColor(BitWriter& out, const Rgba& c, ColorKind kind) {
  out.WriteU8(c.r);
  out.WriteU8(c.g);
  out.WriteU8(c.b);
  if (kind == ColorKind::kRgba) out.WriteU8(c.a);
}

}  // namespace tovra::swf
