#pragma once

#include "server/http/HttpReply.h"

#include <string>
#include <string_view>

namespace vantor::server {

// The status line and headers of a reply, ended by the empty line: status and reason, Server
// (when serverName is not empty), Content-Type, Cache-Control: no-store, the reply's own headers
// (any holding a control character, or a name holding ":", is left out), Connection when it
// differs from the version's default, and Content-Length of the body or of the file's chosen part
// (also for HEAD, which sends no body). head is overwritten, so one buffer serves every reply of a
// connection.
void formatResponseHead(const HttpReply& reply, bool keepAlive, unsigned version, std::string_view serverName,
                        std::string& head);

} // namespace vantor::server
