#pragma once

#include <optional>
#include <string_view>

namespace vantor::signing {

// Versions of the player program as the publisher numbers them: whole numbers joined by single
// dots ("1", "1.3", "1.10.2"), at most MaxVersionLength characters. They are compared number by
// number, so "1.10" is newer than "1.9"; a missing number counts as 0 and leading zeros do not
// count, so "1.1", "1.1.0" and "1.01" are one version. Any other text ("1.3b", "v1.3", " 1.3",
// "1..3", "") is no version number: it is never newer than anything, so the program never takes it.
bool isVersionNumber(std::string_view text);

// Negative, 0 or positive as a is older than, the same as or newer than b; nothing when either is
// not a version number.
std::optional<int> compareVersions(std::string_view a, std::string_view b);

// True when candidate is a version number newer than installed. An installed version that is not a
// version number (no "version.txt", an empty or damaged one) says nothing about the program, so any
// version number counts as newer than it.
bool isNewerVersion(std::string_view candidate, std::string_view installed);

// A version the player program takes from the publisher: a version number that starts with "1".
bool isPublishedVersion(std::string_view text);

} // namespace vantor::signing
