/*
 * Turns a typed room name into a key file name and renames the key file chosen in the lobby. load
 * puts the current file name into a label, and save later reads it there, so load must run first.
 * save checks the new name against the lobby's list, calls rename, then refreshes the list and
 * hides the window whether or not the rename worked.
 */
#include "lobby/RoomNameWindow.h"

#include "lobby/AccountMessages.h"
#include "lobby/RoomKeyFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>

namespace vantor {

namespace {

constexpr const char* InUseText = "Room Name Already In Use, Input another name";
constexpr const char* InUseTitle = "Name In Use";

} // namespace

std::optional<std::string> roomKeyNameFor(std::string_view typed)
{
    // Separators, ".." and NUL are checked on the whole typed text, before anything after the
    // first "." is cut off.
    if (typed.find('/') != std::string_view::npos || typed.find('\\') != std::string_view::npos ||
        typed.find("..") != std::string_view::npos || typed.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Everything from the first "." on is dropped: "My.Room.txt" gives "My.keys".
    const std::string name =
        std::string(typed.substr(0, typed.find('.'))) + std::string(roomkeyfile::Extension);
    if (!isPlainFileName(name)) return std::nullopt;
    return name;
}

RoomNameWindow::RoomNameWindow(const ProgramFolder& folder, MessageBoxes& messages,
                               RoomKeyListHandOver& keyList)
    : m_folder(folder), m_messages(messages), m_keyList(keyList),
      m_model("Form5", "Change Room Name in the List", {0, 0, 6000, 3240})
{
    m_model.events = this;
    m_model.add("CurrentCaption", ControlKind::Label, {360, 240, 5280, 300}, "Current Room Name in the List");
    m_model.add("CurrentNameLabel", ControlKind::Label, {360, 600, 5280, 300}).bold = true;
    m_model.add("NewCaption", ControlKind::Label, {360, 1080, 5280, 300},
                "New Room Name [ No Extension ] a-z A-Z 0-9");
    m_model.add("NewNameText", ControlKind::TextBox, {360, 1440, 5280, 360});
    m_model.add("SaveButton", ControlKind::Button, {2520, 2280, 1440, 480}, "Save");
    m_model.add("CancelButton", ControlKind::Button, {4200, 2280, 1440, 480}, "Cancel");
}

void RoomNameWindow::load(const std::string& currentName)
{
    m_model["CurrentNameLabel"].text = currentName;
    m_model["NewNameText"].text.clear();
    m_model.centred = true;
    m_model.visible = true;
    m_model.touch();
}

void RoomNameWindow::click(const std::string& control)
{
    if (control == "SaveButton")
        save();
    else if (control == "CancelButton")
        m_model.visible = false;
    else
        return;
    m_model.touch();
}

void RoomNameWindow::save()
{
    const auto newName = roomKeyNameFor(m_model["NewNameText"].text);
    const std::vector<std::string> names = m_keyList.keyNames();
    // A name refused by roomKeyNameFor shows the same in-use message as a name the list already
    // holds.
    if (!newName || std::find(names.begin(), names.end(), *newName) != names.end()) {
        m_messages.message(InUseText, InUseTitle);
        m_model["NewNameText"].text.clear();
        return;
    }
    // A failed rename still falls through to the refresh and close below.
    if (!rename(*newName)) {
        m_messages.message(std::string(accountmessages::NoWriteAccessText),
                           std::string(accountmessages::NoWriteAccessTitle));
    }
    m_keyList.refreshKeyList();
    m_model.visible = false;
}

// Renames the current key file inside the program folder; never replaces another file.
bool RoomNameWindow::rename(const std::string& newName) const
{
    const std::string& currentName = m_model["CurrentNameLabel"].text;
    // The current name comes from the label set by load and must still name an existing file in
    // the folder.
    if (!isPlainFileName(currentName) || !m_folder.exists(currentName)) return false;
    const std::filesystem::path from = m_folder.resolve(currentName);
    std::error_code error;
    // If the new name resolves to the same file as the current one, only the letter case changes
    // and the rename goes ahead. Any other existing file stops it.
    if (m_folder.exists(newName) && !std::filesystem::equivalent(m_folder.resolve(newName), from, error))
        return false; // the name belongs to another file in another letter case
    const std::filesystem::path to = m_folder.root() / newName;
    // RENAME_NOREPLACE makes the rename fail rather than replace a file that appeared after the
    // checks above.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace vantor
