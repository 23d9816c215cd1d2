// Which frame each timeline shows, tick after tick.
#include <gtest/gtest.h>

#include "movie_fixture.h"
#include "swf/player/playback.h"
#include "swf/player/player.h"

namespace tovra::player {
namespace {

using namespace testing;

// The saver's movie in miniature: one main frame holding sprites of 7, 4, 100, 5
// and 141 frames, the last rewinding with "GotoFrame 0, Play" in its frame 105.
Player SaverLikeMovie() {
  std::vector<swf::Tag> definitions = {
      Shape(kMarker),
      CounterSprite(10, 7),
      CounterSprite(11, 4),
      CounterSprite(12, 100),
      CounterSprite(13, 5),
      CounterSprite(14, 141, {{105, Actions({GotoFrame(0), Simple(swf::action::kPlay)})}}),
  };
  Frames main = {{Place(2, 10), Place(8, 11), Place(16, 12), Place(28, 13), Place(30, 13),
                  Place(32, 14)}};
  Settings settings;
  settings.play = false;  // as stored: the main timeline's one frame changes nothing
  return Player::FromMovie(MovieOf(definitions, main), settings);
}

TEST(Timeline, EachSpriteShowsItsFrameAfterNTicks) {
  struct Case {
    int ticks;
    int f7, f4, f100, f5, f141;
  };
  const Case cases[] = {
      {0, 1, 1, 1, 1, 1},         {1, 2, 2, 2, 2, 2},          {3, 4, 4, 4, 4, 4},
      {4, 5, 1, 5, 5, 5},         {6, 7, 3, 7, 2, 7},          {7, 1, 4, 8, 3, 8},
      {99, 2, 4, 100, 5, 100},    {100, 3, 1, 1, 1, 101},      {103, 6, 4, 4, 4, 104},
      {104, 7, 1, 5, 5, 1},       {105, 1, 2, 6, 1, 2},        {208, 6, 1, 9, 4, 1},
  };
  Player player = SaverLikeMovie();
  int ticks = 0;
  for (const Case& c : cases) {
    while (ticks < c.ticks) {
      player.Advance();
      ++ticks;
    }
    const Timeline& root = player.root();
    SCOPED_TRACE("after " + std::to_string(ticks) + " ticks");
    EXPECT_EQ(ShownFrame(SpriteAt(root, 2)), c.f7);
    EXPECT_EQ(ShownFrame(SpriteAt(root, 8)), c.f4);
    EXPECT_EQ(ShownFrame(SpriteAt(root, 16)), c.f100);
    EXPECT_EQ(ShownFrame(SpriteAt(root, 28)), c.f5);
    EXPECT_EQ(ShownFrame(SpriteAt(root, 30)), c.f5);
    EXPECT_EQ(ShownFrame(SpriteAt(root, 32)), c.f141);
    EXPECT_EQ(SpriteAt(root, 32).current_frame, c.f141);
  }
}

TEST(Timeline, RewindInFrame105Of141CyclesEvery104TicksAndNeverShowsLaterFrames) {
  Player player = SaverLikeMovie();
  for (int tick = 0; tick <= 3 * 104 + 10; ++tick) {
    const Timeline& sprite = SpriteAt(player.root(), 32);
    ASSERT_EQ(ShownFrame(sprite), tick % 104 + 1) << "tick " << tick;
    ASSERT_TRUE(sprite.playing);
    player.Advance();
  }
}

TEST(Timeline, SpritePlacedByItsParentShowsFrame1InThatTick) {
  // Main timeline: frame 2 places a counter sprite, frame 3 adds nothing.
  Player player = Player::FromMovie(
      MovieOf({Shape(kMarker), CounterSprite(10, 5)}, {{}, {Place(1, 10)}, {}}));
  EXPECT_TRUE(player.root().display_list.empty());
  player.Advance();
  EXPECT_EQ(ShownFrame(SpriteAt(player.root(), 1)), 1);
  player.Advance();
  EXPECT_EQ(ShownFrame(SpriteAt(player.root(), 1)), 2);
}

TEST(Timeline, LoopRebuildsTheListAndKeepsSurvivingInstances) {
  // Frame 1 places a 10-frame sprite at depth 1 and a shape at depth 2; frame 2
  // moves the shape and places another at depth 3; frame 3 removes depth 2.
  Player player = Player::FromMovie(MovieOf(
      {Shape(kMarker), Shape(2), CounterSprite(10, 10)},
      {{Place(1, 10), Place(2, 2, At(5))}, {Move(2, At(6)), Place(3, 2)}, {Remove(2)}}));
  player.Advance();
  player.Advance();
  const Timeline& root = player.root();
  EXPECT_EQ(root.current_frame, 3);
  EXPECT_FALSE(root.display_list.contains(2));
  const Timeline* sprite = root.display_list.at(1).timeline.get();

  player.Advance();  // loops to frame 1
  EXPECT_EQ(root.current_frame, 1);
  EXPECT_EQ(root.display_list.at(1).timeline.get(), sprite) << "the instance survives";
  EXPECT_EQ(ShownFrame(*sprite), 4) << "and keeps its own frame";
  EXPECT_EQ(root.display_list.at(2).matrix, At(5)) << "frame 1's object is back as frame 1 left it";
  EXPECT_FALSE(root.display_list.contains(3)) << "placed after the target frame";
}

TEST(Timeline, MainTimelineHonoursPlayAndLoopSettings) {
  swf::Movie movie = MovieOf({Shape(kMarker)}, {{Place(1, kMarker, At(1))}, {Move(1, At(2))}});
  Settings stopped;
  stopped.play = false;
  Player not_playing = Player::FromMovie(movie, stopped);
  not_playing.Advance();
  EXPECT_EQ(not_playing.root().current_frame, 1);

  Settings once;
  once.loop = false;
  Player not_looping = Player::FromMovie(movie, once);
  for (int i = 0; i < 3; ++i) not_looping.Advance();
  EXPECT_EQ(not_looping.root().current_frame, 2);

  Player looping = Player::FromMovie(movie);
  for (int i = 0; i < 3; ++i) looping.Advance();
  EXPECT_EQ(looping.root().current_frame, 2);
  looping.Advance();
  EXPECT_EQ(looping.root().current_frame, 1);
}

TEST(Timeline, OneFrameTimelineNeitherLoopsNorReExecutes) {
  // A one-frame sprite whose frame places a counter sprite: re-executing it would
  // put a fresh counter in place, restarting it at frame 1.
  Player player = Player::FromMovie(MovieOf(
      {Shape(kMarker), CounterSprite(10, 50), Sprite(11, {{Place(1, 10)}})}, {{Place(1, 11)}}));
  for (int i = 0; i < 5; ++i) player.Advance();
  const Timeline& holder = SpriteAt(player.root(), 1);
  EXPECT_EQ(holder.current_frame, 1);
  EXPECT_EQ(ShownFrame(SpriteAt(holder, 1)), 6);
}

TEST(Timeline, ChangedTellsWhetherTheTickAlteredTheDisplay) {
  Player still = Player::FromMovie(MovieOf({Shape(kMarker)}, {{Place(1, kMarker)}}));
  EXPECT_TRUE(still.changed()) << "the first image must be drawn";
  still.Advance();
  EXPECT_FALSE(still.changed());

  // Moving to the same place every frame changes nothing either.
  Player same = Player::FromMovie(MovieOf(
      {Shape(kMarker), Sprite(10, {{Place(1, kMarker, At(3))}, {Move(1, At(3))}})},
      {{Place(1, 10)}}));
  same.Advance();
  EXPECT_FALSE(same.changed());

  Player moving = Player::FromMovie(MovieOf({Shape(kMarker), CounterSprite(10, 3)}, {{Place(1, 10)}}));
  for (int i = 0; i < 4; ++i) {
    moving.Advance();
    EXPECT_TRUE(moving.changed()) << "tick " << i;
  }
}

TEST(Timeline, DamagedMoviesStayBounded) {
  // A sprite that places itself, and a sprite that places itself twice: nesting
  // and instance counts are capped, ticks still complete.
  Player self = Player::FromMovie(MovieOf({Sprite(10, {{Place(1, 10)}, {}})}, {{Place(1, 10)}}));
  Player twice =
      Player::FromMovie(MovieOf({Sprite(10, {{Place(1, 10), Place(2, 10)}})}, {{Place(1, 10)}}));
  // A sprite that places itself and at once replaces that instance by a new one:
  // each level does twice the work of the one below, 2^32 creations unbounded.
  Player churn =
      Player::FromMovie(MovieOf({Sprite(10, {{Place(1, 10), Place(1, 10)}})}, {{Place(1, 10)}}));
  // Frames that jump to each other for ever within one tick.
  Player ping_pong = Player::FromMovie(MovieOf(
      {}, {{Actions({GotoFrame(1), Simple(swf::action::kPlay)})},
           {Actions({GotoFrame(0), Simple(swf::action::kPlay)})}}));
  for (int i = 0; i < 3; ++i) {
    self.Advance();
    twice.Advance();
    churn.Advance();
    ping_pong.Advance();
  }
  int depth = 0;
  for (const Timeline* t = &self.root(); !t->display_list.empty() && t->display_list.at(1).timeline;
       t = t->display_list.at(1).timeline.get()) {
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
}

}  // namespace
}  // namespace tovra::player
