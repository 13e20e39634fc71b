/*
 * Builds a real folder tree under the temporary folder and checks which files WalkPhotoFolders
 * reports, in what path form, and which folders it names as unreachable. PhotoTree creates every
 * folder and file through extended-length paths, so one photo can sit deeper than MAX_PATH, and it
 * removes the tree when it is destroyed. Each test gets a fresh FolderWalkTest, so SetUp rebuilds
 * the same tree every time. Results are compared as sorted path lists, so the order of the walk is
 * not under test.
 */
#include "photos/win/FolderWalk.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "base/win/TextConversion.h"
#include "photos/PhotoFileNames.h"

namespace saver::win {
namespace {

// Removes a folder with everything in it; paths in the \\?\ form, which reach past MAX_PATH.
void RemoveTree(const std::wstring& folder) {
  // Depth first: files are deleted and subfolders emptied before RemoveDirectoryW runs on this
  // folder, because RemoveDirectoryW fails on a folder that still holds anything.
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      // Without this the walk would recurse into the folder itself and into its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      // Clears the hidden, system and read-only bits that the tests set, since DeleteFileW refuses
      // a read-only file.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  // Runs even when the search failed, so a folder that is already empty is still removed.
  RemoveDirectoryW(folder.c_str());
}

// A tree of folders and files under the temporary folder, removed again with everything in it.
class PhotoTree {
 public:
  PhotoTree() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    root_ = Utf8FromWide(temp) + "photo-walk-" + std::to_string(GetCurrentProcessId());
    Folder("");
  }
  // Wide("") names the root itself, so the whole tree goes.
  ~PhotoTree() { RemoveTree(Wide("")); }
  PhotoTree(const PhotoTree&) = delete;
  PhotoTree& operator=(const PhotoTree&) = delete;

  // The walk is given this plain form, while Found gives the extended form the walk reports.
  std::string Root() const { return root_; }
  // The path under the root in the form the walk gives.
  std::string Found(const std::string& relative) const { return ExtendedLengthPath(root_ + "\\" + relative); }

  // A zero attributes value leaves the folder as created; failures, such as a folder that already
  // exists, are ignored.
  void Folder(const std::string& relative, DWORD attributes = 0) {
    CreateDirectoryW(Wide(relative).c_str(), nullptr);
    if (attributes) SetFileAttributesW(Wide(relative).c_str(), attributes);
  }
  // Writes size bytes of 'x', so the size the walk reports can be checked against the size given
  // here.
  void File(const std::string& relative, std::size_t size, DWORD attributes = 0) {
    HANDLE file = CreateFileW(Wide(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // In a void helper, a failing ASSERT leaves only this function, not the calling test.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << relative;
    const std::string bytes(size, 'x');
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // The attributes are set only after the handle is closed, so the file is first created as a
    // normal one.
    if (attributes) SetFileAttributesW(Wide(relative).c_str(), attributes);
  }

 private:
  // The empty string maps to the root; every path goes through ExtendedLengthPath so folders
  // beyond MAX_PATH can be made and removed.
  std::wstring Wide(const std::string& relative) const {
    return WideFromUtf8(ExtendedLengthPath(relative.empty() ? root_ : root_ + "\\" + relative));
  }
  std::string root_;
};

// Sorted so the comparison does not depend on the order in which the walk visits entries.
std::vector<std::string> Paths(const FolderWalk& walk) {
  std::vector<std::string> paths;
  for (const FoundFile& file : walk.files) paths.push_back(file.path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A stop callback that never asks the walk to stop.
const auto kNeverStopped = [] { return false; };

class FolderWalkTest : public ::testing::Test {
 protected:
  // Of everything here, only IMG_0001.JPG, the png in the Greek folder and deep.tif should be
  // found; the sidecar, the hidden and system files and the hidden folder's contents should not.
  void SetUp() override {
    tree_.File("IMG_0001.JPG", 10);
    tree_.File("IMG_0001.JPG.json", 3);
    tree_.File("Thumbs.db", 4, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    tree_.File("hidden.jpg", 5, FILE_ATTRIBUTE_HIDDEN);
    tree_.Folder("Ελλάδα 😀");
    tree_.File("Ελλάδα 😀\\παραλία.png", 20);
    tree_.Folder(".thumbnails", FILE_ATTRIBUTE_HIDDEN);
    tree_.File(".thumbnails\\t.jpg", 7);
    // A photo whose path is longer than MAX_PATH.
    std::string deep;
    for (int i = 0; i < 4; ++i) {
      // Four levels of 70 repeated letters ('a' to 'd') plus three separators add 283 characters
      // below the root, beyond MAX_PATH's 260.
      deep += (deep.empty() ? "" : "\\") + std::string(70, static_cast<char>('a' + i));
      tree_.Folder(deep);
    }
    deep_photo_ = deep + "\\deep.tif";
    tree_.File(deep_photo_, 30);
  }

  PhotoTree tree_;
  std::string deep_photo_;
};

TEST_F(FolderWalkTest, FindsThePicturesOfTheFoldersAndThoseBelowAndPassesOverTheRest) {
  const FolderWalk walk = WalkPhotoFolders({tree_.Root()}, true, kNeverStopped);
  std::vector<std::string> expected = {tree_.Found("IMG_0001.JPG"), tree_.Found("Ελλάδα 😀\\παραλία.png"),
                                       tree_.Found(deep_photo_)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Paths(walk), expected);
  // Proves the long-path case is really exercised rather than passing on a short path.
  EXPECT_GT(tree_.Found(deep_photo_).size(), static_cast<std::size_t>(MAX_PATH));
  for (const FoundFile& file : walk.files) {
    // The sizes follow from SetUp: the JPG was written with 10 bytes, the png with 20 and the tif
    // with 30.
    EXPECT_EQ(file.size, file.path.ends_with(".JPG") ? 10u : file.path.ends_with(".png") ? 20u : 30u) << file.path;
    EXPECT_GT(file.write_time, 0) << file.path;
  }
  EXPECT_TRUE(walk.unreachable.empty());
}

TEST_F(FolderWalkTest, WithoutSubfoldersOnlyTheFolderItself) {
  // A trailing backslash on the folder must give the same path form as the folder without one.
  const FolderWalk walk = WalkPhotoFolders({tree_.Root() + "\\"}, false, kNeverStopped);
  EXPECT_EQ(Paths(walk), std::vector<std::string>{tree_.Found("IMG_0001.JPG")});
}

TEST_F(FolderWalkTest, FoldersThatCannotBeWalkedAreNamedAndTheOthersStillWalked) {
  const std::string missing = tree_.Root() + "\\no such folder";
  const std::string file = tree_.Root() + "\\IMG_0001.JPG";
  const FolderWalk walk = WalkPhotoFolders({missing, file, tree_.Root() + "\\Ελλάδα 😀"}, true, kNeverStopped);
  // Both bad entries are named in their input order, and the walk goes on to the third folder.
  EXPECT_EQ(walk.unreachable, (std::vector<std::string>{missing, file}));
  EXPECT_EQ(Paths(walk), std::vector<std::string>{tree_.Found("Ελλάδα 😀\\παραλία.png")});
}

TEST_F(FolderWalkTest, AStopEndsTheWalkBeforeTheFoldersBelow) {
  // With a stop requested from the start, the first folder's own files are still kept, but neither
  // its subfolders nor the second folder are walked.
  const FolderWalk walk = WalkPhotoFolders({tree_.Root(), tree_.Root() + "\\Ελλάδα 😀"}, true, [] { return true; });
  EXPECT_EQ(Paths(walk), std::vector<std::string>{tree_.Found("IMG_0001.JPG")});
}

// Wine keeps the hidden and system attributes of a file but not those of cloud files, so the rule
// is checked on its own.
TEST(FolderWalkRuleTest, HiddenSystemLinkedAndOnlineOnlyEntriesArePassedOver) {
  struct Case {
    DWORD attributes;
    bool passed_over;
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_NORMAL, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, false},
      {FILE_ATTRIBUTE_DIRECTORY, false},
      {0x00080000, false},  // pinned: a cloud file kept on the disk
      {FILE_ATTRIBUTE_HIDDEN, true},
      {FILE_ATTRIBUTE_SYSTEM, true},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, true},  // a junction or a link
      {FILE_ATTRIBUTE_OFFLINE, true},
      {0x00400000, true},  // recall on data access: a cloud file that is online only
      {0x00040000, true},  // recall on open
  };
  // IsPassedOver takes the raw attribute bits, so every case is checked without making a file; a
  // failure prints the bits in hex.
  for (const Case& c : cases) EXPECT_EQ(IsPassedOver(c.attributes), c.passed_over) << std::hex << c.attributes;
}

}  // namespace
}  // namespace saver::win
