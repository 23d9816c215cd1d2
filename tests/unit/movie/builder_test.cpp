// The builder run again by hand: the same sources give the same bytes, and a
// missing or unfit source is reported, not written around.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "movie_files.h"
#include "tools/movie_builder/photos.h"

namespace tovra::movie::testing {
namespace {

namespace fs = std::filesystem;

// These are the paths handed to the builder. Each defaults to the build's configured file, and a
// test overrides one field to make that source unfit.
struct Sources {
  std::string photos = TOVRA_MOVIE_PHOTOS;
  std::string picture = TOVRA_MOVIE_PICTURE;
  std::string rounded_font = TOVRA_ROUNDED_FONT;
  std::string condensed_font = TOVRA_CONDENSED_FONT;
};

// Runs the builder executable through the shell, with each path in single quotes and its error
// output discarded. It returns std::system's status, which is 0 when the builder exits with 0.
int RunBuilder(const fs::path& out, const Sources& s = {}) {
  const std::string command = std::string("'") + TOVRA_MOVIE_BUILDER + "' --photos '" + s.photos +
                              "' --picture '" + s.picture + "' --rounded-font '" + s.rounded_font +
                              "' --condensed-font '" + s.condensed_font + "' --out '" +
                              out.string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test processes apart. Wiping the folder
    // first means leftovers from an earlier run cannot pass for output.
    dir_ = fs::temp_directory_path() / ("tovra_movie_builder_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The two runs write to separate folders, so equal bytes show the output does not vary between
// runs. Both must also equal the files MovieBytes and StateBytes provide.
TEST_F(BuilderTest, TwoRunsGiveTheBuildsBytes) {
  ASSERT_EQ(RunBuilder(dir_ / "a"), 0);
  ASSERT_EQ(RunBuilder(dir_ / "b"), 0);
  for (const char* name : {"tovra.swf", "swflash.state"}) {
    SCOPED_TRACE(name);
    const Bytes a = ReadFileBytes(dir_ / "a" / name);
    EXPECT_EQ(a, ReadFileBytes(dir_ / "b" / name));
    EXPECT_EQ(a, std::string(name) == "tovra.swf" ? MovieBytes() : StateBytes());
  }
}

TEST_F(BuilderTest, UnfitSourcesFailWithoutWritingAMovie) {
  // A photograph folder with coffee.jpg missing, one where it has the wrong size,
  // and one where a picture meant to share tables brings tables of its own.
  const fs::path missing = dir_ / "missing", wrong_size = dir_ / "wrong_size",
                 own_tables = dir_ / "own_tables";
  for (const fs::path& folder : {missing, wrong_size, own_tables}) {
    // Each folder starts as a full copy of the photographs, and then exactly one thing in it is
    // spoiled.
    fs::copy(TOVRA_MOVIE_PHOTOS, folder);
  }
  fs::remove(missing / "coffee.jpg");
  // Copying camera.jpg over coffee.jpg leaves a readable JPEG, but one with another photograph's
  // dimensions.
  fs::copy_file(wrong_size / "camera.jpg", wrong_size / "coffee.jpg",
                fs::copy_options::overwrite_existing);
  // Same size, other quality: other quantisation tables.
  ASSERT_EQ(std::system(("djpeg '" + (own_tables / "rocket_launch.jpg").string() +
                         "' | cjpeg -quality 50 > '" + (own_tables / "x.jpg").string() + "'")
                            .c_str()),
            0);
  // The re-encoded file takes the original's name, so the builder meets it where it expects
  // rocket_launch.jpg.
  fs::rename(own_tables / "x.jpg", own_tables / "rocket_launch.jpg");

  struct Case {
    const char* what;
    Sources sources;
  };
  // Each copy differs from the defaults in one field only, so each case has exactly one reason to
  // fail. not_a_palette points at a JPEG where a PNG is expected.
  Sources no_photo, wrong_photo, foreign_tables, no_picture, not_a_palette, no_font;
  no_photo.photos = missing.string();
  wrong_photo.photos = wrong_size.string();
  foreign_tables.photos = own_tables.string();
  no_picture.picture = (dir_ / "nothing.png").string();
  not_a_palette.picture = (missing / "camera.jpg").string();
  no_font.condensed_font = (dir_ / "nothing.ttf").string();
  for (const Case& c : {Case{"missing photograph", no_photo}, Case{"photograph of the wrong size", wrong_photo},
                        Case{"tables not shared", foreign_tables}, Case{"missing picture", no_picture},
                        Case{"picture not a PNG", not_a_palette}, Case{"missing font", no_font}}) {
    // All cases share one output folder. Since none may write, a file left by an earlier case
    // would also fail the later ones.
    const fs::path out = dir_ / "out";
    EXPECT_NE(RunBuilder(out, c.sources), 0) << c.what;
    EXPECT_FALSE(fs::exists(out / "tovra.swf")) << c.what;
    EXPECT_FALSE(fs::exists(out / "swflash.state")) << c.what;
  }
}

}  // namespace
}  // namespace tovra::movie::testing
