#include "com/RegistryStore.h"

#include "com/ConfigFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trevax {
namespace {

constexpr std::string_view kRoot = "HKEY_CLASSES_ROOT";

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return result;
}

bool sameName(std::string_view a, std::string_view b) { return a.size() == b.size() && lower(a) == lower(b); }

bool validPath(std::string_view key)
{
    if (key.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find('\\', start);
        const std::string_view name = key.substr(start, end == std::string_view::npos ? end : end - start);
        if (name.empty())
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::none_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool validValueName(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '"': result += "\\\""; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        default: result += c;
        }
    }
    return result + '"';
}

// Reads a quoted text starting at line[pos]; pos ends after the closing quote.
std::optional<std::string> unquote(std::string_view line, std::size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string result;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return result;
        }
        if (c != '\\') {
            result += c;
            continue;
        }
        if (++pos == line.size())
            return std::nullopt;
        switch (line[pos]) {
        case '\\': result += '\\'; break;
        case '"': result += '"'; break;
        case 'n': result += '\n'; break;
        case 'r': result += '\r'; break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool makeFolders(const std::string& folder)
{
    std::string partial;
    std::size_t start = 0;
    while (start <= folder.size()) {
        const std::size_t end = folder.find('/', start);
        partial = folder.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

HRESULT hresultFromErrno(int number)
{
    return number == EACCES || number == EPERM || number == EROFS ? E_ACCESSDENIED : E_FAIL;
}

} // namespace

bool RegistryStore::PathOrder::operator()(const std::string& a, const std::string& b) const
{
    const auto rank = [](char c) { return c == '\\' ? 0 : static_cast<unsigned char>(c) + 1; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return rank(x) < rank(y); });
}

bool RegistryStore::fail(std::string message, int number) const
{
    m_error = std::move(message);
    m_errno = number;
    return false;
}

bool RegistryStore::load(const std::string& path)
{
    m_keys.clear();
    m_error.clear();
    m_errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno == ENOENT)
            return true;
        return fail("cannot read the registry store " + path + ": " + std::strerror(errno), errno);
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return fail("cannot read the registry store " + path, EIO);
    if (!parse(content.str())) {
        m_error = path + ": " + m_error;
        return false;
    }
    return true;
}

bool RegistryStore::parse(std::string_view text)
{
    m_keys.clear();
    std::string current;
    bool inKey = false;
    int lineNumber = 0;
    const auto bad = [&](const std::string& what) {
        m_keys.clear();
        return fail("line " + std::to_string(lineNumber) + ": " + what);
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return bad("a key line must end with ]");
            const std::string_view path = line.substr(1, line.size() - 2);
            if (!sameName(path.substr(0, kRoot.size()), kRoot) ||
                (path.size() > kRoot.size() && path[kRoot.size()] != '\\'))
                return bad("keys must lie under HKEY_CLASSES_ROOT");
            current = std::string(path.size() > kRoot.size() ? path.substr(kRoot.size() + 1) : std::string_view{});
            if (!current.empty() && !createKey(current))
                return bad("invalid key name");
            inKey = !current.empty();
            continue;
        }
        if (!inKey)
            return bad("a value outside a key");
        std::size_t pos = 0;
        std::string name;
        if (line.front() == '@') {
            pos = 1;
        } else {
            const auto parsed = unquote(line, pos);
            if (!parsed || !validValueName(*parsed))
                return bad("invalid value name");
            name = *parsed;
        }
        if (pos >= line.size() || line[pos] != '=')
            return bad("= expected after the value name");
        ++pos;
        const auto data = unquote(line, pos);
        if (!data || pos != line.size())
            return bad("invalid value data");
        setValue(current, name, *data);
    }
    return true;
}

std::string RegistryStore::text() const
{
    std::string out = "; Trevax registry store\n";
    for (const auto& [id, key] : m_keys) {
        out += "\n[" + std::string(kRoot) + '\\' + key.path + "]\n";
        for (const auto& [name, data] : key.values)
            out += (name.empty() ? std::string("@") : quoted(name)) + '=' + quoted(data) + '\n';
    }
    return out;
}

bool RegistryStore::save(const std::string& path) const
{
    m_error.clear();
    m_errno = 0;
    const std::string folder = folderOf(path);
    if (!makeFolders(folder))
        return fail("cannot create " + folder + ": " + std::strerror(errno), errno);
    const std::string temporary = path + ".new." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot write " + temporary + ": " + std::strerror(errno), errno);
    const std::string content = text();
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const int writeErrno = errno;
    const bool complete = written == content.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int number = complete ? errno : writeErrno;
        ::unlink(temporary.c_str());
        return fail("cannot write the registry store " + path + ": " + std::strerror(number), number);
    }
    return true;
}

bool RegistryStore::keyExists(std::string_view key) const { return key.empty() || m_keys.count(lower(key)) != 0; }

std::optional<std::string> RegistryStore::value(std::string_view key, std::string_view name) const
{
    const auto found = m_keys.find(lower(key));
    if (found == m_keys.end())
        return std::nullopt;
    for (const auto& [valueName, data] : found->second.values)
        if (sameName(valueName, name))
            return data;
    return std::nullopt;
}

std::vector<std::string> RegistryStore::subkeys(std::string_view key) const
{
    const std::string prefix = key.empty() ? std::string() : lower(key) + '\\';
    std::vector<std::string> names;
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
        const std::string_view rest = std::string_view(it->second.path).substr(prefix.size());
        if (rest.find('\\') == std::string_view::npos)
            names.emplace_back(rest);
    }
    return names;
}

bool RegistryStore::createKey(std::string_view key)
{
    if (!validPath(key))
        return false;
    for (std::size_t end = key.find('\\'); ; end = key.find('\\', end + 1)) {
        const std::string_view path = key.substr(0, end);
        m_keys.try_emplace(lower(path), Key{std::string(path), {}});
        if (end == std::string_view::npos)
            return true;
    }
}

bool RegistryStore::setValue(std::string_view key, std::string_view name, std::string_view data)
{
    if (!validValueName(name) || !createKey(key))
        return false;
    auto& values = m_keys[lower(key)].values;
    for (auto& [valueName, valueData] : values)
        if (sameName(valueName, name)) {
            valueData = data;
            return true;
        }
    // The default value is kept first so that the file lists it first.
    values.emplace(name.empty() ? values.begin() : values.end(), std::string(name), std::string(data));
    return true;
}

void RegistryStore::deleteValue(std::string_view key, std::string_view name)
{
    const auto found = m_keys.find(lower(key));
    if (found == m_keys.end())
        return;
    auto& values = found->second.values;
    values.erase(std::remove_if(values.begin(), values.end(), [&](const auto& v) { return sameName(v.first, name); }),
                 values.end());
}

void RegistryStore::deleteTree(std::string_view key)
{
    if (key.empty())
        return;
    const std::string id = lower(key);
    m_keys.erase(id);
    const std::string prefix = id + '\\';
    auto it = m_keys.lower_bound(prefix);
    while (it != m_keys.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        it = m_keys.erase(it);
}

RegistryEdit::RegistryEdit()
{
    const std::string folder = configFolders().writeFolder;
    m_path = folder + '/' + kRegistryFileName;
    if (!makeFolders(folder)) {
        m_status = hresultFromErrno(errno);
        return;
    }
    const std::string lockPath = m_path + ".lock";
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_lock < 0) {
        m_status = hresultFromErrno(errno);
        return;
    }
    while (::flock(m_lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    // A damaged store is not overwritten: registration fails and the file stays for inspection.
    if (!m_store.load(m_path))
        m_status = m_store.errorNumber() ? hresultFromErrno(m_store.errorNumber()) : E_FAIL;
}

RegistryEdit::~RegistryEdit()
{
    if (m_lock >= 0)
        ::close(m_lock); // releases the lock
}

HRESULT RegistryEdit::commit()
{
    if (FAILED(m_status))
        return m_status;
    return m_store.save(m_path) ? S_OK : hresultFromErrno(m_store.errorNumber());
}

std::optional<std::string> classesRootValue(std::string_view key, std::string_view name)
{
    for (const std::string& folder : configFolders().readOrder) {
        RegistryStore store;
        if (!store.load(folder + '/' + kRegistryFileName) || !store.keyExists(key))
            continue;
        return store.value(key, name);
    }
    return std::nullopt;
}

} // namespace trevax
