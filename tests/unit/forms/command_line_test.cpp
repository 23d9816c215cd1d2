/*
 * Checks that CommandTextFrom drops the program path from a process command line, quoted or not,
 * and returns what follows from its first non-blank character, keeping inner and trailing blanks
 * as typed.
 */
#include "forms/command_line.h"

#include <gtest/gtest.h>

namespace tovra::forms {
namespace {

TEST(CommandTextFrom, StartsAtTheFirstArgumentsFirstCharacter) {
  const struct {
    std::u16string process_line;
    std::u16string command;
  } cases[] = {
      {u"C:\\WINDOWS\\TOVRA.SCR /s", u"/s"},
      {u"TOVRA.SCR   /p 1234", u"/p 1234"},
      {u"\"C:\\Program Files\\Tovra.scr\" /c:5678", u"/c:5678"},
      {u"\"C:\\Program Files\\Tovra.scr\"/S", u"/S"},
      {u"\"C:\\a b\\Tovra.scr\"", u""},
      {u"Tovra.scr", u""},
      {u"Tovra.scr\t/a  99 ", u"/a  99 "},
      {u"\"unterminated /s", u""},
      {u"", u""},
  };
  // A tab separates like a space, and an unterminated quote takes the whole line, so nothing is
  // left as the command.
  for (const auto& c : cases) {
    EXPECT_EQ(CommandTextFrom(c.process_line), c.command)
        << std::string(c.process_line.begin(), c.process_line.end());
  }
}

}  // namespace
}  // namespace tovra::forms
