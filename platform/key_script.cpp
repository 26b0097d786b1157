/*
 * Turns the text of a key script into a list of steps, and turns keys, ticks and ids back into
 * script text. ParseScript walks the lines and hands each directive but next to ParseLine, which
 * appends steps to one vector. That vector is also the memory of the parse: rules on order and
 * repeats are checked by looking back through the steps already in it. The first bad line throws a
 * ScriptError, so a caller gets the whole list or none. KeyName and ClockText try their candidates
 * through KeyByName and ParseClock, so reading and writing must change together.
 */
#include "platform/key_script.h"

#include "platform/chronicle.h"
#include "platform/us_keyboard.h"

#include <cstdio>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace veldoria {

namespace {

// The key is the pair of character and scan code, and both count: Up is {0, 72} and Ext224 is
// {224, 72}, alike in scan code alone.
struct NamedKey {
    std::string_view name;
    KeyEvent key;
};

// Keys without a printable character of their own, with their PC scan codes.
constexpr std::array<NamedKey, 29> kNamedKeys = {{
    {"Enter", {13, 28}},
    {"Esc", {27, 1}},
    {"Space", {32, 57}},
    {"Backspace", {8, 14}},
    {"Tab", {9, 15}},
    {"Up", {0, 72}},
    {"Down", {0, 80}},
    {"Left", {0, 75}},
    {"Right", {0, 77}},
    {"Home", {0, 71}},
    {"End", {0, 79}},
    {"PgUp", {0, 73}},
    {"PgDn", {0, 81}},
    {"Ins", {0, 82}},
    {"Del", {0, 83}},
    {"F1", {0, 59}},
    {"F2", {0, 60}},
    {"F3", {0, 61}},
    {"F4", {0, 62}},
    {"F5", {0, 63}},
    {"F6", {0, 64}},
    {"F7", {0, 65}},
    {"F8", {0, 66}},
    {"F9", {0, 67}},
    {"F10", {0, 68}},
    {"F11", {0, 133}},
    {"F12", {0, 134}},
    // The centre of the numeric pad without NumLock, as a keyboard gives it;
    // the game's READKEY reports it with scan code 255.
    {"KeypadCentre", {0, 76}},
    // The grey Up key of an enhanced keyboard, which gives character 224.
    {"Ext224", {224, 72}},
}};

// Ignores case, so "enter" finds Enter. The sizes are compared first because std::equal reads b
// for the whole length of a, and the casts keep bytes above 127 from reaching tolower as negative
// values, which is undefined.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The whole text must be the number: "12x" stops short of the end and fails, as do an empty text,
// a leading blank or plus sign, and a value too large for T, such as 4294967296 for 32 bits. With
// the unsigned types used here a minus sign fails too.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// "CHAR:SCAN", both 0..255: any raw key a keyboard can give.
std::optional<KeyEvent> RawKey(std::string_view name) {
    // Splits at the first colon; a second one lands in the scan part and makes it fail as a
    // number. "0:72" gives character 0 and scan code 72, the same key as Up.
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto character = WholeNumber<unsigned>(name.substr(0, colon));
    auto scan = WholeNumber<unsigned>(name.substr(colon + 1));
    // The range is checked while the values are still unsigned int; after the casts to 8 bits, 256
    // would pass as 0.
    if (!character || !scan || *character > 255 || *scan > 255) return std::nullopt;
    return KeyEvent{static_cast<std::uint8_t>(*character), static_cast<std::uint8_t>(*scan)};
}

// The result is a view into the same characters, so it lives no longer than the text it was cut
// from.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Split off the first word of text; text keeps the rest, leading blanks gone.
std::string_view FirstWord(std::string_view& text) {
    // Without a blank, find_first_of gives npos and min turns it into the full length, so the last
    // word leaves text empty. The text must come in with no leading blank, or the word is empty.
    // "65 key Enter" gives "65" and leaves "key Enter".
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    std::string_view word = text.substr(0, end);
    text = Trim(text.substr(end));
    return word;
}

// The steps that end the head of a script: players and handover are refused once one of them has
// been read. A type line counts as well, since its steps are of kind Key.
bool IsKeyOrWait(ScriptStep::Kind kind) {
    return kind == ScriptStep::Key || kind == ScriptStep::KeyAt || kind == ScriptStep::KeyAtPoll ||
           kind == ScriptStep::Wait;
}

// Shared by key, type, at and poll. The last two overwrite the kind and set ticks afterwards. Only
// the KeyEvent is stored, not the name, so the name may be a view of a short-lived character.
ScriptStep KeyStep(std::uint64_t line, std::string_view name) {
    auto key = KeyByName(name);
    if (!key) throw ScriptError(line, "no key named " + QuoteForMessage(name));
    ScriptStep step;
    step.kind = ScriptStep::Key;
    step.key = *key;
    step.line = line;
    return step;
}

// A carry line: only in the head (among the clock lines, before any key or
// wait), each file once, and `carry none` alone.
ScriptStep CarryStep(std::uint64_t line, std::string_view rest,
                     const std::vector<ScriptStep>& before) {
    CarryParse parse = ParseCarry(rest);
    if (!parse.error.empty()) throw ScriptError(line, parse.error);
    for (const ScriptStep& step : before) {
        // Stricter than IsKeyOrWait: a players, handover or uncarried line before a carry line is
        // refused too, so carry lines come ahead of those.
        if (step.kind != ScriptStep::Clock && step.kind != ScriptStep::Carry)
            throw ScriptError(line, "carry stands after the first key: it belongs to the head");
        if (step.kind != ScriptStep::Carry) continue;
        // A Carry step with a null carried pointer is `carry none`. The test works both ways: none
        // after any earlier carry line, and any carry line after an earlier none, a second none
        // included.
        if (parse.none || !step.carried)
            throw ScriptError(line, "carry none stands with the files carried");
        if (step.carried->name == parse.file.name)
            throw ScriptError(line, "the file " + parse.file.name + " is carried twice");
    }
    ScriptStep step;
    step.kind = ScriptStep::Carry;
    step.line = line;
    // The file is moved out of parse only here, because the loop above still compares its name.
    // The shared pointer to const lets copies of the step share one file.
    if (!parse.none) step.carried = std::make_shared<const CarriedFile>(std::move(parse.file));
    return step;
}

// A handover line: in the head, after the players line, once.  Whether
// the players are several is for the game's set-up to say.
ScriptStep HandOverStep(std::uint64_t line, std::string_view rest,
                        const std::vector<ScriptStep>& before) {
    // ParseHexWord wants exactly 16 characters, so anything written behind the id fails here as
    // well.
    const std::optional<std::uint64_t> id = ParseHexWord(rest);
    if (!id || *id == 0)
        throw ScriptError(line,
                          "handover needs the game's id: 16 lowercase hex digits, not all zero");
    bool players = false;
    for (const ScriptStep& step : before) {
        if (step.kind == ScriptStep::HandOver)
            throw ScriptError(
                line, "handover is given twice (first at line " + std::to_string(step.line) + ")");
        if (IsKeyOrWait(step.kind))
            throw ScriptError(line, "handover must stand before the first key or wait");
        players = players || step.kind == ScriptStep::Players;
    }
    if (!players)
        throw ScriptError(line,
                          "handover needs a players line before it naming two or more factions");
    ScriptStep step;
    step.kind = ScriptStep::HandOver;
    step.line = line;
    step.id = *id;
    return step;
}

// The next line of a hand-over, whose check is of every byte before it.
ScriptStep NextStep(std::uint64_t line, std::string_view rest, std::string_view before) {
    // FirstWord shortens this function's own copy of rest, which leaves just the check for
    // ParseHexWord. The faction name is compared with its case.
    const std::string_view name = FirstWord(rest);
    int faction = 0;
    for (int f = 1; f <= kFactions; ++f)
        if (FactionKey(f) == name) faction = f;
    const std::optional<std::uint64_t> check = ParseHexWord(rest);
    if (faction == 0 || !check)
        throw ScriptError(line,
                          "expected: next FACTION CHECK (olympians, calydonians, argonauts or "
                          "titans, then 16 lowercase hex digits)");
    // The hash covers the raw bytes, comments, blank lines and line ends included. Changing CR LF
    // to LF earlier in the script is enough to make the check fail.
    if (HashBytes(before) != *check)
        throw ScriptError(line, "the hand-over is not whole: its check does not match");
    ScriptStep step;
    step.kind = ScriptStep::Next;
    step.line = line;
    // The faction number 1..4 travels in ticks, which for other kinds holds a time or a count.
    step.ticks = static_cast<std::uint32_t>(faction);
    step.id = *check;
    return step;
}

// One directive line, already trimmed and not a comment; appends its steps.
void ParseLine(std::uint64_t line, std::string_view text, std::string_view rawRest,
               std::vector<ScriptStep>& steps) {
    // From here on text is what follows the directive word, without blanks at either end. Hence
    // `key` cannot take a literal blank and needs the name Space; only type reads rawRest, where
    // blanks survive.
    const std::string_view word = FirstWord(text);
    ScriptStep step;
    step.line = line;
    if (word == "key") {
        if (text.empty()) throw ScriptError(line, "key needs a key name");
        steps.push_back(KeyStep(line, text));
    } else if (word == "type") {
        if (rawRest.empty()) throw ScriptError(line, "type needs a text");
        // One Key step for each character, all with the same line number. A tab or a byte outside
        // printable ASCII has no one-character key name, so it throws.
        for (char ch : rawRest) steps.push_back(KeyStep(line, std::string_view(&ch, 1)));
    } else if (word == "wait") {
        auto ticks = WholeNumber<std::uint32_t>(text);
        if (!ticks) throw ScriptError(line, "wait needs a number of ticks");
        // A longer wait would hold a watch of the recording for days.
        if (*ticks > kTicksPerDay)
            throw ScriptError(line, "wait is longer than a day (at most " +
                                        std::to_string(kTicksPerDay) + " ticks)");
        step.kind = ScriptStep::Wait;
        step.ticks = *ticks;
        steps.push_back(step);
    } else if (word == "clock") {
        auto ticks = ParseClock(text);
        if (!ticks) throw ScriptError(line, "clock needs a time HH:MM:SS.ss");
        step.kind = ScriptStep::Clock;
        step.ticks = *ticks;
        steps.push_back(step);
    } else if (word == "at") {
        auto tick = WholeNumber<std::uint32_t>(FirstWord(text));
        // Ticks of the day count from 0, so kTicksPerDay itself is refused here, while wait, being
        // a length, accepts it.
        if (!tick || *tick >= kTicksPerDay) throw ScriptError(line, "at needs a tick of the day");
        if (FirstWord(text) != "key" || text.empty())
            throw ScriptError(line, "expected: at TICK key NAME");
        // KeyStep returns a fresh step that replaces the one prepared above, so kind and ticks
        // must be set after this call.
        step = KeyStep(line, text);
        step.kind = ScriptStep::KeyAt;
        step.ticks = *tick;
        steps.push_back(step);
    } else if (word == "poll") {
        auto poll = WholeNumber<std::uint32_t>(FirstWord(text));
        if (!poll || *poll == 0) throw ScriptError(line, "poll needs a number from 1");
        if (FirstWord(text) != "key" || text.empty())
            throw ScriptError(line, "expected: poll N key NAME");
        step = KeyStep(line, text);
        step.kind = ScriptStep::KeyAtPoll;
        step.ticks = *poll;
        steps.push_back(step);
    } else if (word == "players") {
        // A head line: the game is set up with it before the first key.
        if (text.empty()) throw ScriptError(line, "players needs a list of factions");
        // Clock, carry and uncarried lines may stand before players; the list itself is stored
        // without being checked.
        for (const ScriptStep& before : steps) {
            if (before.kind == ScriptStep::Players)
                throw ScriptError(line, "players is given twice (first at line " +
                                            std::to_string(before.line) + ")");
            if (IsKeyOrWait(before.kind))
                throw ScriptError(line, "players must stand before the first key or wait");
        }
        step.kind = ScriptStep::Players;
        step.text = std::string(text);
        steps.push_back(step);
    } else if (word == "handover") {
        steps.push_back(HandOverStep(line, text, steps));
    } else if (word == "carry") {
        steps.push_back(CarryStep(line, text, steps));
    } else if (word == "uncarried") {
        if (std::find(kCarriedNames.begin(), kCarriedNames.end(), text) == kCarriedNames.end())
            throw ScriptError(line, "uncarried names none of the game's files");
        step.kind = ScriptStep::Uncarried;
        // Has a name but no contents, and carried is not null, so code looking for carried files
        // must test the kind and not just the pointer.
        step.carried = std::make_shared<const CarriedFile>(CarriedFile{std::string(text), {}});
        steps.push_back(step);
    } else {
        throw ScriptError(line, "unknown directive " + QuoteForMessage(word));
    }
}

}  // namespace

// Tries a single character first, then the named keys, then CHAR:SCAN. Single characters keep
// their case, so "a" and "A" are different keys, while the names ignore it. A lone digit is the
// character's key, never a raw code.
std::optional<KeyEvent> KeyByName(std::string_view name) {
    if (name.size() == 1) {
        const auto ch = static_cast<unsigned char>(name[0]);
        if (ch < 32 || ch > 126) return std::nullopt;
        return KeyEvent{ch, UsScanCodeOf(static_cast<char>(ch))};
    }
    for (const NamedKey& named : kNamedKeys)
        if (SameName(named.name, name)) return named.key;
    return RawKey(name);
}

// True for `carry none` too, where CarriedFiles returns an empty list; an empty list alone
// therefore does not tell whether the script carries files.
bool CarriesFiles(const std::vector<ScriptStep>& steps) {
    return std::any_of(steps.begin(), steps.end(),
                       [](const ScriptStep& step) { return step.kind == ScriptStep::Carry; });
}

std::vector<CarriedFile> CarriedFiles(const std::vector<ScriptStep>& steps) {
    std::vector<CarriedFile> files;
    // The pointer test skips `carry none`, and the kind test skips uncarried, whose step also
    // points to a file.
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Carry && step.carried) files.push_back(*step.carried);
    return files;
}

std::string HexWord(std::uint64_t value) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, taking the lowest four bits each time; the leading zeros stay from the
    // initial text, so 255 gives fourteen zeros and "ff".
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 15];
    return text;
}

// Capital letters and shorter texts are refused, so each value has one spelling, the one HexWord
// writes. Sixteen digits of four bits fill the 64-bit value exactly and cannot overflow it.
std::optional<std::uint64_t> ParseHexWord(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char ch : text) {
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::uint32_t> ParseClock(std::string_view text) {
    // HH:MM:SS with an optional fraction of one or two digits.
    if (text.size() < 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    auto hours = WholeNumber<unsigned>(text.substr(0, 2));
    auto minutes = WholeNumber<unsigned>(text.substr(3, 2));
    auto seconds = WholeNumber<unsigned>(text.substr(6, 2));
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    unsigned hundredths = 0;
    if (text.size() > 8) {
        // The size is at least 9 here, so substr cannot throw; a text ending in the point gives an
        // empty fraction and is refused.
        const std::string_view fraction = text.substr(9);
        if (text[8] != '.' || fraction.empty() || fraction.size() > 2) return std::nullopt;
        auto digits = WholeNumber<unsigned>(fraction);
        if (!digits || fraction.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // One digit means tenths: ".5" is 50 hundredths, while ".05" is 5.
        hundredths = fraction.size() == 1 ? *digits * 10 : *digits;
    }
    const std::uint64_t total =
        ((std::uint64_t{*hours} * 60 + *minutes) * 60 + *seconds) * 100 + hundredths;
    // The tick nearest the time: ticks = round(seconds x 1193182 / 65536).
    // The PC's day has 1573040 ticks, a little under 24 hours at that rate,
    // so the last moments before midnight all fall on its last tick.
    const std::uint64_t scaledDenominator = 65536ULL * 100;
    // Doubling both sides and adding the denominator once rounds to the nearest tick in whole
    // numbers. One second is 100 hundredths, or 18.2 ticks, and gives 18. The largest product is
    // about 2 x 10^13, which needs the 64-bit type.
    const std::uint64_t ticks = (total * 1193182 * 2 + scaledDenominator) / (2 * scaledDenominator);
    // 23:59:59.99 comes out as 1573042 and is held to 1573039, so the result is always a valid
    // tick of the day.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ticks, kTicksPerDay - 1));
}

std::string KeyName(KeyEvent key) {
    // The blank is left out, as it would be trimmed off a key line; it gets the name Space below.
    // A character is used only if its scan code matches too: character 56 with scan code 72 is not
    // the "8" of the main keys and is written "56:72".
    if (key.character > 32 && key.character < 127) {
        const std::string name(1, static_cast<char>(key.character));
        if (KeyByName(name) == key) return name;
    }
    // Only these five names are tried, so other named keys come out raw: Up is "0:72" and F1 is
    // "0:59". KeyByName reads those back to the same events.
    for (const char* name : {"Enter", "Space", "Esc", "Backspace", "Tab"})
        if (KeyByName(name) == key) return name;
    return std::to_string(key.character) + ":" + std::to_string(key.scan);
}

std::string ClockText(std::uint32_t ticks) {
    // Wraps a count that runs past midnight, so kTicksPerDay gives the text of tick 0.
    ticks %= kTicksPerDay;
    // About 5.5 hundredths of a second to a tick: the hundredths nearest the
    // tick, then the first of its neighbours that reads back as the tick.
    const long long guess = static_cast<long long>(ticks) * 6553600 / 1193182;
    // Starts below the guess because rounding lets a tick begin up to half its length earlier. For
    // tick 1 the guess is 5 and the search starts at 2: 00:00:00.02 reads back as 0, and
    // 00:00:00.03 as 1, so that one is returned.
    for (long long h = guess - 3; h <= guess + 8; ++h) {
        // Near midnight the window reaches outside the day; 8640000 is the number of hundredths in
        // 24 hours.
        if (h < 0 || h >= 8640000) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", h / 360000, h / 6000 % 60,
                      h / 100 % 60, h % 100);
        if (ParseClock(text) == ticks) return text;
    }
    return "23:59:59.99";  // the last tick of the day, where late times all fall
}

std::string QuoteForMessage(std::string_view text) {
    // Counts bytes of the input, not of the result: 60 control bytes become 240 characters between
    // the quotes.
    constexpr std::size_t kShown = 60;
    std::string quoted = "'";
    for (const char ch : text.substr(0, kShown)) {
        // Without the cast, a byte above 127 could be negative where char is signed, and the shift
        // below would index before the start of kHex.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 32 && byte < 127) {
            quoted += ch;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
        }
    }
    quoted += "'";
    if (text.size() > kShown) quoted += "...";
    return quoted;
}

std::vector<ScriptStep> ParseScript(std::string_view text) {
    // Kept unshortened so that the offset of each line can be worked out, which NextStep needs for
    // the bytes before it.
    const std::string_view whole = text;
    std::vector<ScriptStep> steps;
    std::uint64_t line = 0;
    std::uint64_t nextLine = 0;  // the line of the hand-over's next, once read
    while (!text.empty()) {
        // Blank and comment lines count as well, so the numbers in messages match the script as an
        // editor shows it.
        ++line;
        const std::size_t start = whole.size() - text.size();
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view raw = text.substr(0, end);
        // The last line may lack a newline; min keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view trimmed = Trim(raw);
        if (trimmed.empty()) continue;
        // Stands before the comment test on purpose of order: after a next line even a comment is
        // an error.
        if (nextLine != 0)
            throw ScriptError(line, "only blank lines may follow the next line (line " +
                                        std::to_string(nextLine) + ")");
        // Only a line that begins with # is a comment. Behind a directive the # is part of its
        // text: `key #` presses that key, and `key Enter # x` names no key.
        if (trimmed.front() == '#') continue;
        // Handled here and not in ParseLine because the check needs the text before the line.
        // FirstWord works on a copy, so trimmed is still whole for the other directives.
        if (std::string_view rest = trimmed; FirstWord(rest) == "next") {
            steps.push_back(NextStep(line, rest, whole.substr(0, start)));
            nextLine = line;
            continue;
        }
        // type keeps its text as written after the single blank behind it.
        std::string_view rawRest;
        const std::size_t typeAt = raw.find("type");
        // Only a blank right after the word counts, so `type` followed by a tab leaves rawRest
        // empty and is refused. As raw is not trimmed, "type  a " with two blanks and one behind
        // gives Space, a, Space.
        if (trimmed.starts_with("type ") && typeAt != std::string_view::npos)
            rawRest = raw.substr(typeAt + 5);
        ParseLine(line, trimmed, rawRest, steps);
    }
    return steps;
}

}  // namespace veldoria
