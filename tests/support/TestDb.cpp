#include "TestDb.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <stdexcept>

TestDb::TestDb()
{
    dir_ = QDir::tempPath() + QStringLiteral("/nelvo-test-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(dir_)) throw std::runtime_error("cannot create the test folder");
    path_ = dir_ + QStringLiteral("/test.fdb");
    if (!QFile::copy(QStringLiteral(NELVO_TEMPLATE_DB), path_))
        throw std::runtime_error("cannot copy the template database " NELVO_TEMPLATE_DB);
    QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TestDb::~TestDb()
{
    QDir(dir_).removeRecursively();
}

QStringList TestDb::connectionParams(const QString& charset)
{
    return {QStringLiteral("user_name=SYSDBA"),
            QStringLiteral("lc_ctype=") + charset};
}

QString testOutputDir()
{
    const QString d = QStringLiteral(NELVO_TEST_OUTPUT_DIR);
    QDir().mkpath(d);
    return d;
}
