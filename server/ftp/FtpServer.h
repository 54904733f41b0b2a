#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vantor::server {

struct FtpSettings
{
    std::string user = "FTPuser";
    std::string password = "Tavin924870";
    std::size_t maxFileBytes = 256 * 1024;
    std::chrono::seconds controlLimit{30};  // idle time on the command connection
    std::chrono::seconds dataLimit{30};     // to open and finish a data transfer
    std::chrono::seconds sessionLimit{120}; // a whole session, however busy
    // Sessions at once in total and per client address (see ConnectionTable.h), and uploads in
    // progress at once.
    std::size_t maxSessions = 64;
    std::size_t maxSessionsPerAddress = 8;
    std::size_t maxUploads = 16;
    // Failed logins per client address: this many at once, then one per loginFailureRefill.
    double loginFailureBurst = 10;
    std::chrono::milliseconds loginFailureRefill{6000};
    // Where uploads are written while they arrive ("*.part" files, removed when done and at
    // start); the folder is created when missing.
    std::filesystem::path uploadFolder;

    // Descriptors one session may hold: control, data port, data connection, upload file.
    static constexpr std::size_t DescriptorsPerSession = 4;
};

// Whether user and password are the login every room started with, which is public: anyone can
// upload with it (the room still takes a picture only from its player's address).
bool isDefaultFtpLogin(const std::string& user, const std::string& password);

// A small passive-mode FTP server for avatar uploads (the commands of FtpControl.h). Each upload
// is streamed to a temporary file in the upload folder, never held in memory, and refused as soon
// as it passes maxFileBytes; a data connection is taken only from the address of the control
// connection. A complete file goes to the receiver with its name and the client's address; it
// accepts it (moving the file away) or refuses it, and every refusal gets the same answer, so the
// answer tells nothing about which names would be taken. Failed logins are throttled per address
// and summed up in one log line a minute. Runs on its own thread.
class FtpServer
{
public:
    using Receiver = std::function<bool(const std::string& fileName, const std::filesystem::path& file,
                                        const std::string& clientAddress)>;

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
