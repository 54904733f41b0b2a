/*
 * Makes a uniquely named folder under the system temp folder and removes it with everything in it
 * on destruction; write() and read() take names relative to it.
 */
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace vantor::test {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(m_path, error);
}

void TempFolder::write(const std::string& name, const std::string& content) const
{
    // Missing subfolders in the name are created first.
    std::filesystem::create_directories((m_path / name).parent_path());
    std::ofstream(m_path / name, std::ios::binary) << content;
}

std::string TempFolder::read(const std::string& name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace vantor::test
