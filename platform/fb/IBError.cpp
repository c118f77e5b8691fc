#include "IBError.h"

#include <utility>

namespace {
TDBErrorHook& hookSlot()
{
    static TDBErrorHook hook;
    return hook;
}
}  // namespace

EIBError::EIBError(TIBErrorKind kind, int sqlCode, long engineCode, QString message)
    : kind_(kind), sqlCode_(sqlCode), engineCode_(engineCode), message_(std::move(message)),
      what_(message_.toStdString())
{
}

void setDBErrorHook(TDBErrorHook hook) { hookSlot() = std::move(hook); }
void clearDBErrorHook() { hookSlot() = nullptr; }
bool hasDBErrorHook() { return static_cast<bool>(hookSlot()); }

void raiseDBError(const EIBError& error)
{
    // Copy first: the hook may replace itself while it runs.
    const TDBErrorHook hook = hookSlot();
    if (hook) {
        hook(error);
        throw EAbort();
    }
    throw error;
}

void raiseClientError(const QString& message)
{
    raiseDBError(EIBError(TIBErrorKind::Client, 0, 0, message));
}

DBErrorHookSuspender::DBErrorHookSuspender() : saved_(std::exchange(hookSlot(), nullptr)) {}
DBErrorHookSuspender::~DBErrorHookSuspender() { hookSlot() = std::move(saved_); }
