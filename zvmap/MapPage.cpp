// Writes the map page: the SVG from the map record in the map view's square (map y drawn
// upwards as 4000 - y), the layers, the facts beside it, and the styles and script embedded
// at build time from zvmap/page/.
#include "zvmap/MapPage.h"

#include <algorithm>
#include <cstdio>

#include "PageAssets.inc"
#include "ProgramVersion.h"
#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "analysis/TerritoryRegions.h"
#include "common/GenerationRecipe.h"
#include "common/HostFiles.h"
#include "common/RaceNames.h"
#include "platform/graphics/Palette.h"
#include "zvmap/ReachOption.h"
#include "zvmap/Sha256.h"

namespace zv::zvmap {

namespace {

// Works on one input character at a time, so the ampersands it adds are not escaped again. Both
// kinds of quote are covered, which lets the result stand in attribute values as well as in
// element text. Text that is already escaped would be escaped twice.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A coordinate with at most two decimals and no trailing zeros.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // "%.2f" writes a decimal point, which stops the zero stripping: 100.00 becomes "100." and then
  // "100", not "1".
  if (text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and is stripped to "-0".
  return text == "-0" ? "0" : text;
}

// The mask wraps the index into 0..15, so it stays inside the first 16 palette entries. The buffer
// holds exactly "#rrggbb" and its terminator.
std::string Colour(int index) {
  const gfx::Rgb c = gfx::StandardPalette[static_cast<std::size_t>(index & 0x0F)];
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}
// Race 1 takes palette entry 3, race 2 entry 4, and so on; polygons, reach circles, rings and
// table swatches all use this, so a race has one colour throughout the page.
std::string RaceColour(int race) { return Colour(race + 2); }

// SVG y grows downwards. The flip mirrors about 2000, so map y 1500 is drawn at 2500, and applying
// it twice gives the map value back.
int SvgY(int mapY) { return 4000 - mapY; }

// The races of a mask, "3 7".
std::string RaceList(uint32_t mask) {
  // Bit r stands for race r and bit 0 is unused, so the mask 0x88 gives "3 7" and an empty mask
  // gives an empty string.
  std::string text;
  for (int r = 1; r <= RaceCount; ++r)
    if (mask & (1u << r)) text += (text.empty() ? "" : " ") + std::to_string(r);
  return text;
}

// Below 20 the line stays solid, from 20 to under 40 it is dashed, and from 40 on dotted. The
// result carries its own leading space, so it can be put straight after another attribute.
std::string WormholeClass(double instability) {
  if (instability < 20.0) return "";
  return instability < 40.0 ? " class=\"dashed\"" : " class=\"dotted\"";
}

// The state of one page while it is built. The document, names and options are held by reference
// and must outlive it. The measures are taken once in the constructor, so the drawing and the
// tables work from the same numbers.
struct Page {
  Page(const MapDocument& d, const PageNames& n, const PageOptions& o)
      : doc(d), names(n), options(o), map(d.map), planetCount(PlanetsInUse(d.map)), host(!o.players),
        measures(fair::MeasureMap(d.map, DistinctReach(o.reach))) {}

  const MapDocument& doc;
  const PageNames& names;
  const PageOptions& options;
  const MapData& map;
  int planetCount;
  // False on a page for players. It gates what tells of homeworlds: territory, reach, rings, the
  // owner and race attributes, the race tables, the recipe and the host's style and script.
  bool host;
  fair::MapMeasures measures;
  // Svg, Facts and RaceTable append here, so the order of the calls is the order of the HTML.
  std::string out;

  void Svg();
  void Facts();
  void RaceTable(const fair::Json& report);
};

// SVG paints later elements over earlier ones, so the order of the groups is the stacking:
// territory at the bottom, then grid, reach circles, wormholes, planets, homeworld rings and
// names. Moving a block changes what covers what.
void Page::Svg() {
  // At least 1, because a viewBox of width 0 would show nothing and the dot radius would be 0 as
  // well.
  const int size = std::max<int>(map.Header.MapSize, 1);
  // One lower bound serves both axes, since SvgY mirrors the square onto itself when it is centred
  // on 2000: with size 2000 it runs from 1000 to 3000 before and after the flip.
  const int low = MapCenter - map.Header.MapSize / 2;
  const std::string box = std::to_string(low) + " " + std::to_string(low) + " " + std::to_string(size) + " " +
                          std::to_string(size);
  // A dot of about 1.6 pixels on a map of about 600; the script keeps it so at every zoom.
  const std::string dot = Number(size / 380.0);
  out += "<svg id=\"map\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box +
         "\" role=\"img\" aria-label=\"the map\">\n";
  out += "<rect x=\"" + std::to_string(low) + "\" y=\"" + std::to_string(low) + "\" width=\"" + std::to_string(size) +
         "\" height=\"" + std::to_string(size) + "\" fill=\"var(--sea)\"/>\n";

  if (host) {
    const fair::TerritoryRegions regions = fair::RegionsOfHomeworlds(map);
    out += "<g id=\"layer-territory\" hidden>\n";
    for (int r = 1; r <= RaceCount; ++r) {
      // A race without a region gets no polygon rather than one with an empty point list.
      if (regions[r].empty()) continue;
      out += "<polygon class=\"region\" data-race=\"" + std::to_string(r) + "\" fill=\"" + RaceColour(r) +
             "\" points=\"";
      for (std::size_t i = 0; i < regions[r].size(); ++i) {
        out += (i ? " " : "") + Number(regions[r][i].x) + "," + Number(4000 - regions[r][i].y);
      }
      out += "\"/>\n";
    }
    out += "</g>\n";
  }

  out += "<g id=\"layer-grid\" class=\"grid\">\n";
  // Every multiple of 1000 in the square, as the map view draws them (below 0 too).
  const int firstLine = low >= 0 ? (low + 999) / 1000 * 1000 : -(-low / 1000 * 1000);
  // Integer division cuts towards zero, hence the two cases for the first line: a low of 1500
  // gives 2000, and a low of -1500 gives -1000, in both cases the first multiple inside the
  // square. Each v draws a vertical line at x = v and a horizontal one at map y = v.
  for (int v = firstLine; v <= low + size; v += 1000) {
    out += "<line x1=\"" + std::to_string(v) + "\" y1=\"" + std::to_string(low) + "\" x2=\"" + std::to_string(v) +
           "\" y2=\"" + std::to_string(low + size) + "\"/>";
    out += "<line x1=\"" + std::to_string(low) + "\" y1=\"" + std::to_string(SvgY(v)) + "\" x2=\"" +
           std::to_string(low + size) + "\" y2=\"" + std::to_string(SvgY(v)) + "\"/>\n";
  }
  out += "</g>\n";

  if (host) {
    out += "<g id=\"layer-reach\" class=\"reach\" hidden>\n";
    for (int r = 1; r <= RaceCount; ++r) {
      const fair::RaceHomeworld& h = measures.homeworlds[r];
      if (!h.onMap) continue;
      // One circle per distinct radius, each around the race's homeworld. The radius is in map
      // units, so it needs no scaling.
      for (uint32_t radius : measures.reach) {
        out += "<circle cx=\"" + std::to_string(h.x) + "\" cy=\"" + std::to_string(SvgY(h.y)) + "\" r=\"" +
               std::to_string(radius) + "\" stroke=\"" + RaceColour(r) + "\" data-race=\"" + std::to_string(r) +
               "\"/>\n";
      }
    }
    out += "</g>\n";
  }

  // The count comes from the map header and is held to MaxWormholes, so the loop cannot index past
  // the wormhole records. Zero, whether from the option or the header, leaves out the whole group.
  const int wormholes = options.wormholes ? std::min<int>(map.Header.WormholeCount, MaxWormholes) : 0;
  if (wormholes > 0) {
    out += "<g id=\"layer-wormholes\" class=\"wh\">\n";
    for (int k = 1; k <= wormholes; ++k) {
      const WormholeRec& w = map.Wormholes[k];
      const std::string x1 = std::to_string(w.X1), y1 = std::to_string(SvgY(w.Y1));
      const std::string x2 = std::to_string(w.X2), y2 = std::to_string(SvgY(w.Y2));
      out += "<line data-n=\"" + std::to_string(k) + "\"" + WormholeClass(w.Instability.ToDouble()) + " x1=\"" + x1 +
             "\" y1=\"" + y1 + "\" x2=\"" + x2 + "\" y2=\"" + y2 + "\"/>";
      out += "<circle cx=\"" + x1 + "\" cy=\"" + y1 + "\" r=\"" + dot + "\" data-px=\"3\"/>";
      // The line runs to the second end in either case; only the dot there depends on the mass.
      if (w.Mass > 0) out += "<circle cx=\"" + x2 + "\" cy=\"" + y2 + "\" r=\"" + dot + "\" data-px=\"3\"/>";
      out += "\n";
    }
    out += "</g>\n";
  }

  // A mask of races per planet number, because two races may share a homeworld: races 3 and 7 on
  // one planet give data-race="3 7". Planets count from 1, hence the extra element.
  std::array<uint32_t, MaxPlanets + 1> homeOf{};
  for (int r = 1; r <= RaceCount; ++r)
    if (measures.homeworlds[r].onMap) homeOf[measures.homeworlds[r].planet] |= 1u << r;
  // Gathered once before the loop, since the nearest-race search below runs for each planet.
  const fair::Sites sites = fair::HomeworldSites(map);
  out += "<g id=\"planets\">\n";
  for (int n = 1; n <= planetCount; ++n) {
    const PlanetRec& p = map.Planets[n];
    out += "<circle class=\"pl\" data-n=\"" + std::to_string(n) + "\" data-name=\"" + Escape(NameText(names.table, n)) +
           "\" cx=\"" + std::to_string(p.X) + "\" cy=\"" + std::to_string(SvgY(p.Y)) + "\" r=\"" + dot +
           "\" data-px=\"1.8\"";
    if (host) {
      // A mask rather than one race, so a planet can list several owners. With no race in it the
      // attribute is left out.
      const uint32_t owners = fair::NearestRaces(sites, p.X, p.Y);
      if (owners) out += " data-owners=\"" + RaceList(owners) + "\"";
      if (homeOf[n]) out += " data-race=\"" + RaceList(homeOf[n]) + "\"";
    }
    out += "/>\n";
  }
  out += "</g>\n";

  // Drawn after the planets, so a ring lies over its planet's dot. It starts with the same radius
  // as the dot and differs in its data-px.
  if (host) {
    out += "<g id=\"rings\">\n";
    for (int r = 1; r <= RaceCount; ++r) {
      const fair::RaceHomeworld& h = measures.homeworlds[r];
      if (!h.onMap) continue;
      out += "<circle class=\"hw\" data-race=\"" + std::to_string(r) + "\" data-planet=\"" + std::to_string(h.planet) +
             "\" cx=\"" + std::to_string(h.x) + "\" cy=\"" + std::to_string(SvgY(h.y)) + "\" r=\"" + dot +
             "\" stroke=\"" + RaceColour(r) + "\" data-px=\"5\"/>\n";
    }
    out += "</g>\n";
  }
  // Written without content here, and last, so that whatever is put into it lies above the other
  // layers.
  out += "<g id=\"layer-names\" class=\"labels\"></g>\n";
  out += "</svg>\n";
}

// A report value as its text table shows it: counts whole, the rest with two decimals.
std::string ValueText(const fair::Json& value, bool whole) {
  // Null has to be caught first, because get<double>() throws on it. The cast for whole values
  // cuts the fraction off, so 12.0 shows as "12".
  if (value.is_null()) return "-";
  if (whole || value.is_number_integer()) return std::to_string(static_cast<long long>(value.get<double>()));
  return fair::Fixed2(value.get<double>());
}

// A race's value of a measure in the report's JSON, which holds them under "values" (or,
// in its first version, beside the race's other keys).
const fair::Json& RaceValue(const fair::Json& race, const std::string& measure) {
  // Static, so that the returned reference stays valid after the call. It is null, so a missing
  // measure reads like one without a value. The contains checks matter: operator[] on a const
  // object must not be given a missing key.
  static const fair::Json none;
  const fair::Json& values = race.contains("values") ? race["values"] : race;
  return values.contains(measure) ? values[measure] : none;
}

// The race table shows the measures a player weighs first; the summary shows them all.
bool RaceColumn(const std::string& measure) {
  // The rfind from position 0 is a prefix test, so "reach-" with any radius passes.
  return measure == "rival" || measure == "territory" || measure == "wormhole" || measure.rfind("reach-", 0) == 0;
}

// Writes two tables from the report: one row a race with the chosen columns, then one row a
// measure with its statistics. Both take their measure names from the summary's keys, so the
// columns keep the summary's order.
void Page::RaceTable(const fair::Json& report) {
  std::vector<std::string> measuresAll, columns;
  for (const auto& item : report["summary"].items()) {
    measuresAll.push_back(item.key());
    if (RaceColumn(item.key())) columns.push_back(item.key());
  }
  const fair::Json& races = report["races"];
  // True when each race has an integer or no value: 3, 5 and null count as whole, while a single
  // 3.5 makes the measure fractional. It also holds when all the values are null.
  auto wholeColumn = [&](const std::string& name) {
    return std::all_of(races.begin(), races.end(), [&](const fair::Json& race) {
      const fair::Json& v = RaceValue(race, name);
      return v.is_null() || v.is_number_integer();
    });
  };

  out += "<section><h2>Races</h2>\n<table class=\"races\"><thead><tr><th>race</th><th>homeworld</th>";
  for (const std::string& c : columns) out += "<th>" + Escape(c) + "</th>";
  out += "</tr></thead><tbody>\n";
  for (const fair::Json& race : races) {
    const int r = race["race"].get<int>();
    const int planet = race["homeworld"].get<int>();
    // A planet number outside 1..NameCount has no entry in the name table, so only the number is
    // shown.
    const std::string planetName =
        planet >= 1 && planet <= NameCount ? " " + Escape(NameText(names.table, planet)) : std::string();
    out += "<tr data-race=\"" + std::to_string(r) + "\"><td class=\"race\"><span class=\"swatch\" style=\"background:" +
           RaceColour(r) + "\"></span>" + std::to_string(r) + " " + Escape(race["name"].get<std::string>()) +
           "</td><td data-label=\"homeworld\" data-planet=\"" + std::to_string(planet) + "\">" +
           std::to_string(planet) + planetName + "</td>";
    for (const std::string& c : columns) {
      const fair::Json& v = RaceValue(race, c);
      // The attribute keeps the unrounded JSON number while the cell shows at most two decimals. A
      // null gives an empty attribute and a dash in the cell.
      out += "<td data-label=\"" + Escape(c) + "\" data-measure=\"" + Escape(c) + "\" data-value=\"" +
             (v.is_null() ? std::string() : v.dump()) + "\">" + ValueText(v, false) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody></table>\n";

  out += "<table class=\"summary\"><thead><tr><th>measure</th><th>min</th><th>max</th><th>mean</th><th>balance</th>"
         "</tr></thead><tbody>\n";
  for (const std::string& c : measuresAll) {
    const fair::Json& s = report["summary"][c];
    const bool whole = wholeColumn(c);
    out += "<tr data-measure=\"" + Escape(c) + "\"><td>" + Escape(c) + "</td>";
    for (const char* stat : {"min", "max", "mean", "balance"}) {
      const bool isNull = s.is_null();
      // A missing statistic is turned into null before it is shown, because reading an absent key
      // of a const object is not allowed.
      const fair::Json v = isNull || !s.contains(stat) ? fair::Json(nullptr) : s[stat];
      // Only min and max are themselves values of a race. Mean and balance stay fractional even
      // for counts: min 3 and max 4 give a balance of 0.75, which would be cut to 0 as a whole
      // number.
      const bool wholeStat = whole && (std::string(stat) == "min" || std::string(stat) == "max");
      out += "<td data-stat=\"" + std::string(stat) + "\" data-value=\"" + (isNull ? std::string() : v.dump()) +
             "\">" + ValueText(v, wholeStat) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody></table>\n";

  const fair::Json& findings = report["findings"];
  // empty() is true for an empty array and also for a null.
  if (findings.empty()) {
    out += "<p class=\"findings\">Findings: none.</p>\n";
  } else {
    out += "<p>Findings (they make the score 0):</p><ul class=\"findings\">\n";
    for (const fair::Json& f : findings) out += "<li>" + Escape(f["text"].get<std::string>()) + "</li>\n";
    out += "</ul>\n";
  }
  out += "<p class=\"note\">Rival: the distance to the nearest other homeworld; reach-R: the planets within R; "
         "territory: the planets nearest to the homeworld (a tie of k shares 1/k); wormhole: the distance to the "
         "nearest wormhole end; balance: min / max. The summary's other measures are those of zvmap report "
         "(zvmap report --help tells them).</p>\n</section>\n";
}

void Page::Facts() {
  out += "<div class=\"facts\">\n";
  if (host) {
    // Passes on the measures that Svg drew from, so the table matches the rings and circles.
    RaceTable(fair::ReportJson(map, measures));
    std::string line = "Homeworlds=";
    // Header values in race order, written without checking whether the homeworld is on the map,
    // so that each later race keeps its position in the list.
    for (int r = 1; r <= RaceCount; ++r) line += (r > 1 ? ", " : "") + std::to_string(map.Header.Homeworld[r]);
    out += "<section><h2>For the host</h2>\n<p>The homeworlds go into PMASTER.CFG by hand:</p><code>" + line +
           "</code>\n";
    if (doc.recipe) {
      out += "<p>This map is made again by:</p><code class=\"recipe\">" + Escape(ReproducingLine(*doc.recipe)) +
             "</code>\n";
    }
    out += "</section>\n";
  }
  const bool wormholes = options.wormholes;
  out += "<section class=\"sums\"><h2>Check the files</h2>\n<p>A save of this map writes these files; in the game "
         "directory <code>sha256sum -c</code> of these lines (or <code>sha256sum " +
         std::string(PlanetFileName) + (wormholes ? std::string(" ") + WormholeFileName : std::string()) +
         "</code>) shows whether the game runs the map shown.</p>\n";
  // The hash is of the bytes the encoder produces, not of a file on disk. The two spaces before
  // the name belong to the line format that sha256sum -c reads.
  out += "<code>" + Sha256Hex(EncodePlanetFile(map)) + "  " + PlanetFileName + "</code>\n";
  if (wormholes) out += "<code>" + Sha256Hex(EncodeWormholeFile(map)) + "  " + WormholeFileName + "</code>\n";
  out += "</section>\n</div>\n";
}

}  // namespace

// Builds the whole page in one string, from head to scripts. Constructing Page does the measuring,
// so the counts and flags used in the head are ready before the first line is written.
std::string BuildMapPage(const MapDocument& document, const PageNames& names, const PageOptions& options) {
  Page page(document, names, options);
  // An alias of the page's buffer: what is appended here and what Svg and Facts append land in one
  // sequence.
  std::string& out = page.out;
  // Only saves reallocations; a longer page still grows as needed.
  out.reserve(160 * 1024);
  const MapHeader& h = document.map.Header;
  const std::string size = std::to_string(h.MapSize);

  out += "<!DOCTYPE html>\n<html lang=\"en\" data-theme=\"dark\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  // Nothing outside the file: no request can leave the page.
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
         "script-src 'unsafe-inline'; img-src data:\">\n";
  // An empty data icon keeps browsers from asking for a favicon on their own.
  out += "<link rel=\"icon\" href=\"data:,\">\n";
  out += "<meta name=\"generator\" content=\"zvmap " + std::string(ProgramVersion) + "\">\n";
  // The title is escaped, but the style goes in as it is, since HTML does not decode entities
  // inside a style element.
  out += "<title>" + Escape(options.title) + "</title>\n<style>\n" + std::string(PageStyle);
  if (page.host) out += std::string(HostStyle);
  out += "</style>\n</head>\n<body>\n";
  out += "<header><h1>" + Escape(options.title) + "</h1>\n<p>" + std::to_string(page.planetCount) +
         " planets, map size " + size + " &times; " + size;
  if (options.wormholes) out += ", " + std::to_string(std::min<int>(h.WormholeCount, MaxWormholes)) + " wormholes";
  out += ". Names: " + Escape(names.source) + ".</p></header>\n<main>\n";

  out += "<div class=\"mapcol\">\n<div class=\"controls\">\n";
  out += "<form id=\"find\" role=\"search\"><input type=\"search\" id=\"search\" list=\"planet-names\" "
         "placeholder=\"name or number\" aria-label=\"find a planet by name or number\" autocomplete=\"off\">"
         " <button type=\"submit\">Find</button> <span id=\"searchmsg\" role=\"status\"></span></form>\n";
  // The layer name is the part after "layer-" in the group ids Svg writes. The initial tick has to
  // agree with the group: territory and reach are written hidden and start unticked, the others
  // are visible and start ticked.
  auto toggle = [&](const char* layer, const char* label, bool on) {
    out += std::string("<label><input type=\"checkbox\" data-layer=\"") + layer + "\"" + (on ? " checked" : "") + "> " +
           label + "</label>\n";
  };
  if (page.host) toggle("territory", "territory", false);
  // The same condition under which Svg writes the wormhole group, so there is no checkbox without
  // a layer.
  if (options.wormholes && h.WormholeCount > 0) toggle("wormholes", "wormholes", true);
  toggle("grid", "grid", true);
  toggle("names", "names", true);
  if (page.host) toggle("reach", "reach", false);
  out += "<button id=\"theme\" type=\"button\" aria-label=\"switch the colour theme\">Light</button>\n</div>\n";
  out += "<div class=\"mapbox\">\n";
  page.Svg();
  out += "<div class=\"zoom\"><button id=\"zoom-in\" type=\"button\" aria-label=\"zoom in\">+</button>"
         "<button id=\"zoom-out\" type=\"button\" aria-label=\"zoom out\">&minus;</button>"
         "<button id=\"zoom-reset\" type=\"button\" aria-label=\"the whole map\">fit</button></div>\n";
  out += "<div id=\"tip\" hidden></div>\n</div>\n";
  out += "<datalist id=\"planet-names\">";
  // Offers the names of the planets in use only, the same range that Svg draws.
  for (int n = 1; n <= page.planetCount; ++n) out += "<option value=\"" + Escape(NameText(names.table, n)) + "\">";
  out += "</datalist>\n</div>\n";

  page.Facts();
  out += "</main>\n<footer>Made by zvmap " + std::string(ProgramVersion) +
         ". Zoom with the wheel, by pinching or with the buttons; drag to move; point at or tap a planet.</footer>\n";
  if (page.host) {
    fair::Json races = fair::Json::object();
    for (int r = 1; r <= RaceCount; ++r) {
      const fair::RaceHomeworld& hw = page.measures.homeworlds[r];
      if (!hw.onMap) continue;
      // The y is already flipped, so these coordinates can be compared directly with those in the
      // SVG. Races without a homeworld on the map have no key.
      races[std::to_string(r)] = {{"name", std::string(RaceName(r))}, {"x", hw.x}, {"y", SvgY(hw.y)}};
    }
    // Entities are not decoded inside a script element, so escaping would spoil the JSON's quotes.
    // The data comes before the host script because an inline script runs as soon as it is parsed
    // and finds only what stands above it.
    out += "<script type=\"application/json\" id=\"races-data\">" + races.dump() + "</script>\n";
    out += "<script>\n" + std::string(HostScript) + "</script>\n";
  }
  // Last in the body for the same reason: the map, controls and tables exist by the time it runs.
  out += "<script>\n" + std::string(PageScript) + "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace zv::zvmap
