#pragma once
// A Qt table model over a data source's dataset, for grids: one column per visible field (titles
// from the display labels), one row per row the dataset holds. Rows are fetched lazily in blocks as
// the view asks for more (canFetchMore / fetchMore), so a grid over a large select fetches about what
// it shows. With a selection model attached, the view's current row and the dataset's current row
// are kept in step both ways.
//
// Rows inserted or deleted in the middle (insert, delete, cancel, refresh) reset the model; rows
// fetched at the end while the dataset moves are announced as inserted.

#include "DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <memory>
#include <vector>

class QItemSelectionModel;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    void setDataSource(TDataSource* s);
    TDataSource* DataSource() const;
    // Rows fetched per fetchMore; 50 at creation.
    void setFetchBlock(int rows) { block_ = rows > 0 ? rows : 1; }
    int fetchBlock() const { return block_; }
    // Keeps the view's current row and the dataset's in step.
    void setSelectionModel(QItemSelectionModel* sel);
    // The field shown in a column (null outside the columns).
    TField* fieldForColumn(int column) const;
    // Builds the columns again (after fields were shown or hidden).
    void refreshColumns() { resync(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    class Link;
    class Structural;
    TDataSet* dataSet() const;
    void resync();
    void syncRows();
    void syncCurrent();
    void recordChanged();
    void currentRowChanged(const QModelIndex& current);

    std::unique_ptr<Link> link_;
    std::vector<int> columns_;  // field index per column
    int rows_ = 0;
    int block_ = 50;
    QPointer<QItemSelectionModel> sel_;
    bool syncing_ = false;
    int structural_ = 0;
    bool fetchPending_ = false;
};
