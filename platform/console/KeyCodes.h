// The console's key codes are the shared DOS key codes, also reachable as zv::con::Key...
// and zv::con::Scan... where the console's users name them.
#pragma once

#include "platform/keys/DosKeys.h"

namespace zv::con {
using namespace zv::dos;
}  // namespace zv::con
