// The player program's pull: any reply cut into the table record, then what the tick reads of it
// first (the own seat and the seats' display positions).

#include "FuzzCheck.h"

#include "table/link/RecordParser.h"
#include "table/link/TableRecord.h"

#include <cstdint>
#include <string_view>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    TableRecord record;
    const int end = storeFields(reply, record, 0);
    FUZZ_CHECK(end >= 0);
    for (int i = 0; i < TableRecord::Capacity; ++i) {
        const std::string& value = record[i];
        FUZZ_CHECK(value.find_first_of("|\r\n") == std::string::npos);
        FUZZ_CHECK(value.empty() || (value.front() != ' ' && value.back() != ' '));
        FUZZ_CHECK(i < end || value.empty());
    }
    const int own = record.ownSeat();
    FUZZ_CHECK(own >= 0 && own <= 9);
    if (own > 0) {
        for (int seat = 1; seat <= 9; ++seat) {
            const int position = displayPositionOfSeat(seat, own);
            FUZZ_CHECK(position >= 0 && position <= 8);
            FUZZ_CHECK(seatIndexAtPosition(position, own) == seat - 1);
        }
    }
    for (int i = 0; i < 250; ++i)
        record.number(i);
    return 0;
}
