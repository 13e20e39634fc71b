/*
 * Runs ReadLivePhoto on fixture pictures and on files written into a per-process temporary folder.
 * It checks that every readable format comes out upright and fitted within the screen size, and
 * that unreadable files are refused with a reason. Write records each path it creates so TearDown
 * can delete the files before removing the folder. The uprightness check relies on the fixtures
 * keeping red at the top left after any turn.
 */
#include "photos/win/LivePhotoReader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/win/ComRef.h"
#include "base/win/FileBytes.h"
#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"

namespace saver::win {
namespace {

// SAVER_PICTURE_FIXTURES is a macro that holds the fixture folder; the name is joined to it with a
// forward slash.
std::string FixturePath(const char* name) { return std::string(SAVER_PICTURE_FIXTURES) + "/" + name; }

std::vector<std::uint8_t> FixtureBytes(const char* name) {
  // Gives an empty vector when the read fails or passes the 1 MiB limit, so a missing fixture
  // shows up later as a refused picture rather than a crash.
  return ReadFileBytes(WideFromUtf8(FixturePath(name)), 1 << 20).value_or(std::vector<std::uint8_t>());
}

// The JPEG with an EXIF block after its start that holds only the orientation.
std::vector<std::uint8_t> WithOrientation(std::vector<std::uint8_t> jpeg, std::uint8_t orientation) {
  // The length 34 counts its own 2 bytes plus "Exif\0\0" (6), the TIFF header (8), the entry count
  // (2), one 12-byte entry and the 4-byte next-IFD offset: 2+6+8+2+12+4 = 34.
  const std::vector<std::uint8_t> app1 = {
      0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,  // marker, length, "Exif"
      'I', 'I', 42, 0, 8, 0, 0, 0,                   // little-endian TIFF header, IFD 0 at 8
      1, 0,                                          // one entry:
      0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0,  // 274, SHORT, 1 value
      0, 0, 0, 0};                                   // no next IFD
  // Offset 2 is just after the JPEG start marker, so the EXIF block becomes the first segment.
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  return jpeg;
}

class LivePhotoReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    folder_ = std::wstring(temp) + L"live-reader-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const std::wstring& path : written_) DeleteFileW(path.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  // Uses EXPECT rather than ASSERT so the path can still be returned, and records it for TearDown.
  std::wstring Write(const wchar_t* name, const std::vector<std::uint8_t>& bytes) {
    const std::wstring path = folder_ + L"\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    written_.push_back(path);
    return path;
  }

  // Held for each test's whole life, because ReadLivePhoto may go through the system's imaging
  // component.
  CScopedCom com_;
  std::wstring folder_;
  std::vector<std::wstring> written_;
};

TEST_F(LivePhotoReaderTest, EveryReadFormatComesUprightWithinTheScreen) {
  // Orientation 6 on the 8×4 plain.jpg should give a 4×8 picture.
  const std::string turned_jpeg = Utf8FromWide(Write(L"turned.jpg", WithOrientation(FixtureBytes("plain.jpg"), 6)));
  struct Case {
    std::string path;
    Size screen;
    Size size;
  };
  // An 8×4 picture on a 4×4 screen is scaled by 4/8, which gives 4×2; on 1920×1080 it keeps its
  // 8×4.
  const Case cases[] = {
      {FixturePath("plain.png"), {1920, 1080}, {8, 4}},  // the engine's reader, never enlarged
      {FixturePath("plain.png"), {4, 4}, {4, 2}},        // reduced to fit
      {FixturePath("plain.jpg"), {1920, 1080}, {8, 4}},
      {turned_jpeg, {1920, 1080}, {4, 8}},               // EXIF orientation 6
      {FixturePath("turned.tif"), {1920, 1080}, {4, 8}},  // through the system's imaging component
  };
  for (const Case& c : cases) {
    std::string reason;
    const auto picture = ReadLivePhoto(c.path, c.screen, reason);
    ASSERT_TRUE(picture) << c.path << ": " << reason;
    EXPECT_EQ((Size{picture->Width(), picture->Height()}), c.size) << c.path;
    // Red stays on the upright picture's left or top, however it was stored.
    const std::uint32_t first = picture->PixelAt(0, 0);
    // The red channel is the low byte: red must be strong, and the bits from 16 up, blue and
    // anything above it, must be weak.
    EXPECT_GT(first & 0xFF, 200u) << c.path << std::hex << " " << first;
    EXPECT_LT(first >> 16, 60u) << c.path << std::hex << " " << first;
  }
}

TEST_F(LivePhotoReaderTest, FilesThatGiveNoPictureAreRefusedWithAReason) {
  auto jpeg = FixtureBytes("plain.jpg");
  jpeg.resize(jpeg.size() / 2);
  const std::wstring cut = Write(L"cut.jpg", jpeg);
  // Five bytes of text under a .jpg name; gone.jpg below is never written, so it stands for a
  // missing file.
  const std::wstring text = Write(L"notes.jpg", {'h', 'e', 'l', 'l', 'o'});
  const std::wstring busy = Write(L"busy.jpg", FixtureBytes("plain.png"));
  // Another program still writing the file holds it without sharing.
  ScopedFile writer(CreateFileW(busy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer);
  for (const std::wstring& path : {cut, text, busy, folder_ + L"\\gone.jpg"}) {
    std::string reason;
    EXPECT_FALSE(ReadLivePhoto(Utf8FromWide(path), {1920, 1080}, reason)) << Utf8FromWide(path);
    // Each refusal has to come with a reason that can be shown.
    EXPECT_FALSE(reason.empty()) << Utf8FromWide(path);
  }
}

}  // namespace
}  // namespace saver::win
