#include "ClassFactory.h"

#include "CScale.h"
#include "ModuleState.h"

#include <atomic>

namespace trevax {
namespace {

class ScaleClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override
    {
        lockModule(true);
        return ++m_refs;
    }
    ULONG Release() override
    {
        lockModule(false);
        return --m_refs;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override { return CScale::Create(outer, riid, ppv); }
    HRESULT LockServer(int lock) override
    {
        lockModule(lock != 0);
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{0};
};

} // namespace

IClassFactory* scaleClassFactory()
{
    static ScaleClassFactory factory;
    return &factory;
}

} // namespace trevax
