#pragma once
// A panel placed on a form like any panel, hidden at run time, that Popup shows in a borderless
// pop-up window at a screen point and puts back when the pop-up closes. Clicking elsewhere, Esc
// and the application losing activation ask to hide it; OnBeforeHide may refuse.

#include <QFrame>
#include <QPointer>

#include <functional>

class QObject;

using TOnBeforeHideEvent = std::function<void(QObject* Sender, bool& MayHide)>;

class TRootFWPopUpPanel;

class TFWCustomPopupPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFWCustomPopupPanel(QWidget* AOwner = nullptr);
    ~TFWCustomPopupPanel() override;

    void Popup(const QPoint& screenPoint);
    // Asks to hide, as Esc does.
    void Hide();
    bool IsPoppedUp() const { return FHost != nullptr; }
    TRootFWPopUpPanel* Host() const { return FHost; }

protected:
    TOnBeforeHideEvent FOnBeforeHide;
    bool FDrawBorder = true;

private:
    void DoHide(QObject* Sender, bool& MayHide);
    QPointer<TRootFWPopUpPanel> FHost;
    QPointer<QWidget> FPrevParent;
};

class TFWPopupPanel : public TFWCustomPopupPanel {
    Q_OBJECT
public:
    explicit TFWPopupPanel(QWidget* AOwner = nullptr) : TFWCustomPopupPanel(AOwner) {}

    bool DrawBorder() const { return FDrawBorder; }
    void SetDrawBorder(bool value) { FDrawBorder = value; }
    TOnBeforeHideEvent& OnBeforeHide = FOnBeforeHide;
};

// The pop-up window that hosts a panel while it is shown.
class TRootFWPopUpPanel : public QFrame {
    Q_OBJECT
public:
    explicit TRootFWPopUpPanel(bool drawBorder);

    // The hide request: MayHide starts true; a handler that leaves it false keeps the pop-up open.
    TOnBeforeHideEvent OnHide;

protected:
    void closeEvent(QCloseEvent* e) override;
};
