#pragma once

#include "maker/MailPages.h"
#include "maker/MakerSettings.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"

#include <filesystem>

namespace vantor::maker {

// Routes a request to the maker's pages: the three mail pages, the league page, the support
// site, the start page and the update files below the update folder (served from updateRoot).
// Page names are matched without regard to letter case, as the player program's peers always
// did; update file names keep theirs. Anything else is 404 with a plain message.
class MakerSite
{
public:
    MakerSite(MailPages& mail, const MakerSettings& settings, std::filesystem::path updateRoot);

    server::HttpReply handle(const server::HttpRequest& request);

private:
    MailPages& m_mail;
    const MakerSettings& m_settings;
    std::filesystem::path m_updateRoot;
};

} // namespace vantor::maker
