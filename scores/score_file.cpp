#include "scores/score_file.h"

#include <cstdio>
#include <limits>

#include "platform/number_lines.h"

namespace veldoria {

namespace {

// Digits without a leading blank, padded with blanks to 3 characters; longer
// numbers are not cut.
std::string CountText(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 3) text.resize(3, ' ');
    return text;
}

// The level's signed text form behind one blank: two blanks and the digit.
std::string LevelText(int level) {
    if (level == kScoreLevels) return "  ?        ";
    return "  " + std::to_string(level) + std::string(8, ' ');
}

}  // namespace

std::optional<ScoreTable> ParseScoreFile(std::string_view bytes) {
    NumberReader reader(bytes);
    ScoreTable table;
    for (int level = 1; level <= kScoreLevels; ++level) {
        auto won = reader.Next();
        auto lost = reader.Next();
        if (!won || !lost || *won < 0 || *lost < 0) return std::nullopt;
        table.Won[level] = *won;
        table.Lost[level] = *lost;
    }
    if (!reader.AtEnd()) return std::nullopt;
    return table;
}

std::string FormatScoreFile(const ScoreTable& table) {
    std::string out;
    for (int level = 1; level <= kScoreLevels; ++level)
        AppendNumberLine(out, {table.Won[level], table.Lost[level]});
    return out;
}

void AddResult(ScoreTable& table, int level, bool won) {
    if (level < 1 || level > kScoreLevels) return;
    std::int16_t& count = won ? table.Won[level] : table.Lost[level];
    if (count < std::numeric_limits<std::int16_t>::max()) ++count;
}

std::string PercentageText(int won, int lost) {
    std::string text;
    if (won == 0) {
        text = "0";
    } else if (lost == 0) {
        text = "100";
    } else {
        const float share = static_cast<float>(won) * 100.0f / static_cast<float>(won + lost);
        if (share < 0.01f) {
            // The short decimal form would need an exponent here, and its
            // first five characters would read like a far larger share.
            text = "<.01";
        } else {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(share));
            text = buffer;
            if (text.rfind("0.", 0) == 0) text.erase(0, 1);
        }
    }
    text.resize(5, ' ');
    return text + " %";
}

std::string ScoreRowText(int level, int won, int lost) {
    return LevelText(level) + CountText(won) + std::string(6, ' ') + CountText(lost) +
           std::string(8, ' ') + PercentageText(won, lost);
}

}  // namespace veldoria
