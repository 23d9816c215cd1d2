/*
 * Checks how the saver window reacts to input. Every key press or mouse button ends the program at
 * once. A mouse move ends it only when the saver is armed, the move is not flagged to be ignored,
 * and the pointer lies more than 20 from the last recorded spot on both axes. Any move that does
 * not end the program records its position, rounded.
 */
#include "forms/conversions.h"
#include "saver_fixture.h"

namespace tovra::saver {
namespace {

class InputWatchTest : public SaverTest {
 protected:
  InputWatchTest() { MainForm->Load(); }
  bool Move(float x, float y) {
    return Ends([&] { MainForm->RaiseMouseMove(0, 0, x, y); });
  }
};

TEST_F(InputWatchTest, ArmedMoveClosesOnlyWhenOutsideOnBothAxes) {
  const struct {
    float x, y;
    bool closes;
  } cases[] = {
      {620, 380, false},     {580, 420, false},     {621, 421, true},     {579, 379, true},
      {700, 400, false},     {600, 900, false},     {620.5f, 420.5f, true}, {620, 420, false},
      {579.5f, 420.5f, true}, {620.5f, 420, false}, {-5000, -5000, true},
  };
  // From (600, 400), 620 and 380 are exactly 20 away and stay, while 621 and 421 close. 620.5
  // closes too, so the distance is judged before rounding.
  for (const auto& c : cases) {
    CodePage::SaverArmed = -1;
    CodePage::LastMouseX = 600;
    CodePage::LastMouseY = 400;
    EXPECT_EQ(Move(c.x, c.y), c.closes) << c.x << ", " << c.y;
    if (!c.closes) {
      EXPECT_EQ(CodePage::LastMouseX, forms::ToInt32(c.x));
      EXPECT_EQ(CodePage::LastMouseY, forms::ToInt32(c.y));
    } else {
      EXPECT_EQ(CodePage::LastMouseX, 600);  // a move that closes records nothing
    }
    // Drops the window instance and loads it again so each row starts with a fresh window.
    StartAfresh();
    MainForm->Load();
  }
}

TEST_F(InputWatchTest, RecordingRoundsHalvesToEven) {
  EXPECT_FALSE(Move(612.5f, 613.5f));
  EXPECT_EQ(CodePage::LastMouseX, 612);
  EXPECT_EQ(CodePage::LastMouseY, 614);
}

// From 32760 to 32767 is only 7 across, so the move stays however far it goes down.
TEST_F(InputWatchTest, BoundsAreExactAtTheEndOfTheSixteenBitRangeAndBeyond) {
  CodePage::SaverArmed = -1;
  CodePage::LastMouseX = 32760;
  CodePage::LastMouseY = 0;
  EXPECT_FALSE(Move(32767, 5000));
  // Screens wider than 32767 twips keep the same tolerance out there.
  CodePage::LastMouseX = 40000;
  CodePage::LastMouseY = 40000;
  EXPECT_FALSE(Move(40015, 40015));
  EXPECT_EQ(CodePage::LastMouseX, 40015);
  EXPECT_TRUE(Move(40100, 40100));
}

TEST_F(InputWatchTest, BeforeArmingAMoveOfAnySizeOnlyRecords) {
  EXPECT_FALSE(Move(9000, 9000));
  EXPECT_EQ(CodePage::LastMouseX, 9000);
  EXPECT_EQ(CodePage::LastMouseY, 9000);
}

TEST_F(InputWatchTest, IgnoredMoveOnlyRecordsThenTheNextIsJudged) {
  CodePage::SaverArmed = -1;
  CodePage::IgnoreNextMove = -1;
  EXPECT_FALSE(Move(5000, 5000));
  EXPECT_EQ(CodePage::IgnoreNextMove, 0);
  EXPECT_EQ(CodePage::LastMouseX, 5000);
  EXPECT_TRUE(Move(5100, 5100));
}

// Any value but -1, here 1, leaves the move to be judged.
TEST_F(InputWatchTest, OnlyMinusOneCountsAsIgnoreNextMove) {
  CodePage::SaverArmed = -1;
  CodePage::IgnoreNextMove = 1;
  EXPECT_TRUE(Move(5000, 5000));
}

TEST_F(InputWatchTest, EveryKeyAndButtonClosesArmedOrNot) {
  for (std::int16_t armed : {0, -1}) {
    for (std::int16_t key : {0, 27, 65, 255}) {
      CodePage::SaverArmed = armed;
      EXPECT_TRUE(Ends([&] { MainForm->RaiseKeyDown(key, 7); })) << key;
      StartAfresh();
      MainForm->Load();
    }
    for (std::int16_t button : {1, 2, 4}) {
      CodePage::SaverArmed = armed;
      EXPECT_TRUE(Ends([&] { MainForm->RaiseMouseDown(button, 1, 10, 10); })) << button;
      StartAfresh();
      MainForm->Load();
    }
  }
}

}  // namespace
}  // namespace tovra::saver
