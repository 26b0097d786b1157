// The chronicle's view: layout, charts, the territory at a turn, figures
// and slider, all drawn from plain data into the front end's own picture.
#include "frontend/chronicle_view.h"

#include <algorithm>
#include <string>

namespace veldoria {

namespace {

constexpr int kMapW = 640, kMapH = 350;
constexpr int kLine = 16;  // one line of the 8 x 14 font, with its gap
constexpr int kSliderH = 28;
// The colour numbers the view is drawn in, shown in the palette chosen.
constexpr int kBack = 0, kPanel = 15, kInk = 0, kGrid = 7, kEdge = 8, kTitle = 15, kHint = 7;

ViewBox Scaled(ViewBox box, int s) {
    return {box.x * s, box.y * s, box.w * s, box.h * s};
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

// The slider's track: from x1 to x2 (picture pixels), at y.
struct Track {
    int x1, x2, y;
};
Track TrackOf(const ChronicleLayout& layout) {
    const ViewBox& box = layout.slider;
    const int s = layout.scale;
    const int margin = 6 * 8 * s;  // room for a turn number at each end
    return {box.x + margin, std::max(box.x + margin, box.x + box.w - margin), box.y + box.h / 2};
}

// A round step for the value axis: 1, 2 or 5 times a power of ten, so that
// about `count` steps reach top.
int NiceStep(int top, int count) {
    const int rough = std::max(1, (top + count - 1) / count);
    for (int power = 1;; power *= 10) {
        for (const int m : {1, 2, 5})
            if (m * power >= rough) return m * power;
        if (power > 100'000'000) return rough;
    }
}

using Figure = std::int32_t FactionFigures::*;

// One chart: every faction's figure over the turns, the value axis with
// its round steps, the first and last turns labelled and a line at the
// turn shown.
void DrawChart(RgbaImage& image, const ViewBox& box, int s, std::string_view title, Figure figure,
               int least, const ChronicleFrame& frame) {
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    image.Fill(box.x, box.y, box.w, box.h, p[kPanel]);
    image.Frame(box.x, box.y, box.w, box.h, s, p[kEdge]);
    image.Text(title, box.x + 6 * s, box.y + 3 * s, Font14(), s, p[kInk]);
    const int left = box.x + 6 * 8 * s, right = box.x + box.w - 10 * s;
    const int top = box.y + 22 * s, bottom = box.y + box.h - 20 * s;
    if (right <= left || bottom <= top) return;
    // The axis reaches the largest value (or `least`), with a little room
    // above it; its steps are round numbers.
    int most = std::max(1, least);
    for (const ChronicleTurn& turn : turns)
        for (int f = 1; f <= kFactions; ++f) most = std::max(most, turn.figures[f].*figure);
    const int step = NiceStep(most, 4);
    const int ceiling = most + most / 20;
    const auto yOf = [&](std::int64_t v) {
        return bottom - static_cast<int>((bottom - top) * v / ceiling);
    };
    for (int v = 0; v <= ceiling; v += step) {
        image.Fill(left, yOf(v), right - left, s, p[kGrid]);
        const std::string label = Padded(std::to_string(v), 5, true);
        image.Text(label, left - 6 * 8 * s + 2 * s, yOf(v) - 7 * s, Font14(), s, p[kInk]);
    }
    const std::size_t n = turns.size();
    if (n == 0) return;
    const auto xOf = [&](std::size_t i) {
        return n == 1 ? left
                      : left + static_cast<int>((right - left) * static_cast<std::int64_t>(i) /
                                                static_cast<std::int64_t>(n - 1));
    };
    const std::string first = std::to_string(turns.front().turn);
    const std::string last = std::to_string(turns.back().turn);
    image.Text(first, left, bottom + 4 * s, Font14(), s, p[kInk]);
    image.Text(last, right - static_cast<int>(last.size()) * 8 * s, bottom + 4 * s, Font14(), s,
               p[kInk]);
    const std::size_t shown = std::min(frame.shown, n - 1);
    image.Fill(xOf(shown), top, s, bottom - top, p[kEdge]);
    for (int f = 1; f <= kFactions; ++f) {
        const std::uint32_t colour = p[FactionColour[f]];
        // Many turns to a pixel column: one stroke for the column's span,
        // then a line on to the next column.
        const int thick = 2 * s, half = s;
        int column = xOf(0), low = yOf(turns[0].figures[f].*figure), high = low, last = low;
        for (std::size_t i = 1; i < n; ++i) {
            const int x = xOf(i), y = yOf(turns[i].figures[f].*figure);
            if (x != column) {
                image.Fill(column - half, low - half, thick, high - low + thick, colour);
                image.Line(column, last, x, y, thick, colour);
                column = x;
                low = high = y;
            }
            low = std::min(low, y);
            high = std::max(high, y);
            last = y;
        }
        image.Fill(column - half, low - half, thick, high - low + thick, colour);
        const int px = column, py = last;
        if (n == 1) image.Fill(px - s, py - s, 3 * s, 3 * s, colour);
    }
}

// Each faction's colour, name and figures at the turn shown.
void DrawLegend(RgbaImage& image, const ViewBox& box, int s, const ChronicleFrame& frame) {
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    for (int f = 1; f <= kFactions; ++f) {
        const int y = box.y + (f - 1) * kLine * s;
        image.Fill(box.x, y + 2 * s, 12 * s, 12 * s, p[FactionColour[f]]);
        image.Frame(box.x, y + 2 * s, 12 * s, 12 * s, s, p[kTitle]);
        std::string text = Padded(Upper(FactionName[f]), 12, false);
        if (!turns.empty()) {
            const FactionFigures& figures =
                turns[std::min(frame.shown, turns.size() - 1)].figures[f];
            text += Padded(std::to_string(figures.cities), 2, true) +
                    (figures.cities == 1 ? " CITY  " : " CITIES") +
                    Padded(std::to_string(figures.armies), 6, true) + " ARMIES";
        }
        image.Text(text, box.x + 16 * s, y + s, Font14(), s, p[kTitle]);
    }
    if (turns.empty()) return;
    // What the faction whose turn it was did in it.
    const ChronicleTurn& turn = turns[std::min(frame.shown, turns.size() - 1)];
    const FactionFigures& own = turn.figures[turn.faction];
    const std::string first = "RECEIVED " + std::to_string(own.reinforcements) + ", FOUGHT " +
                              std::to_string(own.battlesFought) + ", WON " +
                              std::to_string(own.battlesWon);
    const std::string second = "TOOK " + std::to_string(own.citiesTaken) +
                               (own.citiesTaken == 1 ? " CITY, LOST " : " CITIES, LOST ") +
                               std::to_string(own.citiesLost);
    const int y = box.y + kFactions * kLine * s + 4 * s;
    image.Text(first, box.x, y, Font14(), s, p[kHint]);
    image.Text(second, box.x, y + kLine * s, Font14(), s, p[kHint]);
}

void DrawTitle(RgbaImage& image, const ViewBox& box, int s, const ChronicleFrame& frame) {
    const auto& turns = frame.chronicle->turns;
    std::string first = "CHRONICLE", second;
    if (turns.empty()) {
        first += "  NO TURN HAS ENDED YET";
    } else {
        const ChronicleTurn& turn = turns[std::min(frame.shown, turns.size() - 1)];
        first += "  TURN " + std::to_string(turn.turn) + "  (TURNS " +
                 std::to_string(turns.front().turn) + " TO " + std::to_string(turns.back().turn) +
                 ")";
        second = Upper(FactionName[turn.faction]) + "' TURN";
    }
    if (frame.chronicle->EarlierUnknown()) second += "  (EARLIER TURNS UNKNOWN)";
    image.Text(first, box.x + 4 * s, box.y + s, Font14(), s, frame.palette[kTitle]);
    image.Text(second, box.x + 4 * s, box.y + (kLine + 1) * s, Font14(), s, frame.palette[kHint]);
}

void DrawSlider(RgbaImage& image, const ChronicleLayout& layout, const ChronicleFrame& frame) {
    const int s = layout.scale;
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    const Track track = TrackOf(layout);
    image.Fill(track.x1, track.y - 2 * s, track.x2 - track.x1, 4 * s, p[kEdge]);
    if (turns.empty()) return;
    const std::size_t n = turns.size();
    const std::size_t shown = std::min(frame.shown, n - 1);
    const int x = n == 1 ? track.x2
                         : track.x1 + static_cast<int>((track.x2 - track.x1) *
                                                       static_cast<std::int64_t>(shown) /
                                                       static_cast<std::int64_t>(n - 1));
    const std::string first = std::to_string(turns.front().turn);
    const std::string last = std::to_string(turns.back().turn);
    const int textY = track.y - 7 * s;
    image.Text(first, track.x1 - (static_cast<int>(first.size()) + 1) * 8 * s, textY, Font14(), s,
               p[kTitle]);
    image.Text(last, track.x2 + 8 * s, textY, Font14(), s, p[kTitle]);
    image.Fill(x - 5 * s, track.y - 10 * s, 10 * s, 20 * s, p[kTitle]);
    image.Frame(x - 5 * s, track.y - 10 * s, 10 * s, 20 * s, s, p[kEdge]);
}

}  // namespace

ChronicleLayout LayOutChronicle(int width, int height, int scale) {
    ChronicleLayout layout;
    const int s = layout.scale = std::max(1, scale);
    const int w = std::max(0, width / s), h = std::max(0, height / s);
    const int gap = 6;
    ViewBox title{0, 0, w, 2 * kLine + 2};
    ViewBox hint{0, h - kLine, w, kLine};
    ViewBox slider{0, hint.y - kSliderH, w, kSliderH};
    const int top = title.h + gap, bottom = slider.y - gap;
    const int legendH = 6 * kLine + 4;
    ViewBox map, legend, cities, armies;
    if (w > h) {
        // Landscape: the island and its figures at the left, charts at the right.
        const int column = w / 2 - gap;
        int mapW = column, mapH = mapW * kMapH / kMapW;
        if (mapH > bottom - top - legendH - gap) {
            mapH = std::max(0, bottom - top - legendH - gap);
            mapW = mapH * kMapW / kMapH;
        }
        map = {gap + (column - mapW) / 2, top, mapW, mapH};
        legend = {gap, top + mapH + gap, column, legendH};
        const int chartX = w / 2 + gap / 2, chartW = w - chartX - gap;
        const int chartH = (bottom - top - gap) / 2;
        cities = {chartX, top, chartW, chartH};
        armies = {chartX, top + chartH + gap, chartW, chartH};
    } else {
        // Portrait: the island, its figures, then the two charts.
        int mapW = w - 2 * gap, mapH = mapW * kMapH / kMapW;
        if (mapH > (bottom - top) * 2 / 5) {
            mapH = (bottom - top) * 2 / 5;
            mapW = mapH * kMapW / kMapH;
        }
        map = {(w - mapW) / 2, top, mapW, mapH};
        legend = {gap, top + mapH + gap, w - 2 * gap, legendH};
        const int chartsTop = legend.y + legendH + gap;
        const int chartH = std::max(0, (bottom - chartsTop - gap) / 2);
        cities = {gap, chartsTop, w - 2 * gap, chartH};
        armies = {gap, chartsTop + chartH + gap, w - 2 * gap, chartH};
    }
    layout.title = Scaled(title, s);
    layout.map = Scaled(map, s);
    layout.legend = Scaled(legend, s);
    layout.cities = Scaled(cities, s);
    layout.armies = Scaled(armies, s);
    layout.slider = Scaled(slider, s);
    layout.hint = Scaled(hint, s);
    return layout;
}

std::size_t TurnAtSlider(const ChronicleLayout& layout, std::size_t turns, int x) {
    if (turns <= 1) return 0;
    const Track track = TrackOf(layout);
    if (x <= track.x1 || track.x2 <= track.x1) return 0;
    if (x >= track.x2) return turns - 1;
    const std::int64_t span = track.x2 - track.x1;
    return static_cast<std::size_t>(
        ((x - track.x1) * static_cast<std::int64_t>(turns - 1) + span / 2) / span);
}

ChronicleView::ChronicleView(std::span<const std::uint8_t> map, const CityMap& cities) {
    if (map.size() != static_cast<std::size_t>(kMapW) * kMapH) return;
    colour_.assign(map.begin(), map.end());
    city_.resize(colour_.size());
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x)
            city_[static_cast<std::size_t>(y) * kMapW + x] =
                static_cast<std::uint8_t>(std::clamp(cities.CityAt(x, y), 0, kCities));
}

void ChronicleView::DrawMap(const ChronicleFrame& frame, const ViewBox& box, RgbaImage& image) {
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    const ChronicleTurn* turn =
        turns.empty() ? nullptr : &turns[std::min(frame.shown, turns.size() - 1)];
    if (colour_.empty()) {
        // No map: the cities in a row of boxes, each in its owner's colour.
        const int cell = std::max(1, box.w / 11);
        for (int c = 1; c <= kCities; ++c) {
            const int owner = turn ? turn->owners[c] : 0;
            image.Fill(box.x + (c - 1) % 11 * cell, box.y + (c - 1) / 11 * cell, cell - 1, cell - 1,
                       p[FactionColour[owner]]);
        }
        return;
    }
    if (scaledW_ != box.w || scaledH_ != box.h) {
        scaledW_ = box.w;
        scaledH_ = box.h;
        source_.resize(static_cast<std::size_t>(std::max(0, box.w)) * std::max(0, box.h));
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x)
                source_[static_cast<std::size_t>(y) * box.w + x] =
                    static_cast<std::uint32_t>((y * kMapH / box.h) * kMapW + x * kMapW / box.w);
    }
    // The colour of each city's owner, by city; the map's own colour elsewhere.
    std::array<std::uint32_t, kCities + 1> owner{};
    for (int c = 1; c <= kCities; ++c) {
        const int faction = turn ? turn->owners[c] : 0;
        owner[c] = faction != 0 ? p[FactionColour[faction]] : 0;
    }
    for (int y = 0; y < box.h; ++y) {
        const std::uint32_t* from = &source_[static_cast<std::size_t>(y) * box.w];
        for (int x = 0; x < box.w; ++x) {
            const std::uint32_t at = from[x];
            const int city = city_[at];
            image.Put(box.x + x, box.y + y,
                      city != 0 && owner[city] != 0 ? owner[city] : p[colour_[at] & 15]);
        }
    }
}

void ChronicleView::Draw(const ChronicleFrame& frame, int width, int height, int scale,
                         RgbaImage& image) {
    image.Reset(width, height, frame.palette[kBack]);
    if (frame.chronicle == nullptr) return;
    const ChronicleLayout layout = LayOutChronicle(width, height, scale);
    const int s = layout.scale;
    DrawTitle(image, layout.title, s, frame);
    DrawMap(frame, layout.map, image);
    DrawLegend(image, layout.legend, s, frame);
    DrawChart(image, layout.cities, s, "CITIES", &FactionFigures::cities, kCities, frame);
    DrawChart(image, layout.armies, s, "ARMIES", &FactionFigures::armies, 0, frame);
    DrawSlider(image, layout, frame);
    // A hint wider than the picture loses its end rather than spill over.
    const std::string_view hint =
        frame.hint.substr(0, static_cast<std::size_t>(std::max(0, layout.hint.w / (8 * s))));
    const int hintW = static_cast<int>(hint.size()) * 8 * s;
    image.Text(hint, layout.hint.x + std::max(0, (layout.hint.w - hintW) / 2), layout.hint.y + s,
               Font14(), s, frame.palette[kHint]);
}

}  // namespace veldoria
