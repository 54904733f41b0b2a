#pragma once

#include "platform/HttpConnection.h"

#include <deque>
#include <string>
#include <vector>

namespace vantor::test {

// A scripted connection: every request is recorded, and the replies queued with reply() are
// given in order; when the queue is empty the fallback reply is given.
class FakeConnection : public HttpConnection
{
public:
    explicit FakeConnection(std::string fallback = {}) : m_fallback(std::move(fallback)) {}

    void reply(std::string text) { m_replies.push_back(std::move(text)); }
    void setFallback(std::string text) { m_fallback = std::move(text); }
    const std::vector<std::string>& urls() const { return m_urls; }
    void clear() { m_urls.clear(); }

    std::string getText(const std::string& url) override
    {
        m_urls.push_back(url);
        if (m_replies.empty()) return m_fallback;
        std::string text = std::move(m_replies.front());
        m_replies.pop_front();
        return text;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override
    {
        const std::string text = getText(url);
        return {text.begin(), text.end()};
    }
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }

private:
    std::deque<std::string> m_replies;
    std::vector<std::string> m_urls;
    std::string m_fallback;
};

// A table pull reply of count fields "v0|v1|...|" (field i holds "v" + i unless set() changes
// it), padded after its last bar to at least 1000 characters; the padding is dropped by the parser.
class RecordReply
{
public:
    explicit RecordReply(int count = 286) : m_fields(static_cast<std::size_t>(count))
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
        if (out.size() < 1000) out += std::string(1000 - out.size(), 'x'); // after the last bar: dropped
        return out;
    }

private:
    std::vector<std::string> m_fields;
};

} // namespace vantor::test
