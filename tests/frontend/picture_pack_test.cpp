// The pictures as the page downloads them: packed by the build, unpacked by
// the page into the very files that were packed.
#include "frontend/picture_pack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_names.h"
#include "tests/support/fixture.h"

namespace veldoria {
namespace {

using test::Put;
using test::Slurp;
using test::TempDir;

// Goes from one directory through the pack to another, then compares each picture with its source.
TEST(PicturePack, UnpacksToThePackedFilesByteForByte) {
    TempDir from, to;
    test::WritePictures(from.path());
    std::string problem;
    const std::string pack = PackPictures(from.path(), problem);
    // A pack that could not be made is empty and fails here, with the reason in problem.
    ASSERT_EQ(pack.size(), kPicturePackSize) << problem;
    ASSERT_TRUE(UnpackPictures(pack, to.path()));
    for (const std::string_view name : kPictureFiles) {
        const std::string original = Slurp(from.path() / name);
        // An empty original would match an empty copy and prove nothing.
        ASSERT_FALSE(original.empty()) << name;
        EXPECT_EQ(Slurp(to.path() / name), original) << name;
    }
}

TEST(PicturePack, ADamagedPackWritesNothing) {
    TempDir from;
    test::WritePictures(from.path());
    std::string problem;
    const std::string pack = PackPictures(from.path(), problem);
    ASSERT_FALSE(pack.empty()) << problem;
    std::string colourOver15 = pack;
    // Past the mark come the colours; 16 is the lowest value that is not one of 0 to 15.
    colourOver15[kPicturePackMark.size() + 1234] = 16;
    std::string otherMark = pack;
    otherMark[0] = 'v';
    const struct {
        const char* what;
        std::string pack;
    } cases[] = {
        {"empty", ""},
        {"cut short by a byte", pack.substr(0, pack.size() - 1)},
        {"a byte too long", pack + '\0'},
        {"another mark", otherMark},
        {"a colour over 15", colourOver15},
    };
    // The five packs differ from a good one in length, mark or a single colour, and each must be
    // refused.
    for (const auto& c : cases) {
        // A fresh directory for each case, so a file found in it can only come from this
        // unpacking. It must stay empty, so a pack has to be checked as a whole before the first
        // file is written.
        TempDir to;
        EXPECT_FALSE(UnpackPictures(c.pack, to.path())) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(to.path())) << c.what;
    }
}

// Packing must fail for a picture that unpacking could not give back byte for byte, such as one
// with an extra byte at its end.
TEST(PicturePack, RefusesPicturesThePageCouldNotWriteAgain) {
    const struct {
        const char* what;
        std::string bytes;  // the map picture's file ("": none)
    } cases[] = {
        {"missing", ""},
        {"not a picture", "not a picture"},
        {"a byte after the picture", "+"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        test::WritePictures(dir.path());
        const auto map = dir.path() / kMapPicture;
        // An empty entry removes the map, "+" adds one byte to the good file, and other text
        // replaces it.
        if (c.bytes.empty())
            std::filesystem::remove(map);
        else if (c.bytes == "+")
            Put(map, Slurp(map) + "+");
        else
            Put(map, c.bytes);
        std::string problem;
        EXPECT_TRUE(PackPictures(dir.path(), problem).empty()) << c.what;
        // The message has to name the file at fault, since the other pictures are good.
        EXPECT_NE(problem.find(std::string(kMapPicture)), std::string::npos)
            << c.what << ": " << problem;
    }
}

}  // namespace
}  // namespace veldoria
