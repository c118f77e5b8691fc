// The message component on the offscreen platform: message texts in the dialog or report language,
// captions through DLG_MSG_GET, the built dialog (buttons, default and cancel, icon, wrapping, the
// detail pane) and the modal results of keys, clicks and the close box, and the copied text.

#include "DbFixture.h"
#include "DataSource.h"
#include "IBDataSet.h"
#include "NDBDialogs.h"
#include "QueryLayer.h"
#include "WidgetTestUtil.h"
#include "uFireData.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DialogsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TNDBDialogs::ResetButtonWidths();
        tr = std::make_unique<TIBTransaction>();
        tr->Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        tr->setDefaultDatabase(db.get());
        dlg = std::make_unique<TNDBDialogs>();
        dlg->SetupCaptionQuery(db.get(), tr.get());
        dlg->LngID = 3;
    }
    void TearDown() override
    {
        SetFireData(nullptr);
        dlg.reset();
        tr.reset();
        DbTest::TearDown();
    }

    // Loads the start-up cache from this test's database.
    void loadCache()
    {
        ASSERT_TRUE(folder.isValid());
        QFile f(folder.filePath(QStringLiteral("nelvo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << "[connection]\ndb=" << testDb.path() << "\nlogin=SYSDBA\n";
        f.close();
        const QString saved = QDir::currentPath();
        QDir::setCurrent(folder.path());
        ASSERT_TRUE(cache.Init());
        QDir::setCurrent(saved);
        SetFireData(&cache);
    }

    // Runs op while act answers the modal dialog it opens.
    template <typename Op>
    auto answered(std::function<void(TMessageForm*)> act, Op op)
    {
        bool acted = false;
        std::function<void()> poll;
        poll = [&] {
            auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible()) {
                QTimer::singleShot(5, poll);
                return;
            }
            acted = true;
            act(form);
        };
        QTimer::singleShot(0, poll);
        auto result = op();
        EXPECT_TRUE(acted);
        return result;
    }

    QTemporaryDir folder;
    TFireData cache;
    std::unique_ptr<TIBTransaction> tr;
    std::unique_ptr<TNDBDialogs> dlg;
};

QPushButton* button(TMessageForm& f, const char* name) { return f.findChild<QPushButton*>(QString::fromLatin1(name)); }

TEST_F(DialogsTest, MessagesComeInTheDialogLanguageOrBeforeALoginInTheReportLanguage)
{
    EXPECT_EQ(dlg->GetMessage("error"), "error");  // no cache yet
    exec({"insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'emptytext', null)"});
    loadCache();
    dlg->LngID = 0;
    dlg->ReportLngID = 3;
    EXPECT_EQ(dlg->GetMessage("error"), "Database error");
    EXPECT_EQ(dlg->GetMessage("nosuchkey"), "nosuchkey");
    EXPECT_EQ(dlg->GetMessage("emptytext"), "emptytext");
    dlg->LngID = 2;
    EXPECT_EQ(dlg->GetMessage("error"), "Помилка під час роботи з базою даних");
    dlg->LngID = 4;  // a language without texts
    EXPECT_EQ(dlg->GetMessage("error"), "error");
}

TEST_F(DialogsTest, CaptionsAreReadThroughTheQueryEachTime)
{
    EXPECT_EQ(dlg->GetMsg("SMsgDlgYes"), "&Yes");
    dlg->LngID = 2;
    EXPECT_EQ(dlg->GetMsg("SMsgDlgYes"), "&Так");
    dlg->LngID = 0;  // before a login: the report language of the global options (Russian)
    EXPECT_EQ(dlg->GetMsg("SMsgDlgYes"), "&Да");
    EXPECT_EQ(dlg->GetMsg("SMsgDlgNothing"), "SMsgDlgNothing");
    EXPECT_FALSE(dlg->DataSource->DataSet()->Active());

    exec({"update LNG_DIALOGS set MSG_VALUE = 'Achtung' where LNG_ID = 3 and MSG_ID = 'SMsgDlgWarning'"});
    dlg->LngID = 3;
    EXPECT_EQ(dlg->CreateMessageDialog("m", "", mtWarning, {mbOK})->windowTitle(), "Achtung");

    TNDBDialogs unset;
    EXPECT_THROW(unset.GetMsg("SMsgDlgYes"), std::logic_error);
}

TEST_F(DialogsTest, ButtonsIconAndMessageLayout)
{
    auto f = dlg->CreateMessageDialog("Save the changes?", "", mtConfirmation, {mbCancel, mbNo, mbYes});
    EXPECT_EQ(f->windowTitle(), "Confirm");
    QPushButton* yes = button(*f, "Yes");
    QPushButton* no = button(*f, "No");
    QPushButton* cancel = button(*f, "Cancel");
    ASSERT_TRUE(yes && no && cancel);
    EXPECT_EQ(yes->text(), "&Yes");
    EXPECT_LT(yes->x(), no->x());
    EXPECT_LT(no->x(), cancel->x());
    EXPECT_EQ(yes->width(), cancel->width());
    EXPECT_EQ(yes->y(), cancel->y());
    EXPECT_TRUE(yes->isDefault());
    EXPECT_EQ(f->cancelButton, cancel);
    EXPECT_EQ(button(*f, "Detail"), nullptr);
    EXPECT_EQ(f->detailMemo, nullptr);
    ASSERT_NE(f->image, nullptr);
    EXPECT_EQ(f->image->size(), QSize(32, 32));
    // A one-line message beside the icon: the text area is still 32 pixels high.
    EXPECT_GE(yes->y(), f->image->y() + 32);
    EXPECT_EQ(f->message->objectName(), "Message");
    EXPECT_GT(f->message->x(), f->image->x() + 32);
    // Centred button group.
    EXPECT_NEAR(yes->x() - 0, f->width() - (cancel->x() + cancel->width()), 1);

    // OK is default and cancel button at once; without OK and Cancel, Yes and No.
    auto ok = dlg->CreateMessageDialog("Done", "", mtInformation, {mbOK});
    EXPECT_TRUE(button(*ok, "OK")->isDefault());
    EXPECT_EQ(ok->cancelButton, button(*ok, "OK"));
    auto yesNo = dlg->CreateMessageDialog("Delete?", "", mtWarning, {mbYes, mbNo});
    EXPECT_EQ(yesNo->cancelButton, button(*yesNo, "No"));

    // A custom dialog has the application's title and no icon.
    QApplication::setApplicationDisplayName("nelvo");
    auto custom = dlg->CreateMessageDialog("Hello", "", mtCustom, {mbOK});
    EXPECT_EQ(custom->windowTitle(), "nelvo");
    EXPECT_EQ(custom->image, nullptr);

    // A message wider than half the screen wraps.
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    auto wide = dlg->CreateMessageDialog(QString("word ").repeated(200), "", mtError, {mbOK});
    EXPECT_LE(wide->message->width(), halfScreen);
    EXPECT_GT(wide->message->height(), 3 * wide->message->fontMetrics().height());
}

TEST_F(DialogsTest, DetailPaneGrowsAndShrinksTheDialog)
{
    const int plain = dlg->CreateMessageDialog("Cannot insert", "", mtError, {mbOK})->height();
    auto f = dlg->CreateMessageDialog("Cannot insert", "violation of PRIMARY or UNIQUE KEY constraint", mtError, {mbOK});
    QPushButton* detail = button(*f, "Detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), "Details>>");
    const int first = f->height();
    EXPECT_EQ(first, plain + detail->height() + 10);
    EXPECT_GE(detail->y(), button(*f, "OK")->y() + button(*f, "OK")->height());
    ASSERT_NE(f->detailMemo, nullptr);
    EXPECT_TRUE(f->detailMemo->isReadOnly());
    EXPECT_EQ(f->detailMemo->toPlainText(), "violation of PRIMARY or UNIQUE KEY constraint");
    EXPECT_GE(f->detailMemo->y(), first);  // out of sight

    showActive(*f);
    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_EQ(detail->text(), "Details<<");
    EXPECT_EQ(f->height(), first + 100);
    EXPECT_LE(f->detailMemo->geometry().bottom(), f->height());
    saveShot(*f, "NDBDialogs_detail_open");
    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_EQ(detail->text(), "Details>>");
    EXPECT_EQ(f->height(), first);
    f->toggleDetail();
    f->toggleDetail();
    EXPECT_EQ(f->height(), first);
    EXPECT_TRUE(f->isVisible());  // the detail button does not close the dialog
}

TEST_F(DialogsTest, OkOnlyDialogsAnswerTrueForEnterAndEscapeAndFalseForTheCloseBox)
{
    using Act = std::function<void(TMessageForm*)>;
    const Act enter = [](TMessageForm* f) { QTest::keyClick(f, Qt::Key_Return); };
    const Act escape = [](TMessageForm* f) { QTest::keyClick(f, Qt::Key_Escape); };
    const Act closeBox = [](TMessageForm* f) { f->close(); };

    EXPECT_TRUE(answered(enter, [&] { return dlg->Error("Error text", "server text"); }));
    EXPECT_TRUE(answered(escape, [&] { return dlg->Warning("Warning text"); }));
    EXPECT_FALSE(answered(closeBox, [&] { return dlg->Information("Information text"); }));
    EXPECT_EQ(answered(closeBox, [&] { return dlg->MsgDlg("m", "", mtError, {mbOK}); }), mrCancel);
}

TEST_F(DialogsTest, QuestionsReturnTheButtonsModalResult)
{
    using Act = std::function<void(TMessageForm*)>;
    const auto click = [](const char* name) -> Act {
        return [name](TMessageForm* f) { QTest::mouseClick(button(*f, name), Qt::LeftButton); };
    };
    const Act enter = [](TMessageForm* f) { QTest::keyClick(f, Qt::Key_Return); };
    const Act escape = [](TMessageForm* f) { QTest::keyClick(f, Qt::Key_Escape); };
    const Act closeBox = [](TMessageForm* f) { f->close(); };

    EXPECT_EQ(answered(click("Yes"), [&] { return dlg->SaveConfirm("Save?"); }), mrYes);
    EXPECT_EQ(answered(click("No"), [&] { return dlg->SaveConfirm("Save?"); }), mrNo);
    EXPECT_EQ(answered(escape, [&] { return dlg->SaveConfirm("Save?"); }), mrCancel);
    EXPECT_EQ(answered(closeBox, [&] { return dlg->SaveConfirm("Save?"); }), mrCancel);
    EXPECT_TRUE(answered(enter, [&] { return dlg->Confirm("Delete?"); }));
    EXPECT_FALSE(answered(escape, [&] { return dlg->Confirm("Delete?"); }));  // Escape presses No
    EXPECT_TRUE(answered(click("Yes"), [&] { return dlg->WarningConfirm("Really?"); }));
    EXPECT_EQ(answered(click("Retry"), [&] { return dlg->MsgDlg("Printer", "", mtError, {mbAbort, mbRetry, mbIgnore}); }),
              mrRetry);
}

TEST_F(DialogsTest, CtrlCCopiesTheDialogAsText)
{
    auto f = dlg->CreateMessageDialog("Delete the record?", "detail text", mtConfirmation, {mbYes, mbNo});
    showActive(*f);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(f.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    QTest::keyClick(f.get(), Qt::Key_C, Qt::ControlModifier);
    const QString d = "---------------------------\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              d + "Confirm\r\n" + d + "Delete the record?\r\n" + d + "Yes   No   \r\n" + d);

    // Also while the detail memo has the focus.
    QGuiApplication::clipboard()->setText("before");
    f->detailMemo->setFocus();
    QTest::keyClick(f->detailMemo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(d + "Confirm"));
}

TEST_F(DialogsTest, ButtonWidthsAreMeasuredOncePerKind)
{
    auto first = dlg->CreateMessageDialog("m", "", mtConfirmation, {mbYes, mbNo});
    const int width = button(*first, "Yes")->width();
    exec({"update LNG_DIALOGS set MSG_VALUE = 'A much longer caption than before' where MSG_ID = 'SMsgDlgYes'"});
    auto second = dlg->CreateMessageDialog("m", "", mtConfirmation, {mbYes, mbNo});
    EXPECT_EQ(button(*second, "Yes")->text(), "A much longer caption than before");
    EXPECT_EQ(button(*second, "Yes")->width(), width);
    TNDBDialogs::ResetButtonWidths();
    auto third = dlg->CreateMessageDialog("m", "", mtConfirmation, {mbYes, mbNo});
    EXPECT_GT(button(*third, "Yes")->width(), width);
}

}  // namespace
