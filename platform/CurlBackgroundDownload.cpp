/*
 * Runs each download on a worker thread that reuses one curl handle and repeats requests until the
 * body is whole, an answer is final, or the download is cancelled. The owner and the worker share
 * a Job through a shared pointer. Its mutex guards the status and the body, an atomic flag carries
 * cancellation, and a condition variable cuts the pause between attempts short. Each request gets
 * an Attempt, which the header, body and progress callbacks fill in. The loop then reads the
 * Attempt to choose between done, failed, resume and starting over.
 */
#include "platform/CurlBackgroundDownload.h"

#include "platform/TransferHeaders.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

struct CurlBackgroundDownload::Job
{
    DownloadRequest request;
    // Guards status and body. The worker's callbacks and the owner's status and takeBody calls all
    // take it.
    mutable std::mutex mutex;
    std::condition_variable wake;
    DownloadStatus status;
    std::vector<unsigned char> body;
    // The progress callback and the retry loop read this without the mutex.
    std::atomic<bool> cancelled{false};

    void update(const std::function<void(DownloadStatus&)>& change)
    {
        std::lock_guard lock(mutex);
        change(status);
    }
    std::uint64_t received() const
    {
        std::lock_guard lock(mutex);
        return status.received;
    }
};

namespace {

using Job = CurlBackgroundDownload::Job;

void initCurlOnce()
{
    static std::once_flag once;
    // curl_global_init runs once per process, however many downloaders are constructed.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request of a download: what its answer said, and what became of its body.
struct Attempt
{
    Job* job = nullptr;
    CURL* curl = nullptr;
    int fd = -1;
    std::uint64_t offset = 0; // the byte the request asked to start at
    bool bodyStarted = false;
    std::uint64_t written = 0; // body bytes of this attempt
    std::optional<ContentRange> contentRange;
    std::optional<std::uint64_t> unsatisfiedSize; // of a 416 answer: the whole file's size
    std::optional<std::uint64_t> contentLength;
    std::string entityTag;
    // Set when the attempt must not go on as a cut: fatal ends the download, restart starts the
    // file over at the next attempt.
    std::string fatal;
    bool restart = false;
};

bool writeAll(int fd, const char* data, std::size_t size, std::uint64_t at)
{
    while (size > 0) {
        // pwrite names the position itself, so the descriptor's own offset never matters and a
        // restart at 0 simply writes from the start. An interrupted call is retried.
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        at += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& attempt = *static_cast<Attempt*>(user);
    const std::string_view line(data, size * count);
    // Each status line starts a new header block, as after a redirect, so only the headers of the
    // last answer remain.
    if (isStatusLine(line)) {
        attempt.contentRange.reset();
        attempt.unsatisfiedSize.reset();
        attempt.contentLength.reset();
        attempt.entityTag.clear();
    } else if (const auto field = headerField(line)) {
        if (field->first == "content-range") {
            attempt.contentRange = parseContentRange(field->second);
            attempt.unsatisfiedSize = parseUnsatisfiedRange(field->second);
        }
        if (field->first == "content-length") attempt.contentLength = parseContentLength(field->second);
        if (field->first == "etag") attempt.entityTag = field->second;
    }
    return size * count;
}

// The first body bytes of an answer: where they go.
bool beginBody(Attempt& attempt)
{
    Job& job = *attempt.job;
    // A false result makes onBody return 0, which curl treats as a write error that ends the
    // transfer. The loop then decides by the answer's code.
    long code = 0;
    curl_easy_getinfo(attempt.curl, CURLINFO_RESPONSE_CODE, &code);
    // An error page is no part of the file: the answer's code decides what comes next.
    if (code < 200 || code >= 300) return false;
    std::optional<std::uint64_t> total;
    std::uint64_t start = 0;
    if (code == 206) {
        // A 206 must start exactly at the byte asked for. Example: a request from 1000 answered
        // with a range starting at 0 starts the file over instead of joining the two.
        if (!attempt.contentRange || attempt.contentRange->first != attempt.offset) {
            attempt.restart = true; // not the part asked for: start over
            return false;
        }
        start = attempt.offset;
        total = attempt.contentRange->size;
    } else {
        // The whole body, whatever was asked: it starts at its first byte.
        total = attempt.contentLength;
    }
    // When the size is announced, the limit is checked before any byte is stored.
    if (total && *total > job.request.maxBytes) {
        attempt.fatal = "the file is larger than " + std::to_string(job.request.maxBytes) + " bytes";
        return false;
    }
    // A full 200 answer to a ranged request replaces what was kept, so the file is truncated and
    // the memory body cleared before the new bytes arrive.
    if (start == 0 && attempt.offset > 0) {
        if (attempt.fd >= 0 && ::ftruncate(attempt.fd, 0) != 0) {
            attempt.fatal = "the download could not be written";
            return false;
        }
        std::lock_guard lock(job.mutex);
        job.body.clear();
    }
    job.update([&](DownloadStatus& status) {
        status.received = start;
        status.total = total;
    });
    attempt.offset = start;
    return true;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& attempt = *static_cast<Attempt*>(user);
    Job& job = *attempt.job;
    const std::size_t bytes = size * count;
    if (!attempt.bodyStarted) {
        if (!beginBody(attempt)) return 0;
        attempt.bodyStarted = true;
    }
    // Example: an attempt from offset 1000 that has already written 500 bytes puts the next 300 at
    // 1500 and reports 1800 received.
    const std::uint64_t at = attempt.offset + attempt.written;
    // This also catches bodies whose size was never announced.
    if (at + bytes > job.request.maxBytes) {
        attempt.fatal = "the file is larger than " + std::to_string(job.request.maxBytes) + " bytes";
        return 0;
    }
    if (attempt.fd >= 0) {
        if (!writeAll(attempt.fd, data, bytes, at)) {
            attempt.fatal = "the download could not be written";
            return 0;
        }
    } else {
        std::lock_guard lock(job.mutex);
        job.body.insert(job.body.end(), data, data + bytes);
    }
    attempt.written += bytes;
    job.update([&](DownloadStatus& status) { status.received = at + bytes; });
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl abort the transfer, so cancel also takes effect during a hung
    // request.
    return static_cast<Attempt*>(user)->job->cancelled ? 1 : 0;
}

std::string describeCut(CURLcode code, long status, const DownloadRequest& request)
{
    // An HTTP error status is reported in preference to the curl code.
    if (status >= 400) return "the server answered " + std::to_string(status);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return "the server sent nothing for " + std::to_string(request.stallLimit.count()) +
               (request.stallLimit.count() == 1 ? " second" : " seconds");
    case CURLE_COULDNT_CONNECT:
        return "the server cannot be reached";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "the server's name is not known";
    default:
        return std::string("the connection broke off (") + curl_easy_strerror(code) + ")";
    }
}

// A client error other than a time-out or too many requests will not change by asking again.
bool isFinalAnswer(long status)
{
    // 416 is left to the loop, which either finds the file complete or starts it over.
    return status >= 400 && status < 500 && status != 408 && status != 416 && status != 429;
}

void runDownload(const std::shared_ptr<Job>& shared)
{
    Job& job = *shared;
    const DownloadRequest& request = job.request;
    const auto fail = [&job](const std::string& why) {
        job.update([&](DownloadStatus& status) {
            status.state = DownloadState::Failed;
            status.error = why;
        });
    };

    int fd = -1;
    std::uint64_t kept = 0;
    if (!request.file.empty()) {
        // There is no O_TRUNC here because a resumed download starts from the file's current size.
        // Otherwise the file is truncated explicitly below.
        fd = ::open(request.file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            fail("the download could not be written to " + request.file.string());
            return;
        }
        struct stat status
        {
        };
        if (request.resume && ::fstat(fd, &status) == 0) kept = static_cast<std::uint64_t>(status.st_size);
        if (!request.resume && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            fail("the download could not be written to " + request.file.string());
            return;
        }
    }
    job.update([&](DownloadStatus& status) { status.received = kept; });

    CURL* curl = curl_easy_init();
    // This is the ETag of the version whose bytes are held. It is sent as If-Range, so a changed
    // file comes back whole instead of as a mismatched part.
    std::string entityTag;
    int withoutProgress = 0;
    auto pause = std::chrono::seconds(1);
    for (;;) {
        if (job.cancelled) {
            fail("the download was stopped");
            break;
        }
        Attempt attempt;
        attempt.job = &job;
        attempt.curl = curl;
        attempt.fd = fd;
        attempt.offset = job.received();
        // The reset drops the previous attempt's options, including the range string and header
        // list that pointed at that iteration's locals.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectLimit.count()));
        // The transfer must move at least one byte per second over stallLimit. Otherwise curl ends
        // the attempt with a time-out, which describeCut reports as a stall.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallLimit.count()));
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &attempt);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &attempt);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &attempt);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_slist* headers = nullptr;
        const std::string range = std::to_string(attempt.offset) + "-";
        if (attempt.offset > 0) {
            curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
            if (!entityTag.empty()) headers = curl_slist_append(headers, ("If-Range: " + entityTag).c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            // Every ranged attempt counts as a resume, including the first attempt of a resumed
            // download.
            job.update([](DownloadStatus& status) { ++status.resumes; });
        }
        const CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(headers);
        long answer = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer);
        // The tag is kept only from answers whose body was accepted, so it describes the bytes now
        // held.
        if (!attempt.entityTag.empty() && attempt.bodyStarted) entityTag = attempt.entityTag;

        if (job.cancelled) {
            fail("the download was stopped");
            break;
        }
        if (!attempt.fatal.empty()) {
            fail(attempt.fatal);
            break;
        }
        // A part kept from before that already is the whole file: the server has nothing more.
        const bool complete =
            answer == 416 && attempt.offset > 0 && attempt.unsatisfiedSize == attempt.offset;
        if (complete) job.update([&](DownloadStatus& status) { status.total = attempt.offset; });
        if (complete || (code == CURLE_OK && (answer == 200 || answer == 206))) {
            // The file is flushed before Done is reported.
            if (fd >= 0 && ::fsync(fd) != 0) {
                fail("the download could not be written to " + request.file.string());
                break;
            }
            job.update([&](DownloadStatus& status) {
                status.state = DownloadState::Done;
                if (!status.total) status.total = status.received;
            });
            break;
        }
        if (isFinalAnswer(answer)) {
            fail(describeCut(code, answer, request));
            break;
        }
        // Any other 416, or a part that does not match the request, throws away what was kept, and
        // the next attempt asks from byte 0.
        if (attempt.restart || answer == 416) {
            // The part kept does not fit the file the server has now: start it over.
            if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
                fail("the download could not be written to " + request.file.string());
                break;
            }
            entityTag.clear();
            {
                std::lock_guard lock(job.mutex);
                job.body.clear();
            }
            job.update([](DownloadStatus& status) {
                status.received = 0;
                status.total.reset();
            });
        }
        // Only attempts that stored bytes reset the counter and the pause. With the default of 4,
        // four attempts in a row without a byte fail the download.
        if (attempt.written > 0) {
            withoutProgress = 0;
            pause = std::chrono::seconds(1);
        } else if (++withoutProgress >= request.attemptsWithoutProgress) {
            fail(describeCut(code, answer, request));
            break;
        }
        std::unique_lock lock(job.mutex);
        // Waits 1, 2, 4, then 8 seconds. The wait returns early when cancel sets the flag and
        // notifies, and the top of the loop then reports the stop.
        job.wake.wait_for(lock, pause, [&job] { return job.cancelled.load(); });
        pause = std::min(pause * 2, std::chrono::seconds(8));
    }
    curl_easy_cleanup(curl);
    if (fd >= 0) ::close(fd);
}

} // namespace

CurlBackgroundDownload::CurlBackgroundDownload()
{
    initCurlOnce();
}

CurlBackgroundDownload::~CurlBackgroundDownload()
{
    stop();
}

void CurlBackgroundDownload::stop()
{
    // The flag ends both a running transfer and a pause early, before the join.
    if (m_job) {
        m_job->cancelled = true;
        m_job->wake.notify_all();
    }
    if (m_thread.joinable()) m_thread.join();
}

void CurlBackgroundDownload::start(const DownloadRequest& request)
{
    stop();
    // Each download gets a fresh Job, so the previous status and body are dropped. The finished
    // worker held its own reference to the old Job.
    m_job = std::make_shared<Job>();
    m_job->request = request;
    m_job->status.state = DownloadState::Running;
    // The thread holds its own shared pointer, so the Job lives until runDownload returns, even if
    // start replaces m_job.
    m_thread = std::thread(runDownload, m_job);
}

DownloadStatus CurlBackgroundDownload::status() const
{
    if (!m_job) return {};
    std::lock_guard lock(m_job->mutex);
    return m_job->status;
}

std::vector<unsigned char> CurlBackgroundDownload::takeBody()
{
    if (!m_job) return {};
    std::lock_guard lock(m_job->mutex);
    if (m_job->status.state != DownloadState::Done) return {};
    return std::move(m_job->body);
}

void CurlBackgroundDownload::cancel()
{
    stop();
}

} // namespace vantor
