/*
 * Carries bytes between the program and the unit model in virtual time. write stamps each byte for
 * the unit with its arrival time and queues it in inFlight_; deliverArrived hands over those that
 * are due, and the reading and clearing calls run it first so that the unit's state is up to date.
 * Replies of other devices skip this timing and wait in deviceReplies_.
 */
#include "SimulatedLink.h"

#include <algorithm>
#include <cmath>

namespace probesim {

SimulatedLink::SimulatedLink(ProbeModel model) : unit(std::move(model)) {}

// Stores the offset from the running clock, so the time of day goes on from here while elapsed_ is
// untouched.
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
    // The range is checked here and not in setPortNumber: choosing port 20 succeeds, opening it
    // fails.
    if (port_ < 1 || port_ > 16 || missingPorts.count(port_) != 0) {
        error_ = {8002, "Invalid port number"};
        return false;
    }
    open_ = true;
    ++opens;
    takes_.emptied(now());
    return true;
}

bool SimulatedLink::write(std::span<const uint8_t> bytes) {
    if (!open_) return false;
    deliverArrived();
    ++writes;
    written.insert(written.end(), bytes.begin(), bytes.end());
    if (port_ == unitPort) {
        const double byteTime = 10.0 / std::max<int32_t>(line.baudRate, 1);
        // A byte queues behind the last one still travelling. At 9600 baud two bytes written at 0
        // arrive at 1.04 and 2.08 ms; a third written at 1.5 ms arrives at 3.13 ms.
        double at = inFlight_.empty() ? now() : std::max(now(), inFlight_.back().arrival);
        for (uint8_t b : bytes) {
            at += byteTime;
            inFlight_.push_back({at, b});
        }
    } else if (greetingDevicePorts.count(port_) != 0) {
        deviceReplies_.push_back('Y');
    }
    return true;
}

void SimulatedLink::deliverArrived() {
    while (!inFlight_.empty() && inFlight_.front().arrival <= now()) {
        // The unit gets the byte's own arrival time, so a late call does not shift when it acts.
        unit.receive(inFlight_.front().byte, inFlight_.front().arrival);
        inFlight_.pop_front();
    }
}

void SimulatedLink::waitUntilSent() {
    // The maximum keeps the clock from running backwards when the last byte is already due.
    if (!inFlight_.empty()) elapsed_ = std::max(elapsed_, inFlight_.back().arrival);
    deliverArrived();
}

int32_t SimulatedLink::bytesWaiting() {
    if (!open_) return 0;
    deliverArrived();
    // A poll that finds nothing while written bytes are still on the line
    // lasts until the next of them arrives, as real time would pass meanwhile
    // (a wait without limit polls without sleeping).
    if (!inFlight_.empty() && port_ == unitPort && unit.pending(now()) == 0) {
        elapsed_ = std::max(elapsed_, inFlight_.front().arrival);
        deliverArrived();
    }
    if (port_ == unitPort) {
        takeFromLine();
        return static_cast<int32_t>(unit.pending(now()));
    }
    return static_cast<int32_t>(deviceReplies_.size());
}

void SimulatedLink::takeFromLine() {
    if (!onUnit()) return;
    deliverArrived();
    takes_.noteHeld(static_cast<int64_t>(unit.pending(now())), now());
}

std::optional<uint8_t> SimulatedLink::readByte() {
    if (!open_) {
        error_ = {8020, "Read error"};
        return std::nullopt;
    }
    deliverArrived();
    if (port_ == unitPort) {
        // Must come before take, so that the count noted still includes the byte about to be
        // removed.
        takeFromLine();
        if (auto b = unit.take(now())) {
            lastRead_ = takes_.byteRead();
            return b;
        }
    } else if (!deviceReplies_.empty()) {
        const uint8_t b = deviceReplies_.front();
        deviceReplies_.erase(deviceReplies_.begin());
        return b;
    }
    error_ = {8020, "Read error"};
    return std::nullopt;
}

void SimulatedLink::clearInput() {
    // Due bytes go first, so replies they cause at once are discarded too; bytes still travelling
    // stay queued.
    deliverArrived();
    if (port_ == unitPort) unit.discardArrived(now());
    takes_.emptied(now());
    deviceReplies_.clear();
}

void SimulatedLink::clearOutput() {
    // What is due counts as sent: clearing a three-byte command 1.5 ms after writing it at 9600
    // baud still leaves its first byte with the unit.
    deliverArrived();
    inFlight_.clear();
    stuckOutput = 0;
}

}  // namespace probesim
