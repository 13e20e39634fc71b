/*
 * Reads and writes the photo show's values in the section "Photos" under the saver's key in
 * HKEY_CURRENT_USER. Every read goes through QueryValue, which returns the raw bytes only when the
 * value has the wanted type. The bytes are then decoded as a number, a text or a list of texts,
 * and texts go from UTF-16 to UTF-8. Writing stores only the fields that are present, so an absent
 * field leaves its stored value as it was.
 */
#include "ui/win/PhotoSettingsRegistry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"
#include "ui/ProfileNames.h"

namespace saver::win {
namespace {

std::wstring SectionPath(const std::wstring& application_key_path) {
  // A narrow literal joined to a wide one becomes wide, so the macro's name can be used here as it
  // stands.
  return application_key_path + L"\\" SAVER_PHOTOS_SECTION;
}

// The value's data if it has the type; nothing else.
std::optional<std::vector<BYTE>> QueryValue(HKEY key, const wchar_t* name, DWORD wanted_type) {
  DWORD type = 0, size = 0;
  // The first call passes no buffer and only learns the type and the size in bytes.
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted_type)
    return std::nullopt;
  std::vector<BYTE> data(size);
  // The type is checked again because the value can change between the calls. If it grew, the call
  // returns ERROR_MORE_DATA and the value reads as missing.
  if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS || type != wanted_type)
    return std::nullopt;
  // The size now holds the bytes actually written, which may be fewer than first reported.
  data.resize(size);
  return data;
}

std::optional<std::uint32_t> QueryNumber(HKEY key, const wchar_t* name) {
  const auto data = QueryValue(key, name, REG_DWORD);
  // A REG_DWORD whose data is not exactly four bytes reads as missing.
  if (!data || data->size() != sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, data->data(), sizeof value);
  return value;
}

// The UTF-16 text of string data, which may or may not end in zeros.
std::wstring WideText(const std::vector<BYTE>& data) {
  // An odd trailing byte is dropped by the integer division.
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  return text;
}

std::optional<std::string> QueryText(HKEY key, const wchar_t* name) {
  const auto data = QueryValue(key, name, REG_SZ);
  if (!data) return std::nullopt;
  std::wstring text = WideText(*data);
  // Cuts at the first zero, so L"Date\0\0" gives "Date". Data with no zero is kept whole.
  text.resize(std::wcslen(text.c_str()));
  return Utf8FromWide(text);
}

// The strings of a REG_MULTI_SZ: each ends in a zero, the list in one more; an empty string
// ends the list early, as the registry's own readers take it.
std::optional<std::vector<std::string>> QueryTexts(HKEY key, const wchar_t* name) {
  const auto data = QueryValue(key, name, REG_MULTI_SZ);
  if (!data) return std::nullopt;
  const std::wstring all = WideText(*data);
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < all.size();) {
    // When no zero is left, find gives npos and min turns it into the end, so an unterminated last
    // string is still taken.
    const std::size_t end = std::min(all.find(L'\0', at), all.size());
    // Two zeros in a row end the list. Data of a single zero therefore gives an empty list, not a
    // missing one.
    if (end == at) break;
    texts.push_back(Utf8FromWide(std::wstring_view(all).substr(at, end - at)));
    at = end + 1;
  }
  return texts;
}

bool SetValue(HKEY key, const wchar_t* name, DWORD type, const void* data, std::size_t size) {
  return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const wchar_t* name, const std::optional<std::uint32_t>& value) {
  // A missing value writes nothing and counts as success.
  if (!value) return true;
  const DWORD data = *value;
  return SetValue(key, name, REG_DWORD, &data, sizeof data);
}

}  // namespace

StoredPhotoValues ReadPhotoValues(const std::wstring& application_key_path) {
  StoredPhotoValues values;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(application_key_path).c_str(), 0, KEY_READ, &opened) !=
      ERROR_SUCCESS)
    return values;
  const ScopedRegKey key(opened);
  values.folders = QueryTexts(key.Get(), L"" SAVER_PHOTOS_FOLDERS);
  values.subfolders = QueryNumber(key.Get(), L"" SAVER_PHOTOS_SUBFOLDERS);
  values.order = QueryText(key.Get(), L"" SAVER_PHOTOS_ORDER);
  values.seconds = QueryNumber(key.Get(), L"" SAVER_PHOTOS_SECONDS);
  values.caption = QueryNumber(key.Get(), L"" SAVER_PHOTOS_CAPTION);
  values.portrait = QueryNumber(key.Get(), L"" SAVER_PHOTOS_PORTRAIT);
  return values;
}

bool WritePhotoValues(const std::wstring& application_key_path, const StoredPhotoValues& values) {
  HKEY created = nullptr;
  // Creates the section if it is absent. The handle can only set values.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(application_key_path).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  const ScopedRegKey key(created);
  // The results are joined with &= so that every later value is still attempted after one write
  // fails.
  bool written = true;
  if (values.folders) {
    std::wstring list;
    for (const std::string& folder : *values.folders) list += WideFromUtf8(folder) + L'\0';
    // The closing zero of the list. An empty list is stored as this one zero, which QueryTexts
    // reads back as an empty list.
    list += L'\0';
    written &= SetValue(key.Get(), L"" SAVER_PHOTOS_FOLDERS, REG_MULTI_SZ, list.data(), list.size() * sizeof(wchar_t));
  }
  if (values.order) {
    const std::wstring order = WideFromUtf8(*values.order);
    // The size includes the terminating zero.
    written &= SetValue(key.Get(), L"" SAVER_PHOTOS_ORDER, REG_SZ, order.c_str(), (order.size() + 1) * sizeof(wchar_t));
  }
  written &= SetNumber(key.Get(), L"" SAVER_PHOTOS_SUBFOLDERS, values.subfolders);
  written &= SetNumber(key.Get(), L"" SAVER_PHOTOS_SECONDS, values.seconds);
  written &= SetNumber(key.Get(), L"" SAVER_PHOTOS_CAPTION, values.caption);
  written &= SetNumber(key.Get(), L"" SAVER_PHOTOS_PORTRAIT, values.portrait);
  return written;
}

}  // namespace saver::win
