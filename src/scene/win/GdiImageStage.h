#pragma once
// The screen of the show for image and line items: the saver window's device context, with the
// window's background colour, the snapshot files, text rendering through GDI fonts and plain
// message boxes. Every GDI object it makes lives only for the call that needs it.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "effects/win/GdiSurface.h"
#include "scene/ImageStage.h"

namespace saver::win {

class CGdiImageStage final : public CImageStage {
 public:
  struct Files {  // UTF-8 paths
    std::string desktop_snapshot;
    std::string wallpaper;
  };

  // `screen` is a DC of the saver window, valid while the stage lives; `window_background`
  // reads the window's current fill colour; `messages` shows what the show tells the user
  // (a CMessageBoxMessages in the saver).
  CGdiImageStage(HDC screen, std::function<std::uint32_t()> window_background, Files files, CUserMessages& messages);

  CDrawingSurface& Screen() override { return screen_; }
  ScreenMetrics Metrics() const override { return metrics_; }
  std::uint32_t WindowBackground() const override { return window_background_(); }
  std::optional<CPixelBuffer> RenderText(const CImageItem& item, std::string_view text) override;
  CUserMessages& Messages() override { return messages_; }
  std::string SnapshotPath(std::uint32_t source_mode) const override;
  std::string DisplayName(const std::string& path) const override;
  int OperatingSystemClass() const override { return operating_system_class_; }

 private:
  ScreenMetrics metrics_;
  CGdiSurface screen_;  // over the window DC, of the device's size (a window DC knows none)
  std::function<std::uint32_t()> window_background_;
  Files files_;
  CUserMessages& messages_;
  int operating_system_class_;
};

}  // namespace saver::win
