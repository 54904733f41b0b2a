/*
 * Carries out HTTP GETs and FTP uploads on one libcurl easy handle that is reset, not remade,
 * before each transfer, so its live connections can be reused. getText, get and getBytes all go
 * through fetch, which gathers the body into a string and gives the status, or 0 when the transfer
 * failed; getText and getBytes then turn anything outside 2xx into an empty reply. ftpSend builds
 * an ftp URL from the target, streams the local file through readFile and reports only whether
 * libcurl finished without error.
 */
#include "platform/CurlConnection.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace vantor {

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    // libcurl's global setup must run before the first easy handle is made; call_once keeps it to
    // one run even when connections are built on several threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    // Returning size * count tells libcurl the whole chunk was taken; any other count would abort
    // the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t readFile(char* buffer, size_t size, size_t count, void* file)
{
    // A return of 0 ends the upload.
    return std::fread(buffer, size, count, static_cast<FILE*>(file));
}

} // namespace

CurlConnection::CurlConnection(std::chrono::milliseconds timeout) : m_timeout(timeout)
{
    initCurlOnce();
    // curl_easy_init can give null; fetch and ftpSend check the handle and then fail instead of
    // using it.
    m_handle = curl_easy_init();
}

CurlConnection::~CurlConnection()
{
    if (m_handle) curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

long CurlConnection::fetch(const std::string& url, std::string& body)
{
    CURL* curl = static_cast<CURL*>(m_handle);
    if (!curl) return 0;
    // Reset clears the options of the previous request, an upload's READDATA among them, but keeps
    // the live connections, so this GET can reuse the TCP connection.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()));
    // Without signals for its time-outs, libcurl can run on threads other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // At most 5 redirects are followed, and both the first request and every redirect are held to
    // http and https.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const CURLcode rc = curl_easy_perform(curl);
    long connects = 0;
    // NUM_CONNECTS counts the new connections this transfer needed, 0 when an old one was reused.
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
    m_connectionsOpened += connects;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A status counts only when the transfer itself succeeded: a time-out after the headers still
    // gives 0.
    return rc == CURLE_OK ? status : 0;
}

namespace {

bool isSuccess(long status)
{
    return status >= 200 && status < 300;
}

} // namespace

std::string CurlConnection::getText(const std::string& url)
{
    std::string body;
    // A non-2xx status and no answer both give an empty string, so an empty reply cannot be told
    // from a failure.
    if (!isSuccess(fetch(url, body))) return {};
    return body;
}

HttpResult CurlConnection::get(const std::string& url)
{
    HttpResult result;
    result.status = static_cast<int>(fetch(url, result.body));
    // A failed transfer may have left part of a body; it is dropped so that status 0 comes with an
    // empty body, while error statuses keep theirs.
    if (result.status == 0) result.body.clear();
    return result;
}

std::vector<unsigned char> CurlConnection::getBytes(const std::string& url)
{
    std::string body;
    if (!isSuccess(fetch(url, body))) return {};
    return {body.begin(), body.end()};
}

bool CurlConnection::ftpSend(const FtpTarget& target, const std::filesystem::path& localFile)
{
    CURL* curl = static_cast<CURL*>(m_handle);
    if (!curl) return false;
    FILE* file = std::fopen(localFile.c_str(), "rb");
    if (!file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(localFile, error);
    if (error) {
        std::fclose(file);
        return false;
    }
    // The remote name is escaped as one path piece, so "a b.txt" becomes "a%20b.txt"; a null from
    // the escape leaves the URL ending in "/".
    char* escaped = curl_easy_escape(curl, target.remoteName.c_str(), static_cast<int>(target.remoteName.size()));
    const std::string url = "ftp://" + target.host + ":" + std::to_string(target.port) + "/" + (escaped ? escaped : "");
    curl_free(escaped);

    // Reset here as well, so no HTTP option of an earlier fetch, such as the write callback,
    // carries into the upload.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Apart, so that a ":" in the user name cannot move part of it into the password.
    curl_easy_setopt(curl, CURLOPT_USERNAME, target.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, target.password.c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    const CURLcode rc = curl_easy_perform(curl);
    // The file stays open until perform returns, since libcurl reads from it until then.
    std::fclose(file);
    return rc == CURLE_OK;
}

} // namespace vantor
