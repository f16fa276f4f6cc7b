// The English table shipped beside the program is edited by everyone who adds
// a window: it must read whole, without a report, with every entry closed and
// the numbers strictly ascending (the lookup is a binary search).
#include <filesystem>

#include "base/LanguageFile.h"
#include "support/TestSupport.h"

namespace {
class ShippedLanguage : public ZelkTest {};

TEST_F(ShippedLanguage, EnglishReadsWholeInAscendingOrder) {
    const auto path = std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h";
    const auto content = Strings::readLanguageFile(path, true);
    EXPECT_TRUE(content.complete);
    EXPECT_EQ(content.unterminatedKept, 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    ASSERT_GT(content.entries.size(), 100u);
    for (size_t i = 1; i < content.entries.size(); ++i) {
        EXPECT_LT(content.entries[i - 1].number, content.entries[i].number) << "after entry " << i;
    }
}
}  // namespace
