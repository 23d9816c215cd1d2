/*
 * Runs Main on one command line after another and checks which request each starts: the preview,
 * the saver, the configuration window, the password change dialog, or nothing. The second
 * character picks the request in either case, but only after a leading '/'. A previous instance
 * ends the preview and empty requests through End before any window loads, yet does not stop /S or
 * /C. /S does nothing when a window titled Tovra already exists.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "saver_fixture.h"

namespace tovra::saver {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Keeps the lines that start with prefix: rfind from position 0 can match only there.
std::vector<std::string> Lines(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> found;
  std::copy_if(log.begin(), log.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return found;
}

TEST_F(SaverTest, EachCommandLineStartsItsRequest) {
  // /A reads a signed decimal after skipping spaces and tabs and stops at the first non-digit, so
  // "/A  \t42x" gives 42. A colon right after the letter, a value past 2147483647 or an exponent
  // all give 0.
  const struct {
    std::u16string command;
    bool previous_instance;
    bool saver_running;  // a window titled "Tovra" exists
    bool ends;           // through End, before any window is loaded
    std::string shown;   // the window shown, "" for none
    std::string password_call;
  } cases[] = {
      {u"", false, false, false, "", ""},  // no box to show the preview in
      {u"/P 1234", false, false, false, "show Preview", ""},
      {u"/p 1234", true, false, true, "", ""},
      {u"", true, false, true, "", ""},
      {u"/S", false, false, false, "show MainForm", ""},
      {u"/s", false, false, false, "show MainForm", ""},
      {u"/sXYZ 12", false, false, false, "show MainForm", ""},
      {u"/S", true, false, false, "show MainForm", ""},
      {u"/S", false, true, false, "", ""},
      {u"/C", false, false, false, "show Configuration", ""},
      {u"/c:1234", false, false, false, "show Configuration", ""},
      {u"/C", true, false, false, "show Configuration", ""},
      {u"/a 1234", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 1234, 0, 0)"},
      {u"/A", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 0, 0, 0)"},
      {u"/A:1234", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 0, 0, 0)"},
      {u"/A  \t42x", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 42, 0, 0)"},
      {u"/A -5", false, false, false, "", "PwdChangePasswordA(SCRSAVE, -5, 0, 0)"},
      {u"/A 2147483647", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 2147483647, 0, 0)"},
      {u"/A 2147483648", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 0, 0, 0)"},
      {u"/A 1e999", false, false, false, "", "PwdChangePasswordA(SCRSAVE, 0, 0, 0)"},
      {u"/X", false, false, false, "", ""},
      {u"-s", false, false, false, "", ""},
      {u"s", false, false, false, "", ""},
      {u"S", false, false, false, "", ""},
      {u"/", false, false, false, "", ""},
      {u" /S", false, false, false, "", ""},
  };
  // Window 1234 gets a 152 × 112 rectangle so the /P rows have a box to draw the preview in.
  system.window_rects[1234] = {0, 0, 152, 112};  // the preview box
  for (const auto& c : cases) {
    SCOPED_TRACE(forms::Narrow(c.command));
    log.clear();
    system.calls.clear();
    system.window_titles = c.saver_running ? std::set<std::string>{"Tovra"} : std::set<std::string>{};
    backend.previous_instance = c.previous_instance;
    StartAfresh();
    // Resets the armed flag so the check at the end of each row sees only what that command line
    // set.
    CodePage::SaverArmed = 0;

    EXPECT_EQ(RunMain(c.command), c.ends);
    if (c.shown.empty()) {
      EXPECT_THAT(Lines(log, "show"), IsEmpty());
      EXPECT_EQ(forms::LoadedFormCount(), 0u);
    } else {
      EXPECT_THAT(Lines(log, "show"), ElementsAre(c.shown));
      EXPECT_EQ(forms::LoadedFormCount(), 1u);
    }
    if (c.password_call.empty()) {
      EXPECT_THAT(Lines(system.calls, "PwdChangePasswordA"), IsEmpty());
    } else {
      EXPECT_THAT(Lines(system.calls, "PwdChangePasswordA"), ElementsAre(c.password_call));
    }
    // Only "/S" asks for the title, and only it arms the saver.
    EXPECT_EQ(!Lines(system.calls, "FindWindowA(null, Tovra)").empty(),
              c.command.size() >= 2 && (c.command[1] == u'S' || c.command[1] == u's') &&
                  c.command[0] == u'/');
    EXPECT_EQ(CodePage::SaverArmed, c.shown == "show MainForm" ? -1 : 0);
  }
}

// Without the password change service, the single call is still made with the parent read from the
// command line. No window loads, and Main returns without End.
TEST_F(SaverTest, PasswordRequestKeepsTheParentAndEndsQuietlyWithoutTheService) {
  system.has_password_change = false;
  EXPECT_FALSE(RunMain(u"/a 1234"));
  EXPECT_EQ(CodePage::PasswordParentWindow, 1234);
  EXPECT_THAT(system.calls, ElementsAre("PwdChangePasswordA(SCRSAVE, 1234, 0, 0)"));
  EXPECT_EQ(forms::LoadedFormCount(), 0u);
}

TEST_F(SaverTest, RunningSaverIsLeftAlone) {
  system.window_titles = {"Tovra"};
  EXPECT_FALSE(RunMain(u"/S"));
  EXPECT_THAT(log, ElementsAre("FindWindowA(null, Tovra)"));
}

// WindowTitleAbsent returns -1 when no window has the title and 0 when one does. It asks with a
// null class name, and the scripted titles match case by case, so "tovra" is absent.
TEST_F(SaverTest, WindowTitleAbsentGivesAFlag) {
  EXPECT_EQ(CodePage::WindowTitleAbsent(u"Tovra"), -1);
  system.window_titles = {"Tovra"};
  EXPECT_EQ(CodePage::WindowTitleAbsent(u"Tovra"), 0);
  EXPECT_EQ(CodePage::WindowTitleAbsent(u"tovra"), -1);
  EXPECT_THAT(system.calls, Contains("FindWindowA(null, Tovra)"));
  EXPECT_THAT(system.calls, Not(Contains(::testing::HasSubstr("FindWindowA(Tovra"))));
}

}  // namespace
}  // namespace tovra::saver
