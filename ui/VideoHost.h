#pragma once

#include "ui/MediaHosts.h"

#include <string>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace vantor {

// The place of a media player control: a video surface and a player, made when the control first
// has something to play. Sound goes to the default output only when the machine has one (a player
// with an audio output and no device crashes the ffmpeg backend). The end of a video and a source
// that cannot be played are reported as play state 1 (stopped); a stop that the program asks for
// (an empty source) is not reported.
class VideoHost final : public PlayStateWidget
{
    Q_OBJECT

public:
    explicit VideoHost(QWidget* parent);
    // Plays a file path or an address ("scheme://..."); the same source again keeps playing; empty
    // stops.
    void play(const std::string& source);
    // Volume 0 to 100.
    void setVolume(int volume);
    // The player, once something was played (tests watch its frames).
    QMediaPlayer* player() const { return m_player; }

private:
    void makePlayer();

    QMediaPlayer* m_player = nullptr;
    QVideoWidget* m_video = nullptr;
    QAudioOutput* m_audio = nullptr;
    std::string m_source;
    int m_volume = 100;
};

} // namespace vantor
