// This run's settings against those the file keeps: the run's own options
// last for the run only, the player's changes are kept.
#include "frontend/kept_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture.h"

namespace veldoria {
namespace {

using test::TempDir;

std::string FileIn(const TempDir& dir) {
    return test::Slurp(dir.path() / SettingsStore::kFileName);
}

// The run's options (here a muted sound and a palette) over the file's; the
// player then changes the volume: only the volume reaches the file.
TEST(KeptSettings, KeepsThePlayersChangesAndNotTheRunsOptions) {
    TempDir dir;
    test::Put(dir.path() / SettingsStore::kFileName, "volume = 40\npalette = ega\n");
    KeptSettings kept(dir.path(), [](const Settings& file) {
        Settings run = file;
        run.mute = true;
        run.palette = "accessible";
        return run;
    });
    EXPECT_EQ(kept.run().volume, 40);
    EXPECT_TRUE(kept.run().mute);
    EXPECT_EQ(kept.kept().palette, "ega");
    kept.SaveChanges();
    EXPECT_EQ(FileIn(dir), "volume = 40\npalette = ega\n") << "no change, no write";

    Settings quieter = kept.run();
    quieter.volume = 25;
    kept.Change(quieter);
    EXPECT_EQ(kept.run(), quieter);
    EXPECT_EQ(FileIn(dir), "volume = 40\npalette = ega\n") << "written at SaveChanges only";
    kept.SaveChanges();
    const Settings read = SettingsStore(dir.path()).Load();
    EXPECT_EQ(read.volume, 25);
    EXPECT_FALSE(read.mute);
    EXPECT_EQ(read.palette, "ega");
}

// The window's size is kept once at the end, and only when it differs from
// the size the run began with; a settings change on the way does not keep a
// size the window was dragged to.
TEST(KeptSettings, KeepsTheWindowSizeAtTheEndWhenItChanged) {
    struct Case {
        int width, height;  // at the end
        int keptW, keptH;   // in the file afterwards
    };
    const Case cases[] = {
        {800, 600, 800, 600},    // not resized: the file's size stays
        {1024, 700, 1024, 700},  // resized
        {800, 720, 800, 720},    // one side only
    };
    for (const Case& c : cases) {
        TempDir dir;
        test::Put(dir.path() / SettingsStore::kFileName, "width = 800\nheight = 600\n");
        KeptSettings kept(dir.path(), [](const Settings& file) { return file; });
        Settings dragged = kept.run();
        dragged.width = c.width;
        dragged.height = c.height;
        Settings louder = dragged;
        louder.volume = 50;
        kept.Change(dragged, louder);
        kept.SaveChanges();
        const Settings middle = SettingsStore(dir.path()).Load();
        EXPECT_EQ(middle.width, 800) << c.width;
        EXPECT_EQ(middle.volume, 50) << c.width;
        kept.KeepWindowSize(louder);
        kept.SaveChanges();
        const Settings end = SettingsStore(dir.path()).Load();
        EXPECT_EQ(end.width, c.keptW) << c.width << "x" << c.height;
        EXPECT_EQ(end.height, c.keptH) << c.width << "x" << c.height;
        EXPECT_EQ(end.volume, 50);
    }
}

TEST(KeptSettings, SaysWhatWasWrongWithTheFile) {
    struct Case {
        const char* text;  // nullptr: a folder where the file should be
        const char* notice;
    };
    const Case cases[] = {
        {"volume = 30\n", ""},
        {"volume = loud\n",
         "Line 1 of the settings file was not understood: kept as a comment at "
         "the next change"},
        {"# mine\nvolume = loud\nscale = sharp\nwidth = many\n",
         "Lines 2 and 4 of the settings file were not understood: kept as comments at "
         "the next change"},
        {nullptr, "The settings file could not be read: the defaults are used"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir.path() / SettingsStore::kFileName;
        if (c.text != nullptr) {
            test::Put(file, c.text);
        } else {
            std::filesystem::create_directory(file);
        }
        ::testing::internal::CaptureStderr();
        const KeptSettings kept(dir.path(), [](const Settings& file) { return file; });
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(kept.ProblemNotice(), c.notice) << (c.text ? c.text : "a folder");
    }
}

}  // namespace
}  // namespace veldoria
