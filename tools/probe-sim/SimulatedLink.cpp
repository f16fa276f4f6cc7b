#include "SimulatedLink.h"

#include <cmath>

namespace probesim {

SimulatedLink::SimulatedLink(ProbeModel model) : unit(std::move(model)) {}

void SimulatedLink::setTimeOfDay(double seconds) { startOfDay_ = seconds - elapsed_; }

double SimulatedLink::secondsSinceMidnight() { return std::fmod(startOfDay_ + elapsed_, 86400.0); }

bool SimulatedLink::setPortNumber(int16_t number) {
    if (open_) {
        error_ = {8005, "Port already open"};
        return false;
    }
    port_ = number;
    return true;
}

bool SimulatedLink::configure(const LineSettings& settings, int32_t, int32_t) {
    line = settings;
    return true;
}

bool SimulatedLink::open() {
    if (open_) return true;
    if (port_ < 1 || port_ > 16 || missingPorts.count(port_) != 0) {
        error_ = {8002, "Invalid port number"};
        return false;
    }
    open_ = true;
    ++opens;
    return true;
}

bool SimulatedLink::write(std::span<const uint8_t> bytes) {
    if (!open_) return false;
    ++writes;
    written.insert(written.end(), bytes.begin(), bytes.end());
    if (port_ == unitPort) {
        for (uint8_t b : bytes) unit.receive(b, now());
    } else if (greetingDevicePorts.count(port_) != 0) {
        deviceReplies_.push_back('Y');
    }
    return true;
}

int32_t SimulatedLink::bytesWaiting() {
    if (!open_) return 0;
    if (port_ == unitPort) return static_cast<int32_t>(unit.pending(now()));
    return static_cast<int32_t>(deviceReplies_.size());
}

std::optional<uint8_t> SimulatedLink::readByte() {
    if (!open_) {
        error_ = {8020, "Read error"};
        return std::nullopt;
    }
    if (port_ == unitPort) {
        if (auto b = unit.take(now())) return b;
    } else if (!deviceReplies_.empty()) {
        const uint8_t b = deviceReplies_.front();
        deviceReplies_.erase(deviceReplies_.begin());
        return b;
    }
    error_ = {8020, "Read error"};
    return std::nullopt;
}

void SimulatedLink::clearInput() {
    if (port_ == unitPort) unit.discardArrived(now());
    deviceReplies_.clear();
}

}  // namespace probesim
