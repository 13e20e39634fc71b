/*
 * Checks that photo settings written to the registry read back unchanged under the application
 * key's Photos subkey, and that values of the wrong type or without their closing zeros are read
 * without failing. Each test builds a TestRegistry scratch key and a CRegistryProfile on it, then
 * goes through ReadPhotoValues and WritePhotoValues with the profile's application key path, or
 * writes raw values itself with the Win32 registry calls so the reader meets data it did not
 * write.
 */
#include "ui/win/PhotoSettingsRegistry.h"

#include <gtest/gtest.h>

#include "support/win/TestRegistry.h"
#include "ui/win/RegistryProfile.h"

namespace saver::win {
namespace {

using testing_support::TestRegistry;

TEST(PhotoSettingsRegistryTest, ValuesWrittenReadBackUnderTheSaversPhotosKey) {
  TestRegistry registry(L"Saver Tests\\Photos");
  const CRegistryProfile profile(registry.CompanyKey(), L"Photos.scr");
  // A key with no values reads as a default-constructed StoredPhotoValues, which is the baseline
  // the write is compared against.
  EXPECT_EQ(ReadPhotoValues(profile.ApplicationKeyPath()), StoredPhotoValues{});

  // Folder names with non-ASCII letters, a character outside the Basic Multilingual Plane and an
  // unexpanded environment variable check that multi-byte text survives the round trip.
  const StoredPhotoValues values{std::vector<std::string>{"C:\\Фото", "%USERPROFILE%\\Pictures\\Ελλάδα 😀"}, 0u,
                                 "newest", 12u, 2u, 1u};
  ASSERT_TRUE(WritePhotoValues(profile.ApplicationKeyPath(), values));
  EXPECT_EQ(ReadPhotoValues(profile.ApplicationKeyPath()), values);

  // As an administrator or the registry editor sees them.
  wchar_t order[16] = {};
  // RegGetValueW takes and returns the buffer size in bytes, not characters.
  DWORD size = sizeof(order);
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, (registry.Path() + L"\\Photos.scr\\Photos").c_str(), L"Order",
                         RRF_RT_REG_SZ, nullptr, order, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(order, L"newest");
  DWORD type = 0;
  // With a null data buffer the call only reports type and size, so this checks that Folders is
  // stored as REG_MULTI_SZ without reading its contents.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, (registry.Path() + L"\\Photos.scr\\Photos").c_str(), L"Folders",
                         RRF_RT_REG_MULTI_SZ, &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
}

TEST(PhotoSettingsRegistryTest, ValuesOfAnotherTypeOrUnterminatedAreReadWithCare) {
  TestRegistry registry(L"Saver Tests\\Photos");
  const CRegistryProfile profile(registry.CompanyKey(), L"Photos");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (registry.Path() + L"\\Photos\\Photos").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"12";
  // sizeof(text) counts the closing zero, so the value holds three wide characters.
  RegSetValueExW(key, L"Seconds", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));  // not a DWORD
  const DWORD one = 1;
  RegSetValueExW(key, L"Order", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));  // not a text
  // Two folders without the zeros that should end them: the last is still read whole.
  const wchar_t folders[] = {L'A', L'\0', L'B', L'C'};
  RegSetValueExW(key, L"Folders", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(folders), sizeof(folders));
  RegCloseKey(key);

  const StoredPhotoValues values = ReadPhotoValues(profile.ApplicationKeyPath());
  EXPECT_EQ(values.seconds, std::nullopt);
  EXPECT_EQ(values.order, std::nullopt);
  // The unterminated tail B, C is kept whole as one folder rather than dropped or cut short.
  EXPECT_EQ(values.folders, (std::vector<std::string>{"A", "BC"}));
}

}  // namespace
}  // namespace saver::win
