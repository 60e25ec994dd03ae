#include "platform/laserapp/LASQData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

QHash<QString, QString> ReadClientRecord(const QString& aXML)
{
    QHash<QString, QString> fields;
    QXmlStreamReader xml(aXML);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("CLIENTRECORD"))
        return {};
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!fields.contains(name))
            fields.insert(name, text);
    }
    if (xml.hasError())
        return {};
    return fields;
}

QString TLASQData::ClientsFolder()
{
    const QString folder = TLASQForm2::ExchangeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Clients"));
}

void TLASQData::Connect()
{
    const QString exchange = TLASQForm2::ExchangeFolder();
    if (exchange.isEmpty())
        throw ELaserAppError(QStringLiteral("No exchange folder is set for Laser App."));
    if (!QFileInfo(exchange).isDir())
        throw ELaserAppError(QStringLiteral("The Laser App exchange folder \"%1\" does not exist.").arg(exchange));
    FFolder = ClientsFolder();
    if (!QDir().mkpath(FFolder))
        throw ELaserAppError(QStringLiteral("The Laser App client folder \"%1\" cannot be created.").arg(FFolder));
    FFiles = QDir(FFolder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    FCurrent = -1;
    FConnected = true;
}

void TLASQData::Disconnect()
{
    FConnected = false;
    FFiles.clear();
    FCurrent = -1;
}

void TLASQData::ShutDown() {}

void TLASQData::Check(int aTable) const
{
    if (!FConnected)
        throw ELaserAppError(QStringLiteral("Laser App is not connected."));
    if (aTable != 1)
        throw ELaserAppError(QStringLiteral("Laser App has no table %1.").arg(aTable));
}

int TLASQData::RecordCount(int aTable)
{
    Check(aTable);
    return static_cast<int>(FFiles.size());
}

void TLASQData::FirstRecord(int aTable)
{
    Check(aTable);
    FCurrent = FFiles.isEmpty() ? -1 : 0;
}

void TLASQData::NextRecord(int aTable)
{
    Check(aTable);
    if (FCurrent >= 0 && FCurrent + 1 < FFiles.size())
        ++FCurrent;
    else
        FCurrent = -1;
}

void TLASQData::GetRecord(int aTable, const QString&, QString& aXML)
{
    Check(aTable);
    if (FCurrent < 0)
        throw ELaserAppError(QStringLiteral("Laser App has no current record."));
    QFile file(QDir(FFolder).filePath(FFiles[FCurrent]));
    if (file.size() > MaxRecordSize || !file.open(QIODevice::ReadOnly))
        throw ELaserAppError(QStringLiteral("The Laser App record \"%1\" cannot be read.").arg(FFiles[FCurrent]));
    aXML = QString::fromUtf8(file.readAll());
}

int TLASQData::SetRecord(int aTable, const QString& aXML)
{
    Check(aTable);
    const QHash<QString, QString> fields = ReadClientRecord(aXML);
    bool ok = false;
    const int id = fields.value(QStringLiteral("CLIENT_ID")).trimmed().toInt(&ok);
    if (!ok || id <= 0)
        return srFailed;
    const QString name = QStringLiteral("ZARQ%1.xml").arg(id);
    const QString path = QDir(FFolder).filePath(name);
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(aXML.toUtf8()) < 0 || !file.commit())
        return srFailed;
    if (!existed && !FFiles.contains(name, Qt::CaseInsensitive))
        FFiles << name;
    return existed ? srUpdated : srAdded;
}
