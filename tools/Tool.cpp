/*
 * Dispatches the saverpkg command line. The first word names a command in a fixed table that gives
 * its usage line, the options taking values, the required ones, its switches, its input count and
 * its runner. RunTool prints help, parses the remaining words against that entry, and then runs
 * the command, turning errors into messages. It returns 0 on success or help, 2 for an unknown
 * command or bad arguments, and 1 when the command itself fails.
 */
#include "Tool.h"

#include <functional>

#include "Commands.h"
#include "ToolError.h"

namespace saver::tool {
namespace {

struct Command {
  const char* name;
  const char* usage;
  std::vector<std::string> value_options;
  std::vector<std::string> required;
  std::vector<std::string> switches;
  std::function<void(const Arguments&, std::ostream&)> run;
  // Most commands take exactly one input; effects takes none, and slideshow takes
  // kOneOrMoreInputs.
  std::size_t input_count = 1;
  // Passed to ParseArguments; only slideshow's --shuffle, which may be followed by a SEED, uses
  // it.
  std::vector<std::string> number_switches = {};
};

// A function-local static, so the table is built once, on first use.
const std::vector<Command>& CommandTable() {
  static const std::vector<Command> commands = {
      {"build", "build SCENE.json -o SHOW.pkg [--progress]", {"--output"}, {"--output"}, {"--progress"}, RunBuild},
      {"make-scr",
       "make-scr --engine SAVER.scr (SCENE.json | SHOW.pkg | OLD.scr) -o SHOW.scr [--exit-button | --no-exit-button]"
       " [--progress]",
       {"--engine", "--output"}, {"--engine", "--output"}, {"--exit-button", "--no-exit-button", "--progress"},
       RunMakeScr},
      {"info", "info (SHOW.scr | SHOW.pkg | SCENE.json) [--json]", {}, {}, {"--json"}, RunInfo},
      {"extract", "extract SHOW.scr -o SHOW.pkg [--scene SCENE.json] [--files FOLDER] [--progress]",
       {"--output", "--scene", "--files"}, {"--output"}, {"--progress"}, RunExtract},
      {"check", "check (SHOW.scr | SHOW.pkg | SCENE.json)", {}, {}, {}, RunCheck},
      {"effects", "effects", {}, {}, {}, RunEffects, 0},
      {"render",
       "render (SCENE.json | SHOW.pkg | SHOW.scr) -o FOLDER [--size WxH] [--seconds N] [--fps N] [--times N] "
       "[--gif | --mp4]",
       {"--output", "--size", "--seconds", "--fps", "--times"}, {"--output"}, {"--gif", "--mp4"}, RunRender},
      {"slideshow",
       "slideshow PHOTO_OR_FOLDER... -o SHOW.scr [--engine SAVER.scr] [--order name|date] [--shuffle [SEED]]"
       " [--effect NAME|NUMBER|random] [--seconds N] [--transition SECONDS] [--title TEXT] [--music FILE] [--max-size WxH]"
       " [--quality N] [--scene SCENE.json] [--progress] [--verbose]",
       {"--output", "--engine", "--order", "--effect", "--seconds", "--transition", "--title", "--music", "--max-size",
        "--quality",
        "--scene"},
       {"--output"}, {"--shuffle", "--progress", "--verbose"}, RunSlideshow, kOneOrMoreInputs, {"--shuffle"}},
  };
  return commands;
}

std::string Usage() {
  std::string text = "usage:\n";
  for (const Command& command : CommandTable()) text += std::string("  saverpkg ") + command.usage + "\n";
  return text;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : CommandTable()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

}  // namespace

int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  // Only a bare help word counts: "help build" falls through and is reported as the unknown
  // command "help".
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "help")) {
    out << Usage() << "Scene descriptions: docs/scene-format.md\n";
    return 0;
  }
  const Command* command = words.empty() ? nullptr : FindCommand(words[0]);
  if (command == nullptr) {
    err << "saverpkg: " << (words.empty() ? "no command given" : "unknown command \"" + words[0] + "\"") << "\n"
        << Usage();
    return 2;
  }
  // Per-command help is given only when the flag is the sole word after the name, as in "build
  // --help".
  if (words.size() == 2 && (words[1] == "--help" || words[1] == "-h")) {
    out << "usage: saverpkg " << command->usage << "\n";
    return 0;
  }
  Arguments arguments;
  try {
    arguments = ParseArguments({words.begin() + 1, words.end()}, command->value_options, command->switches,
                               command->input_count, command->number_switches);
    // Calling Value for each required option makes a missing one fail here, inside the usage-error
    // handler, so it ends with status 2 and the usage line.
    for (const std::string& option : command->required) arguments.Value(option);
  } catch (const CToolError& error) {
    err << "saverpkg " << command->name << ": " << error.what() << "\nusage: saverpkg " << command->usage << "\n";
    return 2;
  }
  try {
    // Status 0 is returned only when run completes without throwing.
    command->run(arguments, out);
    return 0;
  } catch (const CToolError& error) {
    err << "saverpkg: " << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, from which bad_alloc derives, so memory exhaustion gets its
    // own message.
    err << "saverpkg: out of memory\n";
  } catch (const std::exception& error) {
    // Other exceptions name the first input, or the command when it has none, as in "saverpkg:
    // effects: internal error: ...".
    err << "saverpkg: " << (arguments.inputs.empty() ? std::string(command->name) : arguments.inputs[0])
        << ": internal error: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace saver::tool
