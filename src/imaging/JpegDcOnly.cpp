#include "imaging/JpegDcOnly.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/JpegHuffman.h"

namespace saver {
namespace {

using jpeg::CSegmentBits;

// Codes up to this length are found with one look-up (nearly every DC code, and the AC codes of
// the few coefficients decoded with their values).
constexpr int kShortCodeBits = 9;
// The coefficients a block at half resolution both ways is made from: the zigzag positions up to
// the one across and down, (0, 1), (1, 0) and (1, 1) in natural order.
constexpr int kLowCoefficients = 5;
constexpr int kAcross = 1, kDown = 2, kAcrossAndDown = 4;
// Far beyond any real DC value; a sum past it could overflow, which libjpeg refuses.
constexpr int kMostDcPrediction = 1 << 24;

// A Huffman table: length and symbol of the code the next bits start with.
class CSymbolCodes {
 public:
  bool Build(const JHUFF_TBL* table, bool dc) {
    if (table == nullptr) return false;
    int code = 0, symbol = 0;
    for (int length = 1; length <= jpeg::kMaxCodeLength; ++length) {
      const int count = table->bits[length];
      first_symbol_[length] = symbol;
      first_code_[length] = code;
      for (int i = 0; i < count; ++i, ++code, ++symbol) {
        // A length's codes must fit in it; a DC value has at most 15 bits.
        if (symbol > 255 || code >= (1 << length) || (dc && table->huffval[symbol] > 15)) return false;
        if (length <= kShortCodeBits)
          std::fill_n(short_.begin() + (code << (kShortCodeBits - length)), 1 << (kShortCodeBits - length),
                      Entry{static_cast<std::uint8_t>(length), table->huffval[symbol]});
      }
      last_code_[length] = code - 1;
      code <<= 1;
    }
    symbols_ = table->huffval;
    return true;
  }

  // Code length (0: none) and symbol for the next 16 bits of the stream.
  void Find(std::uint32_t next_16, int& length, int& symbol) const {
    const Entry e = short_[next_16 >> (16 - kShortCodeBits)];
    length = e.length;
    symbol = e.symbol;
    if (length != 0) return;
    for (int l = kShortCodeBits + 1; l <= jpeg::kMaxCodeLength; ++l) {
      const int code = static_cast<int>(next_16 >> (16 - l));
      if (code <= last_code_[l] && code >= first_code_[l]) {
        length = l;
        symbol = symbols_[first_symbol_[l] + code - first_code_[l]];
        return;
      }
    }
  }

 private:
  struct Entry {
    std::uint8_t length = 0, symbol = 0;
  };
  std::array<Entry, 1 << kShortCodeBits> short_{};
  std::array<int, jpeg::kMaxCodeLength + 1> first_code_{}, first_symbol_{}, last_code_{};
  const std::uint8_t* symbols_ = nullptr;
};

// libjpeg-turbo's YCbCr to RGB tables (jdcolor.c), 16-bit fixed point.
struct ColourTables {
  static constexpr int kScaleBits = 16;
  static constexpr std::int32_t Fix(double x) { return static_cast<std::int32_t>(x * (1 << kScaleBits) + 0.5); }
  int cr_r[256], cb_b[256];
  std::int32_t cr_g[256], cb_g[256];
  ColourTables() {
    constexpr std::int32_t kHalf = 1 << (kScaleBits - 1);
    for (int i = 0; i < 256; ++i) {
      const int x = i - 128;
      cr_r[i] = static_cast<int>((Fix(1.40200) * x + kHalf) >> kScaleBits);
      cb_b[i] = static_cast<int>((Fix(1.77200) * x + kHalf) >> kScaleBits);
      cr_g[i] = -Fix(0.71414) * x;
      cb_g[i] = -Fix(0.34414) * x + kHalf;
    }
  }
};

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }


// A coefficient from its `size` value bits: values below half the range are negative. A select
// rather than a branch, as the sign of a coefficient cannot be predicted.
int Extend(std::uint32_t value, int size) {
  const int v = static_cast<int>(value), range = 1 << size;
  return v < (range >> 1) ? v - (range - 1) : v;
}

// A block of a component at half the resolution both ways (4:2:0 chroma) is 2 x 2 pixels at 1/8.
// libjpeg-turbo makes them with its 2 x 2 inverse DCT from more coefficients than the walk keeps;
// here each is the mean of its 4 x 4 quarter of the block as the DC and the three lowest AC
// coefficients give it, which lies as close to a full decode and resize. The weights of the four
// coefficients, their quantisers included, are fixed point.
class CQuarters {
 public:
  CQuarters() = default;
  // `quantisers` in natural order.
  explicit CQuarters(const UINT16* quantisers) {
    // The mean of cos((2x + 1) pi / 16) over x = 0..3, and the DCT's scale factors.
    constexpr double kHalfMean = 0.6407288;
    constexpr double kOneWay = kHalfMean / (4 * 1.4142136), kBothWays = kHalfMean * kHalfMean / 4;
    const auto fixed = [](double weight, UINT16 quantiser) { return std::llround(weight * kOne * quantiser); };
    dc_ = fixed(1.0 / DCTSIZE, quantisers[0]);
    across_ = fixed(kOneWay, quantisers[1]);
    down_ = fixed(kOneWay, quantisers[DCTSIZE]);
    both_ = fixed(kBothWays, quantisers[DCTSIZE + 1]);
  }

  // The 2 x 2 pixels of a block from its coefficients (zigzag order), to `out`, rows `stride` apart.
  void Make(const int (&low)[kLowCoefficients], std::uint8_t* out, std::size_t stride) const {
    constexpr std::int64_t kCentreRounded = std::int64_t{CENTERJSAMPLE} * kOne + kOne / 2;
    const std::int64_t base = kCentreRounded + low[0] * dc_, across = low[kAcross] * across_,
                       down = low[kDown] * down_, both = low[kAcrossAndDown] * both_;
    out[0] = Sample(base + across + down + both);
    out[1] = Sample(base - across + down - both);
    out[stride] = Sample(base + across - down - both);
    out[stride + 1] = Sample(base - across - down + both);
  }

 private:
  static constexpr int kFractionBits = 16;
  static constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;
  static std::uint8_t Sample(std::int64_t fixed) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(fixed >> kFractionBits, 0, MAXJSAMPLE));
  }
  std::int64_t dc_ = 0, across_ = 0, down_ = 0, both_ = 0;
};

// One component of the scan at 1/8: its codes, how its blocks lie in an MCU, the samples of one
// row of MCUs (one a block, its DC value scaled and limited as libjpeg-turbo's 1 x 1 inverse DCT
// makes it, or 2 x 2 a block at half resolution both ways, see CQuarters) and its DC prediction.
struct DcComponent {
  const CSymbolCodes* dc_codes = nullptr;
  const CSymbolCodes* ac_codes = nullptr;
  int h = 1, v = 1;       // blocks of an MCU across and down
  int side = 1;           // pixels a block gives each way: 1, or 2 at half resolution
  int dc_quantiser = 0;
  CQuarters quarters;     // with the quantisers of the coefficients kept
  int samples_wide = 0;   // samples of a row
  std::vector<std::uint8_t> rows;
  std::vector<int> column_of;  // each output column's sample (repeated to the largest sampling)
  int prediction = 0;
};

// The DC-only decode of one started scan (see DecodeDcOnly), in its steps: the components set up,
// then each row of MCUs decoded block by block and written out as RGB rows.
class CDcOnlyDecoder {
 public:
  explicit CDcOnlyDecoder(const jpeg_decompress_struct& started)
      : started_(started),
        single_(started.comps_in_scan == 1),
        count_(started.comps_in_scan),
        h_max_(single_ ? 1 : started.max_h_samp_factor),
        v_max_(single_ ? 1 : started.max_v_samp_factor),
        width_(static_cast<int>(started.output_width)),
        range_limit_(started.sample_range_limit + CENTERJSAMPLE),
        bits_(started.src->next_input_byte, started.src->next_input_byte + started.src->bytes_in_buffer),
        mcus_(started, bits_),
        rgb_(static_cast<std::size_t>(width_) * 3) {}

  // False for tables the fast path cannot use.
  bool SetUp() {
    if (!tables_.Build(started_)) return false;
    for (int c = 0; c < count_; ++c) {
      if (!SetUpComponent(c)) return false;
    }
    SetUpBlockOffsets();
    return true;
  }

  // False on data that does not decode (libjpeg then judges it).
  bool Decode(CJpegRowTarget& target) {
    int rows_left = static_cast<int>(started_.output_height);
    for (JDIMENSION mcu_row = 0; mcu_row < started_.MCU_rows_in_scan; ++mcu_row) {
      if (!DecodeMcuRow()) return false;
      WriteRows(rows_left, target);
    }
    return rows_left == 0 && mcus_.End();
  }

 private:
  // The codes of a table slot (DC tables, then AC tables), built once; null for a bad table.
  const CSymbolCodes* Codes(int slot, const JHUFF_TBL* table, bool dc) {
    if (!built_[slot] && !codes_[slot].Build(table, dc)) return nullptr;
    built_[slot] = true;
    return &codes_[slot];
  }

  bool SetUpComponent(int c) {
    const jpeg_component_info& info = *started_.cur_comp_info[c];
    DcComponent& component = components_[c];
    const int dc = info.dc_tbl_no, ac = info.ac_tbl_no;
    if (info.quant_table == nullptr || dc < 0 || dc >= NUM_HUFF_TBLS || ac < 0 || ac >= NUM_HUFF_TBLS) return false;
    component.dc_codes = Codes(dc, started_.dc_huff_tbl_ptrs[dc], true);
    component.ac_codes = Codes(NUM_HUFF_TBLS + ac, started_.ac_huff_tbl_ptrs[ac], false);
    if (!component.dc_codes || !component.ac_codes) return false;
    component.h = single_ ? 1 : info.MCU_width;  // one block an MCU, whatever the sampling
    component.v = single_ ? 1 : info.MCU_height;
    component.side = !single_ && h_max_ == 2 * component.h && v_max_ == 2 * component.v ? 2 : 1;
    const UINT16* q = info.quant_table->quantval;  // natural order
    component.dc_quantiser = q[0];
    component.quarters = CQuarters(q);
    component.samples_wide = static_cast<int>(started_.MCUs_per_row) * component.h * component.side;
    component.rows.assign(static_cast<std::size_t>(component.samples_wide) * component.v * component.side, 0);
    component.column_of.resize(static_cast<std::size_t>(width_));
    for (int x = 0; x < width_; ++x) component.column_of[x] = x * component.h * component.side / h_max_;
    return true;
  }

  // Where each block of the MCU puts its samples: its component's blocks lie MCU_width x
  // MCU_height, row by row; the offset is from the MCU's first sample in the component's rows.
  void SetUpBlockOffsets() {
    for (int b = 0, within = 0; b < started_.blocks_in_MCU; ++b) {
      const int c = started_.MCU_membership[b];
      const DcComponent& component = components_[c];
      within = b > 0 && c == started_.MCU_membership[b - 1] ? within + 1 : 0;
      block_offset_[b] = static_cast<std::size_t>(within / component.h * component.side) * component.samples_wide +
                         static_cast<std::size_t>(within % component.h * component.side);
    }
  }

  // The code the stream starts with, its symbol and its value bits, left in the stream; returns
  // how many bits they take, 0 when the stream holds no code there.
  int Peek(const CSymbolCodes& table, int& symbol, std::uint32_t& value) {
    const std::uint32_t next = bits_.Peek32();
    int length = 0;
    table.Find(next >> 16, length, symbol);
    const int size = symbol & 15;
    value = static_cast<std::uint32_t>((std::uint64_t{next} << length & 0xFFFFFFFFu) >> (32 - size));
    return length == 0 ? 0 : length + size;
  }
  // The same, taken from the stream; false when the stream holds no code there or ends first.
  bool Read(const CSymbolCodes& table, int& symbol, std::uint32_t& value) {
    const int taken = Peek(table, symbol, value);
    return taken != 0 && bits_.Skip(taken);
  }
  // Adds a DC difference to the component's prediction; false past any real value.
  static bool Predict(DcComponent& component, std::uint32_t value, int size) {
    component.prediction += Extend(value, size);
    return component.prediction <= kMostDcPrediction && component.prediction >= -kMostDcPrediction;
  }

  bool DecodeMcuRow() {
    for (JDIMENSION mcu = 0; mcu < started_.MCUs_per_row; ++mcu) {
      bool restarted = false;
      if (!mcus_.Next(&restarted)) return false;
      if (restarted) {
        for (DcComponent& component : components_) component.prediction = 0;
      }
      for (int b = 0; b < started_.blocks_in_MCU; ++b) {
        DcComponent& component = components_[started_.MCU_membership[b]];
        std::uint8_t* at =
            component.rows.data() + static_cast<std::size_t>(mcu) * component.h * component.side + block_offset_[b];
        if (!(component.side == 1 ? DecodeDc(b, component, at) : DecodeQuarters(b, component, at))) return false;
      }
    }
    return true;
  }

  // A block as its DC value. The value is read beside the walk, which takes the DC code and the
  // first AC codes in one look-up.
  bool DecodeDc(int b, DcComponent& component, std::uint8_t* at) {
    int symbol = 0;
    std::uint32_t value = 0;
    if (Peek(*component.dc_codes, symbol, value) == 0 || !jpeg::SkipBlock(bits_, tables_.Block(b)) ||
        !Predict(component, value, symbol))
      return false;
    const int dequantised = static_cast<JCOEF>(component.prediction) * component.dc_quantiser;
    *at = range_limit_[((dequantised + 4) >> 3) & (4 * (MAXJSAMPLE + 1) - 1)];
    return true;
  }

  // A block at half resolution as its 2 x 2 quarters, from the low coefficients with their values.
  bool DecodeQuarters(int b, DcComponent& component, std::uint8_t* at) {
    int symbol = 0;
    std::uint32_t value = 0;
    if (!Read(*component.dc_codes, symbol, value) || !Predict(component, value, symbol)) return false;
    int low[kLowCoefficients] = {static_cast<JCOEF>(component.prediction)};
    int index = 1;
    while (index < kLowCoefficients) {
      if (!Read(*component.ac_codes, symbol, value)) return false;
      const int run = symbol >> 4, size = symbol & 15;
      if (size == 0) {
        index += run == 15 ? 16 : DCTSIZE2;
        continue;
      }
      index += run;
      if (index >= DCTSIZE2) return false;
      if (index < kLowCoefficients) low[index] = Extend(value, size);
      ++index;
    }
    while (index < DCTSIZE2) {
      if (!bits_.SkipCodes(*tables_.Block(b).within, index)) return false;
    }
    component.quarters.Make(low, at, static_cast<std::size_t>(component.samples_wide));
    return true;
  }

  // The output rows of one row of MCUs: each component's samples repeated to the largest
  // sampling, turned into RGB.
  void WriteRows(int& rows_left, CJpegRowTarget& target) {
    static const ColourTables colour;
    for (int r = 0; r < v_max_ && rows_left > 0; ++r, --rows_left) {
      const std::uint8_t* sample[MAX_COMPONENTS] = {};
      for (int c = 0; c < count_; ++c) {
        const DcComponent& component = components_[c];
        sample[c] = component.rows.data() +
                    static_cast<std::size_t>(r * component.v * component.side / v_max_) * component.samples_wide;
      }
      const std::vector<int>& luma_column = components_[0].column_of;
      std::uint8_t* out = rgb_.data();
      for (int x = 0; x < width_; ++x, out += 3) {
        const int y = sample[0][luma_column[x]];
        if (count_ == 1) {
          out[0] = out[1] = out[2] = static_cast<std::uint8_t>(y);
          continue;
        }
        const int cb = sample[1][components_[1].column_of[x]], cr = sample[2][components_[2].column_of[x]];
        out[0] = Clamp(y + colour.cr_r[cr]);
        out[1] = Clamp(y + static_cast<int>((colour.cb_g[cb] + colour.cr_g[cr]) >> ColourTables::kScaleBits));
        out[2] = Clamp(y + colour.cb_b[cb]);
      }
      target.Row(rgb_.data());
    }
  }

  const jpeg_decompress_struct& started_;
  const bool single_;  // one component in the scan: one block an MCU
  const int count_;    // components in the scan
  const int h_max_, v_max_;
  const int width_;
  const JSAMPLE* range_limit_;  // as the 1 x 1 inverse DCT limits
  jpeg::CScanTables tables_;
  std::array<CSymbolCodes, 2 * NUM_HUFF_TBLS> codes_;  // DC tables, then AC tables
  std::array<bool, 2 * NUM_HUFF_TBLS> built_{};
  std::array<DcComponent, MAX_COMPONENTS> components_;
  std::size_t block_offset_[D_MAX_BLOCKS_IN_MCU] = {};
  CSegmentBits bits_;
  jpeg::CMcuSequence mcus_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace

bool DcOnlyApplies(const jpeg_decompress_struct& info) {
  const bool colour = info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr;
  const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
  if ((!colour && !grey) || info.progressive_mode || info.arith_code || info.comps_in_scan != info.num_components)
    return false;
  for (int c = 0; c < info.num_components; ++c) {
    const int h = info.comp_info[c].h_samp_factor, v = info.comp_info[c].v_samp_factor;
    if (info.max_h_samp_factor % h != 0 || info.max_v_samp_factor % v != 0) return false;
    // Subsampled both ways, only by half (4:2:0 chroma): see CQuarters.
    const bool both_ways = info.max_h_samp_factor % (2 * h) == 0 && info.max_v_samp_factor % (2 * v) == 0;
    if (both_ways && (info.max_h_samp_factor != 2 * h || info.max_v_samp_factor != 2 * v)) return false;
  }
  return true;
}

bool DecodeDcOnly(const jpeg_decompress_struct& started, CJpegRowTarget& target) {
  if (!DcOnlyApplies(started) || !jpeg::IsSingleHuffmanScan(started) || started.scale_num * 8 != started.scale_denom ||
      started.out_color_space != JCS_RGB || started.quantize_colors || started.output_scanline != 0)
    return false;
  auto decoder = std::make_unique<CDcOnlyDecoder>(started);
  return decoder->SetUp() && decoder->Decode(target);
}

}  // namespace saver
