// Start-up: the companion files are checked, the title is shown, and the game
// goes on into a new game.
#include <array>
#include <memory>
#include <span>

#include <string>
#include <vector>

#include "game/map_check.h"
#include "game/phases.h"
#include "game/save_file.h"
#include "platform/file_names.h"
#include "platform/pcx.h"

namespace veldoria {

namespace {

// The text screen that names every file the game needs, whichever one is
// missing (the program file is listed but never tested).  Waits for a key.
void ShowMissingFiles(Game& game) {
    Display& display = game.display;
    Input& input = game.input;
    input.BEEP();
    input.WAITTICKS(5);
    input.BEEP();
    display.CLEARSCREEN();
    input.FLUSHKEYS();
    display.TEXTSCREEN("VELDORIA GAME IS MISSING FILES", 10, 10);
    display.TEXTSCREEN("FILES NEEDED:", 12, 10);
    display.TEXTSCREEN("                VELDORIA.EXE", 14, 10);
    for (int i = 0; i < 3; ++i)
        display.TEXTSCREEN("                " + std::string(kPictureFiles[i]), 15 + i, 10);
    display.TEXTSCREEN("  < Press Any Key >", 22, 27);
    input.ANYKEY();
    display.TEXTCOLOR(7, 0);
    display.CLEARSCREEN();
}

// Why a picture cannot be used, or "" when it can: it must be read and
// drawn, and the island map must meet every requirement of the rules.  A
// damaged map would let the deal's flood fills run over the sea or into
// other cities, and the game would play nonsense.
// The picture is read once: its bytes are kept in bytes.
std::string PictureProblem(Game& game, std::string_view name, bool islandMap, std::string& bytes) {
    auto read = game.input.ReadFile(name, kPcxFileLimit);
    if (!read) return "cannot be read, or is larger than any picture";
    bytes = std::move(*read);
    const auto scratch = std::make_unique<Screen>();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (DrawPcx(std::span(data, bytes.size()), *scratch, 0, 0) != 0) return "is not a picture";
    if (!islandMap) return "";
    const mapcheck::RulesReport report = mapcheck::CheckMapRules(scratch->pixels);
    if (report.failures.empty()) return "";
    return "is no island map the game can play on (" + mapcheck::Describe(report.failures.front()) +
           ")";
}

// The files' problem, or "" when all three can be used; then title holds
// the title's bytes and the game the island map's.
std::string CompanionFilesProblem(Game& game, std::string& title) {
    for (const std::string_view name : kPictureFiles) {
        std::string problem;
        if (game.input.FILEEXISTS(name) == 0)
            problem = "is missing or cannot be read";
        else if (name == kTitlePicture)
            problem = PictureProblem(game, name, false, title);
        else if (name == kMapPicture)
            problem = PictureProblem(game, name, true, game.islandMap);
        if (!problem.empty()) {
            game.islandMap.clear();
            return std::string(name) + " " + problem;
        }
    }
    return "";
}

}  // namespace

Phase StartUp(Game& game) {
    // A write killed before its rename leaves a temporary file of the saved
    // game, its record, the score table or one of its backups behind;
    // nothing else ever removes it.
    std::vector<std::string> written = {std::string(kSaveFileName), std::string(kScoreFileName),
                                        std::string(kChronicleFileName)};
    for (int n = 1; n <= kScoreBackups; ++n) written.push_back(ScoreBackupName(n));
    game.input.RemoveLeftovers(written);
    std::string title;
    game.startUpProblem = CompanionFilesProblem(game, title);
    if (!game.startUpProblem.empty()) {
        ShowMissingFiles(game);
        return Phase::End;
    }
    Display& display = game.display;
    display.GRAPHICSMODE();
    display.ShowPicture(title, 0, 0);  // both pictures can be drawn: the status tells nothing
    display.FONT14();
    display.TEXTCELL(" Version 2.0 ", 4, 60, 15, 9);
    game.input.WAITSECONDS(3);
    display.FONT8();
    return Phase::NewGame;
}

}  // namespace veldoria
