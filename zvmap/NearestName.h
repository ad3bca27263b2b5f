// The name a mistyped word most likely meant: for "did you mean" in zvmap's usage errors.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::zvmap {

// The one candidate the word begins (three characters or more), else the nearest by edits
// (a letter added, dropped, changed, or two swapped) when it is near enough to be a slip:
// one edit for words up to five characters, two above. Ties go to the earlier candidate.
std::optional<std::string> NearestName(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace zv::zvmap
