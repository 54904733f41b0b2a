#pragma once

#include "platform/HttpConnection.h"

#include <string>
#include <string_view>

namespace vantor {

// What the maker's mail service made of an order, in words the player can act on. The service
// refuses with a word of makerrefusal:: before ": " (protocol/MakerPages.h); each word has a
// sentence here that says what to do. An answer that names no known word is told by its status;
// no answer at all is the service that cannot be reached.
struct MakerAnswer
{
    bool taken = false;
    std::string text; // the service's confirmation when taken, else why not and what to do

    // The sentence for no answer at all.
    static constexpr const char* Unreachable = "The mail service cannot be reached - try again later.";
};

MakerAnswer readMakerAnswer(const HttpResult& result);

// The sentence for a refusal word; empty for a word the program does not know.
std::string refusalSentence(std::string_view word);

} // namespace vantor
