#include "platform/input.h"

#include <string>

#include "platform/display.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/pcx.h"
#include "platform/utf8_path.h"

namespace veldoria {

namespace {

// Scan code of the centre key of the numeric pad; hosts deliver it without
// NumLock as character 0 with this scan code.
constexpr std::uint8_t kKeypadCentreScan = 76;
// What the game sees for the keypad centre.
constexpr std::uint8_t kKeypadCentreReported = 255;
// Enhanced keyboards give their grey cursor keys this character.
constexpr std::uint8_t kExtendedCharacter = 224;
// The closing picture stays for about three seconds unless a key ends it.
constexpr int kClosingScreenTicks = 55;
// Ticks counted for one second of WAITSECONDS.
constexpr long long kTicksPerWaitSecond = 18;

// The key as the game sees it: extended keys lose their character 224 and
// the keypad centre reports scan code 255.
KeyEvent GameKey(KeyEvent key) {
    if (key.character == kExtendedCharacter) key.character = 0;
    if (key.character == 0 && key.scan == kKeypadCentreScan) key.scan = kKeypadCentreReported;
    return key;
}

}  // namespace

Input::Input(Host& host, const Screen& screen, std::filesystem::path dir)
    : host_(host), screen_(screen), dir_(std::move(dir)) {}

bool KeyWait::Accepts(char character) const {
    if (kind == Kind::AnyKey) return true;
    if (kind == Kind::City) return (character >= '0' && character <= '9') || character == 13;
    if (kind == Kind::Nothing || character == 0) return false;
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    return keys.find(character) != std::string::npos;
}

KeyWait Input::Idle() const {
    if (listen_.empty()) return {};
    return {KeyWait::Kind::Keys, listen_};
}

void Input::Listen(std::string keys) {
    if (keys == listen_) return;
    listen_ = std::move(keys);
    host_.Waiting(Idle());
}

KeyEvent Input::ReadKey(const KeyWait& wait) {
    host_.Waiting(wait);
    for (;;) {
        host_.Present(screen_);
        if (auto key = host_.TakeKey(Host::KeyRead::Wait)) {
            host_.Waiting(Idle());
            return GameKey(*key);
        }
    }
}

KeyEvent Input::READKEY() {
    KeyWait wait = next_.value_or(KeyWait{KeyWait::Kind::AnyKey, ""});
    next_.reset();
    return ReadKey(wait);
}

char Input::GETKEY(std::string_view valid) {
    std::string keys;
    for (char ch : valid) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (keys.find(ch) == std::string::npos) keys += ch;
    }
    const KeyWait wait =
        valid.empty() ? KeyWait{KeyWait::Kind::AnyKey, ""} : KeyWait{KeyWait::Kind::Keys, keys};
    next_.reset();
    for (;;) {
        const KeyEvent key = ReadKey(wait);
        if (key.character == 0) continue;
        char ch = static_cast<char>(key.character);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (valid.empty() || valid.find(ch) != std::string_view::npos) return ch;
    }
}

void Input::ANYKEY() {
    // Any key goes on; a hand-over screen said whose it is through Expect.
    KeyWait wait{KeyWait::Kind::AnyKey, ""};
    if (next_) wait.handOver = next_->handOver;
    next_.reset();
    ReadKey(wait);
}

std::string Input::POLLKEY() {
    // The host shows the screen at every look at the keyboard, so a game
    // watched at full speed, which never waits, is still seen as it goes.
    host_.Present(screen_);
    auto key = host_.TakeKey(Host::KeyRead::Poll);
    if (!key) return "";
    const KeyEvent game = GameKey(*key);
    // A key without a character reads as character 0 followed by its scan
    // code, so it is never mistaken for a key that has one.
    if (game.character == 0) return std::string{'\0', static_cast<char>(game.scan)};
    return std::string(1, static_cast<char>(game.character));
}

void Input::FLUSHKEYS() {
    while (host_.TakeKey(Host::KeyRead::Flush)) {
    }
}

void Input::WaitOneTick() {
    host_.Present(screen_);
    const std::uint32_t start = host_.Ticks();
    while (host_.Ticks() == start) host_.WaitForTick();
}

void Input::WAITSECONDS(int n) {
    for (long long i = 0; i < n * kTicksPerWaitSecond; ++i) WaitOneTick();
}

void Input::WAITTICKS(int n) {
    for (int i = 0; i < n; ++i) WaitOneTick();
}

void Input::TONE(int frequency, float duration) {
    host_.Sound(frequency, duration);
}

void Input::BEEP() {
    host_.Beep();
}

std::filesystem::path Input::PathOf(std::string_view name) const {
    return dir_ / name;
}

int Input::FILEEXISTS(std::string_view name) const {
    return files::CanRead(PathOf(name)) ? -1 : 0;
}

files::Entry Input::Probe(std::string_view name) const {
    return files::Probe(PathOf(name));
}

files::ReadResult Input::Read(std::string_view name, std::size_t limit) const {
    return files::ReadWhole(PathOf(name), limit);
}

std::optional<std::string> Input::ReadFile(std::string_view name, std::size_t limit) const {
    files::ReadResult result = Read(name, limit);
    if (result.status != files::ReadStatus::Ok) return std::nullopt;
    return std::move(result.content);
}

bool Input::WriteFile(std::string_view name, std::string_view content) const {
    return files::WriteWhole(PathOf(name), content);
}

bool Input::WriteFile(std::string_view name, std::string_view content,
                      std::string_view modeOf) const {
    return files::WriteWhole(PathOf(name), content, files::Permissions(PathOf(modeOf)));
}

void Input::RemoveLeftovers(std::string_view name) const {
    files::RemoveStaleTemporaries(PathOf(name));
}

void Input::RemoveLeftovers(const std::vector<std::string>& names) const {
    files::RemoveStaleTemporaries(dir_, names);
}

files::UpdateLock Input::LockFiles() const {
    files::UpdateLock lock(PathOf(kLockFileName), lockPatience_);
    // The game's screen says only SAVE FAILED (or nothing, for a result):
    // the host tells the player which file stands in the way.
    using Failure = files::UpdateLock::Failure;
    const std::string name = std::string(kLockFileName);
    switch (lock.failure()) {
        case Failure::NotAFile:
            host_.FileProblem("Nothing can be saved: the lock file " + name + " in " +
                              Utf8Text(dir_) +
                              " is not a regular file (a folder, a FIFO or a link); remove it");
            break;
        case Failure::CannotOpen:
            host_.FileProblem("Nothing can be saved: the lock file " + name + " in " +
                              Utf8Text(dir_) + " cannot be made or opened");
            break;
        case Failure::Held:
            host_.FileProblem("Nothing was saved: another game held the lock file " + name +
                              " in " + Utf8Text(dir_) + " too long");
            break;
        case Failure::None:
            break;
    }
    return lock;
}

bool Input::DeleteFile(std::string_view name) const {
    return files::Remove(PathOf(name));
}

void Input::RESEED() {
    // A game played by hand-over never reads the clock for its dice.
    if (random_.FollowsGame())
        random_.MixGame();
    else
        random_.Mix(ReseedSeconds(host_.Ticks()));
}

void Input::ReseedFromTimer() {
    if (random_.FollowsGame())
        random_.MixGame();
    else
        random_.Mix(TimerSeconds(host_.Ticks()));
}

void Input::RUNPROGRAM(std::string_view name, Display& display) {
    // The named file is never run.  A picture is shown as the closing
    // screen; anything else, or a missing file, ends the game at once.
    const auto content = ReadFile(name, kPcxFileLimit);
    if (!content || content->empty() || static_cast<unsigned char>((*content)[0]) != 10) return;
    if (!display.screen().graphics) display.GRAPHICSMODE();
    display.ShowPicture(*content, 0, 0);
    // Any key ends the closing picture, whatever the game listened for
    // before (the watcher's "#"); once it is gone the game takes nothing.
    listen_.clear();
    host_.Waiting({KeyWait::Kind::AnyKey, ""});
    for (int tick = 0; tick < kClosingScreenTicks; ++tick) {
        host_.Present(screen_);
        if (host_.TakeKey(Host::KeyRead::Poll)) break;
        WaitOneTick();
    }
    host_.Waiting(Idle());
}

}  // namespace veldoria
