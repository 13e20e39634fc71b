/*
 * Turns the parsed command line of the slideshow command into a SlideshowOptions, checking each
 * value as it is read and throwing a CToolError that names the option for the first value it
 * cannot take. Options that are absent keep the struct's defaults, and numbers go through
 * ReadWhole, ReadSeconds, ReadMaxSize or ReadEffectOption. The engine falls back to the file
 * beside the program only when --engine is not given.
 */
#include "slideshow/SlideshowOptions.h"

#include <cmath>
#include <cstdlib>

#include "EffectNames.h"
#include "PathText.h"
#include "ProgramFile.h"
#include "ToolError.h"

namespace saver::tool {
namespace {

// A day: 24 * 3600 * 1000 = 86,400,000 ms, the upper bound for --seconds.
constexpr std::int64_t kLongestHoldMilliseconds = 24 * 3600 * 1000;

// Accepts only a base-10 integer that fills the whole text and lies in [low, high]; "12abc" stops
// strtoll at 'a', so *end is not the terminator and the read fails, and an empty text fails even
// though strtoll would read it as 0.
std::int64_t ReadWhole(const std::string& option, const std::string& text, std::int64_t low, std::int64_t high) {
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    throw CToolError(option + ": expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", got \"" + text + "\"");
  }
  return value;
}

constexpr std::int64_t kLongestTransitionMilliseconds = 600 * 1000;

// A number of seconds from 0 to `longest` milliseconds, in milliseconds.
std::int64_t ReadSeconds(const std::string& option, const std::string& text, std::int64_t longest) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // Rounding to whole milliseconds comes before the range check, so "1.5" gives 1500 and "0.0004"
  // gives 0; the negated test also rejects NaN, whose comparisons are all false.
  const double milliseconds = std::round(seconds * 1000.0);
  if (text.empty() || *end != '\0' || !(milliseconds >= 0.0 && milliseconds <= static_cast<double>(longest))) {
    throw CToolError(option + ": expected a number of seconds from 0 to " + std::to_string(longest / 1000) +
                     ", got \"" + text + "\"");
  }
  return static_cast<std::int64_t>(milliseconds);
}

Size ReadMaxSize(const std::string& text) {
  // Splits at the first x or X: "3840x2160" gives 3840 and 2160, while "10x20x30" leaves "20x30"
  // for the height, which ReadWhole rejects.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos)
    throw CToolError("--max-size: expected WIDTHxHEIGHT such as 3840x2160, got \"" + text + "\"");
  return {static_cast<int>(ReadWhole("--max-size", text.substr(0, x), 1, 32767)),
          static_cast<int>(ReadWhole("--max-size", text.substr(x + 1), 1, 32767))};
}

std::int64_t ReadEffectOption(const std::string& text) {
  // random maps to 3, the same value as the effect field's default.
  if (text == "random") return 3;
  const std::optional<std::int64_t> effect = FindEffect(text);
  if (!effect) {
    throw CToolError("--effect: unknown effect \"" + text +
                     "\" (valid: random, a number or a name that saverpkg effects lists)");
  }
  return *effect;
}

// The release puts both engines beside the tools. The Windows tool is an x86_64 program, so it runs
// only where the x86_64 engine does, which has room for every show; the other tools take the i686
// engine, which runs everywhere.
#ifdef _WIN64
constexpr const char* kEngineBeside = "saver64.scr";
#else
constexpr const char* kEngineBeside = "saver.scr";
#endif

// The error_code overload keeps is_regular_file from throwing, so a program folder that cannot be
// read ends in the same CToolError as a missing file.
std::filesystem::path DefaultEngine() {
  const std::filesystem::path beside = ProgramFile().parent_path() / kEngineBeside;
  std::error_code error;
  if (ProgramFile().empty() || !std::filesystem::is_regular_file(beside, error)) {
    throw CToolError(std::string("no engine: give --engine SAVER.scr (there is no ") + kEngineBeside +
                     " beside saverpkg)");
  }
  return beside;
}

}  // namespace

SlideshowOptions ReadSlideshowOptions(const Arguments& arguments) {
  SlideshowOptions options;
  options.inputs = arguments.inputs;
  options.output = PathFromUtf8(arguments.Value("--output"));
  // Gives a pointer into arguments.values, or null when the option was not given, so each line
  // below can test for the option and read its text through one lookup.
  const auto value = [&](const char* name) -> const std::string* {
    const auto found = arguments.values.find(name);
    return found == arguments.values.end() ? nullptr : &found->second;
  };
  options.engine = value("--engine") ? PathFromUtf8(*value("--engine")) : DefaultEngine();
  if (value("--scene")) options.scene = PathFromUtf8(*value("--scene"));
  if (value("--music")) options.music = PathFromUtf8(*value("--music"));
  if (value("--title")) options.title = *value("--title");
  if (value("--order")) {
    const std::string& order = *value("--order");
    if (order != "name" && order != "date") throw CToolError("--order: expected name or date, got \"" + order + "\"");
    options.order = order == "date" ? SlideshowOptions::Order::Date : SlideshowOptions::Order::Name;
  }
  if (arguments.Has("--shuffle")) {
    // Checked after --order has been read, so giving both options fails even when the --order
    // value is valid.
    if (value("--order")) throw CToolError("--order and --shuffle exclude each other");
    options.order = SlideshowOptions::Order::Shuffle;
    // A bare --shuffle leaves shuffle_seed empty; a given value up to 0xFFFFFFFF fits the uint32
    // seed without loss.
    if (value("--shuffle")) options.shuffle_seed = static_cast<std::uint32_t>(ReadWhole("--shuffle", *value("--shuffle"), 0, 0xFFFFFFFF));
  }
  if (value("--effect")) options.effect = ReadEffectOption(*value("--effect"));
  if (value("--seconds")) options.hold_milliseconds = ReadSeconds("--seconds", *value("--seconds"), kLongestHoldMilliseconds);
  if (value("--transition")) {
    options.transition_milliseconds =
        ReadSeconds("--transition", *value("--transition"), kLongestTransitionMilliseconds);
  }
  if (value("--max-size")) options.photos.max_size = ReadMaxSize(*value("--max-size"));
  if (value("--quality")) options.photos.quality = static_cast<int>(ReadWhole("--quality", *value("--quality"), 1, 100));
  options.verbose = arguments.Has("--verbose");
  return options;
}

}  // namespace saver::tool
