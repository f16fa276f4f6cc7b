#pragma once
// The 12-byte configuration of the next seismic recording, its transfer to the
// unit, the start of a recording, the reading of a data block and the seismic
// self test of the quick test.
#include <array>
#include <cstdint>

namespace zelkCOMM {
// Configuration bytes 1 to 12 (index 0 to 11): gain stage codes 1 and 2,
// trigger sensitivity, trigger delay low and high, two timing bytes, trigger
// shift, trigger type (0 automatic, 1 external, 2 immediate), wave type (0 S,
// 1 P), samples per channel low and high (also the data block length).
using SeismicConfig = std::array<uint8_t, 12>;
extern SeismicConfig gSeismicConfig;
// The reply that made the last self test fail at its configuration step.
extern int16_t gLastConfigError;

inline constexpr SeismicConfig kDefaultSeismicConfig = {0, 0, 1, 0, 0, 0, 0, 100, 2, 0, 100, 0};

void setSeismicConfig(const SeismicConfig& bytes);
void resetSeismicConfig();
// Samples per channel of the stored configuration: the length of a data block.
int32_t dataBlockLength();

// Sends the configuration: 0 accepted, the unit's error byte after a refusal,
// -1 when no valid reply came.
int16_t writeSeismicConfig();
// 'S': True when the unit reports the recording finished ('F') within 3.0 s.
bool startRecording();
// 0 passed, else the code of the failed step (10, 20, 31-33, 41-43).
int16_t seismicSelfTest();
// Reads one data block and its checksum: 0 right, 1 checksum differs, 3 time-out or abort.
int16_t readDataBlock(float t);
}  // namespace zelkCOMM
