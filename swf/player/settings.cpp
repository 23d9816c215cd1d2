/*
 * Turns the control's stored settings into a Settings value. Each text field is compared, ignoring
 * ASCII case, against fixed lower-case names, and a field that matches none keeps its default. The
 * background must be six hex digits, with or without a leading '#'. The alignment letters are read
 * one at a time as flags.
 */
#include "swf/player/settings.h"

#include <string>

namespace tovra::player {
namespace {

// Only ASCII A-Z are folded, so a text with any other letter in upper case never matches a name.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

// The second argument must already be lower case, because only `text` is folded before comparing.
bool SameText(const std::u16string& text, std::u16string_view lower_case) {
  if (text.size() != lower_case.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lower_case[i]) return false;
  }
  return true;
}

int HexDigit(char16_t c) {
  c = Lower(c);
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Only one leading '#' is dropped, so "##123456" fails, and so do "" and "#". Example: "#1A2B3C"
// becomes 0x1A2B3C, giving r 0x1A, g 0x2B, b 0x3C and alpha 255.
std::optional<swf::Rgba> ParseBackground(std::u16string text) {
  if (!text.empty() && text.front() == u'#') text.erase(0, 1);
  constexpr std::size_t kDigits = 6;
  if (text.size() != kDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char16_t c : text) {
    int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    // Each digit shifts the value four bits, so six digits fill exactly the low 24 bits.
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return swf::Rgba{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value), 255};
}

}  // namespace

Settings SettingsFromStored(const swf::PlayerSettings& stored) {
  Settings settings;
  settings.play = stored.playing;
  settings.loop = stored.loop;
  settings.device_fonts = stored.device_fonts;
  settings.background = ParseBackground(stored.background_color);

  // The names differ from each other, so at most one assignment in each group takes effect.
  if (SameText(stored.window_mode, u"window")) settings.window_mode = WindowMode::kWindow;
  if (SameText(stored.window_mode, u"opaque")) settings.window_mode = WindowMode::kOpaque;
  if (SameText(stored.window_mode, u"transparent")) {
    settings.window_mode = WindowMode::kTransparent;
  }

  if (SameText(stored.scale, u"showall")) settings.scale = ScaleMode::kShowAll;
  if (SameText(stored.scale, u"noborder")) settings.scale = ScaleMode::kNoBorder;
  if (SameText(stored.scale, u"exactfit")) settings.scale = ScaleMode::kExactFit;
  if (SameText(stored.scale, u"noscale")) settings.scale = ScaleMode::kNoScale;

  constexpr std::pair<std::u16string_view, Quality> kQualities[] = {
      {u"low", Quality::kLow},       {u"autolow", Quality::kAutoLow},
      {u"autohigh", Quality::kAutoHigh}, {u"medium", Quality::kMedium},
      {u"high", Quality::kHigh},     {u"best", Quality::kBest},
  };
  // Every entry is checked; because the names are distinct, only one can match.
  for (const auto& [name, quality] : kQualities) {
    if (SameText(stored.quality, name)) settings.quality = quality;
  }

  // Each letter is a flag; left wins over right and top over bottom.
  bool left = false, right = false, top = false, bottom = false;
  // Characters other than l, r, t and b are ignored. For example, "BR" gives right and bottom, and
  // an empty text centres on both axes.
  for (char16_t c : stored.alignment) {
    switch (Lower(c)) {
      case u'l': left = true; break;
      case u'r': right = true; break;
      case u't': top = true; break;
      case u'b': bottom = true; break;
      default: break;
    }
  }
  settings.align_x = left    ? HorizontalAlign::kLeft
                     : right ? HorizontalAlign::kRight
                             : HorizontalAlign::kCentre;
  settings.align_y = top      ? VerticalAlign::kTop
                     : bottom ? VerticalAlign::kBottom
                              : VerticalAlign::kCentre;
  return settings;
}

}  // namespace tovra::player
