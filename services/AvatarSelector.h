#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "services/AvatarFiles.h"
#include "services/FileChooser.h"
#include "services/PictureConverter.h"
#include "services/ServiceSettings.h"

#include <functional>
#include <optional>
#include <string>

namespace vantor {

// What the avatar selector asks of the program: the logged-in player and room, the windows it is
// placed against, and where a sent avatar shows.
class AvatarHandOver
{
public:
    virtual ~AvatarHandOver() = default;
    // The player id of the room key in use (the first six characters name the upload).
    virtual std::string playerId() const = 0;
    // The room server's address without the room directory (`RoomIp`): the FTP host.
    virtual std::string roomIp() const = 0;
    // Where the room hands this player its avatar upload login (empty before a room key is in use).
    virtual std::string uploadLoginUrl() const = 0;
    // The table window's place while it is shown, else nothing; and the lobby's place.
    virtual std::optional<Twips> visibleTableWindow() const = 0;
    virtual Twips lobbyPlace() const = 0;
    // The lobby's player picture (a picture key, "file:" + path for a picture file).
    virtual std::string lobbyPicture() const = 0;
    // A picture went to the table: show it as the lobby's player picture and as the player's own
    // face at the table.
    virtual void showOwnAvatar(const std::string& picture) = 0;
};

// The avatar selector `Form14` ("Avatar Image Selector"): six slots of pictures kept in
// "PokerFaces.txt", each with a send button; the large button and a click on a slot's picture
// choose a picture for the slot with the file-open dialog (starting in the program's "avatars"
// folder, showing JPEG, PNG, BMP and GIF pictures); "save" and closing the window write the six
// slots back.
//
// Sending (a slot's send button) on an empty slot says how to choose a picture first. Otherwise
// the picture is made fit for the room (PictureConverter.h: a JPEG of at most MaxUploadBytes, a
// larger one or a picture of another kind redrawn smaller as a JPEG) and written to the upload
// name (the first six characters of the player id + ".jpg") in the program folder; the room is
// asked for its upload login (a page that answers only the registered player, so the program
// carries no login and a host who changes the room's password breaks nothing) and the picture
// goes by FTP to the room server, while the send button is disabled. Only a confirmed upload
// shows "Avatar Sent to Table", puts the picture on the lobby's player card, as the player's own
// face at the table and as "Your Selected avatar:", and writes its path into "HomeAvatar.txt";
// every refusal says why, beginning "Avatar NOT Sent": no picture, one that cannot be made small
// enough, a room that cannot be reached, takes no pictures (404) or gives no upload login, an
// upload the room did not take; nothing else changes.
// A slot whose picture file is missing keeps its path and shows no picture. Placed topmost, 360
// twips below the top of the table window and flush with its right edge (against the lobby when
// the table window is hidden).
class AvatarSelector final : public WindowEvents
{
public:
    static constexpr const char* Name = "Form14";
    static constexpr const char* Caption = "Avatar Image Selector";
    static constexpr const char* SentText = "Avatar Sent to Table";
    static constexpr const char* EmptySlotText =
        "This slot has no picture yet: click the slot (or Choose Avatar Picture) to pick one, then send it.";
    static constexpr const char* NotAPictureText =
        "Avatar NOT Sent: this file is not a picture (a JPEG, PNG, BMP or GIF picture is needed).";
    static constexpr const char* TooLargeText = "Avatar NOT Sent: the picture cannot be made small enough "
                                                "(the room takes JPEG pictures up to 256 KB).";
    static constexpr const char* UnreadableText = "Avatar NOT Sent: the picture file cannot be read.";
    static constexpr const char* NoLoginText = "Avatar NOT Sent: the room did not give its upload login - "
                                               "log in to the lobby of your room and try again.";
    static constexpr const char* NoUploadsText = "Avatar NOT Sent: this room takes no avatar pictures.";
    static constexpr const char* RoomUnreachableText =
        "Avatar NOT Sent: the room cannot be reached - try again in a minute.";
    static constexpr const char* NotTakenText =
        "Avatar NOT Sent: the room did not take the picture - try again in a minute.";
    static constexpr const char* AvatarsFolder = "\\avatars\\";
    static constexpr const char* Filter = "Pictures (*.jpg *.jpeg *.png *.bmp *.gif)";
    // The largest picture the room takes.
    static constexpr std::size_t MaxUploadBytes = 256 * 1024;
    static constexpr int BelowTop = 360;

    static constexpr const char* LargeButton = "LargeButton";
    static constexpr const char* SelectedCaption = "SelectedCaption";
    static constexpr const char* SelectedPicture = "SelectedPicture";
    static constexpr const char* SentLabel = "SentLabel";
    static constexpr const char* SaveButton = "SaveButton";
    static constexpr const char* NeedHelp = "NeedHelp";
    // Slot i (0 to 5): its picture "SlotPicture(i)", its hidden path "SlotPath(i)" and its send
    // button "SendButton(i)".
    static std::string slotPicture(int slot);
    static std::string slotPath(int slot);
    static std::string sendButton(int slot);

    AvatarSelector(const ProgramFolder& folder, HttpConnection& transfer, FileChooser& files,
                   PictureConverter& pictures, AvatarHandOver& handOver);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    int selectedSlot() const { return m_selectedSlot; }
    const std::string& selectedPath() const { return m_selectedPath; }

    // Loads and shows the selector.
    void open();
    // "NEED HELP?" was clicked: the caller opens the avatar promotion.
    std::function<void()> onNeedHelp;

    void click(const std::string& control) override;
    bool closeRequested() override;

private:
    void choose(int slot);
    void send(int slot);
    // Uploads the picture; empty when the room took it, else why not.
    std::string upload(const AvatarPicture& picture);
    void showSendResult(const std::string& refusal);
    void setSlot(int slot, const std::string& path);
    avatarfiles::Slots slots() const;

    const ProgramFolder& m_folder;
    HttpConnection& m_transfer;
    FileChooser& m_files;
    PictureConverter& m_pictures;
    AvatarHandOver& m_handOver;
    WindowModel m_model;
    int m_selectedSlot = -1;
    std::string m_selectedPath;
};

} // namespace vantor
