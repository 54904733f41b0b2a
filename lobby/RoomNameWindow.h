#pragma once

#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// What the room name window needs from the lobby's key list.
class RoomKeyListHandOver
{
public:
    virtual ~RoomKeyListHandOver() = default;
    // The file names the lobby's key list shows.
    virtual std::vector<std::string> keyNames() const = 0;
    // Reads the key list from the program folder again.
    virtual void refreshKeyList() = 0;
};

// The key file name for a typed room name: the text before its first "." followed by ".keys"
// ("MyRoom.txt" gives "MyRoom.keys", an empty name gives ".keys"). Nothing for a name that holds
// "/", "\" or "..": a room name is a file inside the program folder and nothing else.
std::optional<std::string> roomKeyNameFor(std::string_view typed);

// The "Change Room Name in the List" window `Form5`: renames the room key file chosen in the
// lobby. A new name that the lobby's list already shows (exact, case-sensitive), or that could
// name a file outside the program folder, shows "Room Name Already In Use, Input another name"
// ("Name In Use"), empties the input and stays. Otherwise the key file is renamed; a rename that
// fails (no write access, or the name taken by another file in any letter case, which is never
// overwritten) shows "Restart the program and Run As Administrator to use this feature". Either
// way the lobby's list is refreshed and the window closes. "Cancel" closes it.
class RoomNameWindow final : public WindowEvents
{
public:
    RoomNameWindow(const ProgramFolder& folder, MessageBoxes& messages, RoomKeyListHandOver& keyList);
    RoomNameWindow(const RoomNameWindow&) = delete;
    RoomNameWindow& operator=(const RoomNameWindow&) = delete;

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Loads and shows the window for the key file currentName.
    void load(const std::string& currentName);

    void click(const std::string& control) override;

private:
    void save();
    bool rename(const std::string& newName) const;

    const ProgramFolder& m_folder;
    MessageBoxes& m_messages;
    RoomKeyListHandOver& m_keyList;
    WindowModel m_model;
};

} // namespace vantor
