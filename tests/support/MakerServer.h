#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantor::test {

// A real VantorMaker (the built program, VANTOR_MAKER_EXE) serving a fresh temp data folder on
// 127.0.0.1 and a free port: "serve --listen 127.0.0.1 --port 0 --data <temp>" plus the extra
// arguments. The settings lines are written into VantorMaker.conf before the first start (the
// defaults otherwise; "SmtpUrl=..." names the relay); the server adds its own access id. The constructor
// returns once the server listens (it throws when it does not start within 30 seconds); the destructor stops
// it.
class MakerServer
{
public:
    explicit MakerServer(const std::vector<std::string>& settingsLines = {},
                         std::vector<std::string> extraArguments = {});
    ~MakerServer();
    MakerServer(const MakerServer&) = delete;
    MakerServer& operator=(const MakerServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" (https with --tls-cert) + pathAndQuery.
    std::string url(const std::string& pathAndQuery) const;
    const std::filesystem::path& dataFolder() const { return m_data.path(); }
    // What the server wrote to its standard error so far.
    std::string log() const;
    bool running() const { return m_process && m_process->running(); }

    // The access id the server made for itself at its first start (the AccessId line of its
    // settings file).
    std::string accessId() const;
    // Replaces the settings file (takes effect at the next start); the access id stays unless
    // the lines name one.
    void writeSettings(const std::vector<std::string>& lines) const;
    // Ends it with SIGKILL (no clean shutdown).
    void kill();
    // Ends it with SIGTERM; its exit status (-1 when it had to be killed).
    int stop();
    // Starts it again on the same data folder and, when it can, the same port.
    void restart();

    // Runs "VantorMaker admin --data <data folder> <arguments>".
    RunResult admin(const std::vector<std::string>& arguments) const;

private:
    void launch(int port);

    TempFolder m_data;
    TempFolder m_logs;
    std::vector<std::string> m_extra;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

} // namespace vantor::test
