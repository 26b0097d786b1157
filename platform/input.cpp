#include "platform/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/display.h"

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

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Write all of data to fd, riding out interrupted and partial writes.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Create a temporary file beside target that no other file has; -1 when
// none can be made.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Make the rename itself last through a power cut; a failure here leaves
// the new file in place, so it is not an error.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Input::Input(Host& host, const Screen& screen, std::filesystem::path dir)
    : host_(host), screen_(screen), dir_(std::move(dir)) {}

KeyEvent Input::READKEY() {
    for (;;) {
        host_.Present(screen_);
        if (auto key = host_.TakeKey(Host::KeyRead::Wait)) return GameKey(*key);
    }
}

char Input::GETKEY(std::string_view valid) {
    for (;;) {
        const KeyEvent key = READKEY();
        if (key.character == 0) continue;
        char ch = static_cast<char>(key.character);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (valid.empty() || valid.find(ch) != std::string_view::npos) return ch;
    }
}

void Input::ANYKEY() {
    READKEY();
}

std::string Input::POLLKEY() {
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
    const std::filesystem::path path = PathOf(name);
    if (!IsRegularFile(path)) return 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    ::close(fd);
    return -1;
}

std::optional<std::string> Input::ReadFile(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    if (!IsRegularFile(path)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool Input::WriteFile(std::string_view name, std::string_view content) const {
    const std::filesystem::path target = PathOf(name);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

bool Input::DeleteFile(std::string_view name) const {
    return ::unlink(PathOf(name).c_str()) == 0;
}

void Input::RESEED() {
    random_.Mix(ReseedSeconds(host_.Ticks()));
}

void Input::ReseedFromTimer() {
    random_.Mix(TimerSeconds(host_.Ticks()));
}

void Input::RUNPROGRAM(std::string_view name, Display& display) {
    // The named file is never run.  A picture is shown as the closing
    // screen; anything else, or a missing file, ends the game at once.
    const auto content = ReadFile(name);
    if (!content || content->empty() || static_cast<unsigned char>((*content)[0]) != 10) return;
    if (!display.screen().graphics) display.GRAPHICSMODE();
    display.SHOWPCX(name, 0, 0);
    for (int tick = 0; tick < kClosingScreenTicks; ++tick) {
        host_.Present(screen_);
        if (host_.TakeKey(Host::KeyRead::Poll)) return;
        WaitOneTick();
    }
}

}  // namespace veldoria
