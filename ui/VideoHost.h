#pragma once

#include <QWidget>

#include <string>

class QMediaPlayer;
class QVideoWidget;

namespace vantor {

// The place of a media player control: a video surface and a player, made when the control first
// has something to play. Sound goes to the default output only when the machine has one (a player
// with an audio output and no device crashes the ffmpeg backend).
class VideoHost final : public QWidget
{
public:
    explicit VideoHost(QWidget* parent);
    // Plays a file path or an address ("scheme://..."); the same source again keeps playing; empty
    // stops.
    void play(const std::string& source);

private:
    QMediaPlayer* m_player = nullptr;
    QVideoWidget* m_video = nullptr;
    std::string m_source;
};

} // namespace vantor
