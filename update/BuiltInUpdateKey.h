#pragma once

#include "protocol/signing/SigningKeys.h"

namespace vantor {

// The publisher's public key, built into the player program and the update applier from the
// build folder's key file. There is deliberately no way to replace it from a file at run time.
signing::PublicKey builtInUpdateKey();

} // namespace vantor
