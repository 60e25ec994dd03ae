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

void TdmCap::LoadCaptureItem(int aID, TCaptureItemContent& aContent)
{
    aContent.Id = aID;
    aContent.Picture = QImage();
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Image, Note, Description from PaperTrailInfo where PaperTrail_Id = :id"));
    q.ParamByName(QStringLiteral("id")).SetInteger(aID);
    q.Open();
    if (q.Eof()) {
        aContent.Notes = QStringLiteral("Item not found in archive: %1").arg(aID);
        aContent.Caption.clear();
    } else {
        const QByteArray stored = q.Field(0).IsNull() ? QByteArray() : q.Field(0).AsBytes();
        if (!stored.isEmpty()) {
            try {
                aContent.Picture.loadFromData(DecompressBytes(stored));
            } catch (const std::exception&) {
                aContent.Picture = QImage();
            }
        }
        aContent.Notes = q.Field(1).AsString();
        aContent.Caption = q.Field(2).AsString();
    }
    q.Close();
    tx->Commit();
}

void TdmCap::DeleteCaptureItem(int aID)
{
    FDB.DeleteRecord(nullptr, QStringLiteral("PaperTrailInfo"), QStringLiteral("PaperTrail_Id"), aID);
}
