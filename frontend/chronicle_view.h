// The chronicle's view, drawn by the front end into a picture of its own
// (never into the game's screen): the verdict (who won or that the game was
// left, the level, the rounds and the time played), line charts of every
// faction's cities, armies, regions held and battles won and fought over
// the rounds, the key moments marked on them and listed, the island's
// owners and armies at the turn chosen, each faction's figures at that
// turn, and a slider that shows where that turn lies.  It reads only plain
// data: the chronicle, the island map's colour numbers and the cities'
// areas and labels' places on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/city_map.h"
#include "frontend/rgba_image.h"
#include "platform/chronicle.h"

namespace veldoria {

struct ViewBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where the view's parts go in a picture of width x height pixels, at
// scale picture pixels to the view's unit (2 on a phone's double-density
// screen).  Landscape pictures put the map beside the charts, portrait ones
// above them.
// The charts in their order (ChronicleFrame::chart).
inline constexpr int kChronicleCharts = 4;
struct ChronicleLayout {
    int scale = 1;
    // A chart without room (a small view shows fewer than all) is empty.
    ViewBox title, map, legend, cities, armies, slider, hint;
    ViewBox regions, battles, moments;
    // The regions' colours and bonuses under the map (empty where too narrow).
    ViewBox regionKey;
    // Where the charts stand; a tap there brings the next ones to the front
    // when not all are shown.
    ViewBox charts;
    int chartsShown = 0;  // how many charts have room, 1..4
};
ChronicleLayout LayOutChronicle(int width, int height, int scale);

// The turn (an index into the chronicle's turns) under x on the slider, for
// a click, a touch or a drag; the ends of the track beyond it clamp.
std::size_t TurnAtSlider(const ChronicleLayout& layout, std::size_t turns, int x);

// What is shown: the chronicle, the turn chosen (an index into its turns,
// clamped), the colour of each of the screen's 16 colour numbers (the
// palette chosen), and the keys line at the foot (ChronicleControl::Hint,
// shorter on a narrow view).
struct ChronicleFrame {
    const Chronicle* chronicle = nullptr;
    std::size_t shown = 0;
    std::array<std::uint32_t, 16> palette{};
    std::string_view hint;
    // Where the view has no room for every chart: the one in front (0
    // cities, 1 armies, 2 regions, 3 battles; ChronicleControl::chart).
    int chart = 0;
};

// The key moments as the view lists them, in the order of their turns: the
// turn each is marked at (an index into the record's turns), its mark on
// the charts (E an island event, X a faction out, B the biggest battle, R
// a region first held whole) and its words.
struct ChronicleMoment {
    std::size_t at = 0;
    char mark = 'E';
    std::string text;
};
std::vector<ChronicleMoment> ChronicleMoments(const Chronicle& chronicle);

class ChronicleView {
  public:
    // Without a map the territory panel shows the owners as a row of cities.
    ChronicleView() = default;
    // The island map (640 x 350 colour numbers) and the cities' areas on it.
    ChronicleView(std::span<const std::uint8_t> map, const CityMap& cities);
    // The same with the places of the cities' labels (city 1 first), where
    // the view writes each city's number and armies, and the map's panels
    // (the message area, the faction panel) shown as sea.
    ChronicleView(std::span<const std::uint8_t> map, const CityMap& cities,
                  std::span<const CityPlace> places, std::span<const ViewBox> panels);

    // The key to the regions under the map: each region's colour number on
    // the map (its rim) and the bonus a faction holding it whole receives,
    // region 1 first.  Without it the key is left out.
    struct RegionKey {
        int colour = 0, bonus = 0;
    };
    void SetRegionKey(std::span<const RegionKey> key) { regionKey_.assign(key.begin(), key.end()); }

    // Draw the view whole into image, made width x height.
    void Draw(const ChronicleFrame& frame, int width, int height, int scale, RgbaImage& image);

  private:
    void DrawMap(const ChronicleFrame& frame, const ViewBox& box, int scale, RgbaImage& image);
    void DrawRegionKey(const ChronicleFrame& frame, const ViewBox& box, int s,
                       RgbaImage& image) const;

    // Per map pixel: the city whose area it is (0 none) and its colour number.
    std::vector<std::uint8_t> city_, colour_;
    // Where each city's number is written (map pixels), city 1 first.
    std::vector<CityPlace> places_;
    std::vector<RegionKey> regionKey_;
    // The map pixel under each pixel of the map's panel, worked out again
    // only when the panel's size changes.
    int scaledW_ = 0, scaledH_ = 0;
    std::vector<std::uint32_t> source_;
};

}  // namespace veldoria
