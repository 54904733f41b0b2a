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

// One named connection of the Internet transfer control. Every call is synchronous and any
// failure (no connection, time-out, HTTP error status, transfer error) gives an empty reply.
class HttpConnection
{
public:
    virtual ~HttpConnection() = default;
    virtual std::string getText(const std::string& url) = 0;
    virtual std::vector<unsigned char> getBytes(const std::string& url) = 0;
    // Uploads a local file; true when the server confirmed the transfer.
    virtual bool ftpSend(const FtpTarget& target, const std::filesystem::path& localFile) = 0;
};

} // namespace vantor
