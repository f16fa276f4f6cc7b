// A save cut short by kill -9 leaves at most its temporary file beside its
// target, which the next save of that file takes away. A program saves a
// report document, a data file or a workbook again and again, as ZELK saves
// them; it is killed while it holds a file open in the target's folder (at
// once, and a few milliseconds later, when the save has gone further), and
// the target's folder and the temporary folder are looked at. Where the
// system makes files without a name, nothing is left; elsewhere (here: the
// system refuses them to the program) the named temporary of the save is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/TextFile.h"
#include "support/ChildProgram.h"
#include "support/Guard.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
struct Saved {
    const char* kind;
    const char* target;
};
void PrintTo(const Saved& saved, std::ostream* os) { *os << saved.kind; }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

// Whether the system makes files without a name in the folder.
bool makesUnnamedFiles(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Whether `name` is that of a temporary file of a save of `target`: the
// target's name, ".tmp" and up to six digits.
bool isTemporaryOf(const std::string& name, const std::string& target) {
    const std::string stem = target + ".tmp";
    return name.size() > stem.size() && name.size() <= stem.size() + 6 && name.rfind(stem, 0) == 0 &&
           name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

// Milliseconds between the moment the save's file is seen open and the kill.
constexpr int kDelays[] = {0, 0, 2, 5, 10, 20};

class InterruptedSave : public ZelkTest, public ::testing::WithParamInterface<Saved> {
protected:
    fs::path out, temp;
    void SetUp() override {
        ZelkTest::SetUp();
        out = tempDir / "out";
        temp = tempDir / "Temp";
        fs::create_directories(out);
        fs::create_directories(temp);
    }

    // Starts the program saving again and again (with `more` words), waits
    // until a save has replaced the file saved before it and a file is open
    // in the target's folder, lets `delay` milliseconds pass and kills it.
    void killMidSave(const std::vector<std::string>& more, int delay) {
        std::vector<std::string> words = {GetParam().kind, out.string(), temp.string()};
        words.insert(words.end(), more.begin(), more.end());
        ChildProgram saving;
        ASSERT_TRUE(saving.start(ZELK_SAVING_PROGRAM, words));
        ASSERT_EQ(saving.readLine(kGiveUpMs), "ready") << saving.takeError(1000);
        const auto until = std::chrono::steady_clock::now() + kGiveUp;
        while (!fs::exists(out / GetParam().target) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::string inFolder = out.string() + "/";
        bool open = false;
        while (!open && std::chrono::steady_clock::now() < until) {
            for (const std::string& file : saving.openFiles()) open |= file.rfind(inFolder, 0) == 0;
        }
        ASSERT_TRUE(open) << "the program saved nothing: " << saving.takeError(1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        saving.kill();
    }

    // Whether `copy` is a whole copy of what a save of `target` writes: the same
    // bytes, or, for a zip (a document or a workbook, whose properties carry the
    // moment of the save), one that its end record closes, which a zip writer
    // writes last.
    static bool isWholeCopy(const fs::path& copy, const fs::path& target) {
        const std::string bytes = readFile(copy), saved = readFile(target);
        if (bytes == saved) return true;
        constexpr size_t kEndRecord = 22;  // without a comment
        return saved.rfind("PK\x03\x04", 0) == 0 && bytes.size() >= kEndRecord &&
               bytes.compare(bytes.size() - kEndRecord, 4, "PK\x05\x06") == 0;
    }
};

TEST_P(InterruptedSave, LeavesNothingBesideItsTarget) {
    const Saved& saved = GetParam();
    if (!makesUnnamedFiles(out) || !makesUnnamedFiles(temp))
        GTEST_SKIP() << "the system makes no file without a name in " << tempDir
                     << ": there a save cut short leaves its temporary until the next save of the file";

    for (const int delay : kDelays) {
        ASSERT_NO_FATAL_FAILURE(killMidSave({}, delay));

        // The file being written has no name. A whole one is given a name
        // beside the target and at once renamed over it (the system cannot
        // link a file over another); a kill between the two leaves that name,
        // which the next save of the file removes. Nothing else may be left.
        std::vector<std::string> left = namesIn(out);
        std::erase_if(left, [&](const std::string& name) {
            return isTemporaryOf(name, saved.target) && isWholeCopy(out / name, out / saved.target);
        });
        EXPECT_EQ(left, std::vector<std::string>{saved.target})
            << "killed " << delay << " ms into a save, the folder holds: " << ::testing::PrintToString(namesIn(out));
        EXPECT_TRUE(namesIn(temp).empty())
            << "killed " << delay
            << " ms into a save, the temporary folder holds: " << ::testing::PrintToString(namesIn(temp));
    }
}

// Where the system makes no file without a name, a save is written into a
// named temporary beside its target: a kill leaves it there, partly written,
// and the next save of the file takes it away.
TEST_P(InterruptedSave, TheNamedTemporaryItLeavesGoesWithTheNextSave) {
    const Saved& saved = GetParam();
    int leftBehind = 0;
    for (const int delay : kDelays) {
        ASSERT_NO_FATAL_FAILURE(killMidSave({"named"}, delay));
        std::vector<std::string> left = namesIn(out);
        EXPECT_EQ(std::erase(left, saved.target), 1u) << "killed " << delay << " ms into a save";
        EXPECT_LE(left.size(), 1u);
        for (const std::string& name : left) {
            EXPECT_TRUE(isTemporaryOf(name, saved.target))
                << "killed " << delay << " ms into a save, the folder holds " << name;
        }
        leftBehind += static_cast<int>(left.size());
        EXPECT_TRUE(namesIn(temp).empty())
            << "killed " << delay
            << " ms into a save, the temporary folder holds: " << ::testing::PrintToString(namesIn(temp));

        // The file saved again, with what it holds, as every file is saved.
        std::string error;
        EXPECT_TRUE(FS::writeFileAtomic(out / saved.target, readFile(out / saved.target), &error)) << error;
        EXPECT_EQ(namesIn(out), std::vector<std::string>{saved.target})
            << "the save after a kill " << delay << " ms into a save left this beside its target";
    }
    // Kills that each came after a save had ended, or saves through files
    // without a name, would prove nothing.
    EXPECT_GT(leftBehind, 0) << "no kill left a named temporary beside the target";
}

INSTANTIATE_TEST_SUITE_P(Kinds, InterruptedSave,
                         ::testing::Values(Saved{"report", "report.docx"}, Saved{"data", "VERT_1.dat"},
                                           Saved{"workbook", "site.xlsx"}),
                         [](const ::testing::TestParamInfo<Saved>& info) { return info.param.kind; });
}  // namespace
