#include "clients/online/OnlineServiceSettings.h"
#include "clients/online/ServerCommClass.h"
#include "clients/online/ZARQRegLib_Intf.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "platform/service/ROChannel.h"
#include "platform/service/ROMessage.h"
#include "../../support/OnlineTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ZARQRegLib;

namespace {

class TOnlineTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zarq_online_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QCoreApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const GOnlineEnvironment = ::testing::AddGlobalTestEnvironment(new TOnlineTestEnvironment);

const TTestCertificates& Certificates()
{
    static const TTestCertificates certificates;
    return certificates;
}

class OnlineServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FService.RatesCsv = TOnlineTestService::ReadFile(QStringLiteral(ZARQ_ONLINE_TEST_DATA "/rates72t.csv"));
        auto& tsp = FService.TSPRates.Add();
        tsp.TSPRATE_ID = 7;
        tsp.RateDate = 45292;
        tsp.GRate = 0.0037;
        tsp.CRate = 0.0159;
        tsp.HasSRate = true;
        tsp.SRate = -0.0021;
        FService.AnnuityRate.RateID = 3;
        FService.AnnuityRate.RateDate = 45658;
        FService.AnnuityRate.ROR = 4.625;
        FServer = std::make_unique<TOnlineTestServer>(FService, Certificates());
        ASSERT_TRUE(FServer->IsListening());
        ASSERT_TRUE(FCaDir.isValid());
        FCaFile = FCaDir.filePath(QStringLiteral("ca.pem"));
        QFile ca(FCaFile);
        ca.open(QIODevice::WriteOnly);
        ca.write(FServer->CaPem());
    }

    TOnlineServiceSettings Settings(int aReadTimeoutMs = 10000) const
    {
        TOnlineServiceSettings s;
        s.CACertificateFile = FCaFile;
        s.ReadTimeoutMs = aReadTimeoutMs;
        return s;
    }
    TOnlineServiceTarget Https(const QString& aHost = QStringLiteral("127.0.0.1")) const
    {
        TOnlineServiceTarget t;
        t.TargetURL = FServer->TargetURL(aHost);
        return t;
    }
    TOnlineServiceTarget Tcp() const
    {
        TOnlineServiceTarget t;
        t.UseTCPIP = true;
        t.TCPIPAddress = QStringLiteral("127.0.0.1");
        t.TCPIPPort = FServer->Port();
        return t;
    }

    TOnlineTestService FService;
    std::unique_ptr<TOnlineTestServer> FServer;
    QTemporaryDir FCaDir;
    QString FCaFile;
};

TEST(OnlineStructures, FieldsTravelInCaseInsensitiveAlphabeticalOrder)
{
    EXPECT_EQ(TSeventy2TRate::FieldNames(), (QStringList{"DateDescrip", "RateDate", "RateID", "ROR"}));
    EXPECT_EQ(TSPHistoricalInfo::FieldNames(),
              (QStringList{"CRate", "FRate", "GRate", "HasIRate", "HasSRate", "IRate", "RateDate", "SRate", "TSPRATE_ID"}));
    EXPECT_EQ(TZARQExceptionInfo::FieldNames(), (QStringList{"Details", "EventDateTime", "ExceptionID", "ExeDateTime", "ExeName",
                                                             "Header", "MachineName", "ScreenShot", "SourceIP", "UserName"}));
    EXPECT_EQ(TTSPAnnuityInterestRate::FieldNames(), (QStringList{"RateDate", "RateID", "ROR"}));
    EXPECT_EQ(TSeventy2TRate::FieldNames(TFieldOrder::Declared), (QStringList{"RateID", "RateDate", "DateDescrip", "ROR"}));
}

TEST(OnlineStructures, BytesFollowTheWireOrder)
{
    TSeventy2TRate rate;
    rate.RateID = 9;
    rate.RateDate = 45000;
    rate.DateDescrip = QStringLiteral("May");
    rate.ROR = 5.2;
    TROSerializer w;
    rate.WriteComplex(w);
    TRODeserializer r(w.Bytes());
    // DateDescrip first, then RateDate, RateID, ROR.
    EXPECT_EQ(r.ReadAnsiString("DateDescrip"), QStringLiteral("May"));
    EXPECT_EQ(r.ReadDateTime("RateDate"), 45000);
    EXPECT_EQ(r.ReadInt64("RateID"), 9);
    EXPECT_EQ(r.ReadDouble("ROR"), 5.2);
    EXPECT_TRUE(r.AtEnd());
}

TEST(OnlineStructures, ArrayBoundsAndIndexOf)
{
    TSeventy2TRateArray rates;
    rates.Add().ROR = 5.0;
    try {
        rates.Items(1);
        FAIL();
    } catch (const EROArrayError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Array index out of bounds (1)."));
    }
    EXPECT_EQ(rates.Count(), 1);
    EXPECT_THROW(rates.Items(-1), EROArrayError);
    try {
        rates.Delete(3);
        FAIL();
    } catch (const EROArrayError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid index 3"));
    }
    StringArray names;
    names.Add(QStringLiteral("a"));
    names.Add(QStringLiteral("b"));
    EXPECT_EQ(names.IndexOf(QStringLiteral("b")), 1);
    EXPECT_EQ(names.IndexOf(QStringLiteral("a"), 1), -1);
    EXPECT_EQ(names.IndexOf(QStringLiteral("a"), 2), -1);
    // A deep copy keeps an empty place empty.
    rates.Resize(2, false);
    TSeventy2TRateArray copy(rates);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Items(0), rates.Items(0));
    EXPECT_EQ(copy.Items(0)->ROR, 5.0);
    EXPECT_EQ(copy.Items(1), nullptr);
    EXPECT_EQ(ROArrays::GrowCapacity(0), 4);
    EXPECT_EQ(ROArrays::GrowCapacity(8), 12);
    EXPECT_EQ(ROArrays::GrowCapacity(64), 80);
    EXPECT_EQ(ROArrays::GrowCapacity(100), 125);
}

TEST(OnlineMessages, DamagedAnswersFailWithAMessage)
{
    TROBinMessage request;
    request.EnsureClientID();
    request.InitializeRequest("ZARQRegLib", "SeventTDSvcs", "GetRateList").WriteDateTime("aStartDate", 0);
    TROSerializer body;
    body.WriteAnsiString("Library", "ZARQRegLib");
    body.WriteAnsiString("Service", "SeventTDSvcs");
    body.WriteAnsiString("Operation", "GetRateList");
    body.WriteBoolean("Result", true);
    body.BeginArray("aRates", 1);
    const QByteArray good = TROBinMessage::Encode(TROMessageKind::Response, request.ClientID(), body.Bytes(), false);

    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
    };
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray badLength = good;
    badLength[27] = static_cast<char>(badLength[27] + 1);
    TROSerializer huge;
    huge.WriteAnsiString("Library", "ZARQRegLib");
    huge.WriteAnsiString("Service", "SeventTDSvcs");
    huge.WriteAnsiString("Operation", "GetRateList");
    huge.WriteBoolean("Result", true);
    huge.BeginArray("aRates", 100000000);
    TROSerializer wrongOp;
    wrongOp.WriteAnsiString("Library", "ZARQRegLib");
    wrongOp.WriteAnsiString("Service", "TSPHistory");
    wrongOp.WriteAnsiString("Operation", "GetTSPRateList");
    const TCase cases[] = {
        {"empty", QByteArray()},
        {"bad magic", badMagic},
        {"length mismatch", badLength},
        {"cut in the header", good.left(10)},
        {"array count beyond the bytes", TROBinMessage::Encode(TROMessageKind::Response, request.ClientID(), huge.Bytes(), false)},
        {"answer to another call", TROBinMessage::Encode(TROMessageKind::Response, request.ClientID(), wrongOp.Bytes(), false)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(
            {
                TRODeserializer& r = request.ReadResponse(c.Bytes);
                r.ReadBoolean("Result");
                TSeventy2TRateArray rates;
                rates.ReadArray(r, "aRates");
                // The element itself is missing from every case.
            },
            EROMessageError);
    }
    // Cut at every byte, the good answer never reads past its end.
    for (qsizetype cut = TROBinMessage::HeaderSize; cut < good.size(); ++cut) {
        QByteArray part = good.left(cut);
        EXPECT_THROW(request.ReadResponse(part), EROMessageError) << cut;
    }
}

TEST(OnlineMessages, LargeMessagesArePackedAndRoundTrip)
{
    TROSerializer w;
    w.WriteBinary("aData", QByteArray(100000, 'x'));
    const QUuid id = QUuid::createUuid();
    const QByteArray packed = TROBinMessage::Encode(TROMessageKind::Request, id, w.Bytes(), true);
    EXPECT_LT(packed.size(), 10000);
    EXPECT_EQ(packed[6], '\1');
    QUuid back;
    QByteArray body;
    EXPECT_EQ(TROBinMessage::Decode(packed, back, body), TROMessageKind::Request);
    EXPECT_EQ(back, id);
    EXPECT_EQ(body, w.Bytes());
    // Below the threshold the body goes as it is.
    TROSerializer small;
    small.WriteAnsiString("a", QString(100, QLatin1Char('y')));
    EXPECT_EQ(TROBinMessage::Encode(TROMessageKind::Request, id, small.Bytes(), true)[6], '\0');
}

TEST(OnlineMessages, CreatorsNeedMessageAndChannel)
{
    TROBinMessage message;
    TROIndyHTTPChannel channel(QStringLiteral("https://127.0.0.1:1/Bin"), {});
    try {
        CoSeventTDSvcs::Create(nullptr, &channel);
        FAIL();
    } catch (const EROException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Message must be assigned."));
    }
    try {
        CoClientSupport::Create(&message, nullptr);
        FAIL();
    } catch (const EROException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Channel must be assigned."));
    }
    // The first proxy gives the message its client identifier; later ones keep it.
    EXPECT_TRUE(message.ClientID().isNull());
    auto first = CoSeventTDSvcs::Create(&message, &channel);
    const QUuid id = message.ClientID();
    EXPECT_FALSE(id.isNull());
    auto second = CoTSPHistory::Create(&message, &channel);
    EXPECT_EQ(message.ClientID(), id);
}

TEST_F(OnlineServiceTest, EveryCalledOperationRoundTripsOverBothTransports)
{
    for (const TOnlineServiceTarget& target : {Https(), Tcp()}) {
        SCOPED_TRACE(target.UseTCPIP ? "TCP" : "HTTPS");
        TMWServerComm comm(target, Settings());
        EXPECT_EQ(comm.UsesTCPIP(), target.UseTCPIP);

        auto rates = CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
        TSeventy2TRateArray list;
        QString error;
        EXPECT_TRUE(rates->GetRateList(0, list, error));
        EXPECT_TRUE(error.isEmpty());
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Items(1)->ROR, 5.60);
        EXPECT_EQ(list.Items(1)->DateDescrip, QStringLiteral("2026-05"));
        EXPECT_EQ(list.Items(1)->RateDate, QDate(1899, 12, 30).daysTo(QDate(2026, 5, 1)));

        auto tsp = CoTSPHistory::Create(&comm.ROMessage(), &comm.ROChannel());
        TTSPHistoricalInfoArray months;
        EXPECT_TRUE(tsp->GetTSPRateList(-1.0, months, error));
        ASSERT_EQ(months.Count(), 1);
        EXPECT_EQ(months.Items(0)->TSPRATE_ID, 7);
        EXPECT_EQ(months.Items(0)->SRate, -0.0021);
        EXPECT_TRUE(months.Items(0)->HasSRate);
        EXPECT_FALSE(months.Items(0)->HasIRate);

        auto annuity = CoTSPAnnuityInterestSvc::Create(&comm.ROMessage(), &comm.ROChannel());
        TTSPAnnuityInterestRate rate;
        QString warning;
        EXPECT_TRUE(annuity->GetCurrentRate(rate, warning, error));
        EXPECT_EQ(rate.ROR, 4.625);
        EXPECT_EQ(rate.RateDate, 45658);

        auto exceptions = CoZARQExceptionsSvc::Create(&comm.ROMessage(), &comm.ROChannel());
        TZARQExceptionInfo info;
        info.Header = QStringLiteral("Access violation [EAccessViolation]");
        info.ExeName = QStringLiteral("zarq");
        info.EventDateTime = 46000.5;
        info.Details = QByteArray(50000, 'd');  // packed on the way
        EXPECT_TRUE(exceptions->UploadException(info, error));
    }
    std::lock_guard<std::mutex> lock(FService.Lock());
    ASSERT_EQ(FService.Exceptions.size(), 2u);
    EXPECT_EQ(FService.Exceptions[0].Header, QStringLiteral("Access violation [EAccessViolation]"));
    EXPECT_EQ(FService.Exceptions[0].Details, QByteArray(50000, 'd'));
    // A picture never loaded travels absent, not empty.
    EXPECT_FALSE(FService.Exceptions[0].ScreenShot.has_value());
    EXPECT_EQ(FService.Exceptions[0].EventDateTime, 46000.5);
}

TEST_F(OnlineServiceTest, OperationsNoCallerUsesReachTheServer)
{
    TMWServerComm comm(Https(), Settings());
    auto rates = CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
    QString error;
    EXPECT_THROW(rates->DeleteItem(QStringLiteral("1"), QStringLiteral("pc"), 4, error), EROServerFault);
    std::lock_guard<std::mutex> lock(FService.Lock());
    EXPECT_EQ(FService.Calls.value(0), QStringLiteral("SeventTDSvcs.DeleteItem"));
}

TEST_F(OnlineServiceTest, ServerAnswersArePassedOnAsTheyCame)
{
    TMWServerComm comm(Https(), Settings());
    auto rates = CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
    TSeventy2TRateArray list;
    QString error;
    FService.RateMode = TOnlineTestService::TRateMode::ErrorText;
    EXPECT_TRUE(rates->GetRateList(0, list, error));
    EXPECT_EQ(error, QStringLiteral("The rate list is not available."));
    FService.RateMode = TOnlineTestService::TRateMode::Empty;
    EXPECT_TRUE(rates->GetRateList(0, list, error));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(error.isEmpty());
    FService.RateMode = TOnlineTestService::TRateMode::Fault;
    try {
        rates->GetRateList(0, list, error);
        FAIL();
    } catch (const EROServerFault& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The rate table is being rebuilt."));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(error.isEmpty());
    }
    // The support calls without a login fault as ENotLoggedIn.
    auto support = CoClientSupport::Create(&comm.ROMessage(), &comm.ROChannel());
    EXPECT_THROW(support->Ping(), ENotLoggedIn);
}

TEST_F(OnlineServiceTest, UntrustedCertificatesAreRefusedBeforeTheRequestLeaves)
{
    struct TCase
    {
        const char* Name;
        TTestCertificates::TPem Pem;
        const char* Reason;
    };
    const TCase cases[] = {
        {"another authority", Certificates().Server({QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}, false, true), "issuer"},
        {"expired", Certificates().Server({QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}, true), "expired"},
        {"another host", Certificates().Server({QStringLiteral("other.example")}), "host name"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOnlineTestServer server(FService, Certificates(), c.Pem);
        for (const bool tcp : {false, true}) {
            TOnlineServiceTarget target;
            target.UseTCPIP = tcp;
            target.TCPIPAddress = QStringLiteral("127.0.0.1");
            target.TCPIPPort = server.Port();
            target.TargetURL = server.TargetURL();
            TMWServerComm comm(target, Settings());
            auto rates = CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
            TSeventy2TRateArray list;
            QString error;
            try {
                rates->GetRateList(0, list, error);
                ADD_FAILURE() << "accepted";
            } catch (const EROCertificateError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.Reason), Qt::CaseInsensitive)) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(server.BytesReceived(), 0);
        EXPECT_EQ(server.RequestCount(), 0);
    }
    // The same server is trusted by its host name too.
    TMWServerComm comm(Https(QStringLiteral("localhost")), Settings());
    TSeventy2TRateArray list;
    QString error;
    EXPECT_TRUE(CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel())->GetRateList(0, list, error));
}

TEST_F(OnlineServiceTest, AServerThatStopsAnsweringTimesOut)
{
    FService.RateMode = TOnlineTestService::TRateMode::Stall;
    TMWServerComm comm(Https(), Settings(300));
    auto rates = CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
    TSeventy2TRateArray list;
    QString error;
    try {
        rates->GetRateList(0, list, error);
        FAIL();
    } catch (const EROTimeoutError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("did not answer within 0.3 seconds"))) << e.Message().toStdString();
    }
}

TEST_F(OnlineServiceTest, NoAddressOrAClearTextAddressIsRefused)
{
    const struct
    {
        const char* Url;
        const char* Text;
    } cases[] = {
        {"", "No address of the online services is configured."},
        {"http://127.0.0.1/Bin", "is not an https address"},
    };
    for (const auto& c : cases) {
        TOnlineServiceTarget target;
        target.TargetURL = QString::fromLatin1(c.Url);
        TMWServerComm comm(target, Settings());
        TSeventy2TRateArray list;
        QString error;
        try {
            CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel())->GetRateList(0, list, error);
            FAIL();
        } catch (const EROTransportError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Text))) << e.Message().toStdString();
        }
    }
    // An unreadable authority file reaches the caller from its first call.
    TOnlineServiceSettings settings = Settings();
    settings.CACertificateFile = QStringLiteral("/nonexistent/ca.pem");
    TMWServerComm comm(Https(), settings);
    TSeventy2TRateArray list;
    QString error;
    EXPECT_THROW(CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel())->GetRateList(0, list, error), EROTransportError);
}

// The "ServerComm" settings and the switches, as a table.
TEST(ServerCommSettings, IniAndSwitches)
{
    struct TCase
    {
        const char* Name;
        QStringList Ini;       // lines of section ServerComm, none: no file
        QStringList Switches;
        bool UseTCPIP;
        const char* Address;
        int Port;
        bool Persist;
    };
    const TCase cases[] = {
        {"nothing", {}, {}, false, "127.0.0.1", 8090, true},
        {"the TCP switch alone", {}, {"/UseTCPIP"}, true, "127.0.0.1", 8090, false},
        {"INI and switch", {"UseTCPIP=1"}, {"/UseTCPIP"}, true, "127.0.0.1", 8090, true},
        {"port 0", {"TCPIPPort=9000"}, {"/TCPIPPort:0"}, false, "127.0.0.1", 9000, true},
        {"port not a number", {}, {"/TCPIPPort:abc"}, false, "127.0.0.1", 8090, true},
        {"port", {}, {"/TCPIPPort:9100"}, false, "127.0.0.1", 9100, false},
        {"address without TCP", {"UseTCPIP=0"}, {"/TCPIPAddress:10.1.2.3"}, false, "10.1.2.3", 8090, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("zarq.INI"));
        if (!c.Ini.isEmpty()) {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(("[ServerComm]\r\n" + c.Ini.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        }
        SetOnlineServiceTarget(TOnlineServiceTarget());
        SetPersistServerCommSettings(true);
        CmdLine::SetCommandLine(QStringList{QStringLiteral("zarq")} + c.Switches);
        LoadServerCommSettings(file);
        CmdLine::ResetCommandLine();
        const TOnlineServiceTarget t = OnlineServiceTargetCopy();
        EXPECT_EQ(t.UseTCPIP, c.UseTCPIP);
        EXPECT_EQ(t.TCPIPAddress, QString::fromLatin1(c.Address));
        EXPECT_EQ(t.TCPIPPort, c.Port);
        EXPECT_EQ(PersistServerCommSettings(), c.Persist);
        EXPECT_EQ(TMWServerComm(t, TOnlineServiceSettings()).UsesTCPIP(), c.UseTCPIP);

        SaveServerCommSettings(file);
        EXPECT_EQ(QFile::exists(file), c.Persist || !c.Ini.isEmpty());
        if (c.Persist) {
            const TMemIniFile ini(file);
            EXPECT_EQ(ini.ReadString(QStringLiteral("ServerComm"), QStringLiteral("UseTCPIP"), {}),
                      c.UseTCPIP ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("ServerComm"), QStringLiteral("TCPIPPort"), 0), c.Port);
        }
    }
    // No folder: nothing written, nothing raised.
    SetPersistServerCommSettings(true);
    SaveServerCommSettings(QStringLiteral("/nonexistent/folder/zarq.INI"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent/folder/zarq.INI")));
    SetOnlineServiceTarget(TOnlineServiceTarget());
}

TEST(ServerCommSettings, AConnectionKeepsTheSettingsItWasBuiltWith)
{
    TOnlineServiceTarget t;
    t.UseTCPIP = true;
    SetOnlineServiceTarget(t);
    TMWServerComm before;
    t.UseTCPIP = false;
    SetOnlineServiceTarget(t);
    TMWServerComm after;
    EXPECT_TRUE(before.UsesTCPIP());
    EXPECT_FALSE(after.UsesTCPIP());
    SetOnlineServiceTarget(TOnlineServiceTarget());
}

} // namespace
