#pragma once

// Defined-contribution fund types (401(k), 403(b), 457(b), IRA, ...). A fund type
// is used only through its class: each type is one immutable object answering
// the type's rules, and a TBaseRetireFundTypeClass designates it. The registry
// finds them by ID or name.

#include "foundation/model/PensionTypes.h"

#include <QList>
#include <vector>

class TBaseRetireFundType;
using TBaseRetireFundTypeClass = const TBaseRetireFundType*;

class TBaseRetireFundType
{
public:
    virtual ~TBaseRetireFundType() = default;
    TBaseRetireFundType(const TBaseRetireFundType&) = delete;
    TBaseRetireFundType& operator=(const TBaseRetireFundType&) = delete;

    // The identifier stored with accounts (not the TDCFundType ordinal).
    virtual int ID() const = 0;
    virtual QString FundName() const = 0;
    virtual TDCFundType FundType() const = 0;
    virtual bool Custom() const { return false; }
    virtual bool SupportsRoth() const { return false; }
    // The type preselected for new accounts.
    virtual bool DefaultFundClass() const { return false; }
    virtual bool SupportsLoans() const { return false; }
    virtual bool AllowedAsERAct() const { return true; }
    virtual bool RequiresEOYAge() const { return false; }
    // Year of the limit tables the type's limits are read at: the last published year.
    virtual quint16 ContribLimitYear() const;
    virtual bool EEContribBasedOnAge() const { return false; }
    virtual bool SupportsStrechIRA() const { return false; }
    virtual bool AllowEEContrib() const { return true; }
    Currency AnnualEEContribLimit() const { return AnnualEEContribLimitForYear(ContribLimitYear()); }
    Currency AnnualEECatchup() const { return AnnualEECatchupForYear(ContribLimitYear()); }
    // Minimum and percent of the regular catch-up that make up the higher
    // catch-up of ages 60 to 63; both 0 for a type without one.
    virtual Currency AnnualEEHigherCatchUpMinDollar() const { return Currency(10000); }
    virtual double AnnualEEHigherCatchUpMinPercentOfBase() const { return 150.0; }
    virtual bool ContribsStopAtRMDAge() const { return false; }
    // Highest account balance; -1.00 = no limit.
    virtual Currency MaxActValue() const { return Currency(-1); }
    virtual bool AllowERContrib() const { return true; }
    // -1.00 = no limit. aEOYAge is passed on; no type uses it.
    virtual Currency ERContribLimit(int aEOYAge) const { return Currency(-1); }
    Currency AnnualTotalContribLimit(int aEOYAge) const
    {
        return AnnualTotalContribLimitForYear(ContribLimitYear(), aEOYAge);
    }
    virtual QString Description() const;
    static QString Description(bool aAllowEE, bool aEEAgeBased, bool aAllowER, quint16 aContribLimitYear,
                               Currency aAnnualEELimit, Currency aAnnualEECatchup, Currency aAnnualContribLimit);

    // The published limits of a year, the year held inside the tables' range.
    virtual Currency AnnualEEContribLimitForYear(int aYear) const;
    virtual Currency AnnualEECatchupForYear(int aYear) const;
    // The published higher catch-up of ages 60 to 63; 0 before it began and for
    // types without one.
    virtual Currency AnnualEEHigherCatchUpForYear(int aYear) const;
    virtual Currency AnnualTotalContribLimitForYear(int aYear, int aEOYAge) const;
    // Whether contributions stop in the year of the required-distribution age.
    virtual bool ContribsStopAtRMDAgeForYear(int aYear) const { return ContribsStopAtRMDAge(); }

protected:
    TBaseRetireFundType() = default;
};

// Gives a fund type its one class object.
template <typename Self, typename Base>
class TRegisteredFundType : public Base
{
public:
    static TBaseRetireFundTypeClass Class()
    {
        static const Self instance{};
        return &instance;
    }
};

// The four 403(b)-style types; never registered.
class T403bBaseFund : public TBaseRetireFundType
{
public:
    bool SupportsRoth() const override { return true; }
    bool SupportsLoans() const override { return true; }
};

class T401aFund final : public TRegisteredFundType<T401aFund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("T401aFund"); }
    int ID() const override { return 10; }
    QString FundName() const override { return QStringLiteral("401(a)"); }
    TDCFundType FundType() const override { return dcft401a; }
    Currency AnnualEEContribLimitForYear(int aYear) const override;
    Currency AnnualEECatchupForYear(int) const override { return Currency(); }
    Currency AnnualEEHigherCatchUpMinDollar() const override { return Currency(); }
    double AnnualEEHigherCatchUpMinPercentOfBase() const override { return 0; }
};

class T401kFund final : public TRegisteredFundType<T401kFund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("T401kFund"); }
    int ID() const override { return 1; }
    QString FundName() const override { return QStringLiteral("401(k)"); }
    TDCFundType FundType() const override { return dcft401k; }
    bool SupportsRoth() const override { return true; }
    bool SupportsStrechIRA() const override { return true; }
    bool SupportsLoans() const override { return true; }
};

class T403bFund final : public TRegisteredFundType<T403bFund, T403bBaseFund>
{
public:
    static QString ClassName() { return QStringLiteral("T403bFund"); }
    int ID() const override { return 4; }
    QString FundName() const override { return QStringLiteral("403(b)"); }
    TDCFundType FundType() const override { return dcft403b; }
    bool SupportsStrechIRA() const override { return true; }
};

class T403b7Fund final : public TRegisteredFundType<T403b7Fund, T403bBaseFund>
{
public:
    static QString ClassName() { return QStringLiteral("T403b7Fund"); }
    int ID() const override { return 5; }
    QString FundName() const override { return QStringLiteral("403(b)(7)"); }
    TDCFundType FundType() const override { return dcft403b7; }
    bool SupportsLoans() const override { return false; }
};

class T457Fund final : public TRegisteredFundType<T457Fund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("T457Fund"); }
    int ID() const override { return 2; }
    QString FundName() const override { return QStringLiteral("457(b)"); }
    TDCFundType FundType() const override { return dcft457; }
    bool SupportsRoth() const override { return true; }
    bool SupportsStrechIRA() const override { return true; }
    bool SupportsLoans() const override { return true; }
};

class TCustomFund final : public TRegisteredFundType<TCustomFund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("TCustomFund"); }
    int ID() const override { return 10000; }
    QString FundName() const override { return QStringLiteral("Custom Plan"); }
    TDCFundType FundType() const override { return dcftCustom; }
    bool Custom() const override { return true; }
};

// Contributions of people at the required-distribution age are allowed from 2020.
class TIRAFund final : public TRegisteredFundType<TIRAFund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("TIRAFund"); }
    int ID() const override { return 9; }
    QString FundName() const override { return QStringLiteral("IRA"); }
    TDCFundType FundType() const override { return dcftIRA; }
    bool SupportsStrechIRA() const override { return true; }
    bool AllowedAsERAct() const override { return false; }
    bool AllowERContrib() const override { return false; }
    Currency AnnualEEContribLimitForYear(int aYear) const override;
    Currency AnnualEECatchupForYear(int aYear) const override;
    Currency AnnualEEHigherCatchUpMinDollar() const override { return Currency(); }
    double AnnualEEHigherCatchUpMinPercentOfBase() const override { return 0; }
    Currency AnnualTotalContribLimitForYear(int, int) const override { return Currency(); }
    bool ContribsStopAtRMDAgeForYear(int aYear) const override;
};

class TSEPIRAFund final : public TRegisteredFundType<TSEPIRAFund, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("TSEPIRAFund"); }
    int ID() const override { return 3; }
    QString FundName() const override { return QStringLiteral("SEP IRA"); }
    TDCFundType FundType() const override { return dcftSEP_IRA; }
    bool SupportsRoth() const override { return true; }
    bool AllowEEContrib() const override { return false; }
    Currency AnnualEEContribLimitForYear(int aYear) const override;
    Currency AnnualEECatchupForYear(int) const override { return Currency(); }
    Currency AnnualEEHigherCatchUpMinDollar() const override { return Currency(); }
    double AnnualEEHigherCatchUpMinPercentOfBase() const override { return 0; }
};

class TSimpleIRA final : public TRegisteredFundType<TSimpleIRA, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("TSimpleIRA"); }
    int ID() const override { return 8; }
    QString FundName() const override { return QStringLiteral("SIMPLE IRA"); }
    TDCFundType FundType() const override { return dcftSimpleIRA; }
    bool SupportsRoth() const override { return true; }
    Currency AnnualEEContribLimitForYear(int aYear) const override;
    Currency AnnualEECatchupForYear(int aYear) const override;
    Currency AnnualEEHigherCatchUpMinDollar() const override { return Currency(5000); }
    Currency AnnualEEHigherCatchUpForYear(int aYear) const override;
    Currency AnnualTotalContribLimitForYear(int, int) const override { return Currency(); }
};

class TTDAFund final : public TRegisteredFundType<TTDAFund, T403bBaseFund>
{
public:
    static QString ClassName() { return QStringLiteral("TTDAFund"); }
    int ID() const override { return 6; }
    QString FundName() const override { return QStringLiteral("TDA"); }
    TDCFundType FundType() const override { return dcftTDA; }
};

class TTSAFund final : public TRegisteredFundType<TTSAFund, T403bBaseFund>
{
public:
    static QString ClassName() { return QStringLiteral("TTSAFund"); }
    int ID() const override { return 0; }
    QString FundName() const override { return QStringLiteral("TSA"); }
    TDCFundType FundType() const override { return dcftTSA; }
    bool DefaultFundClass() const override { return true; }
};

class TTSPFundLimits final : public TRegisteredFundType<TTSPFundLimits, TBaseRetireFundType>
{
public:
    static QString ClassName() { return QStringLiteral("TTSPFundLimits"); }
    int ID() const override { return 7; }
    QString FundName() const override { return QStringLiteral("TSP"); }
    TDCFundType FundType() const override { return dcftTSP; }
    bool SupportsRoth() const override { return true; }
    bool SupportsStrechIRA() const override { return true; }
};

struct TFundTypeListItem
{
    QString Name;
    int ID = 0;
};

// The registered fund types, sorted by FundName.
class TRetireFundTypeClasses
{
public:
    // Appends the classes in the given order, then sorts the whole list.
    void RegisterClasses(std::initializer_list<TBaseRetireFundTypeClass> aFundClasses);

    int Count() const { return static_cast<int>(FItems.size()); }
    TBaseRetireFundTypeClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

    // nullptr when no type has the ID.
    TBaseRetireFundTypeClass GetByID(int aID) const;
    TBaseRetireFundTypeClass GetFundByID(int aID) const { return GetByID(aID); }
    // Positions; -1 when none. Names compare without regard to case.
    int GetIdxByID(int aID) const;
    int GetIdxByName(const QString& aName) const;
    // The ID of the named type; the first type's ID when no name matches.
    int GetIDByName(const QString& aName) const;
    // Appends name and ID of each type in list order, leaving out custom types
    // unless aIncludeCustom and the types whose FundType is in aExcludeTypes.
    void GetFundTypes(bool aIncludeCustom, QList<TFundTypeListItem>& aStrs, TDCFundTypes aExcludeTypes) const;
    // The first type marked as default, else the first type.
    TBaseRetireFundTypeClass DefaultFundClass() const;

private:
    std::vector<TBaseRetireFundTypeClass> FItems;
};

// The process-wide registry, filled with the twelve types on first use.
TRetireFundTypeClasses& RetireFundTypeClasses();
