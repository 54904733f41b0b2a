/*
 * Builds and drives the table's live video controls. addControls adds them once. click then routes
 * a click on the dealer plate, the live-video link, the mute link or a seat's name label to
 * opening, closing or the volume switch. Opening puts the video address into the player control's
 * text and swaps the frame and dealer plate for the player, its link and the mute link. Closing,
 * or the player reporting a stop, swaps them back. Whether a video may open depends on flags in
 * the shared TableState (LiveDealerFlag, LiveVideoFlag, DealerVideoFlag) and on this object's
 * SeatVideoFlag.
 */
#include "view/LiveVideo.h"

#include "protocol/RecordFields.h"
#include "view/Pictures.h"
#include "view/SeatDisplayControls.h"

namespace vantor {

namespace {
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr const char* DealerCaption = "DEALER";
constexpr const char* MuteText = "Mute";
constexpr const char* ListenText = "Listen";

// Adds the control invisible and hands it back for further setup.
Control& addHidden(WindowModel& form, const char* name, ControlKind kind, Twips place)
{
    Control& control = form.add(name, kind, place);
    control.visible = false;
    return control;
}
} // namespace

void LiveVideo::addControls(WindowModel& form)
{
    using namespace videoctl;
    // The presence of the player control marks the set as added, so a second call adds no
    // duplicates.
    if (form.has(videoctl::LiveVideo)) return;
    // The frame and the dealer's name plate lie in the side panel, under the browser, the frame
    // beside the wager limits.
    form.add(VideoFrame, ControlKind::Picture, {17400, 8265, 1890, 1545}).picture = pictures::videoFrame();
    Control& plate = form.add(DealerPlate, ControlKind::Label, {15945, 7980, 1500, 270}, DealerCaption);
    plate.foreColor = Yellow;
    plate.bold = true;
    // The player starts at volume 100 to match the "Mute" text given to the mute link below;
    // switchVolume reads the link's text to decide the volume, so the two must start paired.
    addHidden(form, videoctl::LiveVideo, ControlKind::Video, {6030, 135, 3180, 2610}).value = 100;
    Control& link = addHidden(form, LiveVideoLink, ControlKind::Label, {6075, -45, 3090, 240});
    link.foreColor = White;
    link.fontPoints = 8;
    Control& mute = addHidden(form, MuteLink, ControlKind::Label, {9195, 15, 975, 300});
    mute.text = MuteText;
    mute.foreColor = White;
    mute.fontPoints = 8;
}

// Leaves the player's volume and the mute link's text alone, so a muted player stays muted in the
// next video.
void LiveVideo::showPlayer(const std::string& address, const std::string& linkText)
{
    using namespace videoctl;
    WindowModel& form = m_context.form;
    Control& player = form[videoctl::LiveVideo];
    player.visible = true;
    player.text = address;
    form[VideoFrame].visible = false;
    form[DealerPlate].visible = false;
    Control& link = form[LiveVideoLink];
    link.text = linkText;
    link.visible = true;
    form[MuteLink].visible = true;
    form.touch();
}

void LiveVideo::openDealerVideo()
{
    TableState& state = m_context.state;
    // Opens only when the dealer video is offered (LiveDealerFlag 1) and no room video plays
    // (LiveVideoFlag 0); otherwise nothing changes.
    if (state.LiveDealerFlag != 1 || state.LiveVideoFlag != 0) return;
    const std::string& plate = m_context.form[videoctl::DealerPlate].text;
    // The link text is built from the plate's current text: "DEALER" gives "Live DEALER Feed
    // |Close".
    showPlayer(m_context.record[field::DealerVideo], "Live " + plate + " Feed  |Close");
    SeatVideoFlag = 1;
    state.DealerVideoFlag = 1;
}

void LiveVideo::openSeatVideo(int position)
{
    if (position < 0 || position > 8) return;
    TableState& state = m_context.state;
    // These are set before the LiveVideoFlag check below, so a click during a room video still
    // clears the flags and records the seat and its address, although nothing is shown.
    SeatVideoFlag = 0;
    state.DealerVideoFlag = 0;
    WatchedPosition = position;
    const int own = m_context.record.ownSeat();
    for (int p = 0; p < 9; ++p)
        VideoFields[static_cast<std::size_t>(p)] = field::SeatVideos + seatIndexAtPosition(p, own);
    CurrentVideoAddress = m_context.record[VideoFields[static_cast<std::size_t>(position)]];
    if (state.LiveVideoFlag != 0) return;
    const std::string& name = m_context.form[WindowModel::indexed(seatctl::NameLabels, position)].text;
    // A name label reading "P1" gives the link text "P1 Poker Face  |Close".
    showPlayer(CurrentVideoAddress, name + " Poker Face  |Close");
    SeatVideoFlag = 1;
}

void LiveVideo::closeVideo()
{
    using namespace videoctl;
    // Only the table's two flags are cleared; SeatVideoFlag keeps its value.
    m_context.state.LiveVideoFlag = 0;
    m_context.state.DealerVideoFlag = 0;
    WindowModel& form = m_context.form;
    Control& player = form[videoctl::LiveVideo];
    player.text.clear();
    player.visible = false;
    form[DealerPlate].visible = true;
    form[VideoFrame].visible = true;
    form[LiveVideoLink].visible = false;
    form[MuteLink].visible = false;
    form.touch();
}

void LiveVideo::playStateChange(int state)
{
    using namespace videoctl;
    // Unlike closeVideo, this restores the controls but leaves LiveVideoFlag and DealerVideoFlag
    // as they were.
    if (state != PlayStateStopped) return;
    WindowModel& form = m_context.form;
    Control& player = form[videoctl::LiveVideo];
    player.visible = false;
    player.text.clear();
    form[VideoFrame].visible = true;
    form[DealerPlate].visible = true;
    form[MuteLink].visible = false;
    form[LiveVideoLink].visible = false;
    form.touch();
}

void LiveVideo::switchVolume()
{
    WindowModel& form = m_context.form;
    Control& mute = form[videoctl::MuteLink];
    Control& player = form[videoctl::LiveVideo];
    // "Mute" sets volume 0 and shows "Listen"; any other text sets volume 100 and shows "Mute".
    if (mute.text == MuteText) {
        player.value = 0;
        mute.text = ListenText;
    } else {
        player.value = 100;
        mute.text = MuteText;
    }
    form.touch();
}

bool LiveVideo::click(const std::string& control)
{
    using namespace videoctl;
    if (control == DealerPlate) {
        openDealerVideo();
        return true;
    }
    if (control == LiveVideoLink) {
        closeVideo();
        return true;
    }
    if (control == MuteLink) {
        switchVolume();
        return true;
    }
    // Name labels are tested only after the video's own controls; any other control returns false,
    // so the caller can handle it.
    for (int p = 0; p < 9; ++p) {
        if (control == WindowModel::indexed(seatctl::NameLabels, p)) {
            openSeatVideo(p);
            return true;
        }
    }
    return false;
}

} // namespace vantor
