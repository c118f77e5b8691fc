// Where the scale library keeps its files: the registry store and the port setting.
#pragma once

#include <string>
#include <vector>

namespace trevax {

struct ConfigFolders {
    std::vector<std::string> readOrder; // looked at in this order; the first one holding an entry answers
    std::string writeFolder;            // where registration writes
};

// TREVAX_CONFIG_DIR, when set, is the only folder. Otherwise the user's folder
// ($XDG_CONFIG_HOME/trevax, else ~/.config/trevax) is read before the system's (/etc/trevax), and
// registration writes the system's folder when run by root, else the user's.
ConfigFolders configFolders();

} // namespace trevax
