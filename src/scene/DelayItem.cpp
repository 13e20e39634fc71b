/*
 * Runs a delay step. With the random flag set, it reseeds from the current second and replaces the
 * stored duration with a draw based on the previous one. It then sleeps in slices and returns 1.
 */
#include <ctime>

#include "base/MsvcRand.h"
#include "scene/DelayItem.h"
#include "scene/Timeline.h"

namespace saver {

int CDelayItem::Execute(CSceneRuntime& runtime, int&) {
  CDelayProperty& delay = Prop();
  if (delay.random) {
    MsvcSrand(static_cast<std::uint32_t>(std::time(nullptr)));
    delay.duration = NextRandomDelay(delay.duration);
  }
  SleepInSlices(runtime, delay.duration);
  return 1;
}

}  // namespace saver
