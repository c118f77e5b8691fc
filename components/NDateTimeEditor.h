#pragma once
// The date and time editors of record editors, filters and report dialogs: the date and time
// edits with the house settings, so that every date field looks and behaves the same.
// Ctrl+D empties any of them.

#include "DateTimeEdits.h"

enum TdtKind { dtDate, dtDateTime };

// A date only, until Kind is dtDateTime: then it shows and keeps the time.
class TNDateTimeEditor : public DateEdit {
    Q_OBJECT
public:
    explicit TNDateTimeEditor(QWidget* AOwner = nullptr);

    TdtKind Kind() const { return DateKind() == ckDateTime ? dtDateTime : dtDate; }
    // Sets the kind, the saving and the showing of the time part to match.
    void SetKind(int value);
};

class TNTimeEditor : public TimeEdit {
    Q_OBJECT
public:
    explicit TNTimeEditor(QWidget* AOwner = nullptr);
};

// The house settings, shared with the data-aware editors.
void applyDateEditorSettings(DateEdit* edit);
void applyTimeEditorSettings(TimeEdit* edit);
