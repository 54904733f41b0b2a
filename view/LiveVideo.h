#pragma once

#include "platform/WindowModel.h"
#include "table/tick/TableContext.h"

#include <array>
#include <string>

namespace vantor {

// The live video player's controls: the player at the top centre of the table, the white
// live-video link above it that names the video and closes it, the "Mute"/"Listen" link, and the
// yellow "DEALER" name plate with the video frame picture, shown while no video plays.
namespace videoctl {
constexpr const char* LiveVideo = "LiveVideo";
constexpr const char* LiveVideoLink = "LiveVideoLink";
constexpr const char* MuteLink = "MuteLink";
constexpr const char* DealerPlate = "DealerPlate";
constexpr const char* VideoFrame = "VideoFrame";
} // namespace videoctl

// The table's live video: the dealer's video (field 129, offered while field 128 is 1) and the
// camera video of each seat (fields 78 to 86, seat k at 77 + k), opened from the dealer's name
// plate or toolbar button 4 and from the seats' name labels. While the live-video flag is 1 (a room
// video plays) neither opens. The live-video link closes the video; the end of playback closes it
// too but leaves the flags as they are. The "Mute" link switches the player's volume between 100
// and 0, and its text and the volume stay when a video is closed and another opened.
class LiveVideo
{
public:
    static constexpr int PlayStateStopped = 1;

    explicit LiveVideo(TableContext& context) : m_context(context) {}

    static void addControls(WindowModel& form);

    void openDealerVideo();
    void openSeatVideo(int position);
    void closeVideo();
    // The live video player's play-state report; only "stopped" (1) does anything.
    void playStateChange(int state);
    void switchVolume();

    // A click on one of the video's controls or a seat's name label: true when it was handled.
    bool click(const std::string& control);

    int SeatVideoFlag = 0;
    int WatchedPosition = 0;
    std::string CurrentVideoAddress;
    // The video field of each display position, worked out again at every seat-video click.
    std::array<int, 9> VideoFields{};

private:
    void showPlayer(const std::string& address, const std::string& linkText);

    TableContext& m_context;
};

} // namespace vantor
