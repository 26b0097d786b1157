#include "platform/deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace veldoria {

namespace {

constexpr int kWindow = 32768;  // farthest a match may reach back
constexpr int kMinMatch = 3;    // shorter repeats cost more than literals
constexpr int kMaxMatch = 258;  // longest match deflate can say
constexpr int kHashBits = 15;
constexpr int kMaxChain = 128;  // candidates tried a position: bounds the time on noise
constexpr int kEndOfBlock = 256;

// The first length of each length code 257..285 and its count of extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The first distance of each distance code 0..29 and its count of extra bits.
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits into bytes, the least significant first, as deflate packs them.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void Put(std::uint32_t value, int count) {
        bits_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // A Huffman code goes in from its most significant bit.
    void PutCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1U) << (length - 1 - i);
        Put(reversed, length);
    }
    void Finish() {
        if (count_ > 0) Put(0, 8 - count_);
    }

  private:
    std::string& out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// A literal, the end of the block or a length code (0..287) in the fixed codes.
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xC0 + symbol - 280, 8);
    }
}

// The code whose range holds value: the last base not above it.
template <std::size_t N>
int CodeFor(const std::array<int, N>& bases, int value) {
    return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) -
           1;
}

void PutMatch(BitWriter& bits, int length, int distance) {
    const int l = CodeFor(kLengthBase, length);
    PutSymbol(bits, 257 + l);
    bits.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    const int d = CodeFor(kDistanceBase, distance);
    bits.PutCode(static_cast<std::uint32_t>(d), 5);
    bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// Earlier positions with the same three bytes, newest first, over the window.
class MatchFinder {
  public:
    explicit MatchFinder(std::string_view data)
        : data_(data), head_(std::size_t{1} << kHashBits, -1), previous_(kWindow, -1) {}

    // Remember position i (it needs three bytes from i on).
    void Insert(int i) {
        if (i + kMinMatch > static_cast<int>(data_.size())) return;
        const std::size_t h = Hash(i);
        previous_[static_cast<std::size_t>(i % kWindow)] = head_[h];
        head_[h] = i;
    }

    // The longest earlier repeat of the bytes at i: its length (0 for none)
    // and how far back it starts.
    std::pair<int, int> Longest(int i) const {
        const int size = static_cast<int>(data_.size());
        const int limit = std::min(kMaxMatch, size - i);
        int bestLength = 0, bestDistance = 0;
        if (limit < kMinMatch) return {0, 0};
        int candidate = head_[Hash(i)];
        for (int tries = 0; candidate >= 0 && i - candidate <= kWindow && tries < kMaxChain;
             ++tries) {
            int length = 0;
            while (length < limit && data_[candidate + length] == data_[i + length]) ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = i - candidate;
                if (length == limit) break;
            }
            const int next = previous_[static_cast<std::size_t>(candidate % kWindow)];
            if (next >= candidate) break;  // that slot was reused by a newer position
            candidate = next;
        }
        if (bestLength < kMinMatch) return {0, 0};
        return {bestLength, bestDistance};
    }

  private:
    std::size_t Hash(int i) const {
        const auto at = [&](int k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(data_[i + k]));
        };
        return ((at(0) << 10) ^ (at(1) << 5) ^ at(2)) & ((1U << kHashBits) - 1);
    }

    std::string_view data_;
    std::vector<int> head_;
    std::vector<int> previous_;
};

// Bits out of bytes, the least significant first, as deflate packs them.
class BitReader {
  public:
    explicit BitReader(std::string_view in) : in_(in) {}
    // The next count bits (at most 16) as a number; false past the end.
    bool Get(int count, std::uint32_t& value) {
        while (count_ < count) {
            if (at_ >= in_.size()) return false;
            bits_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[at_++])) << count_;
            count_ += 8;
        }
        value = bits_ & ((1U << count) - 1);
        bits_ >>= count;
        count_ -= count;
        return true;
    }
    // Drop the bits left of the byte begun: stored blocks and the stream's
    // checksum start on a byte.
    void ToByte() {
        bits_ >>= count_ % 8;
        count_ -= count_ % 8;
    }

  private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

constexpr int kMaxCodeLength = 15;

// A canonical Huffman code: how many codes of each length, and the symbols
// in the order of their codes.
struct HuffmanCode {
    std::array<int, kMaxCodeLength + 1> count{};
    std::vector<int> symbols;
};

// The code of the symbols' lengths (0: the symbol is not used); false for
// lengths no code can have (more codes of a length than there is room for).
bool BuildCode(HuffmanCode& code, const int* lengths, int n) {
    code.count.fill(0);
    for (int s = 0; s < n; ++s) ++code.count[static_cast<std::size_t>(lengths[s])];
    code.count[0] = 0;
    int room = 1;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        room = room * 2 - code.count[static_cast<std::size_t>(length)];
        if (room < 0) return false;
    }
    std::array<int, kMaxCodeLength + 2> first{};
    for (int length = 1; length <= kMaxCodeLength; ++length)
        first[static_cast<std::size_t>(length) + 1] =
            first[static_cast<std::size_t>(length)] + code.count[static_cast<std::size_t>(length)];
    code.symbols.assign(static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0)
            code.symbols[static_cast<std::size_t>(first[static_cast<std::size_t>(lengths[s])]++)] =
                s;
    return true;
}

// The next symbol of the code, read bit by bit from the shortest codes up;
// -1 past the end or at a code no symbol has.
int Decode(BitReader& bits, const HuffmanCode& code) {
    int value = 0, firstCode = 0, index = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        std::uint32_t bit = 0;
        if (!bits.Get(1, bit)) return -1;
        value |= static_cast<int>(bit);
        const int count = code.count[static_cast<std::size_t>(length)];
        if (value - firstCode < count)
            return code.symbols[static_cast<std::size_t>(index + value - firstCode)];
        index += count;
        firstCode = (firstCode + count) << 1;
        value <<= 1;
    }
    return -1;
}

// The symbols of one Huffman block up to its end; false when it is damaged
// or the output would pass limit.
bool InflateBlock(BitReader& bits, const HuffmanCode& literals, const HuffmanCode& distances,
                  std::string& out, std::size_t limit, bool& tooLarge) {
    for (;;) {
        const int symbol = Decode(bits, literals);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (out.size() >= limit) {
                tooLarge = true;
                return false;
            }
            out.push_back(static_cast<char>(symbol));
            continue;
        }
        if (symbol == kEndOfBlock) return true;
        const int l = symbol - 257;
        if (l >= static_cast<int>(kLengthBase.size())) return false;
        std::uint32_t extra = 0;
        if (!bits.Get(kLengthExtra[static_cast<std::size_t>(l)], extra)) return false;
        const std::size_t length =
            static_cast<std::size_t>(kLengthBase[static_cast<std::size_t>(l)]) + extra;
        const int d = Decode(bits, distances);
        if (d < 0 || d >= static_cast<int>(kDistanceBase.size())) return false;
        if (!bits.Get(kDistanceExtra[static_cast<std::size_t>(d)], extra)) return false;
        const std::size_t distance =
            static_cast<std::size_t>(kDistanceBase[static_cast<std::size_t>(d)]) + extra;
        if (distance > out.size()) return false;
        if (length > limit - std::min(limit, out.size())) {
            tooLarge = true;
            return false;
        }
        for (std::size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
    }
}

// The fixed codes of deflate.
void FixedCodes(HuffmanCode& literals, HuffmanCode& distances) {
    std::array<int, 288> lengths{};
    for (int s = 0; s < 288; ++s)
        lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    BuildCode(literals, lengths.data(), 288);
    std::array<int, 30> five{};
    five.fill(5);
    BuildCode(distances, five.data(), 30);
}

// The codes a dynamic block's head describes; false when it is damaged.
bool DynamicCodes(BitReader& bits, HuffmanCode& literals, HuffmanCode& distances) {
    std::uint32_t hlit = 0, hdist = 0, hclen = 0;
    if (!bits.Get(5, hlit) || !bits.Get(5, hdist) || !bits.Get(4, hclen)) return false;
    const int literalCount = static_cast<int>(hlit) + 257,
              distanceCount = static_cast<int>(hdist) + 1;
    if (literalCount > 286 || distanceCount > 30) return false;
    constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<int, 19> lengthLengths{};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        std::uint32_t length = 0;
        if (!bits.Get(3, length)) return false;
        lengthLengths[static_cast<std::size_t>(kOrder[i])] = static_cast<int>(length);
    }
    HuffmanCode lengthCode;
    if (!BuildCode(lengthCode, lengthLengths.data(), 19)) return false;
    std::array<int, 286 + 30> lengths{};
    for (int i = 0; i < literalCount + distanceCount;) {
        const int symbol = Decode(bits, lengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[static_cast<std::size_t>(i++)] = symbol;
            continue;
        }
        std::uint32_t repeat = 0;
        int value = 0;
        if (symbol == 16) {
            if (i == 0 || !bits.Get(2, repeat)) return false;
            value = lengths[static_cast<std::size_t>(i) - 1];
            repeat += 3;
        } else if (symbol == 17) {
            if (!bits.Get(3, repeat)) return false;
            repeat += 3;
        } else {
            if (!bits.Get(7, repeat)) return false;
            repeat += 11;
        }
        if (i + static_cast<int>(repeat) > literalCount + distanceCount) return false;
        for (std::uint32_t k = 0; k < repeat; ++k) lengths[static_cast<std::size_t>(i++)] = value;
    }
    if (lengths[kEndOfBlock] == 0) return false;  // a block that cannot end
    return BuildCode(literals, lengths.data(), literalCount) &&
           BuildCode(distances, lengths.data() + literalCount, distanceCount);
}

// A stored block's bytes; false when it is damaged or would pass limit.
bool StoredBlock(BitReader& bits, std::string& out, std::size_t limit, bool& tooLarge) {
    bits.ToByte();
    std::uint32_t length = 0, complement = 0;
    if (!bits.Get(16, length) || !bits.Get(16, complement) || (length ^ 0xFFFF) != complement)
        return false;
    if (length > limit - std::min(limit, out.size())) {
        tooLarge = true;
        return false;
    }
    for (std::uint32_t k = 0; k < length; ++k) {
        std::uint32_t byte = 0;
        if (!bits.Get(8, byte)) return false;
        out.push_back(static_cast<char>(byte));
    }
    return true;
}

}  // namespace

std::uint32_t Adler32(std::string_view data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the most that cannot overflow b before the modulus.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += static_cast<unsigned char>(data[i]);
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return b << 16 | a;
}

std::string ZlibCompress(std::string_view data) {
    std::string out = {'\x78', '\x01'};  // deflate with a 32 KiB window; a multiple of 31
    BitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // the fixed Huffman codes
    MatchFinder finder(data);
    const int size = static_cast<int>(data.size());
    for (int i = 0; i < size;) {
        const auto [length, distance] = finder.Longest(i);
        if (length == 0) {
            PutSymbol(bits, static_cast<unsigned char>(data[i]));
            finder.Insert(i++);
            continue;
        }
        PutMatch(bits, length, distance);
        for (int k = 0; k < length; ++k) finder.Insert(i++);
    }
    PutSymbol(bits, kEndOfBlock);
    bits.Finish();
    const std::uint32_t sum = Adler32(data);
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(sum >> shift & 0xFF));
    return out;
}

std::optional<std::string> ZlibUncompress(std::string_view stream, std::size_t limit) {
    bool tooLarge = false;
    return ZlibUncompress(stream, limit, tooLarge);
}

std::optional<std::string> ZlibUncompress(std::string_view stream, std::size_t limit,
                                          bool& tooLarge) {
    tooLarge = false;
    if (stream.size() < 6) return std::nullopt;
    const auto method = static_cast<unsigned char>(stream[0]);
    const auto flags = static_cast<unsigned char>(stream[1]);
    // Deflate, a window of at most 32 KiB, no preset dictionary, a header
    // that is a multiple of 31.
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (flags & 0x20) != 0 ||
        (method * 256 + flags) % 31 != 0)
        return std::nullopt;
    BitReader bits(stream.substr(2));
    std::string out;
    std::uint32_t last = 0;
    do {
        std::uint32_t type = 0;
        if (!bits.Get(1, last) || !bits.Get(2, type)) return std::nullopt;
        bool ok = false;
        if (type == 0) {
            ok = StoredBlock(bits, out, limit, tooLarge);
        } else if (type == 1 || type == 2) {
            HuffmanCode literals, distances;
            if (type == 1)
                FixedCodes(literals, distances);
            else if (!DynamicCodes(bits, literals, distances))
                return std::nullopt;
            ok = InflateBlock(bits, literals, distances, out, limit, tooLarge);
        }
        if (!ok) return std::nullopt;
    } while (last == 0);
    bits.ToByte();
    std::uint32_t sum = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t byte = 0;
        if (!bits.Get(8, byte)) return std::nullopt;
        sum = sum << 8 | byte;
    }
    if (sum != Adler32(out)) return std::nullopt;
    return out;
}

}  // namespace veldoria
