#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vantor::server {

struct FtpSettings
{
    std::string user = "FTPuser";
    std::string password = "Tavin924870";
    std::size_t maxFileBytes = 256 * 1024;
    std::chrono::seconds controlLimit{60}; // idle time on the command connection
    std::chrono::seconds dataLimit{30};    // to open and finish a data transfer
};

// A small passive-mode FTP server for avatar uploads: USER, PASS, TYPE, PASV, EPSV, STOR, QUIT
// (and the harmless SYST, PWD, CWD, NOOP, OPTS, FEAT). Nothing can be read or listed. A STOR
// needs the login; the file (at most maxFileBytes) goes to the receiver, which accepts it
// (returns an empty text) or refuses it with a reason. Runs on its own thread.
class FtpServer
{
public:
    using Receiver = std::function<std::string(const std::string& fileName, const std::string& bytes)>;

    FtpServer(FtpSettings settings, Receiver receiver);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Binds and listens; returns the port. Throws std::runtime_error.
    unsigned short listen(const std::string& address, unsigned short port);
    void start();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantor::server
