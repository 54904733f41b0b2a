#pragma once

namespace vantor::server {

// How a computer player plays: Cautious plays few hands and rarely raises, Aggressive plays
// more hands and bets and raises more often, Balanced sits between them.
enum class BotStyle
{
    Cautious,
    Balanced,
    Aggressive
};

} // namespace vantor::server
