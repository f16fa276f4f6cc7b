// The processing text stored with each shot: a text that reads is written,
// read back and written again.
#include "FuzzSupport.h"
#include "seismic/Seismogram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::freshFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    cls_SEISMOGRAM read;
    if (!read.set_elabString(text)) return 0;
    const std::string first = read.get_elabString();
    read.returnElabString();
    cls_SEISMOGRAM back;
    Fuzz::require(back.set_elabString(first), "a processing text the program wrote reads back");
    Fuzz::require(back.get_elabString() == first, "a processing text read back is written the same");
    return 0;
}
