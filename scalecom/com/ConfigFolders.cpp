#include "com/ConfigFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace trevax {
namespace {

std::string envValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string userFolder()
{
    std::string base = envValue("XDG_CONFIG_HOME");
    if (base.empty()) {
        std::string home = envValue("HOME");
        if (home.empty())
            if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir)
                home = pw->pw_dir;
        if (home.empty())
            return {};
        base = home + "/.config";
    }
    return base + "/trevax";
}

} // namespace

ConfigFolders configFolders()
{
    if (const std::string fixed = envValue("TREVAX_CONFIG_DIR"); !fixed.empty())
        return {{fixed}, fixed};
    const std::string system = "/etc/trevax";
    const std::string user = userFolder();
    ConfigFolders folders;
    if (!user.empty())
        folders.readOrder.push_back(user);
    folders.readOrder.push_back(system);
    folders.writeFolder = geteuid() == 0 || user.empty() ? system : user;
    return folders;
}

} // namespace trevax
