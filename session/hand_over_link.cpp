/*
 * Packs a key script into the text of a link and unpacks it again. Going out, the script is
 * compressed, spelled in URL-safe base64 and put behind the mark. Coming in, the text is first
 * sorted into plain script, link or bare data, and the last two go through the same steps in
 * reverse. Failure comes back as an empty optional, with a reason in why from ScriptOfSent.
 */
#include "session/hand_over_link.h"

#include <algorithm>
#include <cstdint>

#include "platform/deflate.h"

namespace veldoria {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Must stay the exact inverse of kAlphabet. The -1 also serves ScriptOfSent as its test for
// characters outside the alphabet.
int Sextet(char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '-') return 62;
    if (ch == '_') return 63;
    return -1;
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // A short last group is filled with zero bytes. For "ab", n is 2 and group is 0x616200,
        // whose top three sextets 24, 22 and 8 give "YWI". The cast to unsigned char keeps a
        // negative char from spreading its sign bits over the bytes before it.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0U);
        // n bytes take n + 1 characters; the padding is left out.
        for (std::size_t k = 0; k <= n; ++k) out += kAlphabet[group >> (18 - 6 * k) & 63];
    }
    return out;
}

std::optional<std::string> FromBase64Url(std::string_view text, std::size_t limit) {
    // A last group of one character holds no whole byte.
    if (text.size() % 4 == 1 || text.size() / 4 * 3 > limit + 2) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::size_t n = std::min<std::size_t>(4, text.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = k < n ? Sextet(text[i + k]) : 0;
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        // n is 2 to 4 here, as a remainder of one was refused above, so bytes is 1 to 3. "YWI"
        // leaves the low eight bits zero and passes; "YWJ" leaves 0x40 there and is refused, so
        // each byte string has one accepted spelling.
        const std::size_t bytes = n - 1;
        // The bits past the last whole byte are zero in a link we wrote.
        if ((group & ((1U << (8 * (3 - bytes))) - 1)) != 0) return std::nullopt;
        for (std::size_t k = 0; k < bytes; ++k)
            out += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
    }
    // The test at the top is only a rough one: with a limit of 4, eight characters pass it, decode
    // to 6 bytes and are refused here.
    if (out.size() > limit) return std::nullopt;
    return out;
}

std::string HandOverLink(std::string_view script) {
    return std::string(kLinkMark) + Base64Url(ZlibCompress(script));
}

std::optional<std::string> ScriptOfSent(std::string_view sent, std::string& why) {
    if (sent.size() > kHandOverLimit) {
        why = "it is larger than 4 MiB";
        return std::nullopt;
    }
    const std::string_view trimmed = Trim(sent);
    // A link is one line, a page's address or nothing before its mark; DATA
    // alone is the alphabet and nothing else.  Anything else is a script
    // (a key script's lines have blanks or a comment's "#").
    std::string_view data;
    // A mark found after a line break belongs to some later line of a script, so it does not make
    // the text a link.
    const std::size_t mark = trimmed.find(kLinkMark);
    if (mark != std::string_view::npos &&
        trimmed.substr(0, mark).find('\n') == std::string_view::npos) {
        data = trimmed.substr(mark + kLinkMark.size());
    } else if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char ch) {
                   return Sextet(ch) >= 0 || ch == '\r' || ch == '\n';
               })) {
        data = trimmed;
    } else {
        // The script goes back untrimmed. Empty or blank text ends here too, and is left for the
        // script's reader to judge.
        return std::string(sent);
    }
    std::string packed;
    for (const char ch : data)
        if (!IsBlank(ch)) packed += ch;
    // Four characters give three bytes, so 4 MiB of sent text decodes to 3 MiB at most. The size
    // that can still run away is the unpacked one, which the next call bounds.
    const std::optional<std::string> stream = FromBase64Url(packed, kHandOverLimit);
    bool tooLarge = false;
    std::optional<std::string> script =
        stream ? ZlibUncompress(*stream, kHandOverLimit, tooLarge) : std::nullopt;
    if (!script)
        why = tooLarge ? "it unpacks to more than 4 MiB"
                       : "it is not whole: the link is cut short or damaged";
    return script;
}

// The first such step wins, and its faction number travels in the step's ticks field.
int NextFactionOf(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Next) return static_cast<int>(step.ticks);
    return 0;
}

}  // namespace veldoria
