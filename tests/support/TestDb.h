#pragma once
// A private copy of the template database for one test, removed when the test ends.

#include <QString>

class TestDb {
public:
    TestDb();
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    const QString& path() const { return path_; }
    // Connection lines for the embedded engine.
    static QStringList connectionParams(const QString& charset = QStringLiteral("UTF8"));

private:
    QString dir_;
    QString path_;
};

// The folder where tests leave files for a reviewer (screenshots, PDFs).
QString testOutputDir();
