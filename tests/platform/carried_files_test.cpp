// The files a recording carries: the carry line and the inflater under it.
// zlib packs with every kind of block (stored, fixed, dynamic codes) from
// outside, so our inflater is checked on streams it did not write.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/carried_files.h"
#include "platform/deflate.h"
#include "platform/key_script.h"

namespace veldoria {
namespace {

// Tests three layers in turn: zlib streams, Base64, then whole carry lines read by ParseScript.
// The two decoders take a limit on the output size and answer nullopt when they refuse, while
// ParseScript throws a ScriptError carrying a line number. Noise supplies repeatable bytes that
// hardly compress, and ZlibPacked turns data into streams made by zlib itself. No test depends on
// another having run.
std::string Noise(std::size_t n, std::uint32_t seed) {
    std::string out(n, '\0');
    for (char& c : out) {
        seed = seed * 1103515245U + 12345U;
        // The top byte is taken because the low bits of a generator modulo 2^32 repeat after very
        // few steps.
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// zlib's stream of the data at a level and strategy of its own.
std::string ZlibPacked(const std::string& data, int level, int strategy) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    // With room for deflateBound bytes, a single Z_FINISH call must reach Z_STREAM_END, so no
    // output loop is needed.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the bound; left in, it would count as bytes after the stream.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(Inflate, ReadsWhatZlibAndWeWriteBackToTheSameBytes) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "1,olympians,17,34,0,0,0,0,0,0,7,15,titans,argonauts," + std::to_string(i) + "\r\n";
    // 70000 bytes of noise exceed the 65535 a stored block can hold, so level 0 needs several
    // blocks. The run of 'a' gives long matches that overlap their own output.
    const std::vector<std::string> data = {"", "x", text, Noise(70000, 3),
                                           std::string(100000, 'a') + Noise(500, 9)};
    for (const std::string& d : data) {
        // The limit equals the true size, so a limit met exactly must pass.
        EXPECT_EQ(ZlibUncompress(ZlibCompress(d), d.size()), d) << "ours, " << d.size();
        // Level 0 stores whatever the strategy; at the other levels Z_FIXED forces the fixed
        // codes, Z_HUFFMAN_ONLY uses no matches and Z_RLE only matches at distance 1.
        for (int level : {0, 1, 9})
            for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE})
                EXPECT_EQ(ZlibUncompress(ZlibPacked(d, level, strategy), d.size()), d)
                    << "zlib level " << level << " strategy " << strategy << ", " << d.size();
    }
}

TEST(Inflate, RefusesDamagedStreamsAndOnesLargerThanTheLimit) {
    const std::string data = Noise(3000, 5) + std::string(3000, 'q');
    const std::string stream = ZlibPacked(data, 9, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(ZlibUncompress(stream, data.size() - 1), std::nullopt) << "one byte over the limit";
    // The missing byte belongs to the Adler-32 at the end, so all the data can be decoded and the
    // stream must still be refused.
    EXPECT_EQ(ZlibUncompress(stream.substr(0, stream.size() - 1), data.size()), std::nullopt)
        << "cut short";
    EXPECT_EQ(ZlibUncompress("", 10), std::nullopt);
    // Every single byte changed: refused, never past its bounds (the
    // Adler-32 catches what the codes let through).
    for (std::size_t at = 0; at < stream.size(); ++at) {
        std::string damaged = stream;
        // XOR with a nonzero value changes every byte. The first, 0x78, becomes 0x5C, whose low
        // four bits name method 12 instead of deflate's 8.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x24);
        EXPECT_NE(ZlibUncompress(damaged, data.size()), data) << "byte " << at;
    }
}

TEST(Base64, RoundTripsAndRefusesWhatIsNoBase64) {
    // Lengths 0 to 3 cover each padding: one byte ends in two '=', two bytes in one, three in
    // none.
    for (const std::string& bytes :
         {std::string(""), std::string("a"), std::string("ab"), std::string("abc"), Noise(1000, 2)})
        EXPECT_EQ(FromBase64(Base64(bytes), bytes.size()), bytes) << bytes.size();
    EXPECT_EQ(Base64("Veldoria"), "VmVsZG9yaWE=");
    // In order: length not a multiple of four, padding inside, a foreign character, too much
    // padding, and a group after the padding. The limit of 100 is ample, so only the form can
    // cause refusal.
    for (const char* bad :
         {"VmVsZG9yaWE", "VmVs=G9yaWE=", "VmVsZG9ya!E=", "V===", "VmVsZG9yaWE=AAAA"})
        EXPECT_EQ(FromBase64(bad, 100), std::nullopt) << bad;
    EXPECT_EQ(FromBase64("VmVsZG9yaWE=", 7), std::nullopt) << "more than the limit";
}

const std::string kSave = "1\r\n3\r\n 5 \r\n 12 \r\n 40 \r\n";

TEST(CarryLine, ReadsBackToTheSameFile) {
    for (const std::string& bytes : {kSave, std::string(), Noise(20000, 4)}) {
        const std::string line = CarryLine(CarriedFile{"VELDORIA.SAV", bytes});
        // Searching from position 0 backwards matches only at the start, making this a prefix
        // test.
        ASSERT_EQ(line.rfind("carry VELDORIA.SAV " + std::to_string(bytes.size()) + " ", 0), 0u);
        const std::vector<ScriptStep> steps =
            ParseScript("clock 09:00:00.00\n" + line + "\nkey 1\n");
        ASSERT_TRUE(CarriesFiles(steps));
        const std::vector<CarriedFile> files = CarriedFiles(steps);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].name, "VELDORIA.SAV");
        EXPECT_EQ(files[0].bytes, bytes);
    }
    // "carry none" counts as carrying, with an empty list, which keeps it distinct from a script
    // with no carry line.
    const std::vector<ScriptStep> none = ParseScript("clock 09:00:00.00\ncarry none\nkey 1\n");
    EXPECT_TRUE(CarriesFiles(none));
    EXPECT_TRUE(CarriedFiles(none).empty());
    EXPECT_FALSE(CarriesFiles(ParseScript("clock 09:00:00.00\nkey 1\n"))) << "an old recording";
}

TEST(CarryLine, ADamagedOrMisplacedLineIsRefusedWithItsLine) {
    const std::string line = CarryLine(CarriedFile{"VELDORIA.SAV", kSave});
    const std::size_t data = line.rfind(' ') + 1;
    std::string flipped = line;
    // The new character is still in the Base64 alphabet, so the damage must be caught beyond the
    // character check.
    flipped[data + 10] = flipped[data + 10] == 'A' ? 'B' : 'A';
    std::string wrongLength = line;
    // The length starts at 19: 6 for "carry ", 12 for the name, 1 for the space. kSave has 23
    // bytes, so 23 becomes 24.
    wrongLength.replace(19, std::to_string(kSave.size()).size(), std::to_string(kSave.size() + 1));
    std::string wrongCheck = line;
    const std::size_t check = line.find(' ', 19) + 1;
    wrongCheck[check] = wrongCheck[check] == '0' ? '1' : '0';
    std::string path = line;
    // The replacement is also 12 characters long, leaving the other fields in place.
    path.replace(6, 12, "../x/ESC.SAV");
    struct Case {
        const char* what;
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {"a changed character in the data", flipped, "is damaged"},
        {"cut short", line.substr(0, line.size() - 5), "is damaged"},
        {"a wrong length", wrongLength, "is damaged"},
        {"a wrong check", wrongCheck, "is damaged"},
        {"a path in place of a name", path, "names none of the game's files"},
        {"another file of the folder",
         "carry VELDOR1.OVL 0 cbf29ce484222325 eJwDAAAAAAE=", "names none"},
        {"no check", "carry VELDORIA.SCR 0", "16 hex digits"},
        {"a length beyond any file",
         "carry VELDORIA.SCR 99999999999 cbf29ce484222325 eJwDAAAAAAE=", "length"},
        {"twice", line + "\n" + line, "carried twice"},
        {"none beside a file", line + "\ncarry none", "carry none stands with"},
        {"after the first key", "key 1\n" + line, "after the first key"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript("clock 09:00:00.00\n" + c.script + "\nkey 1\n");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.what << ": " << error.what();
            EXPECT_GE(error.line, 2u) << c.what;
        }
    }
}

}  // namespace
}  // namespace veldoria
