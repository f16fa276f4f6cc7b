/*
 * Sends two-byte commands; where an answer is expected, one byte is awaited and counts only if the
 * exchange itself succeeded.
 */
#include "acquisition/UnitCommands.h"

#include "acquisition/CommandBytes.h"
#include "acquisition/SerialLink.h"

namespace zelkCOMM {
bool isUnitReady() {
    sendCommand({cmd::R, cmd::S});
    return receiveByte(1.0f) == cmd::Y && lastExchangeOk();
}

int16_t selectPressureMode() {
    sendCommand({cmd::P, cmd::k1});
    const uint8_t reply = receiveByte(1.0f);
    // Tested first, so a failed exchange gives 0 whatever byte was returned.
    if (!lastExchangeOk()) return 0;
    if (reply == cmd::Y) return 1;
    if (reply == cmd::N) return -1;
    return 0;
}

void startPressureStream() { sendCommand({cmd::B, cmd::k20}); }
}  // namespace zelkCOMM
