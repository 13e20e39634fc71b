/*
 * Tests the photo pipeline step by step. It covers reducing by area averaging, fitting a size
 * within bounds, and turning pixels upright for each EXIF orientation. It also covers ProcessPhoto
 * choosing to keep, turn, reduce, re-encode or skip a photo, reading EXIF fields, natural name
 * order and seeded shuffling. The fixtures Quadrants, JpegOf, PngOf and WithExif build the inputs.
 * Decoded and QuadrantColours read the results back, so each check looks at the pixels actually
 * produced rather than at the flags alone.
 */
#include <gtest/gtest.h>

#include "PhotoFixtures.h"
#include "ToolValidation.h"
#include "imaging/DecodePicture.h"
#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/ExifFields.h"
#include "imaging/photo/Orientation.h"
#include "slideshow/PhotoOrder.h"
#include "slideshow/PhotoProcessing.h"

namespace saver::tool::testing {
namespace {

// When decoding fails, this records a test failure and returns an empty buffer, so later
// comparisons fail cleanly instead of crashing.
CPixelBuffer Decoded(const std::vector<std::uint8_t>& bytes) {
  CMessageLog messages;
  Size size;
  std::optional<CPixelBuffer> pixels = DecodePicture(bytes, size, messages);
  EXPECT_TRUE(pixels.has_value());
  return pixels ? std::move(*pixels) : CPixelBuffer();
}

// Pixel i is levels[i] in row-major order, with the same value written to all three bytes of the
// pixel. The list must not be longer than width times height.
CPixelBuffer Grey(int width, int height, const std::vector<std::uint8_t>& levels) {
  CPixelBuffer pixels(width, height);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (int channel = 0; channel < 3; ++channel) pixels.Data()[i * 3 + channel] = levels[i];
  }
  return pixels;
}

// Only the first byte of each pixel is kept. This is enough because Grey makes all three channels
// equal and the expected levels assume they stay equal.
std::vector<std::uint8_t> Levels(const CPixelBuffer& pixels) {
  std::vector<std::uint8_t> levels;
  for (std::size_t i = 0; i < pixels.ByteCount(); i += 3) levels.push_back(pixels.Data()[i]);
  return levels;
}

// Levels are listed row by row for the source and for the expected target.
struct AveragingCase {
  const char* what;
  Size source;
  std::vector<std::uint8_t> levels;
  Size target;
  std::vector<std::uint8_t> expected;
};

class AreaAveraging : public ::testing::TestWithParam<AveragingCase> {};

TEST_P(AreaAveraging, GivesEachTargetPixelTheMeanOfTheAreaItCovers) {
  const AveragingCase& c = GetParam();
  EXPECT_EQ(Levels(AverageDown(Grey(c.source.width, c.source.height, c.levels), c.target)), c.expected);
}

// Worked "thirds" case: the top-left target pixel takes 90 whole, half of each 30 beside and below
// it, and a quarter of the 30 at the centre. That gives 127.5 over an area of 2.25, or 56.7, which
// rounds to 57. "To one" is (10+20+30+40+50+60)/6 = 35.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaAveraging,
    ::testing::Values(
        AveragingCase{"halves", {4, 2}, {0, 100, 200, 250, 0, 100, 200, 250}, {2, 1}, {50, 225}},
        // 3 to 2: the middle pixel is cut in half, each half counted by its share.
        AveragingCase{"thirds", {3, 3}, {90, 30, 0, 30, 30, 30, 0, 30, 90}, {2, 2}, {57, 17, 17, 57}},
        // One-pixel stripes reduced by 3: all the stripes average out (sampling would alias
        // them into a pattern of whole black and white pixels).
        AveragingCase{"stripes", {6, 1}, {0, 255, 0, 255, 0, 255}, {2, 1}, {85, 170}},
        AveragingCase{"keeps", {2, 1}, {7, 9}, {2, 1}, {7, 9}},
        AveragingCase{"to one", {3, 2}, {10, 20, 30, 40, 50, 60}, {1, 1}, {35}}),
    [](const auto& info) { return std::string(info.param.what) == "to one" ? "to_one" : info.param.what; });

// The scale is the smaller of the two side ratios. For 4000 x 3000 into 3840 x 2160 that is
// min(0.96, 0.72) = 0.72, giving 2880 x 2160. 800 x 600 already fits, so it is left unchanged
// rather than enlarged.
TEST(FitWithin, KeepsTheProportionsAndOnlyReduces) {
  EXPECT_EQ(FitWithin({4000, 3000}, {3840, 2160}), (Size{2880, 2160}));
  EXPECT_EQ(FitWithin({3000, 4000}, {3840, 2160}), (Size{1620, 2160}));
  EXPECT_EQ(FitWithin({12000, 9000}, {3840, 2160}), (Size{2880, 2160}));
  EXPECT_EQ(FitWithin({800, 600}, {3840, 2160}), (Size{800, 600}));
  // A 0.01 scale would make the 2-pixel height 0.02, yet the result is 1, so no side is reduced to
  // zero.
  EXPECT_EQ(FitWithin({10000, 2}, {100, 100}), (Size{100, 1}));
}

// The stored picture is red, green / white, blue (top left, top right / bottom left, bottom right);
// what each orientation makes of it, as the quadrants clockwise from the top left.
struct OrientationCase {
  int orientation;
  const char* upright;
};

// Entries are in order of orientation, so orientation n is at index n - 1; the SmallTurns test
// relies on this.
const OrientationCase kOrientations[] = {{1, "rgbw"}, {2, "grwb"}, {3, "bwrg"}, {4, "wbgr"},
                                         {5, "rwbg"}, {6, "wrgb"}, {7, "bgrw"}, {8, "gbwr"}};

class EveryOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(EveryOrientation, TurnsThePixelsUpright) {
  // The stored picture is 64 wide and 32 high. Orientations that swap the sides give a width of
  // 32.
  const CPixelBuffer upright = TurnUpright(Quadrants(64, 32), GetParam().orientation);
  EXPECT_EQ(QuadrantColours(upright), GetParam().upright);
  EXPECT_EQ(upright.Width(), SwapsSides(GetParam().orientation) ? 32 : 64);
}

TEST_P(EveryOrientation, TurnsAJpegUprightLosslesslyWhenItKeepsItsSize) {
  const auto jpeg = WithExif(JpegOf(Quadrants(64, 32)), GetParam().orientation);
  // Empty settings leave a 64 x 32 photo within the size limit, so only the orientation decides
  // the outcome. Orientation 1 keeps the photo, and every other orientation turns it without loss.
  const PhotoOutcome outcome = ProcessPhoto(jpeg, {});
  ASSERT_TRUE(outcome.photo) << outcome.skipped.reason;
  EXPECT_EQ(outcome.photo->treatment, GetParam().orientation == 1 ? PhotoTreatment::Kept : PhotoTreatment::Turned);
  EXPECT_EQ(QuadrantColours(Decoded(outcome.photo->bytes)), GetParam().upright);
  EXPECT_EQ(outcome.photo->size, UprightSize({64, 32}, GetParam().orientation));
  if (GetParam().orientation != 1) {
    // A turned photo has its EXIF orientation set back to 1, so its pixels are not turned a second
    // time when shown.
    EXPECT_EQ(ReadExifFields(outcome.photo->bytes).orientation, 1);
  }
}

TEST_P(EveryOrientation, TurnsAJpegUprightWhileReducingIt) {
  const auto jpeg = WithExif(JpegOf(Quadrants(640, 320)), GetParam().orientation);
  // 640 x 320 fitted within 100 x 100 becomes 100 x 50, or 50 x 100 after a turn that swaps sides.
  // The turn and the reduction happen in the same step.
  const PhotoOutcome outcome = ProcessPhoto(jpeg, {{100, 100}, 90});
  ASSERT_TRUE(outcome.photo) << outcome.skipped.reason;
  EXPECT_EQ(outcome.photo->treatment, PhotoTreatment::Reduced);
  const CPixelBuffer shown = Decoded(outcome.photo->bytes);
  EXPECT_EQ(QuadrantColours(shown), GetParam().upright);
  EXPECT_EQ((Size{shown.Width(), shown.Height()}), SwapsSides(GetParam().orientation) ? (Size{50, 100}) : (Size{100, 50}));
  EXPECT_EQ(ReadExifFields(outcome.photo->bytes).orientation, 1);
}

INSTANTIATE_TEST_SUITE_P(Orientations, EveryOrientation, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) { return "orientation_" + std::to_string(info.param.orientation); });

// An upright photo within the size comes back as the same bytes with the extension of its own
// format.
TEST(ProcessPhoto, KeepsAnUprightPictureWithinTheSizeByteForByte) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* extension;
  };
  const Case cases[] = {{JpegOf(Quadrants(320, 200)), ".jpg"}, {PngOf(Quadrants(300, 200)), ".png"}};
  for (const Case& c : cases) {
    const PhotoOutcome outcome = ProcessPhoto(c.bytes, {});
    ASSERT_TRUE(outcome.photo) << c.extension;
    EXPECT_EQ(outcome.photo->treatment, PhotoTreatment::Kept);
    EXPECT_EQ(outcome.photo->bytes, c.bytes) << c.extension;
    EXPECT_EQ(outcome.photo->extension, c.extension);
  }
}

TEST(ProcessPhoto, ReducesALargerPngToJpeg) {
  // 300 x 200 within 150 x 150 scales by 0.5 to 150 x 100. The reduced PNG comes out as a JPEG.
  const PhotoOutcome reduced = ProcessPhoto(PngOf(Quadrants(300, 200)), {{150, 150}, 80});
  ASSERT_TRUE(reduced.photo);
  EXPECT_EQ(reduced.photo->extension, ".jpg");
  EXPECT_EQ(reduced.photo->size, (Size{150, 100}));
  EXPECT_EQ(QuadrantColours(Decoded(reduced.photo->bytes)), "rgbw");
}

TEST(ProcessPhoto, SkipsWhatTheEngineCannotShowWithTheReason) {
  const auto jpeg = JpegOf(Quadrants(320, 200));
  // Cutting a file to its first half makes the decoder reach the end early.
  const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
  const auto png = PngOf(Quadrants(320, 200));
  const std::vector<std::uint8_t> cut_png(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  const std::string text = "not a picture";
  using Kind = PhotoContent::Kind;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    PhotoSettings settings;
    Kind kind;
    const char* reason;
  };
  // The cut files are still recognised as pictures (Readable), but they are skipped with the
  // decoder's own message. The turned case shows that the damage is found on the lossless-turn
  // path too. Text and GIF carry an empty reason and differ only in their kind.
  const Case cases[] = {
      {"cut JPEG kept", cut, {}, Kind::Readable, "damaged (JPEG decoder: Premature end of JPEG file)"},
      {"cut JPEG reduced", cut, {{100, 100}, 90}, Kind::Readable, "damaged (JPEG decoder: Premature end of JPEG file)"},
      {"cut JPEG turned", WithExif(cut, 6), {}, Kind::Readable, "damaged (JPEG decoder: Premature end of JPEG file)"},
      {"cut PNG kept", cut_png, {}, Kind::Readable, "damaged (PNG decoder: unexpected end of file)"},
      {"text", {text.begin(), text.end()}, {}, Kind::NotAPicture, ""},
      {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, {}, Kind::UnreadFormat, ""},
  };
  for (const Case& c : cases) {
    const PhotoOutcome outcome = ProcessPhoto(c.bytes, c.settings);
    EXPECT_FALSE(outcome.photo) << c.what;
    EXPECT_EQ(outcome.skipped.content.kind, c.kind) << c.what;
    EXPECT_EQ(outcome.skipped.reason, c.reason) << c.what;
  }
}

// A turn moves whole blocks (16 x 16 pixels for 4:2:0): where a side that is not a whole number
// of them would move to the left or top edge, the lossless turn cannot give the whole picture,
// and the photo is decoded, turned and encoded instead. Either way it stands upright at its size.
struct SmallTurnCase {
  Size stored;
  int orientation;
  PhotoTreatment treatment;
};

class SmallTurns : public ::testing::TestWithParam<SmallTurnCase> {};

TEST_P(SmallTurns, GiveTheWholePictureUpright) {
  const SmallTurnCase& c = GetParam();
  const PhotoOutcome outcome = ProcessPhoto(WithExif(JpegOf(Quadrants(c.stored.width, c.stored.height)), c.orientation), {});
  ASSERT_TRUE(outcome.photo) << outcome.skipped.reason;
  EXPECT_EQ(outcome.photo->treatment, c.treatment);
  const Size upright = UprightSize(c.stored, c.orientation);
  EXPECT_EQ(outcome.photo->size, upright);
  const CPixelBuffer shown = Decoded(outcome.photo->bytes);
  EXPECT_EQ((Size{shown.Width(), shown.Height()}), upright);
  // This looks up the expected colours by table position, which relies on kOrientations being in
  // order.
  EXPECT_EQ(QuadrantColours(shown), kOrientations[c.orientation - 1].upright);
  EXPECT_EQ(ReadExifFields(outcome.photo->bytes).orientation, 1);
}

// Example: orientation 6 brings the stored bottom row to the left edge. A stored height of 24
// leaves a partial block there, so 40 x 24 is re-encoded, while 24 x 32 is whole blocks down its
// height and turns without loss.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallTurns,
    ::testing::Values(SmallTurnCase{{10, 10}, 3, PhotoTreatment::Reencoded},
                      SmallTurnCase{{32, 32}, 3, PhotoTreatment::Turned},
                      SmallTurnCase{{20, 32}, 2, PhotoTreatment::Reencoded},
                      SmallTurnCase{{32, 20}, 4, PhotoTreatment::Reencoded},
                      SmallTurnCase{{20, 20}, 5, PhotoTreatment::Turned},
                      SmallTurnCase{{40, 24}, 6, PhotoTreatment::Reencoded},
                      SmallTurnCase{{24, 32}, 6, PhotoTreatment::Turned},
                      SmallTurnCase{{32, 24}, 7, PhotoTreatment::Reencoded},
                      SmallTurnCase{{24, 32}, 8, PhotoTreatment::Reencoded},
                      SmallTurnCase{{32, 24}, 8, PhotoTreatment::Turned}),
    [](const auto& info) {
      return std::to_string(info.param.stored.width) + "x" + std::to_string(info.param.stored.height) +
             "_orientation_" + std::to_string(info.param.orientation);
    });

TEST(ExifFields, ReadsTheOrientationAndTheDateTaken) {
  // WithExif's third argument is the date taken, and ReadExifFields returns it as written. A JPEG
  // without EXIF reads as orientation 1 with an empty date.
  const ExifFields fields = ReadExifFields(WithExif(JpegOf(Quadrants(16, 16)), 8, "2021:07:04 10:11:12"));
  EXPECT_EQ(fields.orientation, 8);
  EXPECT_EQ(fields.date_taken, "2021:07:04 10:11:12");
  const ExifFields none = ReadExifFields(JpegOf(Quadrants(16, 16)));
  EXPECT_EQ(none.orientation, 1);
  EXPECT_EQ(none.date_taken, "");
}

TEST(NaturalOrder, ComparesRunsOfDigitsByValueAndLettersWithoutCase) {
  // Digit runs compare by value, so 1 < 2 < 10. "IMG_02" and "img_2" are equal in value and,
  // ignoring case, in letters, yet the expected list fixes IMG_02 first. Folder "a" sorts ahead of
  // "b" before the file names are compared.
  std::vector<std::filesystem::path> files = {"b/IMG_10.jpg", "a/z.jpg", "b/img_2.jpg", "b/IMG_02.jpg", "b/IMG_1.jpg"};
  SortByName(files);
  const std::vector<std::filesystem::path> expected = {"a/z.jpg", "b/IMG_1.jpg", "b/IMG_02.jpg", "b/img_2.jpg",
                                                       "b/IMG_10.jpg"};
  EXPECT_EQ(files, expected);
}

TEST(Shuffle, GivesTheSameOrderForTheSameSeed) {
  std::vector<std::filesystem::path> files;
  // Twenty names give the shuffle enough room that the checks below can tell orders apart.
  for (int i = 0; i < 20; ++i) files.push_back(std::to_string(i));
  std::vector<std::filesystem::path> first = files, second = files, other = files;
  Shuffle(first, 7);
  Shuffle(second, 7);
  Shuffle(other, 8);
  EXPECT_EQ(first, second);
  // The shuffled order must differ from the input order and from the order given by another seed.
  EXPECT_NE(first, files);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace saver::tool::testing
