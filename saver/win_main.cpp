// The process entry of Tovra.scr: the run time starts the program with Main.
#include <windows.h>

#include "forms/win32_backend.h"
#include "saver/code_page.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return tovra::forms::RunProgram(&tovra::CodePage::Main);
}
