// Date and time editors, the date-time picker and the splitters.
#include "NDateTimeEditor.h"
#include "NDateTimePicker.h"
#include "NEdits.h"
#include "NSplitters.h"
#include "WidgetTestUtil.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
class RussianLocale {
public:
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() { QLocale::setDefault(QLocale::c()); }
};

double days(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return qDateTimeToDays(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}
}  // namespace

TEST(DateTimeEditors, HouseSettings)
{
    TNDateTimeEditor date;
    EXPECT_EQ(date.width(), 186);
    EXPECT_EQ(date.Kind(), dtDate);
    EXPECT_TRUE(date.WeekNumbers());
    EXPECT_EQ(date.ClearKey(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(date.DateButtons(), btnClear | btnNow | btnToday);
    EXPECT_FALSE(date.SaveTime());
    EXPECT_FALSE(date.ShowTime());
    EXPECT_TRUE(date.IsNull());
    EXPECT_EQ(date.Date(), NullDate);

    TNTimeEditor time;
    EXPECT_EQ(time.width(), 186);
    EXPECT_EQ(time.BorderStyle(), ebs3D);
    EXPECT_EQ(time.ClearKey(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_TRUE(time.IsNull());
}

TEST(DateTimeEditors, TypedValuesAndCtrlDClearsToNull)
{
    RussianLocale ru;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* date = new TNDateTimeEditor(&form);
    auto* time = new TNTimeEditor(&form);
    auto* other = new TNEdit(&form);
    layout->addWidget(date);
    layout->addWidget(time);
    layout->addWidget(other);
    int dateChanges = 0;
    date->OnEditValueChanged = [&](QObject*) { ++dateChanges; };
    showActive(form);

    date->setFocus();
    QTest::keyClicks(date, "14.03.2024");
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->EditValue(), Variant::fromDateTime(days(2024, 3, 14)));
    EXPECT_EQ(date->text(), QStringLiteral("14.03.2024"));
    time->setFocus();
    QTest::keyClicks(time, "9:05");
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_EQ(time->text(), QStringLiteral("09:05:00"));
    // Up steps the section under the caret.
    time->setCursorPosition(4);
    QTest::keyClick(time, Qt::Key_Up);
    EXPECT_EQ(time->text(), QStringLiteral("09:06:00"));
    saveShot(form, QStringLiteral("date-editors"));

    // Text that is no date comes back as the value was.
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "31.02.2024");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(date->text(), QStringLiteral("14.03.2024"));

    for (DateTimeEditBase* editor : {static_cast<DateTimeEditBase*>(date), static_cast<DateTimeEditBase*>(time)}) {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(editor->EditValue().isNull());
        EXPECT_TRUE(editor->text().isEmpty());
    }
    EXPECT_EQ(dateChanges, 2);
    EXPECT_EQ(date->Date(), NullDate);
}

TEST(DateTimeEditors, KindSwitchesTheTimePart)
{
    RussianLocale ru;
    QWidget form;
    auto* date = new TNDateTimeEditor(&form);
    showActive(form);
    date->SetKind(dtDateTime);
    EXPECT_TRUE(date->ShowTime());
    EXPECT_TRUE(date->SaveTime());
    date->setFocus();
    QTest::keyClicks(date, "01.02.2024 13:45");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(date->EditValue().toDateTime(), days(2024, 2, 1, 13, 45));
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2024 13:45:00"));

    date->SetKind(42);  // ignored
    EXPECT_EQ(date->Kind(), dtDateTime);
    date->SetKind(dtDate);
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2024"));
    // A date entered now is saved without the time.
    date->selectAll();
    QTest::keyClicks(date, "02.02.2024");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(date->EditValue().toDateTime(), days(2024, 2, 2));
}

TEST(DateTimeEditors, CalendarDropDownWithItsButtons)
{
    RussianLocale ru;
    QWidget form;
    auto* date = new TNDateTimeEditor(&form);
    date->SetEditValue(Variant::fromDateTime(days(2024, 5, 20)));
    showActive(form);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QFrame* popup = date->PopupWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    auto* calendar = popup->findChild<QCalendarWidget*>(QStringLiteral("Calendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 20));
    for (const char* name : {"btnClear", "btnNow", "btnToday"})
        EXPECT_NE(popup->findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
    saveShot(*popup, QStringLiteral("date-editor-calendar"));

    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("btnToday")), Qt::LeftButton);
    EXPECT_EQ(date->EditValue().toDateTime(), qDateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0))));
    date->DropDown();
    QTest::mouseClick(date->PopupWindow()->findChild<QPushButton*>(QStringLiteral("btnClear")), Qt::LeftButton);
    EXPECT_TRUE(date->IsNull());
}

TEST(DateTimeEditors, PickerAtNullDateIsNull)
{
    RussianLocale ru;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* picker = new TNDateTimePicker(&form);
    auto* time = new TNDateTimePicker(&form);
    layout->addWidget(picker);
    layout->addWidget(time);
    picker->SetNullText(QStringLiteral("(none)"));
    EXPECT_EQ(picker->NullDate(), 0);
    EXPECT_EQ(picker->Value(), Variant::fromDateTime(days(QDate::currentDate().year(), QDate::currentDate().month(),
                                                          QDate::currentDate().day())));
    picker->Clear();
    EXPECT_TRUE(picker->IsNull());
    EXPECT_TRUE(picker->Value().isNull());
    showActive(form);
    EXPECT_EQ(picker->text(), QStringLiteral("(none)"));

    picker->SetValue(Variant::fromDateTime(days(2023, 12, 31, 10)));
    EXPECT_EQ(picker->text(), QStringLiteral("31.12.2023"));
    EXPECT_EQ(picker->Value(), Variant::fromDateTime(days(2023, 12, 31)));
    // Stepping down from the first real day reaches the empty state.
    picker->SetNullDate(days(2023, 12, 30));
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_TRUE(picker->Value().isNull());
    EXPECT_EQ(picker->text(), QStringLiteral("(none)"));

    time->SetKind(dtkTime);
    time->SetValue(Variant::fromDateTime(days(2024, 1, 1, 8, 30)));
    EXPECT_FALSE(time->IsNull());
    EXPECT_EQ(time->text(), QStringLiteral("08:30:00"));
    time->Clear();
    EXPECT_TRUE(time->Value().isNull());
    picker->SetValue(Variant::fromDateTime(days(2024, 6, 1)));
    saveShot(form, QStringLiteral("date-time-picker"));
}

TEST(DateTimeEditors, SplittersMinimiseRestoreAndRefuse)
{
    QWidget form;
    form.resize(400, 200);
    auto* layout = new QVBoxLayout(&form);
    auto* splitter = new TNNetscapeSplitter(Qt::Horizontal, &form);
    splitter->setObjectName(QStringLiteral("grpSplit"));
    layout->addWidget(splitter);
    auto* left = new QLabel(QStringLiteral("groups"), splitter);
    auto* right = new QLabel(QStringLiteral("records"), splitter);
    left->setFrameShape(QFrame::Box);
    right->setFrameShape(QFrame::Box);
    left->setMinimumSize(1, 1);  // panes as small as the splitter lets them be
    right->setMinimumSize(1, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    showActive(form);
    splitter->setSizes({150, 230});
    const int start = splitter->Position();
    EXPECT_GT(start, 100);
    saveShot(form, QStringLiteral("splitter-netscape"));

    splitter->SetMaximized(true);
    EXPECT_EQ(splitter->sizes().value(1), 0);
    EXPECT_EQ(splitter->RestorePos(), start);
    splitter->SetMaximized(false);
    EXPECT_EQ(splitter->Position(), start);

    // The button in the handle minimises the first pane and brings it back.
    auto* handle = static_cast<NSplitterHandle*>(splitter->handle(1));
    const QPoint button = handle->buttonRect().center();
    QTest::mouseClick(handle, Qt::LeftButton, {}, button);
    EXPECT_TRUE(splitter->Minimized());
    EXPECT_EQ(splitter->Position(), 0);
    QTest::mouseClick(handle, Qt::LeftButton, {}, button);
    EXPECT_FALSE(splitter->Minimized());
    EXPECT_EQ(splitter->Position(), start);

    // Dragging keeps MinSize and asks OnCanResize.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseMove(handle, QPoint(-140, 5));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-140, 5));
    EXPECT_EQ(splitter->Position(), splitter->MinSize());
    splitter->OnCanResize = [](QObject*, int& newSize, bool& accept) { accept = newSize < 200; };
    EXPECT_FALSE(splitter->MoveTo(250));
    EXPECT_EQ(splitter->Position(), splitter->MinSize());
    EXPECT_TRUE(splitter->MoveTo(120));
    EXPECT_EQ(splitter->Position(), 120);
}
