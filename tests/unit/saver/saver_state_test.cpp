/*
 * Checks the saver's starting state, when the password test holds, and the loops that hide or show
 * the cursor fully.
 */
#include "saver_fixture.h"

namespace tovra::saver {
namespace {

TEST_F(SaverTest, AtStartThePasswordTestFailsAndTheSaverIsNotArmed) {
  EXPECT_FALSE(CodePage::PasswordTestHolds());
  EXPECT_EQ(CodePage::SaverArmed, 0);
}

// The test holds when the setting is non-zero and the platform id is anything but 2.
TEST_F(SaverTest, PasswordTestHoldsForAnyNonZeroSettingOutsideTheNtFamily) {
  const struct {
    std::int16_t use_password;
    std::int32_t platform_id;
    bool holds;
  } cases[] = {
      {1, 1, true},  {2, 1, true},  {-1, 1, true},  {-32768, 1, true}, {1, 0, true},
      {256, 1, true}, {1, 2, false}, {-1, 2, false}, {0, 1, false},     {0, 0, false},
      {0, 2, false}, {1, 3, true},
  };
  for (const auto& c : cases) {
    CodePage::UsePassword = c.use_password;
    CodePage::PlatformId = c.platform_id;
    EXPECT_EQ(CodePage::PasswordTestHolds(), c.holds) << c.use_password << " on " << c.platform_id;
  }
}

// Hiding calls ShowCursor(0) at least once and stops at -6 or below, so 0 takes six calls and -8
// takes one, ending at -9. Showing counts up the same way to 6 or above, so -6 takes twelve.
TEST_F(SaverTest, CursorLoopsCallAtLeastOnceAndStopPastTheirBounds) {
  const struct {
    std::int32_t start;
    bool show;
    int calls;
    std::int32_t end;
  } cases[] = {
      {0, false, 6, -6}, {-1, false, 5, -6}, {-5, false, 1, -6}, {-8, false, 1, -9},
      {-6, true, 12, 6}, {6, true, 1, 7},    {5, true, 1, 6},    {0, true, 6, 6},
  };
  for (const auto& c : cases) {
    system.cursor_count = c.start;
    system.calls.clear();
    c.show ? CodePage::ShowCursorFully() : CodePage::HideCursorFully();
    EXPECT_EQ(static_cast<int>(system.calls.size()), c.calls) << c.start << (c.show ? " show" : " hide");
    EXPECT_EQ(system.cursor_count, c.end);
  }
}

}  // namespace
}  // namespace tovra::saver
