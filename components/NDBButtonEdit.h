#pragma once
// The lookup button edit bound to a dataset field: the field's value is the key; a choice or a
// clearing is written back into the field. The control never puts the dataset into edit state:
// the editors that use it keep their dataset in insert or edit state.

#include "DBControlSupport.h"
#include "NButtonEdit.h"

class TNDBButtonEdit : public TNButtonEdit, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBButtonEdit(QWidget* AOwner = nullptr);

    void ClearValue() override;
    void ChooseValue() override;

protected:
    void DataChange();

private:
    void writeField();
};
