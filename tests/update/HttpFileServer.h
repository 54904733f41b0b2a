#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace vantor::test {

// A static web server over a folder for the duration of a test: Python's http.server on 127.0.0.1
// and a free port, started by the constructor (which throws when it does not come up within ten
// seconds) and stopped by the destructor.
class HttpFileServer
{
public:
    explicit HttpFileServer(const std::filesystem::path& root);
    ~HttpFileServer();
    HttpFileServer(const HttpFileServer&) = delete;
    HttpFileServer& operator=(const HttpFileServer&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& address() const { return m_address; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_address;
};

// An address on 127.0.0.1 where nothing listens (a port that was free a moment ago).
std::string unusedAddress();

} // namespace vantor::test
