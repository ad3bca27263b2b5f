// The Map tab's "Save .ZVR" and "Load .ZVR": ask for a name in the prompt strip and write or
// read GameDir + name + ".ZVR".
#pragma once

#include "zenovar/App.h"

namespace zv {

void SaveMapFile(App& app);
void LoadMapFile(App& app);

}  // namespace zv
