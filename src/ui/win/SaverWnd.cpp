/*
 * Runs the top-most full-screen saver window. Other monitors are covered through monitor_cover_,
 * and the cursor is hidden unless an exit button is wanted. Timing is calibrated when the stored
 * calibration does not fit this machine's fingerprint. Mouse and key messages go through
 * exit_input_, whose outcome may post WM_CLOSE. Closing must pass the password gate; then the
 * attached show is told to stop, the windows are hidden, the show is waited for and the window
 * destroyed, and WM_DESTROY ends the message loop. ArmLink and KeyDown take link_lock_ around
 * exit_input_'s link state.
 */
#include "ui/win/SaverWnd.h"

#include <windowsx.h>

#include "res/resource.h"
#include "scene/Calibration.h"
#include "scene/win/PollCounter.h"

namespace saver::win {
namespace {

// OnMessage compares WM_TIMER's id with this one to recognise the flush timer.
constexpr UINT_PTR kFlushTimerId = 1;

// These facts are the input to the fingerprint that Calibrate compares with the stored one.
MachineFacts CurrentMachineFacts() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return {info.dwPageSize,
          reinterpret_cast<std::uintptr_t>(info.lpMinimumApplicationAddress),
          reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress),
          static_cast<std::uint64_t>(info.dwActiveProcessorMask),
          info.dwNumberOfProcessors,
          info.dwProcessorType,
          info.dwAllocationGranularity,
          info.wProcessorLevel,
          info.wProcessorRevision};
}

// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so monitors to the left of or above the primary one
// give negative coordinates.
Point PointFrom(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

}  // namespace

CSaverWnd::CSaverWnd(SaverWindowContext context)
    : context_(context), exit_input_(context.profile, context.exit_button_flag) {}

CSaverWnd::~CSaverWnd() {
  if (Handle()) DestroyWindow(Handle());
}

bool CSaverWnd::Create() {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Only the primary screen's rectangle is used here; monitor_cover_ covers the other monitors.
  if (!CreateBound(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, screen, nullptr)) return false;
  monitor_cover_.Cover(Handle(), DisplayMonitorRects());
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
  SetFocus(Handle());
  // Every kFlushTimerMs the timer makes WM_TIMER call GdiFlush.
  SetTimer(Handle(), kFlushTimerId, kFlushTimerMs, nullptr);
  return true;
}

void CSaverWnd::OnCreate() {
  SetCursorPos(0, 0);
  // With an exit button the cursor stays visible. Without one, the class cursor is replaced and
  // the cursor hidden.
  if (!context_.exit_button_flag) {
    SetClassLongPtrW(Handle(), GCLP_HCURSOR,
                     reinterpret_cast<LONG_PTR>(LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_SHOW_CURSOR))));
    ShowCursor(FALSE);
  }
  // Runs inside WM_CREATE, so a needed calibration holds up window creation for
  // kCalibrationMilliseconds.
  Calibrate();
  // Set back to FALSE in OnDestroy.
  SystemParametersInfoW(SPI_SCREENSAVERRUNNING, TRUE, nullptr, 0);
  mute_ = ReadSetting(context_.profile, Setting::Mute) != 0;
  if (context_.exit_button_flag) exit_button_.Create(Handle());
}

void CSaverWnd::Calibrate() {
  const std::wstring& key = context_.profile.CompanyKeyPath();
  const StoredCalibration stored = ReadCalibration(key);
  context_.times = stored.times;
  const std::string fingerprint = MachineFingerprint(CurrentMachineFacts());
  // When no calibration is needed, the stored times copied above are kept.
  if (!NeedsCalibration(stored.times, stored.fingerprint, fingerprint)) return;
  {
    // The counter is scoped so that it has stopped filling context_.times before they are written.
    // If Start fails, nothing is written.
    CPollCounter counter(&context_.times);
    if (!counter.Start()) return;
    ::Sleep(kCalibrationMilliseconds);
  }  // stopped and deleted here
  WriteCalibration(key, {fingerprint, context_.times});
}

void CSaverWnd::AttachShow(CSceneThread* show) {
  show_ = show;
  // Low-power pacing is applied only when a show is attached and the setting is on.
  if (show_ && SettingIsOn(context_.profile, Setting::LowPowerPacing)) show_->UseLowPowerPacing();
}

void CSaverWnd::Fill(COLORREF colour) {
  fill_colour_ = colour;
  // RDW_UPDATENOW paints at once, and EraseBackground fills with the new colour.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  monitor_cover_.Repaint();
}

void CSaverWnd::ShowExitButton() {
  // SW_SHOWNA shows the button without activating it, and the async call does not wait for the
  // button's thread.
  if (exit_button_.Handle()) ShowWindowAsync(exit_button_.Handle(), SW_SHOWNA);
}

void CSaverWnd::ArmLink(std::string link, int key_mode) {
  std::lock_guard lock(link_lock_);
  exit_input_.ArmLink(std::move(link), static_cast<LinkKeyMode>(key_mode));
}

void CSaverWnd::Apply(InputOutcome outcome) {
  if (outcome.close) PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

InputOutcome CSaverWnd::KeyDown(std::uint32_t key) {
  std::lock_guard lock(link_lock_);
  const InputOutcome outcome = exit_input_.KeyDown(key);
  // The pending link is copied into the context while the lock is still held.
  if (outcome.hand_over_link) context_.link_to_open = exit_input_.PendingLink();
  return outcome;
}

void CSaverWnd::OnClose() {
  if (PasswordGateLetsClose()) {
    // The show is told to end first, so that it draws nothing more; then the windows leave the
    // screen, and only then are the scene thread and its players waited for: whatever their end
    // steps take happens off screen.
    if (show_) show_->RequestStop();
    ShowWindow(Handle(), SW_HIDE);
    monitor_cover_.Clear();
    if (show_) show_->Stop();
    DestroyWindow(Handle());
    return;
  }
  // When the gate refuses, the cursor's current place, in client coordinates, becomes
  // exit_input_'s new mouse reference.
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(Handle(), &cursor);
  exit_input_.ResetMouseReference({cursor.x, cursor.y});
}

void CSaverWnd::OnDisplayChange() {
  // Refits the window to the new primary screen size and keeps it topmost.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
               SWP_NOACTIVATE);
  monitor_cover_.Cover(Handle(), DisplayMonitorRects());
}

void CSaverWnd::OnDestroy() {
  KillTimer(Handle(), kFlushTimerId);
  monitor_cover_.Clear();
  // The show is also stopped here for destruction that does not come through OnClose.
  if (show_) show_->Stop();
  SystemParametersInfoW(SPI_SCREENSAVERRUNNING, FALSE, nullptr, 0);
  // Ends the message loop.
  PostQuitMessage(0);
}

void CSaverWnd::EraseBackground(HDC dc) const {
  RECT clip{};
  GetClipBox(dc, &clip);
  ScopedBrush brush(CreateSolidBrush(fill_colour_));
  FillRect(dc, &clip, brush.Get());
}

LRESULT CSaverWnd::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_MOUSEMOVE:
      Apply(exit_input_.MouseMove(PointFrom(lparam)));
      break;
    case WM_LBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDOWN:
      Apply(exit_input_.ButtonDown());
      break;
    case WM_LBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
      Apply(exit_input_.DoubleClick());
      break;
    case WM_KEYDOWN:
      Apply(KeyDown(static_cast<std::uint32_t>(wparam)));
      break;
    case WM_SYSKEYDOWN:
      if (wparam == VK_F4) return 0;  // Alt+F4 neither closes nor counts as a key
      Apply(exit_input_.SystemKeyDown(static_cast<std::uint32_t>(wparam)));
      break;
    case WM_SYSCOMMAND:
      // Requests to start a screen saver or to close through the system menu are swallowed.
      if ((wparam & 0xFFF0) == SC_SCREENSAVE || (wparam & 0xFFF0) == SC_CLOSE) return 0;
      break;
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wparam));
      // Returning 1 tells Windows the background has been erased.
      return 1;
    case WM_TIMER:
      if (wparam == kFlushTimerId) {
        GdiFlush();
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DISPLAYCHANGE:
      OnDisplayChange();
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
  }
  // Handled messages that break out of the switch still reach the default handling.
  return Default(message, wparam, lparam);
}

}  // namespace saver::win
