// The core's photo path (CPhoto: open, then upright and reduced to fit 1920 x 1080) on files
// crafted to make a decoder hold or walk far more than their size suggests, and on a valid
// arithmetic-coded picture of 125 bytes: the verdict, the wall time and the peak memory of each,
// every case in a child process of its own so that its peak is its own. Prints figures; asserts
// nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "CraftedJpegs.h"
#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/Photo.h"

namespace {

using saver::bench::JpegBytes;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Opens and reduces the photo, as the slideshow does with a photo larger than the screen.
std::string Verdict(const JpegBytes& file) {
  saver::PhotoRefusal refusal;
  const std::optional<saver::CPhoto> photo = saver::CPhoto::Open(file, refusal);
  if (!photo) return "refused when opened: " + refusal.reason;
  std::string reason;
  const saver::Size target = saver::FitWithin(photo->UprightSize(), {1920, 1080});
  const std::optional<saver::CPixelBuffer> reduced = photo->Upright(target, reason);
  if (!reduced) return "refused when decoded: " + reason;
  return "decoded, reduced to " + std::to_string(reduced->Width()) + " x " + std::to_string(reduced->Height());
}

void Run(const char* what, const JpegBytes& file) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    const std::string verdict = Verdict(file);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-48s %9zu bytes  %7.3f s  peak %6.1f MiB (%.1f MiB before)\n    %s\n", what, file.size(), seconds,
                PeakKilobytes() / 1024.0, before / 1024.0, verdict.c_str());
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

int main() {
  using namespace saver::bench;
  std::printf("core photo path (open, upright, reduced to fit 1920 x 1080) on crafted and unusual JPEG files\n");
  Run("progressive 17000 x 17000 (header of a 64 x 64)", WithFrameSize(FlatProgressiveGrey(64, 64), 17000, 17000));
  Run("progressive 4000 x 4000 with 20000 scans", ManyScans(FlatProgressiveGrey(4000, 4000), 20000));
  Run("arithmetic 65500 x 65500 over a few bytes", WithFrameSize(FlatArithmeticGrey9000x8000(), 65500, 65500));
  Run("arithmetic flat grey 9000 x 8000", FlatArithmeticGrey9000x8000());
  Run("arithmetic flat grey 16384 x 16384 (at the limit)", WithFrameSize(FlatArithmeticGrey9000x8000(), 16384, 16384));
  return 0;
}
