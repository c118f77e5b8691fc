#pragma once
// Splitters between the panes of a form.
//
// TNExSplitter draws a hint line in HintColor while it is dragged and moves the panes on release.
// TNNetscapeSplitter is collapsible: a button in its middle minimises the first pane (the
// control before the splitter) and restores it; Maximized gives that pane all the room.
// RestorePos is the first pane's size to come back to; MinSize the least size of a pane while
// dragging; OnCanResize may refuse or change a new size.

#include <QColor>
#include <QSplitter>
#include <QSplitterHandle>

#include <functional>

class QObject;

using TCanResizeEvent = std::function<void(QObject* Sender, int& NewSize, bool& Accept)>;

enum TSplitterButtonStyle { bsNetscape, bsWindows };

class NSplitterHandle;

class TNExSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TNExSplitter(Qt::Orientation orientation = Qt::Horizontal, QWidget* AOwner = nullptr);

    QColor HintColor() const { return FHintColor; }
    void SetHintColor(const QColor& value) { FHintColor = value; }
    TCanResizeEvent OnCanResize;
    // Least size of the panes while dragging.
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value; }

    // The size of the first pane.
    int Position() const;
    // Moves the splitter as a drag would: MinSize and OnCanResize apply.
    bool MoveTo(int newSize);

protected:
    QSplitterHandle* createHandle() override;
    // Whether the handle shows the collapse button.
    virtual bool hasButton() const { return false; }
    virtual void buttonClicked() {}
    // The panes were moved by a drag.
    virtual void movedByUser() {}
    friend class NSplitterHandle;

private:
    QColor FHintColor = QColor(Qt::darkGray);
    int FMinSize = 30;
};

class TNNetscapeSplitter : public TNExSplitter {
    Q_OBJECT
public:
    explicit TNNetscapeSplitter(Qt::Orientation orientation = Qt::Horizontal, QWidget* AOwner = nullptr);

    bool Maximized() const { return FMaximized; }
    void SetMaximized(bool value);
    bool Minimized() const { return FMinimized; }
    void SetMinimized(bool value);
    int RestorePos() const { return FRestorePos; }
    void SetRestorePos(int value) { FRestorePos = value; }
    TSplitterButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TSplitterButtonStyle value);

protected:
    bool hasButton() const override { return true; }
    void buttonClicked() override;
    void movedByUser() override;

private:
    void place(int firstSize);
    void rememberPosition();
    bool FMaximized = false;
    bool FMinimized = false;
    int FRestorePos = -1;
    TSplitterButtonStyle FButtonStyle = bsNetscape;
    friend class NSplitterHandle;
};

// The handle of both splitters: draws the hint line while dragged and, for the collapsible
// splitter, the button.
class NSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    NSplitterHandle(Qt::Orientation o, TNExSplitter* parent);
    QRect buttonRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int positionFor(QMouseEvent* e) const;
    TNExSplitter* splitter_;
    QWidget* hint_ = nullptr;
    bool dragging_ = false;
    bool onButton_ = false;
    int grabOffset_ = 0;
};
