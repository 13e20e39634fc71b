#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FieldTable.h"
#include "slideshow/TransitionPlan.h"

namespace saver::tool {

// One picture of a slideshow, named relative to the scene's folder, and how it comes in.
struct SlideshowPicture {
  std::string file;
  PhotoTransition transition;
};

// What a slideshow shows, with files named relative to the scene's folder.
struct SlideshowPlan {
  std::vector<SlideshowPicture> pictures;  // in show order
  std::string music;                       // empty: none
  std::string music_kind;                  // "mp3" or "wav"
  std::string title;                       // UTF-8; empty: none
  std::int64_t hold_milliseconds = 8000;
};

// The scene description of the show: the music started once and looping in the background, the
// screen filled black, the title typed out, then endlessly each picture fitted to the screen
// with its proportions, centred, brought in by its transition on black and held, the screen filled
// black again before the next.
Json SlideshowScene(const SlideshowPlan& plan);

}  // namespace saver::tool
