#include "maker/UpdateFiles.h"

#include <fstream>
#include <sstream>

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
    std::string extension = file.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".txt";
}

// True when path lies inside folder (both canonical).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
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
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    const auto canonicalFile = std::filesystem::canonical(file, error);
    if (error || !isInside(canonicalFile, canonicalRoot)) return std::nullopt;
    if (!std::filesystem::is_regular_file(canonicalFile, error)) return std::nullopt;
    return canonicalFile;
}

server::HttpReply serveUpdateFile(const std::filesystem::path& root, std::string_view relative)
{
    bool badPath = false;
    const auto file = updateFilePath(root, relative, badPath);
    if (badPath) return server::HttpReply::badRequest("not a file name of the update folder");
    if (!file) return server::HttpReply::notFound("no such update file");
    std::ifstream in(*file, std::ios::binary);
    if (!in) return server::HttpReply::notFound("the update file cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    server::HttpReply reply = server::HttpReply::text(bytes.str());
    reply.contentType = endsWithText(*file) ? "text/plain; charset=utf-8" : "application/octet-stream";
    return reply;
}

} // namespace vantor::maker
