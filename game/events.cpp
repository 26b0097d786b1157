// Island events: a rebellion, an earthquake, a flood or good weather at the
// start of a turn.  They change army counts only, never an owner.
#include "game/events.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "game/map.h"

namespace veldoria {

namespace {

// Announcement lines for rows 4 to 7, by event number.
constexpr std::array<std::array<std::string_view, 4>, 5> kAnnouncements = {{
    {},
    {"THERE HAS BEEN A  ", "REBELLION!  IT HAS", "RESULTED IN A LOSS", "OF SOME MEN.     "},
    {"A MAJOR EARTHQUAKE", "HAS HIT THE ISLAND.", "THERE ARE MANY", "CASUALITIES!"},
    {"PARTS OF VELDORIA", "ARE EXPERIENCING", "FLOODING.  MANY ", "LIVES LOST !"},
    {"GOOD WEATHER HAS", "DOUBLED THE MEN", "LOCATED ON THE ", "PRODUCTION CENTERS."},
}};

// Cities of the colour with more than 2 armies, in increasing order: those a
// rebellion can strike.
std::vector<int> RebelCities(const Game& game, int colour) {
    std::vector<int> cities;
    // Cities are numbered from 1 and Armies is indexed by that number. Exactly 2 armies is not
    // enough: a city needs at least 3 to be listed.
    for (int c = 1; c <= kCities; ++c)
        if (OwnerColour(game, c) == colour && game.state.Armies[c] > 2) cities.push_back(c);
    return cities;
}

// Each line typed one character at a time, with a tick per character.
void Announce(Game& game, int event) {
    // The event indexes kAnnouncements directly, and entry 0 is blank, so StrikeIslandEvent checks
    // the range before calling.
    ClearMessageArea(game);
    for (int i = 0; i < 4; ++i) {
        const std::string_view line = kAnnouncements[event][i];
        // Each pass redraws the line from its start, one character longer. Trailing spaces count
        // too: the 18 characters of the first rebellion line take 18 ticks and 18 calls of
        // EventTick.
        for (std::size_t n = 1; n <= line.size(); ++n) {
            MessageLine(game, line.substr(0, n), 4 + i, 15, 0);
            game.EventTick();
            game.input.WAITTICKS(1);
        }
        if (i < 3)
            game.input.WAITTICKS(3);
        else
            game.input.WAITSECONDS(1);
    }
}

// The stored count and the number on the map change together here. The count must already fit 16
// bits, as the cast does not check it.
void SetArmies(Game& game, int city, int armies, int background) {
    game.state.Armies[city] = static_cast<std::int16_t>(armies);
    game.display.TEXTPIXEL(NumberText(armies), CityX[city], CityY[city] + 10, 15, background);
}

void Rebellion(Game& game, int colour) {
    const std::vector<int> cities = RebelCities(game, colour);
    game.input.RESEED();
    const int struck = cities[game.input.RandomBelow(static_cast<int>(cities.size()))];
    game.input.RESEED();
    const int before = game.state.Armies[struck];
    // The loss is counted at once; the flashes and the new label only show it.
    game.state.Armies[struck] =
        static_cast<std::int16_t>(game.input.RandomBelow(before - 1) + 1);  // 1 .. before - 1
    for (int flash = 0; flash < 3; ++flash) {
        FlashCity(game, struck, 6);
        game.Tone(50, 0.9f);
        game.input.WAITTICKS(4);
        EndFlash(game, struck, colour);
    }
    game.input.WAITTICKS(7);
    game.display.TEXTPIXEL("    ", CityX[struck], CityY[struck] + 10, 15, colour);
    DrawArmyLabel(game, struck, colour, false);
    game.input.WAITTICKS(6);
}

// Good weather doubles every production centre, whoever owns it.
void GoodWeather(Game& game) {
    std::vector<int> centres;
    const int count = std::min<int>(game.state.ProductionCentreCount, 10);
    for (int i = 1; i <= count; ++i) {
        const int city = game.state.ProductionCentres[i];
        if (city >= 1 && city <= kCities) centres.push_back(city);
    }
    std::vector<int> owners;
    for (int city : centres) owners.push_back(OwnerColour(game, city));
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const int city = centres[i];
        game.display.TEXTPIXEL("    ", CityX[city], CityY[city] + 10, 15, owners[i]);
        game.input.WAITTICKS(2);
        game.Tone(50, 0.5f);
        SetArmies(game, city, std::min(game.state.Armies[city] * 2, kMaxArmies), owners[i]);
        FlashCity(game, city, 14);
        game.input.WAITTICKS(5);
        EndFlash(game, city, owners[i]);
    }
}

}  // namespace

// An exact half rounds to the even neighbour, and the result is never below 1: 7 gives 4, 5 gives
// 2, 3 gives 2, 1 stays 1.
int HalveArmies(int armies) {
    int half = armies / 2;
    if (armies % 2 == 1 && half % 2 == 1) ++half;
    return std::max(half, 1);
}

void StrikeCities(Game& game, int first, int flashColour) {
    if (first < 1 || first > kCities - 3) return;
    std::array<int, 4> owners{};
    std::array<int, 4> armies{};
    for (int i = 0; i < 4; ++i) {
        owners[i] = OwnerColour(game, first + i);
        armies[i] = game.state.Armies[first + i];
    }
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i < 4; ++i) {
            FlashCity(game, first + i, flashColour);
            game.input.WAITTICKS(1);
            EndFlash(game, first + i, owners[i]);
        }
        game.input.WAITTICKS(2);
    }
    for (int i = 0; i < 4; ++i) {
        const int city = first + i;
        const int a = armies[i];
        game.display.TEXTPIXEL("    ", CityX[city], CityY[city] + 10, 15, owners[i]);
        game.input.RESEED();
        const int h = game.input.RandomBelow(2) + 1;
        // The second draw follows the first without a new reseed.
        const int after = a > 12 && h == 2 ? game.input.RandomBelow(a - 1) + 1 : HalveArmies(a);
        game.Tone(50, 0.5f);
        SetArmies(game, city, after, owners[i]);
        game.input.WAITTICKS(1);
    }
}

// Only picks the event, from 1 to 4, and changes no armies. A rebellion that could strike nobody
// is drawn again; the other three are accepted at once.
int ChooseIslandEvent(Game& game) {
    const int colour = FactionColour[game.state.CurrentFaction];
    int event = 0;
    do {
        game.input.RESEED();
        event = game.input.RandomBelow(4) + 1;
        // A rebellion needs a city of the faction with more than 2 armies.
    } while (event == kRebellion && RebelCities(game, colour).empty());
    return event;
}

void StrikeIslandEvent(Game& game, int event) {
    const int colour = FactionColour[game.state.CurrentFaction];
    if (event < kRebellion || event > kGoodWeather) return;
    if (event == kRebellion && RebelCities(game, colour).empty()) return;
    Announce(game, event);
    // The armies before, for the record keeper: it is told what struck.
    const auto before = game.state.Armies;
    std::vector<int> struck;
    switch (event) {
        case kRebellion:
            Rebellion(game, colour);
            for (int c = 1; c <= kCities; ++c)
                if (game.state.Armies[c] != before[c]) struck.push_back(c);
            break;
        case kEarthquake:
        case kFlooding: {
            game.input.RESEED();
            const int first = game.input.RandomBelow(39) + 1;  // 1..39: city 43 is never struck
            StrikeCities(game, first, event == kEarthquake ? 7 : 3);
            for (int i = 0; i < 4; ++i) struck.push_back(first + i);
            break;
        }
        default:
            GoodWeather(game);
            for (int i = 1; i <= std::min<int>(game.state.ProductionCentreCount, 10); ++i) {
                const int city = game.state.ProductionCentres[i];
                if (city >= 1 && city <= kCities) struck.push_back(city);
            }
            break;
    }
    if (game.observer != nullptr) {
        std::vector<StruckArmies> cities;
        for (const int c : struck) cities.push_back({c, before[c], game.state.Armies[c]});
        game.observer->IslandEventStruck(game, event, cities);
    }
    ClearMessageArea(game);
}

void IslandEvent(Game& game) {
    StrikeIslandEvent(game, ChooseIslandEvent(game));
}

}  // namespace veldoria
