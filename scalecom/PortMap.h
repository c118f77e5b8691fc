// Port numbers, port names and the device each name stands for.
//
// The setting is the file "ports" in the configuration folders (see ConfigFolders.h): one line per
// port that is not where the default puts it, "COM2 = /dev/ttyUSB0"; "#" starts a comment. Without a
// line, COMn is /dev/ttyS(n-1).
#pragma once

#include <string>
#include <vector>

namespace trevax {

// Port numbers 2 to 8 name "COM2" to "COM8"; every other number names "COM1".
std::string comPortName(long portNumber);

struct PortDevice {
    std::string path;
    std::string source;                // the setting file the path came from, empty for the default
    std::vector<std::string> problems; // lines of the setting files that were not understood
};

PortDevice portDevice(const std::string& comName);

inline constexpr const char* kPortsFileName = "ports";

} // namespace trevax
