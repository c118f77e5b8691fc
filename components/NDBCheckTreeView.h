#pragma once
// The data tree of the work-group privileges: the level loader of the group tree without the
// refresh flag and without the "id" parameter. It draws no check boxes itself.

#include "NDBTreeView.h"

class TNDBCheckTreeView : public DBLevelTreeView {
    Q_OBJECT
public:
    explicit TNDBCheckTreeView(QWidget* AOwner = nullptr) : DBLevelTreeView(AOwner, false) {}
};
