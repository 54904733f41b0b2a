/*
 * Writes each line to standard error as "program: text".
 */
#include "platform/EventLog.h"

#include <cstdio>

namespace vantor {

void StderrLog::line(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", m_program.c_str(), text.c_str());
}

} // namespace vantor
