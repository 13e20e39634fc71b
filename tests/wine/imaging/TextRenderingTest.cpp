// RenderText under Wine: the measured size of multi-line texts, the 2% widening, the
// background and the key colour, and the item's font left as it was stored.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/MessageLog.h"
#include "base/win/ScopedWin.h"
#include "imaging/ImageRGB.h"
#include "imaging/KeyedDraw.h"
#include "imaging/PictureWriters.h"
#include "imaging/win/ImageRGBDrawing.h"
#include "scene/ImageItem.h"
#include "scene/win/GdiImageMeasurer.h"
#include "scene/win/TextRendering.h"

namespace saver::win {
namespace {

// Extents measured independently with the item's font.
class FontProbe {
 public:
  // Copies sizeof(LOGFONTA) bytes out of item.font, so the item's font must hold a whole LOGFONTA.
  // The font is selected into a memory DC compatible with the screen, and the object it replaces
  // is kept for the destructor.
  explicit FontProbe(const CImageItem& item) : dc_(CreateCompatibleDC(nullptr)) {
    LOGFONTA description;
    std::memcpy(&description, item.font.data(), sizeof description);
    font_.Reset(CreateFontIndirectA(&description));
    previous_ = SelectObject(dc_.Get(), font_.Get());
  }
  // Putting the old object back first matters: font_ is declared after dc_, so it is destroyed
  // before the DC and must no longer be selected into it when it is deleted.
  ~FontProbe() { SelectObject(dc_.Get(), previous_); }
  SIZE Extent(const char* text) {
    // Value-initialised, so a failed measurement gives a zero size rather than garbage.
    SIZE size{};
    GetTextExtentPoint32A(dc_.Get(), text, static_cast<int>(std::strlen(text)), &size);
    return size;
  }

 private:
  ScopedMemoryDC dc_;
  ScopedFont font_;
  HGDIOBJ previous_;
};

// Gives the item distinct background and text colours so that the later tests can tell glyph
// pixels from background pixels. The item's font is left as constructed, which the background test
// compares with DefaultFontDescription().
void MakeText(CImageItem& item, const char* text, bool opaque) {
  item.kind = CImageItem::kKindText;
  item.text = text;
  item.opaque = opaque ? 1 : 0;
  item.background_colour = RGB(0, 0, 128);
  item.text_colour = RGB(255, 255, 0);
}

// The expected width is the widest line times 1.02, truncated by the cast, and the height is the
// line count times the height of "W". For example, a 50-pixel "BCW" and a 16-pixel "W" give {51,
// 32}.
TEST(TextRenderingTest, TwoLinesMeasureTheWiderLineTimesTwoHeightsOfW) {
  CImageItem item;
  MakeText(item, "A\r\nBCW", true);
  CImageRGB image;
  ASSERT_TRUE(RenderText(image, item, ""));
  FontProbe probe(item);
  const int widest = std::max(probe.Extent("A").cx, probe.Extent("BCW").cx);
  EXPECT_EQ(image.GetSize(), (Size{static_cast<int>(widest * 1.02), 2 * probe.Extent("W").cy}));
  ASSERT_NE(image.Decoded(), nullptr);
  // The decoded pixel buffer must exist and agree with the reported size, not just the size
  // itself.
  EXPECT_EQ(image.Decoded()->Width(), image.GetSize().width);
}

TEST(TextRenderingTest, AnExplicitTextReplacesTheItemsOwn) {
  CImageItem item;
  MakeText(item, "A much longer text than the other", true);
  CImageRGB image;
  // The explicit "Wi" is the only text measured: one line, so the height is a single W height, and
  // the item's longer text plays no part.
  ASSERT_TRUE(RenderText(image, item, "Wi"));
  FontProbe probe(item);
  EXPECT_EQ(image.GetSize().width, static_cast<int>(probe.Extent("Wi").cx * 1.02));
  EXPECT_EQ(image.GetSize().height, probe.Extent("W").cy);
}

TEST(TextRenderingTest, BackgroundIsTheItemsColourOrTheKey) {
  for (bool opaque : {true, false}) {
    CImageItem item;
  MakeText(item, "Hello", opaque);
    CImageRGB image;
    ASSERT_TRUE(RenderText(image, item, ""));
    const CPixelBuffer& pixels = *image.Decoded();
    // The widened strip at the right holds no glyph.
    const std::uint32_t corner = pixels.PixelAt(pixels.Width() - 1, pixels.Height() - 1);
    EXPECT_EQ(corner, opaque ? RGB(0, 0, 128) : kTextKeyColor) << "opaque " << opaque;
    bool has_ink = false;
    // At least one pixel must be exactly the text colour; one match anywhere is enough.
    for (int y = 0; y < pixels.Height(); ++y)
      for (int x = 0; x < pixels.Width(); ++x) has_ink |= pixels.PixelAt(x, y) == RGB(255, 255, 0);
    EXPECT_TRUE(has_ink) << "opaque " << opaque;
    EXPECT_EQ(item.font, DefaultFontDescription()) << "the quality bits are set in a copy only";
  }
}

TEST(TextRenderingTest, EmptyTextFailsAndTheRenderedTextShowsOnce) {
  CImageItem empty;
  MakeText(empty, "", true);
  CImageRGB image;
  // A text with no characters fails to render; the same image object is then reused for the real
  // text.
  EXPECT_FALSE(RenderText(image, empty, ""));

  CImageItem item;
  MakeText(item, "Once", true);
  ASSERT_TRUE(RenderText(image, item, ""));
  const Size rendered = image.GetSize();
  CScopedWindowDC screen(nullptr);
  Size natural;
  // The first call hands out the bitmap and reports the rendered size in natural; the second call
  // on the same image yields nothing, so the rendered text is handed out only once.
  ScopedBitmap first = GetRenderedImage(image, screen.Get(), natural, 0, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(natural, rendered);
  EXPECT_FALSE(GetRenderedImage(image, screen.Get(), natural, 0, 0));
}

TEST(TextRenderingTest, BareLineFeedsKeepTheirLastCharacter) {
  CImageItem item;
  MakeText(item, "x", true);
  ScopedMemoryDC dc(CreateCompatibleDC(nullptr));
  FontProbe probe(item);
  // The DC keeps its default font; only relations between sizes are checked, so no absolute extent
  // is needed. A bare "\n" must split lines like "\r\n", and a leading empty line still counts
  // toward the height.
  auto with_cr = MeasureTextLines(dc.Get(), "WWW\r\nW");
  auto bare = MeasureTextLines(dc.Get(), "WWW\nW");
  auto leading = MeasureTextLines(dc.Get(), "\nWW");
  ASSERT_TRUE(with_cr && bare && leading);
  EXPECT_EQ(with_cr->Width(), bare->Width());
  EXPECT_EQ(with_cr->Height(), bare->Height());
  EXPECT_EQ(leading->Height(), with_cr->Height());
  EXPECT_FALSE(MeasureTextLines(dc.Get(), "\r\n").has_value()) << "no line has any width";
}

TEST(TextRenderingTest, MeasurerMeasuresRenderedTextsAndPictures) {
  CMessageLog messages;
  CGdiImageMeasurer measurer(messages);
  CImageItem item;
  MakeText(item, "Two\r\nlines", false);
  // The measurer's size must equal what a real RenderText produces for the same item, including
  // the two lines and the widening.
  auto size = measurer.RenderText(item);
  ASSERT_TRUE(size.has_value());
  CImageRGB rendered;
  ASSERT_TRUE(RenderText(rendered, item, ""));
  EXPECT_EQ(*size, rendered.GetSize());

  EXPECT_EQ(measurer.MeasurePicture(EncodeBmp(CPixelBuffer(7, 3))), (Size{7, 3}));
  EXPECT_TRUE(messages.Empty());
  // Four bytes: a BMP signature with no header behind it.
  const std::vector<std::uint8_t> cut = {'B', 'M', 0, 0};
  EXPECT_FALSE(measurer.MeasurePicture(cut).has_value());
  // Damaged data is no box at start-up: the reader's reason is only a note.
  ASSERT_EQ(messages.Entries().size(), 1u);
  // The failure is logged as a single Note entry, not an error.
  EXPECT_EQ(messages.Entries()[0].kind, MessageKind::Note) << messages.Entries()[0].text;
}

// Position of the first byte of entropy-coded data behind the JPEG's first scan header.
std::size_t ScanData(const std::vector<std::uint8_t>& jpeg) {
  // The search starts at 2, past the start-of-image marker, and stops while two length bytes can
  // still be read. The big-endian segment length counts its own two bytes, so a marker at 600 with
  // length 12 gives 600 + 2 + 12 = 614. When no scan header is found, the result is the data's
  // size, which then fails the size assertion below.
  for (std::size_t i = 2; i + 3 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
  }
  return jpeg.size();
}

// At start-up a JPEG is measured by its header and the end of its data: a cut one is refused
// with the decoder's words, one damaged inside its scan keeps its size until it is decoded.
TEST(TextRenderingTest, MeasurerRefusesCutJpegsAndLeavesDamageInsideTheScanToTheDecode) {
  CPixelBuffer picture(64, 48);
  // The pixel values vary over x and y so that the encoded scan carries enough data to be damaged
  // and cut.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, static_cast<std::uint32_t>(x * 37 ^ y * 91) * 0x010203u);
  }
  const std::vector<std::uint8_t> jpeg = *EncodeJpeg(picture, 90);
  const std::size_t data = ScanData(jpeg);
  // At least 40 bytes of scan data are needed so that both the damage (bytes 8 to 23 of the scan)
  // and the cut (after byte 20) fall inside it.
  ASSERT_LT(data + 40, jpeg.size());
  std::vector<std::uint8_t> damaged = jpeg;
  for (std::size_t i = data + 8; i < data + 24; i += 2) {  // stuffed one bits: a code no table assigns
    damaged[i] = 0xFF;
    damaged[i + 1] = 0x00;
  }
  // The cut copy keeps every header and the first 20 bytes of scan data, so it has no end of
  // image.
  const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(data + 20));

  CMessageLog messages;
  CGdiImageMeasurer measurer(messages);
  // Measuring reads only the header, so the damaged scan goes unnoticed and leaves no message.
  EXPECT_EQ(measurer.MeasurePicture(damaged), (Size{64, 48}));
  EXPECT_TRUE(messages.Empty());
  EXPECT_FALSE(measurer.MeasurePicture(cut).has_value());
  // The cut file is refused with exactly one Plain entry carrying the decoder's own text.
  EXPECT_EQ(messages.Entries(),
            (std::vector<CMessageLog::Entry>{{MessageKind::Plain, "JPEG decoder: Premature end of JPEG file"}}));

  CImageRGB image;
  // Full decoding reaches the damaged codes and fails where measuring succeeded.
  EXPECT_FALSE(image.LoadImage(damaged, messages)) << "the decode refuses what measuring let through";
}

}  // namespace
}  // namespace saver::win
