#pragma once

#include "services/FileChooser.h"

namespace vantor {

// The file-open dialog as Qt draws it (QFileDialog), modal over the active window; the filter
// is given in Qt's own form ("JPG (*.jpg)"). A folder that does not exist opens the program's
// working folder instead.
class QtFileChooser final : public FileChooser
{
public:
    std::string chooseFile(const std::filesystem::path& folder, const std::string& filter) override;
};

} // namespace vantor
