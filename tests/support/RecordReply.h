#pragma once

#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <string>
#include <vector>

namespace vantor::test {

// A table pull reply of count fields "v0|v1|...|" (field i holds "v" + i unless set() changes
// it; by default one field more than the record uses), padded after its last bar to the pull
// minimum; the padding is dropped by the reply rules.
class RecordReply
{
public:
    explicit RecordReply(int count = field::InUse + 1) : m_fields(static_cast<std::size_t>(count))
    {
        for (int i = 0; i < count; ++i)
            m_fields[static_cast<std::size_t>(i)] = "v" + std::to_string(i);
    }
    RecordReply& set(int index, std::string value)
    {
        m_fields.at(static_cast<std::size_t>(index)) = std::move(value);
        return *this;
    }
    std::string text() const
    {
        std::string out;
        for (const auto& f : m_fields)
            out += f + "|";
        if (out.size() < reply::MinimumPullLength)
            out += std::string(reply::MinimumPullLength - out.size(), 'x');
        return out;
    }

private:
    std::vector<std::string> m_fields;
};

} // namespace vantor::test
