#include "app/OwnPackage.h"

#include <new>

#include "app/ItemRegistry.h"
#include "package/ArchiveReader.h"
#include "package/EngineLayout.h"

namespace saver {
namespace {

std::uint8_t ReadLastByte(const CByteSource& file) {
  std::uint8_t last = 0;
  file.Read(file.Size() - 1, {&last, 1});
  return last;
}

}  // namespace

PackageStatus ReadOwnPackage(std::shared_ptr<const CByteSource> file, CItemRegistry& registry,
                             OwnPackageHeader& header, Utf16ToAnsi to_ansi) {
  if (file == nullptr || file->Size() <= kPackageOffset) return PackageStatus::kRefused;
  try {
    header.exit_button_flag = ReadLastByte(*file);
  } catch (const std::bad_alloc&) {
    return PackageStatus::kOutOfMemory;
  }
  // The package runs from the offset to the end; the trailer behind it is never read.
  CArchiveReader archive(std::move(file), kPackageOffset, to_ansi);
  return ReadPackageStatus(archive, registry, &header.reserved);
}

}  // namespace saver
