// nelvo: the program's entry. Reads nelvo.ini in the current folder, connects to the database and
// shows what the program can do so far: the connection, and the message texts of the database in a
// data grid with a data-aware edit, saved through an update object.

#include "AppState.h"
#include "DataSource.h"
#include "IBDataSet.h"
#include "IBDatabase.h"
#include "IBError.h"
#include "IBUpdateSQL.h"
#include "NDBCtrls.h"
#include "NDBDialogs.h"
#include "NDBGrid.h"
#include "NExceptions.h"
#include "QueryLayer.h"
#include "uErrorMessage.h"
#include "uFireData.h"
#include "uOptionControls.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

std::unique_ptr<TIBDatabase> connectFromIni(const QString& iniPath)
{
    const TIniConnection ini = ReadIniConnection(iniPath);
    auto db = std::make_unique<TIBDatabase>();
    db->DatabaseName = ini.db;
    db->Params = {QStringLiteral("user_name=") + ini.login, QStringLiteral("password=") + ini.password,
                  QStringLiteral("sql_role_name=") + ini.role};
    db->Params << QStringLiteral("lc_ctype=") + GetDBCharset(db.get());
    db->Open();
    return db;
}

QWidget* connectionPage(TIBDatabase* db)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Database:"), new QLabel(db->DatabaseName));
    form->addRow(QStringLiteral("Character set:"),
                 new QLabel(QueryString(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"))));
    form->addRow(QStringLiteral("Server time:"),
                 new QLabel(daysToQDateTime(ServerDateTime()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    form->addRow(QStringLiteral("Engine:"), new QLabel(QueryString(QStringLiteral(
                                                "select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE"))));
    return page;
}

// The message texts: a grid over LNG_MESSAGES, an edit of the current text, and Save.
QWidget* messagesPage(TIBDatabase* db, TNDBDialogs* dlg, QObject* owner)
{
    auto* read = NewReadCommittedTransaction(db, owner);
    auto* write = NewReadCommittedTransaction(db, owner);
    auto* update = new TIBUpdateSQLW(owner);
    update->ModifySQL = QStringLiteral(
        "update LNG_MESSAGES set MSG_VALUE = :MSG_VALUE where LNG_ID = :OLD_LNG_ID and MSG_ID = :OLD_MSG_ID");
    update->RefreshSQL = QStringLiteral(
        "select LNG_ID, MSG_ID, MSG_VALUE from LNG_MESSAGES where LNG_ID = :OLD_LNG_ID and MSG_ID = :OLD_MSG_ID");
    update->setUpdateTransaction(write);
    auto* ds = new TIBDataSet(owner);
    ds->setDatabase(db);
    ds->setTransaction(read);
    ds->setUpdateObject(update);
    ds->setSelectSQL(QStringLiteral("select LNG_ID, MSG_ID, MSG_VALUE from LNG_MESSAGES order by MSG_ID, LNG_ID"));
    auto* source = new TDataSource(owner);
    source->setDataSet(ds);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new TNDBGrid(page);
    grid->setObjectName(QStringLiteral("grMessages"));
    grid->SetDataSource(source);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    auto* edit = new TNDBEdit(page);
    edit->setObjectName(QStringLiteral("edMSG_VALUE"));
    edit->SetDataSource(source);
    edit->SetDataField(QStringLiteral("MSG_VALUE"));
    layout->addWidget(edit);
    auto* save = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(save, 0, Qt::AlignRight);
    QObject::connect(save, &QPushButton::clicked, page, [ds, dlg] {
        try {
            if (ds->State() == TDataSetState::dsEdit) ds->Post();
        } catch (const NFBException& e) {
            dlg->Error(e.Message, e.NativMessage);
        } catch (const EAbort&) {
        }
    });
    ds->Open();
    return page;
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
    InstallOptionControls();
    std::unique_ptr<TIBDatabase> db;
    try {
        db = connectFromIni(iniPath);
    } catch (const EAbort&) {
        ShutdownFirebirdClient();
        return 1;
    }
    setMainConnection(db.get());

    int rc = 0;
    {
        QMainWindow w;
        w.setObjectName(QStringLiteral("fMain"));
        w.setWindowTitle(QStringLiteral("nelvo"));
        auto* dlg = new TNDBDialogs(&w);
        dlg->setObjectName(QStringLiteral("dlg"));
        std::unique_ptr<TIBTransaction> tr(NewReadCommittedTransaction(db.get()));
        dlg->SetupCaptionQuery(db.get(), tr.get());
        auto* tabs = new QTabWidget(&w);
        tabs->addTab(messagesPage(db.get(), dlg, &w), QStringLiteral("Messages"));
        tabs->addTab(connectionPage(db.get()), QStringLiteral("Connection"));
        w.setCentralWidget(tabs);
        w.resize(900, 600);
        SetMainWindow(&w);
        TfErrorMessage::LoadTranslate();
        w.show();
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    setMainConnection(nullptr);
    db.reset();
    ShutdownFirebirdClient();
    return rc;
}
