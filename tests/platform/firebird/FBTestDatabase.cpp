#include "FBTestDatabase.h"

#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"

#include <QDir>

namespace {

// The engine's lock and work folders live in a temporary folder of the test run.
void PrepareOnce()
{
    static QTemporaryDir work;
    FBEnvironment::Prepare(work.path());
}

} // namespace

TFBTestDatabase::TFBTestDatabase(int aDialect, const QString& aFileName)
{
    PrepareOnce();
    FPath = QDir(FDir.path()).filePath(aFileName);
    TFBConnectParams p;
    p.Database = FPath;
    FConn = std::make_unique<TFBConnection>(p);
    FConn->CreateDatabase(4096, aDialect);
}

TFBTestDatabase::~TFBTestDatabase()
{
    FConn.reset();
}

void TFBTestDatabase::Run(const QString& aSql)
{
    TFBTransaction tx(*FConn);
    TFBStatement q(tx, aSql);
    q.Execute();
    tx.Commit();
}
