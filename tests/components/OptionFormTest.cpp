// An options form whose controls are named after workstation options ("edWOP_HTML_EDITOR"): the
// options manager writes the values into the controls by class, reads them back after the user
// changed them, and stores them; another attachment then loads what was saved.

#include "CalcEdit.h"
#include "ColorBox.h"
#include "DbFixture.h"
#include "NButtonEdit.h"
#include "NButtons.h"
#include "NComboBox.h"
#include "NDateTimeEditor.h"
#include "NEdits.h"
#include "NLabel.h"
#include "NMemo.h"
#include "NSpinEdit.h"
#include "RadioGroup.h"
#include "WidgetTestUtil.h"
#include "uOptionControls.h"
#include "uOptionManager.h"

#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The form: one control of every option class, a label carrying an option name, two controls of one
// option, and a control of an option the database does not know.
class OptionsForm : public QWidget {
public:
    OptionsForm()
    {
        setObjectName("fTEST_OPTIONS");
        auto* l = new QFormLayout(this);
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            l->addRow(QString::fromLatin1(name), w);
            return w;
        };
        add(edHtml = new TNEdit, "edWOP_HTML_EDITOR");
        add(edEmpty = new TNEdit, "edWOP_T_EMPTY");
        add(chIcons = new TNCheckBox, "chWOP_SHOW_TB_ICON");
        add(rgType = new TRadioGroup, "rgWOP_IS_RESTAURANT_FRONT");
        rgType->SetItems({"Back office", "Restaurant", "-", "Fitness", "Shop", "Kitchen"});
        rgType->SetColumns(3);
        add(deDate = new TNDateTimeEditor, "deWOP_T_DATE");
        add(teTime = new TNTimeEditor, "teWOP_T_TIME");
        add(seWidth = new QSpinBox, "seWOP_TOOLBUTTON_WIDTH");
        seWidth->setRange(10, 200);
        add(seBad = new QSpinBox, "seWOP_T_BADINT");
        seBad->setValue(33);
        add(neRow = new TNSpinEdit, "neWOP_FRONT_GRID_ROW_HEIGHT");
        add(ceFloat = new CalcEdit, "ceWOP_T_FLOAT");
        add(cbDebt = new TNComboBoxEx, "cbWOP_CACE_DEBT");
        cbDebt->SetTextWithValues("Shipping agent->0\nEmployee->1\nClient->2");
        add(cbScreen = new QComboBox, "cbWOP_SCREEN_TYPE");
        cbScreen->addItems({"Mouse", "Touch"});
        cbScreen->setCurrentIndex(1);
        add(clColor = new TColorBox, "clWOP_T_COLOR");
        add(mmMemo = new TNMemo, "mmWOP_T_MEMO");
        add(beGroup = new TNButtonEdit, "beWOP_DEF_PATH_CHECKS");
        add(lLabel = new TNLabel, "lWOP_T_LABELLED");
        lLabel->setText("a label");
        add(edDup1 = new TNEdit, "edWOP_T_DUP");
        add(edDup2 = new TNEdit, "ed2WOP_T_DUP");
        add(edNew = new TNEdit, "edWOP_T_NEW");
        edNew->SetText("design value");
        resize(420, 620);
    }

    TNEdit *edHtml, *edEmpty, *edDup1, *edDup2, *edNew;
    TNCheckBox* chIcons;
    TRadioGroup* rgType;
    TNDateTimeEditor* deDate;
    TNTimeEditor* teTime;
    QSpinBox *seWidth, *seBad;
    TNSpinEdit* neRow;
    CalcEdit* ceFloat;
    TNComboBoxEx* cbDebt;
    QComboBox* cbScreen;
    TColorBox* clColor;
    TNMemo* mmMemo;
    TNButtonEdit* beGroup;
    TNLabel* lLabel;
};

class OptionForm : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        InstallOptionControls();
        exec({"insert into SEC_WORKSTATIONS (ID, NAME) values (1, 'Bar')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_EMPTY', 'not empty')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_DATE', '05.03.2024')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_TIME', '10:30:00')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_BADINT', 'abc')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_FLOAT', '2.5')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_COLOR', '255')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_MEMO', 'line one' || ascii_char(10) || 'line two')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_LABELLED', 'kept')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_DUP', 'same')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'HTML_EDITOR', '/usr/bin/editor')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'IS_RESTAURANT_FRONT', '4')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'TOOLBUTTON_WIDTH', '500')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'CACE_DEBT', '2')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'SCREEN_TYPE', null)",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'DEF_PATH_CHECKS', '12')"});
    }
};

TEST_F(OptionForm, ControlsShowReadAndSaveTheirOptions)
{
    OptionsForm form;
    showActive(form);
    TOptionManager m(1);
    m.SetOptionForm(&form);
    m.SetOptionsInForm();

    EXPECT_EQ(form.edHtml->Text(), "/usr/bin/editor");
    EXPECT_EQ(form.edEmpty->Text(), "not empty");
    EXPECT_TRUE(form.chIcons->Checked());                 // default "1"
    EXPECT_EQ(form.rgType->ItemIndex(), 4);
    EXPECT_TRUE(form.rgType->Button(4)->isChecked());
    EXPECT_EQ(form.deDate->EditValue(), Variant(QDate(2024, 3, 5)));
    EXPECT_DOUBLE_EQ(form.teTime->Time(), 10.5 / 24);
    EXPECT_EQ(form.seWidth->value(), 200);                // held to the spin edit's maximum
    EXPECT_EQ(form.seBad->value(), 33);                   // "abc" is no integer: the control keeps its value
    EXPECT_EQ(form.neRow->Value(), 30.0);
    EXPECT_DOUBLE_EQ(form.ceFloat->Value(), 2.5);
    EXPECT_EQ(form.cbDebt->currentText(), "Client");
    EXPECT_EQ(form.cbScreen->currentIndex(), 0);          // Null selects the first item
    EXPECT_EQ(form.clColor->Selected(), QColor(Qt::red));
    EXPECT_EQ(form.mmMemo->Text(), "line one\nline two");
    EXPECT_EQ(form.beGroup->Value(), Variant("12"));
    EXPECT_EQ(form.lLabel->text(), "a label");            // labels are not option controls
    EXPECT_EQ(form.edDup1->Text(), "same");
    EXPECT_EQ(form.edDup2->Text(), "same");
    EXPECT_EQ(form.edNew->Text(), "design value");        // no such option: the design value stays
    saveShot(form, "option_form_loaded");

    // The user changes the options.
    form.edHtml->setFocus();
    form.edHtml->selectAll();
    QTest::keyClicks(form.edHtml, "kate");
    form.edEmpty->SetText("");
    form.chIcons->setFocus();
    QTest::keyClick(form.chIcons, Qt::Key_Space);
    QTest::mouseClick(form.rgType->Button(1), Qt::LeftButton);
    form.deDate->SetEditValue(Variant(at(2025, 12, 31)));
    form.teTime->SetTime(8.25 / 24);
    form.seWidth->setValue(90);
    form.neRow->SetValue(44);
    form.ceFloat->SetValue(1234.75);
    form.cbDebt->setCurrentIndex(1);
    form.cbScreen->setCurrentIndex(1);
    form.clColor->SetSelected(QColor(0x12, 0x34, 0x56));  // not a listed colour
    form.mmMemo->SetText("only line");
    form.beGroup->SetValue(Variant::null());
    form.edDup2->SetText("second wins");
    ASSERT_EQ(form.edHtml->Text(), "kate");
    ASSERT_FALSE(form.chIcons->Checked());
    ASSERT_EQ(form.rgType->ItemIndex(), 1);
    saveShot(form, "option_form_changed");

    m.UpdateOptionsFromForm();
    m.UpdateOptions();

    // A date editor is read as a date, not as its displayed text.
    EXPECT_EQ(m.OptionByName("T_DATE")->Value().type(), Variant::Type::DateTime);
    EXPECT_EQ(m.OptionByName("T_LABELLED")->AsString(), "kept");

    auto other = openConnection();
    setMainConnection(other.get());
    TOptionManager saved(1);
    EXPECT_EQ(saved.OptionByName("HTML_EDITOR")->AsString(), "kate");
    EXPECT_TRUE(saved.OptionByName("T_EMPTY")->Value().isNull());
    EXPECT_EQ(saved.OptionByName("SHOW_TB_ICON")->AsString(), "0");
    EXPECT_EQ(saved.OptionByName("IS_RESTAURANT_FRONT")->AsInteger(), 1);
    EXPECT_EQ(saved.OptionByName("T_DATE")->AsString(), "31.12.2025");
    EXPECT_EQ(saved.OptionByName("T_TIME")->AsString(), "08:15:00");
    EXPECT_EQ(saved.OptionByName("TOOLBUTTON_WIDTH")->AsInteger(), 90);
    EXPECT_EQ(saved.OptionByName("T_BADINT")->AsInteger(), 33);  // the control's own value was read back
    EXPECT_EQ(saved.OptionByName("FRONT_GRID_ROW_HEIGHT")->AsInteger(), 44);
    EXPECT_DOUBLE_EQ(saved.OptionByName("T_FLOAT")->AsFloat(), 1234.75);
    EXPECT_EQ(saved.OptionByName("CACE_DEBT")->AsInteger(), 1);
    EXPECT_EQ(saved.OptionByName("SCREEN_TYPE")->AsInteger(), 1);
    EXPECT_EQ(saved.OptionByName("T_COLOR")->AsInteger(), 0x563412);
    EXPECT_EQ(saved.OptionByName("T_MEMO")->AsString(), "only line");
    EXPECT_TRUE(saved.OptionByName("DEF_PATH_CHECKS")->Value().isNull());
    EXPECT_EQ(saved.OptionByName("T_LABELLED")->AsString(), "kept");
    EXPECT_EQ(saved.OptionByName("T_DUP")->AsString(), "second wins");

    // A second form shows what was saved, the unlisted colour included.
    OptionsForm again;
    saved.SetOptionForm(&again);
    saved.SetOptionsInForm();
    EXPECT_EQ(again.clColor->Selected(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(again.rgType->ItemIndex(), 1);
    EXPECT_EQ(again.cbDebt->currentText(), "Employee");
    EXPECT_EQ(again.deDate->EditValue(), Variant(QDate(2025, 12, 31)));
    EXPECT_EQ(again.edDup1->Text(), "second wins");
    setMainConnection(db.get());
}

TEST_F(OptionForm, ControlTableByClass)
{
    // Classes that carry no option value are not read and not written.
    TNLabel label;
    QWidget plain;
    Variant v = "untouched";
    EXPECT_FALSE(ReadOptionControl(&label, v));
    EXPECT_FALSE(ReadOptionControl(&plain, v));
    EXPECT_FALSE(WriteOptionControl(&label, "x"));
    EXPECT_EQ(v, Variant("untouched"));

    // A check box takes a Boolean as it is and anything else by whether it equals 1; the library's
    // check box runs its click event as well.
    TNCheckBox check;
    int clicks = 0;
    check.OnClick = [&](QObject*) { ++clicks; };
    QCheckBox plainCheck;
    for (const auto& [value, checked] : std::vector<std::pair<Variant, bool>>{
             {true, true}, {false, false}, {"1", true}, {"0", false}, {"2", false}, {1, true}, {Variant::null(), false}}) {
        SCOPED_TRACE(value.debugText().toStdString());
        check.SetChecked(!checked);
        plainCheck.setChecked(!checked);
        clicks = 0;
        ASSERT_TRUE(WriteOptionControl(&check, value));
        ASSERT_TRUE(WriteOptionControl(&plainCheck, value));
        EXPECT_EQ(check.Checked(), checked);
        EXPECT_EQ(plainCheck.isChecked(), checked);
        EXPECT_EQ(clicks, 1);
        ASSERT_TRUE(ReadOptionControl(&check, v));
        EXPECT_EQ(v, Variant(checked ? 1 : 0));
        ASSERT_TRUE(ReadOptionControl(&plainCheck, v));
        EXPECT_EQ(v, Variant(checked ? 1 : 0));
    }

    // A spin edit whose limits are equal has none.
    QSpinBox spin;
    spin.setRange(0, 0);
    ASSERT_TRUE(WriteOptionControl(&spin, "1500"));
    EXPECT_EQ(spin.value(), 1500);

    // Date and time editors are never read as text, and Null empties them.
    TNDateTimeEditor date;
    ASSERT_TRUE(WriteOptionControl(&date, Variant::null()));
    ASSERT_TRUE(ReadOptionControl(&date, v));
    EXPECT_TRUE(v.isNull());
    TNTimeEditor time;
    ASSERT_TRUE(WriteOptionControl(&time, "23:59:00"));
    ASSERT_TRUE(ReadOptionControl(&time, v));
    EXPECT_EQ(v.type(), Variant::Type::DateTime);

    // A value combo without the value keeps its selection; Null selects the item whose value is Null.
    TNComboBoxEx combo;
    combo.SetTextWithValues("All->null\nIncome->0");
    combo.setCurrentIndex(1);
    ASSERT_TRUE(WriteOptionControl(&combo, "7"));
    EXPECT_EQ(combo.currentIndex(), 1);
    ASSERT_TRUE(WriteOptionControl(&combo, Variant::null()));
    ASSERT_TRUE(ReadOptionControl(&combo, v));
    EXPECT_TRUE(v.isNull());
}

}  // namespace
