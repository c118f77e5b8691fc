#pragma once
// Modal results of dialogs and buttons, with the values they have always had: a button's
// ModalResult, a dialog's exec() result and the message boxes all speak these numbers.
// mrNone and mrOk coincide with QDialog::Rejected and QDialog::Accepted.

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

#include <QPointer>
#include <QWidget>

// The form a control sits on: the nearest top-level window or MDI child content widget.
QWidget* GetParentForm(QWidget* control);

// A form's pending modal result (mrNone when none is set).
int FormModalResult(QWidget* form);
// Sets a form's modal result. A dialog ends with a result other than mrNone (exec() returns it);
// inside a button click the dialog ends after the click's handler, so that the handler can set
// mrNone again to keep the dialog open.
void SetFormModalResult(QWidget* form, int modalResult);

// Held while a button click runs: defers ending the form to the end of the click.
class ModalResultScope {
public:
    explicit ModalResultScope(QWidget* form);
    ~ModalResultScope();
    ModalResultScope(const ModalResultScope&) = delete;
    ModalResultScope& operator=(const ModalResultScope&) = delete;

private:
    QPointer<QWidget> form_;
    bool outer_;
};
