// nelvo: the program's entry. Reads nelvo.ini in the current folder, connects to the database and
// shows what the program can do so far.

#include "IBDatabase.h"
#include "IBError.h"
#include "QueryLayer.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

namespace {

std::unique_ptr<TIBDatabase> connectFromIni(const QString& iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    auto db = std::make_unique<TIBDatabase>();
    db->DatabaseName = ini.value(QStringLiteral("connection/db")).toString();
    db->Params = {QStringLiteral("user_name=") + ini.value(QStringLiteral("connection/login")).toString(),
                  QStringLiteral("password=") + ini.value(QStringLiteral("connection/password")).toString(),
                  QStringLiteral("sql_role_name=") + ini.value(QStringLiteral("connection/role")).toString()};
    db->Params << QStringLiteral("lc_ctype=") + GetDBCharset(db.get());
    db->Open();
    return db;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nelvo"));
    const QString iniPath = QDir::current().filePath(QStringLiteral("nelvo.ini"));
    std::unique_ptr<TIBDatabase> db;
    try {
        db = connectFromIni(iniPath);
    } catch (const EIBError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("nelvo"),
                              QStringLiteral("Could not connect to the database of %1:\n%2").arg(iniPath, e.message()));
        return 1;
    }
    setMainConnection(db.get());

    QWidget w;
    w.setWindowTitle(QStringLiteral("nelvo"));
    auto* form = new QFormLayout(&w);
    form->addRow(QStringLiteral("Database:"), new QLabel(db->DatabaseName));
    form->addRow(QStringLiteral("Character set:"),
                 new QLabel(QueryString(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"))));
    form->addRow(QStringLiteral("Server time:"),
                 new QLabel(daysToQDateTime(ServerDateTime()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    form->addRow(QStringLiteral("Engine:"),
                 new QLabel(QueryString(QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE"))));
    w.resize(480, 160);
    w.show();
    const int rc = app.exec();
    setMainConnection(nullptr);
    db.reset();
    ShutdownFirebirdClient();
    return rc;
}
