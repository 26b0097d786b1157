// A game played from different devices, on the page: the game sent to this
// visit (handover.js lays out its link before main runs), and the offer to
// send the game on at each person's hand-over screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "frontend/web/web_host.h"
#include "platform/host.h"
#include "session/hand_over.h"
#include "session/play.h"

namespace veldoria::web {

// The game this visit was sent (a #game= link, or what Files > Open a game
// sent to you read), opened for play in its folder in dir: nothing when
// none was sent, else the game or why it is refused.
std::optional<std::variant<OpenedHandOver, std::string>> OpenSentGame(
    const std::filesystem::path& dir);

// At a person's hand-over screen in a game played by hand-over, hands the
// page the link that sends the game on, and keeps that hand-over in the
// game's folder as the game's last; the page takes its box away once the
// game waits for something else.
class HandOverOffer final : public BetweenWaits {
  public:
    // host: the game's live host, whose clock stamps the hand-over's key.
    HandOverOffer(Host& host, PlayedGame& played, std::filesystem::path dir);
    // What the game waits for now (the host's every Waiting).
    void Waiting(const KeyWait& wait);
    // Keeps the hand-over offered: its write yields, so it waits for the
    // first pause between two of the game's waits.
    void Service() override;

  private:
    Host& host_;
    PlayedGame& played_;
    std::filesystem::path dir_;  // the player's game directory
    int offered_ = 0;            // the faction whose hand-over the page offers
    std::optional<std::string> toKeep_;
};

}  // namespace veldoria::web
