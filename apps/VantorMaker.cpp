/*
 * Runs the maker command on the arguments after the program name and returns its result as the
 * exit code.
 */
#include "maker/MakerCommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    return vantor::maker::runMakerCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                          std::cerr);
}
