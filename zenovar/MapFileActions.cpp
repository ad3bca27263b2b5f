// "Save .ZVR" and "Load .ZVR" of the Map tab: the name is asked in the prompt strip and used
// as typed, with ".ZVR" appended, in the game directory.
#include "zenovar/MapFileActions.h"

#include <filesystem>
#include <string>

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

// GameDir followed by the name as typed: joined as text, since a path join would let a
// name that starts with "/" replace the game directory.
std::filesystem::path MapFilePath(const App& app, const std::string& fileName) {
  return std::filesystem::path(app.GameDir + fileName);
}

}  // namespace

void SaveMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  const std::string fileName = name + MapFileExtension;
  // The writer replaces a file of that name in any letter case, atomically, so a failed
  // save leaves the previous file as it was.
  if (!WriteMapFile(MapFilePath(app, fileName), app.map))
    ShowMessage(app, "Save failed!", "-> " + fileName);
}

void LoadMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  // The reader finds the name in any letter case; a missing or rejected file leaves the
  // map as it was, without a message.
  ReadMapFile(MapFilePath(app, name + MapFileExtension), app.map);
}

}  // namespace zv
