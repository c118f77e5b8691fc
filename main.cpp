// nelvo: the program's entry. Reads nelvo.ini in the current folder, connects to the database and
// shows what the program can do so far.

#include "AppState.h"
#include "IBDatabase.h"
#include "IBError.h"
#include "NExceptions.h"
#include "QueryLayer.h"
#include "uErrorMessage.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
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
    // Database errors go through the translation from here on; until the main window exists the
    // translation shows them itself and the failed operation ends.
    InstallDBErrorHook();
    std::unique_ptr<TIBDatabase> db;
    try {
        db = connectFromIni(iniPath);
    } catch (const EAbort&) {
        ShutdownFirebirdClient();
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
    SetMainWindow(&w);
    TfErrorMessage::LoadTranslate();
    w.show();
    const int rc = app.exec();
    SetMainWindow(nullptr);
    setMainConnection(nullptr);
    db.reset();
    ShutdownFirebirdClient();
    return rc;
}
