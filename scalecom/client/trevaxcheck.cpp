// trevaxcheck: checks a scale through the Trevax library the way any client uses it, by creating the
// class from its ProgID, and registers or unregisters the library.
//
//   trevaxcheck [--port N] [--timeout MS]     one reading: weight, stability, price and cost
//   trevaxcheck --register LIBRARY            writes the library's registration
//   trevaxcheck --unregister LIBRARY          removes it
// Exit status: 0 read, 1 usage or set-up error, 2 port not opened, 3 no complete reply.
#include "PortMap.h"
#include "TrevaxLib.h"
#include "com/ComClient.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: trevaxcheck [--port N] [--timeout MS]\n"
    "       trevaxcheck --register LIBRARY | --unregister LIBRARY\n";

int fail(const char* what, HRESULT hr)
{
    std::fprintf(stderr, "trevaxcheck: %s (0x%08X)\n", what, static_cast<unsigned>(hr));
    return 1;
}

int callExport(const char* library, const char* name)
{
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "trevaxcheck: cannot load %s: %s\n", library, ::dlerror());
        return 1;
    }
    const auto function = reinterpret_cast<DllRegisterServerFn>(::dlsym(handle, name));
    if (!function) {
        std::fprintf(stderr, "trevaxcheck: %s has no %s\n", library, name);
        return 1;
    }
    const HRESULT hr = function();
    if (FAILED(hr))
        return fail((std::string(name) + " failed").c_str(), hr);
    std::printf("%s: %s succeeded\n", library, name);
    return 0;
}

bool parseNumber(const char* text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return *text && !*end && errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

int readScale(long port, long timeout)
{
    const std::string name = trevax::comPortName(port);
    const trevax::PortDevice device = trevax::portDevice(name);
    for (const std::string& problem : device.problems)
        std::fprintf(stderr, "trevaxcheck: %s\n", problem.c_str());
    std::printf("Port: %s (%s)\n", name.c_str(), device.path.c_str());

    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(u"Trevax.Scale", &clsid);
    if (FAILED(hr))
        return fail("Trevax.Scale is not registered", hr);
    IScale* scale = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IScale, reinterpret_cast<void**>(&scale));
    if (FAILED(hr))
        return fail("cannot create Trevax.Scale", hr);

    int status = 0;
    if (FAILED(hr = scale->Connect(static_cast<LONG>(port), static_cast<LONG>(timeout)))) {
        fail(("cannot open " + name).c_str(), hr);
        status = 2;
    } else if (FAILED(hr = scale->Update())) {
        fail("no complete reply from the scale", hr);
        status = 3;
    } else {
        DOUBLE weight = 0, price = 0, cost = 0;
        LONG stable = 0;
        scale->get_Weight(&weight);
        scale->get_Stable(&stable);
        scale->get_Price(&price);
        scale->get_Cost(&cost);
        std::printf("Weight: %.10g\nStable: %d\nPrice: %.10g\nCost: %.10g\n", weight, int(stable), price, cost);
    }
    scale->Disconnect();
    scale->Release();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    long port = 1, timeout = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if ((option == "--register" || option == "--unregister") && hasValue && argc == 3)
            return callExport(argv[i + 1], option == "--register" ? "DllRegisterServer" : "DllUnregisterServer");
        if ((option == "--port" || option == "-p") && hasValue && parseNumber(argv[i + 1], port)) {
            ++i;
        } else if ((option == "--timeout" || option == "-t") && hasValue && parseNumber(argv[i + 1], timeout)) {
            ++i;
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    return readScale(port, timeout);
}
