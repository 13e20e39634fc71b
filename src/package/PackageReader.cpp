/*
 * Reads a package in a fixed order: an optional reserved dword, the signature and version, the
 * counted item records, then the link section, and finally validates the content. Archive errors
 * and allocation failures become a status instead of escaping.
 */
#include "package/PackageReader.h"

#include <new>
#include <string>

#include "package/ArchiveError.h"
#include "package/ArchiveReader.h"
#include "package/Signatures.h"

namespace saver {
namespace {

constexpr double kNewestVersion = 4.81;

void ReadHeader(CArchiveReader& archive) {
  const std::string signature = archive.ReadString();
  const float version = archive.ReadFloat();
  archive.Versions().package = version;
  const bool is_b = signature == SAVER_SIGNATURE_B;
  if (!is_b && signature != SAVER_SIGNATURE_A) throw CArchiveError::BadSchema("unknown signature");
  // Widened to double, so the float nearest 4.81 passes and 4.82 fails. A NaN is refused too.
  if (!(static_cast<double>(version) <= kNewestVersion)) throw CArchiveError::BadSchema("version too new");
  // Only a B signature records the version as legacy; an A signature leaves it at its reset value.
  if (is_b) archive.Versions().legacy = version;
}

void ReadItemRecords(CArchiveReader& archive, CPackageContent& content) {
  const std::uint32_t count = archive.ReadDword();
  for (std::uint32_t i = 0; i < count; ++i)
    content.ReadItem(archive, static_cast<std::int32_t>(archive.ReadDword()));
}

}  // namespace

PackageStatus ReadPackageStatus(CArchiveReader& archive, CPackageContent& content, std::uint32_t* reserved) {
  // Reset first, so that versions from a package read earlier through this archive do not carry
  // over.
  archive.Versions() = {};
  try {
    if (reserved != nullptr) *reserved = archive.ReadDword();
    ReadHeader(archive);
    ReadItemRecords(archive, content);
    content.ReadLinkSection(archive);
  } catch (const CArchiveError&) {
    return PackageStatus::kRefused;
  } catch (const std::bad_alloc&) {
    return PackageStatus::kOutOfMemory;
  }
  // Validation runs only after everything has been read, and its failure is also reported as a
  // refusal.
  return content.Validate() ? PackageStatus::kRead : PackageStatus::kRefused;
}

}  // namespace saver
