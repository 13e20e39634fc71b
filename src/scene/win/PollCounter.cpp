/*
 * Counts, on a worker thread, how often a manual-reset event can be polled before Stop sets it,
 * and writes the total through the given pointer when the thread ends.
 */
#include "scene/win/PollCounter.h"

#include <limits>

#include "base/win/WorkerThread.h"

namespace saver::win {

CPollCounter::CPollCounter(std::uint32_t* count)
    : count_(count), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CPollCounter::~CPollCounter() { Stop(); }

bool CPollCounter::Start() {
  if (!stop_ || thread_) return false;
  thread_ = StartWorkerThread(ThreadMain, this);
  return thread_.Valid();
}

void CPollCounter::Stop() {
  if (!thread_) return;
  SetEvent(stop_.Get());
  WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
}

unsigned __stdcall CPollCounter::ThreadMain(void* self) {
  auto* counter = static_cast<CPollCounter*>(self);
  std::uint32_t count = 0;
  // The count stops at the uint32 maximum rather than wrapping to zero.
  while (count < std::numeric_limits<std::uint32_t>::max() &&
         WaitForSingleObject(counter->stop_.Get(), 0) != WAIT_OBJECT_0)
    ++count;
  *counter->count_ = count;
  return 0;
}

}  // namespace saver::win
