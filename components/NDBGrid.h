#pragma once
// The program's data grid: a QTableView over the dataset layer's grid model (rows fetched in
// blocks as the view needs them) with the program's additions:
// - clicking a column title sets its sort marker (Ctrl+click adds further columns when
//   MultiSortMarking is on) and the grid sorts on the server: the select's ORDER BY is rewritten
//   from the markers and the dataset is reopened;
// - typing locates the first row whose value in the current column begins with the typed text
//   (without regard to case); a small panel shows the text, which is forgotten 2 seconds after the
//   last key, on Enter or on Esc;
// - rows of posted documents (a field DOC_STATE or STATE above 0) are drawn bold, columns whose
//   field name contains "IS_" as check boxes, a field COLOR_ID colours whole rows and other colour
//   columns show a colour swatch; read-only cells have the read-only background;
// - the column dialog (ColumnSett) shows, hides and renames columns;
// - the columns (order, width, visibility, title, sort marker) can be saved and loaded as a
//   column layout (ColumnLayout.h).
//
// Columns: until columns are set (SetColumns, LoadColumnLayout, the column dialog, or the user
// moving a column) the grid shows one column per visible field, rebuilt whenever the dataset's
// columns change (titles, widths and markers of fields that stay are kept). Set columns stay as
// they are; a column whose field the dataset lacks is not shown, nor is a field without a column.

#include "ColumnLayout.h"
#include "NControls.h"

#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <optional>
#include <vector>

class QLabel;
class QTimer;
class TDataSet;
class TDataSetModel;
class TDataSource;
class TField;

// How one cell is decorated (what the grid's cell drawing adds to the plain text).
struct CellLook {
    enum class Check { None, Unchecked, Checked };
    bool bold = false;
    Check check = Check::None;
    bool readOnly = false;
    std::optional<QColor> rowColor;  // from COLOR_ID
    std::optional<QColor> swatch;    // the colour of a colour column
};

class TNDBGrid : public QTableView, public TNWinControl {
    Q_OBJECT
public:
    explicit TNDBGrid(QWidget* AOwner = nullptr);
    ~TNDBGrid() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    // The dataset while it is open (and the source enabled); null otherwise.
    TDataSet* DataSet() const;
    TDataSetModel* GridModel() const;

    // ---- columns, in display order
    const std::vector<GridColumn>& Columns() const { return columns_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The column of a field (exact name); -1 when there is none.
    int ColumnIndex(const QString& fieldName) const;
    // The shown title: the column's own, else the field's display label, else the field name.
    QString ColumnTitle(int column) const;
    void SetColumns(std::vector<GridColumn> columns);
    // Back to one column per visible field.
    void ClearColumns();
    bool ColumnsCustomized() const { return customized_; }
    void SetColumnTitle(int column, const QString& title);
    void SetColumnVisible(int column, bool visible);
    // Sets a column's marker; a newly marked column becomes the last sort column, an unmarked one
    // leaves the sort. Does not sort (see SortMarkingChanged).
    void SetSortMarker(int column, SortMarker marker);
    void ClearSortMarkers();
    QByteArray SaveColumnLayout() const;
    // Raises ColumnLayoutError for bad data; the columns stay as they were then.
    void LoadColumnLayout(const QByteArray& layout);
    // The grid column of the current cell (-1 without one) and its field.
    int SelectedIndex() const;
    TField* SelectedField() const;
    // The model index of a row's cell in the column of a field (invalid when it is not shown).
    QModelIndex CellIndex(int row, const QString& fieldName) const;

    // ---- sorting
    // Title clicks set sort markers (and sort).
    bool AutoSortMarking = true;
    // Ctrl+click on a title adds the column to the sort (or turns its direction).
    bool MultiSortMarking = false;
    // Rewrites the ORDER BY of the dataset's select from the sort-marked columns; without any marker
    // the statement stays as it is. Does not reopen (setting the text closes an open dataset).
    void ChangeSortMarking();
    // After the markers changed: reopens the dataset sorted by them, on its first row; controls stay
    // quiet meanwhile. Errors of the reopening reach the caller.
    virtual void SortMarkingChanged();

    // ---- incremental locate
    bool Locateble() const { return FLocateble; }
    void SetLocateble(bool value) { FLocateble = value; }
    // Shown in the locate panel when a locate fails.
    const QString& ErrorMsg() const { return FErrorMessage; }
    void SetErrorMsg(const QString& value) { FErrorMessage = value; }
    const QString& CurrentLocateBuffer() const { return LocateBuffer; }
    // The panel and the timer exist only while a locate is under way.
    QLabel* LocatePanel() const;
    QTimer* LocateTimer() const { return T; }

    // ---- column dialog
    // Shows the column settings dialog; true when it was confirmed with OK (the columns changed).
    bool ColumnSett();
    void SetLocaleLng(const QString& ColumnEditorCaption, const QString& ColumnSettingCaption,
                      const QString& ColumnSettingLabelCaption);

    // ---- look and behaviour
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    // The decoration of the cell at a model index.
    CellLook cellLook(const QModelIndex& index) const;

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& search) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Model;
    class Header;
    class Delegate;

    void modelReset();
    void applyColumns();
    void sectionMoved();
    void sectionResized(int section, int newSize);
    void titleClicked(int section, Qt::KeyboardModifiers modifiers);
    void setCurrentColumn(int section);
    void moveToShownColumn();
    int sectionOfField(const QString& fieldName) const;
    int columnOfSection(int section) const;
    const GridColumn* columnAt(int section) const;
    int nextSortIndex() const;

    void locateKey(QKeyEvent* e);
    bool locateCurrent();
    void showLocateBuffer(const QString& text);
    void endLocate();
    void showPopup(const QPoint& globalPos);

    Model* model_;
    Header* header_;
    std::vector<GridColumn> columns_;
    bool customized_ = false;
    bool applying_ = false;
    bool adjustingCurrent_ = false;
    QString currentField_;  // the field of the column the user works in, kept across reopening
    int docStateField_ = -1, stateField_ = -1, colorField_ = -1;  // field indexes, -1 when absent
    bool FReadOnly = false;
    QPointer<QMenu> popupMenu_;

    // Whether the dataset has a COLOR_ID field: found at the first drawn cell, once per grid.
    mutable bool IsHasColor = false;
    mutable bool IsHasColorDefined = false;
    QString LocateBuffer;
    bool FLocateble = true;
    QString FErrorMessage;
    QTimer* T = nullptr;
    QPointer<QLabel> p;
    QString FColumnEditorLng;
    QString FColumnSettingCaption;
    QString FColumnSettingLabelCaption;
};
