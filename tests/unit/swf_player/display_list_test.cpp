// Place, move, replace and remove on one timeline's display list.
#include <gtest/gtest.h>

#include "movie_fixture.h"
#include "swf/player/player.h"

namespace tovra::player {
namespace {

using namespace testing;

// These ids stay clear of kMarker (1), the shape the counter sprites use. kUnknown is never
// defined in any movie.
constexpr std::uint16_t kA = 2, kB = 3, kUnknown = 99;

// Only the alpha multiplier changes, to 128; the other channels keep the default transform.
swf::ColorTransform HalfAlpha() {
  swf::ColorTransform c;
  c.mult[3] = 128;
  return c;
}

swf::Tag PlaceTinted(std::uint16_t depth, std::uint16_t id) {
  swf::PlaceObject place;
  place.depth = depth;
  place.character_id = id;
  place.color_transform = HalfAlpha();
  return TagOf(place);
}

// Same as Place but marked as a version 1 tag, which the player must place the same way.
swf::Tag PlaceVersion1(std::uint16_t depth, std::uint16_t id, swf::Matrix m) {
  swf::PlaceObject place;
  place.version = 1;
  place.depth = depth;
  place.character_id = id;
  place.matrix = m;
  return TagOf(place);
}

// Every case defines shapes kA and kB and runs the listed tags in frame 1, then checks depth 1.
// Fields a case omits are expected to hold their defaults. A move keeps the tint and takes the new
// matrix; a replace keeps the matrix and takes the new character; a place on a taken depth drops
// the old tint.
TEST(DisplayList, PlaceMoveReplaceRemove) {
  struct Case {
    const char* what;
    std::vector<swf::Tag> tags;  // all in frame 1
    bool present;                // at depth 1 afterwards
    std::uint16_t character = 0;
    swf::Matrix matrix{};
    swf::ColorTransform color{};
  };
  const Case cases[] = {
      {"place", {Place(1, kA, At(4))}, true, kA, At(4)},
      {"place, version 1 tag", {PlaceVersion1(1, kA, At(4))}, true, kA, At(4)},
      {"move sets only what it gives", {PlaceTinted(1, kA), Move(1, At(7))}, true, kA, At(7),
       HalfAlpha()},
      {"replace keeps what it does not give", {Place(1, kA, At(4)), Replace(1, kB)}, true, kB,
       At(4)},
      {"replace on an empty depth places", {Replace(1, kB)}, true, kB},
      {"place on a taken depth starts afresh", {PlaceTinted(1, kA), Place(1, kB)}, true, kB},
      {"move on an empty depth does nothing", {Move(1, At(7))}, false},
      {"remove", {Place(1, kA), Remove(1)}, false},
      {"remove, version 1 tag", {Place(1, kA), TagOf(swf::RemoveObject{1, kA})}, false},
      {"remove on an empty depth does nothing", {Remove(1), Place(1, kA)}, true, kA},
      {"unknown character leaves the depth alone", {Place(1, kA, At(4)), Place(1, kUnknown)},
       true, kA, At(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No Advance is called, so building the player already applies frame 1's tags.
    Player player = Player::FromMovie(MovieOf({Shape(kA), Shape(kB)}, {c.tags}));
    const auto& list = player.root().display_list;
    ASSERT_EQ(list.contains(1), c.present);
    if (!c.present) continue;
    const DisplayObject& object = list.at(1);
    EXPECT_EQ(object.character_id, c.character);
    EXPECT_EQ(object.matrix, c.matrix);
    EXPECT_EQ(object.color_transform, c.color);
  }
}

// Sprites 10 and 11 are 50-frame counter sprites, so ShownFrame reads which frame an instance is
// on. Two Advance calls bring the root to frame 3, where replacing sprite 10 by itself acts as a
// move and the instance keeps counting.
TEST(DisplayList, SpriteInstancesLiveFromPlacementToRemoval) {
  // Main timeline: frame 1 places a counter sprite; frame 3 replaces it by itself
  // (a move), frame 4 replaces it by another sprite, frame 5 removes it, frame 6
  // places the first sprite again.
  Player player = Player::FromMovie(MovieOf(
      {Shape(kMarker), CounterSprite(10, 50), CounterSprite(11, 50)},
      {{Place(1, 10)}, {}, {Replace(1, 10)}, {Replace(1, 11)}, {Remove(1)}, {Place(1, 10)}}));
  const Timeline& root = player.root();
  player.Advance();
  player.Advance();
  EXPECT_EQ(ShownFrame(SpriteAt(root, 1)), 3) << "replacing a sprite by itself keeps it running";
  player.Advance();
  EXPECT_EQ(root.display_list.at(1).character_id, 11);
  EXPECT_EQ(ShownFrame(SpriteAt(root, 1)), 1) << "a replacing sprite starts at its frame 1";
  player.Advance();
  EXPECT_FALSE(root.display_list.contains(1));
  player.Advance();
  EXPECT_EQ(ShownFrame(SpriteAt(root, 1)), 1) << "placed again: a fresh instance";
}

TEST(FrameActions, RunAfterTheFramesDisplayTagsOnTheirOwnTimeline) {
  using swf::action::kNextFrame, swf::action::kPlay, swf::action::kPreviousFrame,
      swf::action::kStop;
  // ActionPush (code 0x96) with a payload, which the player must skip while still running the Stop
  // after it.
  const swf::Action kPush{0x96, {0, 'x', 0}};
  // `ticks` counts Advance calls after construction. `frame` is the root's 1-based current frame,
  // while GotoFrame takes a 0-based index, so GotoFrame(2) lands on frame 3. Take "goto to the
  // current frame only stops": one tick reaches frame 2, whose GotoFrame(1) targets frame 2 and
  // stops, so two more ticks leave it there.
  struct Case {
    const char* what;
    Frames frames;
    int ticks;
    int frame;
    bool playing;
  };
  const Case cases[] = {
      {"stop holds the timeline", {{Actions({Simple(kStop)})}, {}, {}}, 2, 1, false},
      {"play after stop", {{Actions({Simple(kStop), Simple(kPlay)})}, {}, {}}, 1, 2, true},
      {"goto stops at its target", {{Actions({GotoFrame(2)})}, {}, {}, {}}, 0, 3, false},
      {"goto clamps to the last frame", {{Actions({GotoFrame(99)})}, {}, {}}, 0, 3, false},
      {"goto then play", {{Actions({GotoFrame(2), Simple(kPlay)})}, {}, {}, {}}, 1, 4, true},
      {"the target frame's actions run in the same pass",
       {{Actions({GotoFrame(2)})}, {}, {Actions({Simple(kPlay)})}, {}}, 0, 3, true},
      {"goto to the current frame only stops", {{}, {Actions({GotoFrame(1)})}, {}}, 3, 2, false},
      {"next frame", {{Actions({Simple(kNextFrame)})}, {}, {}}, 0, 2, false},
      {"next frame on the last frame stays", {{}, {Actions({Simple(kNextFrame)})}}, 1, 2, false},
      {"previous frame", {{}, {}, {Actions({Simple(kPreviousFrame)})}}, 2, 2, false},
      {"previous frame on frame 1 stays", {{Actions({Simple(kPreviousFrame)})}, {}}, 0, 1, false},
      {"unknown actions are skipped", {{Actions({kPush, Simple(kStop)})}, {}}, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player player = Player::FromMovie(MovieOf({}, c.frames));
    for (int i = 0; i < c.ticks; ++i) player.Advance();
    EXPECT_EQ(player.root().current_frame, c.frame);
    EXPECT_EQ(player.root().playing, c.playing);
  }
}

// The Stop comes before the PlaceObject in frame 1, yet the object is placed, since actions run
// after all of the frame's display tags.
TEST(FrameActions, SeeTheWholeFrameWhereverTheyStand) {
  // The Stop stands ahead of the frame's PlaceObject: the object is still placed.
  Player player = Player::FromMovie(
      MovieOf({Shape(kA)}, {{Actions({Simple(swf::action::kStop)}), Place(1, kA)}, {Remove(1)}}));
  player.Advance();
  EXPECT_TRUE(player.root().display_list.contains(1));
  EXPECT_EQ(player.root().current_frame, 1);
}

// GotoFrame(3) jumps from frame 1 to frame 4. The display tags of frames 2 and 3 still apply on
// the way, so depth 1 is placed and depth 2 ends at frame 4's matrix, At(9).
TEST(FrameActions, ForwardGoToPassesThroughSkippedFrames) {
  Player player = Player::FromMovie(
      MovieOf({Shape(kA), Shape(kB)},
              {{Actions({GotoFrame(3)})}, {Place(1, kA)}, {Place(2, kB)}, {Move(2, At(9))}}));
  const auto& list = player.root().display_list;
  EXPECT_EQ(player.root().current_frame, 4);
  EXPECT_TRUE(list.contains(1));
  EXPECT_EQ(list.at(2).matrix, At(9));
}

}  // namespace
}  // namespace tovra::player
