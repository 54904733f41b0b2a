// The player program's browser and video hosts, installed into the renderer by a static object of
// this file. The file is linked into every program that links vantor_ui as an object file (not from
// the archive), so the hosts are in place before main() runs.
#include "ui/BrowserHost.h"
#include "ui/MediaHosts.h"
#include "ui/VideoHost.h"

namespace vantor {

namespace {

class WebMediaHosts final : public MediaHosts
{
public:
    WebMediaHosts() { installMediaHosts(this); }
    ~WebMediaHosts() override { installMediaHosts(nullptr); }

    QWidget* create(const Control& control, QWidget* parent) override
    {
        if (control.kind == ControlKind::Browser) return new BrowserHost(parent);
        return new VideoHost(parent);
    }

    void sync(const Control& control, QWidget* widget) override
    {
        if (control.kind == ControlKind::Browser) {
            if (control.visible) static_cast<BrowserHost*>(widget)->navigate(control.text);
        } else {
            static_cast<VideoHost*>(widget)->play(control.text);
        }
    }
};

const WebMediaHosts hosts;

} // namespace

} // namespace vantor
