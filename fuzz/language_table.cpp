// The language table: a file is read alone and as a translation, every entry
// read is looked up, and the entries of one line are written in the file's
// grammar, read back and compared.
#include <string>

#include "FuzzSupport.h"
#include "base/LanguageFile.h"
#include "base/Strings.h"
#include "base/TextCodec.h"

namespace {
std::string fileOf(const std::vector<Strings::LanguageEntry>& entries) {
    std::string text;
    for (const auto& e : entries) text += std::to_string(e.number) + " \"" + e.text + "\"\r\n";
    return text;
}

// An entry of one line that Windows-1252 can hold (a file saved as UTF-8 may
// bring others) can be written in the program's own form.
bool writable(const Strings::LanguageEntry& e) {
    return e.text.find_first_of("\r\n") == std::string::npos && TextCodec::toCp1252(e.text).has_value();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::freshFolder();
    const auto path = Fuzz::write("Language/English.h", data, size);
    const Strings::LanguageFileContent alone = Strings::readLanguageFile(path, true);
    Strings::readLanguageFile(path, false);
    Strings::parseLanguageFile("English");
    for (const auto& e : alone.entries) Strings::getString(e.number);

    std::vector<Strings::LanguageEntry> lines;
    for (const auto& e : alone.entries) {
        if (writable(e)) lines.push_back(e);
    }
    // Language files are Windows-1252 on disk, as the program reads them.
    const auto encoded = TextCodec::toCp1252(fileOf(lines));
    Fuzz::require(encoded.has_value(), "entries that Windows-1252 holds are written");
    const auto written = Fuzz::write("Language/Again.h", *encoded);
    const Strings::LanguageFileContent back = Strings::readLanguageFile(written, true);
    Fuzz::require(back.complete, "entries the program wrote read without a failure");
    Fuzz::require(back.entries.size() == lines.size(), "every entry written comes back");
    for (size_t i = 0; i < lines.size(); ++i) {
        Fuzz::require(back.entries[i].number == lines[i].number && back.entries[i].text == lines[i].text,
                      "each entry comes back with its number and text");
    }
    return 0;
}
