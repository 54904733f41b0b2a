/*
 * Hosts a video surface and a media player, both created the first time a non-empty source is
 * played. The end of playback or a failed source is emitted as the stopped play state.
 */
#include "ui/VideoHost.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <algorithm>

namespace vantor {

namespace {
constexpr int Stopped = 1;
}

VideoHost::VideoHost(QWidget* parent) : PlayStateWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void VideoHost::makePlayer()
{
    m_video = new QVideoWidget(this);
    layout()->addWidget(m_video);
    m_player = new QMediaPlayer(this);
    m_player->setVideoOutput(m_video);
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = new QAudioOutput(m_player);
        m_audio->setVolume(static_cast<float>(m_volume) / 100.0f);
        m_player->setAudioOutput(m_audio);
    }
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
            emit playStateChanged(Stopped);
    });
}

void VideoHost::play(const std::string& source)
{
    // Compared against the last source requested, so the same request again neither reloads nor
    // restarts.
    if (source == m_source) return;
    m_source = source;
    if (source.empty()) {
        if (m_player) {
            m_player->stop();
            // Clearing the source releases the media. Because m_source is now empty, asking for
            // the old source again loads it afresh.
            m_player->setSource(QUrl());
        }
        return;
    }
    if (!m_player) makePlayer();
    const QString text = QString::fromStdString(source);
    m_player->setSource(text.contains(QStringLiteral("://")) ? QUrl(text) : QUrl::fromLocalFile(text));
    m_player->play();
}

void VideoHost::setVolume(int volume)
{
    // Stored even without an audio output, so makePlayer applies it later. Example: 150 becomes
    // 100.
    m_volume = std::clamp(volume, 0, 100);
    if (m_audio) m_audio->setVolume(static_cast<float>(m_volume) / 100.0f);
}

} // namespace vantor
