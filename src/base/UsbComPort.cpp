#include "base/UsbComPort.h"

#include "base/TextHelpers.h"

namespace Global {
std::function<std::vector<std::string>()> gDeviceCaptions;

namespace {
// The n of the first "(COMn)" of a caption; -1 when there is none. The text after
// the first "COM" is not used: "USB Communications Port (COM7)" has one earlier.
int portInBrackets(const std::string& upper) {
    for (size_t at = upper.find("(COM"); at != std::string::npos; at = upper.find("(COM", at + 1)) {
        size_t i = at + 4;
        int number = 0, digits = 0;
        for (; i < upper.size() && upper[i] >= '0' && upper[i] <= '9' && digits < 5; ++i, ++digits) {
            number = number * 10 + (upper[i] - '0');
        }
        if (digits > 0 && i < upper.size() && upper[i] == ')') return number;
    }
    return -1;
}
}  // namespace

int findUsbComPort(const std::vector<std::string>& captions) {
    for (const std::string& caption : captions) {
        if (caption.find("COM") == std::string::npos) continue;
        const std::string upper = upperCase(caption);
        if (upper.find("USB") == std::string::npos && upper.find("CCS_CDC") == std::string::npos) continue;
        const int port = portInBrackets(upper);
        if (port > 0) return port;
    }
    return -1;
}

int findUsbComPort() { return gDeviceCaptions ? findUsbComPort(gDeviceCaptions()) : -1; }
}  // namespace Global
