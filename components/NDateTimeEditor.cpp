#include "NDateTimeEditor.h"

void applyDateEditorSettings(DateEdit* edit)
{
    edit->SetWeekNumbers(true);
    edit->SetClearKey(QKeySequence(Qt::CTRL | Qt::Key_D));
    edit->SetDateButtons(btnClear | btnNow | btnToday);
    edit->resize(186, edit->height());
    edit->SetSaveTime(false);
}

void applyTimeEditorSettings(TimeEdit* edit)
{
    edit->SetClearKey(QKeySequence(Qt::CTRL | Qt::Key_D));
    edit->resize(186, edit->height());
    edit->SetBorderStyle(ebs3D);
}

TNDateTimeEditor::TNDateTimeEditor(QWidget* AOwner) : DateEdit(AOwner)
{
    applyDateEditorSettings(this);
    SetShowTime(false);
}

void TNDateTimeEditor::SetKind(int value)
{
    if (value != dtDate && value != dtDateTime) return;
    const bool withTime = value == dtDateTime;
    SetDateKind(withTime ? ckDateTime : ckDate);
    SetSaveTime(withTime);
    SetShowTime(withTime);
}

TNTimeEditor::TNTimeEditor(QWidget* AOwner) : TimeEdit(AOwner)
{
    applyTimeEditorSettings(this);
}
