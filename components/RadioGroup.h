#pragma once
// The radio group: a captioned box of radio buttons, one per item, in Columns columns; ItemIndex
// is the chosen item (-1: none). A click on an item chooses it and runs Click (OnClick).

#include "NControls.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox, public TNWinControl {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* AOwner = nullptr);

    QStringList Items() const { return FItems; }
    void SetItems(const QStringList& value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    QString Caption() const { return title(); }
    void SetCaption(const QString& value) { setTitle(value); }
    QRadioButton* Button(int index) const;

protected:
    bool event(QEvent* e) override;
    bool clickOnMouseRelease() const override { return false; }
    // A user's click on an item, after ItemIndex changed.
    virtual void UserClick() { Click(); }

private:
    void rebuild();
    QStringList FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    QButtonGroup* FGroup;
    QGridLayout* FLayout;
};
