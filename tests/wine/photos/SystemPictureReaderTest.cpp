/*
 * Decodes fixture bytes with ReadSystemPicture and checks size, orientation, fitting and refusals.
 * Most fixtures are 8×4 pictures whose left half is red and right half blue, so one sampled pixel
 * of each half shows both that the picture is upright and that its colours are right. Every test
 * holds a CScopedCom while it reads.
 */
#include "photos/win/SystemPictureReader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/win/ComRef.h"
#include "base/win/FileBytes.h"
#include "base/win/TextConversion.h"

namespace saver::win {
namespace {

// Pixels hold red in the low byte and blue in the third byte.
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

std::vector<std::uint8_t> Fixture(const char* name) {
  const std::wstring path = WideFromUtf8(std::string(SAVER_PICTURE_FIXTURES) + "/" + name);
  auto bytes = ReadFileBytes(path, 1 << 20);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or(std::vector<std::uint8_t>());
}

// Far from a channel's full value: the codecs and the scaler keep flat colours within a step or two.
bool Near(std::uint32_t colour, std::uint32_t expected) {
  // Compares only the three low bytes, each within 4; for example 0x0203FB is near kRed, because
  // the red differs by 4, the green by 3 and the blue by 2.
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 4)
      return false;
  }
  return true;
}

TEST(SystemPictureReaderTest, FormatsTheSystemReadsComeUprightAndAsStored) {
  CScopedCom com;
  struct Case {
    const char* name;
    Size size;
    Point red, blue;  // a pixel of each half
  };
  // turned.tif is stored 8×4 with orientation 6, so upright it is 4×8, red on top and blue at the
  // bottom.
  const Case cases[] = {
      {"plain.tif", {8, 4}, {1, 1}, {6, 2}},
      {"deep.tif", {8, 4}, {1, 1}, {6, 2}},     // 16 bits a channel
      {"turned.tif", {4, 8}, {1, 1}, {2, 6}},   // orientation 6: a quarter turn clockwise
      {"first_frame.gif", {8, 4}, {1, 1}, {6, 2}},  // indexed, two frames: the first
  };
  for (const Case& c : cases) {
    std::string reason;
    // A 1000×1000 screen is larger than every fixture, so none is reduced.
    const auto picture = ReadSystemPicture(Fixture(c.name), {1000, 1000}, reason);
    ASSERT_TRUE(picture) << c.name << ": " << reason;
    EXPECT_EQ(picture->Width(), c.size.width) << c.name;
    EXPECT_EQ(picture->Height(), c.size.height) << c.name;
    EXPECT_TRUE(Near(picture->PixelAt(c.red.x, c.red.y), kRed)) << c.name << std::hex << picture->PixelAt(c.red.x, c.red.y);
    EXPECT_TRUE(Near(picture->PixelAt(c.blue.x, c.blue.y), kBlue)) << c.name << std::hex << picture->PixelAt(c.blue.x, c.blue.y);
  }
}

TEST(SystemPictureReaderTest, APictureIsReducedToFitKeepingItsProportions) {
  CScopedCom com;
  std::string reason;
  // 8×4 fitted into 4×4 is halved to 4×2; the turned 4×8 is halved to 2×4, which shows the
  // orientation is applied before fitting.
  const auto stored = ReadSystemPicture(Fixture("plain.tif"), {4, 4}, reason);
  ASSERT_TRUE(stored) << reason;
  EXPECT_EQ(stored->Width(), 4);
  EXPECT_EQ(stored->Height(), 2);
  const auto turned = ReadSystemPicture(Fixture("turned.tif"), {4, 4}, reason);
  ASSERT_TRUE(turned) << reason;
  EXPECT_EQ(turned->Width(), 2);
  EXPECT_EQ(turned->Height(), 4);
}

TEST(SystemPictureReaderTest, WhatNoCodecReadsIsRefusedWithAReason) {
  CScopedCom com;
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  auto cut = Fixture("plain.tif");
  // A third of a TIFF, which no codec should accept.
  cut.resize(cut.size() / 3);
  // Wine's imaging component has no WebP decoder; Windows 10 and later with the WebP extension do.
  for (const auto& [what, bytes] : {std::pair{"text", text}, std::pair{"cut TIFF", cut},
                                    std::pair{"WebP", Fixture("picture.webp")}}) {
    std::string reason;
    EXPECT_FALSE(ReadSystemPicture(bytes, {100, 100}, reason)) << what;
    EXPECT_FALSE(reason.empty()) << what;
  }
}

}  // namespace
}  // namespace saver::win
