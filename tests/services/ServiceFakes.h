#pragma once

#include "platform/HttpConnection.h"
#include "services/FileChooser.h"

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::test {

// A transfer control that records every request: GETs answer the queued results (with a status)
// or else the queued replies in order (the fallback once none is left); FTP sends keep the target
// and the file's bytes at that moment and answer ftpResult.
class RecordingTransfer final : public HttpConnection
{
public:
    struct Upload
    {
        FtpTarget target;
        std::string bytes;
    };

    std::vector<std::string> urls;
    std::deque<std::string> replies;
    std::string fallback;
    // Answers with a status for get(), in order, before the text replies are used.
    std::deque<HttpResult> results;
    std::vector<Upload> uploads;
    bool ftpResult = true;

    HttpResult get(const std::string& url) override
    {
        if (results.empty()) return HttpConnection::get(url);
        urls.push_back(url);
        HttpResult result = std::move(results.front());
        results.pop_front();
        return result;
    }

    std::string getText(const std::string& url) override
    {
        urls.push_back(url);
        if (replies.empty()) return fallback;
        std::string text = std::move(replies.front());
        replies.pop_front();
        return text;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override
    {
        const std::string text = getText(url);
        return {text.begin(), text.end()};
    }
    bool ftpSend(const FtpTarget& target, const std::filesystem::path& localFile) override
    {
        std::ifstream in(localFile, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        uploads.push_back({target, bytes.str()});
        return ftpResult;
    }
};

// A file dialog that answers the queued choices in order (empty: cancelled) and records where
// it was opened.
class ScriptedChooser final : public FileChooser
{
public:
    std::deque<std::string> choices;
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> filters;

    std::string chooseFile(const std::filesystem::path& folder, const std::string& filter) override
    {
        folders.push_back(folder);
        filters.push_back(filter);
        if (choices.empty()) return {};
        std::string choice = std::move(choices.front());
        choices.pop_front();
        return choice;
    }
};

} // namespace vantor::test
