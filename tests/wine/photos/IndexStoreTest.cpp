/*
 * Checks that StoreIndex and LoadIndex round-trip a LibraryIndex, that a damaged file is refused,
 * and that a store which cannot put its file in place leaves nothing behind. The index path sits
 * in a non-ASCII subfolder that SetUp does not create, so the first store has to make it.
 * OtherFiles counts whatever else sits beside the index, such as a temporary file left over from
 * writing.
 */
#include "photos/win/IndexStore.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/win/FileBytes.h"

namespace saver::win {
namespace {

class IndexStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    folder_ = std::wstring(temp) + L"index-store-" + std::to_wstring(GetCurrentProcessId());
    path_ = folder_ + L"\\Ελλάδα\\photos.index";
  }
  void TearDown() override {
    DeleteFileW(path_.c_str());
    // Removed in order, innermost first, because RemoveDirectoryW only removes empty folders.
    RemoveDirectoryW((folder_ + L"\\Ελλάδα").c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  // Whatever the folder of the index holds besides it.
  int OtherFiles() const {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder_ + L"\\Ελλάδα\\*").c_str(), &entry);
    int others = 0;
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
      const std::wstring name = entry.cFileName;
      if (name != L"." && name != L".." && name != L"photos.index") ++others;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return others;
  }

  std::wstring folder_, path_;
};

TEST_F(IndexStoreTest, AStoredIndexLoadsAsItWasAndReplacesTheOneBefore) {
  const LibraryIndex first{{{"\\\\?\\C:\\Fotos\\a.jpg", 10, 20, "2020:01:01 00:00:00", true, false}}};
  const LibraryIndex second{{{"\\\\?\\C:\\Fotos\\b.jpg", 11, 21, "", false, true}}};
  // Before anything has been stored, loading gives no index rather than an empty one.
  EXPECT_EQ(LoadIndex(path_), std::nullopt);
  ASSERT_TRUE(StoreIndex(path_, first));  // the folder is made
  EXPECT_EQ(LoadIndex(path_), first);
  ASSERT_TRUE(StoreIndex(path_, second));
  EXPECT_EQ(LoadIndex(path_), second);
  EXPECT_EQ(OtherFiles(), 0);
}

TEST_F(IndexStoreTest, ADamagedIndexIsNotLoaded) {
  ASSERT_TRUE(StoreIndex(path_, {{{"a.jpg", 1, 2, "", false, false}}}));
  auto bytes = *ReadFileBytes(path_, 1 << 20);
  // Flipping a single bit (XOR 0x10) in the middle of the file must be enough for LoadIndex to
  // refuse it.
  bytes[bytes.size() / 2] ^= 0x10;
  ASSERT_TRUE(WriteFileBytes(path_, bytes));
  EXPECT_EQ(LoadIndex(path_), std::nullopt);
}

TEST_F(IndexStoreTest, AnIndexThatCannotBeMovedInPlaceLeavesNothingBehind) {
  ASSERT_TRUE(StoreIndex(path_, {}));
  DeleteFileW(path_.c_str());
  // With a folder at the index's own path, the final move cannot succeed, so StoreIndex has to
  // fail and clean up whatever it wrote first.
  ASSERT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));  // a folder where the index goes
  EXPECT_FALSE(StoreIndex(path_, {{{"a.jpg", 1, 2, "", false, false}}}));
  EXPECT_EQ(OtherFiles(), 0);
  // TearDown's DeleteFileW does not remove a folder, so this one is removed here.
  RemoveDirectoryW(path_.c_str());
}

}  // namespace
}  // namespace saver::win
