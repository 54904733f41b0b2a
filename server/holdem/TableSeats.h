#pragma once

namespace vantor::server {

// The seats of a hold'em table, as many as the record's per-seat ranges hold (field::SeatCount,
// checked where the record is written). Seat n (1 to 9) is index n - 1 of every per-seat array.
inline constexpr int TableSeatCount = 9;

} // namespace vantor::server
