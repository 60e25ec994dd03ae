#include "platform/firebird/FBError.h"

#include <algorithm>

EFBError::EFBError(QString aMessage, std::vector<int64_t> aCodes, int aSqlCode, QString aSqlState)
    : EDatabaseError(std::move(aMessage)),
      FCodes(std::move(aCodes)),
      FSqlCode(aSqlCode),
      FSqlState(std::move(aSqlState)),
      FKind(KindOf(FCodes))
{
}

QString RecordChangedText(const QString& aTable)
{
    return QStringLiteral("Another user changed this record (%1) after you opened it, so your changes were not "
                          "saved. They are still shown: reload the record to see the other changes, then make "
                          "yours again.")
        .arg(aTable);
}

QString RowNotFoundText(const QString& aTable)
{
    return QStringLiteral("The row of %1 was not found; another user may have deleted it").arg(aTable);
}

QString ConnectionLostText()
{
    return QStringLiteral("The client database server cannot be reached, so nothing was read or saved. Check that "
                          "the server is running and the network is up, then try again: the program connects "
                          "again by itself. What you have not saved is still shown.");
}

bool EFBError::HasCode(int64_t aCode) const
{
    return std::find(FCodes.begin(), FCodes.end(), aCode) != FCodes.end();
}

TFBErrorKind EFBError::KindOf(const std::vector<int64_t>& aCodes)
{
    auto has = [&](int64_t c) { return std::find(aCodes.begin(), aCodes.end(), c) != aCodes.end(); };
    // A lost server ends whatever was running, so it wins over what that was.
    if (has(FBCode::NetReadError) || has(FBCode::NetWriteError) || has(FBCode::LostDbConnection)
        || has(FBCode::AttShutdown))
        return TFBErrorKind::ConnectionLost;
    // The most telling number wins: a unique violation arrives wrapped in
    // generic numbers, and a missing table inside a DSQL error.
    if (has(FBCode::UniqueKeyViolation) || has(FBCode::NoDup))
        return TFBErrorKind::UniqueViolation;
    if (has(FBCode::ForeignKey) || has(FBCode::PrimaryKeyRef))
        return TFBErrorKind::ForeignKeyViolation;
    if (has(FBCode::CheckConstraint) || has(FBCode::NotValid))
        return TFBErrorKind::CheckViolation;
    if (has(FBCode::Deadlock) || has(FBCode::LockConflict) || has(FBCode::UpdateConflict)
        || has(FBCode::LockTimeout))
        return TFBErrorKind::LockConflict;
    if (has(FBCode::DsqlRelationError) || has(FBCode::DsqlFieldError) || has(FBCode::DsqlProcedureError))
        return TFBErrorKind::UnknownObject;
    if (has(FBCode::StringTruncation) || has(FBCode::ArithExcept))
        return TFBErrorKind::Truncation;
    if (aCodes.empty())
        return TFBErrorKind::Other;
    switch (aCodes.front()) {
    case FBCode::IOError:
    case FBCode::BadDbFormat:
        return TFBErrorKind::IOError;
    case FBCode::Unavailable:
        return TFBErrorKind::Unavailable;
    case FBCode::NetworkError:
        return TFBErrorKind::NetworkError;
    case FBCode::WrongODS:
        return TFBErrorKind::WrongODS;
    case FBCode::ConnectReject:
        return TFBErrorKind::ConnectReject;
    case FBCode::Login:
        return TFBErrorKind::Login;
    default:
        return TFBErrorKind::Other;
    }
}

void RaiseFBError(QString aMessage, std::vector<int64_t> aCodes, int aSqlCode, QString aSqlState)
{
    switch (EFBError::KindOf(aCodes)) {
    case TFBErrorKind::IOError:
    case TFBErrorKind::Unavailable:
    case TFBErrorKind::NetworkError:
    case TFBErrorKind::WrongODS:
    case TFBErrorKind::ConnectReject:
    case TFBErrorKind::Login:
        throw EFBConnectError(std::move(aMessage), std::move(aCodes), aSqlCode, std::move(aSqlState));
    case TFBErrorKind::UniqueViolation:
    case TFBErrorKind::ForeignKeyViolation:
    case TFBErrorKind::CheckViolation:
        throw EFBConstraintError(std::move(aMessage), std::move(aCodes), aSqlCode, std::move(aSqlState));
    case TFBErrorKind::LockConflict:
        throw EFBLockError(std::move(aMessage), std::move(aCodes), aSqlCode, std::move(aSqlState));
    case TFBErrorKind::UnknownObject:
        throw EFBUnknownObjectError(std::move(aMessage), std::move(aCodes), aSqlCode, std::move(aSqlState));
    case TFBErrorKind::ConnectionLost:
        throw EFBConnectionLost(ConnectionLostText(), std::move(aCodes), aSqlCode, std::move(aSqlState));
    default:
        throw EFBError(std::move(aMessage), std::move(aCodes), aSqlCode, std::move(aSqlState));
    }
}
