#include "calculators/paycheck/print/PayPrintFed1040.h"

#include "calculators/paycheck/fed1040/PayFed1040Values.h"
#include "calculators/paycheck/print/PayPrintDM.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <algorithm>

// ---------------------------------------------------------------- lists

T1040Record& T1040Records::Add(const QString& aPrompt, const QString& aValue)
{
    FItems.push_back(std::make_unique<T1040Record>(trtPrompt, aPrompt, aValue));
    return *FItems.back();
}

T1040Record& T1040Records::Add(const QString& aPrompt, double aValue)
{
    return Add(aPrompt, WholeMoney(aValue));
}

T1040Record& T1040Records::Add(T1040RecordType aType, const QString& aNotation)
{
    FItems.push_back(std::make_unique<T1040Record>(aType, aNotation, QString()));
    return *FItems.back();
}

const QString& T1040AnalysisRecord::GetValues(int aItem) const
{
    if (aItem < 0 || aItem > pitPartialYear)
        throw ERangeError(QStringLiteral("Unable to access T1040AnalysisRecord value. Value (%1) out of range (%2 - %3).")
                              .arg(aItem)
                              .arg(0)
                              .arg(int(pitPartialYear)));
    return FValues[std::size_t(aItem)];
}

void T1040AnalysisRecord::SetValues(int aItem, const QString& aValue)
{
    GetValues(aItem);
    FValues[std::size_t(aItem)] = aValue;
}

T1040AnalysisRecord& T1040AnalysisRecords::Add(const QString& aCaption)
{
    FItems.push_back(std::make_unique<T1040AnalysisRecord>(aCaption));
    return *FItems.back();
}

// ---------------------------------------------------------------- preparing

namespace {

constexpr TPaycheckIllustrationType Fed1040Order[] = {pitCurrent,   pitMaximum,   pitProposed1,
                                                      pitProposed2, pitWholeYear, pitPartialYear};

double Dollars(Currency aValue) { return aValue.ToDouble(); }

} // namespace

void TdmPayPrint::ClearFederal()
{
    F1040Values.Clear();
    F1040AddIncome.Clear();
    F1040AdjIncome.Clear();
    F1040SchedA.Clear();
    F1040ClientYTD.Clear();
    F1040SpouseYTD.Clear();
    F1040Analysis.Clear();
    FFed1040OverviewCount = 0;
    FFed1040BracketCount = 0;
}

void TdmPayPrint::PrepareFederal(TPaycheckIllustrationType aActive)
{
    TFed1040Calcs& f = FdmPayCalcs.Federal();
    f.Invalidate();

    // The comparison of the six estimates.
    const auto row = [this](TPaycheckPromptType aType, const QString& aPrompt, const auto& aText) {
        TPaycheckValuePrompt& p = F1040Values.Add(aType, aPrompt, QString(), false, false);
        for (TPaycheckIllustrationType t : Fed1040Order)
            p.SetValues(t, aText(t));
    };
    const auto money = [&f](Currency (TFed1040Return::*aGet)()) {
        return [&f, aGet](TPaycheckIllustrationType t) { return Money((f.GetReturn(t).*aGet)()); };
    };
    const auto same = [](const QString& aText) { return [aText](TPaycheckIllustrationType) { return aText; }; };
    const bool spouse = f.HighCS() == csSpouse;
    if (f.ClientYTDValues().HasYTDData() || (spouse && f.SpouseYTDValues().HasYTDData()))
        row(pptNormal, QStringLiteral("Uses Year-To-Date Values"), [&f](TPaycheckIllustrationType t) {
            return f.GetReturn(t).UseYTD() ? QStringLiteral("Yes") : QStringLiteral("No");
        });
    row(pptNormal, QStringLiteral("Federal Status"), same(f.FedStatusAbbr()));
    row(pptNormal, QStringLiteral("Client Annual Income"), money(&TFed1040Return::ClientIncome));
    row(pptNormal, QStringLiteral("Spouse Annual Income"), money(&TFed1040Return::SpouseIncome));
    row(pptNormal, QStringLiteral("Total Wages"), money(&TFed1040Return::TotalWages));
    row(pptNormal, QStringLiteral("Additional Income"), same(Money(f.AddIncome().Total())));
    row(pptNormal, QStringLiteral("Adjustment to Income"), same(Money(f.AdjIncome().Total())));
    row(pptNormal, QStringLiteral("Schedule A"), money(&TFed1040Return::SchedATotal));
    row(pptIndent, QStringLiteral("Calculated state and local taxes included in Schedule-A value"),
        money(&TFed1040Return::SchedAStateTaxes));
    row(pptNormal, QStringLiteral("Net Taxable"), money(&TFed1040Return::NetTaxable));
    row(pptNormal, QStringLiteral("Tax Withheld"), money(&TFed1040Return::TaxWithheld));
    row(pptNormal, QStringLiteral("Tax Credit"), money(&TFed1040Return::TaxCreditCalc));
    if (std::any_of(std::begin(Fed1040Order), std::end(Fed1040Order), [&f](TPaycheckIllustrationType t) {
            return f.GetReturn(t).QualifiedPlanSavingsCredit() > Currency();
        }))
        row(pptIndent, QStringLiteral("Credit for Qualified Retirement Savings Contributions"),
            money(&TFed1040Return::QualifiedPlanSavingsCredit));
    row(pptNormal, QStringLiteral("Tax Due"), money(&TFed1040Return::TaxDue));
    row(pptNormal, QStringLiteral("Refund/(Payment)"), money(&TFed1040Return::Refund));

    FFed1040OverviewCount = 4;
    FFed1040BracketCount = std::max(f.Current().TaxTiers().Count(), f.GetReturn(aActive).TaxTiers().Count());

    const TFedAddIncome& add = f.AddIncome();
    F1040AddIncome.Add(trtTitle, QStringLiteral("Additional Income"));
    F1040AddIncome.Add(QStringLiteral("Taxable Interest Income:"), Dollars(add.Interest()));
    F1040AddIncome.Add(QStringLiteral("Dividend Income:"), Dollars(add.Dividend()));
    F1040AddIncome.Add(QStringLiteral("Taxable Refunds of State/Local Taxes:"), Dollars(add.Refunds()));
    F1040AddIncome.Add(QStringLiteral("Alimony Received:"), Dollars(add.Alimony()));
    F1040AddIncome.Add(QStringLiteral("Business Income or Loss:"), Dollars(add.Business()));
    F1040AddIncome.Add(QStringLiteral("Capital Gain or Loss:"), Dollars(add.CapitalGains()));
    F1040AddIncome.Add(QStringLiteral("Capital Gain or Distribution not Reported:"), Dollars(add.Unreported()));
    F1040AddIncome.Add(QStringLiteral("Total IRA Distribution:"), Dollars(add.IRADist()));
    F1040AddIncome.Add(QStringLiteral("Total Pension and Annuities:"), Dollars(add.PensionDist()));
    F1040AddIncome.Add(QStringLiteral("Rents, Royalties, Partnerships:"), Dollars(add.Rents()));
    F1040AddIncome.Add(QStringLiteral("Other Income:"), Dollars(add.Other()));

    const TAdjToIncome& adj = f.AdjIncome();
    F1040AdjIncome.Add(trtTitle, QStringLiteral("Adjustments to Income"));
    F1040AdjIncome.Add(QStringLiteral("IRA:"), Dollars(adj.IRA()));
    F1040AdjIncome.Add(QStringLiteral("Student Loan Interest:"), Dollars(adj.StudentLoan()));
    F1040AdjIncome.Add(QStringLiteral("Medical Savings Account:"), Dollars(adj.MSA()));
    F1040AdjIncome.Add(QStringLiteral("Moving Expenses:"), Dollars(adj.MovingExpense()));
    F1040AdjIncome.Add(QStringLiteral("50% of Self-Employment Tax:"), Dollars(adj.SelfEmployTax()));
    F1040AdjIncome.Add(QStringLiteral("Self-Employment Insurance Deduction:"), Dollars(adj.SelfEmployIns()));
    F1040AdjIncome.Add(QStringLiteral("Self-Emplyment SEP, Simple and Qualified Plan Contributions:"),
                       Dollars(adj.QualfiedPlans()));
    F1040AdjIncome.Add(QStringLiteral("Penalty(s) on Early Withdraw of Savings:"), Dollars(adj.EarlyWIthdrawlPenalty()));
    F1040AdjIncome.Add(QStringLiteral("Alimony Paid:"), Dollars(adj.Alimony()));
    F1040AdjIncome.Add(QStringLiteral("Teacher Related Job Expenses (Max $250 per Teacher):"),
                       Dollars(adj.TeacherJobExpenses()));

    const TFedSchedA& a = f.ScheduleA();
    F1040SchedA.Add(trtTitle, QStringLiteral("Schedule A"));
    F1040SchedA.Add(QStringLiteral("Medical and Dental:"), Dollars(a.MedicalDental()));
    F1040SchedA.Add(trtNotation, QStringLiteral("\"State and Local Income Taxes\" values will be calculated."));
    F1040SchedA.Add(QStringLiteral("Real Estate Taxes:"), Dollars(a.RealEstateTaxes()));
    F1040SchedA.Add(QStringLiteral("Other Taxes Paid:"), Dollars(a.OtherTaxes()));
    F1040SchedA.Add(QStringLiteral("Home Mortgage Interest:"), Dollars(a.Mortgage()));
    F1040SchedA.Add(QStringLiteral("Other Home Mortgage Interest:"), Dollars(a.OtherMortgage()));
    F1040SchedA.Add(QStringLiteral("Deductible Points:"), Dollars(a.Points()));
    F1040SchedA.Add(QStringLiteral("Deductible Investment Interest:"), Dollars(a.Interest()));
    F1040SchedA.Add(QStringLiteral("Other Deductible Interest:"), Dollars(a.OtherInterest()));
    F1040SchedA.Add(QStringLiteral("Total Gifts to Charity:"), Dollars(a.Charity()));
    F1040SchedA.Add(QStringLiteral("Casualty/Theft Loss(es):"), Dollars(a.Theft()));
    F1040SchedA.Add(QStringLiteral("Job Expenses/Other Misc.:"), Dollars(a.JobExpenses()));
    F1040SchedA.Add(QStringLiteral("Other Misc. Deductions:"), Dollars(a.OtherDeductions()));

    AddYTDLines(F1040ClientYTD, csClient);
    AddYTDLines(F1040SpouseYTD, csSpouse);

    if (FPaySetup.ShowFed1040TopBracketAnalysis)
        BuildTopBracketAnalysis();
}

void TdmPayPrint::AddYTDLines(T1040Records& aLines, TClientSpouse aCS)
{
    TFed1040Calcs& f = FdmPayCalcs.Federal();
    const TPaycheckYTDValues& y = aCS == csSpouse ? f.SpouseYTDValues() : f.ClientYTDValues();
    const TFederalAnnualValues& annual = aCS == csSpouse ? f.SpouseAnnual() : f.ClientAnnual();
    const TEmployer* e = FdmPayCalcs.Paycheck(aCS, pitCurrent).Employer();
    const QString person = aCS == csSpouse ? QStringLiteral("Spouse's") : QStringLiteral("Client's");
    if ((aCS == csClient || f.HighCS() == csSpouse) && y.HasYTDData()) {
        aLines.Add(trtTitle, QStringLiteral("%1 Year-To-Date Values").arg(person));
        aLines.Add(QStringLiteral("Through Check Number:"), QString::number(y.CheckNo()));
        aLines.Add(QStringLiteral("Gross Income:"), Dollars(y.Income()));
        if (!e || !e->HiddenFields().HideAddIncome())
            aLines.Add(QStringLiteral("Additional Income:"), Dollars(y.AddIncome()));
        if (!e || !e->HiddenFields().HideSec125())
            aLines.Add(QStringLiteral("Section 125"), Dollars(y.Sec125()));
        aLines.Add(e ? e->TSA().FundName() : QString(), Dollars(y.TSA()));
        if (!e || !e->HiddenFields().Hide457())
            aLines.Add(e ? e->Four57().FundName() : QString(), Dollars(y.Four57()));
        if (!e || !e->HiddenFields().HidePension())
            aLines.Add((e ? e->UsedPensionPrompt() : QString()) + QLatin1Char(':'), Dollars(y.Pension()));
        aLines.Add(QStringLiteral("Federal Taxes:"), Dollars(y.FederalTaxes()));
        if (!e || !e->HiddenFields().HideStateTaxes())
            aLines.Add(QStringLiteral("State Taxes:"), Dollars(y.StateTaxes()));
    }
    if (annual.Include()) {
        aLines.Add(trtTitle, QStringLiteral("%1 Annual Values").arg(person));
        aLines.Add(QStringLiteral("Net Taxable Income"), Dollars(annual.Income()));
        aLines.Add(QStringLiteral("Federal Taxes"), Dollars(annual.FederalTaxes()));
        aLines.Add(QStringLiteral("State Taxes"), Dollars(annual.StateTaxes()));
    }
}

void TdmPayPrint::BuildTopBracketAnalysis()
{
    TFed1040Calcs& f = FdmPayCalcs.Federal();
    static const char* captions[] = {"Top Tax Bracket",
                                     "Income in Top Tax Bracket",
                                     "Percent of Annual Income",
                                     "Taxes Paid in Top Tax Bracket",
                                     "Percent of Annual Taxation",
                                     "Unrealized Income in Top Tax Bracket",
                                     "Percent Change in Total Annual Taxation"};
    std::vector<T1040AnalysisRecord*> rows;
    for (const char* c : captions)
        rows.push_back(&F1040Analysis.Add(QLatin1String(c)));
    const TTaxedPaycheckTiers& current = f.Current().TaxTiers();
    for (TPaycheckIllustrationType t : Fed1040Order) {
        // The results frame's column texts: the same analysis on screen and on paper.
        const T1040TopBracketTexts texts =
            Fed1040TopBracket(f.GetReturn(t).TaxTiers(), t == pitCurrent ? nullptr : &current);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->SetValues(t, texts.Values[i]);
    }
}

// ---------------------------------------------------------------- answers

void TdmPayPrint::AddFed1040Fields(TTables& aTables) const
{
    using F = TPipelineFieldType;
    using R = TPaycheckValuePrompt;
    const auto calc = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= F1040Values.Count() ? QVariant() : QVariant(aAnswer(F1040Values[aRecord]));
        };
    };
    aTables.Fed1040Calcs.Field("Prompt", F::pftString, calc([](const R& r) { return r.Prompt(); }))
        .Field("IndentPrompt", F::pftString, calc([](const R& r) { return r.Indent(); }));
    // Value1 is the current return, Value5 and Value6 the whole and partial
    // year; the others follow the columns' placement.
    for (int i = 0; i < 6; ++i)
        aTables.Fed1040Calcs.Field(QStringLiteral("Value%1").arg(i + 1), F::pftString, calc([this, i](const R& r) {
            return r.GetValues(i == 0 ? pitCurrent : i == 4 ? pitWholeYear : i == 5 ? pitPartialYear : ColumnScenario(i + 1));
        }));
    aTables.Fed1040Calcs.Field("FocusedValue", F::pftString, calc([this](const R& r) { return r.GetValues(FActiveScenario); }))
        .Field("FocusedName", F::pftString, calc([this](const R&) { return QString(PaycheckIllustrationTypeText[FActiveScenario]); }))
        .Field("BoldValue", F::pftBoolean, calc([](const R&) { return false; }))
        .Field("IsHeader", F::pftBoolean, calc([](const R& r) { return r.IsHeader(); }))
        .Field("IsNormalPrompt", F::pftBoolean, calc([](const R& r) { return r.IsNormalPrompt(); }))
        .Field("IsIndentPrompt", F::pftBoolean, calc([](const R& r) { return r.IsIndentPrompt(); }));

    // The overview and the analysis have a column per illustration; the
    // focused one is read when the field is answered.
    using TColumn = std::function<TPaycheckIllustrationType(const TdmPayPrint&)>;
    const auto fixed = [](TPaycheckIllustrationType aType) -> TColumn { return [aType](const TdmPayPrint&) { return aType; }; };
    const std::pair<const char*, TColumn> columns[] = {
        {"Current", fixed(pitCurrent)},     {"Focused", [](const TdmPayPrint& d) { return d.FActiveScenario; }},
        {"QuickMax", fixed(pitMaximum)},    {"Proposed1", fixed(pitProposed1)},
        {"Proposed2", fixed(pitProposed2)}, {"WholeYear", fixed(pitWholeYear)},
        {"PartialYear", fixed(pitPartialYear)}};

    const auto overview = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FFed1040OverviewCount ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    aTables.Fed1040Overview.Field("Caption", F::pftString, overview([](int aRecord) {
        static const char* captions[] = {"Net Taxable", "Tax Due", "Tax Bracket", "Top Bracket Taxes"};
        return QString(QLatin1String(captions[aRecord]));
    }));
    for (const auto& [name, column] : columns)
        aTables.Fed1040Overview.Field(QLatin1String(name), F::pftString, overview([this, column](int aRecord) {
            const Currency v = FdmPayCalcs.Federal().GetReturn(column(*this)).GetFedBracketInfo(aRecord);
            return aRecord == fbiTaxBracket ? QString::number(v.ToDouble(), 'f', 2) + QLatin1Char('%') : WholeMoney(v);
        }));

    // A bracket row is a tier of the longer of the current and focused returns.
    const auto bracket = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FFed1040BracketCount)
                return {};
            const TFed1040Calcs& f = FdmPayCalcs.Federal();
            const TTaxedPaycheckTiers& l1 = f.Current().TaxTiers();
            const TTaxedPaycheckTiers& l2 = f.GetReturn(FActiveScenario).TaxTiers();
            const TTaxedPaycheckTiers& longer = l2.Count() > l1.Count() ? l2 : l1;
            return aRecord >= longer.Count() ? QVariant() : aAnswer(longer[aRecord], l1, l2, aRecord);
        };
    };
    using T = TTaxedPaycheckTier;
    using L = TTaxedPaycheckTiers;
    const auto of = [bracket](bool aProposed, bool aTaxes) {
        return bracket([aProposed, aTaxes](const T&, const L& aCurrent, const L& aFocused, int aRecord) -> QVariant {
            const L& list = aProposed ? aFocused : aCurrent;
            if (aRecord >= list.Count())
                return {};
            return QVariant::fromValue(aTaxes ? list[aRecord].Taxes() : list[aRecord].Taxed());
        });
    };
    aTables.Fed1040Brackets
        .Field("High", F::pftCurrency, bracket([](const T& n, const L&, const L&, int) { return QVariant::fromValue(n.High()); }))
        .Field("Bracket", F::pftString, bracket([](const T& n, const L&, const L&, int) { return QVariant(TrimmedPercent(n.Rate(), 2)); }))
        .Field("Taxable", F::pftCurrency,
               bracket([](const T& n, const L&, const L&, int) { return QVariant::fromValue(n.TotalTierTaxable()); }))
        .Field("CurrentTaxable", F::pftCurrency, of(false, false))
        .Field("CurrentTaxes", F::pftCurrency, of(false, true))
        .Field("ProposedTaxable", F::pftCurrency, of(true, false))
        .Field("ProposedTaxes", F::pftCurrency, of(true, true));

    const auto data = [this](auto aAnswer) { return [this, aAnswer](int) -> QVariant { return aAnswer(FdmPayCalcs.Federal()); }; };
    using C = TFed1040Calcs;
    aTables.Fed1040Data.Field("FedStatus", F::pftString, data([](const C& f) { return QVariant(f.FedStatusName()); }))
        .Field("CreditLimited", F::pftCurrency, data([](const C& f) { return QVariant::fromValue(f.TaxCreditLimited()); }))
        .Field("CreditUnlimited", F::pftCurrency, data([](const C& f) { return QVariant::fromValue(f.TaxCreditUnLimited()); }))
        .Field("QrtlyTaxPayments", F::pftCurrency, data([](const C& f) { return QVariant::fromValue(f.QuarterlyPayments()); }))
        // Older templates spell the first switch so.
        .Field("Shwow1040Data", F::pftBoolean, data([this](const C&) { return QVariant(FPaySetup.Fed1040PrintData); }))
        .Field("Show1040Data", F::pftBoolean, data([this](const C&) { return QVariant(FPaySetup.Fed1040PrintData); }))
        .Field("Show1040Overview", F::pftBoolean, data([this](const C&) { return QVariant(FPaySetup.Fed1040PrintOverview); }))
        .Field("Show1040Brackets", F::pftBoolean, data([this](const C&) { return QVariant(FPaySetup.Fed1040PrintBrackets); }));

    const auto analysis = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= F1040Analysis.Count() ? QVariant() : QVariant(aAnswer(F1040Analysis[aRecord]));
        };
    };
    using A = T1040AnalysisRecord;
    aTables.Fed1040Analysis.Field("Caption", F::pftString, analysis([](const A& r) { return r.Caption(); }));
    for (const auto& [name, column] : columns)
        aTables.Fed1040Analysis.Field(QLatin1String(name), F::pftString,
                                      analysis([this, column](const A& r) { return r.GetValues(column(*this)); }));

    const std::pair<const char*, const T1040Records*> lines[] = {
        {"pl1040ScheA", &F1040SchedA},        {"pl1040ClientYTD", &F1040ClientYTD}, {"pl1040SpouseYTD", &F1040SpouseYTD},
        {"pl1040AddIncome", &F1040AddIncome}, {"pl1040AdjIncome", &F1040AdjIncome}};
    for (const auto& [name, list] : lines) {
        using D = T1040Record;
        TRecordFieldTable<D> table(QLatin1String(name), [list](int aRecord) -> const D* {
            return aRecord >= 0 && aRecord < list->Count() ? &(*list)[aRecord] : nullptr;
        });
        table.Field("RecType", F::pftInteger, [](const D& r) -> QVariant { return int(r.RecType()); })
            .Field("Prompt", F::pftString, [](const D& r) -> QVariant { return r.Prompt(); })
            .Field("Value", F::pftString, [](const D& r) -> QVariant { return r.Value(); });
        aTables.Fed1040Lines.append({list, table.Table()});
    }
}
