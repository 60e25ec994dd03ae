#pragma once

#include "../database/access/ClientDBFixture.h"
#include "database/access/DBAccess.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The test run's folder: its registry, engine lock files, home and data
// folders live below it.
QString ShellTestFolder();
// A fresh copy of a client database built once for the run, under aName.
QString ShellCopyClientDB(const QString& aName);
// Points the connection settings at an embedded file.
void ShellUseClientDB(const QString& aPath);
// A fresh copy under aName, made the settings' embedded file, whose
// administrator "Default" has aPassword; answers its path.
QString ShellClientDBWithAdministrator(const QString& aName, const QString& aPassword = QString());
// The federal couple of the sample households stored as a client in a fresh
// copy under aName (administrator "Default", no password); answers its id.
int ShellStoreFederalCouple(const QString& aName);
// The same couple, the client with a Roth TSP of 40,000 beside the TSP.
int ShellStoreFederalCoupleWithRoth(const QString& aName);
// The single teacher of the sample households stored the same way as Tess Reed.
int ShellStoreSingleTeacher(const QString& aName);
// The private-sector couple of the sample households stored the same way as Lee and Kim Park.
int ShellStorePrivateCouple(const QString& aName);
// The bucket strategy's retiree of the sample households.
int ShellStoreBucketRetiree(const QString& aName);
// Two claiming scenarios saved by the Social Security window for the couple
// aClient of the file aName, the client claiming from the first; answers their ids.
QList<int> ShellStoreClaimingScenarios(const QString& aName, int aClient, const QStringList& aMore = {});
// Whether the program's own start-up registration, before any test ran,
// left the three retirement need models registered.
bool ShellNeedModelsRegisteredAtStart();
// No remembered login or adviser and no debug mode: the main window starts
// as an adviser's first start would.
void ShellForgetLogin();

// A test on a fresh copy of the run's database (on the test server when the
// run has one) holding one client, Ann Baker; the settings start empty.
class ShellClientDBTest : public ::testing::Test
{
protected:
    // Call first in SetUp; fails the test when the copy cannot be opened.
    void OpenClientDB(const QString& aName);
    // Call last in TearDown, once the windows using the database are gone.
    void CloseClientDB();

    std::unique_ptr<TDBAccess> FDB;
    int FClient = 0;
};
