/*
 * Checks FoldersToWalk: environment variables in the configured folders are expanded, unknown
 * variables are kept as written, and an empty list falls back to the user's existing Pictures
 * folder.
 */
#include "photos/win/PhotoFolders.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/win/TextConversion.h"

namespace saver::win {
namespace {

TEST(PhotoFoldersTest, VariablesAreExpandedOnThisMachineAndUnknownOnesKept) {
  // A process variable set only for this test and deleted at its end, since a null value removes
  // it.
  SetEnvironmentVariableW(L"SAVER_TEST_PHOTOS", L"D:\\Фото");
  const std::vector<std::string> folders =
      FoldersToWalk({"%SAVER_TEST_PHOTOS%\\2023", "%NO_SUCH_VARIABLE_HERE%\\x", "E:\\plain"});
  EXPECT_EQ(folders, (std::vector<std::string>{"D:\\Фото\\2023", "%NO_SUCH_VARIABLE_HERE%\\x", "E:\\plain"}));
  SetEnvironmentVariableW(L"SAVER_TEST_PHOTOS", nullptr);
}

TEST(PhotoFoldersTest, WithoutFoldersTheUsersPicturesFolder) {
  const std::vector<std::string> folders = FoldersToWalk({});
  ASSERT_EQ(folders.size(), 1u);
  // The fallback folder must really exist on this machine.
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(folders[0]).c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folders[0];
  EXPECT_NE(folders[0].find("Pictures"), std::string::npos) << folders[0];
}

}  // namespace
}  // namespace saver::win
