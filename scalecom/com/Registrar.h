// Registrar scripts as data: a tree of keys under HKEY_CLASSES_ROOT with their values, run in register or
// unregister mode against a registry store, with the registrar's rules:
// - register: a ForceRemove key is deleted with everything below it and written anew; other keys are
//   created or opened and their values set;
// - unregister: NoRemove keys stay (only the values the script names are taken out), ForceRemove keys go
//   with everything below them, other keys go once the keys the script names below them are gone and
//   nothing else is left below them.
// Names and data may hold %NAME% replacements ("%%" stands for a percent sign).
#pragma once

#include "com/RegistryStore.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trevax {

struct RegistrarValue {
    std::string name;
    std::string data;
};

struct RegistrarKey {
    enum class Mode { Normal, NoRemove, ForceRemove };
    std::string name;
    Mode mode = Mode::Normal;
    std::optional<std::string> defaultValue;
    std::vector<RegistrarValue> values;
    std::vector<RegistrarKey> subkeys;
};

using RegistrarScript = std::vector<RegistrarKey>;
using RegistrarReplacements = std::vector<std::pair<std::string, std::string>>;

// S_OK, or E_INVALIDARG for an unknown replacement or an invalid key name (the store may then hold
// some of the script's changes; callers save it only on success).
HRESULT runRegistrarScript(RegistryStore& store, const RegistrarScript& script,
                           const RegistrarReplacements& replacements, bool registering);

} // namespace trevax
