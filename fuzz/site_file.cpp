// The site file: a site that opens is saved, opened again and saved again.
// No vertical folder is on disk: a file that lists none would otherwise take
// the folders found there, as the store means it to.
#include "FuzzSupport.h"
#include "base/Global.h"
#include "site/cls_SITE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::freshFolder();
    const auto siteFile = Global::gSitesFolder / "SITE_1" / "SITE_1.dat";
    Fuzz::write("SITES/SITE_1/SITE_1.dat", data, size);
    cls_SITE read;
    if (!read.sOpen("SITE_1") || !read.saveInfo()) return 0;
    const std::string first = Fuzz::bytes(siteFile);

    cls_SITE back;
    Fuzz::require(back.sOpen("SITE_1"), "a site file the program wrote opens");
    Fuzz::require(back.VERTICALS.Count() == read.VERTICALS.Count(), "every vertical comes back");
    Fuzz::require(back.saveInfo(), "a site opened again is saved again");
    Fuzz::require(Fuzz::bytes(siteFile) == first, "a site file saved twice comes out the same");
    return 0;
}
