/*
 * Follows Main on the /S request. It checks that no saver runs, loads the window, centres the
 * movie and makes the window fill the screen. It then reads the password setting and the platform,
 * hides the cursor, shows and repaints the window and handles pending events, and only then arms
 * the saver. Input during the show is judged by the unarmed rules.
 */
#include <gmock/gmock.h>

#include "saver_fixture.h"

namespace tovra::saver {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST_F(SaverTest, SaverRequestLoadsSizesAndStartsInOrder) {
  // From -4, two ShowCursor(0) calls reach -6, which is why the log shows exactly two.
  system.cursor_count = -4;
  EXPECT_FALSE(RunMain(u"/s"));
  EXPECT_THAT(log, ElementsAre(
      "FindWindowA(null, Tovra)",
      "create MainForm",
      "place MainForm.swflash 120 2992.5 8175 5535",     // Load: top first
      "place MainForm.swflash 3592.5 2992.5 8175 5535",  // then left
      "place MainForm 2512.5 1860 15360 7800",           // the screen's width
      "place MainForm 2512.5 1860 15360 11520",          // then its height
      "SetWindowPos(4096, -1, 0, 0, 0, 0, 3)",
      "state MainForm maximised",
      "RegOpenKeyExA(80000001, Control Panel\\Desktop, 0, 20019)",
      "GetVersionExA(148)",
      "ShowCursor(0) -> -5",
      "ShowCursor(0) -> -6",
      "show MainForm",
      "state MainForm maximised",
      "repaint MainForm",
      "process pending events"));
  EXPECT_EQ(CodePage::SaverArmed, -1);
}

// The movie control keeps its 8175 × 5535 size and sits at half the leftover screen: (15360 −
// 8175) / 2 = 3592.5 and (11520 − 5535) / 2 = 2992.5. Both values go negative when the screen is
// smaller.
TEST_F(SaverTest, LoadCentresTheMovieOnTheScreenWhateverTheWindowsPlace) {
  const struct {
    float screen_width, screen_height, left, top;
  } cases[] = {
      {15360, 11520, 3592.5f, 2992.5f},
      {12000, 9000, 1912.5f, 1732.5f},
      {9600, 7200, 712.5f, 832.5f},
      {7200, 4800, -487.5f, -367.5f},  // smaller than the control: it overhangs both edges
  };
  for (const auto& c : cases) {
    StartAfresh();
    backend.screen.width = c.screen_width;
    backend.screen.height = c.screen_height;
    MainForm->Load();
    const forms::Control& swflash = MainForm->ControlNamed(u"swflash");
    EXPECT_FLOAT_EQ(swflash.Left(), c.left) << c.screen_width;
    EXPECT_FLOAT_EQ(swflash.Top(), c.top) << c.screen_height;
    EXPECT_FLOAT_EQ(swflash.Width(), 8175);
    EXPECT_FLOAT_EQ(swflash.Height(), 5535);
  }
}

// The text is read as a number, rounded half to even ("0.5" gives 0, "1.5" and "2.5" give 2) and
// clamped to the sixteen-bit range. Text that is not a number gives 0.
TEST_F(SaverTest, PasswordSettingBecomesASixteenBitNumber) {
  const struct {
    std::string text;
    std::int16_t use_password;
  } cases[] = {
      {"1", 1},   {"0", 0},     {"", 0},     {"yes", 0},         {" 1", 1},
      {"0.5", 0}, {"1.5", 2},   {"2.5", 2},  {"0.6", 1},         {"2", 2},
      {"-1", -1}, {"001", 1},   {"123", 123}, {"99999", 32767},  {"-99999", -32768},
      {"1e999", 32767},
  };
  for (const auto& c : cases) {
    StartAfresh();
    SetPasswordText(c.text);
    CodePage::SaverArmed = 0;
    RunMain(u"/S");
    EXPECT_EQ(CodePage::UsePassword, c.use_password) << c.text;
  }
}

// The call that tells the system of the saver must appear exactly once where the test holds and
// never where it fails.
TEST_F(SaverTest, SystemIsToldOfTheSaverOnlyWhereThePasswordTestHolds) {
  const struct {
    std::string setting;
    std::uint32_t platform;
    bool told;
  } cases[] = {
      {"1", 1, true}, {"1", 2, false}, {"0", 1, false}, {"0.5", 1, false}, {"-1", 0, true},
  };
  for (const auto& c : cases) {
    StartAfresh();
    system.calls.clear();
    system.platform_id = c.platform;
    SetPasswordText(c.setting);
    RunMain(u"/S");
    const bool told = std::count(system.calls.begin(), system.calls.end(),
                                 "SystemParametersInfoA(97, 1, &0, 0)") == 1;
    EXPECT_EQ(told, c.told) << c.setting << " on " << c.platform;
    EXPECT_LE(system.cursor_count, -6);  // hidden either way
  }
}

// The pending move during the show records (3000, 3000). The first armed move, to (3010, 3100), is
// only 10 across, so it stays and records. The next, to (3100, 3200), is 90 and 100 away and ends
// the program.
TEST_F(SaverTest, MovesDuringTheShowOnlyRecordAndTheFirstArmedMoveIsJudgedAgainstThem) {
  backend.pending_events.push_back([this] { MainForm->RaiseMouseMove(0, 0, 3000, 3000); });
  EXPECT_FALSE(RunMain(u"/S"));
  EXPECT_EQ(CodePage::LastMouseX, 3000);
  EXPECT_EQ(CodePage::LastMouseY, 3000);
  EXPECT_EQ(CodePage::SaverArmed, -1);
  EXPECT_FALSE(Ends([this] { MainForm->RaiseMouseMove(0, 0, 3010, 3100); }));
  EXPECT_TRUE(Ends([this] { MainForm->RaiseMouseMove(0, 0, 3100, 3200); }));
}

TEST_F(SaverTest, KeyDuringTheShowClosesTheSaverBeforeItIsArmed) {
  backend.pending_events.push_back([this] { MainForm->RaiseKeyDown(65, 0); });
  EXPECT_TRUE(RunMain(u"/S"));
  EXPECT_EQ(CodePage::SaverArmed, 0);
  EXPECT_THAT(log, Not(Contains("destroy MainForm")));  // the process goes with it
}

TEST_F(SaverTest, NoMoveBeforeArmingLeavesTheReferenceAtTheOrigin) {
  EXPECT_FALSE(RunMain(u"/S"));
  EXPECT_FALSE(Ends([this] { MainForm->RaiseMouseMove(0, 0, 15, 15); }));
  EXPECT_EQ(CodePage::LastMouseX, 15);
  EXPECT_TRUE(Ends([this] { MainForm->RaiseMouseMove(0, 0, 300, 300); }));
}

}  // namespace
}  // namespace tovra::saver
