#include "clients/import/WorkbookEncryption.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

constexpr quint32 KEndOfChain = 0xFFFFFFFEu;
constexpr quint32 KMaxRegularSector = 0xFFFFFFFAu;
constexpr int KHeaderDifat = 109;
constexpr int KDirEntrySize = 128;
// A workbook stream's opening records: the password record follows its BOF.
constexpr int KWorkbookHead = 4096;

// Reads sectors of a compound file through its allocation table, one entry at a
// time, with every position checked against the file.
class TCompoundFile
{
public:
    explicit TCompoundFile(QFile& aFile) : FFile(aFile) {}

    bool ReadHeader()
    {
        const QByteArray h = ReadAt(0, 512);
        static const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (h.size() < 512 || !h.startsWith(QByteArray::fromRawData(sig, 8)))
            return false;
        const int shift = U16(h, 0x1E);
        const int miniShift = U16(h, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        FSectorSize = 1 << shift;
        FMiniSectorSize = 1 << miniShift;
        FFirstDir = U32(h, 0x30);
        FMiniCutoff = U32(h, 0x38);
        FFirstMiniFat = U32(h, 0x3C);
        FFirstDifat = U32(h, 0x44);
        FDifatCount = U32(h, 0x48);
        for (int i = 0; i < KHeaderDifat; ++i)
            FHeaderDifat[i] = U32(h, 0x4C + 4 * i);
        // No chain is longer than the file has sectors.
        FMaxSteps = FFile.size() / FSectorSize + 1;
        return true;
    }

    std::optional<quint32> NextSector(quint32 aSector)
    {
        const quint32 perSector = quint32(FSectorSize / 4);
        const std::optional<quint32> fat = FatSector(aSector / perSector);
        if (!fat)
            return std::nullopt;
        const QByteArray e = ReadAt(SectorOffset(*fat) + qint64(aSector % perSector) * 4, 4);
        if (e.size() < 4)
            return std::nullopt;
        return U32(e, 0);
    }

    // The bytes of a chain of regular sectors, at most aMax of them.
    QByteArray ReadChain(quint32 aStart, qint64 aMax)
    {
        QByteArray out;
        quint32 s = aStart;
        for (qint64 step = 0; s <= KMaxRegularSector && out.size() < aMax && step < FMaxSteps; ++step) {
            const QByteArray sector = ReadAt(SectorOffset(s), FSectorSize);
            if (sector.size() < FSectorSize)
                break;
            out += sector;
            const std::optional<quint32> next = NextSector(s);
            if (!next)
                break;
            s = *next;
        }
        return out.left(aMax);
    }

    // The directory entries, 128 bytes each.
    QByteArray Directory() { return ReadChain(FFirstDir, FMaxSteps * FSectorSize); }

    // The first aMax bytes of a stream, from the mini stream when it is small.
    QByteArray ReadStream(quint32 aStart, quint64 aSize, qint64 aMax, const QByteArray& aRoot)
    {
        const qint64 want = qint64(std::min<quint64>(aSize, quint64(aMax)));
        if (aSize >= FMiniCutoff)
            return ReadChain(aStart, want);
        // A small stream lives in the root's mini stream, chained by the mini FAT.
        const QByteArray mini = ReadChain(U32(aRoot, 116), qint64(std::min<quint64>(U64(aRoot, 120), 1u << 26)));
        const QByteArray miniFat = ReadChain(FFirstMiniFat, FMaxSteps * FSectorSize);
        QByteArray out;
        quint32 s = aStart;
        for (qint64 step = 0; s <= KMaxRegularSector && out.size() < want && step < FMaxSteps * 64; ++step) {
            const qint64 at = qint64(s) * FMiniSectorSize;
            if (at + FMiniSectorSize > mini.size() || qint64(s) * 4 + 4 > miniFat.size())
                break;
            out += mini.mid(at, FMiniSectorSize);
            s = U32(miniFat, int(s) * 4);
        }
        return out.left(want);
    }

    // Version 3 files (512-byte sectors) may leave junk in a size's high half.
    bool Version3() const { return FSectorSize == 512; }

    static quint16 U16(const QByteArray& a, int at) { return qFromLittleEndian<quint16>(a.constData() + at); }
    static quint32 U32(const QByteArray& a, int at) { return qFromLittleEndian<quint32>(a.constData() + at); }
    static quint64 U64(const QByteArray& a, int at) { return qFromLittleEndian<quint64>(a.constData() + at); }

private:
    qint64 SectorOffset(quint32 aSector) const { return (qint64(aSector) + 1) * FSectorSize; }

    QByteArray ReadAt(qint64 aOffset, qint64 aLength)
    {
        if (aOffset < 0 || aOffset + aLength > FFile.size() || !FFile.seek(aOffset))
            return {};
        return FFile.read(aLength);
    }

    // The sector holding the allocation table's aIndex-th sector of entries.
    std::optional<quint32> FatSector(quint32 aIndex)
    {
        if (aIndex < quint32(KHeaderDifat))
            return Regular(FHeaderDifat[aIndex]);
        // Further entries in the DIFAT chain: each sector holds entries and, last, the next one's number.
        const quint32 perDifat = quint32(FSectorSize / 4) - 1;
        quint32 i = aIndex - KHeaderDifat;
        quint32 d = FFirstDifat;
        for (quint32 k = 0; k < FDifatCount && k < FMaxSteps && d <= KMaxRegularSector; ++k) {
            if (i < perDifat) {
                const QByteArray e = ReadAt(SectorOffset(d) + qint64(i) * 4, 4);
                return e.size() < 4 ? std::nullopt : Regular(U32(e, 0));
            }
            i -= perDifat;
            const QByteArray next = ReadAt(SectorOffset(d) + qint64(perDifat) * 4, 4);
            if (next.size() < 4)
                return std::nullopt;
            d = U32(next, 0);
        }
        return std::nullopt;
    }
    static std::optional<quint32> Regular(quint32 aSector)
    {
        return aSector <= KMaxRegularSector ? std::optional<quint32>(aSector) : std::nullopt;
    }

    QFile& FFile;
    int FSectorSize = 512;
    int FMiniSectorSize = 64;
    quint32 FFirstDir = KEndOfChain;
    quint32 FMiniCutoff = 4096;
    quint32 FFirstMiniFat = KEndOfChain;
    quint32 FFirstDifat = KEndOfChain;
    quint32 FDifatCount = 0;
    quint32 FHeaderDifat[KHeaderDifat] = {};
    qint64 FMaxSteps = 0;
};

QString EntryName(const QByteArray& aEntry)
{
    const int bytes = std::clamp<int>(TCompoundFile::U16(aEntry, 64), 0, 64);
    QString name;
    for (int i = 0; i + 1 < bytes; i += 2) {
        const QChar c(TCompoundFile::U16(aEntry, i));
        if (c.isNull())
            break;
        name += c;
    }
    return name;
}

// The globals of a 97-2003 workbook: BOF, then FILEPASS when it is encrypted.
bool OpensWithPassword(const QByteArray& aHead)
{
    constexpr quint16 KFilePass = 0x002F, KEof = 0x000A, KBoundSheet = 0x0085;
    for (int at = 0, records = 0; at + 4 <= aHead.size() && records < 64; ++records) {
        const quint16 type = TCompoundFile::U16(aHead, at);
        const quint16 length = TCompoundFile::U16(aHead, at + 2);
        if (records == 0 && (type & 0xFF) != 0x09)
            return false;
        if (type == KFilePass)
            return true;
        if (type == KEof || type == KBoundSheet)
            return false;
        at += 4 + length;
    }
    return false;
}

} // namespace

bool IsEncryptedWorkbook(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TCompoundFile cf(file);
    if (!cf.ReadHeader())
        return false;
    const QByteArray dir = cf.Directory();
    QByteArray root;
    std::optional<std::pair<quint32, quint64>> workbook;
    for (int at = 0; at + KDirEntrySize <= dir.size(); at += KDirEntrySize) {
        const QByteArray e = dir.mid(at, KDirEntrySize);
        const int type = static_cast<unsigned char>(e.at(66));
        const QString name = EntryName(e);
        if (type == 5 && root.isEmpty())
            root = e;
        if (type != 2)
            continue;
        if (name.compare(QLatin1String("EncryptionInfo"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("EncryptedPackage"), Qt::CaseInsensitive) == 0)
            return true;
        if (!workbook && (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
                          name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0))
            workbook = std::pair(TCompoundFile::U32(e, 116),
                                 cf.Version3() ? quint64(TCompoundFile::U32(e, 120)) : TCompoundFile::U64(e, 120));
    }
    if (!workbook || root.isEmpty())
        return false;
    return OpensWithPassword(cf.ReadStream(workbook->first, workbook->second, KWorkbookHead, root));
}

void CheckWorkbookNotEncrypted(const QString& aFileName)
{
    if (IsEncryptedWorkbook(aFileName))
        throw EWorkbookEncrypted(QStringLiteral("The workbook \"%1\" is encrypted with a password")
                                     .arg(QFileInfo(aFileName).fileName()));
}
