#include "saver/main_form.h"

#include "assets/layouts.h"
#include "forms/conversions.h"
#include "forms/runtime.h"
#include "saver/code_page.h"
#include "system/system_api.h"
#include "windows/configuration.h"
#include "windows/preview.h"

namespace tovra::saver {
namespace {

const forms::FormClass& MainFormClass() {
  static const forms::FormClass form_class = [] {
    forms::FormClass definition;
    definition.layout = &assets::MainFormLayout();
    definition.events.Load = main_form::Load;
    definition.events.KeyDown = main_form::KeyDown;
    definition.events.MouseDown = main_form::MouseDown;
    definition.events.MouseMove = main_form::MouseMove;
    definition.events.QueryUnload = main_form::QueryUnload;
    definition.events.Unload = main_form::Unload;
    return definition;
  }();
  return form_class;
}

void RecordPosition(float x, float y) {
  CodePage::LastMouseX = forms::ToInt32(x);
  CodePage::LastMouseY = forms::ToInt32(y);
}

// Both bounds count as inside; they are exact integers.
bool Inside(float position, std::int32_t reference) {
  return reference - CodePage::MoveTolerance <= position &&
         position <= reference + CodePage::MoveTolerance;
}

}  // namespace

forms::GlobalForm MainForm{&MainFormClass};

namespace main_form {

// Centres the movie on the screen, whatever the window's own place: the window is
// made to cover the screen afterwards.
void Load() {
  forms::Control& swflash = MainForm->ControlNamed(u"swflash");
  const float height = swflash.Height();
  const float screen_height = forms::Screen().height;
  swflash.SetTop((screen_height - height) / 2.0f);
  const float width = swflash.Width();
  const float screen_width = forms::Screen().width;
  swflash.SetLeft((screen_width - width) / 2.0f);
}

void KeyDown(std::int16_t, std::int16_t) { MainForm->Unload(); }

void MouseDown(std::int16_t, std::int16_t, float, float) { MainForm->Unload(); }

void MouseMove(std::int16_t, std::int16_t, float x, float y) {
  if (CodePage::IgnoreNextMove == CodePage::kTrue) {
    CodePage::IgnoreNextMove = CodePage::kFalse;
    RecordPosition(x, y);
    return;
  }
  if (CodePage::SaverArmed == 0 || Inside(x, CodePage::LastMouseX) ||
      Inside(y, CodePage::LastMouseY)) {
    RecordPosition(x, y);
    return;
  }
  MainForm->Unload();
}

void QueryUnload(std::int16_t& cancel, std::int16_t) {
  if (!CodePage::PasswordTestHolds()) return;
  CodePage::IgnoreNextMove = CodePage::kTrue;
  CodePage::ShowCursorFully();
  const auto verdict = system::Api().VerifyScreenSavePwd(MainForm->Hwnd());
  // Without the system's password dialog there is nothing to ask: the user is let
  // out rather than left before a screen that cannot be closed.
  if (!verdict || static_cast<std::uint16_t>(*verdict) != 0) return;
  CodePage::HideCursorFully();
  cancel = CodePage::kTrue;
}

void Unload(std::int16_t&) {
  CodePage::ShowCursorFully();
  if (CodePage::PasswordTestHolds()) {
    std::uint32_t previous = 0;
    system::Api().SystemParametersInfoA(system::kSpiSetScreenSaverRunning, 0, &previous, 0);
  }
  windows::Configuration->Unload();
  windows::Preview->Unload();
  MainForm.Release();
  windows::Configuration.Release();
  windows::Preview.Release();
  forms::End();
}

}  // namespace main_form
}  // namespace tovra::saver
