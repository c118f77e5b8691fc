#include "com/Registrar.h"

#include <algorithm>

namespace trevax {
namespace {

class Runner {
public:
    Runner(RegistryStore& store, const RegistrarReplacements& replacements) : m_store(store), m_replacements(replacements) {}

    HRESULT run(const RegistrarKey& key, const std::string& parent, bool registering)
    {
        const auto name = expand(key.name);
        if (!name)
            return E_INVALIDARG;
        const std::string path = parent.empty() ? *name : parent + '\\' + *name;
        return registering ? add(key, path) : remove(key, path);
    }

private:
    std::optional<std::string> expand(const std::string& text) const
    {
        std::string result;
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            if (text[pos] != '%') {
                result += text[pos];
                continue;
            }
            const std::size_t end = text.find('%', pos + 1);
            if (end == std::string::npos)
                return std::nullopt;
            const std::string variable = text.substr(pos + 1, end - pos - 1);
            if (variable.empty()) {
                result += '%';
            } else {
                const auto found = std::find_if(m_replacements.begin(), m_replacements.end(),
                                                [&](const auto& r) { return r.first == variable; });
                if (found == m_replacements.end())
                    return std::nullopt;
                result += found->second;
            }
            pos = end;
        }
        return result;
    }

    HRESULT add(const RegistrarKey& key, const std::string& path)
    {
        if (key.mode == RegistrarKey::Mode::ForceRemove)
            m_store.deleteTree(path);
        if (!m_store.createKey(path))
            return E_INVALIDARG;
        if (key.defaultValue) {
            const auto data = expand(*key.defaultValue);
            if (!data || !m_store.setValue(path, "", *data))
                return E_INVALIDARG;
        }
        for (const RegistrarValue& value : key.values) {
            const auto name = expand(value.name);
            const auto data = expand(value.data);
            if (!name || !data || !m_store.setValue(path, *name, *data))
                return E_INVALIDARG;
        }
        return runChildren(key, path, true);
    }

    HRESULT remove(const RegistrarKey& key, const std::string& path)
    {
        if (!m_store.keyExists(path))
            return S_OK;
        if (key.mode == RegistrarKey::Mode::ForceRemove) {
            m_store.deleteTree(path);
            return S_OK;
        }
        if (const HRESULT hr = runChildren(key, path, false); FAILED(hr))
            return hr;
        if (key.mode == RegistrarKey::Mode::Normal && m_store.subkeys(path).empty()) {
            m_store.deleteTree(path);
            return S_OK;
        }
        for (const RegistrarValue& value : key.values) {
            const auto name = expand(value.name);
            if (!name)
                return E_INVALIDARG;
            m_store.deleteValue(path, *name);
        }
        return S_OK;
    }

    HRESULT runChildren(const RegistrarKey& key, const std::string& path, bool registering)
    {
        for (const RegistrarKey& child : key.subkeys)
            if (const HRESULT hr = run(child, path, registering); FAILED(hr))
                return hr;
        return S_OK;
    }

    RegistryStore& m_store;
    const RegistrarReplacements& m_replacements;
};

} // namespace

HRESULT runRegistrarScript(RegistryStore& store, const RegistrarScript& script,
                           const RegistrarReplacements& replacements, bool registering)
{
    Runner runner(store, replacements);
    for (const RegistrarKey& key : script)
        if (const HRESULT hr = runner.run(key, "", registering); FAILED(hr))
            return hr;
    return S_OK;
}

} // namespace trevax
