/*
 * Fakes windows for tests and logs each call the program makes of the run time as one text line.
 * Creating a window hands out rising handles to the window and its controls, and centres centred
 * windows on the fake screen. Queued events run only when the program processes pending events.
 * End becomes a ProgramEnded exception, and EndsProgram catches it, so a test learns whether a
 * piece of program ended.
 */
#include "forms/in_memory_backend.h"

#include <charconv>

#include "forms/form.h"

namespace tovra::forms {

std::string Narrow(const std::u16string& text) {
  std::string out;
  // Any code unit from 0x80 up, surrogate halves included, becomes one '?'.
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

std::string FloatText(float value) {
  char buffer[32];
  // to_chars without a format gives the shortest text that reads back as the same value. 2992.5f
  // gives "2992.5" and 8175.0f gives "8175".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool InMemoryBackend::CreateWindowFor(Form& form) {
  Write("create " + Narrow(form.name()));
  // The attempt is logged even when it fails, and a failed creation hands out no handles.
  if (window_creation_fails) return false;
  form.native_handle = next_handle_++;
  for (auto& control : form.controls()) control.native_handle = next_handle_++;
  if (form.layout().start_position == StartPosition::kCentreScreen) {
    // A 4800-twip-wide window on the 15360-twip screen goes to left 5280.
    form.SetPlaceFromBackend((screen.width - form.Width()) / 2, (screen.height - form.Height()) / 2,
                             form.Width(), form.Height());
  }
  return true;
}

void InMemoryBackend::DestroyWindowOf(Form& form) { Write("destroy " + Narrow(form.name())); }
void InMemoryBackend::ShowWindowOf(Form& form) { Write("show " + Narrow(form.name())); }

void InMemoryBackend::PlaceWindow(Form& form) {
  Write("place " + Narrow(form.name()) + " " + FloatText(form.Left()) + " " +
        FloatText(form.Top()) + " " + FloatText(form.Width()) + " " + FloatText(form.Height()));
}

void InMemoryBackend::ApplyWindowState(Form& form) {
  Write("state " + Narrow(form.name()) +
        (form.State() == WindowState::kMaximised ? " maximised" : " normal"));
}

void InMemoryBackend::Repaint(Form& form) { Write("repaint " + Narrow(form.name())); }

void InMemoryBackend::PlaceControl(Form& form, Control& control) {
  Write("place " + Narrow(form.name()) + "." + Narrow(control.layout().name) + " " +
        FloatText(control.left_twips()) + " " + FloatText(control.top_twips()) + " " +
        FloatText(control.width_twips()) + " " + FloatText(control.height_twips()));
}

void InMemoryBackend::ProcessPendingEvents() {
  Write("process pending events");
  // Events queued by a running event also run in this call, because the loop goes on until the
  // queue is empty.
  while (!pending_events.empty()) {
    // Taken out before it runs, so an event that pushes onto the queue cannot disturb the element
    // being run.
    auto event = std::move(pending_events.front());
    pending_events.pop_front();
    event();
  }
}

void InMemoryBackend::EndProgram() {
  Write("end");
  // Unwinds out of the program, so no code after End runs.
  throw ProgramEnded{};
}

bool EndsProgram(const std::function<void()>& run) {
  try {
    // Exceptions other than ProgramEnded pass through to the caller.
    run();
  } catch (const ProgramEnded&) {
    return true;
  }
  return false;
}

}  // namespace tovra::forms
