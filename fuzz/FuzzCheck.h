#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep: when it fails, the fuzzer stops with the message and keeps
// the input as a crash, which then becomes a test case.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
