// What the forms run time needs of the platform beneath it: real windows on Windows,
// a recording stand-in in the unit tests.
#pragma once

#include <string>

#include "forms/units.h"

namespace tovra::forms {

class Form;
class Control;

struct ScreenMetrics {
  Twips width = 0;
  Twips height = 0;
  float twips_per_pixel_x = 15.0f;
  float twips_per_pixel_y = 15.0f;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Builds the window and its controls from the form's layout, hidden, and tells
  // the form its first place. False when the system cannot.
  virtual bool CreateWindowFor(Form& form) = 0;
  virtual void DestroyWindowOf(Form& form) = 0;
  virtual void ShowWindowOf(Form& form) = 0;
  virtual void PlaceWindow(Form& form) = 0;
  virtual void ApplyWindowState(Form& form) = 0;
  virtual void Repaint(Form& form) = 0;
  virtual void PlaceControl(Form& form, Control& control) = 0;

  virtual ScreenMetrics Screen() = 0;
  virtual bool PreviousInstance() = 0;
  virtual std::u16string CommandLine() = 0;
  virtual void ProcessPendingEvents() = 0;
  // Must not return: nothing of the program runs after it.
  virtual void EndProgram() = 0;
};

}  // namespace tovra::forms
