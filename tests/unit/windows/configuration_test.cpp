/*
 * Runs the Configuration window through RunWindow and checks the two ways it closes: the Command1
 * button and the close box both unload it, leaving no window loaded, but only the button also
 * releases the global instance.
 */
#include <gmock/gmock.h>

#include "run_window.h"
#include "windows/configuration.h"

namespace tovra::windows {
namespace {

using ::testing::ElementsAre;

TEST(ConfigurationWindow, OkButtonUnloadsAndReleasesTheWindow) {
  bool released = false;
  const WindowRun run = RunWindow([](auto&, auto&) {},
                                  [&] {
                                    Configuration->Show();
                                    Configuration->RaiseClick(u"Command1");
                                    // Exists is read inside act, while RunWindow's run time and
                                    // system are still in place.
                                    released = !Configuration.Exists();
                                  });
  EXPECT_THAT(run.log, ElementsAre("create Configuration", "show Configuration",
                                   "destroy Configuration"));
  EXPECT_TRUE(released);
  // No window left loaded means the program would end here.
  EXPECT_EQ(run.loaded_afterwards, 0u);
  // Releasing the global instance keeps an instance left over by one test from carrying into the
  // next.
  Configuration.Release();
}

// The close box unloads the window through the run time alone: the instance stays.
TEST(ConfigurationWindow, CloseBoxUnloadsWithoutReleasing) {
  // Starts true, so the test fails unless act ran and found the instance still there.
  bool released = true;
  const WindowRun run = RunWindow([](auto&, auto&) {},
                                  [&] {
                                    Configuration->Show();
                                    Configuration->CloseRequested();
                                    released = !Configuration.Exists();
                                  });
  EXPECT_THAT(run.log, ElementsAre("create Configuration", "show Configuration",
                                   "destroy Configuration"));
  EXPECT_FALSE(released);
  EXPECT_EQ(run.loaded_afterwards, 0u);
  Configuration.Release();
}

}  // namespace
}  // namespace tovra::windows
