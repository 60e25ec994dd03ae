#pragma once

// The client's screen-capture archive (the paper trail, table PaperTrailInfo):
// a picture of a window with a description and a note, per client.

#include "foundation/types/DateTime.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TDBAccess;

struct TCaptureItem
{
    int Id = 0;
    QString Description;
    TDateTime CreatedDatetime = 0;
    int ClientId = 0;
};
using TCaptureItems = std::vector<TCaptureItem>;

struct TCaptureItemContent
{
    int Id = 0;
    QImage Picture;
    QString Notes;
    QString Caption;
};

// Loaded contents, kept by id.
class TCaptureItemContents
{
public:
    TCaptureItemContent* ByID(int aID);
    TCaptureItemContent& Add(int aID);
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TCaptureItemContent>> FItems;
};

class TdmCap
{
public:
    explicit TdmCap(TDBAccess& aDB) : FDB(aDB) {}

    // The new capture's id. The picture is kept zlib-compressed.
    int SaveCapture(int aClientID, const QString& aDescription, const QString& aNote, const QImage& aImage);
    // The client's captures, oldest first.
    void GetCaptureList(int aClientID, TCaptureItems& aList);
    // A missing row leaves the picture empty and says so in the note; a
    // picture that does not decode stays empty.
    void LoadCaptureItem(int aID, TCaptureItemContent& aContent);
    // Adds the contents of those of aIDs that aContents lacks, all read in one
    // query over the client's captures; an id the client has no row for is
    // loaded as a missing row.
    void LoadCaptureItems(int aClientID, const QList<int>& aIDs, TCaptureItemContents& aContents);
    void DeleteCaptureItem(int aID);

    static constexpr int DescriptionLength = 50;

private:
    TDBAccess& FDB;
};
