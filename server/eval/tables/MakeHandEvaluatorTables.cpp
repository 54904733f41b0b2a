// vantor_eval_tablegen OUTPUT: computes the seven-card evaluator's tables and writes them as a C++ source
// file that defines vantor::server::detail::handEvaluatorTables as constant data. Run by the build; the
// file is written under a temporary name and renamed, so a failed run never leaves half a file.
#include "server/eval/tables/HandEvaluatorTableBuilder.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using vantor::server::detail::HandEvaluatorTables;

template <typename Array>
void writeArray(std::ostream& out, const char* name, const Array& values, int perLine, int digits)
{
    out << "    ." << name << " = {{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % static_cast<std::size_t>(perLine) == 0) out << "\n       ";
        char text[32];
        std::snprintf(text, sizeof text, " 0x%0*llx,", digits, static_cast<unsigned long long>(values[i]));
        out << text;
    }
    out << "\n    }},\n";
}

void writeSource(std::ostream& out, const HandEvaluatorTables& tables)
{
    out << "// Made by vantor_eval_tablegen (server/eval/tables) when the library was built; do not edit.\n"
           "#include \"server/eval/HandEvaluatorTables.h\"\n\n"
           "namespace vantor::server::detail {\n\n"
           "constinit const HandEvaluatorTables handEvaluatorTables = {\n";
    writeArray(out, "cardKey", tables.cardKey, 4, 16);
    writeArray(out, "cardMask", tables.cardMask, 4, 16);
    writeArray(out, "displacement", tables.displacement, 12, 4);
    writeArray(out, "rankValue", tables.rankValue, 10, 6);
    writeArray(out, "flushValue", tables.flushValue, 10, 6);
    out << "};\n\n} // namespace vantor::server::detail\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vantor_eval_tablegen OUTPUT.cpp\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path partial = output.string() + ".part";
    try {
        const auto tables = vantor::server::detail::buildHandEvaluatorTables();
        {
            std::ofstream out(partial, std::ios::trunc);
            writeSource(out, *tables);
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + partial.string());
        }
        std::filesystem::rename(partial, output);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "vantor_eval_tablegen: " << e.what() << "\n";
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return 1;
    }
}
