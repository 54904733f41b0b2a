#pragma once

#include <filesystem>
#include <string>

namespace vantor {

// The platform's file-open dialog: starts in folder, shows the files of filter (e.g.
// "JPG (*.jpg)") and returns the chosen file's full path, or empty when the player cancels.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual std::string chooseFile(const std::filesystem::path& folder, const std::string& filter) = 0;
};

} // namespace vantor
