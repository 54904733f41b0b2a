#pragma once

#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <chrono>
#include <string>
#include <vector>

namespace vantor::server::record {

// The per-player table record as the pull page sends it: fields 0 to field::PulledCount - 1, each
// ended by reply::FieldEnd. The fields from field::OverviewPlayers up belong to the room overview
// and are never sent, so a pull does not overwrite the overview the program fetched. Field
// field::ReplyHead, which the program never reads, pads the reply to PaddedLength characters,
// since replies shorter than reply::MinimumPullLength are taken for broken ones.
constexpr std::size_t PaddedLength = 1024;
static_assert(PaddedLength >= reply::MinimumPullLength);

// A record of a player at no table (field::Capacity fields): no command pending, nine empty
// seats, no faces.
std::vector<std::string> idleFields();
// Makes fields the idle record again, reusing the strings' storage (the pull page keeps one
// record per thread instead of building one per request).
void resetToIdle(std::vector<std::string>& fields);
// Joins fields 0 to field::PulledCount - 1; "|", CR and LF inside a value are dropped.
std::string formatReply(std::vector<std::string> fields);
// formatReply() into text, reusing its storage; fields are made safe in place.
void formatReplyInto(std::vector<std::string>& fields, std::string& text);
// The server's local time as field::ServerClock shows it: "YYYY-MM-DD HH:MM:SS".
std::string clockText(std::chrono::system_clock::time_point now);

} // namespace vantor::server::record
