/*
 * Hands the arguments after the program name, with the standard streams, to runRoomCommand and
 * returns its exit code.
 */
#include "server/cli/RoomCommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    return vantor::server::runRoomCommand(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                                          std::cout, std::cerr);
}
