/*
 * Checks that an engine file is a bare padded engine ready to have a package put behind it. It
 * must be exactly kPackageOffset bytes, a PE executable for i386 or x86-64, and all zero after its
 * last section's raw data. ImageEnd walks the MZ and PE headers to find that end, failing with a
 * CToolError at the first bad field. CheckPaddedEngine adds the size and padding checks.
 * IsI686Engine reads only the machine field, of an engine that already passed.
 */
#include "EngineImage.h"

#include <algorithm>

#include "ByteView.h"
#include "ToolError.h"
#include "package/EngineLayout.h"

namespace saver::tool {
namespace {

// PE/COFF offsets (Microsoft PE format): e_lfanew in the MZ header, then the COFF file header
// behind the four-byte "PE\0\0", then the section table behind the optional header.
constexpr std::size_t kNewHeaderOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;

// The machine field opens the COFF header, four bytes behind the "PE\0\0" signature found at
// e_lfanew.
std::uint16_t Machine(const CByteView& image) { return image.U16(image.U32(kNewHeaderOffsetField) + 4); }

// End of the last section's raw data: everything behind it must be padding.
std::uint64_t ImageEnd(const CByteView& image, const std::string& file_name) {
  auto fail = [&](const std::string& what) { throw CToolError(file_name + ": not a padded engine (" + what + ")"); };
  if (image.U16(0) != 0x5A4D) fail("no MZ header");
  const std::uint64_t pe = image.U32(kNewHeaderOffsetField);
  // The bound also covers the COFF header fields read below, so those reads stay inside the file.
  if (pe + 4 + kCoffHeaderSize > image.size() || image.U32(pe) != 0x00004550) fail("no PE header");
  const std::uint16_t machine = Machine(image);
  if (machine != kMachineI386 && machine != kMachineAmd64) fail("not an i386 or x86-64 executable");
  const std::uint16_t sections = image.U16(pe + 6);
  // The optional header's size is the 16-bit field 16 bytes into the COFF header, and the section
  // table starts right behind it.
  const std::uint64_t table = pe + 4 + kCoffHeaderSize + image.U16(pe + 20);
  if (sections == 0 || table + sections * kSectionHeaderSize > image.size()) {
    fail("section table outside the file");
  }
  // Starting from the table's end means the headers always count as image, so the padding check
  // never begins inside them.
  std::uint64_t end = table + sections * kSectionHeaderSize;
  for (std::uint64_t i = 0; i < sections; ++i) {
    const std::uint64_t header = table + i * kSectionHeaderSize;
    // Each 40-byte section header holds its raw data size at offset 16 and its raw data pointer at
    // 20. Sections with no raw data do not move the end.
    const std::uint64_t raw_size = image.U32(header + 16);
    const std::uint64_t raw_pointer = image.U32(header + 20);
    if (raw_size != 0) end = std::max(end, raw_pointer + raw_size);
  }
  if (end > image.size()) fail("its sections run past the package offset");
  return end;
}

}  // namespace

void CheckPaddedEngine(const Bytes& engine, const std::string& file_name) {
  if (engine.size() != kPackageOffset) {
    throw CToolError(file_name + ": not a padded engine (" + std::to_string(engine.size()) +
                     " bytes; a padded engine is exactly " + std::to_string(kPackageOffset) + " bytes)");
  }
  const CByteView image(engine);
  const std::uint64_t end = ImageEnd(image, file_name);
  const bool padded = std::all_of(engine.begin() + static_cast<std::ptrdiff_t>(end), engine.end(),
                                  [](std::uint8_t b) { return b == 0; });
  if (!padded) {
    throw CToolError(file_name + ": not a padded engine (data after the engine image at offset " + std::to_string(end) +
                     ")");
  }
}

bool IsI686Engine(std::span<const std::uint8_t> engine) { return Machine(CByteView(engine)) == kMachineI386; }

}  // namespace saver::tool
