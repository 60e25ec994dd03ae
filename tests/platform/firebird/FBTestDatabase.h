#pragma once

#include "../../TestPrinters.h"
#include "platform/firebird/FBConnection.h"

#include <QTemporaryDir>
#include <memory>

// A fresh embedded database in a temporary folder, dropped with the folder.
class TFBTestDatabase
{
public:
    explicit TFBTestDatabase(int aDialect = 1, const QString& aFileName = QStringLiteral("test.fdb"));
    ~TFBTestDatabase();

    TFBConnection& Conn() { return *FConn; }
    QString Path() const { return FPath; }
    QString Folder() const { return FDir.path(); }
    // Runs DDL and data statements, each committed.
    void Run(const QString& aSql);

private:
    QTemporaryDir FDir;
    QString FPath;
    std::unique_ptr<TFBConnection> FConn;
};

#include <ostream>

