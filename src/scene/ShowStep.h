#pragma once

namespace saver {

class CSceneRuntime;

// An item's turn in a show. The kinds that act when the walk reaches them (delays, fills, loop
// ends, lines, image and media actions, links) are show steps beside being items; resources
// (images, texts, media) and loop starts only hold what the steps use, and the walk passes them.
// The item model knows nothing of shows: what a stored item does is the show's business.
class CShowStep {
 public:
  virtual ~CShowStep() = default;
  // Runs on the scene thread; may move the running index (loops). 0 or nonzero.
  virtual int Execute(CSceneRuntime& runtime, int& running_index) = 0;
};

}  // namespace saver
