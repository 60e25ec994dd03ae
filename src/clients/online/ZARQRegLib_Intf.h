#pragma once

// The client side of the service library "ZARQRegLib": the five services
// this program calls, their structures and arrays, and the event through
// which the support service pushes client records. Each call is one request
// and one response on the connection's channel; a structure travels in the
// case-insensitive alphabetical order of its field names.

#include "platform/service/ROTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TROBinMessage;
class TROTransportChannel;
class TROEventReceiver;

namespace ZARQRegLib {

struct TLibraryAttributes
{
    static QString LibraryName() { return QStringLiteral("ZARQRegLib"); }
    static QString LibraryUID() { return QStringLiteral("{B0ADA652-5210-4BD7-BA6B-9F6A49C785E9}"); }
    static QString RodlName() { return QStringLiteral("ZARQRegLib.rodl"); }
    static QString DefaultNamespace() { return QStringLiteral("ZARQRegLib"); }
    static QString TargetNamespace() { return QStringLiteral("ZARQRegLib"); }
    static QString Documentation() { return {}; }
    static int GetAttributeCount() { return 0; }
    static QString GetAttributeName(int) { return {}; }
    static QString GetAttributeValue(int) { return {}; }
};

// The server refused a call because the support login is missing.
class ENotLoggedIn : public EROServerFault
{
public:
    explicit ENotLoggedIn(QString aMessage) : EROServerFault(QStringLiteral("ENotLoggedIn"), std::move(aMessage)) {}
};

enum class TFieldOrder { Alphabetical, Declared };

// One field of a structure: its name and how it is written and read.
template <typename S>
struct TROField
{
    const char* Name;
    void (*Write)(const S&, TROSerializer&);
    void (*Read)(S&, TRODeserializer&);
};

// Field indexes in wire order: by name, ignoring case, or as declared.
std::vector<int> FieldOrder(const QStringList& aNames, TFieldOrder aOrder);

template <typename S>
class TROStruct : public TROComplexType
{
public:
    static QStringList FieldNames(TFieldOrder aOrder = TFieldOrder::Alphabetical)
    {
        QStringList names, out;
        for (const auto& f : S::Fields())
            names << QString::fromLatin1(f.Name);
        for (int i : FieldOrder(names, aOrder))
            out << names[i];
        return out;
    }
    void WriteFields(TROSerializer& aWriter, TFieldOrder aOrder) const
    {
        const auto& fields = S::Fields();
        for (int i : FieldOrder(Names(), aOrder))
            fields[static_cast<std::size_t>(i)].Write(static_cast<const S&>(*this), aWriter);
    }
    void ReadFields(TRODeserializer& aReader, TFieldOrder aOrder)
    {
        const auto& fields = S::Fields();
        for (int i : FieldOrder(Names(), aOrder))
            fields[static_cast<std::size_t>(i)].Read(static_cast<S&>(*this), aReader);
    }
    void WriteComplex(TROSerializer& aWriter) const override { WriteFields(aWriter, TFieldOrder::Alphabetical); }
    void ReadComplex(TRODeserializer& aReader) override { ReadFields(aReader, TFieldOrder::Alphabetical); }
    void Assign(const S& aSource) { static_cast<S&>(*this) = aSource; }

private:
    static QStringList Names() { return FieldNames(TFieldOrder::Declared); }
};

// One published 72(t) rate.
struct TSeventy2TRate : TROStruct<TSeventy2TRate>
{
    qint64 RateID = 0;
    double RateDate = 0;
    QString DateDescrip;
    double ROR = 0;
    static const std::vector<TROField<TSeventy2TRate>>& Fields();
};

// The TSP fund values of one month.
struct TSPHistoricalInfo : TROStruct<TSPHistoricalInfo>
{
    qint32 TSPRATE_ID = 0;
    double RateDate = 0;
    double GRate = 0;
    double FRate = 0;
    double CRate = 0;
    double SRate = 0;
    double IRate = 0;
    bool HasSRate = false;
    bool HasIRate = false;
    static const std::vector<TROField<TSPHistoricalInfo>>& Fields();
};

// One bug report. Details and ScreenShot may be absent.
struct TZARQExceptionInfo : TROStruct<TZARQExceptionInfo>
{
    qint32 ExceptionID = 0;
    QString SourceIP;
    QString Header;
    double EventDateTime = 0;
    double ExeDateTime = 0;
    QString ExeName;
    QString UserName;
    QString MachineName;
    std::optional<QByteArray> Details;
    std::optional<QByteArray> ScreenShot;
    static const std::vector<TROField<TZARQExceptionInfo>>& Fields();
};

// One TSP annuity interest rate.
struct TTSPAnnuityInterestRate : TROStruct<TTSPAnnuityInterestRate>
{
    qint64 RateID = 0;
    double RateDate = 0;
    double ROR = 0;
    static const std::vector<TROField<TTSPAnnuityInterestRate>>& Fields();
};

using StringArray = TROSimpleArray<QString>;
using IntegerArray = TROSimpleArray<qint32>;
using TSeventy2TRateArray = TROComplexArray<TSeventy2TRate>;
using TTSPHistoricalInfoArray = TROComplexArray<TSPHistoricalInfo>;
using TZARQExceptionInfoArray = TROComplexArray<TZARQExceptionInfo>;
using TTSPAnnuityInterestRateArray = TROComplexArray<TTSPAnnuityInterestRate>;

void WriteStringArray(TROSerializer& aWriter, const char* aName, const StringArray& aArray);
void ReadStringArray(TRODeserializer& aReader, const char* aName, StringArray& aArray);
void WriteIntegerArray(TROSerializer& aWriter, const char* aName, const IntegerArray& aArray);
void ReadIntegerArray(TRODeserializer& aReader, const char* aName, IntegerArray& aArray);

// ---------------------------------------------------------------- services

class IClientSupport
{
public:
    virtual ~IClientSupport() = default;
    virtual void GetSupportNames(const QString& aID, const QString& aCompanyName, StringArray& aNames, QString& aErrorMsg) = 0;
    virtual bool SupportLogin(const QString& aID, const QString& aClientMachineName, const QString& aClientLoginName,
                              const QString& aLoginName, const std::optional<QByteArray>& aPassword, QString& aErrorMsg) = 0;
    virtual void SupportLogout() = 0;
    virtual bool UploadData(const QString& aID, const QString& aSupportName, const QString& aCompanyName,
                            const QString& aClientName, const QString& aRefNo, double aEXEDateTime,
                            const std::optional<QByteArray>& aClientData, QString& aErrorMsg) = 0;
    virtual void Ping() = 0;
};

class ISeventTDSvcs
{
public:
    virtual ~ISeventTDSvcs() = default;
    virtual bool AddUpdateSvc(const QString& aVersionID, const QString& aClientName, const TSeventy2TRate& aRateInfo, QString& aErrorMsg) = 0;
    virtual bool DeleteItem(const QString& aVersionID, const QString& aClientMachName, qint64 aRateID, QString& aErrorMsg) = 0;
    virtual bool GetRateList(double aStartDate, TSeventy2TRateArray& aRates, QString& aErrorMsg) = 0;
    virtual bool GetCurrentRate(double& aRate, double& aDate, QString& aWarning, QString& aErrorMsg) = 0;
};

class ITSPHistory
{
public:
    virtual ~ITSPHistory() = default;
    virtual bool AddUpdateTSPValues(const QString& aVersionID, const QString& aClientName, const TTSPHistoricalInfoArray& aTSPRates,
                                    QString& aErrorMsg) = 0;
    virtual bool DeleteTSPValues(const QString& aVersionID, const QString& aClientMachName, const IntegerArray& aTSPRateIDs,
                                 QString& aErrorMsg) = 0;
    virtual bool GetTSPRateList(double aStartDate, TTSPHistoricalInfoArray& aRates, QString& aErrorMsg) = 0;
};

class IZARQExceptionsSvc
{
public:
    virtual ~IZARQExceptionsSvc() = default;
    virtual bool UploadException(const TZARQExceptionInfo& aExceptionInfo, QString& aErrorMsg) = 0;
    virtual bool GetExceptionList(const QString& aVersionID, TZARQExceptionInfoArray& aExceptionList, QString& aErrorMsg) = 0;
    virtual bool GetExceptions(const QString& aVersionID, const IntegerArray& aExceptionIDs, TZARQExceptionInfoArray& aExceptions,
                               QString& aErrorMsg) = 0;
    virtual bool DeleteExceptions(const QString& aVersionID, const IntegerArray& aExceptionIDs, QString& aErrorMsg) = 0;
};

class ITSPAnnuityInterestSvc
{
public:
    virtual ~ITSPAnnuityInterestSvc() = default;
    virtual bool TSPAddUpdateSvc(const QString& aVersionID, const QString& aClientName, const TTSPAnnuityInterestRate& aTSPRateItem,
                                 QString& aErrorMsg) = 0;
    virtual bool DeleteTSPItem(const QString& aVersionID, const QString& aClientMachName, qint64 aRateID, QString& aErrorMsg) = 0;
    virtual bool GetTSPAnnuityInterestRates(double aStartDate, TTSPAnnuityInterestRateArray& aRates, QString& aErrorMsg) = 0;
    virtual bool GetCurrentRate(TTSPAnnuityInterestRate& aRate, QString& aWarningMsg, QString& aErrorMsg) = 0;
};

// Binds a proxy to a connection's message and channel, which must outlive it.
struct CoClientSupport
{
    static std::shared_ptr<IClientSupport> Create(TROBinMessage* aMessage, TROTransportChannel* aChannel);
};
struct CoSeventTDSvcs
{
    static std::shared_ptr<ISeventTDSvcs> Create(TROBinMessage* aMessage, TROTransportChannel* aChannel);
};
struct CoTSPHistory
{
    static std::shared_ptr<ITSPHistory> Create(TROBinMessage* aMessage, TROTransportChannel* aChannel);
};
struct CoZARQExceptionsSvc
{
    static std::shared_ptr<IZARQExceptionsSvc> Create(TROBinMessage* aMessage, TROTransportChannel* aChannel);
};
struct CoTSPAnnuityInterestSvc
{
    static std::shared_ptr<ITSPAnnuityInterestSvc> Create(TROBinMessage* aMessage, TROTransportChannel* aChannel);
};

// The event of the support service that carries a pushed client record.
class IAquireClientData
{
public:
    virtual ~IAquireClientData() = default;
    virtual void DownloadData(const QString& aCompanyName, const QString& aClientName, double aEXEDateTime,
                              const std::optional<QByteArray>& aClientData) = 0;
};

struct TAquireClientData_Invoker
{
    static QString SinkName() { return QStringLiteral("AquireClientData"); }
    // Reads one DownloadData event and calls aHandler with it.
    static void Invoke_DownloadData(TRODeserializer& aValues, IAquireClientData& aHandler);
    // Registers aHandler (which must outlive the receiver) for the sink.
    static void Register(TROEventReceiver& aReceiver, IAquireClientData& aHandler);
};

} // namespace ZARQRegLib
