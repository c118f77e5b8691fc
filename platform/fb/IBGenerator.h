#pragma once
// The key generator of a query dataset: fills the key field of a new row from a generator, either
// through the database's GEN_ID_EX procedure (NelvoGenID) or through the plain GEN_ID function.
// ApplyEvent says when: as the new row begins (after OnNewRecord), when it is posted (after
// BeforePost), or never (the server fills the key). A key already set is never replaced.

#include "uTypes.h"

#include <QString>

class TIBDataSet;

enum TGeneratorApplyEvent { gamOnNewRecord, gamOnPost, gamOnServer };

// The value NelvoGenID takes in every key generator created from now on; false when the program loads.
void setNelvoGenIDDefault(bool on);
bool NelvoGenIDDefault();

class TIBGeneratorField {
public:
    explicit TIBGeneratorField(TIBDataSet* owner);
    TIBGeneratorField(const TIBGeneratorField&) = delete;
    TIBGeneratorField& operator=(const TIBGeneratorField&) = delete;

    QString Field;
    QString Generator;
    int IncrementBy = 1;
    TGeneratorApplyEvent ApplyEvent = gamOnNewRecord;
    bool NelvoGenID;

    // Takes Field, Generator, IncrementBy and ApplyEvent; NelvoGenID keeps its own value.
    void Assign(const TIBGeneratorField& other);
    bool IsComplete() const { return !Field.isEmpty() && !Generator.isEmpty(); }
    // "GEN_X -> ID By 1"; empty when not complete.
    QString DisplayText() const;
    // Fills the key of the owner's current row (see above); raises the database error of a failing call.
    void Apply();

    // The generator name as the statement gives it: in dialect 1 trimmed and upper-cased, otherwise
    // a quoted identifier (double quotes doubled, the whole enclosed in double quotes).
    static QString quotedName(const QString& generator, int dialect);
    // The statement Apply runs on a connection of that dialect; GEN_ID_EX takes the name and the step
    // as parameters (values), the plain generator has them in the text.
    QString statementText(int dialect, TParams& values) const;

private:
    TIBDataSet* ds_;
};
