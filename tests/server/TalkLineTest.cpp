#include "server/holdem/TalkLine.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

TEST(TalkLine, EveryLineGoesOutUnderItsSendersName)
{
    struct Row
    {
        const char* sender;
        std::string line;
        std::string delivered;
    };
    const Row rows[] = {
        {"Ann", "Ann : hello", "Ann : hello"},         // as the program sends it
        {"Ann", "Bob : I fold", "Ann : Bob : I fold"}, // another name is claimed
        {"Ann", "hello", "Ann : hello"},               // no name at all
        {"Ann", "Ann :hello", "Ann : Ann :hello"},     // not the program's form
        {"Ann", "Ann Lee : hi", "Ann : Ann Lee : hi"}, // a longer name that starts alike
        {"Ann Lee", "Ann : hi", "Ann Lee : Ann : hi"},
        {"Ann", "Ann :    ", ""}, // nothing said
        {"Ann", "", ""},
        {"Ann", "Ann : " + std::string(80, 'x'), "Ann : " + std::string(70, 'x')},
        {"Ann", "Ann : " + std::string(69, 'x') + "\xC3\xA9\xC3\xA9",
         "Ann : " + std::string(69, 'x') + "\xC3\xA9"},
        {"Mallory", "Ann : " + std::string(70, 'x'), "Mallory : Ann : " + std::string(60, 'x')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(deliveredTalkLine(row.sender, row.line), row.delivered);
    }
}

} // namespace
} // namespace vantor::server
