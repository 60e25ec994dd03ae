#include "platform/firebird/FBTransaction.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBInternal.h"

#include <algorithm>

using namespace FBInternal;

TFBTransaction::TFBTransaction(TFBConnection& aConnection, bool aReadOnly)
    : FConnection(aConnection), FReadOnly(aReadOnly)
{
    FConnection.AddUser(this);
}

TFBTransaction::~TFBTransaction()
{
    if (FHandle)
        RollbackHandle(false);
    for (IFBTransactionUser* u : std::vector<IFBTransactionUser*>(FUsers))
        u->TransactionGone();
    FConnection.RemoveUser(this);
}

void TFBTransaction::Start()
{
    if (FHandle)
        return;
    if (!FConnection.Connected() && FConnection.Lost())
        FConnection.Reconnect();
    if (!FConnection.Connected())
        throw EDatabaseError(QStringLiteral("The database is not connected"));
    try {
        StartOnce();
    } catch (const EFBConnectionLost&) {
        // Nothing has run in this transaction yet: a new attachment can take it.
        FConnection.Reconnect();
        StartOnce();
    }
}

void TFBTransaction::StartOnce()
{
    TStatus st;
    Firebird::IXpbBuilder* tpb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    st.Check();
    tpb->insertTag(&st, FReadOnly ? isc_tpb_read : isc_tpb_write);
    if (FReadOnly) {
        // A reader sees one consistent state: the blobs of the rows it reads
        // stay while it reads them, whatever another session saves meanwhile.
        tpb->insertTag(&st, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
    }
    tpb->insertTag(&st, isc_tpb_wait);
    if (FLockTimeout > 0)
        tpb->insertInt(&st, isc_tpb_lock_timeout, FLockTimeout);
    FHandle = FConnection.Handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    tpb->dispose();
    if (st.Failed()) {
        FHandle = nullptr;
        st.Raise();
    }
}

Firebird::ITransaction* TFBTransaction::Handle()
{
    Start();
    return FHandle;
}

void TFBTransaction::NotifyEnding()
{
    for (IFBTransactionUser* u : std::vector<IFBTransactionUser*>(FUsers))
        u->TransactionEnding();
    FOpenCursors = 0;
}

void TFBTransaction::ReleaseHandle()
{
    if (FHandle) {
        FHandle->release();
        FHandle = nullptr;
    }
}

void TFBTransaction::Commit()
{
    if (!FHandle)
        return;
    NotifyEnding();
    TStatus st;
    FHandle->commit(&st);
    if (st.Failed()) {
        // The transaction stays open, so the caller can still roll it back.
        st.Raise();
    }
    FHandle = nullptr;  // commit released the interface
}

void TFBTransaction::Rollback()
{
    if (FHandle)
        RollbackHandle(true);
}

void TFBTransaction::RollbackHandle(bool aRaise)
{
    NotifyEnding();
    TStatus st;
    // A rollback that succeeds releases the interface itself (a lost
    // server's rollback counts as one): releasing it again freed it twice.
    FHandle->rollback(&st);
    if (!st.Failed()) {
        FHandle = nullptr;
        return;
    }
    ReleaseHandle();
    if (aRaise)
        st.Raise();
}

void TFBTransaction::CommitRetaining()
{
    if (!FHandle)
        return;
    TStatus st;
    FHandle->commitRetaining(&st);
    st.Check();
}

void TFBTransaction::WorkDone()
{
    if (FAutoCommit && FHandle && FOpenCursors == 0)
        Commit();
}

void TFBTransaction::AddUser(IFBTransactionUser* aUser)
{
    if (std::find(FUsers.begin(), FUsers.end(), aUser) == FUsers.end())
        FUsers.push_back(aUser);
}

void TFBTransaction::RemoveUser(IFBTransactionUser* aUser)
{
    FUsers.erase(std::remove(FUsers.begin(), FUsers.end(), aUser), FUsers.end());
}

void TFBTransaction::ConnectionClosing()
{
    if (FHandle)
        RollbackHandle(false);
}
