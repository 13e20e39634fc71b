/*
 * Opens a web link. Unless ClassifyOperatingSystem gives kWindows2000Class, the shell opens it
 * directly. Otherwise the default browser's program is looked up in the HTTP shell keys under
 * HKEY_CLASSES_ROOT, cleaned to a path and started with the link as its parameter. The call then
 * blocks until that process ends.
 */
#include "desktop/win/LinkOpening.h"

#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "base/OperatingSystemClass.h"
#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"
#include "desktop/BrowserCommandLine.h"
#include "base/win/FileBytes.h"
#include "desktop/win/RegistryText.h"

namespace saver::win {
namespace {

constexpr DWORD kCommandBytes = 260;
constexpr int kWindows2000Class = 4;

// A missing value gives an empty string, which IsExistingBrowser rejects.
std::string BrowserFromCommandKey(const std::string& subkey) {
  const auto command = ReadRegistryText(HKEY_CLASSES_ROOT, subkey, "", kCommandBytes, KEY_QUERY_VALUE);
  return command ? CleanBrowserCommandLine(*command) : std::string();
}

bool IsExistingBrowser(const std::string& browser) { return !browser.empty() && FileExists(WideFromAnsi(browser)); }

std::string FolderOf(const std::string& path) {
  // Either slash is a separator; a bare program name gives an empty folder.
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

void StartBrowserAndWait(const std::string& browser, const std::string& link) {
  const std::string folder = FolderOf(browser);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof(info);
  // NOCLOSEPROCESS makes hProcess come back for the wait below; DDEWAIT keeps the call from
  // returning before any DDE exchange finishes.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT;
  info.lpVerb = "open";
  info.lpFile = browser.c_str();
  info.lpParameters = link.c_str();
  info.lpDirectory = folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&info)) return;
  // hProcess can be null when no new process started, hence the check; the owner closes the handle
  // after the wait.
  ScopedHandle process(info.hProcess);
  if (process) WaitForSingleObject(process.Get(), INFINITE);
}

}  // namespace

int SystemOperatingSystemClass() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  std::optional<SystemVersion> version;
  // A failed GetVersionExA leaves version empty for the classifier.
  if (GetVersionExA(&info)) version = SystemVersion{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
  return ClassifyOperatingSystem(version);
}

std::string DefaultBrowserFromDefaultVerb() {
  const auto verb = ReadRegistryText(HKEY_CLASSES_ROOT, "HTTP\\shell", "", kCommandBytes, KEY_QUERY_VALUE);
  if (!verb) return {};
  // For example, a default verb of "open" gives the key HTTP\shell\open\command.
  return BrowserFromCommandKey("HTTP\\shell\\" + *verb + "\\command");
}

std::string DefaultBrowserFromOpenCommand() { return BrowserFromCommandKey("HTTP\\shell\\open\\command"); }

void OpenLink(const std::string& link) {
  if (link.empty()) return;
  if (SystemOperatingSystemClass() != kWindows2000Class) {
    ShellExecuteA(nullptr, "open", link.c_str(), "", "", SW_SHOWNOACTIVATE);
    return;
  }
  std::string browser = DefaultBrowserFromDefaultVerb();
  // The fixed open command is tried when the default verb names no existing program.
  if (!IsExistingBrowser(browser)) browser = DefaultBrowserFromOpenCommand();
  if (IsExistingBrowser(browser)) StartBrowserAndWait(browser, link);
}

}  // namespace saver::win
