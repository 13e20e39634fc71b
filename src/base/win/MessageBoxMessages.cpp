/*
 * Converts each ANSI text to UTF-16 once, then routes it by kind: a modal box for Error and Plain,
 * debug output for Note.
 */
#include "base/win/MessageBoxMessages.h"

#include <windows.h>

#include <string>

#include "base/win/TextConversion.h"

namespace saver::win {

void CMessageBoxMessages::Show(MessageKind kind, std::string_view text) {
  const std::wstring wide = WideFromAnsi(text);
  switch (kind) {
    case MessageKind::Error: MessageBoxW(nullptr, wide.c_str(), L"", MB_OK | MB_ICONERROR); return;
    // A null caption leaves the title to the system.
    case MessageKind::Plain: MessageBoxW(nullptr, wide.c_str(), nullptr, MB_OK); return;
    case MessageKind::Note: OutputDebugStringW((wide + L"\n").c_str()); return;
  }
}

}  // namespace saver::win
