#include "ui/VideoHost.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace vantor {

VideoHost::VideoHost(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void VideoHost::play(const std::string& source)
{
    if (source == m_source) return;
    m_source = source;
    if (source.empty()) {
        if (m_player) m_player->stop();
        return;
    }
    if (!m_player) {
        m_video = new QVideoWidget(this);
        layout()->addWidget(m_video);
        m_player = new QMediaPlayer(this);
        m_player->setVideoOutput(m_video);
        if (!QMediaDevices::audioOutputs().isEmpty()) m_player->setAudioOutput(new QAudioOutput(m_player));
    }
    const QString text = QString::fromStdString(source);
    m_player->setSource(text.contains(QStringLiteral("://")) ? QUrl(text) : QUrl::fromLocalFile(text));
    m_player->play();
}

} // namespace vantor
