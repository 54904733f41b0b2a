#pragma once

#include <string>
#include <vector>

namespace vantor::server {

// The per-player table record as the pull page sends it: fields 0 to RecordFieldCount - 1,
// each ended by "|". Fields 261 and up belong to the room overview and are never sent, so a
// pull does not overwrite the overview the program fetched. Field 0, which the program never
// reads, pads the reply to at least MinimumLength characters, since shorter replies are taken
// for broken ones.
namespace record {

constexpr int Capacity = 300;
constexpr int FieldCount = 251;
constexpr std::size_t MinimumLength = 1024;

// A record of a player at no table: no command pending, nine empty seats, no faces.
std::vector<std::string> idleFields();
// Joins fields 0 to FieldCount - 1; "|", CR and LF inside a value are dropped.
std::string formatReply(std::vector<std::string> fields);

} // namespace record

} // namespace vantor::server
