#include "frontend/kept_settings.h"

#include "frontend/notice.h"

namespace veldoria {

KeptSettings::KeptSettings(const std::filesystem::path& dir,
                           const std::function<Settings(const Settings& kept)>& forThisRun)
    : store_(dir), kept_(store_.Load()), start_(forThisRun(kept_)), run_(start_) {}

std::string KeptSettings::ProblemNotice() const {
    if (store_.problem().empty()) return {};
    return SettingsFileNotice(store_.problem(), store_.badLineNumbers(), store_.damaged());
}

void KeptSettings::OpenedAt(int w, int h) {
    if (kept_.width != start_.width || kept_.height != start_.height) return;
    kept_.width = w;
    kept_.height = h;
}

void KeptSettings::Change(const Settings& before, const Settings& after) {
    // Written even when the file keeps the same settings: a change writes
    // the file anew, with the lines it did not understand as comments.
    kept_ = CarryChanges(kept_, before, after);
    run_ = after;
    unsaved_ = true;
}

void KeptSettings::KeepWindowSize(const Settings& last) {
    if (last.width == start_.width && last.height == start_.height) return;
    Settings before = last;
    before.width = start_.width;
    before.height = start_.height;
    Change(before, last);
}

void KeptSettings::SaveChanges() {
    if (!unsaved_) return;
    unsaved_ = false;
    store_.Save(kept_);
}

}  // namespace veldoria
