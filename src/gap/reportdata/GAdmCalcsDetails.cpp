// Detail rows of the printed Gap Analysis's input sections: Social Security
// claimed by a stored claiming scenario, the federal TSP (its loan, the fund
// rates, funds and allocations of the detail mode, the rate of return and the
// TSP annuity's beneficiary notes), the loan an account repays and an
// inherited account's distributions.

#include "gap/reportdata/GAdmCalcs.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/routines/FormatRoutines.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSDescriptions.h"
#include "model/socialsecurity/SSScenarios.h"

namespace {

const TGFCSIFundType DetFunds[] = {tspG, tspF, tspC, tspS, tspI};

// The 50 % joint TSP annuities; the last two name a beneficiary other than the spouse.
bool DetHalfJointAnnuity(TFedTSPAnnuityOption aOption)
{
    switch (aOption) {
    case tao3B: case tao3D: case tao4B: case tao4D: case tao5B: case tao5D:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Social Security by a claiming scenario ----

bool TdmDBCalcs::AddJointClaimingInfo(int aPerson, TGapDataGroup aGDG)
{
    TSocialSecurityAct& client = FRetireCalcs.Client().SocialSecurity();
    if (client.StartMethod() != sssmScenario)
        return false;
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TClientSpouse cs = aPerson == 1 ? csSpouse : csClient;
    // The client's copy of the Social Security data the chosen scenario was read over.
    const TSocialSecurityData* data = client.Data();
    const Currency fra = data ? (cs == csSpouse ? data->Spouse() : data->Client()).SSIncomeFRA() : Currency();
    rows.Add(aGDG, QStringLiteral("Full Retirement Age Annuity"), GapSections::Money(fra));
    if (FRetireCalcs.Settings().TaxMethod() != rtmNone)
        rows.Add(aGDG, QStringLiteral("Percent Taxable"),
                 TrimmedPercent(FRetireCalcs.Persons(aPerson).SocialSecurity().PercentTaxable(), 4));
    if (const TSSScenario* scenario = client.Scenario(); scenario && scenario->ID != -1) {
        const QString actions = TSSDescriptionCSSeparate::GetActionsDescription(scenario->GetPerson(cs).Actions(), QStringLiteral(" "));
        if (!actions.isEmpty())
            rows.Add(aGDG, gartNotation, actions);
    }
    return true;
}

// ---- the federal TSP ----

void TdmDBCalcs::AddFederalTSPInfo(TGapDataGroup aGDG, TFederalAccount& aAct)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TRetireCalcSettings& settings = FRetireCalcs.Settings();
    const QString tsp = settings.TSPActName();
    TTSPAccount* pre = aAct.TSPAct();
    TTSPRothAccount* roth = aAct.TSPRothAct();
    const bool rothActive = roth && roth->Active();
    if (!pre)
        return;
    if (pre->HasLoan() && pre->LoanNumPayments() > 0 && pre->LoanPayment() > Currency(0)) {
        rows.Add(aGDG, gartTertiaryHeader, tsp + QStringLiteral("-Loan"))->IsHeaderRow = true;
        if (rothActive)
            rows.Add(aGDG, QStringLiteral("Percent of Lean from Roth Account"), TrimmedPercent(pre->LoanRothPercent(), 1));
        rows.Add(aGDG, QStringLiteral("Number of Payments Remaining"), QString::number(pre->LoanNumPayments()));
        rows.Add(aGDG, QStringLiteral("Loan Payment"), GapSections::Dollar(pre->LoanPayment()));
    }
    const TBaseTSPLifeCycleFund* choice = pre->Fund();
    if (settings.TSPUseDetailMode) {
        rows.Add(aGDG, gartSubHeader, QStringLiteral("TSP"));
        rows.Add(aGDG, gartTertiaryHeader, QStringLiteral("Accumulation"));
        rows.Add(aGDG, QStringLiteral("Allocation Method"), choice ? choice->Name() : QString());
        rows.Add(aGDG, QStringLiteral("Contribution Method"), RetireActDepMethodText[pre->ContribMethod()]);
        if (rothActive)
            rows.Add(aGDG, QStringLiteral("Percent of Maximum to Pre-Tax Account (Remainder Deposited to Roth)"),
                     TrimmedPercent(pre->MaxContribPercentPreTax(), 4));
        rows.Add(aGDG, gartTertiaryHeader, QStringLiteral("Rates of Return"));
        rows.Add5Column(aGDG, QStringLiteral("G Fund"), QStringLiteral("F Fund"), QStringLiteral("C Fund"),
                        QStringLiteral("S Fund"), QStringLiteral("I Fund"))
            ->IsHeaderRow = true;
        QStringList rates;
        for (TGFCSIFundType fund : DetFunds) {
            const TTSPFundRate* rate = pre->TSPRates().GetByType(fund);
            rates << TrimmedPercent(rate ? rate->Rate() : 0, 4);
        }
        rows.Add5Column(aGDG, rates[0], rates[1], rates[2], rates[3], rates[4])->DrawBottomLine = true;
        if (FPensionConfig.CustomizeTSPRORNoteInReport && !FPensionConfig.CustomTSPRORNoteForReport.isEmpty())
            rows.Add(aGDG, gartNotation, FPensionConfig.CustomTSPRORNoteForReport);
        else if (!(choice && choice->IsCustom() && !choice->IsMixed()))
            rows.Add(aGDG, gartNotation, QStringLiteral("Note that Life Cycle Fund(s) are reallocated quarterly per TSP models."));
    }
    AddTSPAccountInfo(aGDG, *pre, tsp + QStringLiteral("-Pre-Tax"), pre->ContribMethod(), choice);
    if (rothActive)
        AddTSPAccountInfo(aGDG, *roth, tsp + QStringLiteral("-Roth"), pre->ContribMethod(), choice);
}

void TdmDBCalcs::AddTSPAccountInfo(TGapDataGroup aGDG, TTSPBaseAccount& aAct, const QString& aHeading,
                                   TRetireActDepMethod aMethod, const TBaseTSPLifeCycleFund* aChoice)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TRetireCalcSettings& settings = FRetireCalcs.Settings();
    const bool detail = settings.TSPUseDetailMode;
    const bool custom = aChoice && aChoice->IsCustom();
    rows.Add(aGDG, gartTertiaryHeader, aHeading)->IsHeaderRow = true;
    if (!(detail && custom))
        rows.Add(aGDG, QStringLiteral("Current Balance"), GapSections::Money(aAct.CurrentBalance()));
    switch (aMethod) {
    case radmPercentOfPay:
        rows.Add(aGDG, QStringLiteral("Percent of Contrib."), TrimmedPercent(aAct.ContribPercent(), 4));
        break;
    case radmDollar:
        rows.Add(aGDG, QStringLiteral("Contribution"), GapSections::Money(aAct.ContribDollar()));
        break;
    default: {
        TGapContribution c;
        c.Account = &aAct;
        const auto* pre = dynamic_cast<const TTSPAccount*>(&aAct);
        const TTSPRothAccount* roth = pre ? pre->RothAccount() : nullptr;
        c.PercentOfMaxToPreTax = roth && roth->Active() ? pre->MaxContribPercentPreTax() : -1;
        c.Increase = &aAct.ContribDepositInc();
        c.Changes = &aAct.ContribChanges();
        c.Raises = aAct.Person() ? aAct.Person()->Raises() : 0;
        c.ValueText = aAct.ContribText();
        c.Method = aAct.ContribMethod();
        AddContributionInfo(c);
        break;
    }
    }
    if (detail)
        AddTSPFundRows(aGDG, aAct, aChoice);
    else
        AddTSPRateOfReturnRows(aGDG, aAct);
    // What the TSP sends to other accounts at retirement is not paid out of it.
    if (aAct.RetireBalance() > aAct.Withdrawals().GetWithdrawalTotal(ttRetire)) {
        rows.Add(aGDG, gartTertiaryHeader, QStringLiteral("Retirement Distributions"));
        rows.Add(aGDG, QStringLiteral("Payout Method"), RetirePayoutMethodText[aAct.PayoutMethod()]);
        if (aAct.PayoutMethod() == rpmTSPAnnuity)
            AddTSPAnnuityInfo(aGDG, aAct);
        else
            AddPayoutInfo(aGDG, aAct);
    }
    AddWithdrawalsNotation(aGDG, aAct.Withdrawals());
}

void TdmDBCalcs::AddTSPFundRows(TGapDataGroup aGDG, TTSPBaseAccount& aAct, const TBaseTSPLifeCycleFund* aChoice)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TGFCSIFunds& funds = aAct.GFCSIFunds();
    if (funds.Count() == 0)
        return;
    const bool custom = aChoice && aChoice->IsCustom();
    rows.Add(aGDG, gartTertiaryHeader, custom ? QStringLiteral("Custom Allocation") : QStringLiteral("Allocation"));
    // A table of funds: its column captions before the first row, a line under the last.
    bool headed = false;
    TGAClientReportRecord* last = nullptr;
    const auto addRow = [&](const QString& aName, Currency aBalance, double aAllocation) {
        if (!headed)
            rows.AddTSPContribData(aGDG, QStringLiteral("Fund"), QStringLiteral("Current Balance"),
                                   QStringLiteral("Percent of Contrib."))
                ->IsHeaderRow = true;
        headed = true;
        last = rows.AddTSPContribData(aGDG, aName, GapSections::Money(aBalance), TrimmedPercent(aAllocation * 100, 4));
    };
    const TDateTime today = Clock::Today();
    for (TGFCSIFundType type : DetFunds) {
        const TGFCSIFund* fund = funds.GetByType(type);
        if (!fund)
            continue;
        const double allocation = custom ? fund->EEWeightedAlloc
                                  : aChoice ? aChoice->GetGFCSIValueForDate(int(type), today)
                                            : 0.0;
        if (fund->Balance() > Currency(0) || allocation > 0)
            addRow(fund->Name(), fund->Balance(), allocation);
    }
    if (last)
        last->DrawBottomLine = true;
    const TTSPMixedAllocs& mixed = aAct.MixedAllocs();
    if (!custom || mixed.Count() == 0)
        return;
    // The sub-heading names the lifecycle rows only; the TSP's own rows below keep theirs.
    const QString subHeading = rows.SubHeader();
    rows.Add(aGDG, gartSubHeader, QStringLiteral("Life Cycle Funds Allocation"));
    headed = false;
    last = nullptr;
    for (int i = 0; i < mixed.Count(); ++i) {
        const TTSPMixedAlloc& a = mixed.Items(i);
        if (a.HasValues())
            addRow(a.Fund ? a.Fund->Name() : QString(), a.Balance, a.EEWeightedAlloc);
    }
    if (last)
        last->DrawBottomLine = true;
    rows.Add(aGDG, QStringLiteral("Total Current Balance"), GapSections::Money(funds.TotalBalance() + mixed.TotalBalance()));
    rows.Add(aGDG, gartSubHeader, subHeading);
}

void TdmDBCalcs::AddTSPRateOfReturnRows(TGapDataGroup aGDG, TTSPBaseAccount& aAct)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TRetireCalcSettings& settings = FRetireCalcs.Settings();
    switch (aAct.GlidePathMethod()) {
    case 0: // the master glide path, which the glide path notes above describe
        break;
    case 1:
        rows.Add(aGDG, QStringLiteral("Rate of Return*"), TrimmedPercent(settings.DefaultAccumROR, 4));
        break;
    case 3: {
        const int id = aAct.GlidePathID();
        if (settings.UsesMasterGlidePath() && settings.MasterGlidePathID() == id)
            break;
        if (FUsedGlidePathIds.contains(id)) {
            rows.Add(aGDG, QStringLiteral("Glide Path"), GetGlidePathName(id));
            break;
        }
        // A pre-tax account names its Roth partner: both follow the one glide path.
        const auto* pre = dynamic_cast<const TTSPAccount*>(&aAct);
        const TTSPRothAccount* roth = pre ? pre->RothAccount() : nullptr;
        const bool both = roth && roth->Active();
        rows.Add(aGDG, gartNotation,
                 QStringLiteral("The %1%2 account%3 use the following Glide Path.")
                     .arg(aAct.Name(), both ? QStringLiteral(" and the %1").arg(roth->Name()) : QString(),
                          both ? QStringLiteral("s") : QString()))
            ->DrawBottomLine = false;
        rows.Add(aGDG, gartNotation, GetGlidePathDescrip(id));
        break;
    }
    default:
        rows.Add(aGDG, QStringLiteral("Rate of Return*"), TrimmedPercent(aAct.AccumROR(), 4));
        break;
    }
}

void TdmDBCalcs::AddTSPAnnuityInfo(TGapDataGroup aGDG, TTSPBaseAccount& aAct)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TFedTSPAnnuityOption option = aAct.AnnuityOption();
    rows.Add(aGDG, QStringLiteral("TSP Annuity"), FedTSPAnnuityOptionText[option]);
    if (!DetHalfJointAnnuity(option))
        return;
    const bool ownerIsClient = !aAct.Person() || aAct.Person()->ClientSpouse() == csClient;
    if (option == tao5B || option == tao5D) {
        rows.Add(aGDG, gartNotation,
                 QStringLiteral("Calculation assumes non-spouse beneficiary lives at least as long as %1.")
                     .arg(GetPersonName(ownerIsClient ? 0 : 1)));
    } else if (ownerIsClient && !FRetireCalcs.HasSpouse()) {
        // A spouse outside the analysis: the annuity pays until the spouse's life expectancy.
        TRetirePerson& client = FRetireCalcs.Client();
        rows.Add(aGDG, QStringLiteral("Spouse Life Expecancy"),
                 GetYearsDescription(client.RetireSpouseAge() + client.RetireSpouseLifeExpectYears(), true, false, true));
    }
}

// ---- an inherited account's distributions ----

void TdmDBCalcs::AddInheritedDistributionRows(TSavingsAct& aAct)
{
    TGAClientReportRecords& rows = FPrintData.PersonInfo();
    const TGapDataGroup g = gdgGeneral;
    rows.Add(g, QStringLiteral("Year Inherited"), QString::number(aAct.RMDYearInherited()));
    // Inherited after 2019, the account empties within ten years (SECURE Act section 401).
    if (aAct.RMDYearInherited() <= 2019)
        return;
    rows.Add(g, QStringLiteral("Distribution Start Method"), RetireActRMDSecureActDistStartMethodText[aAct.SecureActDistStartMethod()]);
    rows.Add(g, QStringLiteral("Distribution Method"), RetireActRMDSecureActDistMethodText[aAct.SecureActDistMethod()]);
    if (aAct.SecureActDistMethod() != rsadCustom)
        return;
    const TIntegerList& shares = aAct.SecureActDistYears();
    double total = 0;
    for (int i = 0; i < shares.Count(); ++i)
        total += shares.Items(i);
    if (total > 0) {
        QStringList parts;
        for (int i = 0; i < shares.Count(); ++i)
            parts << TrimmedPercent(shares.Items(i) * 100.0 / total, 1);
        rows.Add(g, QStringLiteral("Distribution Per Year"), parts.join(QStringLiteral("; ")));
        rows.Add(g, gartNotation,
                 QStringLiteral("Distributions start next year and are a percent of the balance at the end of the prior "
                                "calendar year."));
    } else {
        rows.Add(g, QStringLiteral("Custom Distribution"), QStringLiteral("All at End of 10 Years"));
    }
}
