#include "scene/win/SceneThread.h"

#include <utility>

#include "base/win/SentMessageWait.h"
#include "base/win/WorkerThread.h"
#include "scene/MediaPlayers.h"
#include "scene/Timeline.h"

namespace saver::win {
namespace {

ScopedHandle ManualResetEvent() { return ScopedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

// How often Stop repeats its interrupt while the show winds down.
constexpr DWORD kInterruptRepeatMs = 25;

}  // namespace

CSceneThread::CSceneThread(CShowHost& host, const std::uint32_t* times, Show show, RandomSeedSources seed_sources)
    : host_(host),
      times_(times),
      show_(std::move(show)),
      seed_sources_(std::move(seed_sources)),
      exited_(ManualResetEvent()) {}

CSceneThread::~CSceneThread() { Stop(); }

bool CSceneThread::Start() {
  if (!stop_.Valid() || !exited_ || thread_) return false;
  thread_ = StartWorkerThread(ThreadMain, this);
  return thread_.Valid();
}

void CSceneThread::RequestStop() {
  if (!thread_) return;
  InterruptPlayers();
  stop_.Set();
  ResumeThread(thread_.Get());
}

void CSceneThread::Stop() {
  if (!thread_) return;
  RequestStop();
  // A blocking sound or video that the scene thread began just after an interrupt would hold it
  // to its end, so the interrupt is repeated until the thread is through.
  WaitAnsweringSentMessages(exited_.Get(), kInterruptRepeatMs, [this] { InterruptPlayers(); });
  WaitAnsweringSentMessages(thread_.Get());
}

void CSceneThread::InterruptPlayers() {
  if (players_) players_->Interrupt();
}

unsigned __stdcall CSceneThread::ThreadMain(void* self) {
  auto* thread = static_cast<CSceneThread*>(self);
  thread->RunShow();
  SetEvent(thread->exited_.Get());
  return 0;
}

void CSceneThread::RunShow() {
  host_.Fill(RGB(0, 0, 0));
  host_.ShowExitButton();
  if (show_) show_(*this);
  StopShowSounds();
}

// The end steps of a show: no sound outlives it. Every sound a show starts comes from its players.
void CSceneThread::StopShowSounds() {
  if (players_) players_->ReleaseAll();
}

void CSceneThread::UseMedia(std::unique_ptr<CMediaPlayers> players) { players_ = std::move(players); }

void CSceneThread::UseLowPowerPacing() { low_power_pacer_ = std::make_unique<CLowPowerPacer>(); }

CMediaPlayers* CSceneThread::Media() { return players_.get(); }

bool CSceneThread::StopRequested() const { return stop_.IsSet(); }

// A stop request cuts the sleep short; items still sleep in slices, as if it were a plain sleep.
void CSceneThread::Sleep(std::uint32_t milliseconds) {
  if (!stop_.IsSet()) WaitForSingleObject(stop_.Event(), milliseconds);
}

// As long as the calibrated polls of the stop event would take, spent reading the stop flag (or
// asleep, for the low-power wait).
void CSceneThread::PacedWait(std::int32_t a, double k) {
  const std::uint32_t polls = PacedPollCount(a, k, *times_);
  if (low_power_pacer_)
    low_power_pacer_->Wait(stop_, polls, *times_);
  else
    PolledWait(stop_, polls, *times_);
}

std::uint32_t CSceneThread::TickCount() const { return GetTickCount(); }

void CSceneThread::FillScreen(std::uint32_t colour, std::uint32_t) { host_.Fill(colour); }

void CSceneThread::ArmLink(std::string link, int key_mode) { host_.ArmLink(std::move(link), key_mode); }

}  // namespace saver::win
