#pragma once

// The forms program's client list. It keeps one CLIENTRECORD file per client
// in the sub-folder "Clients" of the exchange folder (see TLASQForm2); this
// object reads that list in file-name order and stores records there. Every
// call names table 1, the only table there is.

#include "platform/laserapp/LASQForm2.h"

#include <QHash>
#include <QStringList>

// The child elements of a CLIENTRECORD text by name (the first of each name);
// empty for a text that is not well-formed or has another root.
QHash<QString, QString> ReadClientRecord(const QString& aXML);

class TLASQData
{
public:
    // What SetRecord answers.
    enum TSetRecordResult { srAdded = 0, srUpdated = 1, srFailed = 2 };
    // A record file larger than this is not read.
    static constexpr qint64 MaxRecordSize = 1024 * 1024;

    TLASQData() = default;
    virtual ~TLASQData() = default;
    TLASQData(const TLASQData&) = delete;
    TLASQData& operator=(const TLASQData&) = delete;

    // The folder of the records; empty when no exchange folder is set.
    static QString ClientsFolder();

    // Raises ELaserAppError when no exchange folder is set or it does not exist.
    virtual void Connect();
    virtual void Disconnect();
    virtual void ShutDown();
    bool Connected() const { return FConnected; }

    // Raise ELaserAppError when not connected, for another table, or when a
    // record cannot be read.
    virtual int RecordCount(int aTable);
    virtual void FirstRecord(int aTable);
    virtual void NextRecord(int aTable);
    // The current record's text; aRecordID is not used.
    virtual void GetRecord(int aTable, const QString& aRecordID, QString& aXML);
    // Stores a record under its CLIENT_ID: srUpdated when the client's record
    // existed, srAdded when it is new, srFailed for a text that is no
    // CLIENTRECORD with a CLIENT_ID or a file that cannot be written.
    virtual int SetRecord(int aTable, const QString& aXML);

private:
    void Check(int aTable) const;

    QString FFolder;
    QStringList FFiles;
    int FCurrent = -1;
    bool FConnected = false;
};
