#pragma once

#include "table/tick/TableContext.h"

#include <array>
#include <map>
#include <string>

namespace vantor {

// The working values copied out of the record once per pull, for the steps that read them
// between two pulls: the hand command (field 2 as an integer), this player's chips (6), the
// board and hole cards (8 to 11), the pot (14), the bet limits and the amount to call (15 to 17)
// and the five sponsor media addresses (50 to 54). Fields 3 to 5, 12, 13, 18 to 21 and 55 to 67
// are copied as well into `other`.
struct TransferValues
{
    int HandCommand = 0;
    std::string MyChips;
    std::string Flop;
    std::string Turn;
    std::string River;
    std::string HoleCards;
    std::string Pot;
    std::string MinBet;
    std::string MaxBet;
    std::string ToCall;
    std::array<std::string, 5> SponsorMedia;
    std::map<int, std::string> other;
};

// `AmMajorTransfer`: fills the working values from the record, keeps field 128 as the live dealer
// flag and shows the live dealer marker only while that flag is 1.
class MajorTransfer
{
public:
    explicit MajorTransfer(TableContext& context) : m_context(context) {}
    virtual ~MajorTransfer() = default;
    virtual void AmMajorTransfer();

private:
    TableContext& m_context;
};

} // namespace vantor
