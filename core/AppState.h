#pragma once
// Process-wide values of the running session that low-level units need without knowing the main
// window or the session object: the dialog language and the main window itself.

class QWidget;

// The language of messages and interface texts (the logged-in user's language); 0 until set.
int DialogLanguage();
void SetDialogLanguage(int languageId);

// The main window, once it exists; null before (while the start-up cache loads) and after it is
// destroyed. Database errors are raised as exceptions only while a main window exists; before, they
// are shown in the error window.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);
bool MainWindowExists();
