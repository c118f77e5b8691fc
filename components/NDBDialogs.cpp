#include "NDBDialogs.h"

#include "DataSource.h"
#include "IBDataSet.h"
#include "IBError.h"
#include "uFireData.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

struct ButtonKind {
    const char* name;
    const char* captionKey;
    int modalResult;
};

// Indexed by TMsgDlgBtn.
constexpr std::array<ButtonKind, 12> kButtons{{
    {"Yes", "SMsgDlgYes", mrYes},
    {"No", "SMsgDlgNo", mrNo},
    {"OK", "SMsgDlgOK", mrOk},
    {"Cancel", "SMsgDlgCancel", mrCancel},
    {"Abort", "SMsgDlgAbort", mrAbort},
    {"Retry", "SMsgDlgRetry", mrRetry},
    {"Ignore", "SMsgDlgIgnore", mrIgnore},
    {"All", "SMsgDlgAll", mrAll},
    {"NoToAll", "SMsgDlgNoToAll", mrNoToAll},
    {"YesToAll", "SMsgDlgYesToAll", mrYesToAll},
    {"Help", "SMsgDlgHelp", mrNone},
    {"Close", "SMsgDlgClose", mrClose},
}};

// Measured button widths per kind, 0 while not measured; shared by all dialogs of the process.
std::array<int, kButtons.size()>& buttonWidths()
{
    static std::array<int, kButtons.size()> widths{};
    return widths;
}

const char* captionKey(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "SMsgDlgWarning";
    case mtError: return "SMsgDlgError";
    case mtInformation: return "SMsgDlgInformation";
    case mtConfirmation: return "SMsgDlgConfirm";
    case mtCustom: break;
    }
    return nullptr;
}

bool iconFor(TMsgDlgType type, QStyle::StandardPixmap& icon)
{
    switch (type) {
    case mtWarning: icon = QStyle::SP_MessageBoxWarning; return true;
    case mtError: icon = QStyle::SP_MessageBoxCritical; return true;
    case mtInformation: icon = QStyle::SP_MessageBoxInformation; return true;
    case mtConfirmation: icon = QStyle::SP_MessageBoxQuestion; return true;
    case mtCustom: break;
    }
    return false;
}

// a * b / c rounded to the nearest integer.
int mulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// A caption as drawn: "&" marks the accelerator and is not shown, "&&" shows one "&".
QString shownText(const QString& caption)
{
    QString s;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) s += QLatin1Char('&'), ++i;
            continue;
        }
        s += caption[i];
    }
    return s;
}

const QString kDivider = QStringLiteral("---------------------------\r\n");
const QString kCrLf = QStringLiteral("\r\n");

// The detail pane: how much the window grows when it opens, and the memo's place below the
// visible area. Positions here are client coordinates: the window frame is not counted.
constexpr int kDetailGrowth = 100;
constexpr int kDetailMemoHeight = 80;

}  // namespace

// ------------------------------------------------------------------------------- TMessageForm

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent)
{
    setFont(QApplication::font("QMessageBox"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setLayoutDirection(QApplication::layoutDirection());
    setModal(true);
}

QString TMessageForm::copyText() const
{
    QString buttons;
    for (const QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (b == detailButton) continue;
        buttons += QString(b->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
    }
    return kDivider + windowTitle() + kCrLf + kDivider + message->text() + kCrLf + kDivider + buttons + kCrLf + kDivider;
}

void TMessageForm::toggleDetail()
{
    if (!detailButton) return;
    const QString caption = detailCaption_ ? detailCaption_() : QString();
    if (detailButton->text().contains(QLatin1String(">>"))) {
        detailButton->setText(caption + QStringLiteral("<<"));
        setFixedSize(width(), height() + kDetailGrowth);
    } else if (detailButton->text().contains(QLatin1String("<<"))) {
        detailButton->setText(caption + QStringLiteral(">>"));
        setFixedSize(width(), height() - kDetailGrowth);
    }
}

bool TMessageForm::copyKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_C || (event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    QApplication::beep();
    QGuiApplication::clipboard()->setText(copyText());
    return true;
}

void TMessageForm::keyPressEvent(QKeyEvent* event)
{
    if (copyKey(event)) return;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton) cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TMessageForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && copyKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void TMessageForm::reject() { done(mrCancel); }

// -------------------------------------------------------------------------------- TNDBDialogs

TNDBDialogs::TNDBDialogs(QObject* AOvner) : QObject(AOvner), SFont(QApplication::font("QMessageBox")) {}

TNDBDialogs::~TNDBDialogs() = default;

void TNDBDialogs::SetNewFont(const QFont* F)
{
    if (F) SFont = *F;
}

void TNDBDialogs::ResetButtonWidths() { buttonWidths().fill(0); }

void TNDBDialogs::SetupCaptionQuery(TIBDatabase* db, TIBTransaction* tr)
{
    captionQuery_ = new TIBDataSet(this);
    captionQuery_->setObjectName(QStringLiteral("qrDialogs"));
    captionQuery_->setDatabase(db);
    captionQuery_->setTransaction(tr);
    captionQuery_->setSelectSQL(QStringLiteral("select *\nfrom DLG_MSG_GET(:msg_id, :lng_id)"));
    DataSource = new TDataSource(this);
    DataSource->setDataSet(captionQuery_);
    FieldID = QStringLiteral("msg_id");
    FieldResult = QStringLiteral("result");
}

QString TNDBDialogs::GetMessage(const QString& msg_id) const
{
    const TFireData* cache = FireData();
    if (!cache) return msg_id;
    const Variant v = cache->GetDataMessage(LngID > 0 ? LngID : ReportLngID, msg_id);
    // A message whose text is Null has no text either.
    return v.isNullOrEmpty() ? msg_id : v.toString();
}

QString TNDBDialogs::GetMsg(const QString& msg_id)
{
    auto* ds = DataSource ? qobject_cast<TIBDataSet*>(DataSource->DataSet()) : nullptr;
    if (!ds) throw std::logic_error("TNDBDialogs: the caption query (DataSource) is not set");
    ds->Close();
    struct CloseAtEnd {
        TIBDataSet* ds;
        ~CloseAtEnd()
        {
            try {
                ds->Close();
            } catch (...) {
            }
        }
    } closeAtEnd{ds};
    ds->setParamByName(FieldID, Variant(msg_id));
    ds->setParamByName(QStringLiteral("LNG_ID"), Variant(LngID));
    ds->Open();
    if (ds->IsEmpty()) return msg_id;
    return ds->FieldByName(FieldResult)->AsString();
}

std::unique_ptr<TMessageForm> TNDBDialogs::CreateMessageDialog(const QString& Msg, const QString& DetailMsg,
                                                               TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    auto form = std::make_unique<TMessageForm>();
    const QFontMetrics fm(SFont);

    // Dialog units from the average character of the font.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int avgWidth = fm.horizontalAdvance(letters) / 52;
    const int avgHeight = fm.height();
    const int hMargin = mulDiv(8, avgWidth, 4);
    const int vMargin = mulDiv(8, avgHeight, 8);
    const int hSpacing = mulDiv(10, avgWidth, 4);
    const int vSpacing = mulDiv(10, avgHeight, 8);
    const int buttonHeight = mulDiv(14, avgHeight, 8);
    const int buttonSpacing = mulDiv(4, avgWidth, 4);

    // Button width: the widest caption of the set, measured once per kind for the process.
    int buttonWidth = mulDiv(50, avgWidth, 4);
    std::array<QString, kButtons.size()> captions;
    int buttonCount = 0;
    for (size_t b = 0; b < kButtons.size(); ++b) {
        if (!Buttons.contains(static_cast<TMsgDlgBtn>(b))) continue;
        ++buttonCount;
        captions[b] = GetMsg(QString::fromLatin1(kButtons[b].captionKey));
        int& stored = buttonWidths()[b];
        if (stored == 0) stored = fm.horizontalAdvance(shownText(captions[b])) + 8;
        buttonWidth = std::max(buttonWidth, stored);
    }

    // The message, word-wrapped within half the screen width.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect textRect = fm.boundingRect(QRect(0, 0, screenRect.width() / 2, 0),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, Msg);
    QStyle::StandardPixmap iconKind{};
    const bool hasIcon = iconFor(DlgType, iconKind);
    int iconTextWidth = textRect.width();
    int iconTextHeight = textRect.height();
    if (hasIcon) {
        iconTextWidth += 32 + hSpacing;
        iconTextHeight = std::max(iconTextHeight, 32);
    }
    const int groupWidth = buttonCount == 0 ? 0 : buttonWidth * buttonCount + buttonSpacing * (buttonCount - 1);
    const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * hMargin;
    int clientHeight = iconTextHeight + buttonHeight + vSpacing + 2 * vMargin;
    const bool rightToLeft = QApplication::isRightToLeft();
    const auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(rightToLeft ? clientWidth - left - width : left, top, width, height);
    };

    if (const char* key = captionKey(DlgType))
        form->setWindowTitle(GetMsg(QString::fromLatin1(key)));
    else
        form->setWindowTitle(QApplication::applicationDisplayName());

    if (hasIcon) {
        form->image = new QLabel(form.get());
        form->image->setObjectName(QStringLiteral("Image"));
        form->image->setPixmap(form->style()->standardIcon(iconKind).pixmap(32, 32));
        place(form->image, hMargin, vMargin, 32, 32);
    }

    form->message = new QLabel(form.get());
    form->message->setObjectName(QStringLiteral("Message"));
    form->message->setTextFormat(Qt::PlainText);
    form->message->setWordWrap(true);
    form->message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->message->setText(Msg);
    form->message->setFont(SFont);
    place(form->message, hMargin + iconTextWidth - textRect.width(), vMargin, textRect.width(), textRect.height());

    const TMsgDlgBtn defaultButton = Buttons.contains(mbOK) ? mbOK : Buttons.contains(mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn cancelButton = Buttons.contains(mbCancel) ? mbCancel : Buttons.contains(mbNo) ? mbNo : mbOK;
    int x = (clientWidth - groupWidth) / 2;
    const int y = vMargin + iconTextHeight + vSpacing;
    QPushButton* focus = nullptr;
    for (size_t b = 0; b < kButtons.size(); ++b) {
        if (!Buttons.contains(static_cast<TMsgDlgBtn>(b))) continue;
        auto* button = new QPushButton(captions[b], form.get());
        button->setObjectName(QString::fromLatin1(kButtons[b].name));
        button->setFont(SFont);
        place(button, x, y, buttonWidth, buttonHeight);
        const int result = kButtons[b].modalResult;
        TMessageForm* f = form.get();
        QObject::connect(button, &QPushButton::clicked, f, [f, result] {
            if (result != mrNone) f->done(result);
        });
        if (static_cast<TMsgDlgBtn>(b) == defaultButton) {
            button->setDefault(true);
            focus = button;
        }
        if (static_cast<TMsgDlgBtn>(b) == cancelButton) form->cancelButton = button;
        x += buttonWidth + buttonSpacing;
    }

    if (!DetailMsg.isEmpty()) {
        const QString detailKey = QStringLiteral("SMsgDlgDetail");
        form->detailCaption_ = [this, detailKey] { return GetMsg(detailKey); };
        const QString caption = GetMsg(detailKey) + QStringLiteral(">>");
        form->detailButton = new QPushButton(caption, form.get());
        form->detailButton->setObjectName(QStringLiteral("Detail"));
        form->detailButton->setAutoDefault(false);
        form->detailButton->setFont(SFont);
        // Just below the buttons; the window grows by the button's height and 10 pixels.
        const int detailWidth = fm.horizontalAdvance(shownText(caption)) + 20;
        const int detailTop = clientHeight;
        clientHeight = detailTop + buttonHeight + 10;
        place(form->detailButton, clientWidth - detailWidth - 20, detailTop, detailWidth, buttonHeight);
        QObject::connect(form->detailButton, &QPushButton::clicked, form.get(), &TMessageForm::toggleDetail);

        form->detailMemo = new QPlainTextEdit(form.get());
        form->detailMemo->setObjectName(QStringLiteral("DetailMemo"));
        form->detailMemo->setReadOnly(true);
        form->detailMemo->setPlainText(DetailMsg);
        form->detailMemo->setFont(SFont);
        // Below the visible area until the pane opens.
        place(form->detailMemo, 10, clientHeight + 10, clientWidth - 20, kDetailMemoHeight);
    }

    for (QWidget* child : form->findChildren<QWidget*>()) child->installEventFilter(form.get());
    form->setFixedSize(clientWidth, clientHeight);
    form->move(screenRect.x() + (screenRect.width() - clientWidth) / 2,
               screenRect.y() + (screenRect.height() - clientHeight) / 2);
    if (focus) focus->setFocus();
    return form;
}

int TNDBDialogs::MsgDlg(const QString& Msg, const QString& DetailMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    std::unique_ptr<TMessageForm> form = CreateMessageDialog(Msg, DetailMsg, DlgType, Buttons);
    form->HelpContext = 0;
    form->HelpFile.clear();
    return form->exec();
}

bool TNDBDialogs::Confirm(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

bool TNDBDialogs::WarningConfirm(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtWarning, {mbYes, mbNo}) == mrYes;
}

bool TNDBDialogs::Error(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtError, {mbOK}) == mrOk;
}

bool TNDBDialogs::Warning(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtWarning, {mbOK}) == mrOk;
}

bool TNDBDialogs::Information(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtInformation, {mbOK}) == mrOk;
}

int TNDBDialogs::SaveConfirm(const QString& Msg, const QString& DetailMsg)
{
    return MsgDlg(Msg, DetailMsg, mtConfirmation, {mbYes, mbNo, mbCancel});
}
