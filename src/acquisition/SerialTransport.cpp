/*
 * Checks a line-settings text part by part and supplies the link's waits with the machine's time
 * of day, steady time and sleep.
 */
#include "acquisition/SerialTransport.h"

#include <chrono>
#include <ctime>
#include <sstream>
#include <thread>

std::optional<LineSettings> LineSettings::parse(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // A comma at the very end adds no empty part, so "9600,N,8,1," still gives four.
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    if (parts.size() != 4) return std::nullopt;
    LineSettings s;
    try {
        std::size_t used = 0;
        // stoi stops at the first character that is no digit, so the count it used is compared
        // with the length: "9600x" uses 4 of 5 and is refused.
        s.baudRate = std::stoi(parts[0], &used);
        if (used != parts[0].size() || s.baudRate <= 0) return std::nullopt;
        if (parts[1].size() != 1) return std::nullopt;
        s.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
        if (std::string("NEOMS").find(s.parity) == std::string::npos) return std::nullopt;
        s.dataBits = static_cast<int16_t>(std::stoi(parts[2], &used));
        if (used != parts[2].size() || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
        s.stopBits = static_cast<int16_t>(std::stoi(parts[3], &used));
        if (used != parts[3].size() || (s.stopBits != 1 && s.stopBits != 2)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return s;
}

double SystemClock::secondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The calendar time holds whole seconds only; the microseconds are added back, so half a
    // second past 00:01:02 gives 62.5.
    const double fraction =
        static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) / 1e6;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double SystemClock::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
