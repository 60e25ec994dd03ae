#include "database/upgrade/BaseZARQDBUpgrade.h"

#include "foundation/routines/TraceRoutines.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <algorithm>

void TBaseZARQDBUpgradeClasses::AddUpdates(const std::vector<const TBaseZARQDBUpgradeClass*>& aUpdates)
{
    FItems.insert(FItems.end(), aUpdates.begin(), aUpdates.end());
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto* a, const auto* b) {
        return a->UpdateNumber < b->UpdateNumber;
    });
}

int TBaseZARQDBUpgradeClasses::IndexByUpdateNumber(int aUpdateNumber) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->UpdateNumber == aUpdateNumber)
            return int(i);
    return -1;
}

TBaseZARQDBUpgrade::TBaseZARQDBUpgrade(TDBAccess& aDBAccess, bool aDBEncrypted)
    : FDBEncrypted(aDBEncrypted), FDBAccess(aDBAccess)
{
}

TBaseZARQDBUpgrade::~TBaseZARQDBUpgrade() = default;

QString TBaseZARQDBUpgrade::Description() const
{
    return FClass ? QString::fromUtf8(FClass->Description) : QString();
}

int TBaseZARQDBUpgrade::UpdateNumber() const
{
    return FClass ? FClass->UpdateNumber : 0;
}

QString TBaseZARQDBUpgrade::ClassName() const
{
    return FClass ? QString::fromUtf8(FClass->ClassName) : QString();
}

void TBaseZARQDBUpgrade::ExecSQL(const QString& aSQL, bool aAutoCommit)
{
    Trace::TraceValue(QStringLiteral("TBaseZARQDBUpgrade.ExecSQL"), aSQL);
    FDBAccess.ExecuteSQL(aSQL, aAutoCommit);
}

std::unique_ptr<TFBStatement> TBaseZARQDBUpgrade::CreateCursor(const QString& aSQL)
{
    return FDBAccess.CreateCursor(nullptr, aSQL);
}

std::unique_ptr<TFBStatement> TBaseZARQDBUpgrade::CreateDSQL(const QString& aSQL)
{
    return FDBAccess.CreateDSQL(nullptr, aSQL);
}

int64_t TBaseZARQDBUpgrade::SelectInt(const QString& aSQL, int64_t aDefault)
{
    auto q = CreateCursor(aSQL);
    q->Open();
    int64_t result = aDefault;
    if (!q->Eof() && !q->Field(0).IsNull())
        result = q->Field(0).AsInt64();
    q->Close();
    return result;
}

void TBaseZARQDBUpgrade::ReConnect()
{
    FReConnected = true;
    TFBTransaction& tx = FDBAccess.IBConn().DefaultTransaction();
    if (tx.Active())
        tx.Commit();
    FDBAccess.IBConn().Disconnect();
    FDBAccess.IBConn().Connect();
}

bool TBaseZARQDBUpgrade::GetDomainExists(const QString& aName)
{
    QString source;
    const bool exists = FDBAccess.DomainExists(aName, source);
    Trace::TraceValue(QStringLiteral("TBaseZARQDBUpgrade.GetDomainExists"), aName);
    return exists;
}

bool TBaseZARQDBUpgrade::ConstraintExists(const QString& aTable, const QString& aConstraint)
{
    QString type;
    return FDBAccess.GetConstraintExists(aTable, aConstraint, type);
}

void TBaseZARQDBUpgrade::CreateKeyGenerator(const QString& aTable, const QString& aKeyField, bool aAutoCommit,
                                            const QString& aExtra)
{
    const QString gen = QStringLiteral("GEN_") + aKeyField;
    ExecSQL(QStringLiteral("Create Generator %1").arg(gen), aAutoCommit);
    ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_%1_BI FOR %1 BEFORE INSERT\rAS BEGIN\r"
                           "  IF(NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(%3, 1);%4END;")
                .arg(aTable, aKeyField, gen, aExtra),
            aAutoCommit);
}
