#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vantor::test {

// One mail the sink took: the envelope's recipients and the message as received.
struct SunkMail
{
    std::string recipients; // "a@b.c" or "a@b.c, d@e.f"
    std::string message;
    bool tls = false; // it came over STARTTLS (only a sink with a certificate tells)

    // The value of the first header of that name (without case), unfolded; empty when missing.
    std::string header(const std::string& name) const;
    // The text after the headers' empty line.
    std::string body() const;
};

struct SmtpSinkOptions
{
    // "rcpt" or "data": wait stallSeconds before answering the recipient or the end of the
    // message (having kept the message already for "data").
    std::string stall;
    double stallSeconds = 30;
    int port = 0; // 0: a free port
    // With both: offer STARTTLS and refuse mail sent without it.
    std::string tlsCertificate;
    std::string tlsKey;
    // Offer AUTH, also without TLS, take any login and note each one (logins()).
    bool login = false;

    static SmtpSinkOptions onPort(int port);
    static SmtpSinkOptions stallingAt(std::string what, double seconds);
    static SmtpSinkOptions withTls(std::string certificate, std::string key);
    static SmtpSinkOptions takingLogins();
};

// A local SMTP server for tests (tests/support/smtp_sink.py on Debian's python3-aiosmtpd) on
// 127.0.0.1. Every mail it takes is kept as a file in a temp folder. A stalling sink's
// stalled() turns true once it waits.
class SmtpSink
{
public:
    explicit SmtpSink(SmtpSinkOptions options = {});
    ~SmtpSink();

    int port() const { return m_port; }
    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(m_port); }
    // Every mail taken so far, in the order taken.
    std::vector<SunkMail> mails() const;
    // Waits until at least count mails were taken or the limit passed; returns the mails.
    std::vector<SunkMail> waitForMails(std::size_t count, std::chrono::milliseconds limit) const;
    // Every login the sink received, in order: "USER tls=yes" or "USER tls=no".
    std::vector<std::string> logins() const;
    // True once the sink has stalled at its stall point.
    bool stalled() const;
    bool waitUntilStalled(std::chrono::milliseconds limit) const;
    void stop();

private:
    TempFolder m_folder;
    std::string m_stall;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

} // namespace vantor::test
