/*
 * Prepares a list of photo files in parallel and writes the usable ones in input order. Each
 * worker reads and processes one file. The consumer, which RunInOrder calls in index order, names
 * each written photo by the count written so far, so skipped files leave no gap in the numbering.
 * It also updates the batch's totals and reports every file to `done`.
 */
#include "slideshow/PhotoBatch.h"

#include <cstdio>

#include "FileBytes.h"
#include "ToolError.h"
#include "slideshow/OrderedParallel.h"

namespace saver::tool {
namespace {

// Photos made ahead of the one being written, per thread: enough to keep every thread busy while
// the writing catches up.
constexpr std::size_t kPhotosAheadPerThread = 2;

std::string PhotoName(std::size_t number, const std::string& extension) {
  char text[32];
  // At least four digits: photo 7 becomes photo-0007, and from 10000 on the name simply grows
  // longer.
  std::snprintf(text, sizeof text, "photo-%04zu", number);
  return text + extension;
}

void Count(const ProcessedPhoto& photo, PhotoBatch& batch) {
  switch (photo.treatment) {
    case PhotoTreatment::Kept: ++batch.kept; break;
    case PhotoTreatment::Turned: ++batch.turned; break;
    case PhotoTreatment::Reencoded: ++batch.reencoded; break;
    case PhotoTreatment::Reduced: ++batch.reduced; break;
  }
}

}  // namespace

PhotoBatch PreparePhotos(const std::vector<std::filesystem::path>& files, const PhotoSettings& settings,
                         unsigned threads, const std::filesystem::path& folder, const PhotoDone& done) {
  PhotoBatch batch;
  const std::function<PhotoOutcome(std::size_t)> work = [&](std::size_t index) {
    Bytes bytes;
    try {
      bytes = ReadFileBytes(files[index]);
    } catch (const CToolError& error) {
      // The message names the file already; the reason is what follows its name.
      const std::string text = error.what();
      const std::string name = files[index].string() + ": ";
      return PhotoOutcome{std::nullopt,
                          PhotoRefusal::Refused(text.rfind(name, 0) == 0 ? text.substr(name.size()) : text)};
    }
    return ProcessPhoto(bytes, settings);
  };
  const std::function<void(std::size_t, PhotoOutcome&)> consume = [&](std::size_t index, PhotoOutcome& outcome) {
    std::string name;
    if (outcome.photo) {
      name = PhotoName(batch.written.size() + 1, outcome.photo->extension);
      WriteFileBytes(folder / name, outcome.photo->bytes);
      batch.written.push_back(name);
      batch.written_bytes += outcome.photo->bytes.size();
      Count(*outcome.photo, batch);
    }
    done(files[index], outcome.photo ? &*outcome.photo : nullptr, name, outcome.skipped);
  };
  const unsigned workers = std::max(1u, threads);
  // The lookahead passed is workers * 2, for example 16 with 8 threads; at least one worker is
  // used even when `threads` is 0.
  RunInOrder<PhotoOutcome>(files.size(), workers, workers * kPhotosAheadPerThread, work, consume);
  return batch;
}

}  // namespace saver::tool
