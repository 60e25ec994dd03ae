#include "reports/CaptureStore.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QBuffer>

TCaptureItemContent* TCaptureItemContents::ByID(int aID)
{
    for (auto& item : FItems)
        if (item->Id == aID)
            return item.get();
    return nullptr;
}

TCaptureItemContent& TCaptureItemContents::Add(int aID)
{
    FItems.push_back(std::make_unique<TCaptureItemContent>());
    FItems.back()->Id = aID;
    return *FItems.back();
}

int TdmCap::SaveCapture(int aClientID, const QString& aDescription, const QString& aNote, const QImage& aImage)
{
    QByteArray picture;
    if (!aImage.isNull()) {
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        aImage.save(&buffer, "BMP");
        picture = CompressBytes(picture);
    }
    auto tx = FDB.CreateTransaction(false);
    const int id = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_PAPERTRAIL_ID"), 1));
    TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("PaperTrailInfo"),
                                               QStringLiteral("PaperTrail_Id,Client_Id,Created_Datetime,Description,Image,Note")));
    q.ParamByName(QStringLiteral("PaperTrail_Id")).SetInteger(id);
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    q.ParamByName(QStringLiteral("Created_Datetime")).SetDateTime(Clock::Now());
    q.ParamByName(QStringLiteral("Description")).SetString(aDescription.left(DescriptionLength));
    if (picture.isEmpty())
        q.ParamByName(QStringLiteral("Image")).SetNull();
    else
        q.ParamByName(QStringLiteral("Image")).SetBytes(picture);
    q.ParamByName(QStringLiteral("Note")).SetString(aNote);
    q.Execute();
    tx->Commit();
    return id;
}

void TdmCap::GetCaptureList(int aClientID, TCaptureItems& aList)
{
    aList.clear();
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select PaperTrail_Id, Description, Created_Datetime, Client_Id "
                                       "from PaperTrailInfo where Client_Id = :Client_Id "
                                       "order by Created_Datetime, PaperTrail_Id"));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    for (q.Open(); !q.Eof(); q.Next())
        aList.push_back({q.Field(0).AsInteger(), q.Field(1).AsString(), q.Field(2).AsDateTime(), q.Field(3).AsInteger()});
    q.Close();
    tx->Commit();
}

namespace {

void CaptureMissing(int aID, TCaptureItemContent& aContent)
{
    aContent.Picture = QImage();
    aContent.Notes = QStringLiteral("Item not found in archive: %1").arg(aID);
    aContent.Caption.clear();
}

// The content of a row whose Image, Note and Description stand from aFirst on.
void CaptureRead(const TFBStatement& aRow, int aFirst, TCaptureItemContent& aContent)
{
    aContent.Picture = QImage();
    const QByteArray stored = aRow.Field(aFirst).IsNull() ? QByteArray() : aRow.Field(aFirst).AsBytes();
    if (!stored.isEmpty()) {
        try {
            aContent.Picture.loadFromData(DecompressBytes(stored));
        } catch (const std::exception&) {
            aContent.Picture = QImage();
        }
    }
    aContent.Notes = aRow.Field(aFirst + 1).AsString();
    aContent.Caption = aRow.Field(aFirst + 2).AsString();
}

} // namespace

void TdmCap::LoadCaptureItem(int aID, TCaptureItemContent& aContent)
{
    aContent.Id = aID;
    aContent.Picture = QImage();
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Image, Note, Description from PaperTrailInfo where PaperTrail_Id = :id"));
    q.ParamByName(QStringLiteral("id")).SetInteger(aID);
    q.Open();
    if (q.Eof())
        CaptureMissing(aID, aContent);
    else
        CaptureRead(q, 0, aContent);
    q.Close();
    tx->Commit();
}

void TdmCap::LoadCaptureItems(int aClientID, const QList<int>& aIDs, TCaptureItemContents& aContents)
{
    QList<int> wanted;
    for (int id : aIDs)
        if (!aContents.ByID(id) && !wanted.contains(id))
            wanted.append(id);
    if (wanted.isEmpty())
        return;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select PaperTrail_Id, Image, Note, Description from PaperTrailInfo "
                                       "where Client_Id = :Client_Id"));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    for (q.Open(); !q.Eof(); q.Next()) {
        const int id = q.Field(0).AsInteger();
        if (wanted.removeOne(id))
            CaptureRead(q, 1, aContents.Add(id));
    }
    q.Close();
    tx->Commit();
    for (int id : wanted)
        CaptureMissing(id, aContents.Add(id));
}

void TdmCap::DeleteCaptureItem(int aID)
{
    FDB.DeleteRecord(nullptr, QStringLiteral("PaperTrailInfo"), QStringLiteral("PaperTrail_Id"), aID);
}
