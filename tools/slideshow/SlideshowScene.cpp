/*
 * Builds the JSON scene for a SlideshowPlan as one flat list of items in show order.
 * SlideshowScene emits the optional looping music, a black fill, the optional typed title, then
 * one loop holding every picture. Each helper appends its items to the shared list, so the calls
 * must follow show order.
 */
#include "slideshow/SlideshowScene.h"

namespace saver::tool {
namespace {

// Black behind every picture, whatever the saver window's own colour.
const Json kBlack = {{"value", "#000000"}, {"use_window_colour", false}};

// How long the typed title stays before the first picture.
constexpr std::int64_t kTitleHoldMilliseconds = 3000;

Json Fill() { return {{"kind", "fill"}, {"colour", kBlack}}; }

Json Delay(std::int64_t milliseconds) { return {{"kind", "delay"}, {"duration", milliseconds}}; }

void AddTitle(const std::string& title, Json& items) {
  items.push_back({{"kind", "text"},
                   {"name", "title"},
                   {"text", title},
                   {"text_colour", "#FFFFFF"},
                   {"background_colour", "#000000"},
                   {"align", "centre"},
                   {"font", {{"height", -48}, {"weight", 700}, {"face", "Arial"}}}});
  // This show_image finds the text item by its name "title", so the two names must stay equal.
  items.push_back({{"kind", "show_image"},
                   {"target", "title"},
                   {"path",
                    {{"start", {{"x_mode", "centre"}, {"y_mode", "centre"}}},
                     {"typewriter", true},
                     {"typewriter_delay", 1900}}},
                   {"colour", kBlack}});
  items.push_back(Delay(kTitleHoldMilliseconds));
  items.push_back(Fill());
}

void AddPicture(const SlideshowPicture& picture, std::size_t index, const SlideshowPlan& plan, Json& items) {
  // Numbering starts from 1, so index 0 becomes "photo 1", the same name the show_image below
  // targets.
  const std::string name = "photo " + std::to_string(index + 1);
  items.push_back(
      {{"kind", "picture"}, {"name", name}, {"file", picture.file}, {"fit_to_screen", true}, {"keep_aspect", true}});
  Json path = {{"start", {{"x_mode", "centre"}, {"y_mode", "centre"}}}, {"effect", picture.transition.effect}};
  // Speed is left out when the transition has none, as for an effect that does not wait.
  if (picture.transition.speed) path["speed"] = *picture.transition.speed;
  items.push_back({{"kind", "show_image"}, {"target", name}, {"path", path}, {"colour", kBlack}});
  items.push_back(Delay(plan.hold_milliseconds));
  items.push_back(Fill());
}

}  // namespace

Json SlideshowScene(const SlideshowPlan& plan) {
  Json items = Json::array();
  // Music is declared and started before the loop, so a pass over the pictures does not start it
  // again.
  if (!plan.music.empty()) {
    items.push_back({{"kind", "media"}, {"name", "music"}, {"file", plan.music}, {"media", plan.music_kind}});
    items.push_back({{"kind", "play_media"}, {"target", "music"}, {"loop", true}});
  }
  items.push_back(Fill());
  if (!plan.title.empty()) AddTitle(plan.title, items);
  // Only the pictures sit inside the loop, so the title shows once while the endless loop_end
  // repeats the pictures.
  items.push_back({{"kind", "loop_start"}});
  for (std::size_t i = 0; i < plan.pictures.size(); ++i) AddPicture(plan.pictures[i], i, plan, items);
  items.push_back({{"kind", "loop_end"}, {"endless", true}});
  return {{"items", items}};
}

}  // namespace saver::tool
