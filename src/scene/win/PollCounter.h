#pragma once
// The calibration of the show's busy waits: a thread that polls an event as fast as it can until
// it is stopped, and leaves the number of polls behind. Polls of an event are the unit of the
// stored calibration count, which other savers of the same company read too; the show's waits
// turn that count back into time (PolledWait).
#include <windows.h>

#include <cstdint>

#include "base/win/ScopedWin.h"

namespace saver::win {

class CPollCounter {
 public:
  // The count goes to `*count` when the counting ends.
  explicit CPollCounter(std::uint32_t* count);
  CPollCounter(const CPollCounter&) = delete;
  CPollCounter& operator=(const CPollCounter&) = delete;
  // Stops the counting if it still runs.
  ~CPollCounter();

  // Starts counting; false when the thread or its event could not be made.
  bool Start();
  // Ends the counting and waits for it; the count is then in place. Returns at once when the
  // counting never started or has already ended.
  void Stop();

 private:
  static unsigned __stdcall ThreadMain(void* self);

  std::uint32_t* count_;
  ScopedHandle stop_;
  ScopedHandle thread_;
};

}  // namespace saver::win
