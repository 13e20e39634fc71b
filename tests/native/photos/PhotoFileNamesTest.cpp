#include "photos/PhotoFileNames.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

TEST(PhotoFileNamesTest, PicturesAreKnownByTheirExtensionInAnyCase) {
  for (const char* name : {"IMG_0001.JPG", "a.jpeg", "scan.Tiff", "x.heic", "p.webp", "old.pcx", "a.b.png"}) {
    EXPECT_TRUE(HasPhotoExtension(name)) << name;
  }
  // Only the last extension counts, so .JPG.json and .AAE are rejected; a bare "jpg" and an empty
  // name have no extension at all.
  for (const char* name : {"IMG_0001.JPG.json", "IMG_0001.AAE", "clip.mp4", "Thumbs.db", "desktop.ini", "jpg", ""}) {
    EXPECT_FALSE(HasPhotoExtension(name)) << name;
  }
}

TEST(PhotoFileNamesTest, PathsTakeTheFormWithoutTheLengthLimit) {
  struct Case {
    const char* path;
    const char* extended;
  };
  const Case cases[] = {
      {"C:\\Users\\Ana\\Pictures", "\\\\?\\C:\\Users\\Ana\\Pictures"},
      {"d:/Fotos/Ελλάδα", "\\\\?\\d:\\Fotos\\Ελλάδα"},
      {"\\\\nas\\photos\\2023", "\\\\?\\UNC\\nas\\photos\\2023"},
      {"\\\\?\\C:\\already", "\\\\?\\C:\\already"},
      {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x"},
      {"Pictures\\relative", "Pictures\\relative"},
      {"C:", "C:"},
  };
  // The forward slashes of "d:/Fotos" become backslashes, and "\\nas" gains the UNC form.
  for (const Case& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.extended) << c.path;
}

}  // namespace
}  // namespace saver
