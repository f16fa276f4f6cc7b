#pragma once
// The bytes of the unit's command protocol: commands are ASCII capital letters
// followed by parameter bytes; replies are 'Y' / 'N' or a marker letter and a value.
#include <cstdint>

namespace zelkCOMM::cmd {
inline constexpr uint8_t letter(char c) { return static_cast<uint8_t>(c); }

inline constexpr uint8_t A = letter('A'), B = letter('B'), C = letter('C'), D = letter('D'), E = letter('E'),
                         F = letter('F'), G = letter('G'), H = letter('H'), I = letter('I'), L = letter('L'),
                         M = letter('M'), N = letter('N'), P = letter('P'), R = letter('R'), S = letter('S'),
                         T = letter('T'), U = letter('U'), V = letter('V'), W = letter('W'), X = letter('X'),
                         Y = letter('Y'), Z = letter('Z');

// Parameter values the commands use.
inline constexpr uint8_t k0 = 0, k1 = 1, k10 = 10, k20 = 20;

// Stops a stream of pressure samples (newer hardware generation).
inline constexpr uint8_t ESC = 27;
}  // namespace zelkCOMM::cmd
