/*
 * Builds the GDI image stage. At construction it measures the screen, wraps the window DC in a
 * surface of the device's size and classifies the operating system once. Later calls render text
 * into pixel buffers, map snapshot source modes to their stored paths and turn file paths into
 * shell display names.
 */
#include "scene/win/GdiImageStage.h"

#include <shellapi.h>

#include <optional>
#include <utility>

#include "base/OperatingSystemClass.h"
#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"
#include "imaging/ImageRGB.h"
#include "scene/ImageItem.h"
#include "scene/win/TextRendering.h"

namespace saver::win {
namespace {

int QueryOperatingSystemClass() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // When the version query fails, the classification is asked with no version at all.
  if (!GetVersionExW(&info)) return ClassifyOperatingSystem(std::nullopt);
  return ClassifyOperatingSystem(SystemVersion{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion});
}

ScreenMetrics MeasureScreen(HDC dc) {
  // The device's pixel size comes first, then the screen size the system metrics report.
  return {{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)},
          {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
}

}  // namespace

CGdiImageStage::CGdiImageStage(HDC screen, std::function<std::uint32_t()> window_background, Files files,
                               CUserMessages& messages)
    : metrics_(MeasureScreen(screen)),
      screen_(screen, metrics_.device, nullptr, nullptr),
      window_background_(std::move(window_background)),
      files_(std::move(files)),
      messages_(messages),
      operating_system_class_(QueryOperatingSystemClass()) {}

std::optional<CPixelBuffer> CGdiImageStage::RenderText(const CImageItem& item, std::string_view text) {
  CImageRGB rendered;
  // A render that leaves no decoded pixels counts as a failure, like a failed render.
  if (!win::RenderText(rendered, item, text) || rendered.Decoded() == nullptr) return std::nullopt;
  return *rendered.Decoded();
}

std::string CGdiImageStage::SnapshotPath(std::uint32_t source_mode) const {
  if (source_mode == CImageItem::kSourceDesktop) return files_.desktop_snapshot;
  if (source_mode == CImageItem::kSourceWallpaper) return files_.wallpaper;
  // Any other source mode has no snapshot file and gets an empty path.
  return {};
}

// The path is UTF-8; the name becomes item text, which is in the system's ANSI code page.
std::string CGdiImageStage::DisplayName(const std::string& path) const {
  SHFILEINFOW info{};
  // When the shell gives no display name, the path itself is converted and returned.
  if (SHGetFileInfoW(WideFromUtf8(path).c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) == 0)
    return AnsiFromWide(WideFromUtf8(path));
  return AnsiFromWide(info.szDisplayName);
}

}  // namespace saver::win
