#pragma once
// The message component: turns a message key into text in the user's language and shows it in a
// modal dialog, with an optional detail text (as a rule the server's own error text) in a pane that
// a button opens and closes.
//
// Message texts come from the start-up cache, in the dialog language LngID, or in ReportLngID while
// no dialog language is set (before a login). Window captions and button texts are read through the
// caption query of DataSource each time a dialog is built (on the main window: DLG_MSG_GET), so a
// change of LngID shows at once. Only the measured button widths are kept, per button kind, for the
// life of the process.

#include "ModalResult.h"

#include <QDialog>
#include <QFont>
#include <QObject>
#include <QString>

#include <bit>
#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TIBDatabase;
class TIBDataSet;
class TIBTransaction;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order in which the buttons are laid out, left to right.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// A set of buttons.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
    }
    bool contains(TMsgDlgBtn b) const { return (bits_ >> b & 1u) != 0; }
    bool isEmpty() const { return bits_ == 0; }
    int count() const { return std::popcount(bits_); }

private:
    unsigned bits_ = 0;
};

// The dialog window that TNDBDialogs builds: a message, the type's icon, the buttons and, with a
// detail text, a detail button over a read-only memo below the visible area.
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    QLabel* message = nullptr;             // "Message"
    QLabel* image = nullptr;               // "Image", null for mtCustom
    QPushButton* detailButton = nullptr;   // "Detail", null without a detail text
    QPlainTextEdit* detailMemo = nullptr;  // "DetailMemo", null without a detail text
    QPushButton* cancelButton = nullptr;   // the button that Escape presses

    // The dialog as text: caption, message and button captions between dividers, lines ending in
    // CR LF (what Ctrl+C puts on the clipboard).
    QString copyText() const;
    // Opens or closes the detail pane (the detail button's click).
    void toggleDetail();

    int HelpContext = 0;
    QString HelpFile;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Key preview: Ctrl+C reaches the dialog whichever control has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box: modal result cancel.
    void reject() override;

private:
    friend class TNDBDialogs;
    // Handles Ctrl+C; true when the key was that.
    bool copyKey(QKeyEvent* event);
    // The detail button's caption text (read again at every click).
    std::function<QString()> detailCaption_;
};

class TNDBDialogs : public QObject {
    Q_OBJECT
public:
    explicit TNDBDialogs(QObject* AOvner = nullptr);
    ~TNDBDialogs() override;

    // The caption query: a dataset with a parameter named FieldID and one named "LNG_ID", giving a
    // field named FieldResult. It must be set before a dialog is built.
    TDataSource* DataSource = nullptr;
    QString FieldID;
    QString FieldResult;
    // The dialog language; 0 or less: none set, message texts then come in ReportLngID.
    int LngID = 0;
    int ReportLngID = 0;

    // The main window's set-up: a caption query "select * from DLG_MSG_GET(:msg_id, :lng_id)" on the
    // connection and transaction, owned by the component, with FieldID "msg_id" and FieldResult "result".
    void SetupCaptionQuery(TIBDatabase* db, TIBTransaction* tr);

    // The font of the message and the buttons. Writing copies the font; a null font is ignored.
    const QFont& NewFont() const { return SFont; }
    void SetNewFont(const QFont* F);
    void setNewFont(const QFont& F) { SetNewFont(&F); }

    // The message text of a key from the start-up cache; the key itself when it has no text.
    QString GetMessage(const QString& msg_id) const;
    // A caption or button text through the caption query; the key itself when there is no row.
    // Database errors reach the caller.
    QString GetMsg(const QString& msg_id);

    // Builds, shows modally and frees a dialog; returns its modal result.
    int MsgDlg(const QString& Msg, const QString& DetailMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
    // The dialog MsgDlg shows, built but not shown.
    std::unique_ptr<TMessageForm> CreateMessageDialog(const QString& Msg, const QString& DetailMsg, TMsgDlgType DlgType,
                                                      TMsgDlgButtons Buttons);

    bool Confirm(const QString& Msg, const QString& DetailMsg = QString());
    bool WarningConfirm(const QString& Msg, const QString& DetailMsg = QString());
    bool Error(const QString& Msg, const QString& DetailMsg = QString());
    bool Warning(const QString& Msg, const QString& DetailMsg = QString());
    bool Information(const QString& Msg, const QString& DetailMsg = QString());
    // The modal result itself: mrYes, mrNo or mrCancel.
    int SaveConfirm(const QString& Msg, const QString& DetailMsg = QString());

    // The process-wide measured button widths (tests start from unmeasured buttons).
    static void ResetButtonWidths();

private:
    QFont SFont;
    TIBDataSet* captionQuery_ = nullptr;
};
