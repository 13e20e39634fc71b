/*
 * Runs another program on Windows, sends its output and errors to a log file, and waits for it to
 * end. Each word is quoted so that the child's C runtime splits the command line back into the
 * same words. The log handle is made inheritable and given to the child as both standard output
 * and standard error. The result is the child's exit status, kProgramNotStarted if it cannot
 * start, or -1 if its status cannot be read.
 */
#include <windows.h>

#include "ToolError.h"
#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"
#include "render/RunProgram.h"

namespace saver::tool {
namespace {

// One word of a command line as the C runtime splits it again: quoted, with backslashes before
// a quote doubled.
std::wstring Quoted(const std::wstring& word) {
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n+1 so the quote stays literal: one backslash and a
    // quote are written as three backslashes and the quote.
    text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  // Trailing backslashes are doubled so they do not escape the closing quote.
  text.append(backslashes * 2, L'\\');
  return text + L"\"";
}

}  // namespace

int RunProgram(const std::vector<std::string>& words, const std::filesystem::path& log) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const win::ScopedFile log_file(CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log_file) throw CToolError(log.string() + ": cannot be written");
  std::wstring command_line;
  for (const std::string& word : words) command_line += (command_line.empty() ? L"" : L" ") + Quoted(win::WideFromUtf8(word));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = log_file.Get();
  startup.hStdError = log_file.Get();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    return kProgramNotStarted;
  }
  const win::ScopedHandle process_handle(process.hProcess);
  const win::ScopedHandle thread_handle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  return GetExitCodeProcess(process.hProcess, &status) ? static_cast<int>(status) : -1;
}

}  // namespace saver::tool
