/*
 * Checks how the armed saver ends on a key, a far mouse move or a close from the system. Without
 * the password test it shows the cursor and ends at once. With the test, the password dialog
 * decides, and a refusal hides the cursor again and leaves the saver running.
 */
#include <gmock/gmock.h>

#include "saver_fixture.h"

namespace tovra::saver {
namespace {

using ::testing::ElementsAre;

// The saver as StartSaver leaves it: loaded, armed, the cursor hidden.
class CloseTest : public SaverTest {
 protected:
  // Sets the state StartSaver leaves: armed at -1 and a cursor count of -6. Clearing both logs
  // makes the call counts below start at the key press.
  void Start(std::int16_t use_password, std::int32_t platform_id) {
    MainForm->Load();
    CodePage::UsePassword = use_password;
    CodePage::PlatformId = platform_id;
    CodePage::SaverArmed = -1;
    system.cursor_count = -6;
    log.clear();
    system.calls.clear();
  }
  bool PressKey() {
    return Ends([] { MainForm->RaiseKeyDown(32, 0); });
  }
};

TEST_F(CloseTest, WithoutThePasswordTestTheSaverClosesAtOnce) {
  for (auto [use_password, platform] : {std::pair{1, 2}, std::pair{0, 1}}) {
    StartAfresh();
    Start(static_cast<std::int16_t>(use_password), platform);
    EXPECT_TRUE(PressKey());
    EXPECT_EQ(system.calls.size(), 12u);  // ShowCursor alone: no dialog, no saver state
    EXPECT_EQ(system.calls.back(), "ShowCursor(-1) -> 6");
    EXPECT_EQ(log.back(), "end");
  }
}

TEST_F(CloseTest, AcceptedPasswordShowsTheCursorFirstAndClearsTheSaverState) {
  Start(1, 1);
  system.password_answers = {1};
  EXPECT_TRUE(PressKey());
  // Twelve ShowCursor calls bring the count from -6 to 6, so calls[11] is the last of them. The
  // dialog comes next, then one more ShowCursor, then the call that clears the saver state:
  // fifteen calls in all.
  const std::vector<std::string> tail(system.calls.end() - 4, system.calls.end());
  EXPECT_EQ(system.calls[11], "ShowCursor(-1) -> 6");
  EXPECT_THAT(tail, ElementsAre("ShowCursor(-1) -> 6", "VerifyScreenSavePwd(4096)",
                                "ShowCursor(-1) -> 7", "SystemParametersInfoA(97, 0, &0, 0)"));
}

TEST_F(CloseTest, RefusedPasswordHidesTheCursorAgainAndKeepsTheSaver) {
  Start(1, 1);
  system.password_answers = {0};
  EXPECT_FALSE(PressKey());
  EXPECT_TRUE(MainForm->Loaded());
  EXPECT_LE(system.cursor_count, -6);
  EXPECT_EQ(CodePage::IgnoreNextMove, -1);
  EXPECT_EQ(CodePage::SaverArmed, -1);
  // The first move after the dialog records; the next far one asks again.
  EXPECT_FALSE(Ends([] { MainForm->RaiseMouseMove(0, 0, 9000, 9000); }));
  system.password_answers = {1};
  EXPECT_TRUE(Ends([] { MainForm->RaiseMouseMove(0, 0, 100, 100); }));
}

TEST_F(CloseTest, OnlyTheLowSixteenBitsOfTheVerdictCount) {
  Start(1, 1);
  system.password_answers = {0x10000};
  EXPECT_FALSE(PressKey());
}

// With no password library the key still ends the program.
TEST_F(CloseTest, MissingPasswordLibraryLetsTheUserOut) {
  Start(1, 1);
  system.has_password_cpl = false;
  EXPECT_TRUE(PressKey());
}

TEST_F(CloseTest, CloseFromTheSystemMeetsTheSameCheck) {
  Start(1, 1);
  system.password_answers = {0};
  EXPECT_FALSE(Ends([] { MainForm->CloseRequested(); }));
  EXPECT_TRUE(MainForm->Loaded());
}

// Ending releases every window instance, including Preview and Configuration, which were never
// loaded.
TEST_F(CloseTest, OrderlyEndTouchesNeitherOtherWindowAndReleasesAll) {
  Start(0, 2);
  EXPECT_TRUE(PressKey());
  EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::HasSubstr("Preview"))));
  EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::HasSubstr("Configuration"))));
  EXPECT_FALSE(MainForm.Exists());
  EXPECT_FALSE(windows::Preview.Exists());
  EXPECT_FALSE(windows::Configuration.Exists());
}

}  // namespace
}  // namespace tovra::saver
