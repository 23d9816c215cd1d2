#include <cmath>
#include <limits>

#include "assets/layouts.h"
#include "forms/conversions.h"
#include "forms/runtime.h"
#include "saver/code_page.h"
#include "saver/main_form.h"
#include "system/ansi_text.h"
#include "system/system_api.h"
#include "windows/configuration.h"
#include "windows/preview.h"

namespace tovra::CodePage {
namespace {

std::u16string UpperCased(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

// A number that no 32-bit handle can hold names no window: the password dialog then
// gets no parent rather than a made-up one.
std::int32_t HandleNumber(double number) {
  const double rounded = std::nearbyint(number);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    return 0;
  }
  return forms::ToInt32(number);
}

}  // namespace

void Main() {
  const std::u16string command = forms::Command();
  std::u16string request = UpperCased(command.substr(0, 2));
  if (request.empty()) request = u"/P";

  if (request == u"/C") {
    windows::Configuration->Show();
  } else if (request == u"/S") {
    if (WindowTitleAbsent(assets::kMainFormTitle) == kFalse) return;
    saver::MainForm->Load();
    saver::MainForm->SetWidth(forms::Screen().width);
    saver::MainForm->SetHeight(forms::Screen().height);
    StartSaver();
  } else if (request == u"/P") {
    if (forms::PreviousInstance()) forms::End();
    windows::Preview->Show();
  } else if (request == u"/A") {
    PasswordParentWindow = HandleNumber(forms::NumberFromText(command.substr(2)));
    // Systems without the service (the NT family may lack it) simply get nothing.
    system::Api().PwdChangePasswordA(system::ToAnsi(u"SCRSAVE").c_str(),
                                     system::HandleFromCommandLine(PasswordParentWindow), 0, 0);
  }
}

std::int16_t WindowTitleAbsent(const std::u16string& title) {
  const std::string ansi_title = system::ToAnsi(title);
  return system::Api().FindWindowA(nullptr, ansi_title.c_str()) == 0 ? kTrue : kFalse;
}

}  // namespace tovra::CodePage
