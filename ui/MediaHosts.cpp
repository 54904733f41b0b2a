#include "ui/MediaHosts.h"

#include <QWidget>

namespace vantor {

namespace {

// A browser or video control of a program that has neither: an empty, transparent area.
class PlaceholderHosts final : public MediaHosts
{
public:
    QWidget* create(const Control&, QWidget* parent) override { return new QWidget(parent); }
    void sync(const Control&, QWidget*) override {}
};

PlaceholderHosts placeholders;
MediaHosts* installed = nullptr;

} // namespace

MediaHosts& mediaHosts()
{
    return installed ? *installed : placeholders;
}

void installMediaHosts(MediaHosts* hosts)
{
    installed = hosts;
}

} // namespace vantor
