#pragma once

#include <chrono>
#include <string>

namespace vantor::test {

// A plain TCP client on the loopback network that may come from any 127.x.y.z source address,
// so a test can play several client addresses against one server on 127.0.0.1 (Linux routes the
// whole 127/8 to the loopback device). Every call waits at most its limit; nothing throws.
class LoopbackClient
{
public:
    // Connects from source (e.g. "127.0.0.2") to 127.0.0.1:port; connected() tells whether it worked.
    LoopbackClient(unsigned short port, const std::string& source = "127.0.0.1");
    ~LoopbackClient();
    LoopbackClient(LoopbackClient&& other) noexcept;
    LoopbackClient& operator=(LoopbackClient&& other) noexcept;
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return m_fd >= 0; }
    // Sends all of the text; false when the connection is gone.
    bool send(const std::string& text);
    // Reads one HTTP response (head and Content-Length body); empty when the server closed or
    // nothing came within the limit.
    std::string response(std::chrono::milliseconds limit = std::chrono::seconds(5), bool head = false);
    // Reads one line ended by LF (without CR LF); empty on close or time-out.
    std::string line(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True when the server closes the connection within the limit (what it sends before is read
    // and dropped).
    bool closedWithin(std::chrono::milliseconds limit);
    void close();

private:
    bool fill(std::chrono::milliseconds limit);

    int m_fd = -1;
    std::string m_buffer;
};

// One keep-alive GET from the source address: the whole response text, or empty.
std::string httpGet(unsigned short port, const std::string& target, const std::string& source = "127.0.0.1");
// The body of a response ("" when it has none or is empty).
std::string responseBody(const std::string& response);
// The status code of a response (0 when there is none).
int responseStatus(const std::string& response);

// Uploads bytes by FTP (USER, PASS, EPSV, STOR) from the source address; returns the server's
// last reply line ("226 ..." when stored), or empty when the session broke off.
std::string ftpUpload(unsigned short port, const std::string& user, const std::string& password,
                      const std::string& name, const std::string& bytes,
                      const std::string& source = "127.0.0.1");

// The resident memory of a process in kilobytes (VmRSS), and its open descriptors.
long residentKilobytes(int pid);
long openDescriptors(int pid);
// The process serving the data folder (found by its command line), or -1.
int serverProcessOf(const std::string& dataFolder);

} // namespace vantor::test
