// The settings of one run against those the settings file keeps.  A run
// starts from the file's settings with its own options over them (the
// command line, the page's address); the options last for this run only,
// so a change the player makes is carried into what the file keeps, and
// the options are not.  The window and the page keep their settings
// through this one class.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/settings.h"

namespace veldoria {

class KeptSettings {
  public:
    // Reads the settings file in dir; this run's settings are made from
    // what it keeps by forThisRun.
    KeptSettings(const std::filesystem::path& dir,
                 const std::function<Settings(const Settings& kept)>& forThisRun);

    // This run's settings as they stand, and as the run began.
    const Settings& run() const { return run_; }
    const Settings& atStart() const { return start_; }
    // What the file is to keep.
    const Settings& kept() const { return kept_; }
    const SettingsStore& store() const { return store_; }
    // What went wrong with the file, as a notice for the player; empty when
    // it read cleanly.
    std::string ProblemNotice() const;

    // This run's settings went from before to after: what changed is kept,
    // and the file written at the next SaveChanges.
    void Change(const Settings& before, const Settings& after);
    // The same from this run's settings as they stand.
    void Change(const Settings& after) { Change(run_, after); }
    // The window opened at w x h for the size this run asked: a kept size
    // the desktop could not hold is kept as the size the window got, so
    // the file never asks for it again.
    void OpenedAt(int w, int h);
    // At the end of the run: the window's size as it is now (last), kept
    // once, whatever the drags on the way.
    void KeepWindowSize(const Settings& last);
    // Write the file when a change is not yet in it.
    void SaveChanges();

  private:
    SettingsStore store_;
    Settings kept_;
    Settings start_;
    Settings run_;
    bool unsaved_ = false;
};

}  // namespace veldoria
