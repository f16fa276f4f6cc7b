// The dissipation file: a file that reads is interpreted, written, read back
// and written again.
#include "FuzzSupport.h"
#include "dissipation/cls_DissTEST.h"

namespace {
// A file with a header but no readings counts as read, so such a test must also survive being
// written and read back. The same rule judges the input and the program's own save.
bool readable(DissFileStatus s) { return s == DissFileStatus::Loaded || s == DissFileStatus::NoReadings; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Fuzz::freshFolder();
    cls_DissTEST read;
    if (!readable(read.parseFile(Fuzz::write("0750.dis", data, size)))) return 0;
    // Saving goes to the path in filename, so it is pointed at a.dis first.
    read.filename = folder / "a.dis";
    if (!read.saveFile()) return 0;

    cls_DissTEST back;
    Fuzz::require(readable(back.parseFile(folder / "a.dis")),
                  "a dissipation file the program wrote reads back");
    back.filename = folder / "b.dis";
    Fuzz::require(back.saveFile(), "a test read back is written again");
    Fuzz::requireSameSaves(folder / "a.dis", folder / "b.dis");
    return 0;
}
