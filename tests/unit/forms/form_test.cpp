/*
 * Tests the life cycle of a form reached through a GlobalForm. It covers creation on first
 * reference, loading before showing, the order of QueryUnload, Unload and destroy, releasing the
 * reference, and placement in the window's scale unit. The fixture installs an InMemoryBackend for
 * the length of each test. It wires the form class's handlers and the backend to one shared log,
 * and each test compares that log with the calls it expects.
 */
#include "forms/form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/global_form.h"
#include "forms/in_memory_backend.h"
#include "forms/runtime.h"

namespace tovra::forms {
namespace {

using ::testing::ElementsAre;

// The window is 1500 by 750 and holds one hosted control at 150,300, sized 600 by 450. The numbers
// are stored as given, whatever unit the caller picks.
WindowLayout SmallLayout(ScaleUnit unit) {
  WindowLayout layout;
  layout.name = u"Small";
  layout.scale_unit = unit;
  layout.start_position = StartPosition::kSystemDefault;
  layout.inner_width = 1500;
  layout.inner_height = 750;
  ControlLayout box;
  box.kind = ControlKind::kHosted;
  box.name = u"box";
  box.left = 150;
  box.top = 300;
  box.width = 600;
  box.height = 450;
  layout.controls = {box};
  return layout;
}

// A window class whose handlers write to the log, and whose QueryUnload refuses
// while `refuse` is set.
class FormTest : public ::testing::Test {
 protected:
  // use_ is declared after backend, so the backend is already built when use_ takes it and
  // outlives it on destruction.
  FormTest() : use_(backend) {
    backend.log = &log;
    form_class.layout = &layout;
    form_class.events.Load = [this] { log.push_back("Load"); };
    form_class.events.QueryUnload = [this](std::int16_t& cancel, std::int16_t mode) {
      log.push_back("QueryUnload " + std::to_string(mode));
      if (refuse) cancel = -1;
    };
    form_class.events.Unload = [this](std::int16_t&) { log.push_back("Unload"); };
  }

  // GlobalForm gets this static function rather than the fixture, so it reaches the class through
  // `current`. That works only after SetUp has run for the test.
  static const FormClass& Class() { return current->form_class; }
  void SetUp() override { current = this; }

  std::vector<std::string> log;
  InMemoryBackend backend;
  WindowLayout layout = SmallLayout(ScaleUnit::kTwips);
  FormClass form_class;
  bool refuse = false;
  GlobalForm global{&Class};
  // This is null until SetUp, so the global form must not be referenced from the constructor.
  static inline FormTest* current = nullptr;

 private:
  ScopedBackend use_;
};

// The first use of -> creates the form without loading it. Exists turns from false to true, and
// neither a handler nor the backend logs anything.
TEST_F(FormTest, FirstReferenceCreatesWithoutLoading) {
  EXPECT_FALSE(global.Exists());
  EXPECT_FALSE(global->Loaded());
  EXPECT_TRUE(global.Exists());
  EXPECT_TRUE(log.empty());
}

// A second Show on a loaded form only shows again: create and Load appear once.
TEST_F(FormTest, ShowLoadsFirstAndLoadRunsBeforeTheWindowAppears) {
  global->Show();
  global->Show();
  EXPECT_THAT(log, ElementsAre("create Small", "Load", "show Small", "show Small"));
  EXPECT_EQ(LoadedFormCount(), 1u);
}

// An Unload from code passes mode 1 to QueryUnload, while a close request passes 0, as the next
// test shows.
TEST_F(FormTest, UnloadAsksThenUnloadsThenDestroysBeforeReturning) {
  global->Load();
  log.clear();
  global->Unload();
  EXPECT_THAT(log, ElementsAre("QueryUnload 1", "Unload", "destroy Small"));
  EXPECT_FALSE(global->Loaded());
  EXPECT_EQ(LoadedFormCount(), 0u);
}

TEST_F(FormTest, RefusedUnloadKeepsTheWindow) {
  global->Load();
  refuse = true;
  log.clear();
  global->CloseRequested();
  EXPECT_THAT(log, ElementsAre("QueryUnload 0"));
  EXPECT_TRUE(global->Loaded());
}

TEST_F(FormTest, UnloadingAWindowThatIsNotLoadedDoesNothing) {
  global->Unload();
  EXPECT_TRUE(log.empty());
}

// After Release, the global hands out a new, unloaded form. The released one stays loaded and
// counted until it unloads itself.
TEST_F(FormTest, ReleasedWindowLivesOnWhileLoadedAndANewReferenceIsFresh) {
  Form& first = global();
  first.Load();
  global.Release();
  EXPECT_TRUE(first.Loaded());  // still alive: the run time holds it
  EXPECT_EQ(LoadedFormCount(), 1u);
  EXPECT_FALSE(global->Loaded());
  EXPECT_NE(&global(), &first);
  first.Unload();
  EXPECT_EQ(LoadedFormCount(), 0u);
}

// Releasing the global from within the form's own Unload handler must still leave no form loaded.
TEST_F(FormTest, ReleaseInsideItsOwnUnloadIsSafe) {
  form_class.events.Unload = [this](std::int16_t&) { global.Release(); };
  global->Load();
  global->Unload();
  EXPECT_EQ(LoadedFormCount(), 0u);
}

// When the backend fails to create the window, Load ends the program. "end" follows the failed
// create, and the Load handler never runs.
TEST_F(FormTest, WindowCreationFailureEndsTheProgramQuietly) {
  backend.window_creation_fails = true;
  EXPECT_TRUE(EndsProgram([this] { global->Load(); }));
  EXPECT_THAT(log, ElementsAre("create Small", "end"));
}

// With 15 twips per pixel across and 12 down, the stored 150,300 reads as 10,25 pixels. SetLeft(2)
// places the control at 30 and leaves the other values unchanged.
TEST_F(FormTest, ControlPlacesAreInTheWindowsUnit) {
  layout = SmallLayout(ScaleUnit::kPixels);
  backend.screen.twips_per_pixel_x = 15;
  backend.screen.twips_per_pixel_y = 12;
  global->Load();
  Control& box = global->ControlNamed(u"box");
  EXPECT_FLOAT_EQ(box.Left(), 10);
  EXPECT_FLOAT_EQ(box.Top(), 25);
  box.SetLeft(2);
  EXPECT_EQ(log.back(), "place Small.box 30 300 600 450");
}

// The queued event runs only inside DoEvents, after the handler is replaced, so its MouseMove
// reaches the new handler.
TEST_F(FormTest, PendingEventsRunInsideDoEvents) {
  global->Load();
  backend.pending_events.push_back([this] { global->RaiseMouseMove(0, 0, 1, 2); });
  form_class.events.MouseMove = [this](std::int16_t, std::int16_t, float x, float y) {
    log.push_back("MouseMove " + FloatText(x) + " " + FloatText(y));
  };
  log.clear();
  DoEvents();
  EXPECT_THAT(log, ElementsAre("process pending events", "MouseMove 1 2"));
}

}  // namespace
}  // namespace tovra::forms
