#include "NDBGrid.h"

#include "DataSetModel.h"
#include "DataSource.h"
#include "IBDataSet.h"
#include "IBError.h"
#include "ModalResult.h"
#include "uColSett.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

constexpr int kLocateTimeoutMs = 2000;

// A flag or state value as a number: Null and values that are no number count as 0, true as 1.
std::int64_t integerOf(const Variant& v)
{
    if (v.isNullOrEmpty()) return 0;
    if (v.type() == Variant::Type::Boolean) return v.toBool() ? 1 : 0;
    try {
        return v.toInt64();
    } catch (const std::exception&) {
        return 0;
    }
}

// A stored colour (0x00BBGGRR); none for Null or a value that is no number.
std::optional<QColor> colourOf(const Variant& v)
{
    if (v.isNullOrEmpty()) return std::nullopt;
    std::int64_t c;
    try {
        c = v.toInt64();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Ends controls-disabled state however the block is left.
class ControlsDisabled {
public:
    explicit ControlsDisabled(TDataSet* ds) : ds_(ds) { ds_->DisableControls(); }
    ~ControlsDisabled() { ds_->EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    TDataSet* ds_;
};

void renumberSortIndexes(std::vector<GridColumn>& columns)
{
    std::vector<GridColumn*> marked;
    for (GridColumn& c : columns) {
        if (c.sortMarker == SortMarker::None) c.sortIndex = 0;
        else marked.push_back(&c);
    }
    std::stable_sort(marked.begin(), marked.end(), [](const GridColumn* a, const GridColumn* b) {
        const auto rank = [](const GridColumn* c) { return c->sortIndex > 0 ? c->sortIndex : std::numeric_limits<int>::max(); };
        return rank(a) < rank(b);
    });
    int next = 0;
    for (GridColumn* c : marked) c->sortIndex = ++next;
}

}  // namespace

// ------------------------------------------------------------------------------ model, header, cells

// The dataset model with the grid's column titles.
class TNDBGrid::Model : public TDataSetModel {
public:
    explicit Model(TNDBGrid* grid) : TDataSetModel(grid), grid_(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const int c = grid_->columnOfSection(section);
            if (c >= 0) return grid_->ColumnTitle(c);
        }
        return TDataSetModel::headerData(section, orientation, role);
    }
    void titlesChanged()
    {
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    TNDBGrid* grid_;
};

// The title row: clicks carry their modifiers to the grid, and sort markers are drawn at the right
// of their titles (with the column's place in the sort when several columns sort).
class TNDBGrid::Header : public QHeaderView {
public:
    explicit Header(TNDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}
    Qt::KeyboardModifiers clickModifiers;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        clickModifiers = e->modifiers();
        QHeaderView::mousePressEvent(e);
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const GridColumn* c = grid_->columnAt(logicalIndex);
        if (!c || c->sortMarker == SortMarker::None || rect.width() < 16) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        const qreal x = rect.right() - 11, y = rect.center().y();
        QPolygonF arrow;
        if (c->sortMarker == SortMarker::Down) arrow << QPointF(x, y - 2) << QPointF(x + 8, y - 2) << QPointF(x + 4, y + 3);
        else arrow << QPointF(x, y + 3) << QPointF(x + 8, y + 3) << QPointF(x + 4, y - 2);
        painter->drawPolygon(arrow);
        if (grid_->nextSortIndex() > 2) {
            QFont f = painter->font();
            f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.75));
            painter->setFont(f);
            painter->setPen(palette().color(QPalette::ButtonText));
            painter->drawText(QRectF(x - 10, rect.top(), 10, rect.height()), Qt::AlignCenter, QString::number(c->sortIndex));
        }
        painter->restore();
    }
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
        s.rwidth() += 22;  // room for the marker and its number
        return s;
    }

private:
    TNDBGrid* grid_;
};

// Draws a cell with its decoration: bold for posted rows, the row colour or the read-only
// background, a check box instead of the text of flag columns, a swatch in colour columns. The
// current row keeps the selection colours.
class TNDBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TNDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const CellLook look = grid_->cellLook(index);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        if (look.bold) opt.font.setBold(true);
        if (!(opt.state & QStyle::State_Selected)) {
            if (look.rowColor) opt.backgroundBrush = *look.rowColor;
            else if (look.readOnly) opt.backgroundBrush = clInactiveBorder();
        }
        if (look.check != CellLook::Check::None || look.swatch) opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        if (look.check != CellLook::Check::None) {
            QStyleOptionViewItem box = opt;
            const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
            const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
            box.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
            box.state = (opt.state & QStyle::State_Enabled) |
                        (look.check == CellLook::Check::Checked ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
        }
        if (look.swatch) {
            const QRect r = opt.rect.adjusted(10, 1, -10, -1);
            if (r.width() > 0 && r.height() > 0) {
                painter->save();
                painter->setPen(Qt::black);
                painter->setBrush(*look.swatch);
                painter->drawRoundedRect(r, 2.5, 2.5);
                painter->restore();
            }
        }
    }

private:
    TNDBGrid* grid_;
};

// ------------------------------------------------------------------------------------------ the grid

TNDBGrid::TNDBGrid(QWidget* AOwner) : QTableView(AOwner), model_(new Model(this)), header_(new Header(this))
{
    setHorizontalHeader(header_);
    setModel(model_);
    model_->setSelectionModel(selectionModel());
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Title buttons, columns that move and resize (a double click on a divider fits the width),
    // titles on several lines.
    header_->setSectionsClickable(true);
    header_->setSectionsMovable(true);
    header_->setHighlightSections(false);
    header_->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));

    connect(model_, &QAbstractItemModel::modelReset, this, &TNDBGrid::modelReset);
    connect(header_, &QHeaderView::sectionMoved, this, [this] { sectionMoved(); });
    connect(header_, &QHeaderView::sectionResized, this, [this](int s, int, int size) { sectionResized(s, size); });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int s) { titleClicked(s, header_->clickModifiers); });
}

TNDBGrid::~TNDBGrid()
{
    disconnect(model_, nullptr, this, nullptr);
    delete p.data();  // the panel lives on the grid's parent
}

void TNDBGrid::SetDataSource(TDataSource* source) { model_->setDataSource(source); }
TDataSource* TNDBGrid::DataSource() const { return model_->DataSource(); }
TDataSetModel* TNDBGrid::GridModel() const { return model_; }

TDataSet* TNDBGrid::DataSet() const
{
    TDataSource* s = DataSource();
    TDataSet* ds = s ? s->DataSet() : nullptr;
    return ds && ds->Active() && s->Enabled() ? ds : nullptr;
}

// ---- columns

int TNDBGrid::ColumnIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName == fieldName) return static_cast<int>(i);
    return -1;
}

QString TNDBGrid::ColumnTitle(int column) const
{
    const GridColumn& c = columns_.at(static_cast<size_t>(column));
    if (!c.title.isEmpty()) return c.title;
    if (TDataSet* ds = DataSet())
        if (TField* f = ds->FindField(c.fieldName); f && f->FieldName() == c.fieldName) return f->displayLabel();
    return c.fieldName;
}

int TNDBGrid::sectionOfField(const QString& fieldName) const
{
    for (int s = 0; s < model_->columnCount(); ++s)
        if (TField* f = model_->fieldForColumn(s); f && f->FieldName() == fieldName) return s;
    return -1;
}

int TNDBGrid::columnOfSection(int section) const
{
    TField* f = model_->fieldForColumn(section);
    return f ? ColumnIndex(f->FieldName()) : -1;
}

const GridColumn* TNDBGrid::columnAt(int section) const
{
    const int c = columnOfSection(section);
    return c >= 0 ? &columns_[static_cast<size_t>(c)] : nullptr;
}

int TNDBGrid::nextSortIndex() const
{
    int n = 0;
    for (const GridColumn& c : columns_)
        if (c.sortMarker != SortMarker::None) n = std::max(n, c.sortIndex);
    return n + 1;
}

void TNDBGrid::SetColumns(std::vector<GridColumn> columns)
{
    renumberSortIndexes(columns);
    columns_ = std::move(columns);
    customized_ = true;
    applyColumns();
    model_->titlesChanged();
}

void TNDBGrid::ClearColumns()
{
    customized_ = false;
    columns_.clear();
    modelReset();
    model_->titlesChanged();
}

void TNDBGrid::SetColumnTitle(int column, const QString& title)
{
    columns_.at(static_cast<size_t>(column)).title = title;
    model_->titlesChanged();
}

void TNDBGrid::SetColumnVisible(int column, bool visible)
{
    columns_.at(static_cast<size_t>(column)).visible = visible;
    applyColumns();
}

void TNDBGrid::SetSortMarker(int column, SortMarker marker)
{
    GridColumn& c = columns_.at(static_cast<size_t>(column));
    if (marker != SortMarker::None && c.sortMarker == SortMarker::None) c.sortIndex = nextSortIndex();
    c.sortMarker = marker;
    renumberSortIndexes(columns_);
    header_->viewport()->update();
}

void TNDBGrid::ClearSortMarkers()
{
    for (GridColumn& c : columns_) {
        c.sortMarker = SortMarker::None;
        c.sortIndex = 0;
    }
    header_->viewport()->update();
}

QByteArray TNDBGrid::SaveColumnLayout() const { return writeColumnLayout(columns_); }

void TNDBGrid::LoadColumnLayout(const QByteArray& layout) { SetColumns(readColumnLayout(layout)); }

int TNDBGrid::SelectedIndex() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? columnOfSection(cur.column()) : -1;
}

TField* TNDBGrid::SelectedField() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() && DataSet() ? model_->fieldForColumn(cur.column()) : nullptr;
}

QModelIndex TNDBGrid::CellIndex(int row, const QString& fieldName) const
{
    const int s = sectionOfField(fieldName);
    return s >= 0 ? model_->index(row, s) : QModelIndex();
}

// The dataset's columns changed (opened, closed, reopened): default columns follow the fields, and
// the header shows the columns again (a model reset forgets order, sizes and hidden sections).
void TNDBGrid::modelReset()
{
    docStateField_ = stateField_ = colorField_ = -1;
    if (TDataSet* ds = DataSet()) {
        if (TField* f = ds->FindField(QStringLiteral("doc_state"))) docStateField_ = f->Index();
        if (TField* f = ds->FindField(QStringLiteral("state"))) stateField_ = f->Index();
        if (TField* f = ds->FindField(QStringLiteral("color_id"))) colorField_ = f->Index();
    }
    // A closed dataset has no columns: the grid keeps its own for the next opening.
    if (!customized_ && model_->columnCount() > 0) {
        std::vector<GridColumn> next;
        for (int s = 0; s < model_->columnCount(); ++s) {
            const QString name = model_->fieldForColumn(s)->FieldName();
            const int old = ColumnIndex(name);
            GridColumn c;
            c.fieldName = name;
            next.push_back(old >= 0 ? columns_[static_cast<size_t>(old)] : c);
        }
        columns_ = std::move(next);
        renumberSortIndexes(columns_);
    }
    applyColumns();
}

void TNDBGrid::applyColumns()
{
    applying_ = true;
    const int sections = model_->columnCount();
    std::vector<bool> used(static_cast<size_t>(sections), false);
    int visual = 0;
    for (const GridColumn& c : columns_) {
        const int s = sectionOfField(c.fieldName);
        if (s < 0 || used[static_cast<size_t>(s)]) continue;
        used[static_cast<size_t>(s)] = true;
        const int from = header_->visualIndex(s);
        if (from != visual) header_->moveSection(from, visual);
        ++visual;
        header_->setSectionHidden(s, !c.visible);
        if (c.width > 0) header_->resizeSection(s, c.width);
    }
    for (int s = 0; s < sections; ++s)
        if (!used[static_cast<size_t>(s)]) header_->setSectionHidden(s, true);
    applying_ = false;
    // Widths as shown, so that a saved layout keeps them.
    for (GridColumn& c : columns_) {
        const int s = sectionOfField(c.fieldName);
        if (s >= 0 && c.width == 0 && c.visible) c.width = header_->sectionSize(s);
    }
    header_->viewport()->update();
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && header_->isSectionHidden(cur.column())) moveToShownColumn();
}

void TNDBGrid::moveToShownColumn()
{
    for (int v = 0; v < header_->count(); ++v) {
        const int s = header_->logicalIndex(v);
        if (!header_->isSectionHidden(s)) {
            setCurrentColumn(s);
            return;
        }
    }
}

void TNDBGrid::sectionMoved()
{
    if (applying_) return;
    const auto rank = [this](const GridColumn& c) {
        const int s = sectionOfField(c.fieldName);
        return s >= 0 ? header_->visualIndex(s) : std::numeric_limits<int>::max();
    };
    std::stable_sort(columns_.begin(), columns_.end(),
                     [&](const GridColumn& a, const GridColumn& b) { return rank(a) < rank(b); });
    customized_ = true;
}

void TNDBGrid::sectionResized(int section, int newSize)
{
    if (applying_ || newSize <= 0) return;
    const int c = columnOfSection(section);
    if (c >= 0) columns_[static_cast<size_t>(c)].width = newSize;
}

void TNDBGrid::setCurrentColumn(int section)
{
    const int row = std::max(0, currentIndex().row());
    if (row >= model_->rowCount()) return;
    adjustingCurrent_ = true;
    selectionModel()->setCurrentIndex(model_->index(row, section),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    adjustingCurrent_ = false;
    if (TField* f = model_->fieldForColumn(section)) currentField_ = f->FieldName();
}

// After a reopening the model puts the cursor into its first column; the grid takes it back to the
// column the user was in, and never leaves it in a hidden one.
void TNDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (adjustingCurrent_ || !current.isValid()) return;
    if (!previous.isValid() && !currentField_.isEmpty()) {
        const int want = sectionOfField(currentField_);
        if (want >= 0 && want != current.column() && !header_->isSectionHidden(want)) {
            setCurrentColumn(want);
            return;
        }
    }
    if (header_->isSectionHidden(current.column())) {
        moveToShownColumn();
        return;
    }
    if (TField* f = model_->fieldForColumn(current.column())) currentField_ = f->FieldName();
}

// ---- sorting

void TNDBGrid::titleClicked(int section, Qt::KeyboardModifiers modifiers)
{
    if (!AutoSortMarking) return;
    const int ci = columnOfSection(section);
    if (ci < 0) return;
    GridColumn& c = columns_[static_cast<size_t>(ci)];
    const SortMarker next = c.sortMarker == SortMarker::Down ? SortMarker::Up : SortMarker::Down;
    if (MultiSortMarking && (modifiers & Qt::ControlModifier)) {
        if (c.sortMarker == SortMarker::None) c.sortIndex = nextSortIndex();
        c.sortMarker = next;
    } else {
        ClearSortMarkers();
        c.sortMarker = next;
        c.sortIndex = 1;
    }
    header_->viewport()->update();
    try {
        SortMarkingChanged();
    } catch (const EAbort&) {
        // already reported
    } catch (const std::exception& e) {
        ShowControlError(this, QString::fromUtf8(e.what()));
    }
}

void TNDBGrid::SortMarkingChanged()
{
    auto* ds = qobject_cast<TIBDataSet*>(DataSource() ? DataSource()->DataSet() : nullptr);
    if (!ds) return;
    if (!ds->Active()) {
        ChangeSortMarking();
        return;
    }
    ControlsDisabled quiet(ds);
    ds->Close();
    ChangeSortMarking();
    ds->Open();
}

void TNDBGrid::ChangeSortMarking()
{
    auto* ds = qobject_cast<TIBDataSet*>(DataSource() ? DataSource()->DataSet() : nullptr);
    if (!ds) return;
    const std::vector<SortKey> keys = sortKeysOf(columns_);
    if (keys.empty()) return;
    const QString sql = rewriteOrderBy(ds->SelectSQL(), keys);
    if (sql != ds->SelectSQL()) ds->setSelectSQL(sql);
}

// ---- incremental locate

void TNDBGrid::keyboardSearch(const QString&)
{
    // Typing locates through the dataset (locateKey), not through the rows the view holds.
}

void TNDBGrid::keyPressEvent(QKeyEvent* e)
{
    QTableView::keyPressEvent(e);
    if (FLocateble) locateKey(e);
}

void TNDBGrid::locateKey(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Backspace) {
        LocateBuffer.chop(1);
        showLocateBuffer(LocateBuffer);
        e->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        endLocate();
        return;
    }
    const QString text = e->text();
    if (text.size() != 1 || !text[0].isPrint() ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    LocateBuffer += text;
    showLocateBuffer(LocateBuffer);
    if (!locateCurrent()) showLocateBuffer(FErrorMessage);
    T->start();
    e->accept();
}

// Moves to the first row whose value in the current column begins with the buffer; false when the
// locate failed (no column, or a text that the column's numbers cannot begin with). A buffer that
// matches no row leaves the position and is no failure.
bool TNDBGrid::locateCurrent()
{
    TDataSet* ds = DataSet();
    TField* f = SelectedField();
    if (!ds || !f) return false;
    if (f->IsNumeric())
        for (QChar c : LocateBuffer)
            if (!f->IsValidChar(c)) return false;
    try {
        ds->Locate(f->FieldName(), Variant(LocateBuffer), loCaseInsensitive | loPartialKey);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QLabel* TNDBGrid::LocatePanel() const { return p; }

void TNDBGrid::showLocateBuffer(const QString& text)
{
    if (!T) {
        T = new QTimer(this);
        T->setObjectName(QStringLiteral("T"));
        T->setInterval(kLocateTimeoutMs);
        T->setSingleShot(true);
        connect(T, &QTimer::timeout, this, [this] { endLocate(); });
    }
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (!p) {
        p = new QLabel(host);
        p->setObjectName(QStringLiteral("p"));
        p->setFrameShape(QFrame::Box);
        p->setMargin(3);
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        p->setPalette(pal);
    }
    p->setText(text);
    p->adjustSize();
    // 10 pixels below the grid's top, the right edge 20 pixels left of the grid's.
    const QRect g = host == this ? rect() : geometry();
    p->move(g.x() + g.width() - 20 - p->width(), g.y() + 10);
    p->show();
    p->raise();
}

void TNDBGrid::endLocate()
{
    LocateBuffer.clear();
    if (T) {
        T->stop();
        T->deleteLater();
        T = nullptr;
    }
    if (p) {
        QLabel* panel = p;
        p = nullptr;
        panel->hide();
        panel->deleteLater();
    }
}

// ---- keys, mouse, menu

QModelIndex TNDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the dataset's last row, not to the last row fetched so far.
    TDataSet* ds = DataSet();
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && ds && !ds->IsEmpty()) {
        try {
            ds->Last();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            ShowControlError(this, QString::fromUtf8(e.what()));
        }
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        return model_->index(ds->RecNo() - 1, col);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TNDBGrid::showPopup(const QPoint& globalPos)
{
    if (popupMenu_) popupMenu_->popup(globalPos);
}

bool TNDBGrid::event(QEvent* e)
{
    if (e->type() == QEvent::ContextMenu) {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        if (ce->reason() != QContextMenuEvent::Mouse) {
            const QRect cell = visualRect(currentIndex());
            showPopup(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(10, 10)));
        }
        return true;
    }
    return dispatchEvent(e, [this](QEvent* ev) { return QTableView::event(ev); });
}

bool TNDBGrid::viewportEvent(QEvent* e)
{
    const auto base = [this](QEvent* ev) { return QTableView::viewportEvent(ev); };
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        // The right button shows the pop-up menu and leaves the current cell; the middle one does
        // nothing; the left one tells OnMouseDown first.
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton) {
            showPopup(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::MiddleButton) return true;
        if (OnMouseDown)
            OnMouseDown(this, me->button(), me->modifiers(), static_cast<int>(me->position().x()),
                        static_cast<int>(me->position().y()));
        return base(e);
    }
    case QEvent::ContextMenu:
        // A mouse menu opened with the press.
        return true;
    case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: case QEvent::MouseMove:
        return dispatchEvent(e, base);
    default:
        return base(e);
    }
}

// ---- column dialog

bool TNDBGrid::ColumnSett()
{
    auto dlg = std::make_unique<TdlgColSett>(this);
    if (!FColumnEditorLng.isEmpty()) dlg->setWindowTitle(FColumnEditorLng);
    dlg->SetSettingLocale(FColumnSettingCaption, FColumnSettingLabelCaption);
    for (int i = 0; i < ColumnCount(); ++i) dlg->AddColumn(ColumnTitle(i), columns_[static_cast<size_t>(i)].visible);
    if (dlg->exec() != mrOk) return false;
    for (int i = 0; i < ColumnCount() && i < dlg->ColumnCount(); ++i) {
        GridColumn& c = columns_[static_cast<size_t>(i)];
        c.visible = dlg->ColumnChecked(i);
        c.title = dlg->ColumnTitle(i);
    }
    customized_ = true;
    applyColumns();
    model_->titlesChanged();
    return true;
}

void TNDBGrid::SetLocaleLng(const QString& ColumnEditorCaption, const QString& ColumnSettingCaption,
                            const QString& ColumnSettingLabelCaption)
{
    FColumnEditorLng = ColumnEditorCaption;
    FColumnSettingCaption = ColumnSettingCaption;
    FColumnSettingLabelCaption = ColumnSettingLabelCaption;
}

// ---- cell look

void TNDBGrid::SetReadOnly(bool value)
{
    FReadOnly = value;
    viewport()->update();
}

CellLook TNDBGrid::cellLook(const QModelIndex& index) const
{
    CellLook look;
    TDataSet* ds = DataSet();
    if (!ds || ds->IsEmpty() || !index.isValid() || index.row() >= ds->RecordCount()) return look;
    TField* f = model_->fieldForColumn(index.column());
    if (!f) return look;
    const int row = index.row();
    look.bold = (docStateField_ >= 0 && integerOf(ds->valueAt(row, docStateField_)) > 0) ||
                (stateField_ >= 0 && integerOf(ds->valueAt(row, stateField_)) > 0);
    const QString& name = f->FieldName();
    const bool flag = name.contains(QLatin1String("IS_"));
    if (flag)
        look.check = integerOf(ds->valueAt(row, f->Index())) > 0 ? CellLook::Check::Checked : CellLook::Check::Unchecked;
    if (!IsHasColorDefined) {
        IsHasColorDefined = true;
        IsHasColor = ds->FindField(QStringLiteral("color_id")) != nullptr;
    }
    if (IsHasColor) {
        if (colorField_ >= 0) look.rowColor = colourOf(ds->valueAt(row, colorField_));
    } else if (!flag && name.toUpper().contains(QLatin1String("COLOR"))) {
        look.swatch = colourOf(ds->valueAt(row, f->Index()));
    }
    look.readOnly = FReadOnly || f->ReadOnly;
    return look;
}
