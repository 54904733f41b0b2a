// Field 247, the server's hand evaluations: the entries, the one of given hole cards, and the
// five cards picked from the board and those hole cards.

#include "FuzzCheck.h"

#include "protocol/RecordFields.h"
#include "table/cards/Evaluation.h"
#include "table/link/TableRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs are consumed in order: flop up to 12 bytes, turn and river up to 4 each, the hole
    // cards as the next 4 bytes (fewer if the data runs out), and all remaining bytes as field
    // 247.
    FuzzedDataProvider input(data, size);
    TableRecord record;
    record.set(field::Flop, input.ConsumeRandomLengthString(12));
    record.set(field::Turn, input.ConsumeRandomLengthString(4));
    record.set(field::River, input.ConsumeRandomLengthString(4));
    const std::string hole = input.ConsumeBytesAsString(4);
    const std::string field247 = input.ConsumeRemainingBytesAsString();
    const auto entries = splitEvaluations(field247);
    std::size_t total = 0;
    // Each entry is counted with one extra byte for its separator.
    for (const auto& entry : entries)
        total += entry.size() + 1;
    // The entries, with their separators, must fit within the raw field.
    FUZZ_CHECK(total <= field247.size());
    if (const auto evaluation = lookupEvaluation(entries, hole)) {
        evaluation->flushSuit();
        const std::string seven = sevenCards(record, hole);
        const auto cards = selectHandCards(*evaluation, seven);
        FUZZ_CHECK(cards.size() <= 5);
        int handed = 0;
        // The callback form must hand over exactly as many cards as the returned list holds.
        selectHandCards(*evaluation, seven, [&handed](const std::string&) { ++handed; });
        FUZZ_CHECK(static_cast<std::size_t>(handed) == cards.size());
    }
    // Only the absence of a crash is checked for these single characters.
    for (char c : field247.substr(0, 16))
        straightPattern(c);
    return 0;
}
