#pragma once

#include "../../../database/access/ClientDBFixture.h"
#include "database/access/DBAccess.h"
#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// A client database of the test's own (a fresh copy), with helpers that add
// clients and archived reports.
class ArchiveDBTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    TDBAccess& DB() { return *FDB; }
    int AddClient(const QString& aFirst, const QString& aLast);
    // One archived report; aDoc is stored zlib-compressed when aCompressed.
    int AddArchive(int aClient, TDateTime aPrinted, const QByteArray& aDoc, int aType = 1, bool aCompressed = true,
                   const QString& aCalculator = QStringLiteral("Gap Analysis"));
    // Many small rows in one transaction; answers their ids in order.
    QList<int> AddArchives(int aClient, int aCount, TDateTime aFirstPrinted);
    int Count(const QString& aSql);
    // One statement in a transaction of its own, committed.
    void Run(const QString& aSql);

    std::unique_ptr<TDBAccess> FDB;
};

// A PDF of aPages pages, each showing aText and its number.
QByteArray ArchiveTestPdf(const QString& aText, int aPages = 1);
