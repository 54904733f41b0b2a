/*
 * Maps a request path onto a file below the update root in two stages. First a per-part name check
 * rejects bad paths outright. Then canonical resolution and a containment check report only
 * absence. serveUpdateFile builds the reply on top of this: ByteRange chooses the span and
 * ReplyFile streams it from the disk.
 */
#include "maker/UpdateFiles.h"

#include "server/http/ByteRange.h"
#include "server/http/ReplyFile.h"

namespace vantor::maker {

namespace {

bool isPlainName(std::string_view part)
{
    if (part.empty() || part.front() == '.') return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

bool endsWithText(const std::filesystem::path& file)
{
    // The extension is lower-cased by hand, ASCII letters only, so "NOTES.TXT" also counts as
    // text.
    std::string extension = file.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".txt";
}

// True when path lies inside folder (both canonical).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Walks both paths element by element. The path must match every element of the folder and
    // have at least one more, so the root itself does not count as inside. Example: folder
    // /srv/update holds /srv/update/a.bin, but not /srv/updates/a.bin, because "updates" differs
    // from "update".
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue; // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return p != path.end();
}

} // namespace

std::optional<std::filesystem::path> updateFilePath(const std::filesystem::path& root,
                                                    std::string_view relative, bool& badPath)
{
    badPath = false;
    std::filesystem::path file = root;
    std::string_view rest = relative;
    // Example: "v2/game.bin" gives the parts "v2" and "game.bin". Both "" and "v2//game.bin"
    // produce an empty part and are bad, and "v2/" is caught by the trailing-slash check.
    do {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!isPlainName(part)) {
            badPath = true;
            return std::nullopt;
        }
        file /= std::string(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (slash != std::string_view::npos && rest.empty()) {
            badPath = true; // a trailing "/" names a folder
            return std::nullopt;
        }
    } while (!rest.empty());
    std::error_code error;
    // A missing root or file makes canonical fail, which is reported as absence (404), not as a
    // bad path. The name check alone cannot stop a symbolic link that leads out of the root, so
    // the containment test runs on the resolved paths.
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    const auto canonicalFile = std::filesystem::canonical(file, error);
    if (error || !isInside(canonicalFile, canonicalRoot)) return std::nullopt;
    if (!std::filesystem::is_regular_file(canonicalFile, error)) return std::nullopt;
    return canonicalFile;
}

server::HttpReply serveUpdateFile(const std::filesystem::path& root, std::string_view relative,
                                  std::string_view range, std::string_view ifRange)
{
    bool badPath = false;
    const auto path = updateFilePath(root, relative, badPath);
    if (badPath) return server::HttpReply::badRequest("not a file name of the update folder");
    if (!path) return server::HttpReply::notFound("no such update file");
    auto file = server::ReplyFile::open(*path);
    if (!file) return server::HttpReply::notFound("the update file cannot be read");

    // An empty If-Range lets the Range header apply. One naming another tag drops the range, so
    // the reply is chosen as for a request without Range.
    const bool sameFile = ifRange.empty() || ifRange == file->entityTag();
    const server::RangeChoice choice =
        sameFile ? server::chooseByteRange(range, file->size()) : server::chooseByteRange({}, file->size());
    server::HttpReply reply;
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    reply.headers.emplace_back("ETag", file->entityTag());
    // The 416 reply carries only its headers and a short text; no file is attached.
    if (choice.answer == server::RangeAnswer::Unsatisfiable) {
        reply.status = 416;
        reply.body = "the range lies past the end of the file\n";
        reply.headers.emplace_back("Content-Range", server::contentRange(choice, file->size()));
        return reply;
    }
    if (choice.answer == server::RangeAnswer::Part) {
        reply.status = 206;
        reply.headers.emplace_back("Content-Range", server::contentRange(choice, file->size()));
    }
    file->choose(choice.first, choice.length);
    reply.contentType = endsWithText(*path) ? "text/plain; charset=utf-8" : "application/octet-stream";
    reply.file = std::move(file);
    return reply;
}

} // namespace vantor::maker
