#pragma once
// The show's stop request: a flag in memory and a manual-reset event, set together. The scene
// thread's waits read the flag, which costs no call into the system (under Wine every poll of an
// event is a round trip to the server, and a closing show polls thousands of times); the threads
// that sleep until the stop (media players, sleeps in slices) wait on the event.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "base/win/ScopedWin.h"

namespace saver::win {

class CStopSignal {
 public:
  CStopSignal();
  CStopSignal(const CStopSignal&) = delete;
  CStopSignal& operator=(const CStopSignal&) = delete;

  bool Valid() const { return event_.Valid(); }
  // The flag before the event: whoever the event wakes finds the flag set too.
  void Set();
  bool IsSet() const { return flag_.load(std::memory_order_acquire); }
  HANDLE Event() const { return event_.Get(); }

  // Reads the flag until the performance counter reaches `deadline`; true when the stop came
  // first.
  bool PollUntil(std::int64_t deadline) const;

 private:
  std::atomic<bool> flag_{false};
  ScopedHandle event_;
};

// The performance counter, and the count it shows `seconds` from now.
std::int64_t CounterNow();
double CounterFrequency();
std::int64_t CounterAfter(double seconds);

// The polling wait of a show: as long as `polls` polls of an event take on a machine that makes
// `polls_per_second` of them (the calibration count), spent reading the stop flag. No wait while
// the rate is 0 (no calibration yet) or once the stop is set.
void PolledWait(const CStopSignal& stop, std::uint32_t polls, std::uint32_t polls_per_second);

}  // namespace saver::win
