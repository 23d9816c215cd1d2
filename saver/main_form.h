// The full-screen window of the saver and its handlers.
#pragma once

#include <cstdint>

#include "forms/global_form.h"

namespace tovra::saver {

extern forms::GlobalForm MainForm;

namespace main_form {
void Load();
void KeyDown(std::int16_t key_code, std::int16_t shift);
void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
void QueryUnload(std::int16_t& cancel, std::int16_t unload_mode);
void Unload(std::int16_t& cancel);
}  // namespace main_form

}  // namespace tovra::saver
