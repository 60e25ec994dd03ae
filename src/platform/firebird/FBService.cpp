#include "platform/firebird/FBService.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBInternal.h"

#include <QFile>
#include <vector>

#include <sys/stat.h>

using namespace FBInternal;

namespace {

void OwnerOnly(const QString& aPath)
{
    if (QFile::exists(aPath))
        QFile::setPermissions(aPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// While the embedded engine works in this process, the files it creates (a
// backup file, a restored database, both full of client data) are private
// from their first byte, so one left by a killed run is never readable by
// others. The mask is process-wide; nothing else here wants wider files.
class TFBServiceFileMask
{
public:
    explicit TFBServiceFileMask(bool aActive) : FActive(aActive), FOld(aActive ? ::umask(077) : 0) {}
    ~TFBServiceFileMask()
    {
        if (FActive)
            ::umask(FOld);
    }
    TFBServiceFileMask(const TFBServiceFileMask&) = delete;
    TFBServiceFileMask& operator=(const TFBServiceFileMask&) = delete;

private:
    bool FActive;
    mode_t FOld;
};

} // namespace

bool TFBService::Backup(const QString& aDatabase, const QString& aBackupFile, const TLineHandler& aOnLine)
{
    TStatus st;
    Firebird::IXpbBuilder* spb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    st.Check();
    spb->insertTag(&st, isc_action_svc_backup);
    spb->insertString(&st, isc_spb_dbname, QFile::encodeName(aDatabase).constData());
    spb->insertString(&st, isc_spb_bkp_file, QFile::encodeName(aBackupFile).constData());
    spb->insertTag(&st, isc_spb_verbose);
    const QByteArray start(reinterpret_cast<const char*>(spb->getBuffer(&st)), int(spb->getBufferLength(&st)));
    spb->dispose();
    st.Check();
    const bool done = Run(start, aOnLine, true, QStringLiteral("Backup of %1 failed").arg(aDatabase));
    if (FParams.IsEmbedded())
        OwnerOnly(aBackupFile);  // the backup holds all client data
    return done;
}

bool TFBService::Restore(const QString& aBackupFile, const QString& aDatabase, int aPageSize, bool aReplace,
                         const TLineHandler& aOnLine)
{
    TStatus st;
    Firebird::IXpbBuilder* spb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    st.Check();
    spb->insertTag(&st, isc_action_svc_restore);
    spb->insertString(&st, isc_spb_bkp_file, QFile::encodeName(aBackupFile).constData());
    spb->insertString(&st, isc_spb_dbname, QFile::encodeName(aDatabase).constData());
    if (aPageSize > 0)
        spb->insertInt(&st, isc_spb_res_page_size, aPageSize);
    spb->insertInt(&st, isc_spb_options, aReplace ? isc_spb_res_replace : isc_spb_res_create);
    spb->insertTag(&st, isc_spb_verbose);
    const QByteArray start(reinterpret_cast<const char*>(spb->getBuffer(&st)), int(spb->getBufferLength(&st)));
    spb->dispose();
    st.Check();
    const bool done = Run(start, aOnLine, false, QStringLiteral("Restore of %1 failed").arg(aBackupFile));
    if (FParams.IsEmbedded())
        OwnerOnly(aDatabase);
    return done;
}

QStringList TFBService::Validate(const QString& aDatabase)
{
    TStatus st;
    Firebird::IXpbBuilder* spb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    st.Check();
    spb->insertTag(&st, isc_action_svc_repair);
    spb->insertString(&st, isc_spb_dbname, QFile::encodeName(aDatabase).constData());
    spb->insertInt(&st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
    const QByteArray start(reinterpret_cast<const char*>(spb->getBuffer(&st)), int(spb->getBufferLength(&st)));
    spb->dispose();
    st.Check();
    QStringList problems;
    Run(start, [&](const QString& aLine) {
        if (!aLine.trimmed().isEmpty())
            problems << aLine.trimmed();
        return true;
    }, false, QStringLiteral("Validation of %1 failed").arg(aDatabase));
    return problems;
}

bool TFBService::Run(const QByteArray& aStart, const TLineHandler& aOnLine, bool aMayStop, const QString& aContext)
{
    const TFBServiceFileMask mask(FParams.IsEmbedded());
    TStatus st;
    Firebird::IXpbBuilder* attach = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    st.Check();
    if (!FParams.UserName.isEmpty())
        attach->insertString(&st, isc_spb_user_name, FParams.UserName.toUtf8().constData());
    if (!FParams.Password.isEmpty())
        attach->insertString(&st, isc_spb_password, FParams.Password.toUtf8().constData());
    TFBConnectParams target = FParams;
    target.Database = QStringLiteral("service_mgr");
    const QByteArray name = target.ConnectionString().toUtf8();

    Firebird::IProvider* provider = Master()->getDispatcher();
    Firebird::IService* svc = provider->attachServiceManager(&st, name.constData(), attach->getBufferLength(&st),
                                                             attach->getBuffer(&st));
    attach->dispose();
    provider->release();
    st.Check(aContext);

    auto detach = [&] {
        TStatus ds;
        svc->detach(&ds);
        if (ds.Failed())
            svc->release();
    };

    svc->start(&st, unsigned(aStart.size()), reinterpret_cast<const unsigned char*>(aStart.constData()));
    if (st.Failed()) {
        detach();
        st.Raise(aContext);
    }

    // The service's state is asked before each line: a line that comes back
    // empty while the service still runs is only a pause in its output (under
    // load a restore pauses between tables), so the output is over only when
    // the service had already stopped before its empty line. Each query waits
    // up to a second for output instead of asking again at once.
    const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
    const unsigned char receive[] = {isc_info_svc_running, isc_info_svc_line};
    std::vector<unsigned char> buffer(16 * 1024);
    // The engine cannot stop a running service: one left behind a detach
    // would go on writing its file, and an in-process one would outlive the
    // program's engine at exit. So a stop only ends the reporting, and the
    // service is waited out before the file is the caller's.
    bool finished = false;
    bool stopped = false;
    while (!finished) {
        svc->query(&st, sizeof(send), send, sizeof(receive), receive, unsigned(buffer.size()), buffer.data());
        if (st.Failed()) {
            detach();
            st.Raise(aContext);
        }
        const unsigned char* p = buffer.data();
        const unsigned char* end = p + buffer.size();
        bool running = true;
        while (p < end && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_running && p + 4 <= end) {
                // A 4-byte flag without a length of its own.
                running = ReadInt(p, 4) != 0;
                p += 4;
                continue;
            }
            if (item != isc_info_svc_line || p + 2 > end)
                break; // isc_info_truncated or an unknown item: ask again
            const int len = int(ReadInt(p, 2));
            p += 2;
            if (len == 0) {
                finished = !running;
                break;
            }
            const QString line = DecodeText(reinterpret_cast<const char*>(p), std::min<int>(len, int(end - p)));
            p += len;
            if (!stopped && aOnLine && !aOnLine(line) && aMayStop)
                stopped = true;
        }
    }
    detach();
    return !stopped;
}
