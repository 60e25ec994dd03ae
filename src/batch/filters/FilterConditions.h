#pragma once

#include "batch/filters/FilterModel.h"

// The leaf conditions of a participant filter: identity (state, employer,
// name) and comparisons of a number with the value (income, balances, age).

class TStateFilter : public TBaseFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TStateFilter"); }
    QString FilterName() const override { return QStringLiteral("State"); }
    bool Result(const TClientPersonPay& aCandidate) override;

private:
    QString FAbbr;
    QString FAbbrValue;
};

class TEmployerFilter : public TBaseFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TEmployerFilter"); }
    QString FilterName() const override { return QStringLiteral("Employer"); }
    bool Result(const TClientPersonPay& aCandidate) override;
};

class TNameFilter : public TBaseFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TNameFilter"); }
    QString FilterName() const override { return QStringLiteral("Name"); }
    bool Result(const TClientPersonPay& aCandidate) override;
};

// Passes when the measured number is above (ValueId not 0) or below (0) the
// value; equality fails both, and Negate is not applied.
class TIncomeFilter : public TBaseFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TIncomeFilter"); }
    QString FilterName() const override { return QStringLiteral("Income"); }
    virtual QString Label() const { return QStringLiteral("Income"); }
    // Dollars or years.
    virtual double Measure(const TClientPersonPay& aCandidate) const;
    bool Result(const TClientPersonPay& aCandidate) override;
    QString FilterText() override;
    void SaveToStream(QDataStream& aStream) override;
    void LoadFromStream(QDataStream& aStream) override;
    void SaveToXml(TXmlElement& aElement) override;
    void LoadFromXml(const TXmlElement& aElement) override;
};

class TBalanceFilter : public TIncomeFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TBalanceFilter"); }
    QString FilterName() const override { return QStringLiteral("PreTaxRothBalance"); }
    QString Label() const override { return QStringLiteral("PreTax+Roth Balance"); }
    double Measure(const TClientPersonPay& aCandidate) const override;
};

class TPreTaxBalanceFilter : public TIncomeFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TPreTaxBalanceFilter"); }
    QString FilterName() const override { return QStringLiteral("PreTaxBalance"); }
    QString Label() const override { return QStringLiteral("PreTax Balance"); }
    double Measure(const TClientPersonPay& aCandidate) const override;
};

class TRothBalanceFilter : public TIncomeFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TRothBalanceFilter"); }
    QString FilterName() const override { return QStringLiteral("RothBalance"); }
    QString Label() const override { return QStringLiteral("Roth Balance"); }
    double Measure(const TClientPersonPay& aCandidate) const override;
};

class TAgeFilter : public TIncomeFilter
{
public:
    QString ClassName() const override { return QStringLiteral("TAgeFilter"); }
    QString FilterName() const override { return QStringLiteral("Age"); }
    QString Label() const override { return QStringLiteral("Age"); }
    double Measure(const TClientPersonPay& aCandidate) const override;
};

// Registers the leaves, in their stored order, after TAndOrFilter.
void RegisterFilterConditions(TFilterRegistry& aRegistry);
