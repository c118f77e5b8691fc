#pragma once
// The drop-down lookup over a group table (ID, PARENT_ID, NAME): the container reads the whole
// table into its query and the tree editor shows the query's rows as a tree; the query's current
// row is the chosen group.

#include "NPanel.h"
#include "Variant.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSource;
class TIBDataSet;
class TIBDatabase;
class TIBTransaction;

// The tree editor: the current row's NAME in a read-only box, and a drop-down tree of all rows of
// its list source (key ID, parent PARENT_ID, text NAME; a row whose parent is Null or missing is at
// the top). Choosing a node moves the list source's dataset to that row.
class LookupTreeView : public QWidget {
    Q_OBJECT
public:
    explicit LookupTreeView(QWidget* AOwner = nullptr);
    ~LookupTreeView() override;

    void SetListSource(TDataSource* value);
    TDataSource* ListSource() const;
    QString ListField = QStringLiteral("NAME");
    QString KeyField = QStringLiteral("ID");
    QString ParentField = QStringLiteral("PARENT_ID");

    QString Text() const;
    QTreeWidget* Tree() const { return FTree; }
    void DropDown();
    void CloseUp();
    // Moves the dataset to the row of the node (as a click on it in the drop-down tree does).
    void Choose(QTreeWidgetItem* item);

    // The user chose a row.
    std::function<void()> OnChange;

private:
    class Link;
    friend class Link;
    void rebuild();
    void showCurrent();
    QLineEdit* FEdit;
    QToolButton* FButton;
    QTreeWidget* FTree;
    std::unique_ptr<Link> FLink;
};

class TNLookupContainer : public TNPanel {
    Q_OBJECT
public:
    // The subclass creates the editor; the container takes it as its child, filling the control.
    TNLookupContainer(QWidget* AOwner, LookupTreeView* editor);
    ~TNLookupContainer() override;

    QString TableName() const { return FTableName; }
    void SetTableName(const QString& value);
    TIBDatabase* db() const { return Fdb; }
    void Setdb(TIBDatabase* value);
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* value);

    // The ID of the query's current row while the query is open; unassigned otherwise.
    Variant Value() const;
    // Moves to the row with that ID; when there is one, OnValueChanged fires.
    void SetValue(const Variant& value);
    QString Text() const;

    TNotifyEvent OnValueChanged;

    LookupTreeView* Editor() const { return FEditor; }
    TIBDataSet* Query() const { return Fqr; }

private:
    void Reopen();
    LookupTreeView* FEditor;
    TIBDataSet* Fqr;
    TDataSource* Fds;
    QString FTableName;
    TIBTransaction* FTransaction = nullptr;
    TIBDatabase* Fdb = nullptr;
};

class TNLookupTree : public TNLookupContainer {
    Q_OBJECT
public:
    explicit TNLookupTree(QWidget* AOwner = nullptr);
};
