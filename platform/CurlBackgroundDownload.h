#pragma once

#include "platform/BackgroundDownload.h"

#include <memory>
#include <thread>

namespace vantor {

// The background download on libcurl, on a thread of its own for each download. Connecting may
// take the request's connect limit; an attempt is cut off when no byte arrives for its stall
// limit (libcurl's low-speed limit of one byte a second), never for its total time. A download
// cut off goes on where it stopped with "Range: bytes=N-" and, once the server has named the
// file's version, "If-Range" with its ETag: a 206 part is added to the bytes kept, a 200 answer
// (the server sends the whole file, as it does for a file published anew) starts the file over.
// A file download is flushed to the disk before it is reported Done.
class CurlBackgroundDownload final : public BackgroundDownload
{
public:
    CurlBackgroundDownload();
    ~CurlBackgroundDownload() override;
    CurlBackgroundDownload(const CurlBackgroundDownload&) = delete;
    CurlBackgroundDownload& operator=(const CurlBackgroundDownload&) = delete;

    void start(const DownloadRequest& request) override;
    DownloadStatus status() const override;
    std::vector<unsigned char> takeBody() override;
    void cancel() override;

    struct Job;

private:
    void stop();

    std::shared_ptr<Job> m_job;
    std::thread m_thread;
};

} // namespace vantor
