#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::server {

// The rooms one room server owns when several share the rooms (behind a front such as nginx): whole
// blocks of four consecutive rooms, each named by its first code. A player program registers in, lists
// and seats across the four rooms from its invitation code (the code and the three raised by 1, 2 and 3),
// so when every invitation names the first room of a block (the code given to "create-room"), a player's
// account, balance and multi-room check stay in one server.
//
// Written as a comma-separated list of items, each a first code ("00113": rooms 00113 to 00116) or a
// range of whole blocks ("00113-00128": the blocks from 00113, 00117, 00121 and 00125). Codes are written
// as the rooms are named: five digits, six from 100000. Pure; parse() says what is wrong with a list.
class RoomBlocks
{
public:
    static constexpr int RoomsPerBlock = 4;

    static std::optional<RoomBlocks> parse(std::string_view list, std::string& error);

    bool empty() const { return m_firsts.empty(); }
    // True when the code names a room of one of the blocks, written as rooms are named.
    bool owns(std::string_view code) const;
    // True when the code is the first room of one of the blocks.
    bool isFirstOfBlock(std::string_view code) const;
    // True when some room is in both.
    bool overlaps(const RoomBlocks& other) const;
    // Adds the blocks of other (which must not overlap these).
    void add(const RoomBlocks& other);

    // The first codes of the blocks, in increasing order.
    std::vector<std::string> firstCodes() const;
    // Every room code of the blocks, in increasing order.
    std::vector<std::string> roomCodes() const;
    // The blocks as a list that parse() reads back, each run of consecutive blocks as a range of its
    // rooms ("00113-00128,00201-00204").
    std::string text() const;

private:
    std::vector<long> m_firsts; // the first room numbers, increasing, at least four apart
};

// The number of a room code written as rooms are named (five digits, six from 100000); none otherwise.
std::optional<long> roomNumber(std::string_view code);
// The code of a room number 0..999999: at least five digits.
std::string roomCodeText(long number);

} // namespace vantor::server
