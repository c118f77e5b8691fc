#pragma once
// The error window: a message, and the server's text in a detail pane that a button opens and closes.
// The translation of database errors shows it before the main window exists; the application-wide
// exception handler shows it afterwards.

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfErrorMessage : public QDialog {
    Q_OBJECT
public:
    explicit TfErrorMessage(QWidget* parent = nullptr);

    // Puts the message and the detail into the window; the detail button shows only with a detail.
    void setError(const QString& message, const QString& detail);

    // Shows the window modally, without owner, centred on the main window, and frees it.
    static void ShowError(const QString& message, const QString& detail);
    // Loads the window caption and the detail button's caption for the dialog language.
    static void LoadTranslate();

    // The two process-wide texts, "Error" and "Show detail" until LoadTranslate finds translations.
    static QString windowCaption();
    static QString detailCaption();

    // Replaces the modal showing (tests; a program without a screen). Null restores the window.
    using ShowHook = std::function<void(const QString& message, const QString& detail)>;
    static void setShowHook(ShowHook hook);

    void btShowDtClick();

    QLabel* imError;
    QLabel* lErrorMsg;
    QPushButton* btOK;
    QPushButton* btShowDt;
    QPlainTextEdit* mDt;

private:
    void FormCreate();
    void centreOnMainWindow();
};
