/*
 * Drives a VantorMaker server child process for tests. The constructor writes the settings file
 * into the temp data folder and launches on port 0; launch reads the port the server bound from
 * the first line it prints. restart reuses that port through relaunch's retries. Rewriting the
 * settings keeps the server-made access id, and admin runs one-shot commands against the same data
 * folder.
 */
#include "support/MakerServer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef VANTOR_MAKER_EXE
#define VANTOR_MAKER_EXE "VantorMaker"
#endif

namespace vantor::test {

MakerServer::MakerServer(const std::vector<std::string>& settingsLines,
                         std::vector<std::string> extraArguments)
    : m_extra(std::move(extraArguments))
{
    writeSettings(settingsLines);
    launch(0);
}

MakerServer::~MakerServer()
{
    stop();
}

std::string MakerServer::accessId() const
{
    std::ifstream in(m_data.path() / "VantorMaker.conf");
    std::string id;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("AccessId=", 0) == 0) id = line.substr(9);
    return id;
}

void MakerServer::writeSettings(const std::vector<std::string>& lines) const
{
    const auto file = m_data.path() / "VantorMaker.conf";
    // This is read before the truncating write below, which would otherwise erase the id.
    const std::string kept = accessId();
    const bool named = std::any_of(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.rfind("AccessId=", 0) == 0; });
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!named && !kept.empty()) out << "AccessId=" << kept << "\n";
        for (const auto& line : lines)
            out << line << "\n";
    }
    // The file ends up with mode 0600, and any other permission bits are dropped.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void MakerServer::launch(int port)
{
    std::vector<std::string> arguments = {
        VANTOR_MAKER_EXE,      "serve", "--listen", "127.0.0.1", "--port", std::to_string(port), "--data",
        m_data.path().string()};
    arguments.insert(arguments.end(), m_extra.begin(), m_extra.end());
    m_process = std::make_unique<ChildProcess>(arguments, m_logs.path() / "maker.log");
    const std::string line = m_process->firstLine(std::chrono::seconds(30));
    const std::string prefix = "VantorMaker listening on ";
    const auto colon = line.rfind(':');
    if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) {
        m_process->kill();
        throw std::runtime_error("VantorMaker did not start: " + line + "\n" + log());
    }
    m_port = std::stoi(line.substr(colon + 1));
}

std::string MakerServer::url(const std::string& pathAndQuery) const
{
    const bool tls = std::find(m_extra.begin(), m_extra.end(), "--tls-cert") != m_extra.end();
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + pathAndQuery;
}

std::string MakerServer::log() const
{
    return m_logs.read("maker.log");
}

void MakerServer::kill()
{
    if (m_process) m_process->kill();
}

int MakerServer::stop()
{
    return m_process ? m_process->stop() : -1;
}

void MakerServer::restart()
{
    stop();
    // launch replaces m_process, which destroys the stopped child, and sets m_port again from the
    // new first line.
    const int port = m_port;
    relaunch([this, port] { launch(port); });
}

RunResult MakerServer::admin(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {VANTOR_MAKER_EXE, "admin", "--data", m_data.path().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProgram(command);
}

} // namespace vantor::test
