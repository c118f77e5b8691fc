#include "PortMap.h"

#include "com/ConfigFolders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace trevax {
namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return text;
}

// The device for the port in one setting file; empty when the file has no line for it.
std::string lookUp(const std::string& file, const std::string& comName, std::vector<std::string>& problems)
{
    std::ifstream in(file);
    std::string line, found;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto equals = line.find('=');
        const std::string name = equals == std::string::npos ? std::string() : upper(trimmed(line.substr(0, equals)));
        const std::string path = equals == std::string::npos ? std::string() : trimmed(line.substr(equals + 1));
        if (name.empty() || path.empty()) {
            problems.push_back(file + ":" + std::to_string(number) + ": expected \"COMn = device\"");
            continue;
        }
        if (name == comName && found.empty())
            found = path;
    }
    return found;
}

} // namespace

std::string comPortName(long portNumber)
{
    return "COM" + std::to_string(portNumber >= 2 && portNumber <= 8 ? portNumber : 1);
}

PortDevice portDevice(const std::string& comName)
{
    PortDevice device;
    const std::string name = upper(comName);
    for (const std::string& folder : configFolders().readOrder) {
        const std::string file = folder + '/' + kPortsFileName;
        device.path = lookUp(file, name, device.problems);
        if (!device.path.empty()) {
            device.source = file;
            break;
        }
    }
    if (device.path.empty()) {
        int number = 1;
        if (name.size() > 3 && name.compare(0, 3, "COM") == 0)
            number = std::max(1, std::atoi(name.c_str() + 3));
        device.path = "/dev/ttyS" + std::to_string(number - 1);
    }
    return device;
}

} // namespace trevax
