#include "clients/online/ZARQRegLib_Intf.h"

#include "platform/service/ROChannel.h"
#include "platform/service/ROEventReceiver.h"
#include "platform/service/ROMessage.h"

#include <algorithm>
#include <numeric>

namespace ZARQRegLib {

std::vector<int> FieldOrder(const QStringList& aNames, TFieldOrder aOrder)
{
    std::vector<int> order(static_cast<std::size_t>(aNames.size()));
    std::iota(order.begin(), order.end(), 0);
    if (aOrder == TFieldOrder::Alphabetical)
        std::stable_sort(order.begin(), order.end(),
                         [&aNames](int a, int b) { return aNames[a].compare(aNames[b], Qt::CaseInsensitive) < 0; });
    return order;
}

#define ZQ_FIELD(S, Name, Kind)                                                              \
    TROField<S>                                                                              \
    {                                                                                        \
        #Name, [](const S& s, TROSerializer& w) { w.Write##Kind(#Name, s.Name); },           \
            [](S& s, TRODeserializer& r) { s.Name = r.Read##Kind(#Name); }                   \
    }

const std::vector<TROField<TSeventy2TRate>>& TSeventy2TRate::Fields()
{
    static const std::vector<TROField<TSeventy2TRate>> fields = {
        ZQ_FIELD(TSeventy2TRate, RateID, Int64),
        ZQ_FIELD(TSeventy2TRate, RateDate, DateTime),
        ZQ_FIELD(TSeventy2TRate, DateDescrip, AnsiString),
        ZQ_FIELD(TSeventy2TRate, ROR, Double),
    };
    return fields;
}

const std::vector<TROField<TSPHistoricalInfo>>& TSPHistoricalInfo::Fields()
{
    static const std::vector<TROField<TSPHistoricalInfo>> fields = {
        ZQ_FIELD(TSPHistoricalInfo, TSPRATE_ID, Integer), ZQ_FIELD(TSPHistoricalInfo, RateDate, DateTime),
        ZQ_FIELD(TSPHistoricalInfo, GRate, Double),       ZQ_FIELD(TSPHistoricalInfo, FRate, Double),
        ZQ_FIELD(TSPHistoricalInfo, CRate, Double),       ZQ_FIELD(TSPHistoricalInfo, SRate, Double),
        ZQ_FIELD(TSPHistoricalInfo, IRate, Double),       ZQ_FIELD(TSPHistoricalInfo, HasSRate, Boolean),
        ZQ_FIELD(TSPHistoricalInfo, HasIRate, Boolean),
    };
    return fields;
}

const std::vector<TROField<TZARQExceptionInfo>>& TZARQExceptionInfo::Fields()
{
    static const std::vector<TROField<TZARQExceptionInfo>> fields = {
        ZQ_FIELD(TZARQExceptionInfo, ExceptionID, Integer),   ZQ_FIELD(TZARQExceptionInfo, SourceIP, AnsiString),
        ZQ_FIELD(TZARQExceptionInfo, Header, AnsiString),     ZQ_FIELD(TZARQExceptionInfo, EventDateTime, DateTime),
        ZQ_FIELD(TZARQExceptionInfo, ExeDateTime, DateTime),  ZQ_FIELD(TZARQExceptionInfo, ExeName, AnsiString),
        ZQ_FIELD(TZARQExceptionInfo, UserName, AnsiString),   ZQ_FIELD(TZARQExceptionInfo, MachineName, AnsiString),
        ZQ_FIELD(TZARQExceptionInfo, Details, Binary),        ZQ_FIELD(TZARQExceptionInfo, ScreenShot, Binary),
    };
    return fields;
}

const std::vector<TROField<TTSPAnnuityInterestRate>>& TTSPAnnuityInterestRate::Fields()
{
    static const std::vector<TROField<TTSPAnnuityInterestRate>> fields = {
        ZQ_FIELD(TTSPAnnuityInterestRate, RateID, Int64),
        ZQ_FIELD(TTSPAnnuityInterestRate, RateDate, DateTime),
        ZQ_FIELD(TTSPAnnuityInterestRate, ROR, Double),
    };
    return fields;
}

#undef ZQ_FIELD

void WriteStringArray(TROSerializer& aWriter, const char* aName, const StringArray& aArray)
{
    aWriter.BeginArray(aName, aArray.Count());
    for (const QString& s : aArray)
        aWriter.WriteAnsiString(aName, s);
}

void ReadStringArray(TRODeserializer& aReader, const char* aName, StringArray& aArray)
{
    aArray.Clear();
    const qint32 count = aReader.BeginArray(aName);
    for (qint32 i = 0; i < count; ++i)
        aArray.Add(aReader.ReadAnsiString(aName));
}

void WriteIntegerArray(TROSerializer& aWriter, const char* aName, const IntegerArray& aArray)
{
    aWriter.BeginArray(aName, aArray.Count());
    for (qint32 v : aArray)
        aWriter.WriteInteger(aName, v);
}

void ReadIntegerArray(TRODeserializer& aReader, const char* aName, IntegerArray& aArray)
{
    aArray.Clear();
    const qint32 count = aReader.BeginArray(aName);
    for (qint32 i = 0; i < count; ++i)
        aArray.Add(aReader.ReadInteger(aName));
}

namespace {

template <typename S>
void WriteStruct(TROSerializer& aWriter, const char* aName, const S& aValue)
{
    aWriter.BeginComplex(aName, true);
    aValue.WriteComplex(aWriter);
}

template <typename S>
void ReadStruct(TRODeserializer& aReader, const char* aName, S& aValue)
{
    aValue = S();
    if (aReader.BeginComplex(aName))
        aValue.ReadComplex(aReader);
}

// One request and its response on a copy of the connection's message.
class TROProxy
{
protected:
    TROProxy(TROBinMessage* aMessage, TROTransportChannel* aChannel, QString aService)
        : FMessage(*aMessage), FChannel(*aChannel), FService(std::move(aService))
    {
        FMessage.EnsureClientID();
    }

    template <typename W, typename R>
    void Call(const char* aOperation, W aWriteIns, R aReadOuts)
    {
        TROBinMessage message;
        message.SetClientID(FMessage.ClientID());
        message.UseCompression = FMessage.UseCompression;
        message.MinSizeForCompression = FMessage.MinSizeForCompression;
        message.SetDefaultNamespace(TLibraryAttributes::DefaultNamespace());
        aWriteIns(message.InitializeRequest(TLibraryAttributes::LibraryName(), FService, QString::fromLatin1(aOperation)));
        const QByteArray answer = FChannel.Dispatch(message.FinalizeMessage());
        try {
            aReadOuts(message.ReadResponse(answer));
        } catch (const EROServerFault& fault) {
            if (fault.FaultClass() == QLatin1String("ENotLoggedIn"))
                throw ENotLoggedIn(fault.Message());
            throw;
        }
    }

    // A call that answers Result and aErrorMsg only.
    template <typename W>
    bool BoolCall(const char* aOperation, QString& aErrorMsg, W aWrite)
    {
        aErrorMsg.clear();
        bool result = false;
        Call(aOperation, aWrite, [&](TRODeserializer& r) {
            result = r.ReadBoolean("Result");
            aErrorMsg = r.ReadAnsiString("aErrorMsg");
        });
        return result;
    }

private:
    TROBinMessage& FMessage;
    TROTransportChannel& FChannel;
    QString FService;
};

void CheckAssigned(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    if (!aMessage)
        throw EROException(QStringLiteral("Message must be assigned."));
    if (!aChannel)
        throw EROException(QStringLiteral("Channel must be assigned."));
}

class TClientSupport_Proxy final : public IClientSupport, TROProxy
{
public:
    TClientSupport_Proxy(TROBinMessage* m, TROTransportChannel* c) : TROProxy(m, c, QStringLiteral("ClientSupport")) {}

    void GetSupportNames(const QString& aID, const QString& aCompanyName, StringArray& aNames, QString& aErrorMsg) override
    {
        aNames.Clear();
        aErrorMsg.clear();
        Call("GetSupportNames",
             [&](TROSerializer& w) {
                 w.WriteAnsiString("aID", aID);
                 w.WriteAnsiString("aCompanyName", aCompanyName);
             },
             [&](TRODeserializer& r) {
                 ReadStringArray(r, "aNames", aNames);
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
    }

    bool SupportLogin(const QString& aID, const QString& aClientMachineName, const QString& aClientLoginName,
                      const QString& aLoginName, const std::optional<QByteArray>& aPassword, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        bool result = false;
        Call("SupportLogin",
             [&](TROSerializer& w) {
                 w.WriteAnsiString("aID", aID);
                 w.WriteAnsiString("aClientMachineName", aClientMachineName);
                 w.WriteAnsiString("aClientLoginName", aClientLoginName);
                 w.WriteAnsiString("aLoginName", aLoginName);
                 w.WriteBinary("aPassword", aPassword);
             },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

    void SupportLogout() override
    {
        Call("SupportLogout", [](TROSerializer&) {}, [](TRODeserializer&) {});
    }

    bool UploadData(const QString& aID, const QString& aSupportName, const QString& aCompanyName, const QString& aClientName,
                    const QString& aRefNo, double aEXEDateTime, const std::optional<QByteArray>& aClientData, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        bool result = false;
        Call("UploadData",
             [&](TROSerializer& w) {
                 w.WriteAnsiString("aID", aID);
                 w.WriteAnsiString("aSupportName", aSupportName);
                 w.WriteAnsiString("aCompanyName", aCompanyName);
                 w.WriteAnsiString("aClientName", aClientName);
                 w.WriteAnsiString("aRefNo", aRefNo);
                 w.WriteDateTime("aEXEDateTime", aEXEDateTime);
                 w.WriteBinary("aClientData", aClientData);
             },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

    void Ping() override
    {
        Call("Ping", [](TROSerializer&) {}, [](TRODeserializer&) {});
    }
};

class TSeventTDSvcs_Proxy final : public ISeventTDSvcs, TROProxy
{
public:
    TSeventTDSvcs_Proxy(TROBinMessage* m, TROTransportChannel* c) : TROProxy(m, c, QStringLiteral("SeventTDSvcs")) {}

    bool AddUpdateSvc(const QString& aVersionID, const QString& aClientName, const TSeventy2TRate& aRateInfo, QString& aErrorMsg) override
    {
        return BoolCall("AddUpdateSvc", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientName", aClientName);
            WriteStruct(w, "aRateInfo", aRateInfo);
        });
    }

    bool DeleteItem(const QString& aVersionID, const QString& aClientMachName, qint64 aRateID, QString& aErrorMsg) override
    {
        return BoolCall("DeleteItem", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientMachName", aClientMachName);
            w.WriteInt64("aRateID", aRateID);
        });
    }

    bool GetRateList(double aStartDate, TSeventy2TRateArray& aRates, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        aRates.Clear();
        bool result = false;
        Call("GetRateList", [&](TROSerializer& w) { w.WriteDateTime("aStartDate", aStartDate); },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aRates.ReadArray(r, "aRates");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

    bool GetCurrentRate(double& aRate, double& aDate, QString& aWarning, QString& aErrorMsg) override
    {
        aRate = 0;
        aDate = 0;
        aWarning.clear();
        aErrorMsg.clear();
        bool result = false;
        Call("GetCurrentRate", [](TROSerializer&) {},
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aRate = r.ReadDouble("aRate");
                 aDate = r.ReadDateTime("aDate");
                 aWarning = r.ReadAnsiString("aWarning");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

};

class TTSPHistory_Proxy final : public ITSPHistory, TROProxy
{
public:
    TTSPHistory_Proxy(TROBinMessage* m, TROTransportChannel* c) : TROProxy(m, c, QStringLiteral("TSPHistory")) {}

    bool AddUpdateTSPValues(const QString& aVersionID, const QString& aClientName, const TTSPHistoricalInfoArray& aTSPRates,
                            QString& aErrorMsg) override
    {
        return BoolCall("AddUpdateTSPValues", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientName", aClientName);
            aTSPRates.WriteArray(w, "aTSPRates");
        });
    }

    bool DeleteTSPValues(const QString& aVersionID, const QString& aClientMachName, const IntegerArray& aTSPRateIDs,
                         QString& aErrorMsg) override
    {
        return BoolCall("DeleteTSPValues", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientMachName", aClientMachName);
            WriteIntegerArray(w, "aTSPRateIDs", aTSPRateIDs);
        });
    }

    bool GetTSPRateList(double aStartDate, TTSPHistoricalInfoArray& aRates, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        aRates.Clear();
        bool result = false;
        Call("GetTSPRateList", [&](TROSerializer& w) { w.WriteDateTime("aStartDate", aStartDate); },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aRates.ReadArray(r, "aRates");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

};

class TZARQExceptionsSvc_Proxy final : public IZARQExceptionsSvc, TROProxy
{
public:
    TZARQExceptionsSvc_Proxy(TROBinMessage* m, TROTransportChannel* c) : TROProxy(m, c, QStringLiteral("ZARQExceptionsSvc")) {}

    bool UploadException(const TZARQExceptionInfo& aExceptionInfo, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        bool result = false;
        Call("UploadException", [&](TROSerializer& w) { WriteStruct(w, "aExceptionInfo", aExceptionInfo); },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

    bool GetExceptionList(const QString& aVersionID, TZARQExceptionInfoArray& aExceptionList, QString& aErrorMsg) override
    {
        return ListCall("GetExceptionList", aExceptionList, aErrorMsg, [&](TROSerializer& w) { w.WriteAnsiString("aVersionID", aVersionID); });
    }

    bool GetExceptions(const QString& aVersionID, const IntegerArray& aExceptionIDs, TZARQExceptionInfoArray& aExceptions,
                       QString& aErrorMsg) override
    {
        return ListCall("GetExceptions", aExceptions, aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            WriteIntegerArray(w, "aExceptionIDs", aExceptionIDs);
        });
    }

    bool DeleteExceptions(const QString& aVersionID, const IntegerArray& aExceptionIDs, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        bool result = false;
        Call("DeleteExceptions",
             [&](TROSerializer& w) {
                 w.WriteAnsiString("aVersionID", aVersionID);
                 WriteIntegerArray(w, "aExceptionIDs", aExceptionIDs);
             },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

private:
    template <typename W>
    bool ListCall(const char* aOperation, TZARQExceptionInfoArray& aList, QString& aErrorMsg, W aWrite)
    {
        aErrorMsg.clear();
        aList.Clear();
        bool result = false;
        Call(aOperation, aWrite, [&](TRODeserializer& r) {
            result = r.ReadBoolean("Result");
            aList.ReadArray(r, "aExceptions");
            aErrorMsg = r.ReadAnsiString("aErrorMsg");
        });
        return result;
    }
};

class TTSPAnnuityInterestSvc_Proxy final : public ITSPAnnuityInterestSvc, TROProxy
{
public:
    TTSPAnnuityInterestSvc_Proxy(TROBinMessage* m, TROTransportChannel* c) : TROProxy(m, c, QStringLiteral("TSPAnnuityInterestSvc")) {}

    bool TSPAddUpdateSvc(const QString& aVersionID, const QString& aClientName, const TTSPAnnuityInterestRate& aTSPRateItem,
                         QString& aErrorMsg) override
    {
        return BoolCall("TSPAddUpdateSvc", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientName", aClientName);
            WriteStruct(w, "aTSPRateItem", aTSPRateItem);
        });
    }

    bool DeleteTSPItem(const QString& aVersionID, const QString& aClientMachName, qint64 aRateID, QString& aErrorMsg) override
    {
        return BoolCall("DeleteTSPItem", aErrorMsg, [&](TROSerializer& w) {
            w.WriteAnsiString("aVersionID", aVersionID);
            w.WriteAnsiString("aClientMachName", aClientMachName);
            w.WriteInt64("aRateID", aRateID);
        });
    }

    bool GetTSPAnnuityInterestRates(double aStartDate, TTSPAnnuityInterestRateArray& aRates, QString& aErrorMsg) override
    {
        aErrorMsg.clear();
        aRates.Clear();
        bool result = false;
        Call("GetTSPAnnuityInterestRates", [&](TROSerializer& w) { w.WriteDateTime("aStartDate", aStartDate); },
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 aRates.ReadArray(r, "aRates");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

    bool GetCurrentRate(TTSPAnnuityInterestRate& aRate, QString& aWarningMsg, QString& aErrorMsg) override
    {
        aRate = TTSPAnnuityInterestRate();
        aWarningMsg.clear();
        aErrorMsg.clear();
        bool result = false;
        Call("GetCurrentRate", [](TROSerializer&) {},
             [&](TRODeserializer& r) {
                 result = r.ReadBoolean("Result");
                 ReadStruct(r, "aRate", aRate);
                 aWarningMsg = r.ReadAnsiString("aWarningMsg");
                 aErrorMsg = r.ReadAnsiString("aErrorMsg");
             });
        return result;
    }

};

} // namespace

std::shared_ptr<IClientSupport> CoClientSupport::Create(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    CheckAssigned(aMessage, aChannel);
    return std::make_shared<TClientSupport_Proxy>(aMessage, aChannel);
}

std::shared_ptr<ISeventTDSvcs> CoSeventTDSvcs::Create(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    CheckAssigned(aMessage, aChannel);
    return std::make_shared<TSeventTDSvcs_Proxy>(aMessage, aChannel);
}

std::shared_ptr<ITSPHistory> CoTSPHistory::Create(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    CheckAssigned(aMessage, aChannel);
    return std::make_shared<TTSPHistory_Proxy>(aMessage, aChannel);
}

std::shared_ptr<IZARQExceptionsSvc> CoZARQExceptionsSvc::Create(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    CheckAssigned(aMessage, aChannel);
    return std::make_shared<TZARQExceptionsSvc_Proxy>(aMessage, aChannel);
}

std::shared_ptr<ITSPAnnuityInterestSvc> CoTSPAnnuityInterestSvc::Create(TROBinMessage* aMessage, TROTransportChannel* aChannel)
{
    CheckAssigned(aMessage, aChannel);
    return std::make_shared<TTSPAnnuityInterestSvc_Proxy>(aMessage, aChannel);
}

void TAquireClientData_Invoker::Invoke_DownloadData(TRODeserializer& aValues, IAquireClientData& aHandler)
{
    const QString company = aValues.ReadAnsiString("aCompanyName");
    const QString client = aValues.ReadAnsiString("aClientName");
    const double exeDate = aValues.ReadDateTime("aEXEDateTime");
    const std::optional<QByteArray> data = aValues.ReadBinary("aClientData");
    aHandler.DownloadData(company, client, exeDate, data);
}

void TAquireClientData_Invoker::Register(TROEventReceiver& aReceiver, IAquireClientData& aHandler)
{
    aReceiver.RegisterEventHandler(SinkName(), [&aHandler](const QString& aEventName, TRODeserializer& aValues) {
        if (aEventName.compare(QLatin1String("DownloadData"), Qt::CaseInsensitive) == 0)
            Invoke_DownloadData(aValues, aHandler);
    });
}

} // namespace ZARQRegLib
