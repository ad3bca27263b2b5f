// Edit distance with swaps (optimal string alignment), small enough for a list of names.
#include "zvmap/NearestName.h"

#include <algorithm>

namespace zv::zvmap {

namespace {

// Suggests the known name nearest to a mistyped word. An unfinished word that begins a single
// longer candidate wins at once; otherwise a table of prefix distances scores the candidates and
// the closest within a small limit is returned.
std::size_t Edits(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Counts a swap of neighbours as one edit: "--sede" is one away from "--seed", not two.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> NearestName(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string bare = word.substr(0, word.find('='));  // --planets=5
  // The min turns npos into the length, so a word of dashes alone has 0 letters.
  const std::size_t letters = bare.size() - std::min(bare.find_first_not_of('-'), bare.size());
  if (letters >= 3) {
    std::vector<std::string> starting;
    for (const std::string& c : candidates)
      if (c.size() > bare.size() && c.starts_with(bare)) starting.push_back(c);
    if (starting.size() == 1) return starting.front();
  }
  const std::size_t allowed = letters <= 5 ? 1 : 2;
  std::optional<std::string> best;
  std::size_t bestEdits = allowed + 1;
  for (const std::string& c : candidates) {
    const std::size_t edits = Edits(bare, c);
    if (edits < bestEdits) {
      best = c;
      bestEdits = edits;
    }
  }
  // A word that already is a candidate needs no suggestion.
  if (best && *best == bare) return std::nullopt;
  return best;
}

}  // namespace zv::zvmap
