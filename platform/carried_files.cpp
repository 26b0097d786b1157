/*
 * Packs a file into one line of text and reads such a line back. CarryLine compresses the bytes
 * and writes them in Base64 behind the name, the length and a hash, the last two taken from the
 * uncompressed bytes. ParseCarry expects the line without its leading word and goes the other way:
 * it tests the name, the length and the form of the hash before it decodes anything, then compares
 * the unpacked bytes with both values.
 */
#include "platform/carried_files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/chronicle.h"
#include "platform/deflate.h"

namespace veldoria {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Anything outside the alphabet gives -1, '=' included, which is how FromBase64 refuses misplaced
// padding.
int Sextet(char ch) {
    const std::size_t at = kAlphabet.find(ch);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string Hex16(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The next word of text (up to a blank); text keeps what follows the blank.
std::string_view Word(std::string_view& text) {
    // Without a blank, find returns npos and the clamp takes the whole rest, leaving text empty.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return word;
}

}  // namespace

std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0U);
        // A group of n bytes fills n + 1 characters and '=' the rest: the single byte 65 becomes
        // "QQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

std::optional<std::string> FromBase64(std::string_view text, std::size_t limit) {
    // Refuses oversized text before decoding; the 2 allows for padding, which this estimate counts
    // as bytes. With a limit of 1, "QQ==" is estimated at 3 and passes, and the exact test follows
    // at the end.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > limit + 2) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only at the very end, and only one or two of it.
        const int pads =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padded places count as zero bits. In "Q===" only the last two places are padding, so
            // the '=' before them fails in Sextet.
            const int value = k >= 4 - static_cast<std::size_t>(pads) ? 0 : Sextet(text[i + k]);
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        for (int k = 0; k < 3 - pads; ++k) out += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
    }
    if (out.size() > limit) return std::nullopt;
    return out;
}

std::string CarryLine(const CarriedFile& file) {
    return "carry " + file.name + " " + std::to_string(file.bytes.size()) + " " +
           Hex16(HashBytes(file.bytes)) + " " + Base64(ZlibCompress(file.bytes));
}

CarryParse ParseCarry(std::string_view rest) {
    CarryParse parse;
    if (rest == "none") {
        parse.none = true;
        return parse;
    }
    const std::string_view name = Word(rest);
    const std::string_view lengthText = Word(rest);
    const std::string_view check = Word(rest);
    const std::string_view data = rest;
    if (std::find(kCarriedNames.begin(), kCarriedNames.end(), name) == kCarriedNames.end()) {
        parse.error =
            "carry names none of the game's files (VELDORIA.SAV, VELDORIA.SCR, "
            "VELDORIA.CHR)";
        return parse;
    }
    std::size_t length = 0;
    const auto [end, ec] =
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    // from_chars stops at the first non-digit, so the end test refuses "12x"; the upper limit also
    // bounds the decoding limit worked out from length below.
    if (lengthText.empty() || ec != std::errc{} || end != lengthText.data() + lengthText.size() ||
        length > kCarriedFileLimit) {
        parse.error = "carry needs the file's length in bytes (at most 8 MiB)";
        return parse;
    }
    // Capitals are refused because the check is compared as text with Hex16's lower-case digits.
    if (check.size() != 16 ||
        check.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        parse.error = "carry needs the file's check in 16 hex digits";
        return parse;
    }
    // The packed bytes are never much larger than the file itself.
    const std::optional<std::string> packed = FromBase64(data, length + length / 8 + 64);
    std::optional<std::string> bytes =
        packed ? ZlibUncompress(*packed, length) : std::optional<std::string>{};
    // Bad Base64, unpacking that gives no bytes, a wrong length and a wrong hash all end in the
    // same message.
    if (!bytes || bytes->size() != length || Hex16(HashBytes(*bytes)) != check) {
        parse.error = "the file " + std::string(name) + " it carries is damaged";
        return parse;
    }
    parse.file = CarriedFile{std::string(name), std::move(*bytes)};
    return parse;
}

}  // namespace veldoria
