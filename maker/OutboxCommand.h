#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::maker {

// "VantorMaker admin --data DIR outbox" lists every order of the outbox (number, state,
// attempts, time taken, kind, recipient, subject and the last error); "... resend N" puts an
// unconfirmed or failed order back into the queue; "... drawers" lists the registered lock box
// drawers (box number/player id and when), "... release-drawer BOX/ID" forgets one, so that a
// player whose program lost its drawer key can register again. Works beside a running server. Returns the
// exit code: 2 for bad arguments, 1 when the outbox is missing or the order cannot be resent.
int runMakerAdmin(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace vantor::maker
