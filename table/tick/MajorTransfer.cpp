/*
 * Copies the record into the working values once per pull, so that the steps run before the next
 * pull all read the same snapshot. It also applies the live dealer marker.
 */
#include "table/tick/MajorTransfer.h"

#include "table/TableControls.h"

namespace vantor {

void MajorTransfer::AmMajorTransfer()
{
    const TableRecord& record = m_context.record;
    TransferValues& values = m_context.values;
    // The hand dispatch switches on this integer. A field that `number` reads as 0 matches none of
    // the commands unless 0 is one of them.
    values.HandCommand = static_cast<int>(record.number(field::HandCommand));
    values.MyChips = record[field::Chips];
    values.Flop = record[field::Flop];
    values.Turn = record[field::Turn];
    values.River = record[field::River];
    values.HoleCards = record[field::HoleCards];
    values.Pot = record[field::Pot];
    values.MinBet = record[field::MinimumBet];
    values.MaxBet = record[field::MaximumBet];
    values.ToCall = record[field::ToCall];
    // The sponsor fields are read from `SponsorMedia` upward, one per slot. The array has 5 slots,
    // so `SponsorMediaCount` must not exceed 5.
    for (int i = 0; i < field::SponsorMediaCount; ++i)
        values.SponsorMedia[static_cast<std::size_t>(i)] = record[field::SponsorMedia + i];
    // Fields 4, 5, 21 and 55 to 67 have no name: the program copies them and never reads them.
    for (int index : {field::TimeBank, 4, 5, field::SponsorVideo, field::SponsorPage, field::OwnSeat,
                      field::Nickname, field::Winners, 21})
        values.other[index] = record[index];
    // This covers fields 55 through 67 inclusive, 13 in all.
    for (int index = 55; index <= 67; ++index)
        values.other[index] = record[index];

    m_context.state.LiveDealerFlag = static_cast<int>(record.number(field::LiveDealer));
    // Any flag value other than 1, including 0 or a non-number, hides the marker.
    m_context.form[controls::LiveDealerMarker].visible = m_context.state.LiveDealerFlag == 1;
}

} // namespace vantor
