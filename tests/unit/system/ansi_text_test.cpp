/*
 * Checks that ToAnsi and FromAnsi convert UTF-16 text to and from the host's single-byte ANSI
 * codes both ways, embedded zero characters included, and that HandleFromCommandLine widens a
 * command-line integer into a window handle keeping its sign.
 */
#include "system/ansi_text.h"

#include <gtest/gtest.h>

#include "system/system_types.h"

namespace tovra::system {
namespace {

TEST(AnsiText, HostUsesWindows1252BothWays) {
  const struct {
    std::u16string text;
    std::string ansi;
  } cases[] = {
      {u"SCRSAVE", "SCRSAVE"},
      {u"Control Panel\\Desktop", "Control Panel\\Desktop"},
      {u"\u00E9\u00FF", "\xE9\xFF"},
      {u"\u20AC\u2122\u0178", "\x80\x99\x9F"},
      {u"\u0081", "\x81"},  // unassigned codes keep their number
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  // FromAnsi takes an explicit length, so the zero inside the last case survives the round trip.
  for (const auto& c : cases) {
    EXPECT_EQ(ToAnsi(c.text), c.ansi);
    EXPECT_EQ(FromAnsi(c.ansi.data(), c.ansi.size()), c.text);
  }
  // A character with no single-byte code comes out as a question mark.
  EXPECT_EQ(ToAnsi(u"\u4E2D"), "?");
}

TEST(HandleFromCommandLine, WidensWithTheSign) {
  EXPECT_EQ(HandleFromCommandLine(1234), 1234u);
  EXPECT_EQ(HandleFromCommandLine(-1), static_cast<WindowHandle>(-1));
  EXPECT_EQ(HandleFromCommandLine(0), 0u);
}

}  // namespace
}  // namespace tovra::system
