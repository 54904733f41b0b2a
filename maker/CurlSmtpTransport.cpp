/*
 * Drives one libcurl SMTP upload per mail and classifies the outcome from what libcurl reports
 * through its callbacks. readMessage feeds the message to libcurl and, just before the last bytes
 * leave, asks the progress whether the end may go. watchReplies, hooked in as the debug callback,
 * records the last command word and each reply code, and reports acceptance as soon as the first
 * reply after the end is 250. Both callbacks share one Transfer on send's stack, which send reads
 * after curl_easy_perform to pick the SMTP code, the error text and the outcome.
 */
#include "maker/CurlSmtpTransport.h"

#include <curl/curl.h>

#include <cstring>

namespace vantor::maker {

namespace {

// The state of one transfer, shared with libcurl's callbacks.
struct Transfer
{
    // Views the envelope's message without copying; the envelope outlives the transfer because
    // send holds both for the whole of curl_easy_perform.
    std::string_view message;
    std::size_t offset = 0;
    DeliveryProgress* progress = nullptr;
    bool ended = false;      // the end of the message may have gone out
    bool aborted = false;    // the progress refused the end
    int replyAfterEnd = 0;   // the relay's first reply code after the end
    bool accepted = false;   // that reply was 250
    std::string lastCommand; // the last command sent, upper case, without arguments
    int lastCode = 0;
};

// Reads the three leading digits of a reply line: "250 OK" and "250-SIZE" both give 250. A line
// under three characters, or with a non-digit among them, gives 0, which callers treat as no
// reply.
int replyCode(std::string_view line)
{
    if (line.size() < 3) return 0;
    int code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    // Never more than libcurl's buffer or what is left; once offset reaches the end this gives 0,
    // which libcurl takes as the end of the message.
    const std::size_t length = std::min(size * count, transfer.message.size() - transfer.offset);
    // The check runs only on the read that reaches the end, so endingMessage is asked once however
    // libcurl splits the reads.
    if (!transfer.ended && transfer.offset + length == transfer.message.size()) {
        // The last bytes, and after them the final ".", may go out now: recorded before, never
        // after. (libcurl may or may not ask once more after the last byte.)
        if (!transfer.progress->endingMessage()) {
            transfer.aborted = true;
            return CURL_READFUNC_ABORT;
        }
        transfer.ended = true;
    }
    std::memcpy(buffer, transfer.message.data() + transfer.offset, length);
    transfer.offset += length;
    return length;
}

int watchReplies(CURL*, curl_infotype type, char* data, std::size_t size, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size);
    // Outgoing header data are the commands. The command word is cut at the first blank, colon or
    // line end and upper-cased, so "MAIL FROM:<a@b>" is kept as "MAIL" and "rcpt to:" as "RCPT".
    if (type == CURLINFO_HEADER_OUT) {
        std::string command;
        for (char c : line) {
            if (c == ' ' || c == ':' || c == '\r' || c == '\n') break;
            command += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        transfer.lastCommand = command;
    } else if (type == CURLINFO_HEADER_IN) {
        const int code = replyCode(line);
        if (code == 0) return 0;
        transfer.lastCode = code;
        // Only the first reply after the end counts; a 250 tells the progress at once, before
        // libcurl goes on to QUIT.
        if (transfer.ended && transfer.replyAfterEnd == 0) {
            transfer.replyAfterEnd = code;
            if (code == 250) {
                transfer.accepted = true;
                transfer.progress->accepted();
            }
        }
    }
    return 0;
}

} // namespace

bool loginNeedsTls(const MakerSettings& settings)
{
    // rfind from position 0 is a case-sensitive prefix test; with no user this is always false.
    return !settings.smtpUser.empty() && settings.smtpUrl.rfind("smtps://", 0) != 0;
}

long smtpTlsLevel(const MakerSettings& settings)
{
    if (settings.smtpStartTls == StartTls::Always || loginNeedsTls(settings)) return CURLUSESSL_ALL;
    return settings.smtpStartTls == StartTls::Never ? CURLUSESSL_NONE : CURLUSESSL_TRY;
}

CurlSmtpTransport::CurlSmtpTransport(const MakerSettings& settings, std::chrono::milliseconds timeout)
    : m_settings(settings), m_timeout(timeout)
{
    // Sets up libcurl's global state before any easy handle is made.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

DeliveryResult CurlSmtpTransport::send(const Envelope& envelope, DeliveryProgress& progress)
{
    DeliveryResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "libcurl cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.message = envelope.message;
    transfer.progress = &progress;
    const std::string from = "<" + envelope.from + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + envelope.to + ">").c_str());

    curl_easy_setopt(curl, CURLOPT_URL, m_settings.smtpUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
    // libcurl calls the debug callback only in verbose mode, so verbose must be on for
    // watchReplies to see the replies.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watchReplies);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    // Keeps libcurl's timeouts from relying on signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()));
    // The connect phase gets at most 15 s of the whole budget: 120000 ms gives 15000, and 5000 ms
    // gives 5000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(15000L, static_cast<long>(m_timeout.count())));
    const long tls = smtpTlsLevel(m_settings);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
    if (!m_settings.smtpCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_settings.smtpCaFile.c_str());
    if (!m_settings.smtpUser.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.smtpUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.smtpPassword.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    // The first reply after the end says most about the mail; without one, the last reply seen is
    // reported.
    result.smtpCode = transfer.replyAfterEnd != 0 ? transfer.replyAfterEnd : transfer.lastCode;
    if (transfer.accepted || code == CURLE_OK) {
        // libcurl ends without error only after a 250 to the end of the message.
        if (!transfer.accepted) progress.accepted();
        // Taken by the relay; a failure after that (say in QUIT) changes nothing.
        result.outcome = DeliveryOutcome::Accepted;
        return result;
    }
    result.error = code == CURLE_OK ? std::string("the relay gave no answer to the message")
                   : code == CURLE_USE_SSL_FAILED && loginNeedsTls(m_settings)
                       ? std::string(NoStartTlsError)
                       : std::string(curl_easy_strerror(code));
    if (transfer.lastCode != 0) result.error += " (last reply " + std::to_string(transfer.lastCode) + ")";
    // Once the end has gone out, the reply decides: 554 gives Refused and 451 gives NotSent. No
    // reply at all gives Unknown, since the relay may have taken the mail.
    if (transfer.ended) {
        if (transfer.replyAfterEnd >= 500)
            result.outcome = DeliveryOutcome::Refused;
        else if (transfer.replyAfterEnd >= 400)
            result.outcome = DeliveryOutcome::NotSent;
        else
            result.outcome = DeliveryOutcome::Unknown;
        return result;
    }
    // The end of the message never went out: the relay cannot have taken it.
    result.outcome = transfer.lastCommand == "RCPT" && transfer.lastCode >= 500 ? DeliveryOutcome::Refused
                                                                                : DeliveryOutcome::NotSent;
    return result;
}

} // namespace vantor::maker
