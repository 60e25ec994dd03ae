#include "gap/pension/DBCalcTSPSummaryDM.h"

#include "database/master/dmMaster.h"
#include "engine/income/OtherActRoutines.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Currency.h"
#include "foundation/types/MemIniFile.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/PensionPlanData.h"
#include "reports/RTFPreparer.h"

#include <cmath>

const char* const TSPAnnuityBETNote =
    "The \"Break Even Time\" is how long it takes for the annuity to return the initial principal. For annuities "
    "with a 50% survivor benefit, the calculation assumes both individuals live to the break even period.";
const char* const TSPAnnuityCOLANote =
    "The amount of the monthly annuity payment can change each year on the anniversary date of the first payment.  "
    "The annual increase is 2% per year. When annuity payments start, they are smaller than they would have been if "
    "you had selected level payments.  Increasing payments can be combined with either the single life annuity or the "
    "joint life annuity with spouse.  You cannot choose increasing payments when the joint annuitant is not your "
    "spouse.";

namespace {

// The footnote's tagged text: the increasing payment as the plan pays it (tied
// to the consumer price index, at most 3% a year, never down).
const char* const TSPAnnuityFootnote =
    "\"<Bold>Break Even Time</bold>\" is how long it takes for the annuity to return the initial principal. For "
    "annuities with a 50% survivor benefit, the calculation assumes both individuals live to the break even period. "
    "\"<Bold>Increased Payment Option</Bold>\":  The amount of the monthly annuity payment can change each year on the "
    "anniversary date of the first payment.  The amount of the change is based on the change in inflation, as "
    "measured by the consumer price index.  Increases cannot exceed 3% per year, but monthly annuity payments cannot "
    "decrease.  When annuity payments start, they "
    "are smaller than they would have been if you had selected level payments.  Increasing payments can be combined "
    "with either the single life annuity or the joint life annuity with spouse.  You cannot choose increasing "
    "payments when the joint annuitant is not your spouse.";

std::size_t Slot(TClientSpouse aCS, TTSPActTaxType aActType)
{
    return std::size_t((aCS == csSpouse ? 2 : 0) + (aActType == tspattPreTax ? 1 : 0));
}

const char* const OptionCodes[TSPAnnuityOptionCount] = {"1A", "1B", "1C", "2A", "2B", "2C", "3A", "3B", "3C",
                                                        "3D", "4A", "4B", "4C", "4D", "5A", "5B", "5C", "5D"};

QString Pct4(double aValue) { return TrimmedPercent(aValue, 4); }

} // namespace

void TTSPPayoutData::SetHasCustomPurchaseDate(bool aValue)
{
    if (FHasCustomPurchaseDate == aValue)
        return;
    FHasCustomPurchaseDate = aValue;
    FHasData = true;
}

void TTSPPayoutData::SetHasCustomBalance(bool aValue)
{
    if (FHasCustomBalance == aValue)
        return;
    FHasCustomBalance = aValue;
    FHasData = true;
}

void TTSPPayoutData::SetCustomPurchaseDate(TDateTime aValue)
{
    if (FCustomPurchaseDate == aValue)
        return;
    FCustomPurchaseDate = aValue;
    FHasData = true;
}

void TTSPPayoutData::SetCustomBalance1(double aValue)
{
    if (!CurrencyDiffers(Currency(FCustomBalance), Currency(aValue)))
        return;
    FCustomBalance = aValue;
    FHasData = true;
}

void TTSPPayoutData::Assign(const TTSPPayoutData& aSource)
{
    FHasCustomPurchaseDate = aSource.FHasCustomPurchaseDate;
    FHasCustomBalance = aSource.FHasCustomBalance;
    FCustomPurchaseDate = aSource.FCustomPurchaseDate;
    FCustomBalance = aSource.FCustomBalance;
    FHasData = aSource.FHasData;
}

void TTSPReportItems::Add2xDataHeader(const QString& aCaption1, const QString& aCaption2)
{
    TTSPReportItem& i = Add(trit2xDataHeader);
    i.Caption = aCaption1;
    i.Caption2 = aCaption2;
}

void TTSPReportItems::Add2xDataRow(const QString& aCaption1, const QString& aValue1, const QString& aCaption2,
                                   const QString& aValue2)
{
    TTSPReportItem& i = Add(trit2x2Data);
    i.Caption = aCaption1;
    i.Value1 = aValue1;
    i.Caption2 = aCaption2;
    i.Value2 = aValue2;
}

void TTSPReportItems::AddClmGroupHeaders(const QString& aCaption1, const QString& aCaption2)
{
    TTSPReportItem& i = Add(trit4x2ClmGroupHeader);
    i.Caption = aCaption1;
    i.Caption2 = aCaption2;
}

void TTSPReportItems::AddClmHeaders(const QString& a1, const QString& a2, const QString& a3, const QString& a4)
{
    TTSPReportItem& i = Add(trit4xClmHeader);
    i.Value1 = a1;
    i.Value2 = a2;
    i.Value3 = a3;
    i.Value4 = a4;
}

void TTSPReportItems::Add(const QString& aCaption, const QString& aValue1, const QString& aValue2,
                          const QString& aValue3, const QString& aValue4)
{
    TTSPReportItem& i = Add(trit2x4ClmData);
    i.Caption = aCaption;
    i.Value1 = aValue1;
    i.Value2 = aValue2;
    i.Value3 = aValue3;
    i.Value4 = aValue4;
}

TTSPReportItem& TTSPReportItems::Add(TTSPReportItemType aType)
{
    TTSPReportItem item;
    item.ItemType = aType;
    item.GroupIndexes = FGroupIndexes;
    FItems.push_back(item);
    return FItems.back();
}

void TTSPReportItems::IncGroupIdx(TTSPGroupIndexType aLevel)
{
    ++FGroupIndexes[tgit3];
    if (aLevel == tgit2 || aLevel == tgit1)
        ++FGroupIndexes[tgit2];
    if (aLevel == tgit1)
        ++FGroupIndexes[tgit1];
}

void TTSPReportItems::Clear()
{
    FItems.clear();
    FGroupIndexes = {0, 0, 0};
}

TdmTSPData::TdmTSPData(TRetireCalcs& aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    FRTFNote = PrepareRTFText(QLatin1String(TSPAnnuityFootnote));
    using T = TPipelineFieldType;
    using P = TTSPPrintData;
    TRecordFieldTable<P> annuities(QStringLiteral("plTSPAnnuities"), [this](int aRecord) -> const P* {
        return aRecord >= 0 && aRecord < int(FPrintValues.size()) ? &FPrintValues[std::size_t(aRecord)] : nullptr;
    });
    annuities.Field("AccountOwner", T::pftString, [this](const P& e) -> QVariant { return PersonName(e.CS); })
        .Field("AccountType", T::pftString, [](const P& e) -> QVariant { return TSPActTaxTypeText[e.ActType]; })
        .Field("PurchaseDate", T::pftDate, [](const P& e) -> QVariant { return DateTime::ToQDate(e.PurchaseDate); })
        // True when the annuity is bought at retirement, as the name says.
        .Field("PurchaseAtRetirement", T::pftBoolean, [](const P& e) -> QVariant { return !e.HasCustomPurchaseDate(); })
        .Field("ClientsAge", T::pftFloat, [](const P& e) -> QVariant { return e.Annuities->ClientsAnnuityAge(); })
        .Field("SpousesAge", T::pftString, [](const P& e) -> QVariant {
            const auto age = e.Annuities->SpousesAnnuityAge();
            return age < 1 ? QVariant(QStringLiteral("N/A")) : QVariant(age);
        })
        .Field("AnnuityIntreestRate", T::pftFloat, [this](const P&) -> QVariant { return AnnuityRate(); })
        .Field("AnnuityInterestRateSource", T::pftString, [this](const P&) -> QVariant { return RateSourceDescrip(); })
        .Field("Balance", T::pftFloat, [](const P& e) -> QVariant { return e.Annuities->Balance().ToDouble(); })
        .Field("IsCustomBalance", T::pftBoolean, [](const P& e) -> QVariant { return e.HasCustomBalance(); })
        .Field("RetireCOLA", T::pftString, [](const P& e) -> QVariant { return Pct4(e.Annuities->RetireCOLA()); });
    for (int i = 0; i < TSPAnnuityOptionCount; ++i)
        annuities.Field(QStringLiteral("PayoutOption%1_Value").arg(QLatin1String(OptionCodes[i])), T::pftString,
                        [i](const P& e) -> QVariant { return GetPayoutDisplayValue(*e.Annuities, TFedTSPAnnuityOption(i)); });
    for (int i = 0; i < TSPAnnuityOptionCount; ++i)
        annuities.Field(QStringLiteral("PayoutOption%1_BET").arg(QLatin1String(OptionCodes[i])), T::pftString,
                        [i](const P& e) -> QVariant { return GetBETDisplayValue(*e.Annuities, TFedTSPAnnuityOption(i)); });
    annuities.Field("AnnuityCOLANote", T::pftMemo, [](const P&) -> QVariant { return QLatin1String(TSPAnnuityCOLANote); })
        .Field("BETNote", T::pftMemo, [](const P&) -> QVariant { return QLatin1String(TSPAnnuityBETNote); });
    FPipelines.Declare(annuities.Table());

    using R = TTSPReportItem;
    TRecordFieldTable<R> options(QStringLiteral("plTSPAnnuityOptions"), [this](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < FReportItems.Count() ? &FReportItems.Items(aRecord) : nullptr;
    });
    // The footnote is the same for every row, read from the report's summary too.
    options.Table().Field("Footnote", T::pftMemo, [this](int) -> QVariant { return FRTFNote; });
    options.Field("RecType", T::pftInteger, [](const R& r) -> QVariant { return int(r.ItemType); })
        .Field("Caption", T::pftString, [](const R& r) -> QVariant { return r.Caption; })
        .Field("Caption1", T::pftString, [](const R& r) -> QVariant { return r.Caption; })
        .Field("Caption2", T::pftString, [](const R& r) -> QVariant { return r.Caption2; })
        .Field("Value1", T::pftString, [](const R& r) -> QVariant { return r.Value1; })
        .Field("Value2", T::pftString, [](const R& r) -> QVariant { return r.Value2; })
        .Field("Value3", T::pftString, [](const R& r) -> QVariant { return r.Value3; })
        .Field("Value4", T::pftString, [](const R& r) -> QVariant { return r.Value4; })
        .Field("GroupIdx1", T::pftInteger, [](const R& r) -> QVariant { return r.GetGroupIndex(tgit1); })
        .Field("GroupIdx2", T::pftInteger, [](const R& r) -> QVariant { return r.GetGroupIndex(tgit2); })
        .Field("GroupIdx3", T::pftInteger, [](const R& r) -> QVariant { return r.GetGroupIndex(tgit3); });
    FPipelines.Declare(options.Table());
}

TdmTSPData::~TdmTSPData() = default;

TTSPPayoutData& TdmTSPData::GetData(TClientSpouse aCS, TTSPActTaxType aActType) { return FData[Slot(aCS, aActType)]; }

QString TdmTSPData::SectionName(TClientSpouse aCS, TTSPActTaxType aActType)
{
    return QStringLiteral("TSPAnnuityPayout_%1_%2").arg(aCS == csSpouse ? 1 : 0).arg(aActType == tspattPreTax ? 1 : 0);
}

void TdmTSPData::LoadData(const TMemIniFile& aIF)
{
    for (TClientSpouse cs : {csClient, csSpouse})
        for (TTSPActTaxType t : {tspattRoth, tspattPreTax}) {
            TTSPPayoutData& d = GetData(cs, t);
            const QString section = SectionName(cs, t);
            if (aIF.SectionExists(section)) {
                d.SetHasCustomPurchaseDate(aIF.ReadBool(section, QStringLiteral("HasCustomPurchaseDate"), false));
                d.SetCustomPurchaseDate(aIF.ReadDate(section, QStringLiteral("CustomPurchaseDate"), 0));
                d.SetHasCustomBalance(aIF.ReadBool(section, QStringLiteral("HasCustomBalance"), false));
                d.SetCustomBalance1(aIF.ReadFloat(section, QStringLiteral("CustomBalance"), 0));
            } else {
                d.SetHasCustomPurchaseDate(false);
                d.SetHasCustomBalance(false);
                d.ClearData();
            }
        }
}

void TdmTSPData::SaveData(TMemIniFile& aIF) const
{
    for (TClientSpouse cs : {csClient, csSpouse})
        for (TTSPActTaxType t : {tspattRoth, tspattPreTax}) {
            const TTSPPayoutData& d = FData[Slot(cs, t)];
            if (!d.HasData())
                continue;
            const QString section = SectionName(cs, t);
            aIF.WriteBool(section, QStringLiteral("HasCustomPurchaseDate"), d.HasCustomPurchaseDate());
            aIF.WriteDate(section, QStringLiteral("CustomPurchaseDate"), d.CustomPurchaseDate());
            aIF.WriteBool(section, QStringLiteral("HasCustomBalance"), d.HasCustomBalance());
            aIF.WriteFloat(section, QStringLiteral("CustomBalance"), d.CustomBalance1());
        }
}

QString TdmTSPData::BreakEvenText(int aMonths)
{
    if (aMonths < 0)
        return QStringLiteral("N/A");
    QString text;
    const int years = aMonths / 12;
    const int months = aMonths % 12;
    if (aMonths >= 12)
        text = QStringLiteral("%1 year%2, ").arg(years).arg(years == 1 ? QString() : QStringLiteral("s"));
    return text + QStringLiteral("%1 month%2").arg(months).arg(months == 1 ? QString() : QStringLiteral("s"));
}

QString TdmTSPData::GetPayoutDisplayValue(TTSPAnnuities& aAnnuities, TFedTSPAnnuityOption aOption)
{
    const Currency payout = aAnnuities.MonthlyPayout(aOption);
    if (payout < Currency())
        return QStringLiteral("N/A");
    return Format(QStringLiteral("%.0m"), {payout.ToDouble()});
}

QString TdmTSPData::GetBETDisplayValue(TTSPAnnuities& aAnnuities, TFedTSPAnnuityOption aOption)
{
    return BreakEvenText(aAnnuities.BreakevenMonths(aOption));
}

TFederalAccount* TdmTSPData::FederalAccountOf(const TRetirePerson& aPerson)
{
    if (aPerson.PensionActType() != pptDB || !GetIsFederalPlan(aPerson.PlanID()))
        return nullptr;
    return dynamic_cast<TFederalAccount*>(aPerson.PlanAccount());
}

TTSPBaseAccount* TdmTSPData::TSPAccountOf(const TRetirePerson& aPerson, TTSPActTaxType aActType)
{
    TFederalAccount* fed = FederalAccountOf(aPerson);
    if (!fed)
        return nullptr;
    if (aActType == tspattRoth) {
        TTSPRothAccount* roth = fed->TSPRothAct();
        return roth && roth->Active() ? roth : nullptr;
    }
    return fed->TSPAct();
}

double TdmTSPData::AnnuityRate() const
{
    return Config().Get<TTSPAnnuityInterestRateConfig>(QStringLiteral("TSPAnnuity")).AnnuityRate;
}

QString TdmTSPData::RateSourceDescrip() const
{
    return Config().Get<TTSPAnnuityInterestRateConfig>(QStringLiteral("TSPAnnuity")).GetRateSourceDescrip();
}

QString TdmTSPData::PersonName(TClientSpouse aCS) const
{
    const QString fallback = aCS == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
    const QString name = OnGetPersonName ? OnGetPersonName(aCS)
                                         : (dmMasterAssigned() ? dmMaster().GetPersonsFirstName(aCS, fallback) : QString());
    return name.trimmed().isEmpty() ? fallback : name;
}

void TdmTSPData::BeforePrint()
{
    FReportItems.Clear();
    FPrintValues.clear();
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p) {
        const TClientSpouse cs = p == 0 ? csClient : csSpouse;
        TRetirePerson& person = FRetireCalcs.Persons(p);
        if (!FederalAccountOf(person))
            continue;
        for (TTSPActTaxType t : {tspattRoth, tspattPreTax})
            if (TTSPBaseAccount* act = TSPAccountOf(person, t))
                AddSection(cs, *act);
    }
    FPipelines.SetCount(QStringLiteral("plTSPAnnuityOptions"), FReportItems.Count());
    FPipelines.SetCount(QStringLiteral("plTSPAnnuities"), int(FPrintValues.size()));
}

void TdmTSPData::AddSection(TClientSpouse aCS, TTSPBaseAccount& aAccount)
{
    const TTSPActTaxType type = aAccount.TaxType();
    const TTSPPayoutData& d = GetData(aCS, type);
    TTSPAnnuities& a = aAccount.Annuities();
    TRetirePersonBase* owner = aAccount.Person();
    const TDateTime retire = owner ? owner->RetireDate() : 0;
    const TDateTime purchase = d.HasCustomPurchaseDate() ? d.CustomPurchaseDate() : retire;
    a.SetAnnuityDate(purchase);
    if (!a.AnnuityDateInRange())
        return;
    a.SetAnnuityInterestRate(AnnuityRate());
    const double cola = owner ? owner->RetireCOLA() : 0;
    a.SetRetireCOLA(cola);
    a.SetBalance(d.HasCustomBalance() ? Currency(d.CustomBalance1()) : aAccount.RetireBalanceAfterTx());

    TTSPPrintData entry;
    static_cast<TTSPPayoutData&>(entry).Assign(d);
    entry.CS = aCS;
    entry.ActType = type;
    entry.Annuities = &a;
    entry.PurchaseDate = purchase;
    FPrintValues.push_back(entry);

    const QString actText = TSPActTaxTypeText[type];
    FReportItems.IncGroupIdx(tgit1);
    FReportItems.AddHeader(QStringLiteral("Annuity Payout Analysis for %1's %2 %3")
                               .arg(PersonName(aCS), FRetireCalcs.Settings().TSPActName(), actText));
    FReportItems.AddSubHeader(QStringLiteral("Data"));
    FReportItems.Add2xDataHeader(QStringLiteral("Annuity Values"), QStringLiteral("Start Distribution Ages"));
    FReportItems.Add2xDataRow(QStringLiteral("Purchase Date"), OtherActs::ShortDateText(purchase), QStringLiteral("Owner's Age"),
                              QString::number(a.ClientsAnnuityAge()));
    FReportItems.Add2xDataRow(QStringLiteral("TSP Annuity Interest Rate"), Pct4(AnnuityRate()),
                              QStringLiteral("Spouse's Age"),
                              a.SpousesAnnuityAge() < 1 ? QStringLiteral("N/A") : QString::number(a.SpousesAnnuityAge()));
    FReportItems.Add2xDataRow(QStringLiteral("Purchase Amount"), Format(QStringLiteral("%.0m"), {a.Balance().ToDouble()}),
                              QStringLiteral("COLA in Retirement"), Pct4(cola));
    FReportItems.Add2xDataRow(QStringLiteral("DOB for \"Other Survivor\""),
                              a.OtherDOBValid() ? OtherActs::ShortDateText(a.OtherDOB()) : QStringLiteral("N/A"), QString(), QString());

    const auto row = [&](const char* aCaption, TFedTSPAnnuityOption aLevel, int aIncreasing) {
        QString v3, v4;
        if (aIncreasing >= 0) {
            v3 = GetPayoutDisplayValue(a, TFedTSPAnnuityOption(aIncreasing));
            v4 = GetBETDisplayValue(a, TFedTSPAnnuityOption(aIncreasing));
        }
        FReportItems.Add(QLatin1String(aCaption), GetPayoutDisplayValue(a, aLevel), GetBETDisplayValue(a, aLevel), v3, v4);
    };
    FReportItems.IncGroupIdx(tgit2);
    FReportItems.AddSubHeader(QStringLiteral("Calculation of Annuities"));
    FReportItems.AddClmGroupHeaders(QStringLiteral("Level Payments"), QStringLiteral("Increasing Payments"));
    FReportItems.AddClmHeaders(QStringLiteral("Monthly Income"), QStringLiteral("Break Even Time"),
                               QStringLiteral("Monthly Income"), QStringLiteral("Break Even Time"));
    FReportItems.Add(QStringLiteral("Single Life Annuity"), QString(), QString(), QString(), QString());
    row("Standard Annuity", tao1A, tao2A);
    row("Cash Refund Option", tao1B, tao2B);
    row("10-Year Certain", tao1C, tao2C);
    FReportItems.IncGroupIdx(tgit3);
    FReportItems.AddSubHeader2(QStringLiteral("Single Join Life with Spouse"));
    FReportItems.AddSubHeader3(QStringLiteral("Standard Annuities"));
    row("100% Survivor Annuity", tao3A, tao4A);
    row("50% Survivor Annuity", tao3B, tao4B);
    FReportItems.AddSubHeader3(QStringLiteral("Cash Refund Annuities"));
    row("100% Survivor Annuity", tao3C, tao4C);
    row("50% Survivor Annuity", tao3D, tao4D);
    FReportItems.IncGroupIdx(tgit3);
    FReportItems.AddSubHeader2(QStringLiteral("Single Join Life with Survivor"));
    FReportItems.AddSubHeader3(QStringLiteral("Standard Annuities"));
    row("100% Survivor Annuity", tao5A, -1);
    row("50% Survivor Annuity", tao5B, -1);
    FReportItems.AddSubHeader3(QStringLiteral("Cash Refund Annuities"));
    row("100% Survivor Annuity", tao5C, -1);
    row("50% Survivor Annuity", tao5D, -1);
}
