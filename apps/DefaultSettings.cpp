// Writes the settings file a new install starts with (lobby/DefaultSettingsFile.h) for the
// installer's source folder; the dist target runs it. The file is written only when its content
// changes, with CR LF line ends as the program folder's text files have.
//   DefaultSettings FILE
#include "lobby/DefaultSettingsFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: DefaultSettings FILE\n");
        return 2;
    }
    std::string content;
    for (const std::string& line : vantor::defaultSettingsFile())
        content += line + "\r\n";
    std::ifstream old(argv[1], std::ios::binary);
    const std::string existing((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (existing == content) return 0;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        std::fprintf(stderr, "DefaultSettings: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
