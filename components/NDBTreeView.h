#pragma once
// Trees of groups loaded level by level from a parameterised select (the level query is the
// dataset of DataSource, a Firebird dataset). Each row becomes a node: text from FieldData, key
// from FieldID; a row whose FieldChildCnt is above 0 gets an empty placeholder child (key 0), so
// its expand button shows, and its children are loaded when it is first expanded. Keys must
// therefore not be 0.

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>

#include <functional>

class TDataSource;

// The loader shared by the group tree and the privileges data tree.
class DBLevelTreeView : public QTreeWidget {
    Q_OBJECT
public:
    QPointer<TDataSource> DataSource;
    QString FieldData;
    QString FieldID;
    QString FieldChildCnt;
    // The name of the query parameter that receives the parent key.
    QString FieldParent;
    int RootID = 0;
    int ImageIndexOpen = -1;
    int ImageIndexClosed = -1;
    int ImageIndexSelected = -1;
    // The pictures the image indexes refer to.
    QList<QIcon> Images;

    // The node's key (0 for a placeholder).
    static int NodeData(const QTreeWidgetItem* node);
    // Rebuilds the tree from the top level.
    virtual void Refresh();
    // Adds one child (the top level for no node) with the closed image; returns it.
    QTreeWidgetItem* MyAddChildNode(QTreeWidgetItem* node, const QString& text, int data);

    // The current node changed (also while Refresh rebuilds the tree).
    std::function<void(QObject* Sender, QTreeWidgetItem* Node)> OnChange;

protected:
    DBLevelTreeView(QWidget* AOwner, bool setsIdParam);
    // Loads the children of node (the top level for none).
    void LoadLevel(QTreeWidgetItem* node);

private:
    void setImage(QTreeWidgetItem* node, int index);
    void nodeExpanded(QTreeWidgetItem* node);
    bool FSetsIdParam;
    bool FLoading = false;
};

class TNDBTreeView : public DBLevelTreeView {
    Q_OBJECT
public:
    explicit TNDBTreeView(QWidget* AOwner = nullptr) : DBLevelTreeView(AOwner, true) {}

    // True while Refresh runs (owners ignore selection changes then).
    bool IsRefreshing() const { return FIsRefreshing; }
    void Refresh() override;

private:
    bool FIsRefreshing = false;
};
