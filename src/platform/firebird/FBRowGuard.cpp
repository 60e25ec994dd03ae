#include "platform/firebird/FBRowGuard.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"

TFBRowGuard::TFBRowGuard(QString aTable, QString aKeyColumn, QStringList aColumns)
    : FTable(std::move(aTable)), FKeyColumn(std::move(aKeyColumn)), FColumns(std::move(aColumns))
{
}

QString TFBRowGuard::Select(const QStringList& aColumns) const
{
    return QStringLiteral("select %1 from %2 where %3 = :K").arg(aColumns.join(u','), FTable, FKeyColumn);
}

bool TFBRowGuard::Read(TFBTransaction& aTx, int64_t aKey)
{
    Forget();
    TFBStatement q(aTx, Select(FColumns));
    q.ParamByName(QStringLiteral("K")).SetInteger(aKey);
    q.Open();
    if (!q.Eof()) {
        for (int i = 0; i < FColumns.size(); ++i)
            FValues.push_back(q.Field(i));
        FKey = aKey;
        FRead = true;
    }
    q.Close();
    return FRead;
}

void TFBRowGuard::Reread(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns)
{
    if (!HasRead(aKey)) {
        Read(aTx, aKey);
        return;
    }
    TFBStatement q(aTx, Select(aColumns));
    q.ParamByName(QStringLiteral("K")).SetInteger(aKey);
    q.Open();
    if (q.Eof())
        Forget();
    else
        for (int i = 0; i < aColumns.size(); ++i)
            if (const qsizetype at = FColumns.indexOf(aColumns[i]); at >= 0)
                FValues[static_cast<std::size_t>(at)] = q.Field(i);
    q.Close();
}

void TFBRowGuard::Check(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns) const
{
    if (!CheckIfPresent(aTx, aKey, aColumns))
        throw EDatabaseError(RowNotFoundText(FTable));
}

bool TFBRowGuard::CheckIfPresent(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns) const
{
    const QStringList& columns = aColumns.isEmpty() ? FColumns : aColumns;
    TFBStatement q(aTx, Select(columns) + QStringLiteral(" with lock"));
    q.ParamByName(QStringLiteral("K")).SetInteger(aKey);
    try {
        q.Open();
    } catch (const EFBLockError& e) {
        if (e.Kind() != TFBErrorKind::LockConflict)
            throw;
        throw ERecordChanged(RecordChangedText(FTable));
    }
    if (q.Eof())
        return false;
    bool same = true;
    if (HasRead(aKey))
        for (int i = 0; i < columns.size() && same; ++i)
            same = q.Field(i).SameAs(Value(columns[i]));
    q.Close();
    if (!same)
        throw ERecordChanged(RecordChangedText(FTable));
    return true;
}

void TFBRowGuard::Take(int64_t aKey, std::vector<TFBValue> aValues)
{
    Forget();
    if (aValues.size() != static_cast<std::size_t>(FColumns.size()))
        return;
    FValues = std::move(aValues);
    FKey = aKey;
    FRead = true;
}

void TFBRowGuard::Forget()
{
    FValues.clear();
    FRead = false;
    FKey = 0;
}

const TFBValue& TFBRowGuard::Value(const QString& aColumn) const
{
    static const TFBValue null;
    const qsizetype at = FColumns.indexOf(aColumn);
    return FRead && at >= 0 ? FValues[static_cast<std::size_t>(at)] : null;
}

TFBRowsUntilStored::~TFBRowsUntilStored()
{
    for (auto p = FPutBack.rbegin(); p != FPutBack.rend(); ++p)
        (*p)();
}
