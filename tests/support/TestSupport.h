#pragma once

// The former name of support/TempFolder.h, still included by tests/server/; to be removed once
// those tests include support/TempFolder.h.
#include "support/TempFolder.h"
