#pragma once

#include "../access/ClientDBFixture.h"

#include <QVariant>
#include <QVariantList>
#include <memory>

// A data-access object connected to a client database of the test's own, so
// counts and seed rows start from the creation script.
class FreshClientDBTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    TDBAccess& DB() { return *FDB; }
    // Runs one statement with positional values for its ":P1", ":P2", ... in a
    // transaction of its own; answers the value of a RETURNING column, if any.
    QVariant Run(const QString& aSql, const QVariantList& aValues = {});
    int Count(const QString& aSql, const QVariantList& aValues = {});
    // The first column of the first row, null without a row.
    QVariant Value(const QString& aSql, const QVariantList& aValues = {});
    // A client with its client person row; answers its key.
    int AddClient(const QString& aLastName, const QString& aFirstName = QStringLiteral("Pat"),
                  const QString& aSpouseName = QString());

private:
    std::unique_ptr<TDBAccess> FDB;
    QString FPath;
};
