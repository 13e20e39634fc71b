/*
 * Implements the stop flag and event, plus the performance-counter helpers the polling wait uses
 * to turn a calibrated poll count into a deadline.
 */
#include "scene/win/StopSignal.h"

#include <algorithm>

namespace saver::win {

CStopSignal::CStopSignal() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void CStopSignal::Set() {
  flag_.store(true, std::memory_order_release);
  SetEvent(event_.Get());
}

bool CStopSignal::PollUntil(std::int64_t deadline) const {
  while (CounterNow() < deadline)
    if (IsSet()) return true;
  // The flag is read once more after the deadline, so a stop set during the last poll still
  // counts.
  return IsSet();
}

std::int64_t CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double CounterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart);
}

std::int64_t CounterAfter(double seconds) {
  // A wrapped poll count asks for hours: kept far from the end of the counter's range.
  return CounterNow() + static_cast<std::int64_t>(std::min(seconds * CounterFrequency(), 1.0e18));
}

void PolledWait(const CStopSignal& stop, std::uint32_t polls, std::uint32_t polls_per_second) {
  if (polls == 0 || polls_per_second == 0 || stop.IsSet()) return;
  // For example, 5000 polls at 10000 per second polls the flag for half a second.
  stop.PollUntil(CounterAfter(static_cast<double>(polls) / polls_per_second));
}

}  // namespace saver::win
