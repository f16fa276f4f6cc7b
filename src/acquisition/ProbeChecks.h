#pragma once
// Checks of the chain unit - line - probe: probe presence, the line value and its
// limit per hardware generation, the probe's power voltage, the current supplied
// to the probe, and the unit outputs switched by the quick test.
#include <cstdint>
#include <string>

namespace zelkCOMM {
// 'T','D': True when the probe answers 'Y'.
bool isProbePresent();
// 'T','L': the line value byte; -1 when the reply did not come (abort, time-out,
// closed port).
int16_t readLineValue();
// The line limit of the present hardware: 80 on the newer generation (800 ohm),
// 144 on older units below firmware 10, 8 from firmware 10.
int16_t lineLimit();
// The line value was read and lies within the limit.
bool isLineOk();
// 'T','B': the power byte; -1 when the reply did not come.
float readPowerByte();
// Volts of a power byte on the older generation (0 for the byte 0).
float powerVoltsOld(int16_t powerByte);
// Voltage class 1 to 6 of the older generation.
int16_t powerClass(float volts);
// The power line of the older generation's hardware check.
std::string powerStatusText();
// 'R','I': the current to the probe in units of 0.1 mA; -1 when the reply did not come.
int16_t readRIByte();
// 'T','C' / 'T','V' with 1 (on) or 0 (off): True on 'Y'.
bool switchLineCOn();
bool switchLineCOff();
bool switchLineVOn();
bool switchLineVOff();
}  // namespace zelkCOMM
