// The chronicle's view: layout, verdict, charts with the key moments, the
// territory at a turn, figures and slider, all drawn from plain data into
// the front end's own picture.
#include "frontend/chronicle_view.h"

#include <algorithm>
#include <string>

namespace veldoria {

namespace {

constexpr int kMapW = 640, kMapH = 350;
constexpr int kLine = 16;  // one line of the 8 x 14 font, with its gap
constexpr int kSliderH = 28;
// A chart is legible from this height (units): its title, three values on
// the axis a line apart, and the rounds below.
constexpr int kChartLeast = 90;
// The colour numbers the view is drawn in, shown in the palette chosen.
constexpr int kBack = 0, kPanel = 15, kInk = 0, kGrid = 7, kEdge = 8, kTitle = 15, kHint = 7;
constexpr int kSea = 9;

// Layout is worked out in whole units and multiplied up only at the end, so every box edge falls
// on a multiple of s.
ViewBox Scaled(ViewBox box, int s) {
    return {box.x * s, box.y * s, box.w * s, box.h * s};
}

// Only a to z change; every other character passes through as it is.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

// Text already at or over the width comes back uncut, so the subtraction below cannot wrap round;
// a longer number pushes its column out instead of losing digits.
std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

std::string Name(int faction) {
    return Upper(FactionName[std::clamp(faction, 0, kFactions)]);
}

// The game's clock ticks as h:mm:ss, or m:ss under an hour.
std::string TimeText(std::int64_t ticks) {
    const std::int64_t seconds =
        static_cast<std::int64_t>(static_cast<double>(ticks) * 65536.0 / 1193182.0);
    const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(sec)
                 : std::to_string(m) + ":" + two(sec);
}

// The slider's track: from x1 to x2 (picture pixels), at y.
struct Track {
    int x1, x2, y;
};
Track TrackOf(const ChronicleLayout& layout) {
    const ViewBox& box = layout.slider;
    const int s = layout.scale;
    const int margin = 6 * 8 * s;  // room for a round number at each end
    return {box.x + margin, std::max(box.x + margin, box.x + box.w - margin), box.y + box.h / 2};
}

// A round step for an axis: 1, 2 or 5 times a power of ten, so that about
// `count` steps reach top.
int NiceStep(int top, int count) {
    const int rough = std::max(1, (top + std::max(1, count) - 1) / std::max(1, count));
    for (int power = 1;; power *= 10) {
        for (const int m : {1, 2, 5})
            if (m * power >= rough) return m * power;
        if (power > 100'000'000) return rough;
    }
}

// A moment the story turns on, at a turn (an index into the record).
struct Moment {
    std::size_t at = 0;
    int colour = kInk;  // the colour number of the faction it concerns
    char mark = 'E';    // on the charts: E event, X out, B battle, R region
    std::string text;   // in the list, after the round
};

std::vector<Moment> MomentsOf(const Chronicle& chronicle) {
    std::vector<Moment> moments;
    const auto& turns = chronicle.turns;
    if (turns.empty()) return moments;
    const auto indexOf = [&](std::int32_t turn) {
        const auto it = std::lower_bound(
            turns.begin(), turns.end(), turn,
            [](const ChronicleTurn& t, std::int32_t number) { return t.turn < number; });
        return static_cast<std::size_t>(std::min<std::ptrdiff_t>(
            it - turns.begin(), static_cast<std::ptrdiff_t>(turns.size()) - 1));
    };
    // Every island event and what it did.
    for (const ChronicleEvent& event : chronicle.events) {
        Moment m;
        m.at = indexOf(event.turn);
        m.colour = kEdge;
        std::int64_t change = 0;
        for (const StruckCity& city : event.cities) change += city.after - city.before;
        const std::string armies = std::to_string(change < 0 ? -change : change) +
                                   (change < 0 ? " ARMIES LOST" : " ARMIES GAINED");
        if (event.kind == 1 && !event.cities.empty()) {
            const StruckCity& city = event.cities.front();
            m.colour = FactionColour[std::clamp(event.faction, 0, kFactions)];
            m.text = "REBELLION IN CITY " + std::to_string(city.city) + " (" + Name(event.faction) +
                     "): " + std::to_string(city.before) + " TO " + std::to_string(city.after);
        } else if ((event.kind == 2 || event.kind == 3) && !event.cities.empty()) {
            m.text = std::string(event.kind == 2 ? "EARTHQUAKE" : "FLOODING") + " IN CITIES " +
                     std::to_string(event.cities.front().city) + "-" +
                     std::to_string(event.cities.back().city) + ": " + armies;
        } else {
            m.text =
                "GOOD WEATHER ON " + std::to_string(event.cities.size()) + " CENTRES: " + armies;
        }
        moments.push_back(std::move(m));
    }
    // Each faction's elimination: its last city lost.
    for (int f = 1; f <= kFactions; ++f)
        for (std::size_t i = 1; i < turns.size(); ++i)
            if (turns[i].figures[f].cities == 0 && turns[i - 1].figures[f].cities > 0) {
                moments.push_back({i, FactionColour[f], 'X', "THE " + Name(f) + " ARE OUT"});
                break;
            }
    // The biggest battle, where its turn is kept: where and what it cost
    // first, for a narrow list.
    if (const auto& b = chronicle.biggestBattle; b && b->turn >= turns.front().turn) {
        const std::string attacker = Name(b->attacker);
        const std::string defender = b->defender != 0 ? Name(b->defender) : "NOBODY";
        moments.push_back({indexOf(b->turn), FactionColour[std::clamp(b->attacker, 0, kFactions)],
                           'B',
                           "BIGGEST BATTLE AT CITY " + std::to_string(b->city) + ", " +
                               std::to_string(b->Fell()) + " FELL: " +
                               (b->taken ? attacker + " TOOK IT FROM " + defender
                                         : defender + " HELD IT AGAINST " + attacker)});
    }
    // When each region was first held whole.
    for (int r = 1; r <= kRegions; ++r) {
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const int owner = turns[i].owners[RegionStart[r]];
            bool whole = owner != 0;
            for (int c = RegionStart[r]; c < RegionStart[r + 1] && whole; ++c)
                whole = turns[i].owners[c] == owner;
            if (whole) {
                moments.push_back(
                    {i, FactionColour[owner], 'R',
                     "THE " + Name(owner) + " HOLD REGION " + std::to_string(r) + " WHOLE"});
                break;
            }
        }
    }
    std::stable_sort(moments.begin(), moments.end(),
                     [](const Moment& a, const Moment& b) { return a.at < b.at; });
    return moments;
}

}  // namespace

std::vector<ChronicleMoment> ChronicleMoments(const Chronicle& chronicle) {
    std::vector<ChronicleMoment> listed;
    for (Moment& m : MomentsOf(chronicle)) listed.push_back({m.at, m.mark, std::move(m.text)});
    return listed;
}

namespace {

// The value a chart plots for a faction at a turn (index).
struct Series {
    std::string_view title;
    int least;  // the axis reaches at least this
    // Running totals of the battles (won, fought) up to each turn.
    const std::vector<std::array<std::int64_t, kFactions + 1>>* won = nullptr;
    const std::vector<std::array<std::int64_t, kFactions + 1>>* fought = nullptr;
    std::int32_t FactionFigures::*figure = nullptr;
    std::int64_t At(const Chronicle& c, std::size_t i, int f, bool second) const {
        if (figure != nullptr) return c.turns[i].figures[f].*figure;
        return second ? (*fought)[i][f] : (*won)[i][f];
    }
};

// The x of turn i in a span from left to right.
int XOf(std::size_t i, std::size_t n, int left, int right) {
    return n <= 1 ? left
                  : left + static_cast<int>((right - left) * static_cast<std::int64_t>(i) /
                                            static_cast<std::int64_t>(n - 1));
}

// One faction's line over the turns: many turns to a pixel column make one
// stroke for the column's span, then a line on to the next column.
template <typename Y>
void DrawSeries(RgbaImage& image, std::size_t n, int left, int right, int thick,
                std::uint32_t colour, const Y& yOf) {
    const int half = thick / 2;
    int column = XOf(0, n, left, right), low = yOf(0), high = low, last = low;
    for (std::size_t i = 1; i < n; ++i) {
        const int x = XOf(i, n, left, right), y = yOf(i);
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
    if (n == 1) image.Fill(column - thick, last - thick, 2 * thick, 2 * thick, colour);
}

// One chart: every faction's figure over the turns, the value axis with
// round steps a line apart at least, the rounds below, the key moments
// marked above and a line at the turn shown.
void DrawChart(RgbaImage& image, const ViewBox& box, int s, const Series& series,
               std::string_view more, const ChronicleFrame& frame,
               const std::vector<Moment>& moments) {
    if (box.w <= 0 || box.h <= 0) return;
    const auto& p = frame.palette;
    const Chronicle& chronicle = *frame.chronicle;
    const auto& turns = chronicle.turns;
    image.Fill(box.x, box.y, box.w, box.h, p[kPanel]);
    image.Frame(box.x, box.y, box.w, box.h, s, p[kEdge]);
    const int titleEnd =
        box.x + 6 * s +
        image.Text(series.title, box.x + 6 * s, box.y + 3 * s, Font14(), s, p[kInk]);
    // Where not every chart has room: which one this is, and that a tap
    // brings the next.
    const int moreW = static_cast<int>(more.size()) * 8 * s;
    const int moreX = box.x + box.w - moreW - 6 * s;
    if (!more.empty() && moreX > titleEnd + 8 * s)
        image.Text(more, moreX, box.y + 3 * s, Font14(), s, p[kEdge]);
    const int marksEnd = more.empty() || moreX <= titleEnd + 8 * s ? box.x + box.w : moreX;
    const int left = box.x + 6 * 8 * s, right = box.x + box.w - 10 * s;
    const int top = box.y + 22 * s, bottom = box.y + box.h - 20 * s;
    if (right <= left || bottom <= top) return;
    const std::size_t n = turns.size();
    std::int64_t most = std::max(1, series.least);
    for (std::size_t i = 0; i < n; ++i)
        for (int f = 1; f <= kFactions; ++f)
            most = std::max(most, series.At(chronicle, i, f, series.fought != nullptr));
    // Values a line (16 units) apart at the least, so no two labels meet.
    const int rows = std::max(1, (bottom - top) / (18 * s));
    const int step = NiceStep(static_cast<int>(std::min<std::int64_t>(most, 1'000'000'000)), rows);
    const std::int64_t ceiling = std::max<std::int64_t>(most + most / 20, step);
    const auto yOf = [&](std::int64_t v) {
        return bottom - static_cast<int>((bottom - top) * v / ceiling);
    };
    for (std::int64_t v = 0; v <= ceiling; v += step) {
        image.Fill(left, yOf(v), right - left, s, p[kGrid]);
        const std::string label = Padded(std::to_string(v), 5, true);
        image.Text(label, left - 6 * 8 * s + 2 * s, yOf(v) - 7 * s, Font14(), s, p[kInk]);
    }
    if (n == 0) return;
    // The rounds: a mark and a number at round steps that leave room.
    const int firstRound = turns.front().round, lastRound = turns.back().round;
    const int roundStep =
        NiceStep(std::max(1, lastRound - firstRound + 1), std::max(1, (right - left) / (40 * s)));
    int lastLabelEnd = left - 8 * s;
    for (std::size_t i = 0; i < n; ++i) {
        const int r = turns[i].round;
        if (i > 0 && turns[i - 1].round == r) continue;
        if (r != firstRound && r % roundStep != 0) continue;
        const int x = XOf(i, n, left, right);
        const std::string label = std::to_string(r);
        const int w = static_cast<int>(label.size()) * 8 * s;
        if (x - w / 2 < lastLabelEnd + 4 * s || x + w / 2 > box.x + box.w) continue;
        image.Fill(x, bottom, s, 3 * s, p[kInk]);
        image.Text(label, x - w / 2, bottom + 4 * s, Font14(), s, p[kInk]);
        lastLabelEnd = x + w / 2;
    }
    // Key moments: a dotted line in the colour of the faction concerned,
    // with its letter above the plot where there is room.
    int lastMark = -1000;
    for (const Moment& m : moments) {
        const int x = XOf(std::min(m.at, n - 1), n, left, right);
        for (int y = top; y < bottom; y += 4 * s) image.Fill(x, y, s, 2 * s, p[m.colour]);
        if (x - lastMark >= 9 * s && x - 3 * s > titleEnd + 2 * s && x + 6 * s <= marksEnd) {
            const char text[2] = {m.mark, 0};
            image.Text(text, x - 3 * s, top - 15 * s, Font14(), s, p[m.colour]);
            lastMark = x;
        }
    }
    const std::size_t shown = std::min(frame.shown, n - 1);
    image.Fill(XOf(shown, n, left, right), top, s, bottom - top, p[kEdge]);
    for (int f = 1; f <= kFactions; ++f) {
        const std::uint32_t colour = p[FactionColour[f]];
        if (series.fought != nullptr)
            DrawSeries(image, n, left, right, s, colour,
                       [&](std::size_t i) { return yOf(series.At(chronicle, i, f, true)); });
        DrawSeries(image, n, left, right, 2 * s, colour,
                   [&](std::size_t i) { return yOf(series.At(chronicle, i, f, false)); });
    }
}

// Each faction's colour, name and figures at the turn shown: cities,
// armies, regions, battles won of fought so far; a person's faction marked.
void DrawLegend(RgbaImage& image, const ViewBox& box, int s, const ChronicleFrame& frame,
                const std::vector<std::array<std::int64_t, kFactions + 1>>& won,
                const std::vector<std::array<std::int64_t, kFactions + 1>>& fought) {
    if (box.w <= 0 || box.h <= 0) return;
    const auto& p = frame.palette;
    const Chronicle& chronicle = *frame.chronicle;
    const auto& turns = chronicle.turns;
    const int columns = box.w / (8 * s);
    // The widest form that fits: full names, or their first four letters.
    const bool wide = columns >= 38;
    const int nameW = wide ? 12 : 5;
    // The head says what the mark of a person's faction means.
    const std::string header = wide ? "* A PERSON    CITY  ARMY RG WON/FOUGHT"
                                    : std::string(2 + nameW, ' ') + "CIT ARMY WON/FT";
    image.Text(header.substr(0, static_cast<std::size_t>(columns)), box.x, box.y + s, Font14(), s,
               p[kHint]);
    const std::size_t shown = turns.empty() ? 0 : std::min(frame.shown, turns.size() - 1);
    for (int f = 1; f <= kFactions; ++f) {
        const int y = box.y + f * kLine * s;
        image.Fill(box.x, y + 2 * s, 12 * s, 12 * s, p[FactionColour[f]]);
        image.Frame(box.x, y + 2 * s, 12 * s, 12 * s, s, p[kTitle]);
        std::string name = Name(f);
        if (!wide) name = name.substr(0, 4);
        name += chronicle.people[f] ? "*" : "";
        std::string text = Padded(name, static_cast<std::size_t>(nameW), false);
        if (!turns.empty()) {
            const FactionFigures& figures = turns[shown].figures[f];
            const std::string battles =
                std::to_string(won[shown][f]) + "/" + std::to_string(fought[shown][f]);
            // The narrow form leaves the regions to their chart.
            text += Padded(std::to_string(figures.cities), wide ? 4 : 3, true) +
                    Padded(std::to_string(figures.armies), wide ? 6 : 5, true) +
                    (wide ? Padded(std::to_string(figures.regions), 3, true) : std::string()) +
                    Padded(battles, wide ? 11 : 7, true);
        }
        image.Text(text.substr(0, static_cast<std::size_t>(std::max(0, columns - 2))),
                   box.x + 16 * s, y + s, Font14(), s, p[kTitle]);
    }
}

// The key moments about the turn shown: the latest up to it in white, those
// before it above, those to come in grey below.
void DrawMoments(RgbaImage& image, const ViewBox& box, int s, const ChronicleFrame& frame,
                 const std::vector<Moment>& moments) {
    if (box.w <= 0 || box.h < kLine * s) return;
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    const int lines = box.h / (kLine * s);
    const int columns = box.w / (8 * s);
    if (moments.empty()) {
        image.Text(std::string("NO KEY MOMENT YET").substr(0, static_cast<std::size_t>(columns)),
                   box.x, box.y + s, Font14(), s, p[kHint]);
        return;
    }
    const std::size_t shown = turns.empty() ? 0 : std::min(frame.shown, turns.size() - 1);
    int current = -1;
    for (std::size_t i = 0; i < moments.size(); ++i)
        if (moments[i].at <= shown) current = static_cast<int>(i);
    const int count = static_cast<int>(moments.size());
    int first = std::clamp(current - (lines - 1) / 2, 0, std::max(0, count - lines));
    for (int line = 0; line < lines && first + line < count; ++line) {
        const Moment& m = moments[static_cast<std::size_t>(first + line)];
        const int index = first + line;
        const std::string text = "R" + std::to_string(turns[m.at].round) + " " + m.text;
        const int y = box.y + line * kLine * s + s;
        // The moment's mark on the charts, in its colour, says what the
        // marks mean.
        const char mark[2] = {m.mark, 0};
        image.Text(mark, box.x, y, Font14(), s, p[m.colour == kEdge ? kGrid : m.colour]);
        image.Text(text.substr(0, static_cast<std::size_t>(std::max(0, columns - 2))),
                   box.x + 16 * s, y, Font14(), s, p[index <= current ? kTitle : kEdge]);
    }
}

// The verdict and the turn shown, in as many words as the width allows.
void DrawTitle(RgbaImage& image, const ViewBox& box, int s, const ChronicleFrame& frame) {
    const Chronicle& chronicle = *frame.chronicle;
    const auto& turns = chronicle.turns;
    const int columns = std::max(0, box.w / (8 * s) - 1);
    std::string verdict;
    int people = 0;
    for (int f = 1; f <= kFactions; ++f) people += chronicle.people[f] ? 1 : 0;
    switch (chronicle.ending) {
        case ChronicleEnding::Won:
            verdict = "THE " + Name(chronicle.winner) + " WON";
            break;
        case ChronicleEnding::Conceded:
            verdict = people > 1 ? "THE PEOPLE GAVE UP" : "THE OLYMPIANS GAVE UP";
            break;
        case ChronicleEnding::Left:
            verdict = "THE GAME WAS LEFT";
            break;
        default:
            verdict = turns.empty() ? "NO TURN HAS ENDED YET" : "THE GAME GOES ON";
            break;
    }
    std::vector<std::string> facts;
    if (chronicle.level > 0)
        facts.push_back(
            "LEVEL " + (chronicle.level == 8 ? std::string("?") : std::to_string(chronicle.level)));
    if (!turns.empty()) {
        const int rounds = turns.back().round;
        facts.push_back(std::to_string(rounds) + (rounds == 1 ? " ROUND" : " ROUNDS"));
        facts.push_back(TimeText(turns.back().ticks));
    }
    std::string first = verdict;
    for (const std::string& fact : facts) first += "  " + fact;
    std::string second;
    if (!turns.empty()) {
        const ChronicleTurn& turn = turns[std::min(frame.shown, turns.size() - 1)];
        second = "ROUND " + std::to_string(turn.round) + "  " + Name(turn.faction) + "' TURN";
        const std::string place = "  (TURN " + std::to_string(turn.turn) + " OF " +
                                  std::to_string(turns.back().turn) + ")";
        if (static_cast<int>(second.size() + place.size()) <= columns) second += place;
    }
    if (chronicle.EarlierUnknown()) {
        const std::string unknown = "  (EARLIER TURNS UNKNOWN)";
        second +=
            static_cast<int>(second.size() + unknown.size()) <= columns ? unknown : "  (EARLIER ?)";
    }
    // A verdict too long for one line puts its facts on a line of their own.
    std::vector<std::string> lines;
    if (static_cast<int>(first.size()) <= columns || facts.empty()) {
        lines = {first, second};
    } else {
        std::string rest = facts.front();
        for (std::size_t i = 1; i < facts.size(); ++i) rest += "  " + facts[i];
        lines = {verdict, rest, second};
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        image.Text(lines[i].substr(0, static_cast<std::size_t>(columns)), box.x + 4 * s,
                   box.y + s + static_cast<int>(i) * kLine * s, Font14(), s,
                   frame.palette[i == 0                  ? kTitle
                                 : i + 1 == lines.size() ? kHint
                                                         : kTitle]);
}

void DrawSlider(RgbaImage& image, const ChronicleLayout& layout, const ChronicleFrame& frame,
                const std::vector<Moment>& moments) {
    const int s = layout.scale;
    const auto& p = frame.palette;
    const auto& turns = frame.chronicle->turns;
    const Track track = TrackOf(layout);
    image.Fill(track.x1, track.y - 2 * s, track.x2 - track.x1, 4 * s, p[kEdge]);
    if (turns.empty()) return;
    const std::size_t n = turns.size();
    const std::size_t shown = std::min(frame.shown, n - 1);
    for (const Moment& m : moments) {
        const int x = n == 1 ? track.x2 : XOf(m.at, n, track.x1, track.x2);
        image.Fill(x - s, track.y - 8 * s, 2 * s, 5 * s, p[m.colour == kEdge ? kGrid : m.colour]);
    }
    const int x = n == 1 ? track.x2 : XOf(shown, n, track.x1, track.x2);
    // The rounds at the ends.
    const std::string first = "R" + std::to_string(turns.front().round);
    const std::string last = "R" + std::to_string(turns.back().round);
    const int textY = track.y - 7 * s;
    image.Text(first, track.x1 - (static_cast<int>(first.size()) + 1) * 8 * s, textY, Font14(), s,
               p[kTitle]);
    image.Text(last, track.x2 + 8 * s, textY, Font14(), s, p[kTitle]);
    image.Fill(x - 5 * s, track.y - 10 * s, 10 * s, 20 * s, p[kTitle]);
    image.Frame(x - 5 * s, track.y - 10 * s, 10 * s, 20 * s, s, p[kEdge]);
}

// Digits of three by five pixels, for the numbers on a small map.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kTinyDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// A number in the tiny digits on a dark box, top-left at (x, y).
void TinyNumber(RgbaImage& image, int value, int x, int y, int scale, std::uint32_t ink,
                std::uint32_t back) {
    const std::string text = std::to_string(value);
    image.Fill(x - scale, y - scale, (static_cast<int>(text.size()) * 4 + 1) * scale, 7 * scale,
               back);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& rows = kTinyDigits[static_cast<std::size_t>(text[i] - '0')];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if ((rows[row] >> (2 - col)) & 1)
                    image.Fill(x + (static_cast<int>(i) * 4 + col) * scale, y + row * scale, scale,
                               scale, ink);
    }
}

}  // namespace

ChronicleLayout LayOutChronicle(int width, int height, int scale) {
    ChronicleLayout layout;
    const int s = layout.scale = std::max(1, scale);
    const int w = std::max(0, width / s), h = std::max(0, height / s);
    const int gap = 6;
    // The verdict takes a third line where its facts do not fit beside it.
    const int titleLines = w / 8 < 52 ? 3 : 2;
    ViewBox title{0, 0, w, titleLines * kLine + 2};
    ViewBox hint{0, h - kLine, w, kLine};
    ViewBox slider{0, hint.y - kSliderH, w, kSliderH};
    const int top = title.h + gap, bottom = slider.y - gap;
    const int body = std::max(0, bottom - top);
    const int legendH = 5 * kLine + 2;
    ViewBox map, legend, moments, charts, key;
    // The regions' key takes a line under the map where it fits whole.
    constexpr int kKeyW = kRegions * 30;
    if (w > h) {
        // Landscape: the island, its figures and the moments at the left,
        // the charts at the right.
        const int column = std::max(w / 2 - gap, std::min(w - gap, 22 * 8 + 2));
        const int keyH = column >= kKeyW ? kLine + 2 : 0;
        int mapW = column, mapH = mapW * kMapH / kMapW;
        if (mapH > body - legendH - gap - keyH) {
            mapH = std::max(0, body - legendH - gap - keyH);
            mapW = mapH * kMapW / kMapH;
        }
        map = {gap + (column - mapW) / 2, top, mapW, mapH};
        if (keyH > 0) key = {gap, top + mapH + 2, column, kLine};
        const int legendY = top + mapH + keyH + gap;
        legend = {gap, legendY, column, std::min(legendH, std::max(0, bottom - legendY))};
        const int momentsY = legend.y + legend.h + gap;
        if (bottom - momentsY >= 2 * kLine) moments = {gap, momentsY, column, bottom - momentsY};
        const int chartX = gap + column + gap;
        charts = {chartX, top, std::max(0, w - chartX - gap), body};
    } else {
        // Portrait: the island, its figures, the moments, then the charts.
        // A chart keeps its legible height first, then the map the size
        // its numbers need, then the regions' key.
        const int rest = body - legendH - kChartLeast - 2 * gap;
        int keyH = w - 2 * gap >= kKeyW ? kLine + 2 : 0;
        int mapW = w - 2 * gap, mapH = mapW * kMapH / kMapW;
        constexpr int kNumbersH = kKeyW * kMapH / kMapW;  // the map's numbers need it this wide
        if (mapH > rest - keyH && rest - keyH < kNumbersH) keyH = 0;
        if (mapH > rest - keyH) {
            mapH = std::max(0, rest - keyH);
            mapW = mapH * kMapW / kMapH;
        }
        map = {(w - mapW) / 2, top, mapW, mapH};
        if (keyH > 0) key = {gap, top + mapH + 2, w - 2 * gap, kLine};
        legend = {gap, top + mapH + keyH + gap, w - 2 * gap, legendH};
        const int below = bottom - (legend.y + legendH + gap);
        // The moments get up to four lines, leaving a chart its room.
        const int momentLines = std::clamp((below - kChartLeast - gap) / kLine, 0, 4);
        if (momentLines >= 1)
            moments = {gap, legend.y + legendH + gap, w - 2 * gap, momentLines * kLine};
        const int chartsY = (momentLines >= 1 ? moments.y + moments.h : legend.y + legendH) + gap;
        charts = {gap, chartsY, w - 2 * gap, std::max(0, bottom - chartsY)};
    }
    // As many charts as are legible, one above the other.
    const int shown = std::clamp((charts.h + gap) / (kChartLeast + gap), 1, kChronicleCharts);
    layout.chartsShown = shown;
    const int chartH = std::max(0, (charts.h - gap * (shown - 1)) / shown);
    std::array<ViewBox, kChronicleCharts> boxes{};
    for (int i = 0; i < shown; ++i)
        boxes[static_cast<std::size_t>(i)] = {charts.x, charts.y + i * (chartH + gap), charts.w,
                                              chartH};
    layout.title = Scaled(title, s);
    layout.map = Scaled(map, s);
    layout.legend = Scaled(legend, s);
    layout.moments = Scaled(moments, s);
    layout.regionKey = Scaled(key, s);
    layout.charts = Scaled(charts, s);
    // Which chart stands in which place is the frame's (its chart in front);
    // the layout gives the places in order.
    layout.cities = Scaled(boxes[0], s);
    layout.armies = Scaled(boxes[1], s);
    layout.regions = Scaled(boxes[2], s);
    layout.battles = Scaled(boxes[3], s);
    layout.slider = Scaled(slider, s);
    layout.hint = Scaled(hint, s);
    return layout;
}

std::size_t TurnAtSlider(const ChronicleLayout& layout, std::size_t turns, int x) {
    if (turns <= 1) return 0;
    const Track track = TrackOf(layout);
    // A track of no length is caught here too, so span below is above zero.
    if (x <= track.x1 || track.x2 <= track.x1) return 0;
    if (x >= track.x2) return turns - 1;
    const std::int64_t span = track.x2 - track.x1;
    // Adding half the span rounds to the nearest turn. With 4 turns on 100 pixels, 33 pixels along
    // gives (99 + 50) / 100, index 1, the same turn whose knob is drawn there.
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

ChronicleView::ChronicleView(std::span<const std::uint8_t> map, const CityMap& cities,
                             std::span<const CityPlace> places, std::span<const ViewBox> panels)
    : ChronicleView(map, cities) {
    if (colour_.empty()) return;
    places_.assign(places.begin(), places.end());
    for (const ViewBox& panel : panels)
        for (int y = std::max(0, panel.y); y < std::min(kMapH, panel.y + panel.h); ++y)
            for (int x = std::max(0, panel.x); x < std::min(kMapW, panel.x + panel.w); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * kMapW + x;
                colour_[at] = kSea;
                city_[at] = 0;
            }
}

void ChronicleView::DrawMap(const ChronicleFrame& frame, const ViewBox& box, int scale,
                            RgbaImage& image) {
    if (box.w <= 0 || box.h <= 0) return;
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
    // Each city's number, and below it its armies at the turn shown: in the
    // game's 8-pixel font where the map is shown as large as the game's, in
    // small digits down to about half of it, none smaller.  The sizes are
    // the view's units (a phone's CSS pixels), so the numbers are as large
    // on a double-density screen.
    if (places_.empty() || turn == nullptr) return;
    const int s = std::max(1, scale);
    const int ratio16 = box.w * 16 / kMapW / s;  // the map's size in units, in sixteenths
    if (ratio16 < (s == 1 ? 7 : 6)) return;
    const bool font = ratio16 >= 15;
    const int size = s * std::max(1, ratio16 / 16);
    for (std::size_t i = 0; i < places_.size() && i < static_cast<std::size_t>(kCities); ++i) {
        const int c = static_cast<int>(i) + 1;
        const int x = box.x + places_[i].labelX1 * box.w / kMapW;
        const int y = box.y + places_[i].labelY1 * box.h / kMapH;
        const std::uint32_t back = owner[c] != 0 ? owner[c] : p[kBack];
        if (font) {
            const std::string number = std::to_string(c);
            image.Fill(x, y, static_cast<int>(number.size()) * 8 * size, 8 * size, back);
            image.Text(number, x, y, Font8(), size, p[kTitle]);
            if (turn->armiesKnown) {
                const std::string armies = std::to_string(turn->armies[c]);
                const int ay = y + 10 * box.h / kMapH;
                image.Fill(x, ay, static_cast<int>(armies.size()) * 8 * size, 8 * size, p[kBack]);
                image.Text(armies, x, ay, Font8(), size, p[kPanel]);
            }
        } else {
            TinyNumber(image, c, x, y, s, p[kTitle], back);
            if (turn->armiesKnown)
                TinyNumber(image, turn->armies[c], x, y + 7 * s, s, p[kPanel], p[kBack]);
        }
    }
}

void ChronicleView::DrawRegionKey(const ChronicleFrame& frame, const ViewBox& box, int s,
                                  RgbaImage& image) const {
    if (box.w <= 0 || regionKey_.empty()) return;
    const auto& p = frame.palette;
    // "REGION BONUS" where there is room, then each region's number and
    // bonus on its colour: "1+2".
    int x = box.x;
    const std::string label = "REGION BONUS ";
    const int cells = static_cast<int>(regionKey_.size()) * 30 * s;
    if (box.w >= cells + static_cast<int>(label.size()) * 8 * s)
        x += image.Text(label, x, box.y + s, Font14(), s, p[kHint]);
    for (std::size_t r = 0; r < regionKey_.size(); ++r) {
        const int colour = regionKey_[r].colour & 15;
        // Dark colours take white letters, light ones black.
        const bool dark =
            colour == 1 || colour == 2 || colour == 4 || colour == 5 || colour == 6 || colour == 8;
        image.Fill(x, box.y, 28 * s, kLine * s, p[colour]);
        const std::string text = std::to_string(r + 1) + "+" + std::to_string(regionKey_[r].bonus);
        image.Text(text, x + 2 * s, box.y + s, Font14(), s, p[dark ? kTitle : kInk]);
        x += 30 * s;
    }
}

void ChronicleView::Draw(const ChronicleFrame& frame, int width, int height, int scale,
                         RgbaImage& image) {
    image.Reset(width, height, frame.palette[kBack]);
    if (frame.chronicle == nullptr) return;
    const Chronicle& chronicle = *frame.chronicle;
    const ChronicleLayout layout = LayOutChronicle(width, height, scale);
    const int s = layout.scale;
    // The battles' running totals, by turn and faction.
    std::vector<std::array<std::int64_t, kFactions + 1>> won(chronicle.turns.size()),
        fought(chronicle.turns.size());
    for (std::size_t i = 0; i < chronicle.turns.size(); ++i)
        for (int f = 1; f <= kFactions; ++f) {
            won[i][f] = (i == 0 ? 0 : won[i - 1][f]) + chronicle.turns[i].figures[f].battlesWon;
            fought[i][f] =
                (i == 0 ? 0 : fought[i - 1][f]) + chronicle.turns[i].figures[f].battlesFought;
        }
    const std::vector<Moment> moments = MomentsOf(chronicle);
    DrawTitle(image, layout.title, s, frame);
    DrawMap(frame, layout.map, s, image);
    DrawRegionKey(frame, layout.regionKey, s, image);
    DrawLegend(image, layout.legend, s, frame, won, fought);
    DrawMoments(image, layout.moments, s, frame, moments);
    const std::array<Series, kChronicleCharts> series = {{
        {"CITIES", kCities, nullptr, nullptr, &FactionFigures::cities},
        {"ARMIES", 0, nullptr, nullptr, &FactionFigures::armies},
        {"REGIONS HELD WHOLE", kRegions, nullptr, nullptr, &FactionFigures::regions},
        {"BATTLES WON (THIN: FOUGHT)", 0, &won, &fought, nullptr},
    }};
    const std::array<ViewBox, kChronicleCharts> places = {layout.cities, layout.armies,
                                                          layout.regions, layout.battles};
    // With fewer places than charts, the chart in front first, the next after.
    const int front = layout.chartsShown < kChronicleCharts
                          ? ((frame.chart % kChronicleCharts) + kChronicleCharts) % kChronicleCharts
                          : 0;
    for (int i = 0; i < layout.chartsShown; ++i) {
        const int which = (front + i) % kChronicleCharts;
        // Says that the other charts are a tap (or Up and Down) away.
        const std::string more = layout.chartsShown < kChronicleCharts
                                     ? std::to_string(which + 1) + "/4 TAP"
                                     : std::string();
        DrawChart(image, places[static_cast<std::size_t>(i)], s,
                  series[static_cast<std::size_t>(which)], more, frame, moments);
    }
    DrawSlider(image, layout, frame, moments);
    // A hint wider than the picture loses its end rather than spill over.
    const std::string_view hint =
        frame.hint.substr(0, static_cast<std::size_t>(std::max(0, layout.hint.w / (8 * s))));
    const int hintW = static_cast<int>(hint.size()) * 8 * s;
    image.Text(hint, layout.hint.x + std::max(0, (layout.hint.w - hintW) / 2), layout.hint.y + s,
               Font14(), s, frame.palette[kHint]);
}

}  // namespace veldoria
