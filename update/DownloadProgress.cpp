/*
 * Turns a download's received and total byte counts into the update window's size text and
 * progress-bar value.
 */
#include "update/DownloadProgress.h"

namespace vantor {

namespace {

constexpr std::uint64_t Kilobyte = 1024;
constexpr std::uint64_t Megabyte = 1024 * 1024;

// Megabytes with one decimal, cut (not rounded) to the tenth.
std::string megabytes(std::uint64_t bytes)
{
    // Whole megabytes times ten plus the remainder's tenth, cut down: 1,572,864 bytes gives 10 +
    // 524,288 × 10 / 1,048,576 = 15, read as "1.5".
    const std::uint64_t tenths = bytes / Megabyte * 10 + bytes % Megabyte * 10 / Megabyte;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

std::string downloadSizeText(std::uint64_t received, std::optional<std::uint64_t> total)
{
    if (!total) return megabytes(received) + " MB";
    if (*total >= Megabyte) return megabytes(received) + " of " + megabytes(*total) + " MB";
    return std::to_string(received / Kilobyte) + " of " + std::to_string(*total / Kilobyte) + " KB";
}

int progressValue(std::uint64_t received, std::optional<std::uint64_t> total)
{
    if (!total || *total == 0) return 0;
    if (received >= *total) return ProgressScale;
    // A part of the whole scaled to ProgressScale, cut down: 500 of 2,000 bytes gives 250.
    return static_cast<int>(received * ProgressScale / *total);
}

} // namespace vantor
