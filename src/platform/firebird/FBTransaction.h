#pragma once

#include "platform/firebird/FBConnection.h"

#include <vector>

namespace Firebird {
class ITransaction;
}

// Statements bound to a transaction hear when it ends, so their cursors close first.
class IFBTransactionUser
{
public:
    virtual void TransactionEnding() = 0;
    virtual void TransactionGone() = 0;

protected:
    ~IFBTransactionUser() = default;
};

// A transaction on one connection: read committed, waiting at most
// LockTimeout seconds for a locked row, so a conflict becomes an error rather
// than a hang. It starts on first use; destroying it uncommitted rolls it back.
class TFBTransaction final : private IFBConnectionUser
{
public:
    explicit TFBTransaction(TFBConnection& aConnection, bool aReadOnly = false);
    ~TFBTransaction();
    TFBTransaction(const TFBTransaction&) = delete;
    TFBTransaction& operator=(const TFBTransaction&) = delete;

    TFBConnection& Connection() const { return FConnection; }
    bool ReadOnly() const { return FReadOnly; }
    bool Active() const { return FHandle != nullptr; }

    void Start();
    void Commit();
    void Rollback();
    // Commits and goes on in the same transaction (open cursors stay open).
    void CommitRetaining();

    // With auto-commit, every statement that finishes and every posted row is
    // committed at once.
    bool AutoCommit() const { return FAutoCommit; }
    void SetAutoCommit(bool aValue) { FAutoCommit = aValue; }
    int LockTimeout() const { return FLockTimeout; }
    void SetLockTimeout(int aSeconds) { FLockTimeout = aSeconds; }

    // For the layer's own classes.
    Firebird::ITransaction* Handle();  // starts the transaction when needed
    void AddUser(IFBTransactionUser* aUser);
    void RemoveUser(IFBTransactionUser* aUser);
    void CursorOpened() { ++FOpenCursors; }
    void CursorClosed() { if (FOpenCursors > 0) --FOpenCursors; }
    // A unit of work has ended: commits when auto-commit is on and no cursor is open.
    void WorkDone();

private:
    void StartOnce();
    void ConnectionClosing() override;
    void NotifyEnding();
    void ReleaseHandle();
    // Ends the transaction by a rollback, which raises its failure when aRaise.
    void RollbackHandle(bool aRaise);

    TFBConnection& FConnection;
    bool FReadOnly;
    bool FAutoCommit = false;
    int FLockTimeout = 10;
    int FOpenCursors = 0;
    Firebird::ITransaction* FHandle = nullptr;
    std::vector<IFBTransactionUser*> FUsers;
};
