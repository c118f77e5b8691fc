#include "DataSetModel.h"

#include <QItemSelectionModel>

#include <exception>

class TDataSetModel::Link : public TDataLink {
public:
    explicit Link(TDataSetModel* m) : m_(m) {}

protected:
    void ActiveChanged() override { m_->resync(); }
    void DataSetChanged() override { m_->resync(); }
    void DataSetScrolled() override
    {
        m_->syncRows();
        m_->syncCurrent();
    }
    void RecordChanged(TField*) override { m_->recordChanged(); }
    void EditingChanged() override { m_->recordChanged(); }

private:
    TDataSetModel* m_;
};

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent), link_(std::make_unique<Link>(this)) {}

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::setDataSource(TDataSource* s) { link_->setDataSource(s); }
TDataSource* TDataSetModel::DataSource() const { return link_->DataSource(); }

TDataSet* TDataSetModel::dataSet() const { return link_->Active() ? link_->DataSet() : nullptr; }

void TDataSetModel::setSelectionModel(QItemSelectionModel* sel)
{
    if (sel_) disconnect(sel_, nullptr, this, nullptr);
    sel_ = sel;
    if (sel_) {
        connect(sel_, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current, const QModelIndex&) { currentRowChanged(current); });
        syncCurrent();
    }
}

TField* TDataSetModel::fieldForColumn(int column) const
{
    TDataSet* ds = dataSet();
    if (!ds || column < 0 || static_cast<size_t>(column) >= columns_.size()) return nullptr;
    return ds->Fields(columns_[static_cast<size_t>(column)]);
}

// Signals that change the structure: a fetchMore that their receivers ask for meanwhile is done
// once they are through.
class TDataSetModel::Structural {
public:
    explicit Structural(TDataSetModel* m) : m_(m) { ++m_->structural_; }
    ~Structural() { --m_->structural_; }

private:
    TDataSetModel* m_;
};

void TDataSetModel::resync()
{
    Structural s(this);
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    if (TDataSet* ds = dataSet()) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible) columns_.push_back(i);
        rows_ = ds->RecordCount();
    }
    endResetModel();
    syncCurrent();
}

void TDataSetModel::syncRows()
{
    TDataSet* ds = dataSet();
    const int n = ds ? ds->RecordCount() : 0;
    if (n > rows_) {
        Structural s(this);
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
    } else if (n < rows_) {
        resync();
    }
}

void TDataSetModel::syncCurrent()
{
    TDataSet* ds = dataSet();
    if (!sel_ || !ds || ds->IsEmpty() || columns_.empty()) return;
    const int row = ds->RecNo() - 1;
    if (row >= rows_) syncRows();
    if (sel_->currentIndex().row() == row) return;
    syncing_ = true;
    const int col = std::max(0, sel_->currentIndex().column());
    sel_->setCurrentIndex(index(row, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
}

void TDataSetModel::currentRowChanged(const QModelIndex& current)
{
    TDataSet* ds = dataSet();
    if (syncing_ || !ds || !current.isValid() || current.row() == ds->RecNo() - 1) return;
    syncing_ = true;
    try {
        ds->setRecNo(current.row() + 1);
    } catch (const std::exception& e) {
        // The dataset could not move (a pending row failed to post): the error went through the
        // error hook; the view goes back to the dataset's row.
        qWarning("Grid could not move to row %d: %s", current.row() + 1, e.what());
    }
    syncing_ = false;
    syncCurrent();
}

void TDataSetModel::recordChanged()
{
    TDataSet* ds = dataSet();
    if (!ds || ds->IsEmpty() || columns_.empty()) return;
    const int row = ds->RecNo() - 1;
    if (row >= rows_) {
        syncRows();
        return;
    }
    emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    TDataSet* ds = dataSet();
    if (!ds || !index.isValid() || index.row() >= rows_ || index.row() >= ds->RecordCount() ||
        static_cast<size_t>(index.column()) >= columns_.size())
        return QVariant();
    const int fi = columns_[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: case Qt::EditRole: return ds->displayTextAt(index.row(), fi);
    case Qt::TextAlignmentRole: return QVariant(ds->Fields(fi)->Alignment() | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    const TField* f = fieldForColumn(section);
    return f ? QVariant(f->displayLabel()) : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    TDataSet* ds = dataSet();
    return !parent.isValid() && ds && (rows_ < ds->RecordCount() || !ds->AllFetched());
}

void TDataSetModel::fetchMore(const QModelIndex& parent)
{
    TDataSet* ds = dataSet();
    if (parent.isValid() || !ds) return;
    if (structural_) {
        if (!fetchPending_) {
            fetchPending_ = true;
            QMetaObject::invokeMethod(this, [this] {
                fetchPending_ = false;
                if (canFetchMore(QModelIndex())) fetchMore(QModelIndex());
            }, Qt::QueuedConnection);
        }
        return;
    }
    if (rows_ >= ds->RecordCount()) ds->FetchRows(block_);
    syncRows();
}
