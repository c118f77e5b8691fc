#include "AppState.h"

#include <QPointer>
#include <QWidget>

#include <atomic>

namespace {
std::atomic<int> dialogLanguage{0};

QPointer<QWidget>& mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

int DialogLanguage() { return dialogLanguage.load(); }
void SetDialogLanguage(int languageId) { dialogLanguage.store(languageId); }

QWidget* MainWindow() { return mainWindowSlot().data(); }
void SetMainWindow(QWidget* window) { mainWindowSlot() = window; }
bool MainWindowExists() { return !mainWindowSlot().isNull(); }
