#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::maker {

// One command of VantorMaker: the word that names it, its part of the --help text, and what
// runs it (given every argument, the command's word first; returns the exit code). A new
// command is one more row of makerCommands().
struct MakerCommand
{
    std::string_view name;
    std::string_view usage;
    std::function<int(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)> run;
};

const std::vector<MakerCommand>& makerCommands();

// The usage text of --help: a heading and every command's usage.
std::string makerUsage();

// "VantorMaker COMMAND ..." or "--help". Returns the program's exit code.
int runMakerCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace vantor::maker
