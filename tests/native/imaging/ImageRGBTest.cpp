/*
 * Tests how CImageRGB holds pixels across its calls: LoadImage keeps the decoded pixels,
 * ResizeImage adds a resized copy beside them, and FreePixels or SetDecodedPixels drop what was
 * held. LoadImageResized, MeasureImage and the two Take calls leave less behind: only resized
 * pixels, none, or an emptied image. MeasureImage must refuse whatever LoadImage refuses, and with
 * JpegDataCheck::HeaderAndEnd it refuses only damage visible in the header or at the end.
 * TakeImage is the one path checked for the messages it logs on failure.
 */
#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "PixelAssertions.h"
#include "base/MessageLog.h"
#include "imaging/DecodePicture.h"
#include "imaging/ImageRGB.h"

namespace saver::test {
namespace {

// A 24-bit BMP decodes exactly, with a tolerance of 0, and no resized pixels exist until
// ResizeImage asks for them.
TEST(ImageRGBTest, LoadResizeAndFreeFollowTheBufferLifecycle) {
  const CPixelBuffer p = TestPicture(8, 6);
  CMessageLog messages;
  CImageRGB image;
  ASSERT_TRUE(image.LoadImage(BmpFile(p, 24), messages));
  EXPECT_EQ(image.GetSize(), (Size{8, 6}));
  ASSERT_NE(image.Decoded(), nullptr);
  EXPECT_TRUE(PixelsNear(*image.Decoded(), p, 0));
  EXPECT_EQ(image.Resized(), nullptr);

  ASSERT_TRUE(image.ResizeImage(3, 2));
  ASSERT_NE(image.Resized(), nullptr);
  EXPECT_EQ(image.Resized()->Width(), 3);
  EXPECT_EQ(image.Resized()->Height(), 2);

  image.FreePixels(true);  // the resized pixels go, the decoded stay
  EXPECT_EQ(image.Resized(), nullptr);
  EXPECT_NE(image.Decoded(), nullptr);
  EXPECT_EQ(image.GetSize(), (Size{8, 6}));

  // Freeing everything also resets the size to 0 x 0, so a later ResizeImage has no source and
  // fails.
  image.FreePixels(false);
  EXPECT_EQ(image.Decoded(), nullptr);
  EXPECT_EQ(image.GetSize(), (Size{0, 0}));
  EXPECT_FALSE(image.ResizeImage(3, 2)) << "nothing left to resize";
}

// A zero side is refused without touching the decoded pixels and without leaving a partial resized
// buffer.
TEST(ImageRGBTest, ResizeRefusesAZeroSide) {
  CMessageLog messages;
  CImageRGB image;
  ASSERT_TRUE(image.LoadImage(BmpFile(TestPicture(4, 4), 24), messages));
  EXPECT_FALSE(image.ResizeImage(5, 0));
  EXPECT_FALSE(image.ResizeImage(0, 5));
  EXPECT_EQ(image.Resized(), nullptr);
  EXPECT_NE(image.Decoded(), nullptr);
}

// The natural size survives even though the decoded pixels are dropped, so GetSize reports 64 x 40
// while the only buffer held is 16 wide.
TEST(ImageRGBTest, LoadImageResizedKeepsOnlyTheResizedPixelsAndTheNaturalSize) {
  CMessageLog messages;
  CImageRGB image;
  const Bytes jpeg = JpegFile(TestPicture(64, 40), JpegKind::Baseline);
  EXPECT_EQ(image.LoadImageResized(jpeg, 16, 10, messages), CImageRGB::LoadResult::Loaded);
  EXPECT_EQ(image.GetSize(), (Size{64, 40}));
  EXPECT_EQ(image.Decoded(), nullptr);
  ASSERT_NE(image.Resized(), nullptr);
  EXPECT_EQ(image.Resized()->Width(), 16);

  // A zero target side gives ResizeFailed, which is distinct from LoadFailed for a file cut to
  // half its length.
  EXPECT_EQ(image.LoadImageResized(jpeg, 16, 0, messages), CImageRGB::LoadResult::ResizeFailed);
  Bytes broken = jpeg;
  broken.resize(jpeg.size() / 2);
  EXPECT_EQ(image.LoadImageResized(broken, 16, 10, messages), CImageRGB::LoadResult::LoadFailed);
  // Neither failure of LoadImageResized writes to the log; reporting is left to the caller.
  EXPECT_TRUE(messages.Empty());
}

// Every format, and both check modes, gives the size without leaving pixels behind.
TEST(ImageRGBTest, MeasureGivesTheNaturalSizeAndLeavesTheImageEmpty) {
  CMessageLog messages;
  const CPixelBuffer p = TestPicture(40, 24, 16);
  const Bytes files[] = {JpegFile(p, JpegKind::Baseline), JpegFile(p, JpegKind::Progressive), PngFile(p, 2, 8, false),
                         BmpFile(p, 8, false, 16)};
  for (const Bytes& file : files) {
    for (const JpegDataCheck check : {JpegDataCheck::Whole, JpegDataCheck::HeaderAndEnd}) {
      CImageRGB image;
      Size size;
      ASSERT_TRUE(image.MeasureImage(file, size, messages, check));
      EXPECT_EQ(size, (Size{40, 24}));
      EXPECT_EQ(image.Decoded(), nullptr);
      EXPECT_EQ(image.Resized(), nullptr);
    }
  }
}

// 64 one bits (stuffed FF 00 pairs) from `at` on: longer than any code plus its extra bits,
// so the decoder meets an all-ones code, which no table assigns.
Bytes WithBadHuffmanCode(Bytes file, std::size_t at) {
  // Writes 16 bytes from `at`, so `at` plus 16 must lie inside the file; file.at throws otherwise.
  for (std::size_t i = 0; i < 16; i += 2) {
    file.at(at + i) = 0xFF;
    file.at(at + i + 1) = 0x00;
  }
  return file;
}

// Measuring reads less than a full decode but must judge damaged data the same way. Measuring by
// the header and the end of the data still refuses what either shows damaged (a cut file above
// all); damage inside a scan is left to the decode.
TEST(ImageRGBTest, MeasureRefusesWhatAFullDecodeRefuses) {
  const CPixelBuffer p = TestPicture(64, 48);
  const Bytes baseline = JpegFile(p, JpegKind::Baseline);
  const Bytes progressive = JpegFile(p, JpegKind::Progressive);
  // ScanData gives the offset where the entropy-coded data of the given scan begins; the cases
  // below damage or cut the file relative to these offsets.
  const std::size_t baseline_data = ScanData(baseline, LastMarker(baseline, 0xDA));
  const std::size_t last_scan = LastMarker(progressive, 0xDA);
  const std::size_t last_scan_data = ScanData(progressive, last_scan);
  // WithBadHuffmanCode writes 16 bytes from last_scan_data, and these must land before the end
  // marker to damage the scan rather than the marker.
  ASSERT_LT(last_scan_data + 16, LastMarker(progressive, 0xD9)) << "the last scan is long enough to damage";

  auto cut = [](const Bytes& file, std::size_t size) { return Bytes(file.begin(), file.begin() + size); };
  // Overwrites 40 bytes from the middle of the file, which for these sizes lies in the scan data.
  auto markers_inside = [](Bytes file) {
    for (std::size_t i = file.size() / 2; i < file.size() / 2 + 40; ++i) file[i] = 0xFF;
    return file;
  };
  const struct {
    const char* name;
    Bytes file;
    bool seen_in_header_or_end;
  } cases[] = {
      {"baseline cut in its scan", cut(baseline, baseline.size() * 3 / 4), true},
      {"baseline cut before its end marker", cut(baseline, baseline.size() - 2), true},
      {"progressive cut in a scan", cut(progressive, progressive.size() * 3 / 4), true},
      {"progressive cut in its last scan", cut(progressive, last_scan_data + 8), true},
      {"baseline with markers in its data", markers_inside(baseline), false},
      {"progressive with markers in its data", markers_inside(progressive), false},
      {"baseline with a bad Huffman code", WithBadHuffmanCode(baseline, baseline_data + 8), false},
      {"progressive with a bad code in its last scan", WithBadHuffmanCode(progressive, last_scan_data), false},
      // Successive approximation by 14 bits, beyond any 8-bit sample.
      {"progressive with an impossible last scan header", WithByte(progressive, last_scan_data - 1, 0x0E), false},
      {"baseline of 12-bit samples", WithByte(baseline, LastMarker(baseline, 0xC0) + 4, 12), true},
      {"baseline whose first marker is no marker", WithByte(baseline, 2, 0x00), true},
  };
  // Every case is damaged, so LoadImage fails and a whole-data measure must also fail. A
  // header-and-end measure fails only where seen_in_header_or_end is set; for example, the bad
  // Huffman code case succeeds under HeaderAndEnd.
  for (const auto& c : cases) {
    CMessageLog messages;
    CImageRGB image;
    // A size of -1 x -1 reveals whether a failed measure wrote to it.
    Size size{-1, -1};
    const bool decodes = image.LoadImage(c.file, messages);
    EXPECT_FALSE(decodes) << c.name;
    EXPECT_EQ(image.MeasureImage(c.file, size, messages), decodes) << c.name;
    EXPECT_EQ(size, (Size{-1, -1})) << c.name << ": a failed measure leaves the size alone";
    EXPECT_EQ(image.Decoded(), nullptr) << c.name;
    EXPECT_EQ(image.MeasureImage(c.file, size, messages, JpegDataCheck::HeaderAndEnd), !c.seen_in_header_or_end)
        << c.name;
  }
}

// New pixels discard the earlier resized copy, and the size follows the new buffer, 5 x 3.
TEST(ImageRGBTest, SetDecodedPixelsReplacesWhatWasHeld) {
  CMessageLog messages;
  CImageRGB image;
  ASSERT_TRUE(image.LoadImage(BmpFile(TestPicture(8, 6), 24), messages));
  ASSERT_TRUE(image.ResizeImage(2, 2));
  const CPixelBuffer text = TestPicture(5, 3);
  image.SetDecodedPixels(text);
  EXPECT_EQ(image.GetSize(), (Size{5, 3}));
  EXPECT_EQ(image.Resized(), nullptr);
  EXPECT_TRUE(PixelsNear(*image.Decoded(), text, 0));
}

// A target of 0 x 0 hands out the pixels at their own size. Each take reports the natural size and
// leaves the image holding nothing.
TEST(ImageRGBTest, TakeImageGivesOwnSizeOrResizedPixelsAndTheNaturalSize) {
  const CPixelBuffer p = TestPicture(8, 6);
  const Bytes bmp = BmpFile(p, 24);
  CMessageLog messages;
  CImageRGB image;
  Size natural;
  auto own = image.TakeImage(bmp, {0, 0}, natural, messages);
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(PixelsNear(*own, p, 0));
  EXPECT_EQ(natural, (Size{8, 6}));

  natural = {};
  auto resized = image.TakeImage(bmp, {3, 2}, natural, messages);
  ASSERT_TRUE(resized.has_value());
  EXPECT_EQ(resized->Width(), 3);
  EXPECT_EQ(natural, (Size{8, 6}));
  EXPECT_EQ(image.Decoded(), nullptr);
  EXPECT_EQ(image.Resized(), nullptr);
  EXPECT_TRUE(messages.Empty());

  const struct {
    Bytes data;
    Size target;
    std::vector<std::string> shown;
  } failures[] = {
      {Bytes{'G', 'I', 'F', '8', '9', 'a'}, {0, 0}, {std::string(kUnsupportedPictureMessage), std::string(kLoadImageFailedMessage)}},
      {Bytes(bmp.begin(), bmp.end() - 1), {4, 4}, {std::string(kLoadImageFailedMessage)}},
      {bmp, {0, 4}, {std::string(kResizeImageFailedMessage)}},
  };
  // Each failure logs its own messages. An unsupported GIF header logs the unsupported message and
  // then the load message; a BMP one byte short logs only the load message; a zero target side
  // logs only the resize message.
  for (const auto& f : failures) {
    messages.Clear();
    EXPECT_FALSE(image.TakeImage(f.data, f.target, natural, messages).has_value());
    EXPECT_EQ(messages.Texts(), f.shown);
    EXPECT_EQ(image.Decoded(), nullptr);
  }
}

// The first take empties the image, so the second finds nothing. A zero-height target then fails
// the resize and drops the pixels set just before it.
TEST(ImageRGBTest, TakeRenderedImageEmptiesTheImage) {
  CImageRGB image;
  image.SetDecodedPixels(TestPicture(6, 4));
  Size natural;
  auto first = image.TakeRenderedImage({0, 0}, natural);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(natural, (Size{6, 4}));
  EXPECT_FALSE(image.TakeRenderedImage({0, 0}, natural).has_value());
  image.SetDecodedPixels(TestPicture(6, 4));
  EXPECT_FALSE(image.TakeRenderedImage({3, 0}, natural).has_value());
  EXPECT_EQ(image.Decoded(), nullptr) << "a failed resize frees the pixels";
}

}  // namespace
}  // namespace saver::test
