#include "platform/laserapp/LASQData.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LASQDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(FDir.filePath(QStringLiteral("config")));
        FExchange = FDir.filePath(QStringLiteral("exchange"));
        ASSERT_TRUE(QDir().mkpath(FExchange));
    }
    void TearDown() override { TRegistry::SetStorageFolder(QString()); }
    static QString Record(int aId, const QString& aLastName)
    {
        return QStringLiteral("<?xml version=\"1.0\"?>\r\n<CLIENTRECORD>\r\n<CLIENT_ID>%1</CLIENT_ID>\r\n<ClientLastName>%2</ClientLastName>\r\n</CLIENTRECORD>")
            .arg(aId)
            .arg(aLastName);
    }
    QTemporaryDir FDir;
    QString FExchange;
};

} // namespace

TEST_F(LASQDataTest, ConnectNeedsTheExchangeFolder)
{
    TLASQData data;
    TLASQForm2::SetExchangeFolder(QString());
    EXPECT_THROW(data.Connect(), ELaserAppError);
    EXPECT_THROW(data.RecordCount(1), ELaserAppError);
    TLASQForm2::SetExchangeFolder(FDir.filePath("missing"));
    EXPECT_THROW(data.Connect(), ELaserAppError);
    TLASQForm2::SetExchangeFolder(FExchange);
    data.Connect();
    EXPECT_EQ(data.RecordCount(1), 0);
    EXPECT_THROW(data.RecordCount(2), ELaserAppError);
}

TEST_F(LASQDataTest, RecordsAreAddedUpdatedAndReadBack)
{
    TLASQForm2::SetExchangeFolder(FExchange);
    TLASQData data;
    data.Connect();
    EXPECT_EQ(data.SetRecord(1, Record(7, "Lee")), TLASQData::srAdded);
    EXPECT_EQ(data.SetRecord(1, Record(7, "Lee-Smith")), TLASQData::srUpdated);
    EXPECT_EQ(data.SetRecord(1, Record(3, "Ames")), TLASQData::srAdded);
    EXPECT_EQ(data.SetRecord(1, "<CLIENTRECORD><ClientLastName>x</ClientLastName></CLIENTRECORD>"), TLASQData::srFailed);
    EXPECT_EQ(data.SetRecord(1, "<OTHER><CLIENT_ID>9</CLIENT_ID></OTHER>"), TLASQData::srFailed);
    EXPECT_EQ(data.SetRecord(1, "<CLIENTRECORD><CLIENT_ID>9</CLIENT_ID>"), TLASQData::srFailed);
    data.Disconnect();

    data.Connect();
    ASSERT_EQ(data.RecordCount(1), 2);
    QStringList names;
    data.FirstRecord(1);
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            data.NextRecord(1);
        QString xml;
        data.GetRecord(1, QString(), xml);
        names << ReadClientRecord(xml).value("ClientLastName");
    }
    EXPECT_EQ(names, QStringList({"Ames", "Lee-Smith"}));
    data.NextRecord(1);
    QString none;
    EXPECT_THROW(data.GetRecord(1, QString(), none), ELaserAppError);
}

TEST_F(LASQDataTest, AnOversizedRecordIsNotRead)
{
    TLASQForm2::SetExchangeFolder(FExchange);
    ASSERT_TRUE(QDir().mkpath(TLASQData::ClientsFolder()));
    QFile big(QDir(TLASQData::ClientsFolder()).filePath("huge.xml"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(TLASQData::MaxRecordSize + 1, ' '));
    big.close();
    TLASQData data;
    data.Connect();
    data.FirstRecord(1);
    QString xml;
    EXPECT_THROW(data.GetRecord(1, QString(), xml), ELaserAppError);
}
