// A stand-in for the system's mpr.dll: records every PwdChangePasswordA call in
// mpr_calls.txt beside this DLL, so that a test can see from outside what the screen
// saver asked the password service for. Loaded instead of Wine's own mpr only with
// WINEDLLOVERRIDES=mpr=n,b.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring RecordPath() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&RecordPath), &self);
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"mpr_calls.txt";
}

}  // namespace

// WINAPI: stdcall on 32-bit Windows, as the real export is.
extern "C" __declspec(dllexport) DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND parent,
                                                                DWORD reserved1,
                                                                DWORD reserved2) {
  if (FILE* record = _wfopen(RecordPath().c_str(), L"ab")) {
    std::fprintf(record, "PwdChangePasswordA provider=%s parent=%lld arg3=%lu arg4=%lu\n",
                 provider != nullptr ? provider : "(null)",
                 static_cast<long long>(reinterpret_cast<INT_PTR>(parent)),
                 static_cast<unsigned long>(reserved1), static_cast<unsigned long>(reserved2));
    std::fclose(record);
  }
  return ERROR_SUCCESS;
}
