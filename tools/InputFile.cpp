/*
 * Turns any command input into a loaded package. A .json name, in any letter case, is built into a
 * package file in a temporary folder that the InputFile owns. Anything else is opened, located as
 * a package or saver file, and loaded from the package's offset.
 */
#include "InputFile.h"

#include <algorithm>
#include <filesystem>

#include "PathText.h"
#include "SceneBuilder.h"
#include "package/EngineLayout.h"

namespace saver::tool {
namespace {

bool IsSceneDescription(const std::string& path) {
  std::string extension = PathFromUtf8(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".json";
}

}  // namespace

InputFile LoadInput(const std::string& path) {
  // A default-constructed progress is handed to the reporting overload, so both paths share one
  // implementation.
  CProgress silent;
  return LoadInput(path, silent);
}

InputFile LoadInput(const std::string& path, CProgress& progress) {
  InputFile input;
  input.name = path;
  if (IsSceneDescription(path)) {
    // scratch and built are kept in the InputFile, so the built package file stays alongside the
    // package loaded from it.
    input.scratch = std::make_unique<CTemporaryFolder>();
    input.built = std::make_unique<CPartialFile>(input.scratch->Path() / "package");
    BuiltScene scene = BuildScene(PathFromUtf8(path), progress, *input.built);
    input.package = std::move(scene.package);
    input.exit_button = scene.exit_button;
    input.location.container = PackageLocation::Container::SceneDescription;
    return input;
  }
  std::shared_ptr<const CFileSource> file = CFileSource::Open(PathFromUtf8(path));
  input.location = LocatePackage(*file, path);
  if (input.location.container == PackageLocation::Container::SaverFile) {
    // Only a saver file of this engine keeps its engine bytes, the first kPackageOffset bytes,
    // which check then uses for its i686 fit warnings.
    input.engine.resize(kPackageOffset);
    file->Read(0, input.engine);
  }
  progress.Step("reading the package of " + path, input.location.package_size);
  input.package = LoadPackage(std::move(file), input.location.offset, path);
  input.exit_button = input.location.exit_button;
  return input;
}

}  // namespace saver::tool
