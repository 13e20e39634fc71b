/*
 * Builds a package from a scene description straight into the output file, then prints its item
 * count and size. The output is committed only after BuildScene returns, so a failed build never
 * reaches Commit.
 */
#include "Commands.h"
#include "FileSource.h"
#include "PathText.h"
#include "Progress.h"
#include "SceneBuilder.h"

namespace saver::tool {

// saverpkg build scene.json -o show.pkg [--progress]
void RunBuild(const Arguments& arguments, std::ostream& out) {
  CProgress progress = CProgress::ForCommand(arguments);
  const std::string& output = arguments.Value("--output");
  CPartialFile written(PathFromUtf8(output));
  const BuiltScene scene = BuildScene(PathFromUtf8(arguments.inputs[0]), progress, written);
  written.Commit();
  progress.Finish();
  out << output << ": package of " << scene.package->registry.Items().Size() << " items, "
      << scene.package->bytes.size << " bytes\n";
}

}  // namespace saver::tool
