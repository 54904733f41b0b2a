#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace vantor::test {

// The nginx program of this machine (Debian's package), or an empty text when it is not installed.
std::string nginxProgram();

// A TCP port on 127.0.0.1 that was free a moment ago.
int freeTcpPort();

// nginx running a front configuration (an http-block file, as scripts/shard-front writes it) in the
// foreground from a temp prefix folder: its own pid file, error log and temp folders, access log off,
// one worker. The constructor returns once `port` on 127.0.0.1 accepts connections (it throws, with the
// error log, when nginx does not get there within 10 seconds); the destructor stops it.
class NginxProcess
{
public:
    NginxProcess(const std::filesystem::path& frontConfig, int port);
    ~NginxProcess();
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;

    std::string errorLog() const;

private:
    void stop();

    TempFolder m_prefix;
    pid_t m_pid = -1;
};

} // namespace vantor::test
