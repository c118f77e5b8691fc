#pragma once
// Workstation options: every option of SEC_WS_DEF_OPTIONS with its default, overlaid by the values
// this workstation has in SEC_WS_OPTIONS, held in memory by name (without regard to case), read
// through typed views, bound to the controls of an options form, and written back through
// WS_OPTION_UPDATE.
//
// Option controls: a component of the options form whose name contains "WOP_" is bound to the
// option named by the text after the first "WOP_" ("rgWOP_IS_RESTAURANT_FRONT" -> IS_RESTAURANT_FRONT).
// Reading and writing the controls themselves is the component library's business: it installs
// the two functions ReadOptionControl and WriteOptionControl (InstallOptionControls in
// uOptionControls.h) before any form is bound.

#include "Variant.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One option: its name and its value (text as loaded, Null, or what a typed write stored; unassigned
// when created without a value).
class TopValue {
public:
    explicit TopValue(const QString& opName, const Variant& opVaule = Variant());

    const Variant& Value() const { return FVauleBuffer; }
    void SetValue(const Variant& value) { FVauleBuffer = value; }
    const QString& OptionName() const { return FOptionName; }

    // Typed reads: Null and unassigned give 0, empty text, false, 0.0 and 0. A value that does not
    // convert (AsInteger of "abc" or "1.5") raises VariantCastError.
    int AsInteger() const;
    QString AsString() const;
    double AsFloat() const;
    // A Boolean as it is; anything else is true exactly when it equals 1 ("1" true, "0" and "2" false).
    bool AsBoolean() const;
    double AsDateTime() const;

    // Typed writes replace the value.
    void SetAsInteger(int value) { FVauleBuffer = Variant(value); }
    void SetAsString(const QString& value) { FVauleBuffer = Variant(value); }
    void SetAsFloat(double value) { FVauleBuffer = Variant(value); }
    void SetAsBoolean(bool value) { FVauleBuffer = Variant(value); }
    void SetAsDateTime(double value) { FVauleBuffer = Variant::fromDateTime(value); }

private:
    Variant FVauleBuffer;
    QString FOptionName;
};

// Conversions shared by the typed reads and the option controls.
// An integer; a text must hold an integer. Unassigned gives 0; Null raises VariantCastError.
int OptionValueToInteger(const Variant& value);
// A Boolean as it is, Null and unassigned false, anything else whether it equals 1.
bool OptionValueIsTrue(const Variant& value);
// The value as it is stored in the database: Null stays Null, a Boolean becomes "1" or "0", anything
// else its text (unassigned gives the empty text).
Variant OptionValueText(const Variant& value);
// The option a component's name binds it to; empty when the name carries none.
QString OptionNameOfControl(const QString& componentName);

class TOptionManager : public QObject {
    Q_OBJECT
public:
    // Reads the option value of a control; false (value untouched) when the control's class is not
    // an option control. Writes a value into a control; false when its class is not an option
    // control; may raise when the value does not suit the control.
    using TReadOptionControl = std::function<bool(QObject* control, Variant& value)>;
    using TWriteOptionControl = std::function<bool(QObject* control, const Variant& value)>;
    static inline TReadOptionControl ReadOptionControl;
    static inline TWriteOptionControl WriteOptionControl;

    // Loads the options of the workstation wsId.
    explicit TOptionManager(int wsId);
    // For the session's workstation.
    TOptionManager();
    ~TOptionManager() override;

    // The workstation whose options are held. Changing it changes only the key: ReloadOptions then
    // loads the other workstation's options, UpdateOptions stores for it.
    int WS_ID() const { return FWS_ID; }
    void SetWS_ID(int wsId) { FWS_ID = wsId; }
    // The session's user at creation.
    int USER_ID() const { return FUSER_ID; }
    // SEC_WORKSTATIONS.SUBDIVISION_ID of the workstation at creation, -1 when it has none.
    int SUBDIVISION_ID() const { return FSUBDIVISION_ID; }

    int OptionCount() const { return static_cast<int>(FLOptions.size()); }
    // The option of that name, or null when the list holds no such name.
    TopValue* OptionByName(const QString& name) const;
    // The option at that position, or null outside 0 .. OptionCount() - 1.
    TopValue* OptionByIndex(int index) const;
    // The option of that name, or a Null option of that name when the list holds none, so that a
    // typed read of an unknown name gives 0, empty text, false, 0.0 or date 0.
    TopValue Option(const QString& name) const;

    // Adds the object under the name; a held name has its object freed and replaced in place.
    void PutOption(const QString& name, std::unique_ptr<TopValue> value);
    void AddOption(const QString& opName, const Variant& opValue);

    // Reads the defaults (defaultsOnly) or the defaults overlaid by the workstation's values into the
    // list, without clearing it first; a name read twice keeps the later value.
    void LoadOptions(bool defaultsOnly);
    void LoadDefaultOptions();
    void ReloadOptions();
    // Frees every option; returns whether the list is empty.
    bool ClearOptionsList();
    // Sets every value to Null, keeping the names.
    void ClearOptionsValues();

    // The options form whose option controls SetOptionsInForm and UpdateOptionsFromForm bind.
    QObject* OptionForm() const { return FOptionForm; }
    void SetOptionForm(QObject* form) { FOptionForm = form; }
    // Writes every held option into the form's controls bound to it (an unassigned value as Null).
    // An error on one control leaves that control as it was and goes on with the next.
    void SetOptionsInForm();
    // Reads every option control of the form back into the list (adding options not held yet), in
    // component order, so of two controls bound to one option the later one wins. Components of
    // other classes (labels named with "WOP_") change nothing.
    void UpdateOptionsFromForm();

    // Stores every option for WS_ID in one transaction: all of them or, when one fails, none (the
    // error reaches the caller).
    void UpdateOptions();

private:
    void requireControlFunctions() const;
    template <class Fn>
    void forEachOptionControl(Fn fn) const;

    int FWS_ID = 0;
    int FUSER_ID = 0;
    int FSUBDIVISION_ID = -1;
    std::vector<std::unique_ptr<TopValue>> FLOptions;
    QHash<QString, int> FIndex;  // case-folded name -> position in FLOptions
    QPointer<QObject> FOptionForm;
};

// The process-wide options manager of the session's workstation: created by the main window once
// the workstation is known, freed with it. Null before and after.
TOptionManager* OptionManager();
void SetOptionManager(TOptionManager* manager);
