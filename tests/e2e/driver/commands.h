// The driver's commands: what the end-to-end tests can only see from inside Windows.
// Each prints plain "key=value" lines on stdout for the host side to read and returns
// the driver's exit code.
#pragma once

namespace tovra::e2e {

// run-watch [--stop-when-shown] TIMEOUT_MS PROGRAM [ARGUMENTS]: starts PROGRAM with the
// command line `"PROGRAM" ARGUMENTS` (ARGUMENTS as one text, exactly as given), records
// every top-level window the process owns while it runs, and reports how and when it
// ended. A process still running after TIMEOUT_MS is ended by the driver; with
// --stop-when-shown also one that has shown a window for a second.
int RunWatch(int argc, wchar_t** argv);

// hold-window TITLE SECONDS: shows a top-level window with TITLE at a known place and
// keeps it for SECONDS, reporting every message that would mean someone else touched it.
int HoldWindow(int argc, wchar_t** argv);

// window-info TITLE: reports the top-level window with TITLE, or "absent".
int WindowInfo(int argc, wchar_t** argv);

// preview-box WIDTH HEIGHT: shows a dialog with a child "preview box" of that outer size
// (with a border) and prints "ready box=DECIMAL_HANDLE inner=X,Y window ...". The box
// is destroyed when it gets WM_CLOSE; the dialog stays until the driver is ended.
int PreviewBox(int argc, wchar_t** argv);

// children HWND: a "child client=L,T,R,B window ..." line for each direct child window.
int Children(int argc, wchar_t** argv);

// client-info TITLE: "top client=L,T,R,B window ..." for the top-level window with TITLE.
int ClientInfo(int argc, wchar_t** argv);

// close-window HWND: posts WM_CLOSE to the window.
int PostClose(int argc, wchar_t** argv);

}  // namespace tovra::e2e
