/*
 * Plays sound files one at a time through a media player that is built on first use, and counts
 * each request as played or skipped.
 */
#include "ui/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <system_error>

namespace vantor {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

bool QtSoundPlayer::ensurePlayer()
{
    if (m_player) return true;
    // No player is made until an audio output exists. A call made without one is skipped, and the
    // next call tries again.
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(m_player);
    m_player->setAudioOutput(m_output);
    return true;
}

void QtSoundPlayer::play(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error) || !ensurePlayer()) {
        ++m_skipped;
        return;
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    m_player->play();
    ++m_played;
}

} // namespace vantor
