#pragma once
// Opening a document with the program the desktop associates with it, and a
// web page in the default browser.
#include <filesystem>
#include <string>

namespace Platform {
// False when the file does not exist or no program could open it.
bool openDocument(const std::filesystem::path& path);
// False when the address is not a web address or no browser could open it.
bool openWebPage(const std::string& address);
}  // namespace Platform
