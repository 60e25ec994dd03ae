#pragma once

// A stand-in for the online services on 127.0.0.1: the five services of
// "ZARQRegLib" over our message encoding, on HTTPS (path "/Bin") and framed
// TLS on one port, with a certificate signed by an authority made for the
// run. It serves fixture rate lists, TSP values and support names, checks
// the support login the way the support service does, keeps what is
// uploaded and queues client records to push to a logged-in client.
// The handler runs on the server's own thread; every member it shares with
// a test is behind the lock.

#include "LoopbackHttpsServer.h"
#include "TestCertificates.h"

#include "clients/online/ZARQRegLib_Intf.h"
#include "platform/crypto/EncryptService.h"
#include "platform/service/ROEventReceiver.h"
#include "platform/service/ROMessage.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <mutex>

class TOnlineTestService
{
public:
    enum class TRateMode { Normal, Empty, ErrorText, ResultFalse, Fault, Stall };

    struct TUpload
    {
        QString SupportName, CompanyName, ClientName, RefNo;
        double ExeDateTime = 0;
        QByteArray Data;
    };

    // What the service knows; tests change it under Lock().
    std::mutex& Lock() { return FLock; }
    QString ApplicationID = QStringLiteral("{6D5E0F51-7C1A-4C36-9D2B-0A9E27D4C1F3}");
    QString PassPhrase = QStringLiteral("test pass phrase");
    QString LoginHashText = QStringLiteral("test login hash 19c");
    QString LoginName = QStringLiteral("adviser");
    QString Password = QStringLiteral("s3cret");
    QStringList SupportNames = {QStringLiteral("Pat Support"), QStringLiteral("Lee Helpdesk")};
    TRateMode RateMode = TRateMode::Normal;
    // The same failures for the TSP history, the annuity rate and the exception upload.
    TRateMode TSPMode = TRateMode::Normal;
    TRateMode AnnuityMode = TRateMode::Normal;
    TRateMode ExceptionMode = TRateMode::Normal;
    // Month rows "yyyy-mm,rate" of the 72(t) list.
    QByteArray RatesCsv;
    ZARQRegLib::TTSPHistoricalInfoArray TSPRates;
    ZARQRegLib::TTSPAnnuityInterestRate AnnuityRate;
    std::vector<ZARQRegLib::TZARQExceptionInfo> Exceptions;
    std::vector<TUpload> Uploads;
    QStringList Calls;
    QByteArray LastPassword;

    // Queues a record for every client logged in now.
    void Push(const QString& aCompany, const QString& aClientName, double aExeDate, const QByteArray& aData)
    {
        std::lock_guard<std::mutex> lock(FLock);
        TROSerializer w;
        w.WriteAnsiString("aCompanyName", aCompany);
        w.WriteAnsiString("aClientName", aClientName);
        w.WriteDateTime("aEXEDateTime", aExeDate);
        w.WriteBinary("aClientData", aData);
        for (const QUuid& id : FLoggedIn)
            FEvents[id].append({ZARQRegLib::TAquireClientData_Invoker::SinkName(), QStringLiteral("DownloadData"), w.Bytes()});
    }
    bool AnyLoggedIn()
    {
        std::lock_guard<std::mutex> lock(FLock);
        return !FLoggedIn.isEmpty();
    }

    static QByteArray ReadFile(const QString& aName)
    {
        QFile f(aName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // One message in, one message out; empty for no answer at all.
    QByteArray Answer(const QByteArray& aRequest)
    {
        std::lock_guard<std::mutex> lock(FLock);
        QUuid client;
        QByteArray body;
        TROMessageKind kind;
        try {
            kind = TROBinMessage::Decode(aRequest, client, body);
        } catch (const EROException& e) {
            return TROBinMessage::Encode(TROMessageKind::Fault, client, TROBinMessage::FaultBody("EROMessageError", e.Message()), false);
        }
        if (kind == TROMessageKind::EventPoll) {
            const QList<TROEventReceiver::TEvent> events = FEvents.take(client);
            return TROBinMessage::Encode(TROMessageKind::EventList, client, TROEventReceiver::EventListBody(events), true);
        }
        TRODeserializer in(body);
        TROSerializer out;
        try {
            const QString library = in.ReadAnsiString("Library");
            const QString service = in.ReadAnsiString("Service");
            const QString operation = in.ReadAnsiString("Operation");
            Calls << service + QLatin1Char('.') + operation;
            out.WriteAnsiString("Library", library);
            out.WriteAnsiString("Service", service);
            out.WriteAnsiString("Operation", operation);
            if (service == QLatin1String("SeventTDSvcs") && operation == QLatin1String("GetRateList") && RateMode == TRateMode::Stall)
                return {};
            Dispatch(client, service, operation, in, out);
        } catch (const ZARQRegLib::ENotLoggedIn& e) {
            return TROBinMessage::Encode(TROMessageKind::Fault, client, TROBinMessage::FaultBody("ENotLoggedIn", e.Message()), false);
        } catch (const EROException& e) {
            return TROBinMessage::Encode(TROMessageKind::Fault, client, TROBinMessage::FaultBody("EROServerError", e.Message()), false);
        }
        return TROBinMessage::Encode(TROMessageKind::Response, client, out.Bytes(), true);
    }

private:
    void RequireLogin(const QUuid& aClient)
    {
        if (!FLoggedIn.contains(aClient))
            throw ZARQRegLib::ENotLoggedIn(QStringLiteral("Not logged in to the support service."));
    }

    static void BoolAnswer(TROSerializer& aOut, bool aResult, const QString& aError)
    {
        aOut.WriteBoolean("Result", aResult);
        aOut.WriteAnsiString("aErrorMsg", aError);
    }

    void Dispatch(const QUuid& aClient, const QString& aService, const QString& aOp, TRODeserializer& in, TROSerializer& out)
    {
        using namespace ZARQRegLib;
        if (aService == QLatin1String("ClientSupport")) {
            if (aOp == QLatin1String("GetSupportNames")) {
                const QString id = in.ReadAnsiString("aID");
                in.ReadAnsiString("aCompanyName");
                StringArray names;
                if (id == ApplicationID)
                    for (const QString& n : SupportNames)
                        names.Add(n);
                WriteStringArray(out, "aNames", names);
                out.WriteAnsiString("aErrorMsg", id == ApplicationID ? QString() : QStringLiteral("Unknown application."));
            } else if (aOp == QLatin1String("SupportLogin")) {
                const QString id = in.ReadAnsiString("aID");
                in.ReadAnsiString("aClientMachineName");
                in.ReadAnsiString("aClientLoginName");
                const QString login = in.ReadAnsiString("aLoginName");
                LastPassword = in.ReadBinary("aPassword").value_or(QByteArray());
                QBuffer cipher(&LastPassword), plain;
                cipher.open(QIODevice::ReadOnly);
                plain.open(QIODevice::WriteOnly);
                TEncryptService(PassPhrase).DecryptStream(cipher, plain, LoginHashText);
                const bool ok = id == ApplicationID && login == LoginName && plain.data() == Password.toLatin1();
                if (ok)
                    FLoggedIn.insert(aClient);
                BoolAnswer(out, ok, ok ? QString() : QStringLiteral("The support login or password is not valid."));
            } else if (aOp == QLatin1String("SupportLogout")) {
                FLoggedIn.remove(aClient);
            } else if (aOp == QLatin1String("UploadData")) {
                TUpload u;
                in.ReadAnsiString("aID");
                u.SupportName = in.ReadAnsiString("aSupportName");
                u.CompanyName = in.ReadAnsiString("aCompanyName");
                u.ClientName = in.ReadAnsiString("aClientName");
                u.RefNo = in.ReadAnsiString("aRefNo");
                u.ExeDateTime = in.ReadDateTime("aEXEDateTime");
                u.Data = in.ReadBinary("aClientData").value_or(QByteArray());
                RequireLogin(aClient);
                const bool known = SupportNames.contains(u.SupportName);
                if (known)
                    Uploads.push_back(u);
                BoolAnswer(out, known, known ? QString() : QStringLiteral("No support person named \"%1\".").arg(u.SupportName));
            } else if (aOp == QLatin1String("Ping")) {
                RequireLogin(aClient);
            } else {
                throw EROException(QStringLiteral("Unknown operation %1.").arg(aOp));
            }
        } else if (aService == QLatin1String("SeventTDSvcs") && aOp == QLatin1String("GetRateList")) {
            in.ReadDateTime("aStartDate");
            if (RateMode == TRateMode::Fault)
                throw EROException(QStringLiteral("The rate table is being rebuilt."));
            TSeventy2TRateArray rates;
            if (RateMode != TRateMode::Empty) {
                qint64 key = 1;
                for (const QByteArray& raw : RatesCsv.split('\n')) {
                    const QByteArray line = raw.trimmed();
                    if (line.isEmpty() || line.startsWith('#') || line.startsWith("month"))
                        continue;
                    const QList<QByteArray> cells = line.split(',');
                    const QList<QByteArray> ym = cells.value(0).split('-');
                    TSeventy2TRate& r = rates.Add();
                    r.RateID = key++;
                    r.RateDate = QDate(1899, 12, 30).daysTo(QDate(ym.value(0).toInt(), ym.value(1).toInt(), 1));
                    r.DateDescrip = QString::fromLatin1(cells.value(0));
                    r.ROR = cells.value(1).toDouble();
                }
            }
            out.WriteBoolean("Result", RateMode != TRateMode::ResultFalse);
            rates.WriteArray(out, "aRates");
            out.WriteAnsiString("aErrorMsg", RateMode == TRateMode::ErrorText || RateMode == TRateMode::ResultFalse
                                                 ? QStringLiteral("The rate list is not available.")
                                                 : QString());
        } else if (aService == QLatin1String("TSPHistory") && aOp == QLatin1String("GetTSPRateList")) {
            in.ReadDateTime("aStartDate");
            if (TSPMode == TRateMode::Fault)
                throw EROException(QStringLiteral("The TSP history is being rebuilt."));
            out.WriteBoolean("Result", TSPMode != TRateMode::ResultFalse);
            (TSPMode == TRateMode::Empty ? TTSPHistoricalInfoArray() : TSPRates).WriteArray(out, "aRates");
            out.WriteAnsiString("aErrorMsg", FailureText(TSPMode, "The TSP history is not available."));
        } else if (aService == QLatin1String("ZARQExceptionsSvc") && aOp == QLatin1String("UploadException")) {
            ZARQRegLib::TZARQExceptionInfo info;
            if (in.BeginComplex("aExceptionInfo"))
                info.ReadComplex(in);
            if (ExceptionMode == TRateMode::Fault)
                throw EROException(QStringLiteral("The exception store is full."));
            if (ExceptionMode == TRateMode::Normal)
                Exceptions.push_back(info);
            BoolAnswer(out, ExceptionMode != TRateMode::ResultFalse, FailureText(ExceptionMode, "Reports are not taken now."));
        } else if (aService == QLatin1String("TSPAnnuityInterestSvc") && aOp == QLatin1String("GetCurrentRate")) {
            if (AnnuityMode == TRateMode::Fault)
                throw EROException(QStringLiteral("The annuity rate is being published."));
            out.WriteBoolean("Result", AnnuityMode != TRateMode::ResultFalse);
            out.BeginComplex("aRate", AnnuityMode != TRateMode::Empty);
            if (AnnuityMode != TRateMode::Empty)
                AnnuityRate.WriteComplex(out);
            out.WriteAnsiString("aWarningMsg", QString());
            out.WriteAnsiString("aErrorMsg", FailureText(AnnuityMode, "The annuity rate is not available."));
        } else {
            throw EROException(QStringLiteral("The operation %1.%2 is not offered here.").arg(aService, aOp));
        }
    }

    static QString FailureText(TRateMode aMode, const char* aText)
    {
        return aMode == TRateMode::ErrorText || aMode == TRateMode::ResultFalse ? QString::fromLatin1(aText) : QString();
    }

    std::mutex FLock;
    QSet<QUuid> FLoggedIn;
    QHash<QUuid, QList<TROEventReceiver::TEvent>> FEvents;
};

// The service behind TLS on its own thread.
class TOnlineTestServer
{
public:
    explicit TOnlineTestServer(TOnlineTestService& aService, const TTestCertificates& aCertificates,
                               const TTestCertificates::TPem& aServerPem)
        : FThread(
              [&aService](const TLoopbackHttpsServer::TRequest& aRequest) {
                  TLoopbackHttpsServer::TResponse response;
                  if (aRequest.Method == "POST" && aRequest.Path != "/Bin") {
                      response.Status = 404;
                      return response;
                  }
                  response.Body = aService.Answer(aRequest.Body);
                  response.NoAnswer = response.Body.isEmpty();
                  return response;
              },
              aServerPem.Certificate, aServerPem.Key),
          FCaPem(aCertificates.CaPem())
    {
    }
    explicit TOnlineTestServer(TOnlineTestService& aService, const TTestCertificates& aCertificates)
        : TOnlineTestServer(aService, aCertificates, aCertificates.Server())
    {
    }

    bool IsListening() const { return FThread.IsListening(); }
    quint16 Port() const { return FThread.Port(); }
    QString TargetURL(const QString& aHost = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2/Bin").arg(aHost).arg(Port());
    }
    const QByteArray& CaPem() const { return FCaPem; }
    int RequestCount() const { return FThread.RequestCount(); }
    qint64 BytesReceived() const { return FThread.BytesReceived(); }

private:
    TLoopbackServerThread FThread;
    QByteArray FCaPem;
};
