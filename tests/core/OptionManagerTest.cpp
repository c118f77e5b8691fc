// The workstation options manager on the embedded database: defaults overlaid by a workstation's
// values, Null overrides, typed reads, list operations, saving and reloading in another attachment,
// and the all-or-nothing save. Also WS_OPTION_GET, which start-up reads the workstation type with.

#include "DbFixture.h"
#include "SessionIds.h"
#include "uOptionManager.h"

#include <QDate>

#include <optional>

#include <gtest/gtest.h>

namespace {

class OptionManager : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({"insert into SEC_WORKSTATIONS (ID, NAME, SUBDIVISION_ID) values (1, 'Bar', 7)",
              "insert into SEC_WORKSTATIONS (ID, NAME) values (2, 'Office')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_INT', '5')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_TEXT', 'abc')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_NULLED', '9')",
              "insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE) values ('T_FLAG', '0')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'T_INT', '42')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'T_NULLED', null)",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'T_ORPHAN', 'x')",
              "insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (2, 'T_TEXT', 'other')"});
    }

    // The stored row of a workstation's option as another attachment sees it: its value, or the
    // text "no row".
    Variant storedValue(int ws, const QString& name)
    {
        auto other = openConnection();
        TParams row;
        const int n = GetSQLRow(other.get(),
                                "select 1, PARAM_VALUE from SEC_WS_OPTIONS where WS_ID = :W and PARAM_NAME = :N",
                                {ws, name}, row);
        return n == 0 ? Variant("no row") : row[1];
    }
};

TEST_F(OptionManager, DefaultsOverlaidByTheWorkstationsOwnValues)
{
    TOptionManager m(1);
    EXPECT_EQ(m.WS_ID(), 1);
    EXPECT_EQ(m.SUBDIVISION_ID(), 7);
    EXPECT_EQ(m.OptionByName("T_INT")->AsInteger(), 42);        // the workstation's value
    EXPECT_EQ(m.OptionByName("T_TEXT")->AsString(), "abc");     // the default (another workstation's value is not seen)
    EXPECT_EQ(m.OptionByName("IDLE_TIMEOUT")->AsInteger(), 60); // a default row of the database
    // A workstation row holding Null gives Null, not the default.
    ASSERT_NE(m.OptionByName("T_NULLED"), nullptr);
    EXPECT_TRUE(m.OptionByName("T_NULLED")->Value().isNull());
    EXPECT_EQ(m.OptionByName("T_NULLED")->AsInteger(), 0);
    // A workstation value without a default row is no option at all.
    EXPECT_EQ(m.OptionByName("T_ORPHAN"), nullptr);
    // Names are found without regard to case; the held name is the default row's.
    ASSERT_NE(m.OptionByName("  t_Int "), nullptr);
    EXPECT_EQ(m.OptionByName("t_int")->OptionName(), "T_INT");

    TOptionManager office(2);
    EXPECT_EQ(office.SUBDIVISION_ID(), -1);
    EXPECT_EQ(office.OptionByName("T_INT")->AsInteger(), 5);
    EXPECT_EQ(office.OptionByName("T_TEXT")->AsString(), "other");
    EXPECT_EQ(office.OptionCount(), m.OptionCount());

    // Defaults only, then back to the workstation's values.
    m.LoadDefaultOptions();
    EXPECT_EQ(m.OptionByName("T_INT")->AsInteger(), 5);
    EXPECT_EQ(m.OptionByName("T_NULLED")->AsInteger(), 9);
    m.OptionByName("T_TEXT")->SetAsString("unsaved");
    m.ReloadOptions();
    EXPECT_EQ(m.OptionByName("T_INT")->AsInteger(), 42);
    EXPECT_EQ(m.OptionByName("T_TEXT")->AsString(), "abc");
}

TEST_F(OptionManager, CreatedForTheSessionsWorkstationAndUser)
{
    SetSessionWSID(2);
    SetSessionUserID(5);
    TOptionManager m;
    SetSessionWSID(0);
    SetSessionUserID(0);
    EXPECT_EQ(m.WS_ID(), 2);
    EXPECT_EQ(m.USER_ID(), 5);
    EXPECT_EQ(m.OptionByName("T_TEXT")->AsString(), "other");
    // An unknown workstation has the defaults and no subdivision.
    TOptionManager unknown(99);
    EXPECT_EQ(unknown.SUBDIVISION_ID(), -1);
    EXPECT_EQ(unknown.OptionByName("T_INT")->AsInteger(), 5);
}

TEST_F(OptionManager, ListOperations)
{
    TOptionManager m(1);
    const int count = m.OptionCount();
    const int at = [&] {
        for (int i = 0; i < count; ++i)
            if (m.OptionByIndex(i)->OptionName() == "T_INT") return i;
        return -1;
    }();
    ASSERT_GE(at, 0);
    EXPECT_EQ(m.OptionByIndex(-1), nullptr);
    EXPECT_EQ(m.OptionByIndex(count), nullptr);

    // PutOption under a held name replaces the object in its place; AddOption of a new name appends.
    m.PutOption("t_int", std::make_unique<TopValue>("T_INT", "7"));
    EXPECT_EQ(m.OptionCount(), count);
    EXPECT_EQ(m.OptionByIndex(at)->AsInteger(), 7);
    m.AddOption("T_NEW", 3);
    EXPECT_EQ(m.OptionCount(), count + 1);
    EXPECT_EQ(m.OptionByIndex(count)->OptionName(), "T_NEW");

    // Unknown names read as Null through Option.
    EXPECT_EQ(m.Option("NO_SUCH_OPTION").AsInteger(), 0);
    EXPECT_EQ(m.Option("NO_SUCH_OPTION").AsString(), "");
    EXPECT_EQ(m.Option("t_text").AsString(), "abc");

    m.ClearOptionsValues();
    EXPECT_EQ(m.OptionCount(), count + 1);
    EXPECT_TRUE(m.OptionByName("T_TEXT")->Value().isNull());
    EXPECT_TRUE(m.ClearOptionsList());
    EXPECT_EQ(m.OptionCount(), 0);
    EXPECT_EQ(m.OptionByName("T_TEXT"), nullptr);
}

TEST(TopValue, TypedReads)
{
    const double feb1 = qDateTimeToDays(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    struct Case {
        Variant value;
        int asInteger;
        QString asString;
        double asFloat;
        bool asBoolean;
        std::optional<double> asDateTime;  // none: the text is no date and the read raises
    };
    const Case cases[] = {
        {Variant::null(), 0, "", 0.0, false, 0.0},
        {Variant(), 0, "", 0.0, false, 0.0},
        {"1", 1, "1", 1.0, true, {}},
        {"0", 0, "0", 0.0, false, {}},
        {"2", 2, "2", 2.0, false, {}},
        {" -12 ", -12, " -12 ", -12.0, false, {}},
        {1, 1, "1", 1.0, true, 1.0},
        {true, -1, "True", -1.0, true, -1.0},
        {false, 0, "False", 0.0, false, 0.0},
        {2.5, 2, "2.5", 2.5, false, 2.5},
        {Variant::fromDateTime(feb1), static_cast<int>(feb1), "01.02.2024", feb1, false, feb1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.debugText().toStdString());
        const TopValue v(" NAME ", c.value);
        EXPECT_EQ(v.OptionName(), "NAME");
        EXPECT_EQ(v.AsInteger(), c.asInteger);
        EXPECT_EQ(v.AsString(), c.asString);
        EXPECT_DOUBLE_EQ(v.AsFloat(), c.asFloat);
        EXPECT_EQ(v.AsBoolean(), c.asBoolean);
        if (c.asDateTime)
            EXPECT_DOUBLE_EQ(v.AsDateTime(), *c.asDateTime);
        else
            EXPECT_THROW(v.AsDateTime(), VariantCastError);
    }
    // Texts as they come from the database.
    EXPECT_DOUBLE_EQ(TopValue("F", "2,5").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(TopValue("F", "2.5").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(TopValue("D", "01.02.2024").AsDateTime(), feb1);
    // Conversions that fail raise to the caller.
    EXPECT_THROW(TopValue("I", "abc").AsInteger(), VariantCastError);
    EXPECT_THROW(TopValue("I", "1.5").AsInteger(), VariantCastError);
    EXPECT_THROW(TopValue("F", "abc").AsFloat(), VariantCastError);
    EXPECT_THROW(TopValue("B", "abc").AsBoolean(), VariantCastError);
    EXPECT_THROW(TopValue("D", "abc").AsDateTime(), VariantCastError);
}

TEST(TopValue, TypedWritesReplaceTheValue)
{
    TopValue v("X");
    EXPECT_TRUE(v.Value().isEmpty());
    v.SetAsInteger(4);
    EXPECT_EQ(v.Value().type(), Variant::Type::Integer);
    v.SetAsString("text");
    EXPECT_EQ(v.Value(), Variant("text"));
    v.SetAsFloat(1.25);
    EXPECT_EQ(v.Value().type(), Variant::Type::Double);
    v.SetAsBoolean(true);
    EXPECT_EQ(v.Value(), Variant(true));
    v.SetAsDateTime(45000.5);
    EXPECT_EQ(v.Value().type(), Variant::Type::DateTime);
    EXPECT_DOUBLE_EQ(v.AsDateTime(), 45000.5);
}

TEST_F(OptionManager, SavedValuesAreReadBackByAnotherAttachment)
{
    {
        TOptionManager m(1);
        m.OptionByName("T_INT")->SetAsInteger(43);
        m.OptionByName("T_TEXT")->SetValue(Variant::null());
        m.OptionByName("T_FLAG")->SetAsBoolean(true);
        m.OptionByName("T_NULLED")->SetAsDateTime(qDateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(10, 30))));
        m.AddOption("T_FORM_ONLY", "design value");
        m.UpdateOptions();
    }
    // Null is stored as Null, not as an empty text; a Boolean as 1.
    EXPECT_TRUE(storedValue(1, "T_TEXT").isNull());
    EXPECT_EQ(storedValue(1, "T_FLAG"), Variant("1"));
    EXPECT_EQ(storedValue(1, "T_FORM_ONLY"), Variant("design value"));
    EXPECT_EQ(storedValue(2, "T_INT"), Variant("no row"));

    auto other = openConnection();
    setMainConnection(other.get());
    TOptionManager again(1);
    EXPECT_EQ(again.OptionByName("T_INT")->AsInteger(), 43);
    EXPECT_TRUE(again.OptionByName("T_TEXT")->Value().isNull());
    EXPECT_TRUE(again.OptionByName("T_FLAG")->AsBoolean());
    EXPECT_EQ(again.OptionByName("T_NULLED")->AsString(), "05.03.2024 10:30:00");
    EXPECT_DOUBLE_EQ(again.OptionByName("T_NULLED")->AsDateTime(),
                     qDateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(10, 30))));
    // Saved without a default row, so not an option on loading.
    EXPECT_EQ(again.OptionByName("T_FORM_ONLY"), nullptr);
    setMainConnection(db.get());
}

TEST_F(OptionManager, SaveWritesAllOptionsOrNone)
{
    TOptionManager m(1);
    m.OptionByName("T_INT")->SetAsInteger(44);
    m.OptionByName("T_TEXT")->SetAsString(QString(5000, 'x'));  // longer than a stored value can be
    m.OptionByName("T_FLAG")->SetAsInteger(1);
    EXPECT_ANY_THROW(m.UpdateOptions());
    EXPECT_EQ(storedValue(1, "T_INT"), Variant("42"));
    EXPECT_EQ(storedValue(1, "T_TEXT"), Variant("no row"));
    EXPECT_EQ(storedValue(1, "T_FLAG"), Variant("no row"));

    // Nothing is left open: with the value mended the same manager saves everything.
    m.OptionByName("T_TEXT")->SetAsString("short");
    m.UpdateOptions();
    EXPECT_EQ(storedValue(1, "T_INT"), Variant("44"));
    EXPECT_EQ(storedValue(1, "T_TEXT"), Variant("short"));
    EXPECT_EQ(storedValue(1, "T_FLAG"), Variant("1"));
}

TEST_F(OptionManager, WsOptionGetAnswersLikeTheManager)
{
    const QString get = "select RESULT from WS_OPTION_GET(:N, :W)";
    EXPECT_EQ(QueryValue(get, {"T_INT", 1}), Variant("42"));
    EXPECT_EQ(QueryValue(get, {"T_INT", 2}), Variant("5"));
    EXPECT_TRUE(QueryValue(get, {"T_NULLED", 1}).isNull());
    EXPECT_TRUE(QueryValue(get, {"T_ORPHAN", 1}).isNull());
    // The start-up statement: the first workstation and its type.
    exec({"insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE) values (1, 'IS_RESTAURANT_FRONT', '4')"});
    TParams row;
    ASSERT_EQ(QueryRow("select first 1 SW.ID,(select cast(RESULT as smallint) from "
                       "WS_OPTION_GET('IS_RESTAURANT_FRONT', SW.ID)) SW_TYPE from SEC_WORKSTATIONS SW order by SW.ID",
                       {}, row),
              1);
    EXPECT_EQ(row, (TParams{1, 4}));
    EXPECT_EQ(QueryValue("select cast(RESULT as smallint) from WS_OPTION_GET('IS_RESTAURANT_FRONT', 2)"), Variant(0));
}

}  // namespace
