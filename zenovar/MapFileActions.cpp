// "Save .ZVR" and "Load .ZVR" of the Map tab: the name is asked in the prompt strip and used
// as typed (in UTF-8 on disk), with ".ZVR" appended, in the game directory.
#include "zenovar/MapFileActions.h"

#include <filesystem>
#include <string>

#include "common/Cp437.h"
#include "common/FileLookup.h"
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

bool FileExists(const std::filesystem::path& path) {
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  return FindFile(dir, path.filename().string()).has_value();
}

// The typed name is code page 437; on disk it is UTF-8, so that the file shows as typed and
// unzvr finds it by that name. A map saved under the raw code page bytes, before names were
// converted, still loads when no file of the UTF-8 name is there.
std::filesystem::path MapFileToLoad(const App& app, const std::string& name) {
  const auto converted = MapFilePath(app, Cp437FileNameToUtf8(name) + MapFileExtension);
  const auto raw = MapFilePath(app, name + MapFileExtension);
  if (converted == raw || FileExists(converted) || !FileExists(raw)) return converted;
  return raw;
}

}  // namespace

void SaveMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  const std::string fileName = name + MapFileExtension;
  // The writer replaces a file of that name in any letter case, atomically, so a failed
  // save leaves the previous file as it was.
  if (!WriteMapFile(MapFilePath(app, Cp437FileNameToUtf8(name) + MapFileExtension), app.map))
    ShowMessage(app, "Save failed!", "-> " + fileName);  // drawn in the code page, as typed
}

void LoadMapFile(App& app) {
  const std::string name = AskMapFileName(app);
  if (name.empty()) return;
  // The reader finds the name in any letter case; a missing or rejected file leaves the
  // map as it was, without a message.
  ReadMapFile(MapFileToLoad(app, name), app.map);
}

}  // namespace zv
