#include "Variant.h"
#include "uTypes.h"

#include <gtest/gtest.h>

TEST(Variant, NullAndEmptyRules)
{
    const Variant empty;
    const Variant null = Variant::null();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(empty.toInt(), 0);
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_EQ(null.toString(), QString());
    EXPECT_THROW(null.toInt(), VariantCastError);
    EXPECT_THROW(null.toDouble(), VariantCastError);
    EXPECT_THROW(null.toDateTime(), VariantCastError);
    EXPECT_EQ(null, Variant::null());
    EXPECT_NE(null, empty);
    EXPECT_NE(null, Variant(0));
}

TEST(Variant, NumbersConvertAndCompareAcrossKinds)
{
    EXPECT_EQ(Variant(5), Variant(std::int64_t(5)));
    EXPECT_EQ(Variant(2.5), Variant::fromCurrencyRaw(25000));
    EXPECT_EQ(Variant::fromCurrency(12.3456).toCurrencyRaw(), 123456);
    // Exact halves of the fourth decimal go to the even neighbour.
    EXPECT_EQ(Variant::fromCurrency(0.00125).toCurrencyRaw(), 12);
    EXPECT_EQ(Variant::fromCurrency(0.00375).toCurrencyRaw(), 38);
    EXPECT_EQ(Variant(0.00125).toCurrencyRaw(), 12);
    EXPECT_EQ(Variant::fromCurrencyRaw(-5000).toString(), QStringLiteral("-0.5"));
    EXPECT_EQ(Variant::fromCurrencyRaw(1234500).toString(), QStringLiteral("123.45"));
    EXPECT_EQ(Variant("42").toInt(), 42);
    EXPECT_DOUBLE_EQ(Variant("2,5").toDouble(), 2.5);
    EXPECT_THROW(Variant("abc").toInt(), VariantCastError);
    EXPECT_THROW(Variant(std::int64_t(1) << 40).toInt(), VariantCastError);
    EXPECT_EQ(Variant(std::int64_t(1) << 40).toInt64(), std::int64_t(1) << 40);
    EXPECT_NE(Variant("1"), Variant(1));  // text never equals a number
}

TEST(Variant, DateTimeIsDaysSince1899)
{
    const QDateTime dt(QDate(2026, 12, 27), QTime(10, 15, 30, 750));
    const Variant v(dt);
    EXPECT_EQ(v.type(), Variant::Type::DateTime);
    EXPECT_EQ(v.toQDateTime(), dt);
    EXPECT_DOUBLE_EQ(Variant(QDate(1899, 12, 31)).toDateTime(), 1.0);
    EXPECT_EQ(daysToQDateTime(truncateToSeconds(v.toDateTime())), QDateTime(QDate(2026, 12, 27), QTime(10, 15, 30)));
    // Before the epoch the fraction still means the time of day: -1.25 is 1899-12-29 06:00.
    EXPECT_EQ(daysToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(Variant(QDateTime()).type(), Variant::Type::Null);
}

TEST(Variant, ArraysAndTcid)
{
    const Variant a(std::vector<Variant>{1, "x", Variant::null()});
    EXPECT_TRUE(a.isArray());
    EXPECT_EQ(a.toArray().size(), 3u);
    EXPECT_THROW(Variant(1).toArray(), VariantCastError);
    const Tcid c(2, 17);
    EXPECT_EQ(c.type_, 2);
    EXPECT_EQ(c.id, 17);
}
