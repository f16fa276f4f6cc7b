#pragma once
// The probe's memory registers (receiver configuration and distances), the
// agreement of the receiver distances between probe and settings, the
// inclinometer zero, and the commands that write the hardware ids.
#include <cstdint>
#include <optional>
#include <string>

namespace zelkCOMM {
// Register 10: 1 to 4; -1 no reply, -2 wrong marker, -3 value missing.
int16_t readSensorConfig();
void writeSensorConfig(int16_t code);
// Whether the probe carries P-wave receivers (newer generation).
bool probeHasPReceivers();

// The distance "S" or "P" stored in the probe, in m; nothing when a read failed.
std::optional<float> readReceiverDistanceIfAnswered(const std::string& kind);
// The same, 0 when a read failed.
float readReceiverDistance(const std::string& kind);
// Stores a distance in m in the probe; false when the probe refused it.
bool writeReceiverDistance(const std::string& kind, float distance);
// Brings the settings and the probe into agreement (newer generation).
void syncReceiverDistances();

// The probe takes its present attitude as vertical.
bool setInclinometerZero();
// Reads the stored zero attitude into the two inclinometer offsets.
void readInclinometerZero();

bool writeUnitId(int32_t id);
bool writeProbeId(int32_t id);

// Built-in texts of the inclinometer zero read.
inline constexpr const char* kZeroReadFailed = "Impossible to read zero inclinometers";
inline constexpr const char* kZeroPacketBad = "Incorrect inclination packet retrieving zero inclinometers";
}  // namespace zelkCOMM
