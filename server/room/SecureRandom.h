#pragma once

#include "server/holdem/DeckRandom.h"

namespace vantor::server {

// Account ids draw from the same random source as the tables: uniform(n) gives a value in
// [0, n), every value equally likely. Production draws from libsodium (cryptographically
// secure); tests inject their own.
using SecureRandom = DeckRandom;
using SodiumRandom = SodiumDeckRandom;

} // namespace vantor::server
