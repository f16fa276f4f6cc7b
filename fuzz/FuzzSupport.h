#pragma once
// What every fuzz target of the file readers shares: a private folder in
// memory that is emptied before each input, the input written there as the
// store would hold it, and the check that ends the run when a property fails.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Fuzz {
// The program folder of the run (its store and temporary folders inside),
// emptied before each input. The first call sets it up.
const std::filesystem::path& freshFolder();

// Writes the input (or any bytes) to a file below the folder, folders made.
std::filesystem::path write(const std::string& relative, const uint8_t* data, size_t size);
std::filesystem::path write(const std::string& relative, const std::string& bytes);

// The bytes of a file; empty when it cannot be read.
std::string bytes(const std::filesystem::path& path);

// Ends the run with the message when the property does not hold: libFuzzer
// keeps the input that broke it.
void require(bool holds, const char* property);

// A file the program wrote, read back and written again, must come out the
// same: the two saves are compared byte for byte.
void requireSameSaves(const std::filesystem::path& first, const std::filesystem::path& second);
}  // namespace Fuzz
