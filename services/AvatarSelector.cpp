/*
 * Keeps six avatar picture slots in a topmost window, loads them from the slots file on open, and
 * saves them on "save" or close. Each slot's path lives in a hidden label, and slots() reads the
 * paths back from those labels to write the file. Sending converts the slot's picture, writes it
 * to a local upload file, fetches the room's upload login over HTTP and sends the file by FTP.
 * Only a confirmed send updates the shown pictures and the home avatar file.
 */
#include "services/AvatarSelector.h"

#include "services/MakerRequests.h"
#include "services/UploadLogin.h"

#include <filesystem>
#include <fstream>

namespace vantor {

namespace {

constexpr int Width = 7800;
constexpr int Height = 7260;

// An empty path or one that is not a regular file gives an empty picture, so a slot whose file is
// missing keeps its path but shows nothing; the error_code overload keeps the check from throwing.
std::string pictureOf(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? "file:" + path : std::string();
}

} // namespace

std::string AvatarSelector::slotPicture(int slot)
{
    return WindowModel::indexed("SlotPicture", slot);
}

std::string AvatarSelector::slotPath(int slot)
{
    return WindowModel::indexed("SlotPath", slot);
}

std::string AvatarSelector::sendButton(int slot)
{
    return WindowModel::indexed("SendButton", slot);
}

AvatarSelector::AvatarSelector(const ProgramFolder& folder, HttpConnection& transfer, FileChooser& files,
                               PictureConverter& pictures, AvatarHandOver& handOver)
    : m_folder(folder), m_transfer(transfer), m_files(files), m_pictures(pictures), m_handOver(handOver),
      m_model(Name, Caption, {0, 0, Width, Height})
{
    m_model.events = this;
    m_model.centred = false;
    m_model.topmost = true;
    m_model.backColor = 0x1D2A22;

    Control& heading = m_model.add("Heading", ControlKind::Label, {240, 150, 7320, 300},
                                   "Keep up to six pictures here and send one to the table as your face.");
    heading.foreColor = 0xE6D9A8;
    m_model.add(LargeButton, ControlKind::Button, {240, 540, 3000, 450}, "Choose Avatar Picture");
    m_model.add(NeedHelp, ControlKind::Button, {5700, 540, 1860, 450}, "NEED HELP?");
    for (int slot = 0; slot < avatarfiles::SlotCount; ++slot) {
        // Slots fill a three-column, two-row grid; for example, slot 4 is column 1, row 1, at left
        // 2760 and top 3330.
        const int left = 240 + (slot % 3) * 2520;
        const int top = 1200 + (slot / 3) * 2130;
        Control& frame =
            m_model.add(WindowModel::indexed("SlotFrame", slot), ControlKind::Shape, {left, top, 2280, 1500});
        frame.backColor = 0x33443A;
        frame.foreColor = 0xC9A227;
        Control& picture =
            m_model.add(slotPicture(slot), ControlKind::Picture, {left + 180, top + 60, 1920, 1380});
        picture.backColor = 0x33443A;
        m_model.add(slotPath(slot), ControlKind::Label, {left, top, 2280, 240}).visible = false;
        m_model.add(sendButton(slot), ControlKind::Button, {left, top + 1560, 2280, 420}, "Send to Table");
    }
    Control& selected =
        m_model.add(SelectedCaption, ControlKind::Label, {240, 5520, 2400, 300}, "Your Selected avatar:");
    selected.foreColor = 0xFFFFFF;
    m_model.add(SelectedPicture, ControlKind::Picture, {240, 5880, 1440, 1110}).backColor = 0x33443A;
    Control& sent = m_model.add(SentLabel, ControlKind::Label, {1920, 5880, 3780, 1110}, SentText);
    sent.visible = false;
    sent.bold = true;
    m_model.add(SaveButton, ControlKind::Button, {5880, 6540, 1680, 450}, "save");
}

void AvatarSelector::open()
{
    m_model.topmost = true;
    const Twips against = m_handOver.visibleTableWindow().value_or(m_handOver.lobbyPlace());
    // The right edges line up; for example, a table at left 1000 with width 12000 puts the
    // selector at left 5200.
    m_model.place.left = against.left + against.width - m_model.place.width;
    m_model.place.top = against.top + BelowTop;
    const avatarfiles::Slots stored = avatarfiles::readSlots(m_folder);
    for (int slot = 0; slot < avatarfiles::SlotCount; ++slot)
        setSlot(slot, stored[static_cast<std::size_t>(slot)]);
    m_model[SelectedPicture].picture = m_handOver.lobbyPicture();
    m_model[SentLabel].visible = false;
    // The selection from any earlier opening is cleared, so selectedSlot() stays -1 until a choose
    // or send.
    m_selectedPath.clear();
    m_selectedSlot = -1;
    m_model.visible = true;
    m_model.touch();
}

void AvatarSelector::setSlot(int slot, const std::string& path)
{
    m_model[slotPath(slot)].text = path;
    m_model[slotPicture(slot)].picture = pictureOf(path);
}

avatarfiles::Slots AvatarSelector::slots() const
{
    avatarfiles::Slots slots;
    for (int slot = 0; slot < avatarfiles::SlotCount; ++slot)
        slots[static_cast<std::size_t>(slot)] = m_model[slotPath(slot)].text;
    return slots;
}

void AvatarSelector::click(const std::string& control)
{
    for (int slot = 0; slot < avatarfiles::SlotCount; ++slot) {
        // The slot controls are checked first; the large button always fills slot 0.
        if (control == slotPicture(slot)) return choose(slot);
        if (control == sendButton(slot)) return send(slot);
    }
    if (control == LargeButton) {
        choose(0);
    } else if (control == SaveButton) {
        // All six slots are written, whether or not they changed.
        avatarfiles::writeSlots(m_folder, slots());
        m_model.visible = false;
        m_model.touch();
    } else if (control == NeedHelp) {
        if (onNeedHelp) onNeedHelp();
    }
}

bool AvatarSelector::closeRequested()
{
    avatarfiles::writeSlots(m_folder, slots());
    m_model.visible = false;
    m_model.touch();
    return true;
}

void AvatarSelector::choose(int slot)
{
    const std::string chosen = m_files.chooseFile(m_folder.resolve(AvatarsFolder), Filter);
    // An empty result leaves the slot, the selection and the result label as they were.
    if (chosen.empty()) return;
    setSlot(slot, chosen);
    m_model[SentLabel].visible = false;
    m_selectedSlot = slot;
    m_selectedPath = chosen;
    m_model.touch();
}

void AvatarSelector::send(int slot)
{
    // The selection is recorded before the empty check, so an empty slot is still reported as
    // selected.
    m_selectedSlot = slot;
    m_selectedPath = m_model[slotPath(slot)].text;
    if (m_selectedPath.empty()) return showSendResult(EmptySlotText);
    Control& button = m_model[sendButton(slot)];
    // The button stays disabled during the conversion and upload, and it is enabled again on every
    // outcome before the result shows.
    button.enabled = false;
    m_model.touch();

    const AvatarPicture picture = m_pictures.toAvatar(m_selectedPath, MaxUploadBytes);
    std::string refusal;
    switch (picture.verdict) {
    // Only a Ready picture is uploaded; every other verdict maps straight to its refusal text.
    case PictureVerdict::Ready:
        refusal = upload(picture);
        break;
    case PictureVerdict::NotAPicture:
        refusal = NotAPictureText;
        break;
    case PictureVerdict::TooLarge:
        refusal = TooLargeText;
        break;
    case PictureVerdict::Unreadable:
        refusal = UnreadableText;
        break;
    }
    button.enabled = true;
    showSendResult(refusal);
    if (!refusal.empty()) return;
    // The picture is looked up again from the path, so a file removed since the check shows as
    // empty.
    const std::string shown = pictureOf(m_selectedPath);
    m_model[SelectedPicture].picture = shown;
    m_handOver.showOwnAvatar(shown);
    avatarfiles::writeHome(m_folder, m_selectedPath);
    m_model.touch();
}

std::string AvatarSelector::upload(const AvatarPicture& picture)
{
    const std::string name = sidetext::uploadName(m_handOver.playerId());
    const std::filesystem::path file = m_folder.resolve(name);
    const std::string loginUrl = m_handOver.uploadLoginUrl();
    // These are checked before anything is written, so a missing login URL leaves the folder
    // unchanged.
    if (file.empty() || loginUrl.empty()) return NoLoginText;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(picture.jpeg.data()),
                  static_cast<std::streamsize>(picture.jpeg.size()));
        // A failed local write reads as an unreadable picture, and nothing goes to the room.
        if (!out.flush()) return UnreadableText;
    }
    const HttpResult answer = m_transfer.get(loginUrl);
    // Status 0 means no answer at all; a 404 means the room takes no uploads; any other failed
    // status or unreadable body counts as a missing login.
    if (answer.status == 0) return RoomUnreachableText;
    if (answer.status == 404) return NoUploadsText;
    const auto login = answer.ok() ? readUploadLogin(answer.body) : std::nullopt;
    if (!login) return NoLoginText;
    FtpTarget target;
    // The FTP host is the room's address without its directory, and the remote name matches the
    // local upload file's name.
    target.host = sidetext::hostOnly(m_handOver.roomIp());
    target.port = login->port;
    target.user = login->user;
    target.password = login->password;
    target.remoteName = name;
    return m_transfer.ftpSend(target, file) ? std::string() : std::string(NotTakenText);
}

void AvatarSelector::showSendResult(const std::string& refusal)
{
    Control& label = m_model[SentLabel];
    label.visible = true;
    // An empty refusal means success and shows the sent text in green at 11 points; any refusal,
    // including the empty-slot hint, shows in red.
    label.text = refusal.empty() ? std::string(SentText) : refusal;
    label.foreColor = refusal.empty() ? 0x7CFC9A : 0xFF6060;
    label.fontPoints = refusal.empty() ? 11 : 0;
    m_model.touch();
}

} // namespace vantor
