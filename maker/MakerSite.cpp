/*
 * Dispatches each request by its path: the three mail pages go to the mail pages with their kind,
 * the league and support pages are built from the settings, "/" gives the start page, and a path
 * under the update folder goes to serveUpdateFile with the rest of the path and the request's
 * range headers. Anything else is notFound. The mail pages must match exactly apart from case,
 * while the league and support pages also match with a trailing "/" added or dropped.
 */
#include "maker/MakerSite.h"

#include "maker/MakerWebPages.h"
#include "maker/UpdateFiles.h"
#include "protocol/MakerPages.h"

namespace vantor::maker {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A to Z are folded, so any other byte, including each byte of a UTF-8 letter,
        // must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool startsIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The page with or without its trailing "/".
bool isPage(std::string_view path, std::string_view page)
{
    // With a page "/x", the path "/X/" matches through the last line; with a page "/x/", the path
    // "/x" matches through the trimmed form.
    if (sameIgnoringCase(path, page)) return true;
    if (!page.empty() && page.back() == '/') return sameIgnoringCase(path, page.substr(0, page.size() - 1));
    return sameIgnoringCase(path, std::string(page) + "/");
}

} // namespace

MakerSite::MakerSite(MailPages& mail, const MakerSettings& settings, std::filesystem::path updateRoot)
    : m_mail(mail), m_settings(settings), m_updateRoot(std::move(updateRoot))
{}

server::HttpReply MakerSite::handle(const server::HttpRequest& request)
{
    const std::string& path = request.path;
    if (sameIgnoringCase(path, makerpage::Invitation)) return m_mail.handle(MailKind::Invitation, request);
    if (sameIgnoringCase(path, makerpage::LockBoxRegistration))
        return m_mail.handle(MailKind::LockBoxRegistration, request);
    if (sameIgnoringCase(path, makerpage::LockBoxWithdrawal))
        return m_mail.handle(MailKind::Withdrawal, request);
    if (isPage(path, makerpage::League)) return server::HttpReply::html(leaguePageHtml(m_settings));
    if (isPage(path, makerpage::Support)) return server::HttpReply::html(supportPageHtml(m_settings));
    if (path == "/") return server::HttpReply::html(startPageHtml());
    // The size check keeps the bare folder path from reaching serveUpdateFile with an empty name,
    // so it falls through to 404.
    if (startsIgnoringCase(path, makerpage::UpdateFolder) && path.size() > makerpage::UpdateFolder.size())
        return serveUpdateFile(m_updateRoot, std::string_view(path).substr(makerpage::UpdateFolder.size()),
                               request.range, request.ifRange);
    return server::HttpReply::notFound(path);
}

} // namespace vantor::maker
