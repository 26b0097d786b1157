#include "platform/deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

}  // namespace veldoria
