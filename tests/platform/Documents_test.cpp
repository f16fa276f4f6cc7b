// Documents and web pages are opened only when they are what they claim to be.
#include "platform/Documents.h"

#include "support/TestSupport.h"

namespace {
TEST(Documents, MissingDocumentIsNotOpened) {
    EXPECT_FALSE(Platform::openDocument(std::filesystem::temp_directory_path() / "zelk-no-such-manual.doc"));
}

TEST(Documents, OnlyWebAddressesAreOpenedAsPages) {
    for (const char* address : {"file:///bin/sh", "javascript:alert(1)", "", "not an address", "ftp://x/y"}) {
        EXPECT_FALSE(Platform::openWebPage(address)) << address;
    }
}
}  // namespace
