/*
 * Carries a window through its life. Load builds one Control per ControlLayout, copies the
 * layout's place and state, asks the current backend to build the window, marks it loaded, hands a
 * shared pointer to KeepLoaded and then runs the Load event. Unload lets QueryUnload and Unload
 * cancel, then has the backend destroy the window; Forget clears the flags and native handles and
 * calls ForgetLoaded. Places are held in twips and passed to the backend only while the window is
 * loaded; controls convert to and from the window's unit through their form.
 */
#include "forms/form.h"

#include <cstdlib>

#include "forms/runtime.h"

namespace tovra::forms {

// Keeps pointers to its form and layout, so both must outlive the control; the place starts as the
// layout's and is changed only by the setters.
Control::Control(Form& form, const ControlLayout& layout)
    : form_(&form),
      layout_(&layout),
      left_(layout.left),
      top_(layout.top),
      width_(layout.width),
      height_(layout.height) {}

float Control::Left() const { return form_->ToWindowUnitsX(left_); }
float Control::Top() const { return form_->ToWindowUnitsY(top_); }
float Control::Width() const { return form_->ToWindowUnitsX(width_); }
float Control::Height() const { return form_->ToWindowUnitsY(height_); }

// Each setter stores the new place first, then Placed passes it on.
void Control::SetLeft(float value) {
  left_ = form_->FromWindowUnitsX(value);
  Placed();
}
void Control::SetTop(float value) {
  top_ = form_->FromWindowUnitsY(value);
  Placed();
}
void Control::SetWidth(float value) {
  width_ = form_->FromWindowUnitsX(value);
  Placed();
}
void Control::SetHeight(float value) {
  height_ = form_->FromWindowUnitsY(value);
  Placed();
}

void Control::Placed() {
  // Before the window is loaded nothing reaches the backend.
  if (form_->Loaded()) CurrentBackend().PlaceControl(*form_, *this);
}

Form::Form(const FormClass& form_class) : class_(&form_class) {}
Form::~Form() = default;

void Form::Load() {
  if (loaded_) return;
  // A Load after an Unload rebuilds the controls and the window's place from the layout, so places
  // set during the earlier load are lost.
  controls_.clear();
  controls_.reserve(layout().controls.size());
  for (const auto& control : layout().controls) controls_.emplace_back(*this, control);
  state_ = layout().window_state;
  left_ = layout().inner_left;
  top_ = layout().inner_top;
  width_ = layout().inner_width;
  height_ = layout().inner_height;
  if (!CurrentBackend().CreateWindowFor(*this)) {
    // The classic run time stopped with an error box here; quietly ending keeps the
    // screen free and no half-built window behind.
    End();
  }
  // Set before the Load event, so a handler that calls Unload, Move or Refresh finds the window
  // loaded.
  loaded_ = true;
  // shared_from_this needs the form to be owned by a std::shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  KeepLoaded(shared_from_this());
  if (events().Load) events().Load();
}

void Form::Show() {
  if (!loaded_) Load();
  // Show checks again because a Load handler may have unloaded the window.
  if (!loaded_) return;  // its Load handler unloaded it again
  CurrentBackend().ShowWindowOf(*this);
  visible_ = true;
}

void Form::Unload(std::int16_t mode) {
  // The unloading_ flag makes an Unload called from inside QueryUnload or Unload return at once.
  if (!loaded_ || unloading_) return;
  // Holds a reference so the object lasts until this call ends, whatever ForgetLoaded releases.
  const auto keep_alive = shared_from_this();
  unloading_ = true;
  std::int16_t cancel = 0;
  if (events().QueryUnload) events().QueryUnload(cancel, mode);
  // Unload runs only if QueryUnload left cancel at 0; any non-zero value left by either handler
  // keeps the window.
  if (cancel == 0 && events().Unload) events().Unload(cancel);
  if (cancel != 0) {
    unloading_ = false;
    return;
  }
  // Set before the backend destroys the window, so WindowDestroyed, if called during that, returns
  // early and Forget runs only once, here.
  destroying_ = true;
  CurrentBackend().DestroyWindowOf(*this);
  Forget();
}

void Form::WindowDestroyed() {
  // A window the system destroyed without Unload: no QueryUnload or Unload event runs, only the
  // cleanup.
  if (!loaded_ || destroying_) return;
  const auto keep_alive = shared_from_this();
  Forget();
}

void Form::Forget() {
  loaded_ = false;
  visible_ = false;
  unloading_ = false;
  destroying_ = false;
  native_handle = 0;
  for (auto& control : controls_) control.native_handle = 0;
  ForgetLoaded(*this);
}

void Form::Move(Twips left, Twips top, Twips width, Twips height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (loaded_) CurrentBackend().PlaceWindow(*this);
}

void Form::SetWidth(Twips width) { Move(left_, top_, width, height_); }
void Form::SetHeight(Twips height) { Move(left_, top_, width_, height); }

void Form::SetWindowState(WindowState state) {
  state_ = state;
  if (loaded_) CurrentBackend().ApplyWindowState(*this);
}

void Form::Refresh() {
  if (loaded_) CurrentBackend().Repaint(*this);
}

// Unlike Move, this does not call the backend, so a place the backend reports cannot echo back to
// it.
void Form::SetPlaceFromBackend(Twips left, Twips top, Twips width, Twips height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

// A linear search by name; the first control with that name wins.
Control& Form::ControlNamed(std::u16string_view name) {
  for (auto& control : controls_) {
    if (control.layout().name == name) return control;
  }
  // Only the program's own code names controls, always ones its layouts hold.
  std::abort();
}

float Form::ToWindowUnitsX(Twips twips) const {
  if (layout().scale_unit == ScaleUnit::kTwips) return twips;
  // In a pixel window at 15 twips per pixel, 240 twips becomes 16; FromWindowUnits multiplies
  // back.
  return twips / Screen().twips_per_pixel_x;
}
float Form::ToWindowUnitsY(Twips twips) const {
  if (layout().scale_unit == ScaleUnit::kTwips) return twips;
  return twips / Screen().twips_per_pixel_y;
}
Twips Form::FromWindowUnitsX(float value) const {
  if (layout().scale_unit == ScaleUnit::kTwips) return value;
  return value * Screen().twips_per_pixel_x;
}
Twips Form::FromWindowUnitsY(float value) const {
  if (layout().scale_unit == ScaleUnit::kTwips) return value;
  return value * Screen().twips_per_pixel_y;
}

void Form::RaiseKeyDown(std::int16_t key_code, std::int16_t shift) {
  // Input reaches the handler only while the window is loaded and the class has one; otherwise it
  // is dropped.
  if (loaded_ && events().KeyDown) events().KeyDown(key_code, shift);
}
void Form::RaiseMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  if (loaded_ && events().MouseDown) events().MouseDown(button, shift, x, y);
}
void Form::RaiseMouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  if (loaded_ && events().MouseMove) events().MouseMove(button, shift, x, y);
}
void Form::RaiseClick(std::u16string_view control_name) {
  if (!loaded_) return;
  auto handler = events().Click.find(std::u16string(control_name));
  // A name missing from the map, or mapped to an empty function, does nothing.
  if (handler != events().Click.end() && handler->second) handler->second();
}

}  // namespace tovra::forms
