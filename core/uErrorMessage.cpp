#include "uErrorMessage.h"

#include "AppState.h"
#include "NExceptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <memory>

namespace {
QString& captionText()
{
    static QString text = QStringLiteral("Error");
    return text;
}

QString& detailText()
{
    static QString text = QStringLiteral("Show detail");
    return text;
}

TfErrorMessage::ShowHook& showHook()
{
    static TfErrorMessage::ShowHook hook;
    return hook;
}

// The window's layout keeps the sizes it was drawn with: heights there count the caption bar and the
// borders, 27 pixels over the client area.
constexpr int kFrameHeight = 27;
constexpr int kClientWidth = 525;
constexpr int kClientHeight = 100;
constexpr int kButtonTop = 69;
constexpr int kHeightWithoutDetail = 127;
}  // namespace

TfErrorMessage::TfErrorMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fErrorMessage"));
    setProperty("SkinSection", QStringLiteral("FORM"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(kClientWidth, kClientHeight);

    imError = new QLabel(this);
    imError->setObjectName(QStringLiteral("imError"));
    imError->setGeometry(8, 16, 65, 57);
    imError->setScaledContents(true);
    imError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64, 64));

    lErrorMsg = new QLabel(this);
    lErrorMsg->setObjectName(QStringLiteral("lErrorMsg"));
    lErrorMsg->setGeometry(80, 16, 439, 41);
    lErrorMsg->setAlignment(Qt::AlignCenter);
    lErrorMsg->setWordWrap(true);
    lErrorMsg->setTextFormat(Qt::PlainText);
    lErrorMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setGeometry(442, kButtonTop, 75, 25);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);

    btShowDt = new QPushButton(QStringLiteral("Show detail"), this);
    btShowDt->setObjectName(QStringLiteral("btShowDt"));
    btShowDt->setGeometry(361, kButtonTop, 75, 25);
    connect(btShowDt, &QPushButton::clicked, this, &TfErrorMessage::btShowDtClick);

    mDt = new QPlainTextEdit(this);
    mDt->setObjectName(QStringLiteral("mDt"));
    mDt->setGeometry(8, 100, 509, 138);
    mDt->setReadOnly(true);
    mDt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mDt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mDt->setVisible(false);

    setTabOrder(btOK, btShowDt);
    setTabOrder(btShowDt, mDt);
    btOK->setFocus();
    FormCreate();
}

void TfErrorMessage::FormCreate()
{
    setWindowTitle(captionText());
    btShowDt->setText(detailText());
}

void TfErrorMessage::setError(const QString& message, const QString& detail)
{
    lErrorMsg->setText(message);
    mDt->setPlainText(detail);
    btShowDt->setVisible(!detail.isEmpty());
}

void TfErrorMessage::btShowDtClick()
{
    const bool show = !mDt->isVisible();
    mDt->setVisible(show);
    int top = kButtonTop;
    int height = kHeightWithoutDetail;
    if (show) {
        top = mDt->geometry().bottom() + 1 + 5;
        height = top + btOK->height() + 35;
    }
    btOK->move(btOK->x(), top);
    btShowDt->move(btShowDt->x(), top);
    setFixedSize(width(), height - kFrameHeight);
}

void TfErrorMessage::centreOnMainWindow()
{
    QRect area;
    if (QWidget* main = MainWindow(); main && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) move(area.center() - rect().center());
}

void TfErrorMessage::ShowError(const QString& message, const QString& detail)
{
    if (const ShowHook hook = showHook()) {
        hook(message, detail);
        return;
    }
    auto window = std::make_unique<TfErrorMessage>();
    window->setError(message, detail);
    window->centreOnMainWindow();
    window->exec();
}

void TfErrorMessage::LoadTranslate()
{
    const Variant caption = QueryMessageValue(QStringLiteral("ferrorcaption"));
    if (!caption.isNullOrEmpty()) captionText() = caption.toString();
    const Variant detail = QueryMessageValue(QStringLiteral("ferrordetail"));
    if (!detail.isNullOrEmpty()) detailText() = detail.toString();
}

QString TfErrorMessage::windowCaption() { return captionText(); }
QString TfErrorMessage::detailCaption() { return detailText(); }

void TfErrorMessage::setShowHook(ShowHook hook) { showHook() = std::move(hook); }
