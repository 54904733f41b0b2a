#pragma once

#include "platform/Control.h"

class QWidget;

namespace vantor {

// Makes and updates the widgets of the two heavy controls, the web browser and the media player.
// The window renderer works without them: the small programs (the installer, the update applier)
// link only the light part of the Qt layer and never show such a control. The player program's
// library installs the real hosts (web engine and multimedia) when it is linked in; until then a
// browser or video control is an empty placeholder.
class MediaHosts
{
public:
    virtual ~MediaHosts() = default;
    virtual QWidget* create(const Control& control, QWidget* parent) = 0;
    virtual void sync(const Control& control, QWidget* widget) = 0;
};

// The hosts in use; never null (the placeholders when none were installed).
MediaHosts& mediaHosts();
// Installs hosts that live as long as the program; nullptr puts the placeholders back.
void installMediaHosts(MediaHosts* hosts);

} // namespace vantor
