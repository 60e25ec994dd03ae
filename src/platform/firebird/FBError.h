#pragma once

#include "foundation/types/Exceptions.h"

#include <QStringList>
#include <cstdint>
#include <vector>

// Errors of the data layer that do not come from the database engine (a field
// that does not exist, a data set in the wrong state, a name that fails the check).
ZARQ_DECLARE_EXCEPTION(EDatabaseError, Exception)

// The engine's own error numbers that callers decide on.
namespace FBCode {
inline constexpr int64_t IOError = 335544344;           // file missing, locked or unreadable
inline constexpr int64_t Unavailable = 335544375;       // engine or database unavailable
inline constexpr int64_t NetworkError = 335544721;      // network request to the host failed
inline constexpr int64_t WrongODS = 335544379;          // unsupported on-disk structure
inline constexpr int64_t ConnectReject = 335544421;     // connection rejected by the host
inline constexpr int64_t BadDbFormat = 335544323;       // not a database file
inline constexpr int64_t Login = 335544472;             // user name or password not accepted
inline constexpr int64_t NoPriv = 335544352;            // no permission
inline constexpr int64_t UniqueKeyViolation = 335544665;
inline constexpr int64_t NoDup = 335544349;             // duplicate value in a unique index
inline constexpr int64_t ForeignKey = 335544466;
inline constexpr int64_t PrimaryKeyRef = 335544530;     // key still referenced
inline constexpr int64_t CheckConstraint = 335544558;
inline constexpr int64_t NotValid = 335544347;          // validation (domain check, not null)
inline constexpr int64_t Deadlock = 335544336;
inline constexpr int64_t LockConflict = 335544345;
inline constexpr int64_t UpdateConflict = 335544451;
inline constexpr int64_t LockTimeout = 335544510;
inline constexpr int64_t DsqlError = 335544569;
inline constexpr int64_t DsqlFieldError = 335544578;    // column unknown
inline constexpr int64_t DsqlRelationError = 335544580; // table unknown
inline constexpr int64_t DsqlProcedureError = 335544581;
inline constexpr int64_t StringTruncation = 335544914;
inline constexpr int64_t ArithExcept = 335544321;
inline constexpr int64_t Shutdown = 335544528;
inline constexpr int64_t NetReadError = 335544726;      // reading from the server failed
inline constexpr int64_t NetWriteError = 335544727;     // writing to the server failed
inline constexpr int64_t LostDbConnection = 335544741;  // connection lost to the database
inline constexpr int64_t AttShutdown = 335544856;       // the attachment was shut down
inline constexpr int64_t BlobNotFound = 335544329;      // a blob another session's save replaced
} // namespace FBCode

// What an engine error means for the caller; derived from the error numbers.
enum class TFBErrorKind {
    Other,
    IOError,          // missing, locked or unreadable file, bad path
    Unavailable,
    NetworkError,
    WrongODS,
    ConnectReject,
    Login,
    UniqueViolation,  // primary or unique key
    ForeignKeyViolation,
    CheckViolation,   // check constraint, domain check, not null
    LockConflict,     // deadlock, update conflict, lock time-out
    UnknownObject,    // table, column or procedure unknown
    Truncation,       // text too long, numeric overflow
    ConnectionLost,   // an attachment that worked can no longer reach its server
};

// An error the engine reported. Code() is the first (primary) error number;
// Codes() holds every number of the status vector, the primary one first.
class EFBError : public EDatabaseError
{
public:
    EFBError(QString aMessage, std::vector<int64_t> aCodes, int aSqlCode, QString aSqlState);

    int64_t Code() const { return FCodes.empty() ? 0 : FCodes.front(); }
    const std::vector<int64_t>& Codes() const { return FCodes; }
    bool HasCode(int64_t aCode) const;
    int SqlCode() const { return FSqlCode; }
    const QString& SqlState() const { return FSqlState; }
    TFBErrorKind Kind() const { return FKind; }

    static TFBErrorKind KindOf(const std::vector<int64_t>& aCodes);

private:
    std::vector<int64_t> FCodes;
    int FSqlCode;
    QString FSqlState;
    TFBErrorKind FKind;
};

// One class per kind, so callers can catch what they handle.
#define ZARQ_DECLARE_FB_EXCEPTION(Name)                                                        \
    class Name : public EFBError                                                               \
    {                                                                                          \
    public:                                                                                    \
        using EFBError::EFBError;                                                              \
    };

ZARQ_DECLARE_FB_EXCEPTION(EFBConnectError)     // I/O, unavailable, network, ODS, rejected, login
ZARQ_DECLARE_FB_EXCEPTION(EFBConstraintError)  // unique, foreign key, check, not null
ZARQ_DECLARE_FB_EXCEPTION(EFBLockError)        // deadlock, update conflict, lock time-out
ZARQ_DECLARE_FB_EXCEPTION(EFBUnknownObjectError)
ZARQ_DECLARE_FB_EXCEPTION(EFBConnectionLost)   // the server went away; its words are the adviser's

#undef ZARQ_DECLARE_FB_EXCEPTION

// A posted edit found its row changed by another session since it was read;
// nothing was written and the edit is still pending.
ZARQ_DECLARE_EXCEPTION(ERecordChanged, EDatabaseError)
// The words of ERecordChanged for a row of aTable.
QString RecordChangedText(const QString& aTable);
// The words of the EDatabaseError raised when a row of aTable a save would
// write is gone.
QString RowNotFoundText(const QString& aTable);

// What an adviser reads when the server of the client database cannot be
// reached: the engine's own text says nothing to an adviser.
QString ConnectionLostText();

// Raises the class that fits the codes.
[[noreturn]] void RaiseFBError(QString aMessage, std::vector<int64_t> aCodes, int aSqlCode = 0,
                               QString aSqlState = {});
