/*
 * Configures the unit for a seismic recording, starts it and reads the data back over the serial
 * link. The shared configuration sent to the unit also fixes how many bytes readDataBlock expects,
 * so it must stay unchanged between the two. The self test replaces it with the defaults and
 * leaves them in place.
 */
#include "acquisition/SeismicRecording.h"

#include <string>
#include <vector>

#include "acquisition/CommandBytes.h"
#include "acquisition/SerialLink.h"
#include "base/DMTGlobal.h"
#include "base/Prompter.h"

namespace zelkCOMM {
SeismicConfig gSeismicConfig = kDefaultSeismicConfig;
int16_t gLastConfigError = 0;

void setSeismicConfig(const SeismicConfig& bytes) { gSeismicConfig = bytes; }

void resetSeismicConfig() { gSeismicConfig = kDefaultSeismicConfig; }

// Low byte first: 100, 0 gives 100, and 44, 1 gives 44 + 256 = 300.
int32_t dataBlockLength() { return gSeismicConfig[10] + 256 * gSeismicConfig[11]; }

int16_t writeSeismicConfig() {
    sleepMs(50);
    std::vector<uint8_t> command = {cmd::W, cmd::k0};
    command.insert(command.end(), gSeismicConfig.begin(), gSeismicConfig.end());
    sendBytes(command);
    const uint8_t reply = receiveByte(8.0f);
    if (lastExchangeOk() && reply == cmd::Y) return 0;
    if (lastExchangeOk() && reply == cmd::N) {
        const uint8_t error = receiveByte(1.0f);
        // A refusal without its error byte is no valid reply, never an acceptance.
        if (lastExchangeOk()) return error;
    }
    Global::prompter().beep();
    return -1;
}

bool startRecording() {
    sendByte(cmd::S);
    // The receive must come first, since lastExchangeOk judges the latest one.
    return receiveByte(3.0f) == cmd::F && lastExchangeOk();
}

int16_t seismicSelfTest() {
    resetSeismicConfig();
    const int16_t accepted = writeSeismicConfig();
    if (accepted != 0) {
        gLastConfigError = accepted;
        return 10;
    }
    if (!startRecording()) return 20;
    // One request serves both blocks, which are read back to back.
    sendByte(cmd::D);
    const int16_t block1 = readDataBlock(1.0f);
    // A wrong checksum gives 31 here and 41 below, a byte that did not come 33 and 43.
    if (block1 != 0) return static_cast<int16_t>(30 + block1);
    const int16_t block2 = readDataBlock(1.0f);
    if (block2 != 0) return static_cast<int16_t>(40 + block2);
    return 0;
}

int16_t readDataBlock(float t) {
    const int32_t n = dataBlockLength();
    uint8_t sum = 0;
    uint8_t last = 0;
    for (int32_t i = 1; i <= n; ++i) {
        last = receiveByte(t);
        // A closed port fails the block like a time-out: its zeros are no data.
        if (!lastExchangeOk()) {
            DMTGlobal::debugTrace("Data block ended at byte " + std::to_string(i) + ", last byte " +
                                  std::to_string(last));
            return 3;
        }
        // The sum wraps at 256: 200 + 100 leaves 44.
        sum = static_cast<uint8_t>(sum + last);
        pumpEvents();
    }
    const uint8_t checksum = receiveByte(t);
    if (!lastExchangeOk()) {
        DMTGlobal::debugTrace("Data block checksum missing after byte " + std::to_string(n));
        return 3;
    }
    return checksum == sum ? 0 : 1;
}
}  // namespace zelkCOMM
