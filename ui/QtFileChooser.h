#pragma once

#include "services/FileChooser.h"

namespace vantor {

// The file-open dialog as Qt draws it (QFileDialog, Qt's own dialog rather than the desktop's, so
// it looks and behaves the same everywhere), modal over the active window, titled "Open" and named
// DialogName; the filter is given in Qt's own form ("Pictures (*.jpg *.png)"). A folder that does
// not exist opens its parent folder instead (the program folder for a missing "avatars").
class QtFileChooser final : public FileChooser
{
public:
    static constexpr const char* DialogName = "FileChooser";

    std::string chooseFile(const std::filesystem::path& folder, const std::string& filter) override;
};

} // namespace vantor
