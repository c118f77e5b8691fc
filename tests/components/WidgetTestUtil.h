#pragma once
// Helpers of the widget tests: showing a form so that it has the keyboard focus, answering the
// message boxes that controls open, and saving screenshots for a reviewer.

#include "TestDb.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

inline void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

inline void saveShot(QWidget& w, const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(testOutputDir()).filePath(name + QStringLiteral(".png"));
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
}

// Answers every message box that opens while it lives: notes its text and presses OK.
class MessageBoxCatcher {
public:
    MessageBoxCatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box && box->isVisible()) {
                    texts.append(box->text());
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer_.start();
    }
    // Runs the event loop until a box was answered (at most `ms` milliseconds).
    bool waitForBox(int ms = 3000)
    {
        return QTest::qWaitFor([this] { return !texts.isEmpty(); }, ms);
    }
    QStringList texts;

private:
    QTimer timer_;
};
