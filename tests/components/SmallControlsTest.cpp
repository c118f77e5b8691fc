// Small controls: memo, label, bevel, on-screen keys, spin edit, pop-up panel.
#include "FWPopupPanel.h"
#include "KeyboardLayouts.h"
#include "NBevel.h"
#include "NEdits.h"
#include "NKeyButton.h"
#include "NLabel.h"
#include "NMemo.h"
#include "NSpinEdit.h"
#include "WidgetTestUtil.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// Ctrl+R while Ctrl stays down (QTest::keyClick would release Ctrl as well).
void ctrlR(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier, QStringLiteral("\x12"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::ControlModifier, QStringLiteral("\x12"));
    QApplication::sendEvent(w, &release);
}
}  // namespace

TEST(SmallControls, MemoCtrlRRetypesThroughTheLayoutsAndCtrlASelectsAll)
{
    KeyboardLayouts::setInstalled({QStringLiteral("00000409"), QStringLiteral("00000419")});
    KeyboardLayouts::setActive(QStringLiteral("00000409"));
    QWidget form;
    auto* memo = new TNMemo(&form);
    showActive(form);
    memo->setFocus();
    // Typed while the US layout was on, meant in the Russian one.
    QTest::keyClicks(memo, "Ghbdtn Z ,sk 5 lytq");
    ctrlR(memo);
    EXPECT_EQ(memo->Text(), QStringLiteral("Привет Я был 5 дней"));
    EXPECT_EQ(memo->textCursor().position(), memo->Text().size());
    // Ctrl still held: on to the next layout, which wraps to the first.
    ctrlR(memo);
    EXPECT_EQ(memo->Text(), QStringLiteral("Ghbdtn Z ,sk 5 lytq"));
    QTest::keyRelease(memo, Qt::Key_Control);

    // Only the selection is re-typed and it stays selected.
    memo->SetText(QStringLiteral("ok ghbdtn"));
    QTextCursor c = memo->textCursor();
    c.setPosition(3);
    c.setPosition(9, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    ctrlR(memo);
    EXPECT_EQ(memo->Text(), QStringLiteral("ok привет"));
    EXPECT_EQ(memo->SelText(), QStringLiteral("привет"));
    QTest::keyRelease(memo, Qt::Key_Control);

    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->SelLength(), memo->Text().size());
}

TEST(SmallControls, KeyButtonCaptionFollowsTheActiveLayout)
{
    TNKeyButton key;
    key.SetKeyNum(81);  // Q: Shift and the Q key
    EXPECT_EQ(key.WordKey(), 0x151);
    KeyboardLayouts::setActive(QStringLiteral("00000419"));
    key.SetShiftKey(false);
    EXPECT_EQ(key.text(), QStringLiteral("й"));
    key.SetShiftKey(true);
    EXPECT_EQ(key.text(), QStringLiteral("Й"));
    KeyboardLayouts::setActive(QStringLiteral("00000409"));
    key.SetShiftKey(false);
    EXPECT_EQ(key.text(), QStringLiteral("q"));

    TNKeyButton amp;
    amp.SetKeyNum('&');
    EXPECT_EQ(amp.WordKey(), 0x100 | '7');
    amp.SetShiftKey(true);
    EXPECT_EQ(amp.text(), QStringLiteral("&&"));
}

TEST(SmallControls, KeyButtonClickTypesIntoTheFocusedControl)
{
    KeyboardLayouts::setActive(QStringLiteral("00000409"));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new TNEdit(&form);
    auto* q = new TNKeyButton(&form);
    auto* cyr = new TNKeyButton(&form);
    layout->addWidget(edit);
    layout->addWidget(q);
    layout->addWidget(cyr);
    q->SetKeyNum('q');
    q->SetShiftKey(true);
    cyr->SetKeyNum(0x436);  // no key of the US layout types it
    QStringList events;
    for (TNKeyButton* b : {q, cyr}) {
        b->OnBeforeClick = [&events](QObject*) { events << QStringLiteral("before"); };
        b->OnAfterClick = [&events](QObject*) { events << QStringLiteral("after"); };
    }
    showActive(form);
    edit->setFocus();
    QTest::mouseClick(q, Qt::LeftButton);
    QTest::mouseClick(cyr, Qt::LeftButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("Q"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(cyr->WordKey(), 0xFFFF);
    EXPECT_EQ(events, QStringList({"before", "after", "before", "after"}));
}

TEST(SmallControls, LabelBevelAndSpinEdit)
{
    QWidget form;
    form.resize(320, 200);
    auto* label = new TNLabel(&form);
    label->move(10, 10);
    label->SetCaption(QStringLiteral("&Name && address"));
    EXPECT_EQ(label->text(), QStringLiteral("Name & address"));
    auto* edit = new TNEdit(&form);
    edit->move(120, 8);
    label->SetFocusControl(edit);
    EXPECT_EQ(label->text(), QStringLiteral("&Name && address"));

    auto* bevel = new TNBevel(&form);
    bevel->setGeometry(10, 60, 200, 60);
    bevel->SetCaption(QStringLiteral("First"));
    TNLabel* caption = bevel->CaptionLabel();
    bevel->SetCaption(QStringLiteral("Payment"));
    EXPECT_EQ(bevel->CaptionLabel(), caption);
    EXPECT_EQ(form.findChildren<TNLabel*>().size(), 2);
    EXPECT_EQ(caption->text(), QStringLiteral("Payment"));
    EXPECT_EQ(caption->pos(), QPoint(13, 57));
    bevel->move(50, 100);
    EXPECT_EQ(caption->pos(), QPoint(13, 57));  // does not follow the bevel

    auto* spin = new TNSpinEdit(&form);
    spin->move(10, 150);
    spin->SetMinValue(0);
    spin->SetMaxValue(3);
    int changes = 0;
    spin->OnChange = [&](QObject*) { ++changes; };
    showActive(form);
    spin->setFocus();
    for (int i = 0; i < 5; ++i) QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 3);
    EXPECT_EQ(changes, 3);
    spin->SetValueType(vtFloat);
    spin->SetValue(1.25);
    EXPECT_EQ(spin->text(), QStringLiteral("1.25"));
    saveShot(form, QStringLiteral("small-label-bevel-spin"));
}

TEST(SmallControls, KeyboardScreenshot)
{
    KeyboardLayouts::setActive(QStringLiteral("00000419"));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* memo = new TNMemo(&form);
    memo->SetText(QStringLiteral("Ghbdtn -> Привет"));
    layout->addWidget(memo);
    auto* keys = new QGridLayout;
    layout->addLayout(keys);
    const QString rows[] = {QStringLiteral("qwertyuiop[]"), QStringLiteral("asdfghjkl;'"), QStringLiteral("zxcvbnm,./")};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* key = new TNKeyButton(&form);
            key->SetKeyNum(rows[r][c].unicode());
            key->SetShiftKey(false);
            key->setFixedSize(32, 32);
            keys->addWidget(key, r, c);
        }
    }
    showActive(form);
    saveShot(form, QStringLiteral("small-memo-keys"));
}

TEST(SmallControls, PopupPanelShowsAndReturnsToItsForm)
{
    QWidget form;
    form.resize(300, 200);
    auto* outside = new TNEdit(&form);
    outside->move(10, 150);
    auto* panel = new TFWPopupPanel(&form);
    panel->resize(160, 80);
    auto* inner = new TNEdit(panel);
    inner->move(10, 10);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->DrawBorder());

    bool allow = false;
    int asked = 0;
    panel->OnBeforeHide = [&](QObject* sender, bool& mayHide) {
        EXPECT_EQ(sender, panel);
        ++asked;
        mayHide = allow;
    };
    showActive(form);
    panel->Popup(form.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(panel->IsPoppedUp());
    TRootFWPopUpPanel* host = panel->Host();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    EXPECT_EQ(panel->window(), host);
    EXPECT_TRUE(panel->isVisible());
    saveShot(*host, QStringLiteral("small-popup-panel"));

    // A click inside keeps it open, Esc asks, and a refusal keeps it open.
    QTest::mouseClick(inner, Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    QTest::keyClick(host, Qt::Key_Escape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(panel->IsPoppedUp());
    EXPECT_TRUE(host->isVisible());

    // A click outside closes it; the panel goes back to its form, hidden.
    allow = true;
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(host->width() + 50, host->height() + 50));
    QTest::qWait(20);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(panel->IsPoppedUp());
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(160, 80));

    panel->Popup(form.mapToGlobal(QPoint(20, 20)));
    panel->Hide();
    QTest::qWait(20);
    EXPECT_FALSE(panel->IsPoppedUp());
    EXPECT_EQ(asked, 3);
}
