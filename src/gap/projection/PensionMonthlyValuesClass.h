#pragma once

// The column objects of the monthly values grid: each answers the value of
// one column for a row (a period of the table the grid shows). Money of 0 is
// answered as an empty value so the cell stays blank and the footer sum skips
// it; years, dates and the percent taxed are shown at 0 too; ages are texts.
// Columns are made by a factory and then set up, so a subclass's own defaults
// are the ones used.

#include "foundation/model/PensionTypes.h"
#include "model/accountbase/ActRetireMonths.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TRetireAccount;
class TRetireGridBaseColumns;
class TRetireValuesTimePeriod;
class TRetireValuesTimePeriods;

enum TGridActIncomeType { gaitIncome, gaitIncomeAndTx, gaitTxOnly, gaitCustom };
using TRetireLifeExpectAgeFunction = std::function<double()>;

class TRetireGridValueBase
{
public:
    explicit TRetireGridValueBase(TRetireValuesTimePeriods* aValues) : FRetireValues(aValues) {}
    virtual ~TRetireGridValueBase() = default;

    virtual bool IsHeader() const { return false; }
    virtual bool IsBalance() const { return false; }
    // The value of row aIndex; outside the table a text naming the column.
    QVariant GetValue(int aIndex) const;
    virtual void Init(const TRetireGridBaseColumns& aClms);
    // Set-up after construction, where subclasses put their defaults.
    virtual void AfterConstruction() {}
    // Names the column in the text answered for a row outside the table.
    virtual QString Label() const = 0;

    int Index() const { return FIndex; }
    TRetireValuesTimePeriods* RetireValues() const { return FRetireValues; }
    void SetRetireValues(TRetireValuesTimePeriods* aValues) { FRetireValues = aValues; }

    // Two-step construction: construct, then set up.
    template <class T, class... TArgs>
    static std::unique_ptr<T> Make(TArgs&&... aArgs)
    {
        auto c = std::make_unique<T>(std::forward<TArgs>(aArgs)...);
        c->AfterConstruction();
        return c;
    }

protected:
    virtual QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const = 0;
    static QVariant Money(Currency aValue);

private:
    TRetireValuesTimePeriods* FRetireValues;
    int FIndex = -1;
};

class TRetireGridBaseHeader : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    bool IsHeader() const override { return true; }
};

class TRetireGridHeaderYear : public TRetireGridBaseHeader
{
public:
    using TRetireGridBaseHeader::TRetireGridBaseHeader;
    QString Label() const override { return QStringLiteral("Yeaar"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderDate : public TRetireGridBaseHeader
{
public:
    using TRetireGridBaseHeader::TRetireGridBaseHeader;
    QString Label() const override { return QStringLiteral("Date"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderBaseAge : public TRetireGridBaseHeader
{
public:
    TRetireGridHeaderBaseAge(TRetireValuesTimePeriods* aValues, TRetireLifeExpectAgeFunction aSpouseLifeExpectFunc,
                             TRetireLifeExpectAgeFunction aClientLifeExpectFunc, int aSigDigits);
    void Init(const TRetireGridBaseColumns& aClms) override;
    // "--" for nobody alive or an age beyond the life expectancy (0: no limit);
    // a period the person lives in shows the age, the life-expectancy month
    // too, though the age there passes the life-expectancy age by its days.
    QString AgeText(double aAge, double aMaxAge, bool aAlive = false) const;
    double MaxClientAge() const { return FMaxClientAge; }
    double MaxSpouseAge() const { return FMaxSpouseAge; }

protected:
    QString FAgeFormat;
    int FMultiplier = 1;
    double FDivider = 1;
    TRetireLifeExpectAgeFunction FClientLifeExpectFunc;
    TRetireLifeExpectAgeFunction FSpouseLifeExpectFunc;
    double FMaxClientAge = 0;
    double FMaxSpouseAge = 0;
};

class TRetireGridHeaderClientAge : public TRetireGridHeaderBaseAge
{
public:
    using TRetireGridHeaderBaseAge::TRetireGridHeaderBaseAge;
    QString Label() const override { return QStringLiteral("Client Age"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderSpouseAge : public TRetireGridHeaderBaseAge
{
public:
    using TRetireGridHeaderBaseAge::TRetireGridHeaderBaseAge;
    QString Label() const override { return QStringLiteral("Spouse Age"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderClientSpouseAge : public TRetireGridHeaderBaseAge
{
public:
    using TRetireGridHeaderBaseAge::TRetireGridHeaderBaseAge;
    QString Label() const override { return QStringLiteral("Client/Spouse Age"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderClientNeed : public TRetireGridBaseHeader
{
public:
    using TRetireGridBaseHeader::TRetireGridBaseHeader;
    QString Label() const override { return QStringLiteral("Client Need"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderSpouseNeed : public TRetireGridBaseHeader
{
public:
    using TRetireGridBaseHeader::TRetireGridBaseHeader;
    QString Label() const override { return QStringLiteral("Spouse Need"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderTotalNeedWithoutExcess : public TRetireGridBaseHeader
{
public:
    TRetireGridHeaderTotalNeedWithoutExcess(TRetireValuesTimePeriods* aValues, bool aIncludeSepcailExpesnes)
        : TRetireGridBaseHeader(aValues), FIncludeSepcailExpesnes(aIncludeSepcailExpesnes) {}
    QString Label() const override { return QStringLiteral("Total Need"); }
    bool IncludeSpecialExpenses() const { return FIncludeSepcailExpesnes; }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
private:
    bool FIncludeSepcailExpesnes;
};

class TRetireGridHeaderTotalCustomExpenses : public TRetireGridBaseHeader
{
public:
    using TRetireGridBaseHeader::TRetireGridBaseHeader;
    QString Label() const override { return QStringLiteral("Custom Expense"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridHeaderCustomExpense : public TRetireGridBaseHeader
{
public:
    TRetireGridHeaderCustomExpense(TRetireValuesTimePeriods* aValues, int aID) : TRetireGridBaseHeader(aValues), FID(aID) {}
    int ID() const { return FID; }
    QString Label() const override { return QStringLiteral("Custom Expense"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
private:
    int FID;
};

class TRetireGridActBase : public TRetireGridValueBase
{
public:
    TRetireGridActBase(TRetireValuesTimePeriods* aValues, const TRetireAccount* aAct)
        : TRetireGridValueBase(aValues), FAct(aAct) {}
    const TRetireAccount* Act() const { return FAct; }
protected:
    const TRetireAccount* FAct;
};

class TRetireGridBaseActIncome : public TRetireGridActBase
{
public:
    using TRetireGridActBase::TRetireGridActBase;
    void AfterConstruction() override;
    // The class's own request-type sets.
    virtual void AssingDefaultIncomes() = 0;
    QString Label() const override;

    bool IncludeExcessIncome = true;
    TRetireIncomeTaxType TaxType = rittAfterTax;
    TRetireAccountRequestTypeSet IncludeTypes;
    TRetireAccountRequestTypeSet ExcludeTypes;

protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
    virtual QString ClassName() const = 0;
};

class TRetireGridActIncome : public TRetireGridBaseActIncome
{
public:
    using TRetireGridBaseActIncome::TRetireGridBaseActIncome;
    void AssingDefaultIncomes() override;
    TGridActIncomeType IncomeType() const;
    // gaitCustom leaves the sets as they are.
    void SetIncomeType(TGridActIncomeType aValue);
protected:
    QString ClassName() const override { return QStringLiteral("TRetireGridActIncome"); }
};

class TRetireGridActRequestIncome : public TRetireGridBaseActIncome
{
public:
    using TRetireGridBaseActIncome::TRetireGridBaseActIncome;
    void AssingDefaultIncomes() override;
protected:
    QString ClassName() const override { return QStringLiteral("TRetireGridActRequestIncome"); }
};

class TRetireGridActNonRequestIncome : public TRetireGridBaseActIncome
{
public:
    using TRetireGridBaseActIncome::TRetireGridBaseActIncome;
    void AssingDefaultIncomes() override;
protected:
    QString ClassName() const override { return QStringLiteral("TRetireGridActNonRequestIncome"); }
};

class TRetireGridActBalance : public TRetireGridActBase
{
public:
    using TRetireGridActBase::TRetireGridActBase;
    bool IsBalance() const override { return true; }
    QString Label() const override;
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridSideFundIncome : public TRetireGridActBase
{
public:
    using TRetireGridActBase::TRetireGridActBase;
    QString Label() const override { return QStringLiteral("Income (Sidefund)"); }
    TRetireIncomeTaxType TaxType = rittAfterTax;
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridSideFundBalance : public TRetireGridActBase
{
public:
    using TRetireGridActBase::TRetireGridActBase;
    bool IsBalance() const override { return true; }
    QString Label() const override { return QStringLiteral("Balance (Sidefund)"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridTotalIncome : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    void AfterConstruction() override { IncludeTypes = {}; ExcludeTypes = {}; }
    QString Label() const override { return QStringLiteral("Income"); }
    // Pre-tax and without excess until the data source applies its settings.
    TRetireIncomeTaxType TaxType = rittPreTax;
    bool IncludeExcessIncome = false;
    TRetireAccountRequestTypeSet IncludeTypes;
    TRetireAccountRequestTypeSet ExcludeTypes;
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridTotalTaxesPaid : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    QString Label() const override { return QStringLiteral("Taxes Paid"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridIgnoredIncome : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    QString Label() const override { return QStringLiteral("Ignored Income"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridShortfall : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    QString Label() const override { return QStringLiteral("Shortfall"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

class TRetireGridPercentTaxed : public TRetireGridValueBase
{
public:
    using TRetireGridValueBase::TRetireGridValueBase;
    QString Label() const override { return QStringLiteral("% Taxed"); }
protected:
    QVariant PeriodValue(const TRetireValuesTimePeriod& aPeriod) const override;
};

// The owning list of one grid's columns; all read the same table.
class TRetireGridBaseColumns
{
public:
    template <class T>
    T& Add(std::unique_ptr<T> aColumn)
    {
        T& c = *aColumn;
        FItems.push_back(std::move(aColumn));
        return c;
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireGridValueBase& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOf(const TRetireGridValueBase* aColumn) const;
    void Clear() { FItems.clear(); }

    // The first column's table; null for an empty list.
    TRetireValuesTimePeriods* Values() const;
    void SetValues(TRetireValuesTimePeriods* aValues);
    void SetTaxType(TRetireIncomeTaxType aValue);
    void Init1();

private:
    std::vector<std::unique_ptr<TRetireGridValueBase>> FItems;
};
