#pragma once
// Import of seismogram folders into a vertical: shear waves into the strike
// lists of its true-interval test, compression waves as a new
// pseudo-interval test. The wait window of the site editor runs
// runSeismicImport and shows the progress it is given.
#include <cstdint>
#include <filesystem>

#include "seismic/interval/SeismogramFolder.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace FS {
// Imports the seismogram files of the folder as a new pseudo-interval test:
// each file is read and written under its number (007.zlk becomes 7.zlk) into
// a private folder beside the test folder and filed by its trigger (external:
// selected, immediate: noise, autotrigger: discarded); only when every file
// was read and written does that folder take the place of the test folder,
// and the new pseudo-interval test and a new, empty true-interval test replace
// `pseudo` and `vtest` (their wave and paths kept) and are saved.
// The source is checked before anything changes: a folder that is the test
// folder or lies inside the site store is refused (told to the user, -1); a
// file that cannot be read or stored leaves the stored test as it was (told,
// -1); a folder without seismogram files gives 0 and changes nothing in memory
// or on disk. Otherwise the number of files.
int16_t importSeismicPseudo(const std::filesystem::path& folder, cls_VPseudo& pseudo, cls_VTEST& vtest,
                            const Seismic::ImportProgress& progress = {});
}  // namespace FS

namespace Seismic {
// The tests of the vertical being edited that an import may change.
struct ImportTargets {
    cls_VTEST* vsTest = nullptr;      // mode 0
    cls_VPseudo* vpPseudo = nullptr;  // mode 1
    cls_VTEST* vpTest = nullptr;      // mode 1
};

// Mode 0 imports shear waves into the strike lists, mode 1 compression
// waves as a pseudo-interval test; any other mode (or a missing target)
// imports nothing. A folder without seismogram files is told to the user.
// The result of the import (see above), 0 for nothing done.
int16_t runSeismicImport(int16_t mode, const std::filesystem::path& folder, const ImportTargets& targets,
                         const ImportProgress& progress = {});
}  // namespace Seismic
