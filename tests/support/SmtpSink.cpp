/*
 * Runs a Python SMTP sink as a child process and reads back what it kept from files in a temp
 * folder. Each mail is a numbered .eml file, logins go to a logins file, and a marker file shows
 * that the sink reached its stall point. The constructor blocks until the sink prints its port,
 * and each options helper returns the defaults with one setting changed. SunkMail parses a kept
 * message: header() reads the lines before the first empty line, body() returns the text after it.
 */
#include "support/SmtpSink.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef VANTOR_SOURCE_DIR
// With the default, the script path is relative to the working directory.
#define VANTOR_SOURCE_DIR "."
#endif

namespace vantor::test {

namespace {

std::string lower(std::string text)
{
    // Lowers ASCII letters only, independent of the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string SunkMail::header(const std::string& name) const
{
    // For header("subject"), a line such as "Subject: Hi" matches the lowered prefix "subject:".
    const std::string wanted = lower(name) + ":";
    std::istringstream in(message);
    std::string line;
    std::string value;
    bool inside = false;
    while (std::getline(in, line)) {
        // Dropping a trailing CR lets CRLF and bare LF lines compare alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The empty line ends the headers, so a matching line in the body is never found.
        if (line.empty()) break;
        // A folded line starting with a space or tab is appended with its whitespace kept:
        // "Subject: a" then " b" gives "a b".
        if (inside && (line[0] == ' ' || line[0] == '\t')) {
            value += line;
            continue;
        }
        // The next unfolded header ends the value, so of several same-named headers only the first
        // is returned.
        if (inside) break;
        if (lower(line.substr(0, wanted.size())) == wanted) {
            inside = true;
            value = line.substr(wanted.size());
            value.erase(0, value.find_first_not_of(' '));
        }
    }
    return value;
}

std::string SunkMail::body() const
{
    // Needs a CRLF blank line; a message using bare LF gives an empty body.
    const auto end = message.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : message.substr(end + 4);
}

SmtpSinkOptions SmtpSinkOptions::onPort(int port)
{
    SmtpSinkOptions options;
    options.port = port;
    return options;
}

SmtpSinkOptions SmtpSinkOptions::stallingAt(std::string what, double seconds)
{
    SmtpSinkOptions options;
    options.stall = std::move(what);
    options.stallSeconds = seconds;
    return options;
}

SmtpSinkOptions SmtpSinkOptions::withTls(std::string certificate, std::string key)
{
    SmtpSinkOptions options;
    options.tlsCertificate = std::move(certificate);
    options.tlsKey = std::move(key);
    return options;
}

SmtpSinkOptions SmtpSinkOptions::takingLogins()
{
    SmtpSinkOptions options;
    options.login = true;
    return options;
}

SmtpSink::SmtpSink(SmtpSinkOptions options) : m_stall(options.stall)
{
    std::vector<std::string> arguments = {
        "/usr/bin/python3", std::string(VANTOR_SOURCE_DIR) + "/tests/support/smtp_sink.py",
        "--folder",         (m_folder.path() / "mails").string(),
        "--port",           std::to_string(options.port)};
    // Stall arguments are passed only when a stall point is named; otherwise stallSeconds is not
    // used.
    if (!m_stall.empty())
        arguments.insert(arguments.end(),
                         {"--stall", m_stall, "--stall-seconds", std::to_string(options.stallSeconds)});
    // The certificate alone switches TLS on; the key is passed along as it is.
    if (!options.tlsCertificate.empty())
        arguments.insert(arguments.end(),
                         {"--tls-cert", options.tlsCertificate, "--tls-key", options.tlsKey});
    if (options.login) arguments.emplace_back("--login");
    // The sink's own log, read back if it fails to start.
    m_process = std::make_unique<ChildProcess>(arguments, m_folder.path() / "sink.log");
    const std::string line = m_process->firstLine(std::chrono::seconds(30));
    const std::string prefix = "SMTP sink listening on ";
    if (line.rfind(prefix, 0) != 0)
        throw std::runtime_error("the SMTP sink did not start: " + line + " " + m_folder.read("sink.log"));
    // stoi reads the digits after the prefix and stops at the first non-digit.
    m_port = std::stoi(line.substr(prefix.size()));
}

SmtpSink::~SmtpSink()
{
    stop();
}

void SmtpSink::stop()
{
    // Also called by the destructor.
    if (m_process) m_process->stop();
}

std::vector<std::string> SmtpSink::logins() const
{
    // A missing file gives an empty list; blank lines are skipped.
    std::ifstream in(m_folder.path() / "mails" / "logins");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<SunkMail> SmtpSink::mails() const
{
    std::vector<std::pair<int, std::filesystem::path>> files;
    // With an error_code, a missing mails folder yields no entries instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path() / "mails", error)) {
        const auto name = entry.path().filename().string();
        if (entry.path().extension() != ".eml") continue;
        // The leading number gives the order: stoi reads 12 from "12.eml".
        files.emplace_back(std::stoi(name), entry.path());
    }
    // Sorting by number keeps "10.eml" after "9.eml", which sorting by name would not.
    std::sort(files.begin(), files.end());
    std::vector<SunkMail> mails;
    for (const auto& [number, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const auto end = content.find("\r\n");
        SunkMail mail;
        // The first line holds the recipients after a six-character label; the message starts
        // after its CRLF.
        mail.recipients = content.substr(6, end - 6);
        mail.message = content.substr(end + 2);
        // An optional "TLS: yes" or "TLS: no" line comes next and is cut from the message; without
        // it, tls stays false.
        if (mail.message.rfind("TLS: ", 0) == 0) {
            const auto tlsEnd = mail.message.find("\r\n");
            mail.tls = mail.message.substr(5, tlsEnd - 5) == "yes";
            mail.message.erase(0, tlsEnd + 2);
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

std::vector<SunkMail> SmtpSink::waitForMails(std::size_t count, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto taken = mails();
        // Once the limit passes, whatever was taken is returned, so callers must check the count.
        if (taken.size() >= count || std::chrono::steady_clock::now() >= deadline) return taken;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool SmtpSink::stalled() const
{
    return !m_stall.empty() && std::filesystem::exists(m_folder.path() / "mails" / ("stalled-" + m_stall));
}

bool SmtpSink::waitUntilStalled(std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!stalled()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace vantor::test
