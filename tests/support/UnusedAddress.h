#pragma once

#include <string>

namespace vantor::test {

// "http://127.0.0.1:PORT" for a port that nothing listened on a moment ago (the system picked it
// for a socket that was closed again): a server that refuses at once.
std::string unusedAddress();

} // namespace vantor::test
