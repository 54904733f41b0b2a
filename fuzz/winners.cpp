// Field 20, the winners of a hand, read with the seats' names (fields 22 to 30).

#include "FuzzCheck.h"

#include "protocol/RecordFields.h"
#include "table/link/TableRecord.h"
#include "table/showdown/ShowdownSequence.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TableRecord record;
    for (int seat = 1; seat <= field::SeatCount; ++seat)
        record.set(field::seatField(field::SeatNames, seat), input.ConsumeRandomLengthString(20));
    record.set(field::Winners, input.ConsumeRemainingBytesAsString());
    const WinnersList list = parseWinners(record);
    for (const auto& row : list.winners) {
        FUZZ_CHECK(row.seat.size() <= 1);
        FUZZ_CHECK(row.name.size() <= 14 * 4); // 14 characters of up to four bytes
    }
    return 0;
}
