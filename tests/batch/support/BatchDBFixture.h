#pragma once

#include "../../database/access/ClientDBFixture.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A fresh client database per test with helpers that write the few rows a
// batch selection reads: employers, clients and spouses, paychecks, groups,
// savings accounts and report-log rows.
class BatchDBTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    TDBAccess& DB() { return *FDB; }

    struct Person { int ClientId = 0; int PersonId = 0; };

    int AddEmployer(const QString& aName, int aRaiseCheckNo = 1, double aRaisePercent = 3);
    Person AddClient(const QString& aFirst, const QString& aLast, TDateTime aDOB, int aRetireAge = 65,
                     int aRetireMonth = 1, const QString& aState = QStringLiteral("AL"));
    Person AddSpouse(int aClientId, TDateTime aDOB, int aRetireAge = 65, int aRetireMonth = 1);
    int AddPaycheck(int aPersonId, int aEmployerId, double aIncome = 2000);
    int AddGroup(const QString& aName);
    void AddToGroup(int aClientId, int aGroupId);
    void AddSavings(int aClientId);
    void LogReport(int aClientId, TDateTime aWhen, const QString& aType);
    // Sets one column of one row (test-only text: the names are this file's own).
    void Set(const QString& aTable, const QString& aKey, int aId, const QString& aColumn, const QVariant& aValue);

private:
    std::unique_ptr<TDBAccess> FDB;
};
