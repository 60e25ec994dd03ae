#include "calculators/interest/IntCalcReport.h"

#include "platform/report/PipelineFieldTable.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportPipeline.h"

namespace {

QString Dollars(Currency aValue) { return TrimmedDollar(aValue.ToDouble()); }

} // namespace

TIntCalcReport::TIntCalcReport(const TIntCalcClass& aCalc1) : FCalc1(aCalc1) {}

void TIntCalcReport::SetAccounts(const TIntCalcClass* aCalc2, const TIntCalcClass* aDist)
{
    FCalc2 = aCalc2;
    FDist = aDist;
}

TIntCalcReport::~TIntCalcReport() = default;

QString TIntCalcReport::Title(TIntCalcTypeOfFund aType)
{
    switch (aType) {
    case tofFutureValue: return QStringLiteral("Hypothetical Future Value Illustration");
    case tofDistributions: return QStringLiteral("Hypothetical Distribution Illustration");
    case tofLoan: return QStringLiteral("Hypothetical Loan Illustration");
    case tofAccumAndDist: return QStringLiteral("Accumulation and Distribution");
    }
    return {};
}

const QString& TIntCalcReport::AccumulationIntro()
{
    static const QString text = QStringLiteral(
        "This illustration shows how a contribution can grow over a specified period of time at a selected "
        "hypothetical annual rate of return with continuing contributions. The values shown are the account balance "
        "at the end of each year, the deposits made during the year and the total of the deposits so far; they do "
        "not reflect the fees, expenses or taxes of any actual investment.");
    return text;
}

const QString& TIntCalcReport::DistributionIntro()
{
    static const QString text = QStringLiteral(
        "This illustration shows a stream of hypothetical distributions over a specified period of time at a "
        "selected hypothetical rate of return and initial account value. The values shown are the distributions of "
        "each year, their running total and the balance left at the end of each year.");
    return text;
}

const QString& TIntCalcReport::LoanIntro()
{
    static const QString text = QStringLiteral(
        "This illustration shows the repayment of a hypothetical loan over a specified period of time at a selected "
        "interest rate and loan value. The values shown are the payments of each year, their running total and the "
        "balance owed at the end of each year.");
    return text;
}

const QString& TIntCalcReport::LoanDisclaimer()
{
    static const QString text = QStringLiteral(
        "The interest rate is an annual percentage rate: each period's interest is the balance owed times the rate "
        "divided by the payments per year. This analysis is hypothetical and for illustration only; the terms, fees "
        "and payments of an actual loan may differ.");
    return text;
}

const QString& TIntCalcReport::Disclaimer()
{
    static const QString text = QStringLiteral(
        "Illustrated rate(s) of return are compounded annually. They are hypothetical, are not guaranteed and do not "
        "represent the performance of any particular investment. Taxable distributions are taxed as ordinary income, "
        "and withdrawals before age 59 1/2 are generally subject to a 10% penalty tax as well. This analysis is "
        "hypothetical and for illustration only. Securities that require one must be accompanied or preceded by a "
        "prospectus; read it carefully before investing.");
    return text;
}

void TIntCalcReport::Add(TIntCalcPromptRecType aType, const QString& aCaption, const QString& aValue)
{
    FPrompts.push_back({aType, aCaption, aValue});
}

void TIntCalcReport::PreparePrint(const TIntCalcPrintParams& aParams)
{
    FParams = aParams;
    FPrompts.clear();
    const TIntCalcClass& c = FCalc1;
    const int idx = aParams.CalcType == tofDistributions ? 1 : aParams.CalcType == tofLoan ? 2 : 0;
    const auto word = [idx](const char* aAccum, const char* aDist, const char* aLoan) {
        return QLatin1String(idx == 1 ? aDist : idx == 2 ? aLoan : aAccum);
    };
    const QString valueCaption = idx == 2 ? QStringLiteral("Loan Value") : QStringLiteral("Current Account Value");
    const QString perYear = word("Deposits per Year", "Distributions per Year", "Payments per Year");
    const QString amount = word("Deposit Amount", "Distribution Amount", "Payment Amount");
    const QString future = aParams.CalcType == tofDistributions ? QStringLiteral("Final Account Value")
                           : aParams.CalcType == tofLoan       ? QStringLiteral("Balloon Payment")
                                                               : QStringLiteral("Projected Value");
    const bool increases = c.DepIncMethod == dtIncPercent || c.DepIncMethod == dtIncDollar;
    const QString increaseCaption = QStringLiteral("Annual Increase %1 %2")
                                        .arg(c.DepIncMethod == dtIncPercent ? QStringLiteral("in") : QStringLiteral("per"),
                                             word("Deposit", "Distribution", "Payment"));
    const QString increaseValue =
        c.DepIncMethod == dtIncPercent ? TrimmedPercent(c.DepIncValue, 4) : TrimmedDollar(c.DepIncValue);
    const TIntCalcCalculateInterestField field = aParams.CalcField;

    if (aParams.CalcType == tofAccumAndDist)
        Add(iprHeader, QStringLiteral("Accumulation"));
    if (field != cifPresentValue)
        Add(iprPrompt, valueCaption, Dollars(c.CurrentValue));
    const QString rateCaption = idx == 2 ? QStringLiteral("Interest Rate") : QStringLiteral("Rate of Return");
    if (field != cifInterestRate)
        Add(iprPrompt, rateCaption, TrimmedPercent(c.IntRate, 4));
    if (field != cifNumOfYears)
        Add(iprPrompt, QStringLiteral("Number of Years"), TrimmedValue(c.NumYears, 4));
    if (c.DepIncMethod == dtPercentPaycheck) {
        Add(iprPrompt, QStringLiteral("Gross Paycheck Value"), TrimmedDollar(aParams.PaycheckValue));
        Add(iprPrompt, QStringLiteral("Paychecks per Year"), QString::number(c.DepPerYear));
        Add(iprPrompt, QStringLiteral("Percent of Income to Deposit"), TrimmedPercent(aParams.PercentOfPaycheck, 2));
        Add(iprPrompt, QStringLiteral("Annual Raise"), TrimmedPercent(c.DepIncValue, 2));
    } else {
        if (field != cifNumDepPerYear)
            Add(iprPrompt, perYear, QString::number(c.DepPerYear));
        if (field != cifDepositInc && c.DepIncValue > 0 && increases)
            Add(iprPrompt, increaseCaption, increaseValue);
        if (field != cifAmountOfDeposit)
            Add(iprPrompt, amount, Dollars(c.DepValue));
    }
    if (aParams.UseTaxRate)
        Add(iprPrompt, QStringLiteral("Tax Rate"), TrimmedPercent(c.TaxRate, 4));
    if (field != cifFutureValue)
        Add(iprPrompt, future, Dollars(c.FutureValue));

    const QString calculated = QStringLiteral("Calculated ");
    switch (field) {
    case cifPresentValue: Add(iprSubHeader, calculated + valueCaption, Dollars(c.CurrentValue)); break;
    case cifInterestRate: Add(iprSubHeader, calculated + rateCaption, TrimmedPercent(c.IntRate, 4)); break;
    case cifNumOfYears: Add(iprSubHeader, calculated + QStringLiteral("Number of Years"), TrimmedValue(c.NumYears, 4)); break;
    case cifFutureValue: Add(iprSubHeader, calculated + future, Dollars(c.FutureValue)); break;
    case cifNumDepPerYear: Add(iprSubHeader, calculated + perYear, QString::number(c.DepPerYear)); break;
    case cifAmountOfDeposit: Add(iprSubHeader, calculated + amount, Dollars(c.DepValue)); break;
    case cifDepositInc:
        if (increases)
            Add(iprPrompt, calculated + increaseCaption, increaseValue);
        break;
    }
    if (aParams.CalcType == tofAccumAndDist)
        AddDistributionPrompts();
    for (const auto& pipe : FPipes)
        pipe->SetRecordCount(pipe->Name() == QLatin1String("plYears")       ? Rows().Count()
                             : pipe->Name() == QLatin1String("plCalcData")  ? int(FPrompts.size())
                             : pipe->Name() == QLatin1String("plYearsDist") ? (DistRows() ? DistRows()->Count() : 0)
                                                                           : 1);
}

void TIntCalcReport::AddDistributionPrompts()
{
    if (!FDist)
        return;
    const TIntCalcClass& d = *FDist;
    Add(iprHeader, QStringLiteral("Distribution"));
    Add(iprPrompt, QStringLiteral("Projected Balance at Start of Distribution"), Dollars(d.CurrentValue));
    if (!FParams.DistCalcPayment)
        Add(iprPrompt, QStringLiteral("Distribution Amount"), Dollars(d.DepValue));
    Add(iprPrompt, QStringLiteral("Distributions per Year"), QString::number(d.DepPerYear));
    if (d.DepIncMethod == dtIncPercent || d.DepIncMethod == dtIncDollar)
        Add(iprPrompt,
            QStringLiteral("Annual Increase %1 Distribution")
                .arg(d.DepIncMethod == dtIncPercent ? QStringLiteral("in") : QStringLiteral("per")),
            d.DepIncMethod == dtIncPercent ? TrimmedPercent(d.DepIncValue, 4) : TrimmedDollar(d.DepIncValue));
    Add(iprPrompt, QStringLiteral("Rate of Return"), TrimmedPercent(d.IntRate, 4));
    Add(iprPrompt, QStringLiteral("Number of Years"), TrimmedValue(d.NumYears, 4));
    if (FParams.UseTaxRate)
        Add(iprPrompt, QStringLiteral("Tax Rate"), TrimmedPercent(d.TaxRate, 4));
    if (FParams.DistCalcPayment) {
        Add(iprPrompt, QStringLiteral("Projected Value"), Dollars(d.FutureValue));
        Add(iprSubHeader, QStringLiteral("Calculated Distribution Amount"), Dollars(d.DepValue));
    } else {
        Add(iprSubHeader, QStringLiteral("Calculated Projected Value"), Dollars(d.FutureValue));
    }
}

const TIntCalcDeposits* TIntCalcReport::Rows2() const
{
    if (!FParams.Show2ndAct || !FCalc2)
        return nullptr;
    return FParams.GridDisplayType == gdtAllValues ? &FCalc2->Deposits() : &FCalc2->Years();
}

const TIntCalcDeposits* TIntCalcReport::DistRows() const
{
    if (FParams.CalcType != tofAccumAndDist || !FDist)
        return nullptr;
    return FParams.GridDisplayType == gdtAllValues ? &FDist->Deposits() : &FDist->Years();
}

const TIntCalcDeposits& TIntCalcReport::Rows() const
{
    return FParams.GridDisplayType == gdtAllValues ? FCalc1.Deposits() : FCalc1.Years();
}

TPipelineFieldTable TIntCalcReport::ConfigTable() const
{
    using F = TPipelineFieldType;
    // The word of the calculation type: accumulation, distribution or loan.
    const auto word = [this](const char* aAccum, const char* aDist, const char* aLoan) {
        return QString::fromLatin1(FParams.CalcType == tofDistributions ? aDist : FParams.CalcType == tofLoan ? aLoan : aAccum);
    };
    const auto annual = [this] { return FParams.GridDisplayType == gdtAnnual; };
    TPipelineFieldTable t(QStringLiteral("plIntCalcConfig"));
    t.Field("Disclaimer", F::pftMemo, FirstRecord([this] { return FParams.CalcType == tofLoan ? LoanDisclaimer() : Disclaimer(); }))
        .Field("Title", F::pftString, FirstRecord([this] { return Title(FParams.CalcType); }))
        .Field("IDColumn", F::pftString,
               FirstRecord([this] { return FParams.GridDisplayType == gdtAllValues ? QStringLiteral("#") : QStringLiteral("Year"); }))
        .Field("AnnualDepColumn", F::pftString, FirstRecord([word, annual] {
                   return annual() ? word("Annual Deposits", "Annual Distributions", "Annual Payments")
                                   : word("Deposit Amount", "Distribution Amount", "Payment Amount");
               }))
        .Field("TotalDepColumn", F::pftString,
               FirstRecord([word] { return word("Accumulated Deposits", "Accumulated Distributions", "Accumulated Payments"); }))
        .Field("BalanceColumn", F::pftString, FirstRecord([word] { return word("Account Value", "Account Value", "Loan Balance"); }))
        .Field("IntroPar", F::pftMemo, FirstRecord([this] {
                   return FParams.CalcType == tofFutureValue ? AccumulationIntro()
                          : FParams.CalcType == tofLoan      ? LoanIntro()
                                                             : DistributionIntro();
               }))
        .Field("UseDates", F::pftBoolean, FirstRecord([] { return false; }))
        .Field("DisplayAnnual", F::pftBoolean, FirstRecord([this] { return FParams.GridDisplayType != gdtAllValues; }))
        .Field("DistAnnualDepColumn", F::pftString, FirstRecord([annual] {
                   return annual() ? QStringLiteral("Annual Distributions") : QStringLiteral("Distribution Amount");
               }))
        .Field("DistTotalDepColumn", F::pftString, FirstRecord([] { return QStringLiteral("Accumulated Distributions"); }))
        .Field("ShowGridChangedFlag", F::pftBoolean, FirstRecord([this] { return Rows().Changed() || (Rows2() && Rows2()->Changed()); }))
        .Field("Show2Acts", F::pftBoolean, FirstRecord([this] { return Rows2() != nullptr; }));
    return t;
}

void TIntCalcReport::AddYearFields(TPipelineFieldTable& aTable, std::function<const TIntCalcDeposits*()> aRows) const
{
    using F = TPipelineFieldType;
    using D = TIntCalcDeposit;
    // A row's values; the first row is the opening balance and has only its balance.
    const auto row = [aRows](bool aOpening, auto aAnswer) {
        return [aRows, aOpening, aAnswer](int aRecord) -> QVariant {
            const TIntCalcDeposits* rows = aRows();
            if (!rows || aRecord < 0 || aRecord >= rows->Count() || (aRecord == 0 && !aOpening))
                return {};
            return aAnswer(rows->Items(aRecord), aRecord);
        };
    };
    aTable.Field("Year", F::pftInteger,
                 row(false, [this](const D& p, int) -> QVariant { return FParams.GridDisplayType == gdtAllValues ? p.Number : p.Year; }))
        .Field("DepositID", F::pftInteger, row(false, [](const D&, int aRecord) -> QVariant { return aRecord; }))
        .Field("Payment", F::pftCurrency, row(false, [this](const D& p, int) -> QVariant {
                   return FParams.GridDisplayType == gdtAnnual ? p.AnnualDep.ToDouble() : p.Deposit().ToDouble();
               }))
        .Field("IntRate", F::pftFloat, row(false, [](const D& p, int) -> QVariant { return p.ROR(); }))
        .Field("AccumPayment", F::pftCurrency, row(false, [](const D& p, int) -> QVariant { return p.AccumDep.ToDouble(); }))
        .Field("AccountValue", F::pftCurrency, row(true, [](const D& p, int) -> QVariant { return p.EndBalance.ToDouble(); }));
    // A case without years prints its opening balance row only.
    for (const char* field : {"Year", "DepositID", "Payment", "IntRate", "AccumPayment"})
        aTable.MayBeEmpty(QLatin1String(field));
}

TPipelineFieldTable TIntCalcReport::YearsTable() const
{
    using F = TPipelineFieldType;
    using D = TIntCalcDeposit;
    TPipelineFieldTable t(QStringLiteral("plYears"));
    AddYearFields(t, [this] { return &Rows(); });
    // The second account's row beside the first's.
    const auto second = [this](bool aOpening, auto aAnswer) {
        return [this, aOpening, aAnswer](int aRecord) -> QVariant {
            const TIntCalcDeposits* rows2 = Rows2();
            if (aRecord < 0 || aRecord >= Rows().Count() || !rows2 || aRecord >= rows2->Count() || (aRecord == 0 && !aOpening))
                return {};
            return aAnswer(Rows().Items(aRecord), rows2->Items(aRecord));
        };
    };
    const auto flag = [this](bool D::*aFlag) {
        return [this, aFlag](int aRecord) -> QVariant {
            return aRecord <= 0 || aRecord >= Rows().Count() ? QVariant() : QVariant(Rows().Items(aRecord).*aFlag);
        };
    };
    t.Field("InterestEdited", F::pftBoolean, flag(&D::InterestChanged))
        .Field("DepositEdited", F::pftBoolean, flag(&D::DepositChanged))
        .Field("IntRate2", F::pftFloat, second(false, [](const D&, const D& q) -> QVariant { return q.ROR(); }))
        .Field("AccumPayment2", F::pftCurrency, second(false, [](const D&, const D& q) -> QVariant { return q.AccumDep.ToDouble(); }))
        .Field("Payment2", F::pftCurrency, second(false, [this](const D&, const D& q) -> QVariant {
                   return FParams.GridDisplayType == gdtAnnual ? q.AnnualDep.ToDouble() : q.Deposit().ToDouble();
               }))
        .Field("AccountValue2", F::pftCurrency, second(true, [](const D&, const D& q) -> QVariant { return q.EndBalance.ToDouble(); }))
        .Field("Act1Gain", F::pftCurrency,
               second(true, [](const D& p, const D& q) -> QVariant { return (p.EndBalance - q.EndBalance).ToDouble(); }))
        .Field("Interest2Edited", F::pftBoolean, second(false, [](const D&, const D& q) -> QVariant { return q.InterestChanged; }))
        .Field("Deposit2Edited", F::pftBoolean, second(false, [](const D&, const D& q) -> QVariant { return q.DepositChanged; }));
    // The edit flags have no opening row, and a case of one account has no second.
    for (const char* field : {"InterestEdited", "DepositEdited", "IntRate2", "AccumPayment2", "Payment2", "AccountValue2",
                              "Act1Gain", "Interest2Edited", "Deposit2Edited"})
        t.MayBeEmpty(QLatin1String(field));
    return t;
}

void TIntCalcReport::AddPipelines(TPipelineSet& aPipelines)
{
    if (FPipes.empty()) {
        using F = TPipelineFieldType;
        FPipes.push_back(ConfigTable().MakePipeline(1));
        using P = TIntCalcPrompt;
        TRecordFieldTable<P> prompts(QStringLiteral("plCalcData"), [this](int aRecord) -> const P* {
            return aRecord >= 0 && aRecord < int(FPrompts.size()) ? &FPrompts[std::size_t(aRecord)] : nullptr;
        });
        prompts.Field("RecType", F::pftInteger, [](const P& p) -> QVariant { return int(p.RecType); })
            .Field("Caption", F::pftString, [](const P& p) -> QVariant { return p.Caption; })
            .Field("Value", F::pftString, [](const P& p) -> QVariant { return p.Value; });
        FPipes.push_back(prompts.Table().MakePipeline(int(FPrompts.size())));
        FPipes.push_back(YearsTable().MakePipeline(Rows().Count()));
        TPipelineFieldTable dist(QStringLiteral("plYearsDist"));
        AddYearFields(dist, [this] { return DistRows(); });
        // The distribution rows keep no dates.
        dist.Field("Date", F::pftDate, [](int) -> QVariant { return {}; }).MayBeEmpty("Date");
        FPipes.push_back(dist.MakePipeline(DistRows() ? DistRows()->Count() : 0));
    }
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe);
}
