#pragma once
// A test fixture with a private database copy, a connection to it that is the program's main
// connection, and helpers to run set-up statements.

#include "IBDatabase.h"
#include "QueryLayer.h"
#include "TestDb.h"

#include <gtest/gtest.h>

#include <memory>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = openConnection();
        setMainConnection(db.get());
    }
    void TearDown() override
    {
        setMainConnection(nullptr);
        db.reset();
    }

    // A further attachment to the same database (another workstation, as far as the server knows).
    std::unique_ptr<TIBDatabase> openConnection(const QString& charset = QStringLiteral("UTF8"))
    {
        auto c = std::make_unique<TIBDatabase>();
        c->DatabaseName = testDb.path();
        c->Params = TestDb::connectionParams(charset);
        c->Open();
        return c;
    }

    // Runs statements (DDL or DML) each in its own committed transaction.
    void exec(std::initializer_list<QString> statements)
    {
        for (const QString& s : statements) GetSQLValue(db.get(), s);
    }

    TestDb testDb;
    std::unique_ptr<TIBDatabase> db;
};
