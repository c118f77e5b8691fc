// The control base and the standard controls: edit, mask edit, check box, buttons.
#include "EditMask.h"
#include "NButtons.h"
#include "NEdits.h"
#include "WidgetTestUtil.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(StdControls, DefaultsOfNewControls)
{
    TNEdit edit;
    EXPECT_EQ(edit.width(), 121);
    EXPECT_EQ(edit.height(), edit.sizeHint().height());  // auto-size: the height follows the font
    EXPECT_TRUE(edit.TabStop());
    EXPECT_TRUE(edit.AutoSize());
    EXPECT_TRUE(edit.AutoSelect());
    EXPECT_TRUE(edit.HideSelection());
    EXPECT_EQ(edit.BorderStyle(), bsSingle);
    EXPECT_EQ(edit.MaxLength(), 0);
    EXPECT_TRUE(edit.MyTag.isEmpty());
    EXPECT_NE(dynamic_cast<TNWinControl*>(&edit), nullptr);

    TNEdit fixed;
    fixed.SetAutoSize(false);
    fixed.resize(121, 25);
    fixed.setFont(QFont(fixed.font().family(), 30));
    EXPECT_EQ(fixed.height(), 25);

    TNCustomMaskEdit mask;
    EXPECT_FALSE(mask.IsMasked());
    EXPECT_EQ(mask.MaskBlank(), QLatin1Char('_'));

    TNCheckBox check;
    EXPECT_EQ(check.size(), QSize(97, 17));
    EXPECT_TRUE(check.TabStop());
    EXPECT_EQ(check.Alignment(), taRightJustify);
    EXPECT_EQ(check.State(), cbUnchecked);

    TNButton button;
    EXPECT_EQ(button.size(), QSize(75, 25));
    EXPECT_TRUE(button.TabStop());
    EXPECT_FALSE(button.Default());
    EXPECT_FALSE(button.Cancel());
    EXPECT_EQ(button.ModalResult(), mrNone);

    TNBitBtn bit;
    EXPECT_EQ(bit.Kind(), bkCustom);
    EXPECT_EQ(bit.Style(), bsAutoDetect);
    EXPECT_EQ(bit.Layout(), blGlyphLeft);
    EXPECT_EQ(bit.Spacing(), 4);
    EXPECT_EQ(bit.Margin(), -1);
}

TEST(StdControls, EditTypingEventsAndPasswordChar)
{
    QWidget form;
    auto* edit = new TNEdit(&form);
    QStringList changes;
    edit->OnChange = [&](QObject* sender) { changes << static_cast<TNEdit*>(sender)->Text(); };
    // A key-press handler may replace a character or swallow it.
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('x')) key = QChar();
        else if (key == QLatin1Char('a')) key = QLatin1Char('b');
    };
    showActive(form);
    edit->setFocus();
    QTest::keyClicks(edit, "axc");
    EXPECT_EQ(edit->Text(), QStringLiteral("bc"));
    EXPECT_EQ(changes, QStringList({"b", "bc"}));
    EXPECT_TRUE(edit->Modified());

    edit->SetCharCase(ecUpperCase);
    QTest::keyClicks(edit, "d");
    EXPECT_EQ(edit->Text(), QStringLiteral("BCD"));

    // A new password character shows at once on a shown edit.
    edit->SetPasswordChar(QLatin1Char('#'));
    EXPECT_EQ(edit->displayText(), QStringLiteral("###"));
    EXPECT_TRUE(edit->Modified());
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(edit->displayText(), QStringLiteral("BCD"));
}

TEST(StdControls, EnteringByTabSelectsAllOnlyWithAutoSelect)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new TNEdit(&form);
    auto* second = new TNEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    second->SetText(QStringLiteral("text"));
    int entered = 0, left = 0;
    second->OnEnter = [&](QObject*) { ++entered; };
    second->OnExit = [&](QObject*) { ++left; };
    showActive(form);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->SelText(), QStringLiteral("text"));
    EXPECT_EQ(entered, 1);

    second->SetAutoSelect(false);
    QTest::keyClick(second, Qt::Key_Backtab);
    EXPECT_EQ(left, 1);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(second->SelLength(), 0);
}

TEST(StdControls, EditMaskTextAndEditText)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* editText;
        const char* text;
    };
    const Case cases[] = {
        // literals saved: the text keeps them, blanks read as spaces
        {"00-00;1;_", "12-3", "12-3_", "12-3 "},
        // literals not saved: the value fills the editable positions, trailing blanks dropped
        {"00-00;0;_", "123", "12-3_", "123"},
        {"(999) 000;0;*", "12345", "(123) 45*", "12345"},
        // reverse direction: optional characters are leading blanks
        {"!9999;0;_", "12", "__12", "12"},
        // case directives and escaped literals
        {">LL<ll\\A;0;_", "abCD", "ABcdA", "ABcd"},
        // a character that its position refuses is left blank
        {"000;0;_", "1a3", "1_3", "1 3"},
    };
    for (const Case& c : cases) {
        const EditMask m{QString::fromUtf8(c.mask)};
        const QString edit = m.formatText(QString::fromUtf8(c.value));
        EXPECT_EQ(edit, QString::fromUtf8(c.editText)) << c.mask;
        EXPECT_EQ(m.text(edit), QString::fromUtf8(c.text)) << c.mask;
    }
    const EditMask date(QStringLiteral("00/00/0000;1;_"));
    // With saved literals the value is matched position by position: "1204" fills "12/04/".
    EXPECT_EQ(date.firstInvalid(date.formatText(QStringLiteral("1204"))), 6);
    EXPECT_EQ(date.firstInvalid(QStringLiteral("12/04/2024")), -1);
    EXPECT_EQ(EditMask(QStringLiteral("9999;0;_")).firstInvalid(QStringLiteral("____")), -1);
}

TEST(StdControls, MaskEditValidatesOnExitAndEscRestores)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new TNCustomMaskEdit(&form);
    auto* other = new TNEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->SetEditMask(QStringLiteral("00-00;0;_"));
    edit->SetText(QStringLiteral("9876"));
    showActive(form);
    edit->setFocus();
    EXPECT_EQ(edit->EditText(), QStringLiteral("98-76"));

    // Typing over the selection; a letter in a digit position beeps and changes nothing.
    edit->selectAll();
    QTest::keyClicks(edit, "1a2");
    EXPECT_EQ(edit->EditText(), QStringLiteral("12-__"));
    EXPECT_EQ(edit->Text(), QStringLiteral("12"));
    saveShot(form, QStringLiteral("std-mask-edit"));

    MessageBoxCatcher boxes;
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(boxes.waitForBox());
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    QTest::qWait(20);
    showActive(form);  // the window manager gives the form back its activation
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 3);  // the first empty required position

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->EditText(), QStringLiteral("98-76"));
    EXPECT_FALSE(edit->Modified());
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(boxes.texts.size(), 1);

    // Validation in code raises the error.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_THROW(edit->ValidateEdit(), EDBEditError);
}

TEST(StdControls, MaskEditPasteKeepsToTheMask)
{
    QWidget form;
    auto* edit = new TNCustomMaskEdit(&form);
    edit->SetEditMask(QStringLiteral("000-000;0;_"));
    showActive(form);
    edit->setFocus();
    edit->setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("1234x6"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), QStringLiteral("123-4__"));  // stops at the refused character
    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("__3-4__"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->EditText(), QStringLiteral("__3-4__"));
}

TEST(StdControls, CheckBoxClickCycleAndClickEvents)
{
    QWidget form;
    auto* box = new TNCheckBox(&form);
    box->SetCaption(QStringLiteral("Grayed allowed"));
    box->SetAllowGrayed(true);
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    showActive(form);
    QList<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        seen << box->State();
    }
    EXPECT_EQ(seen, QList<TCheckBoxState>({cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(clicks, 3);

    box->SetAllowGrayed(false);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->State(), cbChecked);
    // Setting the state in code fires the click too, but only on a change.
    box->SetChecked(false);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 5);

    // An action supplies the state without a click.
    QAction action(QStringLiteral("From action"));
    action.setCheckable(true);
    box->OnClick = nullptr;
    box->SetAction(&action);
    action.setChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(box->Caption(), QStringLiteral("From action"));
    // Without its own click handler the box runs the action.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_FALSE(action.isChecked());
    EXPECT_FALSE(box->Checked());
}

namespace {
// A dialog with one bitmap button of the kind, clicked once the dialog runs.
int runDialogWithKind(TBitBtnKind kind)
{
    QDialog dialog;
    auto* button = new TNBitBtn(&dialog);
    button->SetKind(kind);
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(-1); });
    return dialog.exec();
}
}  // namespace

TEST(StdControls, BitButtonKindsEndTheirDialogWithTheirModalResult)
{
    const struct {
        TBitBtnKind kind;
        int result;
        bool isDefault;
        bool isCancel;
        const char* caption;
    } cases[] = {
        {bkOK, mrOk, true, false, "OK"},       {bkCancel, mrCancel, false, true, "Cancel"},
        {bkYes, mrYes, true, false, "&Yes"},   {bkNo, mrNo, false, true, "&No"},
        {bkAbort, mrAbort, false, false, "Abort"}, {bkRetry, mrRetry, false, false, "&Retry"},
        {bkIgnore, mrIgnore, false, false, "&Ignore"}, {bkAll, mrAll, false, false, "&All"},
    };
    for (const auto& c : cases) {
        TNBitBtn b;
        b.SetKind(c.kind);
        EXPECT_EQ(b.ModalResult(), c.result);
        EXPECT_EQ(b.Default(), c.isDefault);
        EXPECT_EQ(b.Cancel(), c.isCancel);
        EXPECT_EQ(b.Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(runDialogWithKind(c.kind), c.result) << c.caption;
    }
    // Close closes the form, Help without a help context clicks as a plain button.
    EXPECT_EQ(runDialogWithKind(bkClose), mrNone);
    EXPECT_EQ(runDialogWithKind(bkHelp), -1);
}

TEST(StdControls, BitButtonKindReadsCustomOnceItsSettingsChange)
{
    TNBitBtn b;
    b.SetKind(bkOK);
    EXPECT_EQ(b.Kind(), bkOK);
    b.SetModalResult(mrYes);
    EXPECT_EQ(b.Kind(), bkCustom);
    b.SetModalResult(mrOk);
    EXPECT_EQ(b.Kind(), bkCustom);  // stays custom

    TNBitBtn c;
    c.SetKind(bkCancel);
    c.SetCaption(QStringLiteral("Abandon"));  // the caption does not matter
    EXPECT_EQ(c.Kind(), bkCancel);
    QPixmap glyph(16, 16);
    glyph.fill(Qt::red);
    c.SetGlyph(glyph);
    EXPECT_EQ(c.Kind(), bkCustom);
}

TEST(StdControls, EnterClicksDefaultEscClicksCancelAndHandlersMayKeepTheDialog)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TNEdit(&dialog);
    auto* ok = new TNBitBtn(&dialog);
    auto* cancel = new TNBitBtn(&dialog);
    auto* other = new TNButton(&dialog);
    other->SetCaption(QStringLiteral("Other"));
    ok->SetKind(bkOK);
    cancel->SetKind(bkCancel);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel),
                       static_cast<QWidget*>(other)})
        layout->addWidget(w);
    bool keepOpen = true;
    int okClicks = 0, otherClicks = 0;
    ok->OnClick = [&](QObject*) {
        ++okClicks;
        if (keepOpen) SetFormModalResult(&dialog, mrNone);
    };
    other->OnClick = [&](QObject*) { ++otherClicks; };

    dialog.show();
    showActive(dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(dialog.isVisible());  // the handler kept it open
    EXPECT_TRUE(ok->Active());
    saveShot(dialog, QStringLiteral("std-controls"));

    // Enter on a focused TNButton clicks that button, not the default one.
    other->setFocus();
    EXPECT_TRUE(other->Active());
    EXPECT_FALSE(ok->Active());
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(okClicks, 1);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);

    keepOpen = false;
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    });
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(-1); });
    EXPECT_EQ(dialog.exec(), mrOk);
}

TEST(StdControls, BitButtonLooks)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    for (TBitBtnKind k : {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll}) {
        auto* b = new TNBitBtn(&form);
        b->SetKind(k);
        layout->addWidget(b);
    }
    auto* top = new TNBitBtn(&form);
    top->SetKind(bkOK);
    top->SetLayout(blGlyphTop);
    top->setEnabled(false);
    layout->addWidget(top);
    showActive(form);
    saveShot(form, QStringLiteral("std-bitbtn-kinds"));
    EXPECT_GT(top->sizeHint().height(), TNButton().sizeHint().height());
}
