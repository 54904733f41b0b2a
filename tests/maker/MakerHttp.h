#pragma once

#include <curl/curl.h>

#include <string>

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

inline HttpAnswer httpGet(const std::string& url, const std::string& caFile = {})
{
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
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
    return answer;
}

} // namespace vantor::test
