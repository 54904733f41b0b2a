#pragma once

#include "platform/Environment.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;

namespace vantor {

// The table window's sound player on Qt Multimedia: one hidden media player, a new sound replacing
// one that still plays. A file that is missing or cannot be decoded plays nothing. The player gets
// an audio output only while the machine has an audio device (the ffmpeg backend crashes on a
// player with an output and no device), so without one every sound is silently skipped.
class QtSoundPlayer final : public QObject, public SoundPlayer
{
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    void play(const std::filesystem::path& file) override;
    // The sounds handed over so far, and those that could not be played (missing or no device).
    int played() const { return m_played; }
    int skipped() const { return m_skipped; }

private:
    bool ensurePlayer();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    int m_played = 0;
    int m_skipped = 0;
};

} // namespace vantor
