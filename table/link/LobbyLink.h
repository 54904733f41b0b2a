#pragma once

#include <array>
#include <string>

namespace vantor {

// What the lobby board shows: the player's labels and the twelve list rows (row r at index r-1;
// an empty text is an empty row).
struct LobbyBoard
{
    std::string nickname;
    std::string idLine;
    std::string clock;
    std::string balance;
    std::string points;
    std::array<std::string, 12> rows;
};

// What the table window needs of the lobby window, which lives in its own part of the program:
// showing it, whether it and its table list are visible, and placing it where the table window
// stood when the player leaves a table.
class LobbyLink
{
public:
    virtual ~LobbyLink() = default;
    virtual void showLobby() = 0;
    virtual void hideLobby() = 0;
    virtual bool lobbyVisible() const = 0;
    virtual bool tableListPanelVisible() const = 0;
    virtual void showTableListPanel() = 0;
    virtual void moveLobby(int left, int top) = 0;
    // Shows the lobby board's labels and table list rows (every working tick).
    virtual void showBoard(const LobbyBoard& /*board*/) {}
};

// Forwards to the lobby once one is attached; until then the lobby counts as hidden and every
// request to it is dropped.
class LobbyHandle final : public LobbyLink
{
public:
    void attach(LobbyLink* lobby) { m_lobby = lobby; }
    bool attached() const { return m_lobby != nullptr; }

    void showLobby() override
    {
        if (m_lobby) m_lobby->showLobby();
    }
    void hideLobby() override
    {
        if (m_lobby) m_lobby->hideLobby();
    }
    bool lobbyVisible() const override { return m_lobby && m_lobby->lobbyVisible(); }
    bool tableListPanelVisible() const override { return m_lobby && m_lobby->tableListPanelVisible(); }
    void showTableListPanel() override
    {
        if (m_lobby) m_lobby->showTableListPanel();
    }
    void moveLobby(int left, int top) override
    {
        if (m_lobby) m_lobby->moveLobby(left, top);
    }
    void showBoard(const LobbyBoard& board) override
    {
        if (m_lobby) m_lobby->showBoard(board);
    }

private:
    LobbyLink* m_lobby = nullptr;
};

} // namespace vantor
