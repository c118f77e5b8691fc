#pragma once
// The column settings dialog of the data grid: a check list of the column titles (checked: the
// column is shown), where a double click or the pop-up item "Change title" renames a column.

#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class TNButton;

class TdlgColSett : public QDialog {
    Q_OBJECT
public:
    explicit TdlgColSett(QWidget* AOwner = nullptr);

    TNButton* OKBtn;
    TNButton* CancelBtn;
    QListWidget* clbCols;
    QMenu* pm;
    QAction* miRename;

    // Caption and prompt of the rename dialog; when either is empty the dialog's own texts are used.
    void SetSettingLocale(const QString& ColumnSettingCaption, const QString& ColumnSettingLabelCaption);

    void AddColumn(const QString& title, bool visible);
    int ColumnCount() const;
    QString ColumnTitle(int index) const;
    bool ColumnChecked(int index) const;

    // Asks for a new title of the selected item (nothing happens without a selection).
    void RenameSelected();

private:
    QString FColumnSettingCaption;
    QString FColumnSettingLabelCaption;
};
