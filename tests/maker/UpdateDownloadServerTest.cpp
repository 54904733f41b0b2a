// The update files of a running VantorMaker in parts, as a resumed download asks for them.
#include "support/MakerServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vantor {
namespace {

// One HTTP exchange as these tests read it: status stays 0 when curl could not complete the
// transfer, head collects every raw header line including the status line, and body holds the
// received bytes.
struct RangedAnswer
{
    long status = 0;
    std::string head;
    std::string body;
};

// Serves as both the body and the header callback of libcurl: it appends each chunk to the
// std::string given as user data and returns the full byte count, since returning less would make
// curl abort the transfer.
std::size_t append(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Blocking GET of at most 60 seconds; an empty range or ifRange leaves that header out, so
// rangedGet(url, "") is a plain full request.
RangedAnswer rangedGet(const std::string& url, const std::string& range, const std::string& ifRange = {})
{
    RangedAnswer answer;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    if (!range.empty()) headers = curl_slist_append(headers, ("Range: " + range).c_str());
    if (!ifRange.empty()) headers = curl_slist_append(headers, ("If-Range: " + ifRange).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.head);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // The response code is read only after a completed transfer, so a refused connection or a
    // timeout leaves status at 0.
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

// Finds the first "Name: " case-sensitively and returns the text up to its CRLF; for example
// "ETag: \"x\"\r\n" gives "\"x\"". A missing header gives an empty string.
std::string headerValue(const std::string& head, const std::string& name)
{
    const auto at = head.find(name + ": ");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 2;
    return head.substr(start, head.find("\r\n", start) - start);
}

TEST(UpdateDownloadServer, ServesTheRestOfAFileAndTheWholeOfOnePublishedAnew)
{
    test::MakerServer maker;
    const auto download = maker.dataFolder() / "update" / "download";
    std::filesystem::create_directories(download);
    std::string program;
    // Bytes cycle with a period of 251, so a part taken from most wrong offsets differs from the
    // expected substring.
    for (int i = 0; i < 300000; ++i)
        program += static_cast<char>(i % 251);
    std::ofstream(download / "VantorPoker", std::ios::binary) << program;
    const std::string url = maker.url("/vpl/update/usa/download/VantorPoker");

    const RangedAnswer whole = rangedGet(url, "");
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == program);
    EXPECT_EQ(headerValue(whole.head, "Accept-Ranges"), "bytes");
    const std::string tag = headerValue(whole.head, "ETag");
    ASSERT_FALSE(tag.empty());

    // Resuming at 123456 of 300000 bytes with the tag from the first reply: 176544 bytes are
    // expected, the last index being 299999.
    const RangedAnswer rest = rangedGet(url, "bytes=123456-", tag);
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(headerValue(rest.head, "Content-Range"), "bytes 123456-299999/300000");
    EXPECT_TRUE(rest.body == program.substr(123456));

    // The first byte past the end of the file is outside any satisfiable range, so the server
    // answers 416.
    EXPECT_EQ(rangedGet(url, "bytes=300000-").status, 416);

    // Published anew: the old tag gets the whole new file.
    std::ofstream(download / "VantorPoker.part", std::ios::binary) << "a new build";
    // Renaming over the old name puts a different file in place, so the tag from before no longer
    // matches and If-Range makes the server ignore the Range.
    std::filesystem::rename(download / "VantorPoker.part", download / "VantorPoker");
    const RangedAnswer renewed = rangedGet(url, "bytes=123456-", tag);
    EXPECT_EQ(renewed.status, 200);
    EXPECT_EQ(renewed.body, "a new build");
}

} // namespace
} // namespace vantor
