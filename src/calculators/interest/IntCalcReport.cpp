#include "calculators/interest/IntCalcReport.h"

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

QVariant TIntCalcReport::ConfigValue(const QString& aField) const
{
    const int idx = FParams.CalcType == tofDistributions ? 1 : FParams.CalcType == tofLoan ? 2 : 0;
    const auto word = [idx](const char* aAccum, const char* aDist, const char* aLoan) {
        return QString::fromLatin1(idx == 1 ? aDist : idx == 2 ? aLoan : aAccum);
    };
    const bool annual = FParams.GridDisplayType == gdtAnnual;
    if (SameField(aField, "Title"))
        return Title(FParams.CalcType);
    if (SameField(aField, "UseDates"))
        return false;
    if (SameField(aField, "DisplayAnnual"))
        return FParams.GridDisplayType != gdtAllValues;
    if (SameField(aField, "IDColumn"))
        return FParams.GridDisplayType == gdtAllValues ? QStringLiteral("#") : QStringLiteral("Year");
    if (SameField(aField, "AnnualDepColumn"))
        return annual ? word("Annual Deposits", "Annual Distributions", "Annual Payments")
                      : word("Deposit Amount", "Distribution Amount", "Payment Amount");
    if (SameField(aField, "DistAnnualDepColumn"))
        return annual ? QStringLiteral("Annual Distributions") : QStringLiteral("Distribution Amount");
    if (SameField(aField, "TotalDepColumn"))
        return word("Accumulated Deposits", "Accumulated Distributions", "Accumulated Payments");
    if (SameField(aField, "BalanceColumn"))
        return word("Account Value", "Account Value", "Loan Balance");
    if (SameField(aField, "DistTotalDepColumn"))
        return QStringLiteral("Accumulated Distributions");
    if (SameField(aField, "IntroPar"))
        return FParams.CalcType == tofFutureValue ? AccumulationIntro()
               : FParams.CalcType == tofLoan      ? LoanIntro()
                                                  : DistributionIntro();
    if (SameField(aField, "ShowGridChangedFlag"))
        return Rows().Changed() || (Rows2() && Rows2()->Changed());
    if (SameField(aField, "Disclaimer"))
        return FParams.CalcType == tofLoan ? LoanDisclaimer() : Disclaimer();
    if (SameField(aField, "Show2Acts"))
        return Rows2() != nullptr;
    return {};
}

QVariant TIntCalcReport::YearValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= Rows().Count())
        return {};
    const TIntCalcDeposit& p = Rows().Items(aRecord);
    const TIntCalcDeposits* rows2 = Rows2();
    const TIntCalcDeposit* q = rows2 && aRecord < rows2->Count() ? &rows2->Items(aRecord) : nullptr;
    if (SameField(aField, "AccountValue"))
        return p.EndBalance.ToDouble();
    if (SameField(aField, "AccountValue2"))
        return q ? QVariant(q->EndBalance.ToDouble()) : QVariant();
    if (SameField(aField, "Act1Gain"))
        return q ? QVariant((p.EndBalance - q->EndBalance).ToDouble()) : QVariant();
    if (aRecord == 0)
        return {};
    if (q) {
        if (SameField(aField, "IntRate2"))
            return q->ROR();
        if (SameField(aField, "AccumPayment2"))
            return q->AccumDep.ToDouble();
        if (SameField(aField, "Payment2"))
            return FParams.GridDisplayType == gdtAnnual ? q->AnnualDep.ToDouble() : q->Deposit().ToDouble();
        if (SameField(aField, "Interest2Edited"))
            return q->InterestChanged;
        if (SameField(aField, "Deposit2Edited"))
            return q->DepositChanged;
    }
    if (SameField(aField, "Year"))
        return FParams.GridDisplayType == gdtAllValues ? p.Number : p.Year;
    if (SameField(aField, "DepositID"))
        return aRecord;
    if (SameField(aField, "Payment"))
        return FParams.GridDisplayType == gdtAnnual ? p.AnnualDep.ToDouble() : p.Deposit().ToDouble();
    if (SameField(aField, "IntRate"))
        return p.ROR();
    if (SameField(aField, "AccumPayment"))
        return p.AccumDep.ToDouble();
    if (SameField(aField, "InterestEdited"))
        return p.InterestChanged;
    if (SameField(aField, "DepositEdited"))
        return p.DepositChanged;
    return {};
}

QVariant TIntCalcReport::DistYearValue(int aRecord, const QString& aField) const
{
    const TIntCalcDeposits* rows = DistRows();
    if (!rows || aRecord < 0 || aRecord >= rows->Count())
        return {};
    const TIntCalcDeposit& p = rows->Items(aRecord);
    if (SameField(aField, "AccountValue"))
        return p.EndBalance.ToDouble();
    if (aRecord == 0)
        return {};
    if (SameField(aField, "Year"))
        return FParams.GridDisplayType == gdtAllValues ? p.Number : p.Year;
    if (SameField(aField, "Payment"))
        return FParams.GridDisplayType == gdtAnnual ? p.AnnualDep.ToDouble() : p.Deposit().ToDouble();
    if (SameField(aField, "IntRate"))
        return p.ROR();
    if (SameField(aField, "AccumPayment"))
        return p.AccumDep.ToDouble();
    return {};
}

void TIntCalcReport::AddPipelines(TPipelineSet& aPipelines)
{
    if (FPipes.empty()) {
        using F = TPipelineFieldType;
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plIntCalcConfig", 1,
                    {{"Disclaimer", F::pftMemo}, {"Title", F::pftString}, {"IDColumn", F::pftString},
                     {"AnnualDepColumn", F::pftString}, {"TotalDepColumn", F::pftString},
                     {"BalanceColumn", F::pftString}, {"IntroPar", F::pftMemo},
                     {"UseDates", F::pftBoolean}, {"DisplayAnnual", F::pftBoolean},
                     {"DistAnnualDepColumn", F::pftString}, {"DistTotalDepColumn", F::pftString},
                     {"ShowGridChangedFlag", F::pftBoolean}, {"Show2Acts", F::pftBoolean}}),
            [this](int aRecord, const QString& aField) { return aRecord == 0 ? ConfigValue(aField) : QVariant(); }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plCalcData", int(FPrompts.size()),
                    {{"RecType", F::pftInteger}, {"Caption", F::pftString}, {"Value", F::pftString}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= int(FPrompts.size()))
                    return {};
                const TIntCalcPrompt& p = FPrompts[std::size_t(aRecord)];
                if (SameField(aField, "RecType"))
                    return int(p.RecType);
                if (SameField(aField, "Caption"))
                    return p.Caption;
                if (SameField(aField, "Value"))
                    return p.Value;
                return {};
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plYears", Rows().Count(),
                    {{"Year", F::pftInteger}, {"DepositID", F::pftInteger}, {"Payment", F::pftCurrency},
                     {"IntRate", F::pftFloat}, {"AccumPayment", F::pftCurrency}, {"AccountValue", F::pftCurrency},
                     {"InterestEdited", F::pftBoolean}, {"DepositEdited", F::pftBoolean},
                     {"IntRate2", F::pftFloat}, {"AccumPayment2", F::pftCurrency}, {"Payment2", F::pftCurrency},
                     {"AccountValue2", F::pftCurrency}, {"Act1Gain", F::pftCurrency},
                     {"Interest2Edited", F::pftBoolean}, {"Deposit2Edited", F::pftBoolean}}),
            [this](int aRecord, const QString& aField) { return YearValue(aRecord, aField); }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plYearsDist", DistRows() ? DistRows()->Count() : 0,
                    {{"Year", F::pftInteger}, {"Date", F::pftDate}, {"DepositID", F::pftInteger},
                     {"Payment", F::pftCurrency}, {"IntRate", F::pftFloat}, {"AccumPayment", F::pftCurrency},
                     {"AccountValue", F::pftCurrency}}),
            [this](int aRecord, const QString& aField) { return DistYearValue(aRecord, aField); }));
    }
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe);
}
