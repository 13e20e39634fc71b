/*
 * Writes the embedded bytes of picture and media items out as files, one subfolder per item, named
 * by the item's index. Each file takes the recorded name's last part, made usable on disk.
 * EmbeddedDataOf picks the bytes and name from either item type. WriteEmbeddedFiles skips items
 * with no bytes and returns, for each file written, its item index, path, recorded name and
 * whether the name had to change, so callers can report it.
 */
#include "EmbeddedFiles.h"

#include "AnsiText.h"
#include "PathText.h"
#include "ToolError.h"
#include "media/MediaItem.h"
#include "scene/ImageItem.h"

namespace saver::tool {
namespace {

// The recorded name's last part (a Windows path may use either separator), without characters
// that are unsafe in a file name.
std::string SafeBaseName(const std::string& recorded) {
  // Cutting at ':' as well drops a drive, so both "C:\pics\a.jpg" and "C:a.jpg" give "a.jpg".
  const std::size_t cut = recorded.find_last_of("/\\:");
  std::string base = Utf8FromAnsi(cut == std::string::npos ? recorded : recorded.substr(cut + 1));
  for (char& c : base) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>\"|?*").find(c) != std::string_view::npos) c = '_';
  }
  // A name that is empty or would refer to a folder itself falls back to "data".
  if (base.empty() || base == "." || base == "..") return "data";
  return base;
}

void CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw CToolError(folder.string() + ": cannot create the folder (" + error.message() + ")");
}

}  // namespace

EmbeddedData EmbeddedDataOf(const CSceneItem& item) {
  if (const auto* image = dynamic_cast<const CImageItem*>(&item)) return {&image->data, &image->file_name};
  if (const auto* media = dynamic_cast<const CMediaItem*>(&item)) return {&media->data, &media->file_name};
  return {};
}

std::vector<EmbeddedFile> WriteEmbeddedFiles(const CItemList& items, const std::filesystem::path& folder,
                                             CProgress& progress) {
  CreateFolder(folder);
  std::vector<EmbeddedFile> written;
  for (std::size_t i = 0; i < items.Size(); ++i) {
    const EmbeddedData embedded = EmbeddedDataOf(items.At(i));
    if (embedded.bytes == nullptr || embedded.bytes->empty()) continue;
    // A folder per index keeps two items with the same recorded name from overwriting each other.
    const std::filesystem::path item_folder = folder / ("item-" + std::to_string(i));
    const std::string name = SafeBaseName(*embedded.recorded_name);
    CreateFolder(item_folder);
    // The comparison is made against the recorded name converted the same way, so only the
    // character replacements or the "data" fallback mark a file as renamed.
    written.push_back({i, item_folder / PathFromUtf8(name), *embedded.recorded_name, name != Utf8FromAnsi(*embedded.recorded_name)});
    progress.Step("writing " + written.back().path.string(), embedded.bytes->size());
    WriteFileBytes(written.back().path, embedded.bytes->PlainCopy());
  }
  return written;
}

}  // namespace saver::tool
