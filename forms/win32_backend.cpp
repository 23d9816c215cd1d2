// Real windows for the forms run time. The ANSI forms of the system's functions are
// used throughout, so that the program also runs where the wide ones are stubs.
#include "forms/win32_backend.h"

#include <windows.h>

#include <csignal>
#include <map>
#include <memory>
#include <vector>

#include "forms/command_line.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/win32_movie_host.h"
#include "system/ansi_text.h"

namespace tovra::forms {
namespace {

constexpr char kFormClassName[] = "TovraForm";
constexpr char kHostClassName[] = "TovraHostedControl";
// Named mutex seen by every process of the session; whether it already exists tells the
// constructor if another copy runs.
constexpr char kInstanceMutexName[] = "Tovra.ScreenSaver.Instance";
constexpr WORD kIconResource = 1;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
// Period of the thread timer set in RunProgram, on whose ticks CheckWindowsAlive looks for windows
// that vanished.
constexpr UINT kLivenessPeriodMs = 500;
constexpr int kPointsPerInch = 72;
// Exit code used by the SIGABRT handler in RunProgram.
constexpr UINT kAbortExitCode = 3;

// Mouse buttons and shift keys as the program's events number them.
constexpr std::int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr std::int16_t kShiftKey = 1, kControlKey = 2, kAltKey = 4;

COLORREF ToColorRef(const Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

// The Form pointer stored by FormProc at WM_NCCREATE. It is null before that message and after
// WM_DESTROY clears it.
Form* FormOf(HWND window) {
  return reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// GetKeyState is negative while a key is held. Shift together with Control gives 3.
std::int16_t ShiftState() {
  std::int16_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kControlKey;
  if (GetKeyState(VK_MENU) < 0) shift |= kAltKey;
  return shift;
}

// Buttons held during a mouse move, read from the MK_ flags in wparam. Left together with right
// gives 3.
std::int16_t ButtonsHeld(WPARAM keys) {
  std::int16_t buttons = 0;
  if (keys & MK_LBUTTON) buttons |= kLeftButton;
  if (keys & MK_RBUTTON) buttons |= kRightButton;
  if (keys & MK_MBUTTON) buttons |= kMiddleButton;
  return buttons;
}

// Dispatch uses this to decide whether a window gets dialog keyboard handling.
bool HasButton(const Form& form) {
  for (const auto& control : form.layout().controls) {
    if (control.kind == ControlKind::kButton) return true;
  }
  return false;
}

// What a loaded window holds beside its handle.
struct WindowExtras {
  // CreateWindowFor and CreateControls make the brush and fonts, and DestroyWindowOf deletes them.
  // The movie hosts are freed along with the record.
  HBRUSH back_brush = nullptr;
  std::vector<HFONT> fonts;
  std::vector<std::unique_ptr<MovieHost>> movies;
};

class Win32Backend final : public Backend {
 public:
  Win32Backend() {
    instance_ = GetModuleHandleA(nullptr);
    // Kept open for the life of the process: a later instance finds it there.
    instance_mutex_ = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    // CreateMutexA returns a handle to an existing mutex too and then reports
    // ERROR_ALREADY_EXISTS; that is what marks a previous instance.
    previous_instance_ = instance_mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
    RegisterClasses();
  }

  bool CreateWindowFor(Form& form) override;
  void DestroyWindowOf(Form& form) override;
  void ShowWindowOf(Form& form) override;
  void PlaceWindow(Form& form) override;
  void ApplyWindowState(Form& form) override;
  void Repaint(Form& form) override;
  void PlaceControl(Form& form, Control& control) override;
  ScreenMetrics Screen() override;
  bool PreviousInstance() override { return previous_instance_; }
  std::u16string CommandLine() override {
    const char* line = GetCommandLineA();
    return CommandTextFrom(system::FromAnsi(line, lstrlenA(line)));
  }
  void ProcessPendingEvents() override;
  // ExitProcess does not return, so End never reaches its abort. Windows and handles are left for
  // the system to reclaim.
  void EndProgram() override { ExitProcess(0); }

  void Dispatch(MSG& message);
  void CheckWindowsAlive();
  // The brush for erasing the window and for label backgrounds. A form with no entry gets a null
  // brush.
  HBRUSH BackBrush(const Form& form) { return extras_[&form].back_brush; }

 private:
  void RegisterClasses();
  HWND Owner();
  void CreateControls(Form& form, HWND window, WindowExtras& extras);

  HINSTANCE instance_ = nullptr;
  HANDLE instance_mutex_ = nullptr;
  bool previous_instance_ = false;
  HWND owner_ = nullptr;
  // Keyed by the form's address, so an entry must be erased before that Form goes away, as
  // DestroyWindowOf does.
  std::map<const Form*, WindowExtras> extras_;
};

// FormProc is a plain callback with no object, so it reaches the backend through this pointer,
// which RunProgram sets.
Win32Backend* backend = nullptr;

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // CreateWindowFor passes the Form as the creation parameter. Storing it at the first message
  // that carries it lets every later message find the form, and messages before this one go to
  // DefWindowProcA.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Form* form = FormOf(window);
  if (!form) return DefWindowProcA(window, message, wparam, lparam);

  // Mouse positions go from pixels to twips, then into the window's own scale through Form. For
  // example, 100 pixels at 15 twips per pixel is 1500 twips.
  auto to_x = [&](int pixels) {
    return form->ToWindowUnitsX(PixelsToTwips(pixels, backend->Screen().twips_per_pixel_x));
  };
  auto to_y = [&](int pixels) {
    return form->ToWindowUnitsY(PixelsToTwips(pixels, backend->Screen().twips_per_pixel_y));
  };
  // Cast through short so that positions left of or above the window come out negative rather than
  // near 65535.
  const int mouse_x = static_cast<short>(LOWORD(lparam));
  const int mouse_y = static_cast<short>(HIWORD(lparam));

  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(window, &area);
      // The form class has no background brush, so each window is erased with the brush of its own
      // back colour.
      FillRect(reinterpret_cast<HDC>(wparam), &area, backend->BackBrush(*form));
      return 1;
    }
    // Labels draw their text over the window's back colour, and the brush returned fills the rest
    // of the label, so labels blend into the window.
    case WM_CTLCOLORSTATIC: {
      auto* control_window = reinterpret_cast<HWND>(lparam);
      auto* dc = reinterpret_cast<HDC>(wparam);
      for (auto& control : form->controls()) {
        if (reinterpret_cast<HWND>(control.native_handle) != control_window) continue;
        if (control.layout().text_colour) SetTextColor(dc, ToColorRef(*control.layout().text_colour));
        if (control.layout().transparent) SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, ToColorRef(form->layout().back_colour));
      }
      return reinterpret_cast<LRESULT>(backend->BackBrush(*form));
    }
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        // A control's id is kFirstControlId plus its index in tab order: the third control has id
        // 102 and index 2.
        int index = LOWORD(wparam) - kFirstControlId;
        // Enter comes from the dialog keyboard as IDOK, since no button of ours is a
        // default button: it presses the button that has the focus.
        if (HWND focus = GetFocus(); LOWORD(wparam) == IDOK && focus && IsChild(window, focus)) {
          index = GetDlgCtrlID(focus) - kFirstControlId;
        }
        // An id that names no button, such as IDOK with the focus outside this window, is ignored.
        if (index >= 0 && index < static_cast<int>(form->controls().size()) &&
            form->controls()[index].layout().kind == ControlKind::kButton) {
          form->RaiseClick(form->controls()[index].layout().name);
        }
      }
      return 0;
    case WM_ACTIVATE:
      // The first button takes the focus whenever its window is active.
      if (LOWORD(wparam) != WA_INACTIVE) {
        for (auto& control : form->controls()) {
          if (control.layout().kind == ControlKind::kButton) {
            SetFocus(reinterpret_cast<HWND>(control.native_handle));
            // Returning here keeps DefWindowProcA from moving the focus onto the window itself.
            return 0;
          }
        }
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A window that watches keys takes Alt+F4 as a key like any other: its own
      // handler decides whether it closes.
      if (form->events().KeyDown) {
        form->RaiseKeyDown(static_cast<std::int16_t>(wparam), ShiftState());
        return 0;
      }
      // Without a KeyDown handler the key goes to DefWindowProcA, so Alt+F4 closes the window as
      // usual.
      break;
    case WM_LBUTTONDOWN:
      form->RaiseMouseDown(kLeftButton, ShiftState(), to_x(mouse_x), to_y(mouse_y));
      return 0;
    case WM_RBUTTONDOWN:
      form->RaiseMouseDown(kRightButton, ShiftState(), to_x(mouse_x), to_y(mouse_y));
      return 0;
    case WM_MBUTTONDOWN:
      form->RaiseMouseDown(kMiddleButton, ShiftState(), to_x(mouse_x), to_y(mouse_y));
      return 0;
    case WM_MOUSEMOVE:
      form->RaiseMouseMove(ButtonsHeld(wparam), ShiftState(), to_x(mouse_x), to_y(mouse_y));
      return 0;
    case WM_CLOSE:
      // Not passed on: DefWindowProcA would destroy the window, whereas the form decides whether
      // it closes.
      form->CloseRequested();
      return 0;
    case WM_DESTROY:
      // Cleared first so that any later message, such as WM_NCDESTROY, goes to DefWindowProcA and
      // never to the form.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      form->WindowDestroyed();  // may free the form: not touched after this
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A hosted control: the movie control plays its movie here. It lets the mouse through
// to the window, which watches the mouse itself, and never keeps the keyboard, so that
// the window hears every key.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for a hosted control that has no movie; such a control keeps the default handling and its
  // class's black background.
  MovieHost* movie = MovieHost::Of(window);
  switch (message) {
    case WM_NCHITTEST:
      // HTTRANSPARENT passes the mouse on to the form beneath, which raises the mouse events.
      return HTTRANSPARENT;
    case WM_SETFOCUS:
      // Handing the focus straight to the form keeps WM_KEYDOWN going to FormProc.
      if (HWND parent = GetParent(window)) SetFocus(parent);
      return 0;
    case WM_SIZE:
      if (movie) movie->Resize(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_TIMER:
      if (movie) movie->TimerElapsed();
      return 0;
    case WM_ERASEBKGND:
      if (movie) return movie->EraseBackground(reinterpret_cast<HDC>(wparam));
      break;
    case WM_PAINT:
      if (movie) {
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(window, &paint)) {
          movie->Paint(dc, paint.rcPaint);
          EndPaint(window, &paint);
        }
        return 0;
      }
      break;
    case WM_DESTROY:
      if (movie) movie->WindowDestroyed();
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Win32Backend::RegisterClasses() {
  WNDCLASSA form_class = {};
  form_class.lpfnWndProc = FormProc;
  form_class.hInstance = instance_;
  // The form class sets no background brush, since FormProc erases with each form's own brush. The
  // icon is resource 1 of the module.
  form_class.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(kIconResource));
  form_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  form_class.lpszClassName = kFormClassName;
  RegisterClassA(&form_class);

  WNDCLASSA host_class = {};
  host_class.lpfnWndProc = HostProc;
  host_class.hInstance = instance_;
  host_class.hCursor = form_class.hCursor;
  // Black is what a hosted control shows wherever no movie erases it.
  host_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  host_class.lpszClassName = kHostClassName;
  RegisterClassA(&host_class);
}

// Windows without a task-bar button are owned by this hidden window, which has no
// title and is no window of the program's own.
HWND Win32Backend::Owner() {
  if (!owner_) {
    // Never shown and of zero size; windows owned by it get no task-bar button.
    owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_,
                             nullptr);
  }
  return owner_;
}

// If the screen's device context is unavailable, twips per pixel keep the defaults of
// ScreenMetrics. At 120 dots per inch a pixel is 12 twips, and a 1920-pixel screen is 23040 twips
// wide.
ScreenMetrics Win32Backend::Screen() {
  ScreenMetrics metrics;
  if (HDC screen = GetDC(nullptr)) {
    metrics.twips_per_pixel_x = TwipsPerPixelForDpi(GetDeviceCaps(screen, LOGPIXELSX));
    metrics.twips_per_pixel_y = TwipsPerPixelForDpi(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  metrics.width = PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), metrics.twips_per_pixel_x);
  metrics.height = PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), metrics.twips_per_pixel_y);
  return metrics;
}

bool Win32Backend::CreateWindowFor(Form& form) {
  const WindowLayout& layout = form.layout();
  const ScreenMetrics screen = Screen();
  // WS_CLIPCHILDREN keeps the form's erase from painting over its controls.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD ex_style = 0;
  if (layout.border == Border::kFixedDialog) {
    style |= WS_CAPTION;
    ex_style |= WS_EX_DLGMODALFRAME;
    if (layout.control_box) style |= WS_SYSMENU;
  }
  if (layout.min_button) style |= WS_MINIMIZEBOX;
  if (layout.max_button) style |= WS_MAXIMIZEBOX;

  // The layout gives the inner area, and AdjustWindowRectEx grows it by the frame and caption so
  // the inner area keeps its size. At 15 twips per pixel, a 6000-twip inner width is 400 pixels
  // before the frame is added.
  RECT outer = {0, 0, TwipsToPixels(layout.inner_width, screen.twips_per_pixel_x),
                TwipsToPixels(layout.inner_height, screen.twips_per_pixel_y)};
  AdjustWindowRectEx(&outer, style, FALSE, ex_style);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  int left = TwipsToPixels(layout.inner_left, screen.twips_per_pixel_x);
  int top = TwipsToPixels(layout.inner_top, screen.twips_per_pixel_y);
  // Centring uses the outer size: a 420-pixel-wide window on a 1024-pixel screen goes to left 302.
  if (layout.start_position == StartPosition::kCentreScreen) {
    left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }

  HBRUSH back_brush = CreateSolidBrush(ToColorRef(layout.back_colour));
  // Recorded before the window exists so the brush is in place for any erase, and removed again if
  // creation fails.
  extras_[&form].back_brush = back_brush;
  // Windows outside the task bar are owned by the hidden window, and &form reaches FormProc at
  // WM_NCCREATE.
  HWND window = CreateWindowExA(ex_style, kFormClassName, system::ToAnsi(layout.title).c_str(),
                                style, left, top, width, height,
                                layout.show_in_taskbar ? nullptr : Owner(), nullptr, instance_,
                                &form);
  if (!window) {
    DeleteObject(back_brush);
    extras_.erase(&form);
    return false;
  }
  form.native_handle = reinterpret_cast<std::uintptr_t>(window);
  // The place actually chosen, centred or not, is written back in twips. Left, Top, Width and
  // Height therefore describe the outer frame.
  form.SetPlaceFromBackend(PixelsToTwips(left, screen.twips_per_pixel_x),
                           PixelsToTwips(top, screen.twips_per_pixel_y),
                           PixelsToTwips(width, screen.twips_per_pixel_x),
                           PixelsToTwips(height, screen.twips_per_pixel_y));
  // Controls are made once the window has its handle and the form knows its place. extras_[&form]
  // is the entry made above.
  CreateControls(form, window, extras_[&form]);
  return true;
}

void Win32Backend::CreateControls(Form& form, HWND window, WindowExtras& extras) {
  int id = kFirstControlId;
  for (auto& control : form.controls()) {
    const ControlLayout& layout = control.layout();
    // Any kind other than label and button becomes a window of the host class. Only those of the
    // movie control class get a MovieHost.
    const char* window_class = kHostClassName;
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (layout.kind == ControlKind::kLabel) {
      window_class = "STATIC";
      style |= layout.alignment == Alignment::kCentre ? SS_CENTER : SS_LEFT;
    } else if (layout.kind == ControlKind::kButton) {
      window_class = "BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
    }
    const std::string caption = system::ToAnsi(layout.caption);
    // id++ runs even when creation fails, so a control's id always stays kFirstControlId plus its
    // index.
    HWND child = CreateWindowExA(0, window_class, caption.c_str(), style, 0, 0, 0, 0, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance_,
                                 nullptr);
    // A control without a window keeps native_handle unset, and PlaceControl then skips it.
    if (!child) continue;
    control.native_handle = reinterpret_cast<std::uintptr_t>(child);
    if (layout.kind == ControlKind::kHosted && layout.class_name == kMovieControlClass) {
      // The host gets the form's back colour to lay the movie over.
      extras.movies.push_back(std::make_unique<MovieHost>(child, form.layout().back_colour));
    }
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (layout.font) {
      HDC screen = GetDC(nullptr);
      const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
      if (screen) ReleaseDC(nullptr, screen);
      // Points are taken to tenths and rounded before scaling, and a negative height asks for the
      // character height. 8 points at 96 dots per inch is 80 × 96 / 720, rounded to 11, so the
      // height is −11.
      const int height = -MulDiv(static_cast<int>(layout.font->points * 10.0f + 0.5f), dpi,
                                 kPointsPerInch * 10);
      HFONT own = CreateFontA(height, 0, 0, 0, layout.font->weight, layout.font->italic,
                              layout.font->underline, layout.font->strikeout,
                              layout.font->charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              system::ToAnsi(layout.font->face).c_str());
      // If the font cannot be made, the control keeps the default GUI font. Only fonts made here
      // are stored for deletion.
      if (own) {
        extras.fonts.push_back(own);
        font = own;
      }
    }
    // FALSE asks for no redraw now; the control is drawn later along with its window.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    PlaceControl(form, control);
  }
}

void Win32Backend::DestroyWindowOf(Form& form) {
  // DestroyWindow takes the child controls with it and sends WM_DESTROY to FormProc and to each
  // host.
  if (form.native_handle) DestroyWindow(reinterpret_cast<HWND>(form.native_handle));
  auto found = extras_.find(&form);
  if (found == extras_.end()) return;
  // The brush and fonts are deleted only after the windows that use them are gone.
  DeleteObject(found->second.back_brush);
  for (HFONT font : found->second.fonts) DeleteObject(font);
  extras_.erase(found);
}

void Win32Backend::ShowWindowOf(Form& form) {
  auto* window = reinterpret_cast<HWND>(form.native_handle);
  // The form's state decides the first show, which is why ApplyWindowState leaves hidden windows
  // alone.
  ShowWindow(window, form.State() == WindowState::kMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // UpdateWindow paints the window before the movies start.
  UpdateWindow(window);
  if (auto found = extras_.find(&form); found != extras_.end()) {
    // Movies start only once their window is on screen.
    for (auto& movie : found->second.movies) movie->Start();
  }
  // A window that appears under the pointer hears where the pointer is among its
  // first events. Windows sends that move by itself, Wine at times only much later;
  // queued here, it comes in order on both.
  POINT pointer;
  RECT inner;
  if (GetCursorPos(&pointer) && ScreenToClient(window, &pointer) &&
      GetClientRect(window, &inner) && PtInRect(&inner, pointer)) {
    // wparam 0 means no button is held. The position is in client pixels, as a real mouse move
    // carries it.
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(pointer.x, pointer.y));
  }
}

void Win32Backend::PlaceWindow(Form& form) {
  const ScreenMetrics screen = Screen();
  // The form's place is the outer frame in twips. The flags move and size it without changing
  // stacking order or activation.
  SetWindowPos(reinterpret_cast<HWND>(form.native_handle), nullptr,
               TwipsToPixels(form.Left(), screen.twips_per_pixel_x),
               TwipsToPixels(form.Top(), screen.twips_per_pixel_y),
               TwipsToPixels(form.Width(), screen.twips_per_pixel_x),
               TwipsToPixels(form.Height(), screen.twips_per_pixel_y),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::ApplyWindowState(Form& form) {
  // A hidden window keeps the state for its show: maximising it now would show it.
  auto* window = reinterpret_cast<HWND>(form.native_handle);
  if (!IsWindowVisible(window)) return;
  // SW_RESTORE takes a maximised window back to its normal place.
  ShowWindow(window, form.State() == WindowState::kMaximised ? SW_MAXIMIZE : SW_RESTORE);
}

void Win32Backend::Repaint(Form& form) {
  // RDW_UPDATENOW paints at once, and RDW_ALLCHILDREN includes the controls and movie hosts.
  RedrawWindow(reinterpret_cast<HWND>(form.native_handle), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Backend::PlaceControl(Form&, Control& control) {
  // Skips controls whose window could not be made in CreateControls.
  if (!control.native_handle) return;
  const ScreenMetrics screen = Screen();
  MoveWindow(reinterpret_cast<HWND>(control.native_handle),
             TwipsToPixels(control.left_twips(), screen.twips_per_pixel_x),
             TwipsToPixels(control.top_twips(), screen.twips_per_pixel_y),
             TwipsToPixels(control.width_twips(), screen.twips_per_pixel_x),
             TwipsToPixels(control.height_twips(), screen.twips_per_pixel_y), TRUE);
}

void Win32Backend::Dispatch(MSG& message) {
  // Windows with buttons get the keyboard of a dialog: Tab, Space and Enter on the
  // focused button, Alt with its access key.
  if (HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr) {
    // 16 bytes hold the form class name with its terminator; longer names are cut off and never
    // match.
    char class_name[16] = {};
    GetClassNameA(root, class_name, sizeof class_name);
    if (lstrcmpA(class_name, kFormClassName) == 0) {
      // When IsDialogMessageA takes the message it handles and dispatches it itself, so nothing
      // more is done with it.
      if (Form* form = FormOf(root); form && HasButton(*form) && IsDialogMessageA(root, &message)) {
        return;
      }
    }
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void Win32Backend::ProcessPendingEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posted again so that the GetMessageA loop in RunProgram receives it and ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

// A window placed inside another process's window can vanish with it without being
// told; such a window no longer keeps the program alive.
void Win32Backend::CheckWindowsAlive() {
  // LoadedForms returns a copy, so WindowDestroyed can drop a form from the loaded list without
  // disturbing this loop.
  for (const auto& form : LoadedForms()) {
    if (form->native_handle && !IsWindow(reinterpret_cast<HWND>(form->native_handle))) {
      // The form treats a vanished window like a destroyed one and may stop counting as loaded.
      form->WindowDestroyed();
    }
  }
}

}  // namespace

int RunProgram(void (*main)()) {
  // The C run time would show a box for an abort (an allocation that fails, a broken
  // promise of our own); a screen saver ends quietly instead, with abort's exit code.
  std::signal(SIGABRT, [](int) { ExitProcess(kAbortExitCode); });
  Win32Backend win32;
  // Set before main runs, because the first window that main loads already needs it in FormProc.
  backend = &win32;
  // Declared after win32, so it is destroyed first: the loaded windows are dropped while the
  // backend still exists.
  ScopedBackend use(win32);
  main();
  // A thread timer with no window. Its WM_TIMER arrives with a null hwnd, which the loop below
  // takes as the liveness tick.
  SetTimer(nullptr, 0, kLivenessPeriodMs, nullptr);
  MSG message;
  // The program runs while any window is loaded; if main loads none, RunProgram returns at once.
  while (LoadedFormCount() > 0) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 means GetMessageA failed; either one ends the program.
    if (got == 0 || got == -1) break;
    if (message.message == WM_TIMER && message.hwnd == nullptr) {
      win32.CheckWindowsAlive();
      continue;
    }
    win32.Dispatch(message);
  }
  return 0;
}

}  // namespace tovra::forms
