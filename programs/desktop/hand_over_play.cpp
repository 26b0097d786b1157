#include "programs/desktop/hand_over_play.h"

#include <iostream>
#include <variant>

#include "frontend/sdl/console.h"
#include "frontend/sdl/data_home.h"
#include "frontend/sdl/hand_over_file.h"
#include "game/players.h"
#include "platform/files.h"
#include "platform/island_numbers.h"
#include "platform/utf8_path.h"
#include "programs/desktop/watch.h"
#include "session/hand_over.h"

namespace veldoria::desktop {

namespace fs = std::filesystem;

namespace {

// The most a sent file is read: a link to the largest hand-over (its
// packed bytes in base64, four characters for three), with room for the
// page's address and blanks around it.
constexpr std::size_t kSentFileLimit = kHandOverLimit / 3 * 4 + 64 * 1024;

// The round of the turn that comes next: the turn in progress is the one
// whose hand-over screen shows.
int RoundOfNextTurn(const PlayedGame& played) {
    const Chronicle now = played.chronicler.Now(played.game);
    return now.turns.empty() ? 1 : now.turns.back().round;
}

}  // namespace

std::optional<std::string> ReadSentGame(const fs::path& file, bool console) {
    files::ReadResult read = files::ReadWhole(file, kSentFileLimit);
    if (read.status != files::ReadStatus::Ok) {
        ReportError("veldoria: cannot read " + Utf8Text(file) + ": " + WhyUnreadable(read.status),
                    console);
        return std::nullopt;
    }
    // The refusal says what the game cannot open, after the file's name.
    const auto handOver = ReadHandOver(read.content);
    if (const std::string* why = std::get_if<std::string>(&handOver)) {
        ReportError("veldoria: " + Utf8Text(file) + ": " + *why, console);
        return std::nullopt;
    }
    return std::move(read.content);
}

std::string SendOnOffer(int faction) {
    return std::string("Send the game on to the ") +
           FactionName[static_cast<std::size_t>(faction)] +
           "? Enter, or a click here, saves it as a file to send and puts its link on the "
           "clipboard; any other key plays on at this device.";
}

std::uint64_t HandOverIdOf(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::HandOver) return step.id;
    return 0;
}

void SendOn(SdlHost& host, PlayedGame& played, const fs::path& gameFolder, const fs::path& dir,
            int faction) {
    const std::string script = HandOverScript(played.recording, faction, host.Ticks());
    const auto handOver = ReadHandOver(script);
    if (const std::string* why = std::get_if<std::string>(&handOver)) {
        host.FileProblem("the game cannot be sent on: " + *why);
        return;
    }
    // Kept first: the next hand-over that comes back is told against it.
    if (!KeepHandOver(gameFolder, std::get<HandOver>(handOver)))
        host.FileProblem("the hand-over could not be kept in " + Utf8Text(gameFolder));
    const std::string link = HandOverLink(script);
    const std::string name =
        HandOverFileName(played.game.handOverId, RoundOfNextTurn(played), PlayerKey(faction));
    fs::path file;
    if (const fs::path downloads = DownloadsDirectory(); !downloads.empty())
        file = SaveHandOverFile(downloads, name, link + "\n");
    if (file.empty()) file = SaveHandOverFile(dir, name, link + "\n");
    const bool copied = host.ToClipboard(link);
    const std::string who = FactionName[static_cast<std::size_t>(faction)];
    if (file.empty()) {
        host.FileProblem("the hand-over to the " + who + " could not be saved" +
                         (copied ? "; its link is on the clipboard" : ""));
        return;
    }
    std::cout << "Hand-over saved to " << Utf8Text(file) << std::endl;
    host.Tell("The game is saved for the " + who + " in " + Utf8Text(file) +
              (copied ? ", and its link is on the clipboard" : "") +
              ". Send it on; any key plays on here.");
}

}  // namespace veldoria::desktop
