#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

// How the update window shows a download's progress.

// The bytes received of the whole, in the unit of the whole: "12.3 of 35.0 MB" from one megabyte
// (1,048,576 bytes) on, "120 of 640 KB" below; "12.3 MB" while the whole size is not known yet.
// Figures are cut, not rounded, so a part never reads as more than has arrived.
std::string downloadSizeText(std::uint64_t received, std::optional<std::uint64_t> total);

// The progress bar's value, 0 to ProgressScale: the share received of the whole (0 while the whole
// is not known).
inline constexpr int ProgressScale = 1000;
int progressValue(std::uint64_t received, std::optional<std::uint64_t> total);

} // namespace vantor
