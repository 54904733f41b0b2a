#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace vantor::test {

// A plain GET with libcurl for the tests that talk to a running VantorMaker: the status and body,
// or curl's error text when no answer came.
struct HttpAnswer
{
    long status = 0;
    std::string body;
    std::string error;
};

inline std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Where a request comes from and what it adds: the local address it leaves from (any 127.x.y.z
// works on the loopback, so a test can be several clients) and extra header lines.
struct HttpFrom
{
    std::string localAddress;
    std::vector<std::string> headers;
};

inline HttpAnswer httpGet(const std::string& url, const std::string& caFile = {}, const HttpFrom& from = {})
{
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& header : from.headers)
        headers = curl_slist_append(headers, header.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!from.localAddress.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, from.localAddress.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    else
        answer.error = curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return answer;
}

} // namespace vantor::test
