// A window of the forms run time: one instance of a window class, built from the
// class's stored layout when loaded, with the events its class handles. Places and
// sizes of the window are in twips; places of its controls and mouse positions are in
// the window's own unit (twips or pixels, as its layout says).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/layout.h"

namespace tovra::forms {

class Form;

// Why a window is being unloaded, as QueryUnload is told.
enum UnloadMode : std::int16_t { kUnloadFromSystemMenu = 0, kUnloadFromCode = 1 };

struct FormEvents {
  std::function<void()> Load;
  std::function<void(std::int16_t& cancel, std::int16_t unload_mode)> QueryUnload;
  std::function<void(std::int16_t& cancel)> Unload;
  std::function<void(std::int16_t key_code, std::int16_t shift)> KeyDown;
  std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> MouseDown;
  std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> MouseMove;
  std::map<std::u16string, std::function<void()>> Click;  // by control name
};

struct FormClass {
  const WindowLayout* layout = nullptr;
  FormEvents events;
};

// One control on a loaded window. Its place is kept in twips and read and set in the
// window's unit.
class Control {
 public:
  Control(Form& form, const ControlLayout& layout);

  const ControlLayout& layout() const { return *layout_; }
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float value);
  void SetTop(float value);
  void SetWidth(float value);
  void SetHeight(float value);

  Twips left_twips() const { return left_; }
  Twips top_twips() const { return top_; }
  Twips width_twips() const { return width_; }
  Twips height_twips() const { return height_; }

  std::uintptr_t native_handle = 0;  // the backend's

 private:
  void Placed();

  Form* form_;
  const ControlLayout* layout_;
  Twips left_, top_, width_, height_;
};

class Form : public std::enable_shared_from_this<Form> {
 public:
  explicit Form(const FormClass& form_class);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const WindowLayout& layout() const { return *class_->layout; }
  const std::u16string& name() const { return layout().name; }
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }

  // Builds the window and runs Load; nothing when loaded already.
  void Load();
  // Loads first where needed; the window appears once Load has run. Returns at once.
  void Show();
  // QueryUnload may cancel; otherwise Unload runs and the window is destroyed, all
  // before this returns. Nothing when the window is not loaded.
  void Unload(std::int16_t mode = kUnloadFromCode);

  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const { return width_; }
  Twips Height() const { return height_; }
  void Move(Twips left, Twips top, Twips width, Twips height);
  void SetWidth(Twips width);
  void SetHeight(Twips height);
  WindowState State() const { return state_; }
  void SetWindowState(WindowState state);
  void Refresh();
  std::uintptr_t Hwnd() const { return native_handle; }

  // The control of that name; the window must be loaded and have one.
  Control& ControlNamed(std::u16string_view name);
  std::vector<Control>& controls() { return controls_; }

  // Between the window's unit and twips, per axis.
  float ToWindowUnitsX(Twips twips) const;
  float ToWindowUnitsY(Twips twips) const;
  Twips FromWindowUnitsX(float value) const;
  Twips FromWindowUnitsY(float value) const;

  // Called by backends: input, button presses, a close asked by the system, a
  // window the system destroyed without us, a place the backend decided.
  void RaiseKeyDown(std::int16_t key_code, std::int16_t shift);
  void RaiseMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void RaiseMouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void RaiseClick(std::u16string_view control_name);
  void CloseRequested() { Unload(kUnloadFromSystemMenu); }
  void WindowDestroyed();
  void SetPlaceFromBackend(Twips left, Twips top, Twips width, Twips height);
  bool Destroying() const { return destroying_; }
  const FormEvents& events() const { return class_->events; }

  std::uintptr_t native_handle = 0;  // the backend's

 private:
  void Forget();

  const FormClass* class_;
  bool loaded_ = false;
  bool visible_ = false;
  bool unloading_ = false;
  bool destroying_ = false;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  WindowState state_ = WindowState::kNormal;
  std::vector<Control> controls_;
};

}  // namespace tovra::forms
