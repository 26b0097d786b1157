// The names of the temporary files a whole-or-nothing write makes beside its
// target, "<name>.tmp<pid>-<n>", shared by every system's file calls.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldoria::files {

inline constexpr std::string_view kTemporaryMark = ".tmp";

// The name of attempt n at a temporary file for the target name, made by
// process pid.
inline std::string TemporaryName(std::string_view target, long pid, int attempt) {
    return std::string(target) + std::string(kTemporaryMark) + std::to_string(pid) + "-" +
           std::to_string(attempt);
}

// The process id in a temporary file's name "<base>.tmp<pid>-<n>", or
// nothing when the name is not of that pattern.
inline std::optional<long> TemporaryOwner(std::string_view name, std::string_view base) {
    if (name.size() <= base.size() + kTemporaryMark.size() || !name.starts_with(base)) return {};
    name.remove_prefix(base.size());
    if (!name.starts_with(kTemporaryMark)) return {};
    name.remove_prefix(kTemporaryMark.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return {};
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9')) return {};
    if (dash > 9) return {};  // no process id has that many digits
    return std::strtol(std::string(name.substr(0, dash)).c_str(), nullptr, 10);
}

// The name a temporary file "<name>.tmp<pid>-<n>" is for, with its process
// id, or nothing when the name is not of that pattern.
struct TemporaryOf {
    std::string_view target;
    long pid = 0;
};
inline std::optional<TemporaryOf> TemporaryTarget(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return {};
    const std::string_view target = name.substr(0, mark);
    const auto owner = TemporaryOwner(name, target);
    if (!owner) return {};
    return TemporaryOf{target, *owner};
}

// The process id in the name of a temporary file of any of the names.
inline std::optional<long> TemporaryOwnerOfAny(std::string_view name,
                                               const std::vector<std::string>& bases) {
    for (const std::string& base : bases)
        if (const auto owner = TemporaryOwner(name, base)) return owner;
    return {};
}

}  // namespace veldoria::files
