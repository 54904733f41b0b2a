#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// Where an FTP send goes: ftp://host:port/remoteName, logged in with user and password.
struct FtpTarget
{
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    std::string remoteName;
};

// An HTTP answer with its status: 0 when no answer came (no connection, time-out, transfer
// error); the body also for an error status, where a server says why it refused.
struct HttpResult
{
    int status = 0;
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
};

// One named connection of the Internet transfer control. Every call is synchronous; getText and
// getBytes give an empty reply for any failure (no connection, time-out, HTTP error status,
// transfer error), get() the status and body of any answer.
class HttpConnection
{
public:
    virtual ~HttpConnection() = default;
    virtual std::string getText(const std::string& url) = 0;
    // The answer with its status. A connection that cannot tell a status answers as getText
    // does: 200 with the reply, or 0 when there was none.
    virtual HttpResult get(const std::string& url)
    {
        std::string text = getText(url);
        return {text.empty() ? 0 : 200, std::move(text)};
    }
    virtual std::vector<unsigned char> getBytes(const std::string& url) = 0;
    // Uploads a local file; true when the server confirmed the transfer.
    virtual bool ftpSend(const FtpTarget& target, const std::filesystem::path& localFile) = 0;
};

} // namespace vantor
