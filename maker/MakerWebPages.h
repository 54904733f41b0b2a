#pragma once

#include "maker/MakerSettings.h"

#include <string>
#include <string_view>

namespace vantor::maker {

// The maker's plain web pages, each a whole HTML document readable without scripts or outside
// files: the start page with links to the others, the Pellion poker league's page (shown in the
// player program's league window) and the support site (the table's "Contact Support").
std::string startPageHtml();
std::string leaguePageHtml(const MakerSettings& settings);
std::string supportPageHtml(const MakerSettings& settings);

} // namespace vantor::maker
