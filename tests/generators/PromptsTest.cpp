// What the generators show in the prompt strip: the label, range and first value of every
// dialog field (ranges worked out from the answers before them, and MapSize set where each
// layout sets it), the progress boxes of each run in order, and the two user-break messages.
#include "tests/generators/GeneratorRig.h"

#include <string_view>

#include "platform/graphics/Canvas.h"
#include "generators/Generators.h"

namespace zv::test {
namespace {

constexpr int StripLeft = 484, StripRight = 639, LabelY = 180, FieldY = 190;

// True when the rows y to y + 8 of the strip in the pixels show exactly the text in that
// colour on black.
bool StripLineShows(const uint8_t* pixels, int y, std::string_view text, uint8_t colour = gfx::White) {
  gfx::Canvas reference;
  reference.ClearScreen();
  reference.SetColor(colour);
  reference.OutTextXY(StripLeft, y, text);
  for (int py = y; py <= y + 8; ++py)
    for (int px = StripLeft; px <= StripRight; ++px)
      if (reference.GetPixel(px, py) != pixels[py * gfx::ScreenWidth + px]) return false;
  return true;
}

bool StripShows(Rig& rig, std::string_view label, std::string_view field, uint8_t colour = gfx::White) {
  const uint8_t* pixels = rig.platform.canvas().Pixels().data();
  return StripLineShows(pixels, LabelY, label, colour) && StripLineShows(pixels, FieldY, field, colour);
}

constexpr int E = -1;      // Enter: the first value
constexpr int Right = -2;  // Right arrow in the choice field

struct FieldCase {
  const char* Name;
  Layout Run;
  std::vector<int> Before;  // the answers to the fields before: E, Right or a number typed
  const char* Label;
  const char* Field;  // range, first value and free places, as the waiting field shows them
  int MapSize;        // MapSize while the field waits
};

TEST(GeneratorDialogs, EveryFieldWithItsLabelRangeAndFirstValue) {
  const std::vector<FieldCase> cases = {
      {"oldstyle", OldStyleLayout, {}, "#planets", "[100-500] 500..", 0},
      {"oldstyle", OldStyleLayout, {E}, "size of map", "[1000-4000] 2000.", 0},
      {"oldstyle", OldStyleLayout, {E, E}, "#wormholes", "[0-50] 10...", 2000},
      {"oldstyle", OldStyleLayout, {E, E, E}, "homeworlds", " \x11  in a circle  \x10", 2000},
      {"oldstyle", OldStyleLayout, {E, 1000, E, E}, "homeworld radius", "[100-400] 500..", 1000},
      {"oldstyle", OldStyleLayout, {E, E, E, Right, E}, "min hw-border dist", "[0-200] 0....", 2000},
      {"oldstyle", OldStyleLayout, {E, E, E, Right, E, E}, "min homeworld dist", "[0-500] 0....", 2000},
      {"oldstyle", OldStyleLayout, {E, 1000, E, Right, E}, "min hw-border dist", "[0-100] 0....", 1000},
      {"oldstyle", OldStyleLayout, {E, 3000, E, Right, E, E}, "min homeworld dist", "[0-750] 0....", 3000},
      {"circle", CircleLayout, {}, "#planets", "[100-500] 500..", 0},
      {"circle", CircleLayout, {E}, "map radius", "[500-2000] 1000.", 0},
      {"circle", CircleLayout, {E, 700}, "#wormholes", "[0-50] 10...", 1400},
      {"circle", CircleLayout, {E, 700, E}, "homeworld radius", "[100-600] 500..", 1400},
      {"circleofgalaxies", CircleOfGalaxiesLayout, {}, "#planets", "[100-500] 500..", 0},
      {"circleofgalaxies", CircleOfGalaxiesLayout, {E}, "#galaxies", "[5-11] 6....", 0},
      {"circleofgalaxies", CircleOfGalaxiesLayout, {E, E}, "map radius", "[500-1900] 1500.", 0},
      {"circleofgalaxies", CircleOfGalaxiesLayout, {E, E, E}, "galaxy radius", "[100-500] 500..", 0},
      // Min(2000 - 1000, Round(1000 sin 36) - 100) = 488; MapSize follows once the dialog closes.
      {"circleofgalaxies", CircleOfGalaxiesLayout, {E, 5, 1000}, "galaxy radius", "[100-488] 488..", 0},
      {"centralgalaxy", CentralGalaxyLayout, {}, "#planets", "[100-500] 500..", 0},
      {"centralgalaxy", CentralGalaxyLayout, {E}, "#galaxies", "[5-11] 6....", 0},
      {"centralgalaxy", CentralGalaxyLayout, {E, E}, "map radius", "[500-1900] 1500.", 0},
      {"centralgalaxy", CentralGalaxyLayout, {E, E, E}, "galaxy radius", "[100-500] 500..", 0},
      {"centralgalaxy", CentralGalaxyLayout, {E, E, E, E}, "center radius", "[100-1000] 500..", 4000},
      {"centralgalaxy", CentralGalaxyLayout, {E, 5, 1000, E}, "center radius", "[100-512] 500..", 2976},
      {"spiral", SpiralGalaxyLayout, {}, "#planets", "[100-500] 500..", 0},
      {"ring", RingGalaxyLayout, {}, "#planets", "[100-500] 500..", 0},
      {"ring", RingGalaxyLayout, {E}, "map radius", "[500-2000] 1000.", 0},
      {"ring", RingGalaxyLayout, {E, E}, "center radius", "[100-900] 600..", 0},
      {"ring", RingGalaxyLayout, {E, 700}, "center radius", "[100-600] 300..", 0},
      {"ring", RingGalaxyLayout, {E, 700, E}, "#wormholes", "[0-50] 10...", 1400},
      {"ring", RingGalaxyLayout, {E, 700, 250, E}, "homeworld radius", "[250-700] 475..", 1400},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Label + " after " + std::to_string(c.Before.size()) + " fields");
    Rig rig;
    for (int answer : c.Before) {
      if (answer == E) {
        rig.Enters(1);
      } else if (answer == Right) {
        rig.backend.ExtendedKey(RightArrow);
      } else {
        rig.Answer(answer);
      }
    }
    // The script ends where the field waits for its first key.
    EXPECT_THROW(c.Run(rig.gen), gfx::ScriptExhausted);
    EXPECT_TRUE(StripShows(rig, c.Label, c.Field));
    EXPECT_EQ(rig.map.Header.MapSize, c.MapSize);
  }
}

// Looks at every presented frame for a progress title. A box shows its title through its
// pause, and may show it again while it works, so a title seen again right after itself
// counts once; the three "checking planets" boxes are told apart by their pauses.
class TitleRecorder : public gfx::ScriptedBackend {
 public:
  void Present(const uint8_t* pixels) override {
    for (const char* title : Titles) {
      if (StripLineShows(pixels, LabelY, title) && (seen.empty() || seen.back() != title)) seen.emplace_back(title);
    }
    ScriptedBackend::Present(pixels);
  }
  static constexpr const char* Titles[] = {"creating planets", "setting homeworlds", "creating wormholes",
                                           "mixing homeworlds", "checking planets"};
  std::vector<std::string> seen;
};

TEST(GeneratorProgress, EachRunShowsItsBoxesInOrder) {
  const std::vector<std::string> usual = {"creating planets", "setting homeworlds", "creating wormholes",
                                          "mixing homeworlds", "checking planets"};
  const std::vector<std::string> spiral = {"creating planets", "setting homeworlds", "mixing homeworlds",
                                           "checking planets"};
  for (const LayoutCase& layout : AllLayouts()) {
    SCOPED_TRACE(layout.Name);
    BasicRig<TitleRecorder> rig;
    rig.Enters(layout.Enters);
    const uint64_t start = rig.backend.TicksMs();
    RunGenerator(rig.app, layout.Info());
    const bool isSpiral = layout.Run == SpiralGalaxyLayout;
    EXPECT_EQ(rig.backend.seen, isSpiral ? spiral : usual);
    // Each box pauses 250 ms on the scripted clock, and nothing else waits that long.
    EXPECT_EQ((rig.backend.TicksMs() - start) / 250, isSpiral ? 6u : 7u);
  }
}

TEST(GeneratorMessages, EscInTheFineStepsSaysTheDefaultsAreLoaded) {
  Rig rig;
  rig.Enters(4).backend.Key(Esc);  // no key left for the message: it stays up
  EXPECT_THROW(RunGenerator(rig.app, *FindLayout("circle")), gfx::ScriptExhausted);
  EXPECT_TRUE(StripShows(rig, "User Break!", "-> loading defaults", gfx::LightRed));
}

TEST(GeneratorMessages, EscWhilePlacingHomeworldsSaysTheDistanceIsIgnored) {
  Rig rig;
  rig.map.Header.MapSize = 2000;
  rig.backend.Key(Esc);
  EXPECT_THROW(PlaceHomeworlds(rig.gen, HomeworldMode::Random, 0, 0), gfx::ScriptExhausted);
  EXPECT_TRUE(StripShows(rig, "User Break!", "-> ignoring dist", gfx::LightRed));
}

}  // namespace
}  // namespace zv::test
