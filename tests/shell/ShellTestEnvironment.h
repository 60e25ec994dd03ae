#pragma once

#include "../database/access/ClientDBFixture.h"
#include "database/access/DBAccess.h"

#include <QString>
#include <ostream>

// The test run's folder: its registry, engine lock files, home and data
// folders live below it.
QString ShellTestFolder();
// A fresh copy of a client database built once for the run, under aName.
QString ShellCopyClientDB(const QString& aName);
// Points the connection settings at an embedded file.
void ShellUseClientDB(const QString& aPath);
