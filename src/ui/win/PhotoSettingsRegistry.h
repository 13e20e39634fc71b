#pragma once
#include <string>

#include "ui/PhotoSettings.h"

namespace saver::win {

// The section "Photos" under the saver's key (a path relative to HKEY_CURRENT_USER, as
// CRegistryProfile::ApplicationKeyPath gives it): folders REG_MULTI_SZ, order REG_SZ, the rest
// REG_DWORD. A value that is missing or of another type reads as missing.
StoredPhotoValues ReadPhotoValues(const std::wstring& application_key_path);

// Writes every value given; false if the key cannot be made or a value not written.
bool WritePhotoValues(const std::wstring& application_key_path, const StoredPhotoValues& values);

}  // namespace saver::win
