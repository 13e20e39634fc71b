#pragma once
#include <windows.h>

#include <string>

namespace saver::win::testing_support {

inline BOOL CALLBACK TakeDialogWindow(HWND window, LPARAM out) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring(class_name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(out) = window;
  return FALSE;
}

// The first dialog (a message box, the settings dialog) a thread shows; null while it shows none.
inline HWND DialogOfThread(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(thread, TakeDialogWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace saver::win::testing_support
