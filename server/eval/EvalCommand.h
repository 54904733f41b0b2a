#pragma once

#include <iosfwd>

namespace vantor::server {

// `VantorRoom eval`: reads seven-card hands from `in`, one per line as seven card codes separated by
// blanks, the five board cards then the two hole cards ("KH 9S 2C 9D 4H 9H KD"). For every input line it
// writes one line to `out`, in order:
//   "<value> <entry>-"  the hand value (higher wins, equal ties) and the evaluation entry as the
//                       evaluations field carries it, "-" included;
//   "error: line N: <reason>"  for a line with a wrong count of cards, an unknown code or a repeated card.
// Returns 0 when every line was good and 1 otherwise. `err` gets a one-line summary of the bad lines.
int runEvalCommand(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace vantor::server
