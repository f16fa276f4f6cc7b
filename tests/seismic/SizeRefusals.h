#pragma once
// Trace files a reader reads, or refuses by their size before it reads them:
// the refusal names the size, which only the check made before reading knows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace SeismicTest {
struct SizeCase {
    const char* what;
    std::string bytes;
    uint64_t sparseSize;  // 0: as written; else made this long without taking room on the disk
    const char* refusal;  // a part of the refusal; none: the file is read
};

// Each case written to `file` and given to `read` (0: read): a refused file
// gives one message, holding its refusal; a file read, none.
inline void expectReadOrRefused(ScriptedPrompter& prompter, const std::filesystem::path& file,
                                const std::vector<SizeCase>& cases,
                                const std::function<int16_t(const std::filesystem::path&)>& read) {
    for (const SizeCase& c : cases) {
        prompter.shown.clear();
        std::filesystem::create_directories(file.parent_path());
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        if (c.sparseSize) std::filesystem::resize_file(file, c.sparseSize);
        EXPECT_EQ(read(file), c.refusal ? 1 : 0) << c.what;
        ASSERT_EQ(prompter.shown.size(), c.refusal ? 1u : 0u) << c.what;
        if (c.refusal) {
            EXPECT_TRUE(prompter.anyContains(c.refusal)) << c.what << ": " << prompter.shown[0].text;
        }
    }
}
}  // namespace SeismicTest
