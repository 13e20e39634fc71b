// The core's one path for a photo: judged by content, refused with the engine's reasons under the
// engine's limits, reduced by area averaging, and the wording that keeps a folder's noise short.
#include <gtest/gtest.h>

#include <string>

#include "CraftedJpegs.h"
#include "PictureFixtures.h"
#include "imaging/photo/Photo.h"
#include "imaging/photo/SkippedFiles.h"

namespace saver::test {
namespace {

using namespace std::string_literals;
using Kind = PhotoContent::Kind;

// The s-suffixed literals keep their embedded zero bytes when copied into Bytes; a plain char
// pointer would cut them at the first zero.
Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// Each case pairs some bytes with the kind and format name JudgePhotoContent must give. The format
// name is empty both for readable pictures and for non-pictures, and is set only for a picture
// whose format is recognised but not read.
TEST(PhotoContentTest, JudgesFilesByContentAndNamesFormatsNotRead) {
  const struct {
    const char* what;
    Bytes bytes;
    Kind kind;
    std::string format_name;
  } cases[] = {
      {"JPEG", JpegFile(TestPicture(8, 8), JpegKind::Baseline), Kind::Readable, ""},
      {"PNG", PngFile(TestPicture(8, 8), 2, 8, false), Kind::Readable, ""},
      {"HEIC", Text("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic"s), Kind::UnreadFormat, "HEIC"},
      {"AVIF", Text("\0\0\0\x1C" "ftypavif\0\0\0\0avifmif1miaf"s), Kind::UnreadFormat, "AVIF"},
      {"WebP", Text("RIFF\x24\0\0\0WEBPVP8 "s), Kind::UnreadFormat, "WebP"},
      {"GIF", Text("GIF89a\1\0\1\0"s), Kind::UnreadFormat, "GIF"},
      {"TIFF", Text("II*\0\x08\0\0\0"s), Kind::UnreadFormat, "TIFF"},
      {"MP4 video", Text("\0\0\0\x18" "ftypmp42\0\0\0\0isommp42"s), Kind::NotAPicture, ""},
      {"text starting II", Text("IIIrd line of notes"), Kind::NotAPicture, ""},
      {"JSON", Text("{\"title\": \"IMG_1.jpg\"}"), Kind::NotAPicture, ""},
      {"Thumbs.db", Text("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s), Kind::NotAPicture, ""},
      {"empty", {}, Kind::NotAPicture, ""},
  };
  // The MP4 case is laid out like the HEIC and AVIF cases, and the notes text starts like the TIFF
  // case, yet both must come out as not a picture. So the test requires more than matching first
  // bytes; c.what names the failing case.
  for (const auto& c : cases) {
    const PhotoContent content = JudgePhotoContent(c.bytes);
    EXPECT_EQ(content.kind, c.kind) << c.what;
    EXPECT_EQ(content.format_name, c.format_name) << c.what;
  }
}

TEST(SkippedFilesTest, CountsFormatsAndExtensionsInOneLineEach) {
  CSkippedFiles skipped;
  const PhotoRefusal heic{{Kind::UnreadFormat, PictureFormat::Unknown, "HEIC"}, {}};
  const PhotoRefusal webp{{Kind::UnreadFormat, PictureFormat::Unknown, "WebP"}, {}};
  const PhotoRefusal other{};
  // A value-initialised refusal is counted among the files that are not pictures, grouped by the
  // extension of the path.
  for (int i = 0; i < 18; ++i) skipped.Add("export/IMG_" + std::to_string(i) + ".jpg.json", other);
  for (int i = 0; i < 12; ++i) skipped.Add("export/photo" + std::to_string(i) + ".DESKTOP", other);
  // Both HEIC files fall on one line despite the different case of their extensions, because
  // pictures of unread formats are grouped by format name.
  skipped.Add("phone/IMG_1.HEIC", heic);
  skipped.Add("phone/IMG_2.heic", heic);
  skipped.Add("web/a.webp", webp);
  const std::vector<CSkippedFiles::Line> lines = skipped.Lines();
  // The line for files that are not pictures comes after the format lines, even though those files
  // were added first.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "skipped 2 pictures in HEIC format, which is not read");
  EXPECT_EQ(lines[0].files, (std::vector<std::string>{"phone/IMG_1.HEIC", "phone/IMG_2.heic"}));
  EXPECT_EQ(lines[1].text, "skipped 1 picture in WebP format, which is not read");
  // Extensions are counted in lower case, so the twelve ".DESKTOP" files show as ".desktop". A
  // line's files list every file it counts, here all 30.
  EXPECT_EQ(lines[2].text, "skipped 30 files that are not pictures: 18 .json, 12 .desktop");
  EXPECT_EQ(lines[2].files.size(), 30u);

  // A name whose only dot begins it, ".hidden", counts as without extension; a count of one takes
  // the singular wording.
  CSkippedFiles one;
  one.Add("a/.hidden", other);
  ASSERT_EQ(one.Lines().size(), 1u);
  EXPECT_EQ(one.Lines()[0].text, "skipped 1 file that is not a picture: 1 without extension");
  // RefusedLine is static and needs no instance: it joins the path, "skipped" and the decoder's
  // reason.
  EXPECT_EQ(CSkippedFiles::RefusedLine("a/IMG_3.jpg", "JPEG decoder: Premature end of JPEG file"),
            "a/IMG_3.jpg: skipped: JPEG decoder: Premature end of JPEG file");
}

// Files crafted to hold or walk far more than their size: the photo path refuses them with the
// engine's reasons (bench_imaging times the same files at full size).
TEST(PhotoPathTest, RefusesCraftedJpegsWithTheEnginesReasons) {
  // WithFrameSize and ManyScans build small files whose headers declare a huge frame or a long run
  // of scans, so the refusal must come from the engine's limits rather than from the file size.
  const struct {
    const char* what;
    bench::JpegBytes bytes;
    std::string reason;
  } cases[] = {
      {"progressive 17000 x 17000", bench::WithFrameSize(bench::FlatProgressiveGrey(64, 64), 17000, 17000),
       "The picture is 17000 x 17000 pixels, beyond the limit of 512 MiB of coefficients for a JPEG of several "
       "scans (progressive); this one needs 552 MiB."},
      {"20000 scans", bench::ManyScans(bench::FlatProgressiveGrey(256, 256), 20000),
       "damaged (JPEG decoder: more than 1000 scans)"},
  };
  // The refusal may come from Open or only from Upright. When Open refuses, the content must still
  // have been judged Readable, so the reason is the engine's limit and not the content check.
  for (const auto& c : cases) {
    PhotoRefusal refusal;
    std::string reason;
    const std::optional<CPhoto> photo = CPhoto::Open(c.bytes, refusal);
    if (photo) {
      EXPECT_FALSE(photo->Upright({64, 64}, reason)) << c.what;
    } else {
      reason = refusal.reason;
      EXPECT_EQ(refusal.content.kind, Kind::Readable) << c.what;
    }
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

// A picture of another format is read whole once, then reduced by area averaging, as a JPEG is.
TEST(PhotoPathTest, ReducesEveryReadFormatByAreaAveraging) {
  // Six one-pixel columns alternate 0 and 255 in all three channels over two rows. Reducing to 2 x
  // 1 averages each 3 x 2 block: columns 0,1,2 give (0+255+0)/3 = 85, and columns 3,4,5 give
  // (255+0+255)/3 = 170.
  CPixelBuffer stripes(6, 2);
  for (int x = 0; x < 6; ++x) {
    // Each pixel takes three bytes, so column x starts at byte x * 3 of its row.
    for (int y = 0; y < 2; ++y) std::fill_n(stripes.Row(y) + x * 3, 3, x % 2 == 0 ? 0 : 255);
  }
  const Bytes files[] = {PngFile(stripes, 2, 8, false), BmpFile(stripes, 24)};
  for (const Bytes& file : files) {
    PhotoRefusal refusal;
    const std::optional<CPhoto> photo = CPhoto::Open(file, refusal);
    ASSERT_TRUE(photo) << refusal.reason;
    // UprightSize reports the size before any reduction.
    EXPECT_EQ(photo->UprightSize(), (Size{6, 2}));
    std::string reason;
    const std::optional<CPixelBuffer> reduced = photo->Upright({2, 1}, reason);
    ASSERT_TRUE(reduced) << reason;
    EXPECT_EQ(reduced->Row(0)[0], 85);
    // Byte 3 is the first channel of the second reduced pixel.
    EXPECT_EQ(reduced->Row(0)[3], 170);
  }
}

}  // namespace
}  // namespace saver::test
