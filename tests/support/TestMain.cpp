// Test entry: a QApplication on the offscreen platform (widget tests need one; the others do not mind).
#include "IBDatabase.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Stop the embedded engine's threads before the leak check at exit looks at them.
    ShutdownFirebirdClient();
    return rc;
}
