// The builder run again by hand: the same sources give the same bytes, and a
// missing source is reported, not written around.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "movie_files.h"
#include "tools/movie_builder/photos.h"

namespace tovra::movie::testing {
namespace {

namespace fs = std::filesystem;

int RunBuilder(const fs::path& out, const std::string& photos = TOVRA_MOVIE_PHOTOS) {
  const std::string command = std::string("'") + TOVRA_MOVIE_BUILDER + "' --photos '" + photos +
                              "' --picture '" TOVRA_MOVIE_PICTURE "' --rounded-font '" TOVRA_ROUNDED_FONT
                              "' --condensed-font '" TOVRA_CONDENSED_FONT "' --out '" +
                              out.string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / (std::string("tovra_movie_builder_test_") + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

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

TEST_F(BuilderTest, MissingPhotographFailsWithoutWritingAMovie) {
  fs::create_directories(dir_ / "photos");
  for (const auto& entry : fs::directory_iterator(TOVRA_MOVIE_PHOTOS)) {
    if (entry.path().filename() != "coffee.jpg") fs::copy(entry.path(), dir_ / "photos");
  }
  EXPECT_NE(RunBuilder(dir_ / "out", (dir_ / "photos").string()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "out" / "tovra.swf"));
}

}  // namespace
}  // namespace tovra::movie::testing
