#include "forms/conversions.h"
#include "forms/runtime.h"
#include "saver/code_page.h"
#include "saver/main_form.h"
#include "system/system_api.h"

namespace tovra::CodePage {

// Everything up to the show happens while no event can run, so the password test
// has its final answer before the first close can be asked for; the watch is armed
// only after the events queued by the show have run.
void StartSaver() {
  system::SystemApi& api = system::Api();
  api.SetWindowPos(saver::MainForm->Hwnd(), system::kHwndTopmost, 0, 0, 0, 0,
                   system::kSwpNoSize | system::kSwpNoMove);
  saver::MainForm->SetWindowState(forms::WindowState::kMaximised);
  UsePassword = forms::ToInt16(forms::NumberFromText(
      ReadRegistryText(system::kHkeyCurrentUser, u"Control Panel\\Desktop", u"ScreenSaveUsePassword")));
  ReadPlatformId();
  if (PasswordTestHolds()) {
    std::uint32_t previous = 0;
    api.SystemParametersInfoA(system::kSpiSetScreenSaverRunning, 1, &previous, 0);
  }
  HideCursorFully();
  saver::MainForm->Show();
  saver::MainForm->SetWindowState(forms::WindowState::kMaximised);
  saver::MainForm->Refresh();
  forms::DoEvents();
  SaverArmed = kTrue;
}

}  // namespace tovra::CodePage
