// The plan rows of the printed Gap Analysis that describe a plan's own
// particulars: when service ends and benefits start, the cash balance, the
// plan's custom prompts, a DC plan's employer class, limits and ESOP, loans,
// the account type that limits deposits, and the transfers between accounts.

#include "gap/reportdata/GAdmCalcs.h"
#include "gap/reportdata/GapSectionFormats.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/ESOPAct.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActDeferredRetire.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <algorithm>
#include <cmath>

// ---- defined-benefit particulars ----

void TdmDBCalcs::AddDeferredRetireRows(int aPerson, TDBAccount& aAct)
{
    TRetirePerson& person = FRetireCalcs.Persons(aPerson);
    const TGapDataGroup g = aPerson == 1 ? gdgSpouse : gdgClient;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TDBActDeferredRetireData& election = aAct.DeferredRetire().Data();
    // An age and month the adviser entered print as given; a date, or a date a plan script set, as a date.
    const bool byAge = election.Method() == dbdrmAge;
    const TDateTime retire = person.RetireDate();

    // A heading, then the age and month when given by age, else the date.
    const auto add = [&](const char* aHeading, const char* aPrompt, bool aGivenByAge, int aAge, int aMonth,
                         const char* aDatePrompt, TDateTime aDate) {
        rows.Add(g, gartTertiaryHeader, QLatin1String(aHeading));
        if (byAge && aGivenByAge) {
            rows.Add(g, QStringLiteral("%1 Age").arg(QLatin1String(aPrompt)), QString::number(aAge));
            rows.Add(g, QStringLiteral("%1 Month").arg(QLatin1String(aPrompt)), GapSections::MonthName(std::clamp(aMonth, 1, 12)));
        } else {
            rows.Add(g, QLatin1String(aDatePrompt), GapSections::Date(aDate));
        }
    };
    const TDateTime separation = aAct.SeparationDate();
    if (separation > 0 && separation < retire)
        add("Separation from Service", "Separation", election.Election() == 1 && aAct.ScriptedYOSEndDate() <= 0,
            election.SeparationStartAge(), election.SeparationStartMonth(), "Separation Date", separation);
    const TDateTime start = aAct.BenefitStartDate();
    if (start > 0 && std::floor(start) > std::floor(retire))
        add("Delayed Pension Benefits", "Start", election.Election() == 2 && aAct.ScriptDelayedStartDate() <= 0,
            election.DelayStartAge(), election.DelayStartMonth(), "Start Date", start);
}

void TdmDBCalcs::AddCashBalanceRows(TGapDataGroup aGDG, TDBAccount& aAct)
{
    const TDBPlan* plan = aAct.DBPlan();
    if (!plan || !plan->HasRetireActBalance || !plan->CashAct)
        return;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    TDBCashAccount& cash = aAct.CashAct();
    if (plan->CashAct->ShowRetireBalanceInReport)
        rows.Add(aGDG, QStringLiteral("Balance at Retirement"), GapSections::Money(cash.RetireBalance()));
    if (plan->CashAct->ShowLumpSumPayoutOptions) {
        rows.Add(aGDG, QStringLiteral("Cash Balance Used for Retirement Income"), GapSections::YesNo(cash.UseForRetireIncome()));
        rows.Add(aGDG, QStringLiteral("Payout Method"), RetirePayoutMethodText[cash.PayoutMethod()]);
        AddPayoutInfo(aGDG, cash);
    }
}

void TdmDBCalcs::AddCustomPromptInfo(TGapDataGroup aGDG, const TPensionAccount& aAct)
{
    const TPensionPlan* plan = aAct.Plan();
    if (!plan || !plan->Custom || !plan->Custom->HasCustomInput())
        return;
    const TCustomPromptDefMgr& defs = *plan->Custom;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    if (const QString caption = defs.GroupCaption.trimmed(); !caption.isEmpty())
        rows.Add(aGDG, gartTertiaryHeader, caption);
    bool first = true, groupHidden = false;
    int group = 0;
    const TCustomPromptDatas& prompts = aAct.Custom().Prompts;
    for (int i = 0; i < prompts.Count(); ++i) {
        const TCustomPromptData& prompt = prompts.Items(i);
        const TCustomPromptDef* def = prompt.PromptDef.get();
        if (!def || !def->Visible || !def->IncludeInReports)
            continue;
        if (first || def->GroupID != group) {
            first = false;
            group = def->GroupID;
            groupHidden = false;
            if (const TCustomPromptGroup* g = defs.Groups.GetByID(group)) {
                groupHidden = !g->Visible;
                if (g->Visible)
                    rows.Add(aGDG, gartTertiaryHeader, g->Caption);
            }
        }
        if (groupHidden)
            continue;
        if (!def->IsNotation()) {
            rows.Add(aGDG, def->Caption, prompt.DisplayValue());
            continue;
        }
        const qsizetype bar = def->Caption.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            rows.Add(aGDG, gartNotation, def->Caption);
            continue;
        }
        TGAClientReportRecord* title = rows.Add(aGDG, gartNotation, def->Caption.left(bar));
        title->NotationBold = true;
        title->DrawBottomLine = false;
        rows.Add(aGDG, gartNotation, def->Caption.mid(bar + 1));
    }
}

// ---- defined-contribution particulars ----

void TdmDBCalcs::AddDCEmployerRows(TGapDataGroup aGDG, TDCAccount& aAct)
{
    const TDCPlan* plan = aAct.DCPlan();
    if (!plan)
        return;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TDCERContrib* er = plan->ERContrib.get();
    if (er && er->ProfitSharing.Method == epsmEmployeeClass && er->ProfitSharing.EmployeeClasses().Count() > 0)
        rows.Add(aGDG, QStringLiteral("Employee Class"), aAct.ProfitSharingClass());
    // Profit sharing is an employer contribution too, though the matching rules leave it out.
    if (er && aAct.AllowERContrib() && (er->HasERContrib() || er->ProfitSharing.HasContrib()))
        rows.Add(aGDG, gartNotation, QStringLiteral("Employer: ") + plan->GetERContribDescrip(aAct.ProfitSharingClass(), false));
    if (plan->ContribLimits)
        rows.Add(gdgGeneral, gartNotation, plan->ContribLimits->Description());
}

void TdmDBCalcs::AddESOPRows(TDCAccount& aAct)
{
    TESOPAct& esop = aAct.ESOPAct();
    if (!esop.Active())
        return;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TGapDataGroup g = gdgGeneral;
    rows.Add(g, gartSubHeader, esop.Name());
    rows.Add(g, QStringLiteral("Current Balance"), GapSections::Money(esop.Data().CurrentBalance()));
    rows.Add(g, QStringLiteral("Pre-Retire Rate of Growth"), GapSections::Percent(esop.Data().AccumROR()));
    rows.Add(g, gartNotation, QStringLiteral("Employer Contributions: ") + esop.EmployerContribText());
    rows.Add(g, gartNotation, QStringLiteral("Pre-Retirement Transfers: ") + esop.PreRetireTransferText());
    rows.Add(g, gartNotation, QStringLiteral("Retirement Distribution: ") + esop.RetireDistText());
    if (esop.Data().RetireDistOption() == edo5Years)
        rows.Add(g, QStringLiteral("Rate of Return in Retirement"), GapSections::Percent(esop.PayoutROR()));
    else if (esop.Data().RetireDistOption() == edoFromESOP)
        AddPayoutInfo(g, esop);
}

// ---- contribution particulars ----

void TdmDBCalcs::AddLoanRows(const TRetireAccount& aAct)
{
    bool hasLoan = false;
    int payments = 0;
    Currency payment;
    double preTaxPercent = -1;
    if (const auto* dc = dynamic_cast<const TDCAccount*>(&aAct)) {
        hasLoan = dc->HasLoan();
        payments = dc->LoanNumPayments();
        payment = dc->LoanPayment();
    } else if (const auto* roth = dynamic_cast<const TDCRothAccount*>(&aAct)) {
        hasLoan = roth->HasLoan();
        payments = roth->LoanNumPayments();
        payment = roth->LoanPayment();
    } else if (const auto* tsp = dynamic_cast<const TTSPAccount*>(&aAct)) {
        hasLoan = tsp->HasLoan();
        payments = tsp->LoanNumPayments();
        payment = tsp->LoanPayment();
        if (tsp->RothAccount() && tsp->RothAccount()->Active())
            preTaxPercent = 100 - tsp->LoanRothPercent();
    }
    if (!hasLoan || payments <= 0 || payment <= Currency())
        return;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    rows.Add(gdgGeneral, QStringLiteral("Number of Payments Remaining"), QString::number(payments));
    rows.Add(gdgGeneral, QStringLiteral("Loan Payment"), GapSections::Dollar(payment));
    if (preTaxPercent >= 0)
        rows.Add(gdgGeneral, QStringLiteral("Percent of Loan from Pre-Tax Account"), GapSections::Percent(preTaxPercent));
}

void TdmDBCalcs::AddContribLimitRows(const TGapContribution& aC)
{
    if (!aC.WithLimitType || !aC.Account)
        return;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TAnnualContribInfo& limits = aC.Account->ContribInfo();
    const TBaseRetireFundTypeClass type = limits.FundClass();
    rows.Add(gdgGeneral, QStringLiteral("Account Type for Contribution Limits"), type ? type->FundName() : QStringLiteral("None"));
    if (!type)
        return;
    if (type->FundType() == dcftCashBalanceER)
        rows.Add(gdgGeneral, QStringLiteral("COLA on Maximum Cash Balance"), GapSections::Percent(aC.MaxCashBalanceCOLA));
    rows.Add(gdgGeneral, gartNotation, limits.Description());
}

// ---- transfers between accounts ----

void TdmDBCalcs::AddWithdrawalsNotation(TGapDataGroup aGDG, const TTxWithdrawals& aWithdrawals)
{
    // The description names only the withdrawals that move money.
    if (const QString text = aWithdrawals.GetDescription(); !text.isEmpty())
        FPrintData.PersonInfo().Add(aGDG, gartNotation, text);
}

QString TdmDBCalcs::FormatTransferNotice(const QStringList& aTransfers, const QString& aTiming)
{
    QString names;
    if (aTransfers.size() == 1)
        names = aTransfers.first();
    else if (aTransfers.size() > 1)
        names = aTransfers.mid(0, aTransfers.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") +
                aTransfers.last();
    return QStringLiteral("A transfer of %1 occurs %2.").arg(names, aTiming);
}

void TdmDBCalcs::AddSavingsTransferRows(TSavingsAct& aAct, int& aCount)
{
    QStringList today, atRetirement;
    const TRetireActTxDeposits& deposits = aAct.GetDeposits();
    for (int i = 0; i < deposits.Count(); ++i) {
        const TRetireActTxDeposit& d = deposits.Items(i);
        if (d.Amount <= Currency())
            continue;
        (d.Timing == ttToday ? today : atRetirement) << QStringLiteral("%1 from %2").arg(GapSections::Money(d.Amount), d.SourceName);
        ++aCount;
    }
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    if (!today.isEmpty())
        rows.Add(gdgCalcs, gartNotation, FormatTransferNotice(today, QStringLiteral("today")));
    if (!atRetirement.isEmpty())
        rows.Add(gdgCalcs, gartNotation, FormatTransferNotice(atRetirement, QStringLiteral("at retirement")));
}

void TdmDBCalcs::AddTransferNotice(int aCount)
{
    if (aCount <= 0)
        return;
    const QString s = aCount > 1 ? QStringLiteral("s") : QString();
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    rows.Add(gdgCalcs, gartSubHeader, QStringLiteral("Notice Regarding Transfer") + s);
    rows.Add(gdgCalcs, gartNotation,
             QStringLiteral("Illustrated transfer%1 may not be permissible and/or may have tax consequences not "
                            "illustrated in the presentation.")
                 .arg(s));
}
