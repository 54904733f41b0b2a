#pragma once

#include "platform/HttpConnection.h"

#include <chrono>
#include <memory>

namespace vantor {

// A transfer connection on one libcurl easy handle, kept alive between requests so that an
// HTTP/1.1 server sees one TCP connection per named connection. Requests wait at most the
// time-out (60 seconds unless told otherwise).
class CurlConnection final : public HttpConnection
{
public:
    explicit CurlConnection(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~CurlConnection() override;
    CurlConnection(const CurlConnection&) = delete;
    CurlConnection& operator=(const CurlConnection&) = delete;

    std::string getText(const std::string& url) override;
    HttpResult get(const std::string& url) override;
    std::vector<unsigned char> getBytes(const std::string& url) override;
    bool ftpSend(const FtpTarget& target, const std::filesystem::path& localFile) override;

    // Connections opened since the handle was made (for tests of the keep-alive rule).
    long connectionsOpened() const { return m_connectionsOpened; }

private:
    // The status of the answer (0 when none came) with its body in body.
    long fetch(const std::string& url, std::string& body);

    void* m_handle = nullptr;
    std::chrono::milliseconds m_timeout;
    long m_connectionsOpened = 0;
};

} // namespace vantor
