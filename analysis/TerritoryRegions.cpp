// Each region starts as the map's square and is cut by the half-plane of every other
// homeworld (Sutherland-Hodgman against one line at a time); with eleven sites that is all
// a Voronoi diagram needs.
#include "analysis/TerritoryRegions.h"

#include "analysis/Measures.h"

namespace zv::fair {

namespace {

// Keeps the part of the polygon where a*x + b*y <= c.
std::vector<RegionPoint> ClipToHalfPlane(const std::vector<RegionPoint>& polygon, double a, double b, double c) {
  std::vector<RegionPoint> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const RegionPoint& p = polygon[i];
    const RegionPoint& q = polygon[(i + 1) % n];
    const double fp = a * p.x + b * p.y - c;
    const double fq = a * q.x + b * q.y - c;
    if (fp <= 0) out.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      const double t = fp / (fp - fq);
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

}  // namespace

TerritoryRegions RegionsOfHomeworlds(const MapData& map) {
  TerritoryRegions regions;
  const Sites sites = HomeworldSites(map);
  const double size = map.Header.MapSize;
  const double low = MapCenter - map.Header.MapSize / 2;
  const std::vector<RegionPoint> square = {{low, low}, {low + size, low}, {low + size, low + size}, {low, low + size}};
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    std::vector<RegionPoint> region = square;
    const double rx = static_cast<double>(sites.x[r]), ry = static_cast<double>(sites.y[r]);
    for (int s = 1; s <= RaceCount && !region.empty(); ++s) {
      if (s == r || !sites.present[s]) continue;
      const double sx = static_cast<double>(sites.x[s]), sy = static_cast<double>(sites.y[s]);
      if (sx == rx && sy == ry) continue;  // two races on one position share the region
      // |p - r|^2 <= |p - s|^2  <=>  2 p.(s - r) <= |s|^2 - |r|^2
      region = ClipToHalfPlane(region, 2 * (sx - rx), 2 * (sy - ry), sx * sx + sy * sy - rx * rx - ry * ry);
    }
    regions[r] = std::move(region);
  }
  return regions;
}

}  // namespace zv::fair
