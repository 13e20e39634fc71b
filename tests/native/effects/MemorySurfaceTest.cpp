// The memory surface: what each drawing operation does to its pixel buffers, and what it
// records.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "EffectFixture.h"
#include "effects/EffectContext.h"

namespace saver::testing {
namespace {

// Builds a w x h surface whose screen starts as a picture tagged kOldTag and whose New layer holds
// a picture tagged kNewTag; the third argument, read back as the Picture layer elsewhere, is a
// default-constructed buffer here.
CMemorySurface SurfaceWithScreen(int w, int h) {
  return CMemorySurface(TaggedPicture(w, h, kOldTag), TaggedPicture(w, h, kNewTag), CPixelBuffer());
}

// One raster-op case: the op handed to Copy and the per-byte rule the test expects it to follow,
// given the screen byte first and the frame byte second; `name` becomes the test-name suffix.
struct RopCase {
  const char* name;
  std::uint32_t raster_op;
  std::uint8_t (*combine)(std::uint8_t screen, std::uint8_t frame);
};

// The expected rules: copy keeps the frame byte, paint ORs, and ANDs, invert XORs the screen byte
// with the frame byte.
const RopCase kRopCases[] = {
    {"copy", rop::kSrcCopy, [](std::uint8_t, std::uint8_t f) { return f; }},
    {"paint", rop::kSrcPaint, [](std::uint8_t s, std::uint8_t f) { return std::uint8_t(s | f); }},
    {"and", rop::kSrcAnd, [](std::uint8_t s, std::uint8_t f) { return std::uint8_t(s & f); }},
    {"invert", rop::kSrcInvert, [](std::uint8_t s, std::uint8_t f) { return std::uint8_t(s ^ f); }},
};

// Runs once per entry of kRopCases, with GetParam() giving the case.
class RasterOpTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOpTest, CombinesEveryByteOfTheBlock) {
  CMemorySurface surface = SurfaceWithScreen(5, 4);
  // Both are copies taken before the Copy, so they keep the old bytes; `now` below is a reference
  // to the live screen buffer and sees the result.
  const CPixelBuffer screen = surface.Pixels(Layer::Screen);
  const CPixelBuffer frame = surface.Pixels(Layer::New);
  // The block covers screen x 1..3, y 1..2 and reads New from (2, 0), so every screen pixel (x, y)
  // in it combines with frame pixel (x + 1, y - 1); for example, screen (1, 1) meets frame (2, 0).
  surface.Copy(Layer::Screen, Rect::FromSize(1, 1, 3, 2), Layer::New, {2, 0}, GetParam().raster_op);
  const CPixelBuffer& now = surface.Pixels(Layer::Screen);
  // Walks every byte of the 5 x 4 screen, three bytes per pixel as the indexing 3 * x + c shows,
  // so bytes outside the block are checked to be left alone too.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int c = 0; c < 3; ++c) {
        const std::uint8_t before = screen.Row(y)[3 * x + c];
        // Right and bottom are exclusive: FromSize(1, 1, 3, 2) spans x < 4 and y < 3.
        const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
        // The frame is read only inside the block, where y >= 1, so the conditional keeps Row(y -
        // 1) from ever being asked for row -1.
        const std::uint8_t want = inside ? GetParam().combine(before, frame.Row(y - 1)[3 * (x + 1) + c]) : before;
        // ASSERT stops the case at the first wrong byte and reports its pixel and channel.
        ASSERT_EQ(now.Row(y)[3 * x + c], want) << x << "," << y << " channel " << c;
      }
    }
  }
}

// Each instance is named after its case, so the names in kRopCases must be distinct and valid
// test-name characters.
INSTANTIATE_TEST_SUITE_P(Ops, RasterOpTest, ::testing::ValuesIn(kRopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A layer copied onto itself reads every pixel before it is overwritten, in both directions.
TEST(MemorySurface, OverlappingCopyWithinOneLayerMovesTheBlockIntact) {
  // A shift of +1 writes rows 1..4 onto rows 2..5 and -1 onto rows 0..3; three rows overlap either
  // way, so a copy that reads in only one order would smear one of the two directions.
  for (const int shift : {1, -1}) {
    CMemorySurface surface = SurfaceWithScreen(4, 6);
    const CPixelBuffer before = surface.Pixels(Layer::Screen);
    // The source is always rows 1..4 of the same screen layer; only the destination moves.
    surface.Copy(Layer::Screen, Rect::FromSize(0, 1 + shift, 4, 4), Layer::Screen, {0, 1}, rop::kSrcCopy);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Destination row 1 + shift + y must hold what source row 1 + y held before the copy.
        EXPECT_EQ(surface.Pixels(Layer::Screen).PixelAt(x, 1 + shift + y), before.PixelAt(x, 1 + y)) << shift;
      }
    }
  }
}

// Plain copies between layers are drawn in batches, row by row, with neighbouring columns
// joined into runs; the result must be what drawing each copy at once gives. Each sequence
// is checked at a wait's recorded frame and through Pixels.
TEST(MemorySurface, BatchedCopiesLandAsIfDrawnOneByOne) {
  // One Copy onto the screen: where it lands, which layer it reads, and the source pixel that
  // lands at the destination's top-left.
  struct Block {
    Rect destination;
    Layer source;
    Point origin;
  };
  // A one-pixel-wide column over all 6 rows at screen x, read from column source_x of the source
  // layer (New unless given).
  auto column = [](int x, int source_x, Layer source = Layer::New) {
    return Block{Rect::FromSize(x, 0, 1, 6), source, {source_x, 0}};
  };
  // The cases vary how neighbouring copies continue, mirror, break, cover or cut one another,
  // since those are what the batching joins into runs or must flush.
  const struct {
    const char* name;
    std::vector<Block> blocks;
  } cases[] = {
      {"forward columns", {column(1, 2), column(2, 3), column(3, 4)}},
      {"mirrored columns", {column(2, 6), column(3, 5), column(4, 4), column(5, 3)}},
      {"columns leftwards, forward and mirrored", {column(5, 5), column(4, 4), column(3, 1), column(2, 2), column(1, 3)}},
      {"two bands in turn", {column(0, 7), column(7, 0), column(1, 6), column(6, 1), column(2, 5), column(5, 2)}},
      {"two bands in turn that meet", {column(3, 1), column(4, 2), column(4, 5), column(3, 6)}},
      {"mirrored, then a block that does not continue it", {column(0, 3), column(1, 2), {Rect::FromSize(2, 0, 3, 6), Layer::New, {2, 0}}}},
      {"forward, then a wider block continuing it", {column(0, 4), {Rect::FromSize(1, 0, 3, 6), Layer::New, {5, 0}}}},
      {"a later copy covers an earlier one", {column(2, 0), column(3, 1), column(2, 7, Layer::Picture)}},
      {"a growing block and the one it pushes down", {{Rect::FromSize(2, 0, 3, 1), Layer::New, {2, 5}}, {Rect::FromSize(2, 1, 3, 5), Layer::Picture, {2, 0}},
                                                      {Rect::FromSize(2, 0, 3, 2), Layer::New, {2, 4}}, {Rect::FromSize(2, 2, 3, 4), Layer::Picture, {2, 0}},
                                                      {Rect::FromSize(2, 0, 3, 3), Layer::New, {2, 3}}, {Rect::FromSize(2, 3, 3, 3), Layer::Picture, {2, 0}}}},
      {"a block pushed up covers the top of an earlier one", {{Rect::FromSize(1, 1, 4, 5), Layer::Picture, {1, 0}}, {Rect::FromSize(0, 0, 6, 3), Layer::New, {0, 3}}}},
      {"a narrower block cuts nothing", {{Rect::FromSize(1, 0, 4, 6), Layer::Picture, {0, 0}}, {Rect::FromSize(2, 0, 2, 6), Layer::New, {5, 0}}}},
      {"two layers interleaved", {column(0, 0, Layer::Picture), column(1, 1), column(2, 2, Layer::Picture)}},
      {"blocks of other rows", {{Rect::FromSize(1, 2, 4, 3), Layer::New, {0, 0}}, column(2, 7), {Rect::FromSize(0, 4, 8, 1), Layer::Picture, {0, 5}}}},
      {"a push: each step's narrower block leaves a column the other block covers",
       {{Rect::FromSize(0, 0, 7, 6), Layer::Picture, {1, 0}}, {Rect::FromSize(7, 0, 1, 6), Layer::New, {0, 0}},
        {Rect::FromSize(0, 0, 6, 6), Layer::Picture, {2, 0}}, {Rect::FromSize(6, 0, 2, 6), Layer::New, {0, 0}},
        {Rect::FromSize(0, 0, 5, 6), Layer::Picture, {3, 0}}, {Rect::FromSize(5, 0, 3, 6), Layer::New, {0, 0}}}},
      {"a mirrored run cut on the left and on the right",
       {column(2, 6), column(3, 5), column(4, 4), column(5, 3), {Rect::FromSize(1, 0, 2, 6), Layer::Picture, {0, 0}},
        {Rect::FromSize(5, 0, 3, 6), Layer::Picture, {4, 0}}}},
      {"a block moving diagonally leaves an L-shape", {{Rect::FromSize(1, 0, 7, 5), Layer::Picture, {0, 1}}, {Rect::FromSize(0, 5, 8, 1), Layer::New, {0, 5}},
                                                       {Rect::FromSize(2, 0, 6, 4), Layer::Picture, {0, 2}}, {Rect::FromSize(0, 0, 2, 6), Layer::New, {0, 0}}}},
      {"a block with a hole copied into its middle", {{Rect::FromSize(1, 1, 6, 4), Layer::Picture, {0, 0}}, {Rect::FromSize(3, 2, 2, 2), Layer::New, {0, 0}},
                                                      column(4, 7), {Rect::FromSize(0, 2, 4, 1), Layer::New, {4, 0}}}},
      {"a block cut on the left by part of its rows", {{Rect::FromSize(1, 1, 6, 4), Layer::Picture, {0, 0}}, {Rect::FromSize(0, 0, 3, 6), Layer::New, {5, 0}}}},
      {"wedges whose rows grow, more copies apart than the latest few",
       {{Rect::FromSize(0, 0, 1, 1), Layer::New, {0, 0}}, {Rect::FromSize(7, 5, 1, 1), Layer::New, {7, 5}},
        {Rect::FromSize(0, 1, 1, 1), Layer::New, {0, 1}}, {Rect::FromSize(7, 4, 1, 1), Layer::New, {7, 4}},
        {Rect::FromSize(0, 2, 2, 1), Layer::New, {0, 2}}, {Rect::FromSize(6, 3, 2, 1), Layer::New, {6, 3}},
        {Rect::FromSize(0, 3, 2, 1), Layer::New, {0, 3}}, {Rect::FromSize(6, 2, 2, 1), Layer::New, {6, 2}},
        {Rect::FromSize(0, 4, 3, 1), Layer::New, {0, 4}}, {Rect::FromSize(5, 1, 3, 1), Layer::New, {5, 1}},
        {Rect::FromSize(0, 0, 2, 1), Layer::Picture, {0, 0}}, {Rect::FromSize(6, 5, 2, 1), Layer::Picture, {6, 5}},
        {Rect::FromSize(0, 1, 3, 1), Layer::Picture, {0, 1}}, {Rect::FromSize(5, 4, 3, 1), Layer::New, {5, 4}},
        {Rect::FromSize(0, 2, 3, 1), Layer::New, {1, 2}}, {Rect::FromSize(4, 3, 4, 1), Layer::Picture, {4, 3}}}},
      {"column bands sliding in from both edges, more copies apart than the latest few",
       {{Rect::FromSize(0, 0, 2, 1), Layer::New, {0, 5}}, {Rect::FromSize(2, 5, 2, 1), Layer::New, {2, 0}},
        {Rect::FromSize(4, 0, 2, 1), Layer::New, {4, 5}}, {Rect::FromSize(6, 5, 2, 1), Layer::New, {6, 0}},
        {Rect::FromSize(0, 0, 2, 2), Layer::New, {0, 4}}, {Rect::FromSize(2, 4, 2, 2), Layer::New, {2, 0}},
        {Rect::FromSize(4, 0, 2, 2), Layer::New, {4, 4}}, {Rect::FromSize(6, 4, 2, 2), Layer::New, {6, 0}},
        {Rect::FromSize(0, 0, 2, 3), Layer::New, {0, 3}}, {Rect::FromSize(2, 3, 2, 3), Layer::New, {2, 0}},
        {Rect::FromSize(4, 0, 2, 3), Layer::New, {4, 3}}, {Rect::FromSize(6, 3, 2, 3), Layer::New, {6, 0}}}},
      {"blocks of one shift overlapping, touching and apart, in any order",
       {{Rect::FromSize(5, 0, 2, 1), Layer::New, {5, 0}}, {Rect::FromSize(1, 0, 2, 1), Layer::New, {1, 0}},
        {Rect::FromSize(3, 0, 2, 1), Layer::New, {3, 0}}, {Rect::FromSize(2, 1, 1, 4), Layer::New, {2, 1}},
        {Rect::FromSize(0, 2, 8, 2), Layer::New, {0, 2}}, {Rect::FromSize(6, 1, 2, 1), Layer::New, {6, 1}},
        {Rect::FromSize(0, 1, 7, 1), Layer::New, {0, 1}}}},
      {"strips completed one below and one above another, then one that does not continue them",
       {column(7, 7), {Rect::FromSize(1, 2, 6, 2), Layer::Picture, {0, 3}}, {Rect::FromSize(1, 4, 6, 1), Layer::Picture, {0, 5}},
        {Rect::FromSize(1, 1, 6, 1), Layer::Picture, {0, 2}}, {Rect::FromSize(1, 0, 6, 1), Layer::Picture, {0, 0}},
        {Rect::FromSize(1, 5, 6, 1), Layer::Picture, {0, 5}}, {Rect::FromSize(0, 0, 2, 6), Layer::New, {3, 0}}}},
      {"columns continuing runs further back than the one before the last",
       {column(3, 3, Layer::Picture), column(0, 0), column(6, 6, Layer::Picture), column(7, 2), column(1, 1), column(5, 6),
        column(2, 2)}},
      {"strips completed leftwards, then one that does not continue them",
       {column(0, 0, Layer::Picture), {Rect::FromSize(5, 1, 3, 4), Layer::New, {4, 0}}, {Rect::FromSize(3, 1, 2, 4), Layer::New, {2, 0}},
        {Rect::FromSize(1, 1, 2, 4), Layer::New, {1, 0}}, {Rect::FromSize(2, 2, 3, 2), Layer::Picture, {0, 0}}}},
      {"rows growing from both sides with one shift, then another shift over them",
       {{Rect::FromSize(0, 0, 1, 1), Layer::New, {1, 1}}, {Rect::FromSize(6, 0, 1, 1), Layer::New, {7, 1}},
        {Rect::FromSize(1, 0, 2, 1), Layer::New, {2, 1}}, {Rect::FromSize(4, 0, 2, 1), Layer::New, {5, 1}},
        {Rect::FromSize(2, 0, 3, 2), Layer::Picture, {0, 0}}, {Rect::FromSize(0, 1, 7, 1), Layer::New, {1, 2}}}},
  };
  // Once with the frame recorded at one wait after the copies, once with an unrecorded wait
  // after every copy (nothing needs drawing there, so the copies are held back across them).
  for (const auto& c : cases) {
    // Each case runs twice: with a single recorded wait after all copies, and with an unrecorded
    // wait after each copy.
    for (const bool recorded : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (recorded ? ", recorded" : ", waits between"));
      // Screen, New and Picture carry three different tags, so a pixel taken from the wrong layer
      // shows as a mismatch.
      CMemorySurface surface(TaggedPicture(8, 6, kOldTag), TaggedPicture(8, 6, kNewTag),
                             TaggedPicture(8, 6, kOldTag + 1));
      // Built by applying every block at once, in order, so a later block overwrites an earlier
      // one exactly as the surface must.
      CPixelBuffer expected = surface.Pixels(Layer::Screen);
      // Taken before the copies: looking at a layer draws what is held back.
      const CPixelBuffer new_layer = surface.Pixels(Layer::New), picture_layer = surface.Pixels(Layer::Picture);
      // Records frames over the whole 8 x 6 screen, so the one wait below yields a full frame.
      if (recorded) surface.RecordFrames(Rect::FromSize(0, 0, 8, 6));
      for (const Block& b : c.blocks) {
        surface.Copy(Layer::Screen, b.destination, b.source, b.origin, rop::kSrcCopy);
        if (!recorded) surface.PacedWait(1000, 1000.0);
        // Any source other than New is read from the Picture snapshot.
        const CPixelBuffer& from = b.source == Layer::New ? new_layer : picture_layer;
        for (int y = b.destination.top; y < b.destination.bottom; ++y) {
          for (int x = b.destination.left; x < b.destination.right; ++x) {
            // Source pixel = origin + offset inside the destination; column(2, 6), for example,
            // puts source column 6 at screen x 2.
            expected.SetPixel(x, y, from.PixelAt(b.origin.x + x - b.destination.left, b.origin.y + y - b.destination.top));
          }
        }
      }
      if (recorded) {
        surface.PacedWait(1000, 1000.0);
        // Exactly one frame, from the one recorded wait, and it must already show every held copy.
        ASSERT_EQ(surface.Frames().size(), 1u);
        EXPECT_EQ(surface.Frames().front(), expected);
      } else {
        // Waits without RecordFrames keep no frames, so only the final Pixels check applies in
        // this mode.
        EXPECT_TRUE(surface.Frames().empty());
      }
      // Both modes must end with the same screen, since Pixels draws whatever is still held back.
      EXPECT_EQ(surface.Pixels(Layer::Screen), expected);
    }
  }
}

// More scattered blocks on one row than it holds back at once (a dissolve's cells): the row is
// drawn early, and later copies over it, of the same shift or not, still land in order.
TEST(MemorySurface, ManyScatteredBlocksOnOneRowLandAsIfDrawnOneByOne) {
  const int w = 400;
  // Two rows: row 0 of New and Picture is the source and row 1 of the screen the destination, at
  // the same x.
  CMemorySurface surface(TaggedPicture(w, 2, kOldTag), TaggedPicture(w, 2, kNewTag), TaggedPicture(w, 2, kOldTag + 1));
  CPixelBuffer expected = surface.Pixels(Layer::Screen);
  const CPixelBuffer new_layer = surface.Pixels(Layer::New), picture_layer = surface.Pixels(Layer::Picture);
  // One block of `width` pixels on row 1, followed by an unrecorded wait, with the expected screen
  // updated in the same order.
  auto copy = [&](int x, int width, Layer source) {
    surface.Copy(Layer::Screen, Rect::FromSize(x, 1, width, 1), source, {x, 0}, rop::kSrcCopy);
    surface.PacedWait(1000, 1000.0);
    for (int i = x; i < x + width; ++i) {
      expected.SetPixel(i, 1, (source == Layer::New ? new_layer : picture_layer).PixelAt(i, 0));
    }
  };
  // 133 single pixels from x = 397 down to 1, each two pixels from the next, so none joins a
  // neighbour into a run.
  for (int x = w - 3; x >= 0; x -= 3) copy(x, 1, Layer::New);  // right to left: each block goes in front
  // Same shift as the cells and covering many of them, so it must land over them, not be overtaken
  // by them.
  copy(10, 50, Layer::New);
  // A different layer over part of the wide block.
  copy(100, 7, Layer::Picture);
  // Overlaps the Picture block at x 104..106 and runs past it; it must win there because it comes
  // later.
  copy(104, 30, Layer::New);
  EXPECT_EQ(surface.Pixels(Layer::Screen), expected);
}

// Many blocks in one call land as the same blocks copied one by one with Copy, cut to the
// area and the layers, whatever the surface holds back before them.
TEST(MemorySurface, CopyBlocksLandAsCopiesOneByOne) {
  // Clip area: x 1..6, y 1..4 of the 8 x 6 screen.
  const Rect within = Rect::FromSize(1, 1, 6, 4);
  // Each block's destination is the block moved by this offset; its source is the block's own
  // place in New.
  const Point offset{1, 1};
  // Blocks partly left of the layer, reaching past its right and bottom edges after the offset,
  // partly outside `within`, and one with zero width.
  const std::vector<Rect> blocks = {Rect::FromSize(0, 0, 1, 1), Rect::FromSize(2, 0, 3, 1), Rect::FromSize(-2, 2, 4, 1),
                                    Rect::FromSize(4, 1, 1, 5),  Rect::FromSize(5, 3, 4, 4), Rect::FromSize(3, 2, 0, 2)};
  // States the surface is put in before the blocks: nothing held, a copy of another shift held, a
  // copy of another layer held, or copy logging on.
  const struct {
    const char* name;
    std::function<void(CMemorySurface&)> before;
  } cases[] = {
      {"nothing held", [](CMemorySurface&) {}},
      {"copies of another shift held",
       [](CMemorySurface& s) { s.Copy(Layer::Screen, Rect::FromSize(0, 0, 8, 6), Layer::New, {0, 0}, rop::kSrcCopy); }},
      {"copies of another layer held",
       [](CMemorySurface& s) { s.Copy(Layer::Screen, Rect::FromSize(2, 0, 3, 6), Layer::Picture, {0, 0}, rop::kSrcCopy); }},
      {"copies logged", [](CMemorySurface& s) { s.RecordCopies(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [] {
      return CMemorySurface(TaggedPicture(8, 6, kOldTag), TaggedPicture(8, 6, kNewTag), TaggedPicture(8, 6, kOldTag + 1));
    };
    // Two identical surfaces: one gets CopyBlocks, the other the equivalent single copies.
    CMemorySurface batched = make(), single = make();
    c.before(batched);
    c.before(single);
    // Offset, block list, source layer and clip in one call.
    batched.CopyBlocks(Layer::Screen, offset, blocks, Layer::New, within);
    for (const Rect& b : blocks) {
      // The one-by-one equivalent: destination = block + offset, source origin = block's top-left,
      // and the same clip.
      single.Copy(Layer::Screen, b.Offset(offset.x, offset.y), Layer::New, {b.left, b.top}, rop::kSrcCopy, within);
    }
    // The logged copies must match as well as the pixels.
    EXPECT_EQ(batched.Copies(), single.Copies());
    EXPECT_EQ(batched.Pixels(Layer::Screen), single.Pixels(Layer::Screen));
  }
}

// A made picture is made only when somebody looks, once, and never when a later drawing that
// replaces it covers it first; the screen ends as if every picture had been drawn at once.
TEST(MemorySurface, MadePictureIsMadeOnlyWhenSeen) {
  const Rect area = Rect::FromSize(1, 1, 4, 3);
  // Each case gives what happens after DrawMade and how many times the maker must have run before
  // and after the final look at the screen; a full cover by fill, copy or blocks needs no make,
  // while a partial cover, an XOR that reads the area or a move out of it does.
  const struct {
    const char* name;
    std::function<void(CMemorySurface&)> after;
    int makes_unseen;  // before the screen is looked at at the end
    // Makes counted after the final Pixels call, which must draw the picture if it still shows.
    int makes;
  } cases[] = {
      {"looked at", [](CMemorySurface& s) { s.Pixels(Layer::Screen); }, 1, 1},
      {"read twice",
       [](CMemorySurface& s) {
         CPixelBuffer out;
         // Two reads of the same pixel must run the maker once, not twice.
         s.Read(Layer::Screen, Rect::FromSize(0, 0, 1, 1), out);
         s.Read(Layer::Screen, Rect::FromSize(0, 0, 1, 1), out);
       },
       1, 1},
      {"a recorded wait",
       [](CMemorySurface& s) {
         // Recording makes the wait produce a frame, which has to show the made picture.
         s.RecordFrames(Rect::FromSize(0, 0, 8, 6));
         s.PacedWait(1000, 1000.0);
       },
       1, 1},
      {"an unrecorded wait", [](CMemorySurface& s) { s.PacedWait(1000, 1000.0); }, 0, 1},
      {"covered by a fill", [&](CMemorySurface& s) { s.Fill(Layer::Screen, area, 0x123456); }, 0, 0},
      {"covered by a copy", [&](CMemorySurface& s) { s.Copy(Layer::Screen, area, Layer::Picture, {0, 0}, rop::kSrcCopy); }, 0, 0},
      {"covered by blocks in one call",
       [&](CMemorySurface& s) { s.CopyBlocks(Layer::Screen, {0, 0}, std::vector<Rect>{area}, Layer::New, area); }, 0, 0},
      {"partly covered by a copy",
       [&](CMemorySurface& s) { s.Copy(Layer::Screen, Rect::FromSize(2, 1, 3, 3), Layer::Picture, {0, 0}, rop::kSrcCopy); }, 1, 1},
      {"combined with a copy that reads it",
       [&](CMemorySurface& s) { s.Copy(Layer::Screen, area, Layer::Picture, {0, 0}, rop::kSrcInvert); }, 1, 1},
      {"moved within the screen", [&](CMemorySurface& s) { s.Copy(Layer::Screen, area, Layer::Screen, {2, 2}, rop::kSrcCopy); }, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [] {
      return CMemorySurface(TaggedPicture(8, 6, kOldTag), TaggedPicture(8, 6, kNewTag), TaggedPicture(8, 6, kOldTag + 1));
    };
    CMemorySurface held = make(), drawn = make();
    // 5 x 4 picture tagged kNewTag + 1; only its top-left 4 x 3 falls inside `area`.
    const CPixelBuffer picture = TaggedPicture(5, 4, kNewTag + 1);
    // Counts maker calls on `held`; `drawn` never calls it.
    int makes = 0;
    // Cut to `area`: the made picture is one pixel wider and taller than what shows.
    held.DrawMade(Layer::Screen, {area.left, area.top}, {5, 4}, [&]() -> const CPixelBuffer& {
      // Each call is counted, so a second make would show in both checks.
      ++makes;
      // Returns a reference to `picture`, which outlives every use in this iteration.
      return picture;
    }, area);
    // Reference surface: the same picture drawn at once with the same place and clip.
    drawn.Draw(Layer::Screen, {area.left, area.top}, picture, Rect::FromSize(0, 0, 5, 4), area);
    c.after(held);
    c.after(drawn);
    // Checked before the comparison below, which calls Pixels and may force the make.
    EXPECT_EQ(makes, c.makes_unseen);
    // Whether made late or covered, the held surface must end like the one drawn at once.
    EXPECT_EQ(held.Pixels(Layer::Screen), drawn.Pixels(Layer::Screen));
    EXPECT_EQ(makes, c.makes);
  }
}

// Blocks of one shift led by a column: single and neighbouring columns, columns of equal and of
// different heights, a column in many pieces, wider blocks among them, and blocks across many
// rows between the columns all land as if drawn one by one.
TEST(MemorySurface, ColumnsOfOneShiftLandAsIfDrawnOneByOne) {
  const int w = 100, h = 160;
  const Point shift{1, 2};
  // New is one pixel wider and two taller than the screen, so the shifted source (x + 1, y + 2) of
  // every screen pixel lies inside it.
  CMemorySurface surface(TaggedPicture(w, h, kOldTag), TaggedPicture(w + 1, h + 2, kNewTag), CPixelBuffer());
  CPixelBuffer expected = surface.Pixels(Layer::Screen);
  const CPixelBuffer new_layer = surface.Pixels(Layer::New);
  // Copies a block from New shifted by {1, 2}, waits without recording, and applies the same block
  // to `expected`.
  auto copy = [&](const Rect& block) {
    surface.Copy(Layer::Screen, block, Layer::New, {block.left + shift.x, block.top + shift.y}, rop::kSrcCopy);
    surface.PacedWait(1000, 1000.0);
    for (int y = block.top; y < block.bottom; ++y) {
      for (int x = block.left; x < block.right; ++x) expected.SetPixel(x, y, new_layer.PixelAt(x + shift.x, y + shift.y));
    }
  };
  // Column x = 3, rows 10..59.
  copy(Rect::FromSize(3, 10, 1, 50));
  for (int x = 10; x < 20; ++x) copy(Rect::FromSize(x, 0, 1, h));          // a band of equal columns
  // Columns at x 22 and 24, rows from 5, heights 42 and 44, with a gap between them.
  for (int x = 22; x < 26; x += 2) copy(Rect::FromSize(x, 5, 1, 20 + x));  // columns of their own
  // 80 one-pixel pieces of column x = 30 on every other row.
  for (int y = 0; y < h; y += 2) copy(Rect::FromSize(30, y, 1, 1));        // more pieces than held
  // Rows 100..102 across x 0..34, crossing the band and the pieced column.
  copy(Rect::FromSize(0, 100, 35, 3));
  // Rows 55..64 overlap the first column's rows 55..59.
  copy(Rect::FromSize(3, 55, 1, 10));  // joins the first column
  // Rows 120..123 across x 2..91.
  copy(Rect::FromSize(2, 120, 90, 4));  // rows from here
  copy(Rect::FromSize(50, 0, 1, 50));
  copy(Rect::FromSize(60, 10, 30, 2));
  // Columns x 70 and 71 are neighbours of different spans: rows 0..139 and 5..144.
  copy(Rect::FromSize(70, 0, 1, 140));  // columns again
  copy(Rect::FromSize(71, 5, 1, 140));
  EXPECT_EQ(surface.Pixels(Layer::Screen), expected);
}

TEST(MemorySurface, ReadsOutsideTheLayerAsBlack) {
  CMemorySurface surface = SurfaceWithScreen(3, 3);
  CPixelBuffer out;
  // A 3 x 3 read starting at (1, -1) on a 3 x 3 screen: only out (0..1, 1..2) lies on the screen,
  // at screen (1..2, 0..1).
  ASSERT_TRUE(surface.Read(Layer::Screen, Rect::FromSize(1, -1, 3, 3), out));
  EXPECT_EQ(out.PixelAt(0, 1), surface.Pixels(Layer::Screen).PixelAt(1, 0));
  // out (0, 0) is screen (1, -1), above the layer.
  EXPECT_EQ(out.PixelAt(0, 0), 0u);  // row -1
  // out (2, 1) is screen (3, 0), right of the layer.
  EXPECT_EQ(out.PixelAt(2, 1), 0u);  // column 3
  // An empty rectangle makes Read return false.
  EXPECT_FALSE(surface.Read(Layer::Screen, Rect{}, out));
}

TEST(MemorySurface, SnapshotHoldsTheScreenAreaUntilReleased) {
  CMemorySurface surface = SurfaceWithScreen(6, 5);
  // Takes the screen's 3 x 3 block at (2, 1) as the Old layer.
  ASSERT_TRUE(surface.TakeOld(Rect::FromSize(2, 1, 3, 3)));
  EXPECT_EQ(surface.LayerSize(Layer::Old), (Size{3, 3}));
  // Old's (0, 0) is the screen's (2, 1).
  EXPECT_EQ(surface.Pixels(Layer::Old).PixelAt(0, 0), surface.Pixels(Layer::Screen).PixelAt(2, 1));
  surface.ReleaseOld();
  EXPECT_FALSE(surface.SnapshotHeld());
  EXPECT_EQ(surface.LayerSize(Layer::Old), (Size{0, 0}));
  // An empty rectangle is refused.
  EXPECT_FALSE(surface.TakeOld(Rect{}));
}

TEST(MemorySurface, ClockMovesOnlyBySleeping) {
  CMemorySurface surface = SurfaceWithScreen(1, 1);
  // TickCount is unsigned, so the difference below stays correct even if the clock wraps.
  const std::uint32_t start = surface.TickCount();
  surface.Sleep(15);
  CMessageLog messages;
  // A context drawing on and timing with the same surface, so its Sleep goes to that surface's
  // clock.
  CEffectContext context(surface, surface, messages, {0, 0}, {1, 1}, 1000);
  context.Sleep(-3);  // a negative length an effect computes sleeps not at all
  // Only the 15 of the surface's own Sleep count; the negative sleep adds nothing.
  EXPECT_EQ(surface.TickCount() - start, 15u);
}

TEST(MemorySurface, StretchShrinksByTakingThePixelNearestEachCentre) {
  CMemorySurface surface(CPixelBuffer(2, 2), CPixelBuffer(2, 2), TaggedPicture(4, 6, kNewTag));
  // Shrinks the 4 x 6 picture by 2 across and 3 down into 2 x 2.
  surface.Stretch(Layer::New, Rect::FromSize(0, 0, 2, 2), Layer::Picture, Rect::FromSize(0, 0, 4, 6));
  const CPixelBuffer& picture = surface.Pixels(Layer::Picture);
  // New (0, 0) has centre (0.5, 0.5), which lands at picture (1.0, 1.5), inside pixel (1, 1).
  EXPECT_EQ(surface.Pixels(Layer::New).PixelAt(0, 0), picture.PixelAt(1, 1));
  // New (1, 1) has centre (1.5, 1.5), which lands at (3.0, 4.5), inside pixel (3, 4).
  EXPECT_EQ(surface.Pixels(Layer::New).PixelAt(1, 1), picture.PixelAt(3, 4));
}

// Copies from the frame that are still held back when a transition ends land on the screen before
// the frame goes; the layers are gone after the binding, also when it ends by an exception.
TEST(MemorySurface, BoundLayersLastForOneTransition) {
  for (const bool throws : {false, true}) {
    // Only a 6 x 4 screen; the other layers exist only while bound.
    CMemorySurface surface(CPixelBuffer(6, 4));
    const CPixelBuffer frame = TaggedPicture(4, 3, kNewTag);
    try {
      // Binds `frame` as New and a 2 x 2 picture as Picture for this scope.
      const CBoundLayers layers(surface, frame, TaggedPicture(2, 2, kOldTag));
      EXPECT_EQ(surface.LayerSize(Layer::Picture), (Size{2, 2}));
      // Also holds an Old snapshot, which the binding's end must drop too.
      surface.TakeOld(Rect::FromSize(0, 0, 3, 3));
      // The whole 4 x 3 frame to screen (1, 1), possibly held back when the scope ends.
      surface.Copy(Layer::Screen, Rect::FromSize(1, 1, 4, 3), Layer::New, {0, 0}, rop::kSrcCopy);
      // Leaving by exception must unbind just like leaving normally.
      if (throws) throw std::runtime_error("transition failed");
    } catch (const std::runtime_error&) {
    }
    // New, Old and Picture are all empty after the binding.
    for (const Layer layer : {Layer::New, Layer::Old, Layer::Picture}) EXPECT_EQ(surface.LayerSize(layer), Size{});
    // The held copy must have landed before New went.
    EXPECT_EQ(Crop(surface.Pixels(Layer::Screen), Rect::FromSize(1, 1, 4, 3)), frame) << throws;
  }
}

// Lines are one pixel wide and solid whatever the pen, leave out their end point and are cut to
// the layer, however far their ends lie.
TEST(MemorySurface, DrawsLinesOnePixelWideWithoutTheirEnd) {
  struct LineCase {
    const char* name;
    Point from, to;
    std::vector<Point> drawn;
  };
  // The end point is never drawn, so a line from a point to itself draws nothing; far ends are cut
  // to x 0..4.
  const LineCase cases[] = {
      {"across", {0, 1}, {4, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"upwards", {2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}}},
      {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {"far ends", {-100000, 2}, {100000, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"one point", {1, 1}, {1, 1}, {}},
      {"outside", {-5, -5}, {-1, 10}, {}},
  };
  for (const LineCase& c : cases) {
    // The 5 x 4 screen starts in the same state as `expected` below.
    CMemorySurface surface(CPixelBuffer(5, 4));
    // Only the colour, 0x00123456, may appear; the pen's first two values must not widen or break
    // the line.
    surface.DrawLine(Layer::Screen, c.from, c.to, {2, 7, 0x00123456});
    CPixelBuffer expected(5, 4);
    for (const Point p : c.drawn) expected.SetPixel(p.x, p.y, 0x00123456);
    // The whole screen is compared, so pixels drawn beyond the listed ones fail too.
    EXPECT_EQ(surface.Pixels(Layer::Screen), expected) << c.name;
  }
}

}  // namespace
}  // namespace saver::testing
