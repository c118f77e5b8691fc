#pragma once
// The database of the data-aware control tests: a goods table with a group tree, tags and a link
// table between goods and tags, and a goods dataset that can be edited as the record editors do.

#include "DataSource.h"
#include "DbFixture.h"
#include "IBDataSet.h"
#include "IBUpdateSQL.h"
#include "QueryLayer.h"
#include "WidgetTestUtil.h"

#include <QWidget>

#include <memory>

class DbControlsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({QStringLiteral("create table DIC_GOODS_GRP (ID integer not null primary key, PARENT_ID integer, "
                             "NAME varchar(50))"),
              QStringLiteral("create table DIC_GOODS (ID integer not null primary key, NAME varchar(60), GRP_ID integer, "
                             "IS_WEIGHT smallint, KIND integer, PRICE double precision, PHOTO blob sub_type 0)"),
              QStringLiteral("create table DIC_TAGS (ID integer not null primary key, NAME varchar(30))"),
              QStringLiteral("create table LNK_GOODS_TAGS (GOODS_ID integer not null, TAG_ID integer not null, "
                             "primary key (GOODS_ID, TAG_ID))")});
        exec({QStringLiteral("insert into DIC_GOODS_GRP values (1, null, 'Food')"),
              QStringLiteral("insert into DIC_GOODS_GRP values (2, null, 'Drinks')"),
              QStringLiteral("insert into DIC_GOODS_GRP values (3, 2, 'Hot')"),
              QStringLiteral("insert into DIC_GOODS_GRP values (4, 2, 'Cold')"),
              QStringLiteral("insert into DIC_GOODS_GRP values (5, 2, 'Juice')"),
              QStringLiteral("insert into DIC_GOODS_GRP values (6, 4, 'Water')"),
              QStringLiteral("insert into DIC_GOODS values (1, 'Apple juice', 5, 5, 1, 2.5, null)"),
              QStringLiteral("insert into DIC_GOODS values (2, 'Tea', 3, 0, 2, 1.25, null)"),
              QStringLiteral("insert into DIC_GOODS values (3, 'Bread', null, null, null, null, null)")});
        for (int i = 1; i <= 5; ++i)
            GetSQLValue(db.get(), QStringLiteral("insert into DIC_TAGS values (:ID, :NAME)"),
                        {i, QStringLiteral("tag %1").arg(i)});
    }
    void TearDown() override
    {
        source.reset();
        goods.reset();
        DbTest::TearDown();
    }

    // The goods, editable, positioned on the row with the key; the data source `source` over them.
    TIBDataSet& openGoods(int id = 1)
    {
        goods = std::make_unique<TIBDataSet>();
        auto* tr = NewReadCommittedTransaction(db.get(), goods.get());
        auto* upd = new TIBUpdateSQLW(goods.get());
        upd->setUpdateTransaction(NewReadCommittedTransaction(db.get(), goods.get()));
        upd->ModifySQL = QStringLiteral("update DIC_GOODS set NAME = :NAME, GRP_ID = :GRP_ID, IS_WEIGHT = :IS_WEIGHT, "
                                        "KIND = :KIND, PRICE = :PRICE, PHOTO = :PHOTO where ID = :OLD_ID");
        upd->InsertSQL = QStringLiteral("insert into DIC_GOODS (ID, NAME, GRP_ID, IS_WEIGHT, KIND, PRICE, PHOTO) "
                                        "values (:ID, :NAME, :GRP_ID, :IS_WEIGHT, :KIND, :PRICE, :PHOTO)");
        goods->setDatabase(db.get());
        goods->setTransaction(tr);
        goods->setUpdateObject(upd);
        goods->setSelectSQL(QStringLiteral("select ID, NAME, GRP_ID, IS_WEIGHT, KIND, PRICE, PHOTO from DIC_GOODS order by ID"));
        goods->Open();
        EXPECT_TRUE(goods->Locate(QStringLiteral("ID"), id));
        if (!source) source = std::make_unique<TDataSource>();
        source->setDataSet(goods.get());
        return *goods;
    }

    TField* field(const char* name) { return goods->FieldByName(QLatin1String(name)); }
    Variant stored(const QString& sql) { return GetSQLValue(db.get(), sql); }

    std::unique_ptr<TIBDataSet> goods;
    std::unique_ptr<TDataSource> source;
};
