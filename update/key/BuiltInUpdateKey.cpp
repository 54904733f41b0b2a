/*
 * Hands out the update public key built into the program.
 */
#include "update/BuiltInUpdateKey.h"

#include "update/UpdatePublicKey.h"

namespace vantor {

signing::PublicKey builtInUpdateKey()
{
    return builtin::UpdatePublicKey;
}

} // namespace vantor
