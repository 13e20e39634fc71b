/*
 * Turns a LibraryIndex into a compact byte layout and parses it back, refusing anything that does
 * not match exactly. The writer puts the signature, a count and, for each photo, the length of the
 * path prefix it shares with the photo before it, the rest of the path, the size, the zig-zag
 * write time, the date and a flags byte, all as base-128 numbers and length-prefixed text, then a
 * CRC-32. The reader checks the signature and the checksum before parsing, rebuilds each path from
 * the one before it, and requires strictly rising natural path order and no trailing bytes.
 */
#include "photos/IndexFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "photos/NaturalOrder.h"

namespace saver {
namespace {

constexpr char kSignature[8] = {'S', 'V', 'P', 'H', 'I', 'D', 'X', '1'};
// The CRC-32 is stored in these four bytes after the body, low byte first.
constexpr std::size_t kChecksumSize = 4;
// Dates longer than this are cut on writing and refused on reading.
constexpr std::size_t kMaxDateLength = 32;
// Only these bits may be set; a flags byte with any other bit makes the record fail.
constexpr std::uint8_t kShownFlag = 1, kFreshFlag = 2;

// zlib's CRC-32 started from 0, taken over the signature and all the photo records.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Base-128, seven bits a byte with the low bits first; a set high bit means more bytes follow. For
// example, 300 becomes 0xAC 0x02, and a 64-bit value takes at most ten bytes.
void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<std::uint8_t>(value | 0x80));
  out.push_back(static_cast<std::uint8_t>(value));
}

// The byte length as a number, then the bytes themselves with no terminator.
void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  PutNumber(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

// Signed times as zig-zag numbers: small magnitudes of either sign stay short.
std::uint64_t ZigZag(std::int64_t value) {
  // For example, 0 becomes 0, -1 becomes 1, 1 becomes 2 and -2 becomes 3.
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
// The inverse of ZigZag: 3 gives 1 XOR -1, which is -2.
std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Counts the leading bytes that match, case-sensitively, up to the shorter length: "IMG_10" and
// "IMG_12" share 5.
std::size_t SharedPrefix(std::string_view a, std::string_view b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
                                  a.begin());
}

// Reads the layout IndexFileBytes writes; every read fails once the bytes run out.
class CIndexReader {
 public:
  explicit CIndexReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }

  // Fails when the bytes end before a byte without the high bit, or when ten bytes in a row all
  // carry it.
  std::optional<std::uint64_t> Number() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64 && at_ < bytes_.size(); shift += 7) {
      const std::uint8_t byte = bytes_[at_++];
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  // The view points into the reader's bytes and is not a copy, so it is valid only as long as they
  // are.
  std::optional<std::string_view> Text(std::size_t longest) {
    const auto length = Number();
    if (!length || *length > longest || *length > Left()) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(*length));
    at_ += text.size();
    return text;
  }
  std::optional<std::uint8_t> Byte() {
    if (at_ == bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// `previous` is the full path of the photo before; it is empty for the first photo, so there
// `shared` must be 0. Every field is read before any is checked, and one failure refuses the whole
// record.
std::optional<IndexedPhoto> ReadPhoto(CIndexReader& reader, const std::string& previous) {
  const auto shared = reader.Number();
  if (!shared || *shared > previous.size()) return std::nullopt;
  const auto rest = reader.Text(reader.Left());
  const auto size = reader.Number();
  const auto write_time = reader.Number();
  const auto date = reader.Text(kMaxDateLength);
  const auto flags = reader.Byte();
  if (!rest || !size || !write_time || !date || !flags || (*flags & ~(kShownFlag | kFreshFlag)) != 0) {
    return std::nullopt;
  }
  IndexedPhoto photo;
  photo.path.reserve(static_cast<std::size_t>(*shared) + rest->size());
  // For example, previous "a/IMG_10.jpg", shared 7 and rest "2.jpg" give "a/IMG_12.jpg".
  photo.path.append(previous, 0, static_cast<std::size_t>(*shared)).append(*rest);
  photo.size = *size;
  photo.write_time = UnZigZag(*write_time);
  photo.date_taken = *date;
  photo.shown = (*flags & kShownFlag) != 0;
  photo.fresh = (*flags & kFreshFlag) != 0;
  return photo;
}

}  // namespace

// Photos are written in index order, but ReadIndexFile accepts only a strictly rising natural path
// order, so an index that is out of order or has a duplicate path gives bytes that will be
// refused.
std::vector<std::uint8_t> IndexFileBytes(const LibraryIndex& index) {
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  PutNumber(out, index.photos.size());
  std::string_view previous;
  for (const IndexedPhoto& photo : index.photos) {
    const std::size_t shared = SharedPrefix(previous, photo.path);
    PutNumber(out, shared);
    PutText(out, std::string_view(photo.path).substr(shared));
    PutNumber(out, photo.size);
    PutNumber(out, ZigZag(photo.write_time));
    // The date is cut to kMaxDateLength here, so the reader's limit always holds for what this
    // writes.
    PutText(out, std::string_view(photo.date_taken).substr(0, kMaxDateLength));
    out.push_back(static_cast<std::uint8_t>((photo.shown ? kShownFlag : 0) | (photo.fresh ? kFreshFlag : 0)));
    previous = photo.path;
  }
  const std::uint32_t checksum = Checksum(out);
  // Stored low byte first, which is the order ReadIndexFile puts it back together in.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(checksum >> shift));
  return out;
}

std::optional<LibraryIndex> ReadIndexFile(std::span<const std::uint8_t> bytes) {
  // At least the 8-byte signature and the 4-byte checksum must be present.
  if (bytes.size() < sizeof kSignature + kChecksumSize || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    return std::nullopt;
  }
  // The body includes the signature, so the checksum covers it too.
  const auto body = bytes.first(bytes.size() - kChecksumSize);
  std::uint32_t stored = 0;
  for (std::size_t i = 0; i < kChecksumSize; ++i) stored |= static_cast<std::uint32_t>(bytes[body.size() + i]) << (8 * i);
  if (stored != Checksum(body)) return std::nullopt;

  CIndexReader reader(body.subspan(sizeof kSignature));
  const auto count = reader.Number();
  // Each record takes at least 6 bytes (one for each number and length and the flags byte), so a
  // count above the bytes left cannot be real. This check also keeps the reserve below bounded.
  if (!count || *count > reader.Left()) return std::nullopt;  // every photo takes several bytes
  LibraryIndex index;
  index.photos.reserve(static_cast<std::size_t>(*count));
  std::string previous;
  for (std::uint64_t i = 0; i < *count; ++i) {
    auto photo = ReadPhoto(reader, previous);
    // Strict order also refuses a repeated path. `previous` is compared before it is replaced.
    if (!photo || (i > 0 && !NaturalPathLess(previous, photo->path))) return std::nullopt;
    previous = photo->path;
    index.photos.push_back(std::move(*photo));
  }
  // Bytes left over after the last record mean a different layout.
  if (!reader.AtEnd()) return std::nullopt;
  return index;
}

}  // namespace saver
