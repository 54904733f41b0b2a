#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "protocol/signing/UpdatePaths.h"
#include "protocol/signing/UpdateSignature.h"
#include "update/UpdateWindow.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// In-memory stand-ins for the update window's and the update applier's tests.
namespace vantor::test::update {

inline std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The maker's web server: answers the files it holds (by URL), empty for any other, and records
// every URL asked for.
class FakeMaker final : public HttpConnection
{
public:
    static constexpr const char* Address = "http://maker.test";

    std::map<std::string, std::string> files;
    std::vector<std::string> requests;

    static std::string url(std::string_view path) { return Address + std::string(path); }

    void publish(const std::string& versionFile, const std::string& program, const std::string& signatureFile)
    {
        files[url(updatepaths::VersionFile)] = versionFile;
        files[url(updatepaths::ProgramFile)] = program;
        files[url(updatepaths::SignatureFile)] = signatureFile;
    }

    std::string getText(const std::string& url) override
    {
        requests.push_back(url);
        const auto it = files.find(url);
        return it == files.end() ? std::string() : it->second;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override { return bytesOf(getText(url)); }
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }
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

// The lobby as the update window sees it: shown or hidden, with every call recorded.
class RecordingLobby final : public UpdateHandover
{
public:
    std::vector<std::string> calls;
    void showLobby() override { calls.push_back("show"); }
    void hideLobby() override { calls.push_back("hide"); }
};

// The signature file of a program signed as version with the secret key.
inline std::string signatureFile(const signing::SecretKey& key, const std::string& version,
                                 const std::string& program)
{
    return signing::formatSignatureFile(*signing::signUpdate(key, version, bytesOf(program)));
}

} // namespace vantor::test::update
