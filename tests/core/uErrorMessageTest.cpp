// The error window on the offscreen platform: its components, the detail toggle, the modal showing
// and the translated captions.

#include "AppState.h"
#include "DbFixture.h"
#include "NExceptions.h"
#include "TestDb.h"
#include "uErrorMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ErrorWindow, DetailToggleMovesTheButtonsAndResizesTheWindow)
{
    TfErrorMessage w;
    w.setError(QStringLiteral("Database error"), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(w.windowTitle(), "Error");
    EXPECT_EQ(w.size(), QSize(525, 100));
    EXPECT_EQ(w.lErrorMsg->text(), "Database error");
    EXPECT_EQ(w.lErrorMsg->geometry(), QRect(80, 16, 439, 41));
    EXPECT_EQ(w.imError->geometry(), QRect(8, 16, 65, 57));
    EXPECT_TRUE(w.btShowDt->isVisible());
    EXPECT_EQ(w.btShowDt->text(), "Show detail");
    EXPECT_FALSE(w.mDt->isVisible());
    EXPECT_TRUE(w.mDt->isReadOnly());
    EXPECT_EQ(w.btOK->geometry(), QRect(442, 69, 75, 25));
    EXPECT_EQ(w.btShowDt->geometry(), QRect(361, 69, 75, 25));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(w.btShowDt, Qt::LeftButton);
        EXPECT_TRUE(w.mDt->isVisible());
        EXPECT_EQ(w.mDt->geometry(), QRect(8, 100, 509, 138));
        EXPECT_EQ(w.mDt->toPlainText(), "violation of PRIMARY or UNIQUE KEY constraint");
        EXPECT_EQ(w.btOK->y(), 243);
        EXPECT_EQ(w.btShowDt->y(), 243);
        // The OK button's bottom edge plus 8 pixels of margin below it.
        EXPECT_EQ(w.size(), QSize(525, 276));
        if (round == 0) w.grab().save(testOutputDir() + QStringLiteral("/error-window-detail.png"));

        QTest::mouseClick(w.btShowDt, Qt::LeftButton);
        EXPECT_FALSE(w.mDt->isVisible());
        EXPECT_EQ(w.btOK->y(), 69);
        EXPECT_EQ(w.btShowDt->y(), 69);
        EXPECT_EQ(w.size(), QSize(525, 100));
    }

    // OK ends the window with the OK result.
    QSignalSpy accepted(&w, &QDialog::accepted);
    QTest::mouseClick(w.btOK, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(ErrorWindow, NoDetailButtonWithoutDetail)
{
    TfErrorMessage w;
    w.setError(QStringLiteral("error"), QString());
    w.show();
    EXPECT_FALSE(w.btShowDt->isVisible());
    EXPECT_TRUE(w.btOK->isVisible());
}

TEST(ErrorWindow, ShowErrorIsModalAndEndsWithOK)
{
    QString seenMessage;
    bool sawDetailButton = false;
    int tries = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TfErrorMessage*>(QApplication::activeModalWidget());
        if (!w) {
            // Never leave the test waiting on a window that did not come.
            if (++tries > 500) QApplication::exit();
            return;
        }
        seenMessage = w->lErrorMsg->text();
        sawDetailButton = w->btShowDt->isVisible();
        w->btOK->click();
    });
    closer.start();
    TfErrorMessage::ShowError(QStringLiteral("erPK_T_A"), QStringLiteral("violation of PRIMARY"));
    closer.stop();
    EXPECT_EQ(seenMessage, "erPK_T_A");
    EXPECT_TRUE(sawDetailButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class ErrorWindowTranslation : public DbTest {};

TEST_F(ErrorWindowTranslation, LoadTranslateTakesTheDialogLanguage)
{
    SetDialogLanguage(1);
    TfErrorMessage::LoadTranslate();
    EXPECT_EQ(TfErrorMessage::windowCaption(), QStringLiteral("Ошибка"));
    EXPECT_EQ(TfErrorMessage::detailCaption(), QStringLiteral("Подробнее"));
    TfErrorMessage w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ошибка"));
    EXPECT_EQ(w.btShowDt->text(), QStringLiteral("Подробнее"));

    // A language without these texts keeps the ones already loaded.
    exec({QStringLiteral("insert into LNG_LANGUAGES (ID, CODE, NAME) values (9, 'xx', 'Other')")});
    SetDialogLanguage(9);
    TfErrorMessage::LoadTranslate();
    EXPECT_EQ(TfErrorMessage::windowCaption(), QStringLiteral("Ошибка"));
    SetDialogLanguage(0);
}

}  // namespace
