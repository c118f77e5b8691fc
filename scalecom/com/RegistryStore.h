// Our stand-in for HKEY_CLASSES_ROOT: keys with string values kept in a text file.
//
// The file reads like a registry export: a section per key with its full path, then its values,
//   [HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32]
//   @="/usr/lib/libTrevax.so"
//   "ThreadingModel"="Apartment"
// where @ is the default value and \\, \", \n and \r are escaped inside quotes. Key and value names
// compare without regard to case, as in the registry. Key paths below are relative to the root,
// with backslashes between the names; "" is the root itself.
#pragma once

#include "com/ComTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trevax {

class RegistryStore {
public:
    // A missing file is an empty store. False, with error(), on a file that cannot be read or parsed;
    // the store is then left empty.
    bool load(const std::string& path);
    // Replaces the file in one step (temporary file, then rename), creating its folder when needed.
    bool save(const std::string& path) const;
    const std::string& error() const { return m_error; }
    int errorNumber() const { return m_errno; } // errno of the failed file operation, 0 for a parse error

    std::string text() const;
    bool parse(std::string_view text);

    bool keyExists(std::string_view key) const;
    std::optional<std::string> value(std::string_view key, std::string_view name = {}) const;
    std::vector<std::string> subkeys(std::string_view key) const;
    // Creates the key and its missing parents; false for an invalid path (empty names, control characters).
    bool createKey(std::string_view key);
    bool setValue(std::string_view key, std::string_view name, std::string_view data);
    void deleteValue(std::string_view key, std::string_view name);
    void deleteTree(std::string_view key);

private:
    struct Key {
        std::string path;                                       // as first written
        std::vector<std::pair<std::string, std::string>> values; // name ("" for the default) and data
    };
    bool fail(std::string message, int number = 0) const;

    // Orders paths name by name, so that a key's subkeys follow it directly.
    struct PathOrder {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, Key, PathOrder> m_keys; // by lower-case path
    mutable std::string m_error;
    mutable int m_errno = 0;
};

// The store that registration writes, locked against other writers for the edit's lifetime.
class RegistryEdit {
public:
    RegistryEdit();
    ~RegistryEdit();
    RegistryEdit(const RegistryEdit&) = delete;
    RegistryEdit& operator=(const RegistryEdit&) = delete;

    HRESULT status() const { return m_status; } // S_OK when the store was loaded
    const std::string& error() const { return m_store.error(); }
    RegistryStore& store() { return m_store; }
    HRESULT commit();

private:
    std::string m_path;
    int m_lock = -1;
    HRESULT m_status = S_OK;
    RegistryStore m_store;
};

// Reads a value through the stores in their read order: the first store holding the key answers.
std::optional<std::string> classesRootValue(std::string_view key, std::string_view name = {});

// File name of the store inside a configuration folder.
inline constexpr const char* kRegistryFileName = "registry";

} // namespace trevax
