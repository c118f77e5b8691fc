// The expression evaluator, the calculator window and the calculator edit.
#include "CalcEdit.h"
#include "DisplayFormat.h"
#include "NButtons.h"
#include "NMemo.h"
#include "calc.h"
#include "uCALC.h"
#include "WidgetTestUtil.h"

#include <QClipboard>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
std::int64_t eval(const char* text)
{
    return CalcExpression(QString::fromUtf8(text)).toCurrencyRaw();
}
}  // namespace

TEST(Calculator, ExpressionValues)
{
    const struct {
        const char* text;
        std::int64_t tenThousandths;
    } cases[] = {
        {"2+3*4", 140000},
        {"(2+3)*4", 200000},
        {"10/4", 25000},
        {"-3*-2", 60000},
        {"1/3", 3333},
        {"2/3", 6667},
        {"", 0},
        {"abc", 0},    // text starting with a letter reads as 0
        {"1+x", 10000},
        {"(1+2", 30000},  // the missing parenthesis is not reported
        {"2(3)", 20000},  // what follows a complete sum is ignored
        {" 7 - 2 - 1 ", 40000},
        {"8/2/2", 20000},
        {"+5", 50000},
        {"1.5+1,5", 30000},
        {"0.00005", 0},   // halves round to even
        {"0.00015", 2},
        {"-0.00015", -2},
        {"0.1*0.00125", 1},  // 0.000125 rounds to even 0.0001
        {"1e3/8", 1250000},
        {"922337203685477.5807", 9223372036854775807LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.text), c.tenThousandths) << c.text;
        EXPECT_EQ(CalcExpression(QString::fromUtf8(c.text)).type(), Variant::Type::Currency);
    }
}

TEST(Calculator, MalformedExpressionsRaise)
{
    for (const char* text : {"--5", "12a", "1 2", "2*)", "1..2"}) EXPECT_THROW(eval(text), EConvertError) << text;
    try {
        eval("12a");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
    EXPECT_THROW(eval("1/0"), EZeroDivide);
    EXPECT_THROW(eval("1/(2-2)"), EZeroDivide);
    EXPECT_THROW(eval("922337203685477*10"), EOverflow);
    EXPECT_THROW(eval("922337203685477.5807+1"), EOverflow);
    EXPECT_THROW(eval("1e40"), EOverflow);
}

TEST(Calculator, DecimalCommaLocale)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(eval("1.5+1,5"), 30000);
    EXPECT_EQ(CurrToStr(25000), QStringLiteral("2,5"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CurrToStr(-12345678), QStringLiteral("-1234.5678"));
    EXPECT_EQ(CurrToStr(50000), QStringLiteral("5"));
}

TEST(Calculator, WindowKeysAndOkHandsBackTheValue)
{
    TfCALC calc;
    EXPECT_EQ(calc.edNum->Text(), QStringLiteral("0"));
    calc.show();
    showActive(calc);
    QTest::mouseClick(calc.bt2, Qt::LeftButton);
    QTest::mouseClick(calc.btPlus, Qt::LeftButton);
    QTest::mouseClick(calc.bt3, Qt::LeftButton);
    EXPECT_EQ(calc.Text(), QStringLiteral("2+3"));
    saveShot(calc, QStringLiteral("calculator-window"));
    QTest::mouseClick(calc.btOk, Qt::LeftButton);
    // OK evaluates: a number field gets "5", never "2+3".
    EXPECT_EQ(calc.result(), mrOk);
    EXPECT_EQ(calc.Text(), QStringLiteral("5"));

    calc.SetText(QStringLiteral("0"));
    calc.show();
    showActive(calc);
    QTest::keyClicks(&calc, "12*3");
    QTest::keyClick(&calc, Qt::Key_Backspace);
    QTest::keyClicks(&calc, "4,5");
    EXPECT_EQ(calc.Text(), QStringLiteral("12*4,5"));
    QTest::keyClick(&calc, Qt::Key_Return, Qt::ControlModifier);  // "=" only
    EXPECT_EQ(calc.Text(), QStringLiteral("54"));
    EXPECT_TRUE(calc.isVisible());
    QTest::mouseClick(calc.btClear, Qt::LeftButton);
    EXPECT_EQ(calc.Text(), QStringLiteral("0"));
    QTest::keyClicks(&calc, "7/2");
    QTest::keyClick(&calc, Qt::Key_Return);
    EXPECT_FALSE(calc.isVisible());
    EXPECT_EQ(calc.result(), mrOk);
    EXPECT_EQ(calc.Text(), QStringLiteral("3.5"));

    calc.show();
    showActive(calc);
    QTest::keyClick(&calc, Qt::Key_Escape);
    EXPECT_EQ(calc.result(), mrCancel);
}

TEST(Calculator, WindowShowsErrorsAndStaysOpen)
{
    TfCALC calc;
    calc.SetText(QStringLiteral("1/0"));
    calc.show();
    showActive(calc);
    MessageBoxCatcher boxes;
    QTimer::singleShot(0, calc.btOk, [&] { QTest::mouseClick(calc.btOk, Qt::LeftButton); });
    ASSERT_TRUE(boxes.waitForBox());
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Floating point division by zero"));
    EXPECT_TRUE(calc.isVisible());
    EXPECT_EQ(calc.Text(), QStringLiteral("1/0"));

    // The line holds at most 32 characters.
    calc.SetText(QString(40, QLatin1Char('1')));
    EXPECT_EQ(calc.Text().size(), 32);
    QTest::keyClick(&calc, Qt::Key_5);
    EXPECT_EQ(calc.Text().size(), 32);
}

TEST(Calculator, DisplayFormats)
{
    const QString house = QStringLiteral("### ### ##0.00####;-### ### ##0.00####;0");
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"### ### ##0.00####", 1234567.5, "1 234 567.50"},
        {"### ### ##0.00####", 5, "5.00"},
        {"### ### ##0.00####", 0.123456, "0.123456"},
        {"### ### ##0;0", 1234, "1 234"},
        {"0", 12.6, "13"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromLatin1(c.format), c.value), QString::fromUtf8(c.text)) << c.format;
    EXPECT_EQ(formatFloat(house, -1500.25), QStringLiteral("-1 500.25"));
    EXPECT_EQ(formatFloat(house, 0), QStringLiteral("0"));
}

TEST(Calculator, CalcEditRefusesKeysBeyondItsMaximum)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new CalcEdit(&form);
    layout->addWidget(edit);
    EXPECT_EQ(edit->DecimalPlaces(), 6);
    EXPECT_EQ(edit->MaxValue(), 999999999999.999999);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));  // the display format's zero section while not focused
    edit->SetMaxValue(1000);
    edit->SetValue(999);
    showActive(form);
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("999"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(edit->text(), QStringLiteral("999"));
    QTest::keyClicks(edit, ".5x");
    EXPECT_EQ(edit->text(), QStringLiteral("999.5"));
    // Replacing the selection: the prospective value counts, not the current one.
    edit->selectAll();
    QTest::keyClicks(edit, "1000");
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1200"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    QApplication::clipboard()->setText(QStringLiteral("750"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("750"));

    edit->SetReadOnly(true);
    EXPECT_EQ(edit->palette().color(QPalette::Base), clInactiveBorder());
}

TEST(Calculator, LinkedEditsKeepTheProductWithinTheSum)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* quantity = new CalcEdit(&form);
    auto* price = new CalcEdit(&form);
    auto* sum = new CalcEdit(&form);
    for (CalcEdit* e : {quantity, price, sum}) layout->addWidget(e);
    sum->SetMaxValue(1000000000000.0);
    quantity->AddLink(price, sum);
    EXPECT_EQ(price->Links().size(), 1);
    quantity->SetValue(1000);
    price->SetValue(100000000);  // product 1e11
    showActive(form);

    price->setFocus();
    price->end(false);
    QTest::keyClick(price, Qt::Key_0);  // 1e12: allowed
    EXPECT_EQ(price->text(), QStringLiteral("1000000000"));
    QTest::keyClick(price, Qt::Key_1);  // above the sum's maximum
    EXPECT_EQ(price->text(), QStringLiteral("1000000000"));
    QTest::keyClick(price, Qt::Key_Tab);

    quantity->setFocus();
    quantity->end(false);
    QTest::keyClick(quantity, Qt::Key_5);
    EXPECT_EQ(quantity->text(), QStringLiteral("1000"));
    quantity->selectAll();
    QTest::keyClick(quantity, Qt::Key_7);
    EXPECT_EQ(quantity->text(), QStringLiteral("7"));
}

TEST(Calculator, DropDownCalculatorKeysAreChecked)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new CalcEdit(&form);
    layout->addWidget(edit);
    edit->SetMaxValue(1000);
    showActive(form);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F2);
    PopupCalculator* calc = edit->Calculator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc));
    QTest::keyClicks(calc, "50*");
    EXPECT_EQ(calc->PendingOperator(), QLatin1Char('*'));
    EXPECT_EQ(double(edit->Memory), 50.0);
    QTest::keyClicks(calc, "2");
    QTest::keyClicks(calc, "1");  // 21 * 50 = 1050: refused
    EXPECT_EQ(calc->DisplayText(), QStringLiteral("2"));
    saveShot(*calc, QStringLiteral("calculator-edit-dropdown"));
    QTest::keyClicks(calc, "0=");  // 20 * 50 = 1000
    EXPECT_EQ(calc->DisplayText(), QStringLiteral("1000"));
    EXPECT_EQ(double(edit->Memory), 1000.0);
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(edit->Value(), 1000);
    QTest::keyClick(edit, Qt::Key_Tab);
    saveShot(form, QStringLiteral("calculator-edit"));
}
