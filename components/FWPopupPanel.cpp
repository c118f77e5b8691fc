#include "FWPopupPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

TFWCustomPopupPanel::TFWCustomPopupPanel(QWidget* AOwner) : QFrame(AOwner)
{
    setGeometry(0, 0, 100, 100);
    setFocusPolicy(Qt::StrongFocus);
    QFrame::hide();
}

TFWCustomPopupPanel::~TFWCustomPopupPanel()
{
    if (FHost) {
        FHost->OnHide = nullptr;
        setParent(nullptr);
        delete FHost.data();
    }
}

void TFWCustomPopupPanel::Popup(const QPoint& screenPoint)
{
    if (FHost) return;
    auto* host = new TRootFWPopUpPanel(FDrawBorder);
    FHost = host;
    FPrevParent = parentWidget();
    const QSize panelSize = size();
    host->layout()->addWidget(this);
    QFrame::show();
    host->move(screenPoint);
    const int frame = host->frameWidth() * 2;
    host->resize(panelSize.width() + frame, panelSize.height() + frame);
    host->OnHide = [this](QObject* sender, bool& mayHide) { DoHide(sender, mayHide); };
    host->show();
    host->activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void TFWCustomPopupPanel::Hide()
{
    if (FHost) FHost->close();
}

void TFWCustomPopupPanel::DoHide(QObject*, bool& MayHide)
{
    MayHide = true;
    if (FOnBeforeHide) FOnBeforeHide(this, MayHide);
    if (!MayHide) return;
    TRootFWPopUpPanel* host = FHost;
    FHost = nullptr;
    const QSize panelSize = size();
    QFrame::hide();
    host->layout()->removeWidget(this);
    setParent(FPrevParent);
    setGeometry(0, 0, panelSize.width(), panelSize.height());
    QFrame::hide();
    host->OnHide = nullptr;
    host->hide();
    host->deleteLater();
}

TRootFWPopUpPanel::TRootFWPopUpPanel(bool drawBorder) : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFrameShape(drawBorder ? QFrame::Box : QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TRootFWPopUpPanel::closeEvent(QCloseEvent* e)
{
    // Clicking outside, Esc and a hide request all come here; the panel decides.
    e->ignore();
    if (!OnHide) {
        e->accept();
        return;
    }
    bool mayHide = true;
    OnHide(this, mayHide);
    if (!mayHide) {
        activateWindow();
        if (QWidget* focus = focusWidget()) focus->setFocus(Qt::PopupFocusReason);
    }
}
