#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/win/MessageBoxMessages.h"
#include "support/win/ThreadDialog.h"

namespace saver {
namespace {

using win::testing_support::DialogOfThread;

constexpr int kMessageTextId = 0xFFFF;  // the static control holding a message box's text

// What a message box showed: its caption, its text and the icon beside the text (null for none).
struct SeenBox {
  bool found = false;
  std::wstring caption;
  std::wstring text;
  HICON icon = nullptr;
};

BOOL CALLBACK TakeIcon(HWND child, LPARAM out) {
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  if (_wcsicmp(class_name, L"Static") != 0 || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
  HICON& icon = *reinterpret_cast<HICON*>(out);
  icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
  return icon == nullptr;
}

// The icon a static control of the box shows; a box without icon has no such control, or one
// that shows nothing.
HICON IconOf(HWND box) {
  HICON icon = nullptr;
  EnumChildWindows(box, TakeIcon, reinterpret_cast<LPARAM>(&icon));
  return icon;
}

// Waits (up to ten seconds) for a message box of `thread`, records it and answers it with OK.
SeenBox AnswerMessageBoxOf(DWORD thread) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (HWND box = DialogOfThread(thread)) {
      SeenBox seen;
      seen.found = true;
      wchar_t text[256] = {};
      GetWindowTextW(box, text, 256);
      seen.caption = text;
      GetDlgItemTextW(box, kMessageTextId, text, 256);
      seen.text = text;
      seen.icon = IconOf(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return seen;
    }
    Sleep(10);
  }
  return {};
}

struct BoxCase {
  MessageKind kind;
  const char* text;
  const wchar_t* caption;  // as today: errors under an empty caption, plain boxes under the system's
  const wchar_t* icon;     // a system icon, or null for none
};

TEST(MessageBoxMessages, ErrorsAndPlainMessagesShowTheirBoxes) {
  const BoxCase cases[] = {
      {MessageKind::Error, "You have to choose the image.", L"", IDI_ERROR},
      {MessageKind::Plain, "Image conversion failed, skipping this image", L"Error", nullptr},
  };
  win::CMessageBoxMessages messages;
  for (const BoxCase& c : cases) {
    SeenBox seen;
    const DWORD shower = GetCurrentThreadId();
    std::thread answer([&] { seen = AnswerMessageBoxOf(shower); });
    messages.Show(c.kind, c.text);
    answer.join();
    ASSERT_TRUE(seen.found) << c.text;
    EXPECT_EQ(seen.text, std::wstring(c.text, c.text + std::char_traits<char>::length(c.text)));
    EXPECT_EQ(seen.caption, c.caption) << c.text;
    EXPECT_EQ(seen.icon, c.icon ? LoadIconW(nullptr, c.icon) : nullptr) << c.text;
  }
}

// Debug output caught as the system raises it when no debugger listens.
std::mutex debug_output_mutex;
std::vector<std::string> debug_output;

LONG CALLBACK KeepDebugOutput(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
    std::lock_guard lock(debug_output_mutex);
    debug_output.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

TEST(MessageBoxMessages, ANoteShowsNoBoxAndGoesToTheDebugOutput) {
  PVOID handler = AddVectoredExceptionHandler(1, KeepDebugOutput);
  ASSERT_NE(handler, nullptr);
  win::CMessageBoxMessages messages;
  // A box would block the call until answered: the call must return by itself.
  std::atomic<DWORD> shower = 0;
  auto shown = std::async(std::launch::async, [&] {
    shower = GetCurrentThreadId();
    messages.Show(MessageKind::Note, "PNG decoder: unexpected end of file");
  });
  const bool returned = shown.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!returned) AnswerMessageBoxOf(shower);
  shown.wait();
  RemoveVectoredExceptionHandler(handler);
  EXPECT_TRUE(returned) << "the note waited for an answer";
  std::lock_guard lock(debug_output_mutex);
  EXPECT_EQ(std::count(debug_output.begin(), debug_output.end(), "PNG decoder: unexpected end of file\n"), 1);
}

}  // namespace
}  // namespace saver
