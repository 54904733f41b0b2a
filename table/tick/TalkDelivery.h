#pragma once

#include "table/tick/TableContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Table talk delivery (`AmMessageBlockMT`). When field 161 is "2" the server has a talk block for
// this player in field 163: each ";" ends a message and text after the last ";" is ignored. A
// message longer than 38 characters takes two lines of the talk list (its first 38 characters,
// then the rest); a list holding more than 40 lines is emptied before a new block is added. The
// talk input is enabled and emptied again, and the delivery is acknowledged with field 162 = " "
// pushed on channel 13, then field 161 = "0" pushed on channel 12.
class TalkDelivery
{
public:
    static constexpr std::size_t LineWidth = 38;
    static constexpr std::size_t MaximumLines = 40;

    explicit TalkDelivery(TableContext& context) : m_context(context) {}
    virtual ~TalkDelivery() = default;
    virtual void AmMessageBlockMT();

    // The talk list lines of one talk block.
    static std::vector<std::string> talkLines(std::string_view block);

private:
    TableContext& m_context;
};

} // namespace vantor
