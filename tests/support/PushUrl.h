#pragma once

#include "protocol/Pages.h"

#include <string>

namespace vantor::test {

// What a push URL ("http://HOST/gameplay/UupdateCh<n>.asp?...&URT1=value") carries.

// The value sent as URT1, still percent-encoded; empty when there is none.
inline std::string pushedValue(const std::string& url)
{
    const std::string key = "&" + std::string(query::Value) + "=";
    const auto at = url.find(key);
    return at == std::string::npos ? std::string() : url.substr(at + key.size());
}

// The channel of a push URL, or 0 for any other URL.
inline int pushedChannel(const std::string& url)
{
    const auto at = url.find(page::PushPrefix);
    return at == std::string::npos ? 0 : std::stoi(url.substr(at + page::PushPrefix.size()));
}

} // namespace vantor::test
