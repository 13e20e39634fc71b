/*
 * Checks the desktop capture end to end. A topmost window of one known colour is put on screen and
 * waited for, then the whole screen is captured to a temporary BMP. The test reads back the file's
 * header and size, and the pixels at and just outside the window's edges. A second test gives a
 * path in a folder that does not exist and expects failure, no file, and unchanged counts of live
 * GDI objects and DCs.
 */
#include "desktop/win/DesktopCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "DesktopFixtures.h"
#include "base/MessageLog.h"
#include "base/win/ScopedWin.h"
#include "imaging/DecodePicture.h"

namespace saver::win {
namespace {

using testing_support::TemporaryPath;

constexpr COLORREF kMarkColour = RGB(12, 200, 99);

// A topmost window painted in one colour, so that the capture has something known to find.
class ColourWindow {
 public:
  explicit ColourWindow(RECT area) : brush_(CreateSolidBrush(kMarkColour)) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = brush_.Get();
    window_class.lpszClassName = L"GuardCaptureMark";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(WS_EX_TOPMOST, L"GuardCaptureMark", L"", WS_POPUP | WS_VISIBLE, area.left, area.top,
                              area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(window_);
  }
  ~ColourWindow() {
    // The window is destroyed before the class is unregistered, since a class cannot be
    // unregistered while a window of it still exists.
    DestroyWindow(window_);
    UnregisterClassW(L"GuardCaptureMark", GetModuleHandleW(nullptr));
  }
  ColourWindow(const ColourWindow&) = delete;
  ColourWindow& operator=(const ColourWindow&) = delete;

  // Pumps this thread's messages until the screen shows the colour at `point` (10 s at most).
  bool WaitUntilShown(POINT point) const {
    // Polls every 20 ms, so at most 500 checks. Pumping first lets the window receive its paint
    // messages, and DefWindowProcW fills it with the class brush.
    for (int waited = 0; waited < 10000; waited += 20) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      CScopedWindowDC screen(nullptr);
      if (GetPixel(screen.Get(), point.x, point.y) == kMarkColour) return true;
      Sleep(20);
    }
    return false;
  }

 private:
  ScopedBrush brush_;
  HWND window_ = nullptr;
};

TEST(DesktopCapture, WritesTheWholeScreenAsA24BitBmp) {
  RECT desktop{};
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
  // The window spans x 40 to 139 and y 30 to 89, because right and bottom are exclusive; (90, 60)
  // is its middle.
  const RECT mark{40, 30, 140, 90};
  ColourWindow window(mark);
  ASSERT_TRUE(window.WaitUntilShown({90, 60}));

  TemporaryPath output(L"guard-desktop-capture.bmp");
  ASSERT_TRUE(CaptureDesktop(output.Wide()));

  const std::vector<std::uint8_t> bytes = output.Content();
  // 54 bytes is the 14-byte file header plus the 40-byte info header, so offset 28 is the info
  // header's bit count.
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24);  // bits per pixel

  CMessageLog messages;
  Size size;
  const auto pixels = DecodePicture(bytes, size, messages);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(size, (Size{desktop.right - desktop.left, desktop.bottom - desktop.top}));
  for (const POINT p : {POINT{40, 30}, POINT{90, 60}, POINT{139, 89}}) EXPECT_EQ(pixels->PixelAt(p.x, p.y), kMarkColour);
  // One pixel left of the window and, next line, one pixel right of it, both on its middle row.
  EXPECT_NE(pixels->PixelAt(39, 60), kMarkColour);
  EXPECT_NE(pixels->PixelAt(140, 60), kMarkColour);
  EXPECT_TRUE(messages.Empty());
}

TEST(DesktopCapture, AnUnwritablePathGivesFalseAndNoFile) {
  const std::wstring output = L"C:\\guard-no-such-folder\\desktop.bmp";
  // Both counts are taken before the call so that a failing capture must leave them exactly as it
  // found them.
  const long gdi_before = LiveCounts::gdi_objects, dcs_before = LiveCounts::dcs;
  EXPECT_FALSE(CaptureDesktop(output));
  EXPECT_EQ(GetFileAttributesW(output.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LiveCounts::gdi_objects, gdi_before);
  EXPECT_EQ(LiveCounts::dcs, dcs_before);
}

}  // namespace
}  // namespace saver::win
