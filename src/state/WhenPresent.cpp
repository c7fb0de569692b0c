/*
 * Remembers which pairs of owner and step were already logged, so that a repeated skip stays
 * silent until seen() drops that owner's pairs.
 */
#include "state/WhenPresent.h"

#include <set>

#include "platform/app/Log.h"

namespace {

// Some callers run every physics step; the set stays as small as the skips.
std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> lines;
    return lines;
}

std::string key(std::string_view owner, std::string_view step) {
    std::string k(owner);
    k += '\n';
    k += step;
    return k;
}

}  // namespace

void WhenPresent::skipped(std::string_view owner, std::string_view step) {
    if (!reported().insert(key(owner, step)).second) return;
    eng::Log::info("---- " + std::string(owner) + " not present: " + std::string(step) + " skipped");
}

void WhenPresent::seen(std::string_view owner) {
    auto& lines = reported();
    if (lines.empty()) return;
    // The newline closes the name, so clearing "Crane" leaves the entries of "CraneArm" alone.
    const std::string prefix = std::string(owner) + '\n';
    // The set is sorted, so one owner's keys lie side by side; erase returns the next one.
    for (auto it = lines.lower_bound(prefix); it != lines.end() && it->starts_with(prefix);) it = lines.erase(it);
}
