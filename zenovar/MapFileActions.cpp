// "Save .ZVR" and "Load .ZVR" of the Map tab: the name is asked in the prompt strip and used
// as typed, with ".ZVR" appended, in the game directory.
#include "zenovar/MapFileActions.h"

#include <filesystem>
#include <optional>
#include <string>

#include "common/FileUtil.h"
#include "common/MapFile.h"
#include "zenovar/Widgets.h"

namespace zv {

namespace {

constexpr int MapFileNameLength = 8;
constexpr char MapFileExtension[] = ".ZVR";

// The text field has no cancel key: Esc empties it, and Enter then gives "".
std::string AskMapFileName(App& app) {
  OpenDialog(app, "filename");
  std::string name;
  DialogText(app, name, MapFileNameLength, "");
  CloseDialog(app);
  return name;
}

}  // namespace

void SaveMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  const std::string fileName = name + MapFileExtension;
  // An existing file of that name in another letter case is the one replaced, so a
  // directory never ends up with both TEST.ZVR and test.ZVR.
  const std::filesystem::path path = FileForWriting(DirectoryOfPrefix(app.GameDir), fileName);
  if (!WriteMapFile(path, app.map)) ShowMessage(app, "Save failed!", "-> " + fileName);
}

void LoadMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  const std::optional<std::filesystem::path> path =
      FindFile(DirectoryOfPrefix(app.GameDir), name + MapFileExtension);
  // A missing or rejected file leaves the map as it was, without a message.
  if (path) ReadMapFile(*path, app.map);
}

}  // namespace zv
