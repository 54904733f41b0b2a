#pragma once

#include "platform/Control.h"

namespace vantor {

// The windows that the table window's menus and toolbar open but do not own: the avatar
// selector, the invite panel's mail form, the help window, the personal settings window and the
// about window. The player program fills them in as they exist; each call only opens its window.
class TableSideWindows
{
public:
    virtual ~TableSideWindows() = default;
    virtual void openAvatars() {}
    virtual void openInvite() {}
    // The help window, its top left corner 900 twips right of and 1500 below the table window's.
    virtual void openUserManual(int /*left*/, int /*top*/) {}
    // The personal settings window, centred over the table window.
    virtual void openPersonalSettings() {}
    virtual void openAbout() {}
};

} // namespace vantor
