#pragma once

#include "platform/BackgroundDownload.h"
#include "platform/Environment.h"
#include "protocol/signing/UpdatePaths.h"
#include "protocol/signing/UpdateSignature.h"
#include "update/UpdateWindow.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// In-memory stand-ins for the update window's and the update applier's tests.
namespace vantor::test::update {

inline std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The maker's web server behind a background download: holds files by URL and records every
// request. A download ends at once (Done with the file, or Failed with "the server answered 404"
// for a URL it does not hold) unless hold is set: then it stays Running and the test moves it with
// advance(), breakOff(), stop() and finish(), as a slow or broken line would. A file download writes
// the bytes into the request's file as they "arrive" (after those kept when resuming).
class FakeDownload final : public BackgroundDownload
{
public:
    static constexpr const char* Address = "http://maker.test";

    std::map<std::string, std::string> files;
    std::vector<DownloadRequest> requests;
    bool hold = false;

    static std::string url(std::string_view path) { return Address + std::string(path); }

    void publish(const std::string& versionFile, const std::string& program, const std::string& signatureFile)
    {
        files[url(updatepaths::VersionFile)] = versionFile;
        files[url(updatepaths::ProgramFile)] = program;
        files[url(updatepaths::SignatureFile)] = signatureFile;
    }
    std::vector<std::string> urls() const
    {
        std::vector<std::string> list;
        for (const DownloadRequest& request : requests)
            list.push_back(request.url);
        return list;
    }

    void start(const DownloadRequest& request) override
    {
        requests.push_back(request);
        m_request = request;
        m_body.clear();
        m_status = {};
        m_status.state = DownloadState::Running;
        m_sent = 0;
        if (!request.file.empty()) {
            std::error_code error;
            if (request.resume && std::filesystem::exists(request.file, error))
                m_sent = std::filesystem::file_size(request.file, error);
            else
                std::ofstream(request.file, std::ios::binary | std::ios::trunc);
        }
        m_status.received = m_sent;
        if (m_sent > 0) m_status.resumes = 1;
        if (!hold) finish();
    }
    DownloadStatus status() const override { return m_status; }
    std::vector<unsigned char> takeBody() override
    {
        if (m_status.state != DownloadState::Done) return {};
        return std::exchange(m_body, {});
    }
    void cancel() override { stop("the download was stopped"); }

    // The next bytes arrive.
    void advance(std::size_t bytes)
    {
        const auto it = files.find(m_request.url);
        if (it == files.end()) return;
        m_status.total = it->second.size();
        deliver(it->second.substr(m_sent, bytes));
    }
    // The line breaks: the download goes on from where it stopped.
    void breakOff() { ++m_status.resumes; }
    void stop(const std::string& error)
    {
        m_status.state = DownloadState::Failed;
        m_status.error = error;
    }
    // The rest arrives, or the server has no such file.
    void finish()
    {
        const auto it = files.find(m_request.url);
        if (it == files.end()) {
            stop("the server answered 404");
            return;
        }
        m_status.total = it->second.size();
        deliver(it->second.substr(std::min<std::size_t>(m_sent, it->second.size())));
        m_status.state = DownloadState::Done;
    }

private:
    void deliver(const std::string& bytes)
    {
        if (m_request.file.empty()) {
            m_body.insert(m_body.end(), bytes.begin(), bytes.end());
        } else {
            std::ofstream out(m_request.file, std::ios::binary | std::ios::app);
            out << bytes;
        }
        m_sent += bytes.size();
        m_status.received = m_sent;
    }

    DownloadRequest m_request;
    DownloadStatus m_status;
    std::vector<unsigned char> m_body;
    std::uint64_t m_sent = 0;
};

// Records what was started and whether the program ended; start fails for programs listed in
// failing.
class RecordingPrograms final : public ProgramControl
{
public:
    std::vector<std::filesystem::path> started;
    std::vector<std::vector<std::string>> arguments;
    std::vector<std::filesystem::path> failing;
    int quits = 0;

    bool start(const std::filesystem::path& program, const std::vector<std::string>& args) override
    {
        for (const auto& path : failing)
            if (path == program) return false;
        started.push_back(program);
        arguments.push_back(args);
        return true;
    }
    void quit() override { ++quits; }
};

// The lobby as the update window sees it: shown or hidden, with every call recorded; seated says
// whether the player sits at a table.
class RecordingLobby final : public UpdateHandover
{
public:
    std::vector<std::string> calls;
    bool seated = false;
    void showLobby() override { calls.push_back("show"); }
    void hideLobby() override { calls.push_back("hide"); }
    bool atTable() const override { return seated; }
};

// The signature file of a program signed as version with the secret key.
inline std::string signatureFile(const signing::SecretKey& key, const std::string& version,
                                 const std::string& program)
{
    return signing::formatSignatureFile(*signing::signUpdate(key, version, bytesOf(program)));
}

} // namespace vantor::test::update
