#include "gap/accounts/esop/RetireCFEESOP.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "database/master/dmMaster.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/esop/ESOPHoldData.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/Editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString KDiversification = QStringLiteral("Diversification");
const QString KPayoutOption = QStringLiteral("Retirement Payout Option");
const QString KPayout = QStringLiteral("Payout");
const QString KTaxWise = QStringLiteral("Tax-Wise Prompts");
const QString KTxInitial = QStringLiteral("Transfer at Initial Qualification");
const QString KTxOngoing = QStringLiteral("Transfer of Ongoing Contributions");
const QString KTxSixYears = QStringLiteral("Transfer 6-Years After Initially Qualifying (Less Prior Transfers)");
const QString KPriorTxs = QStringLiteral("Total Transfers from the ESOP to the Retirement Plan");
const QString KRetireRate = QStringLiteral("Rate of Return During Retirement");
const QString KPayoutRate = QStringLiteral("Payout Rate");
const QString KReduceValue = QStringLiteral("Reduction Value");
const QString KStartValue = QStringLiteral("Start Value");
const QString KPlanEntry = QStringLiteral("Date Entered Plan");

std::array<TESOPHoldActData, 2>& Holds()
{
    static std::array<TESOPHoldActData, 2> holds;
    return holds;
}

} // namespace

TESOPHoldActData& TframeESOPs::Hold(int aPerson)
{
    return Holds()[aPerson == 1 ? 1 : 0];
}

TCFEClassInfo TframeESOPs::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeESOPs");
    c.Caption = QStringLiteral("Employee Stock Ownership Plan (ESOP)");
    c.PageOrder = 700;
    c.ListType = altLayoutCtrl;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) { LoadHolds(aData, aCalcs); };
    c.HasActs = [](TRetireCalcs& aCalcs) {
        for (int p = 0; p <= aCalcs.HighCS(); ++p)
            if (PersonHasESOP(aCalcs.Persons(p)))
                return true;
        return false;
    };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* { return new TframeESOPs(aOwner, aCalcs, aData, aMode); };
    return c;
}

void TframeESOPs::LoadHolds(TdmFedPenData& aData, TRetireCalcs& aCalcs)
{
    const TDefaultSetup& defaults = Config().Get<TDefaultSetup>();
    TESOPHoldStore store(aData.ClientDB());
    for (int p = 0; p <= 1; ++p) {
        TESOPHoldActData& hold = Hold(p);
        hold.Init();
        hold.ForgetStored();
        if (p > aCalcs.HighCS())
            continue;
        TMemIniFile ini;
        TDateTime entry = 0;
        if (store.Read(aData.ClientID(), p, ini, &entry))
            hold.TakeStored(aData.ClientID(), p, ini, entry);
        hold.ReadSection(ini, defaults);
        hold.SetPlanEntryDate(entry);
        hold.ApplyTo(aCalcs.Persons(p));
    }
}

TframeESOPs::TframeESOPs(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData, TAccountEditorMode aMode)
    : TframeCFEListPage(aOwner, aRetireCalcs, aPenData, aMode, QStringLiteral("Employee Stock Ownership Plan (ESOP)"),
                        QStringLiteral("Enter the information about the ESOP plan"))
{
    ShowItem(QStringLiteral("Account"), false);
    FList = new QWidget(this);
    auto* listLayout = new QVBoxLayout(FList);
    const char* names[2] = {"Client's ESOP", "Spouse's ESOP"};
    for (int p = 0; p < 2; ++p) {
        auto* link = new QPushButton(QString::fromLatin1(names[p]), FList);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton { text-align: left; } QPushButton:hover { text-decoration: underline; }"));
        connect(link, &QPushButton::clicked, this, [this, p] { DoActClicked(p); });
        listLayout->addWidget(link);
        FLinks[static_cast<std::size_t>(p)] = link;
    }
    listLayout->addStretch(1);

    QFormLayout* top = AddGroup(QStringLiteral("ESOP"), QString());
    FActName = new QLabel(FBody->parentWidget());
    AddItem(top, QStringLiteral("Account:"), FActName);
    FActive = NewCheck(QStringLiteral("Active"));
    AddItem(top, QStringLiteral("Active"), FActive);
    FBalance = NewNumber(0, 0, 999999999);
    AddItem(top, QStringLiteral("Current Balance"), FBalance);
    FAccumROR = NewNumber(4, 0, 12);
    AddItem(top, QStringLiteral("Rate of Return"), FAccumROR);
    FGlidePath = NewCheck(QStringLiteral("Uses Master Glide Path"));
    AddItem(top, QStringLiteral("Uses Master Glide Path"), FGlidePath);

    QFormLayout* div = AddGroup(KDiversification, KDiversification);
    auto* note = new QLabel(QStringLiteral("<b>Note:</b> An Employee Qualifies for Transfers at Age 55 with 10 Years of Participation"),
                            FBody->parentWidget());
    note->setWordWrap(true);
    div->addRow(note);
    // Blank: participation counts from the date of employment.
    FPlanEntry = NewDate();
    FPlanEntry->setToolTip(QStringLiteral("Leave blank when participation began with employment"));
    AddItem(div, KPlanEntry, FPlanEntry);
    FYearQualified = new QLabel(FBody->parentWidget());
    AddItem(div, QStringLiteral("Year Qualified for Transfer"), FYearQualified);
    FTxInitial = NewNumber(0, 0, 25, false);
    AddItem(div, KTxInitial, FTxInitial);
    FTxOngoing = NewNumber(0, 0, 25, false);
    AddItem(div, KTxOngoing, FTxOngoing);
    FTxSixYears = NewNumber(0, 0, 50, false);
    AddItem(div, KTxSixYears, FTxSixYears);
    FPriorTxs = NewNumber(0, 0, 9999999);
    AddItem(div, KPriorTxs, FPriorTxs);

    QFormLayout* option = AddGroup(KPayoutOption, KPayoutOption);
    option->addRow(new QLabel(QStringLiteral("Employer Payout Option for the ESOP"), FBody->parentWidget()));
    FLumpSum = new QRadioButton(QStringLiteral("Lump Sum at Retirement"), FBody->parentWidget());
    FFiveYears = new QRadioButton(QStringLiteral("Transfer Over 5 Years"), FBody->parentWidget());
    FFromESOP = new QRadioButton(QStringLiteral("Distribute from ESOP"), FBody->parentWidget());
    auto* radios = new QButtonGroup(this);
    for (QRadioButton* r : {FLumpSum, FFiveYears, FFromESOP}) {
        radios->addButton(r);
        AddItem(option, r->text(), r);
    }
    FTxPayoutROR = NewNumber(4, 0, 12);
    AddItem(option, KRetireRate, FTxPayoutROR);

    QFormLayout* payout = AddGroup(KPayout, QStringLiteral("Payout"));
    FPayoutMethod = new QComboBox(FBody->parentWidget());
    AddItem(payout, QStringLiteral("Payout Method"), FPayoutMethod);
    FPayoutROR = NewNumber(4, 0, 12);
    AddItem(payout, KPayoutRate, FPayoutROR, QStringLiteral("Rate of Return"));
    FPayoutPercent = NewNumber(4, 0, 100);
    AddItem(payout, QStringLiteral("Payout Percent"), FPayoutPercent);
    FPayoutDollar = NewNumber(0, 0, 9999999);
    AddItem(payout, QStringLiteral("Monthly Dollar Value"), FPayoutDollar);
    FReduceMethod = NewCombo({QStringLiteral("No Reduction"), QStringLiteral("First Death"), QStringLiteral("Owner's Death")});
    AddItem(payout, QStringLiteral("Annuity Reduction Method"), FReduceMethod);
    FReduceValue = NewNumber(4, 0, 100);
    AddItem(payout, KReduceValue, FReduceValue, QStringLiteral("Reduction on First Death"));
    QStringList starts;
    for (int i = 0; i < 5; ++i)
        starts << SavingsDistStartMethodsText[static_cast<TSavingsDistStartMethods>(i)];
    FStartMethod = NewCombo(starts);
    AddItem(payout, QStringLiteral("Distribution Start Method"), FStartMethod);
    FStartValue = NewNumber(2, 0, 120);
    AddItem(payout, KStartValue, FStartValue, QStringLiteral("Owner's Age"));
    FStartDate = NewDate();
    AddItem(payout, QStringLiteral("Start Date"), FStartDate);

    QFormLayout* tax = AddGroup(KTaxWise, KTaxWise);
    FTierInclusion = NewCombo({QStringLiteral("All Brackets"), QStringLiteral("Highest Tax Bracket"),
                               QStringLiteral("Highest # of Brackets"), QStringLiteral("Tax Brackets At or Above Value"),
                               QStringLiteral("Lowest # of Tax Brackets"), QStringLiteral("Tax Brackets At or Below Value")});
    AddItem(tax, QStringLiteral("Tax-Wise Distribution Method"), FTierInclusion);
    FTierValue = NewNumber(0, 0, 100);
    AddItem(tax, QStringLiteral("Tax-Wise Value"), FTierValue);
    FTierCount = NewNumber(0, 1, 10, false);
    AddItem(tax, QStringLiteral("Tax-Wise Count"), FTierCount, QStringLiteral("Tax-Wise Value"));
    FTierPriority = NewCombo({QStringLiteral("Lowest Brackets First"), QStringLiteral("Highest Brackets First")});
    AddItem(tax, QStringLiteral("Tax-Wise Distribution Priority"), FTierPriority);
    FBody->addStretch(1);

    FillPayoutMethods();
    HookEditorValidation(this);
    for (QCheckBox* c : {FActive, FGlidePath})
        CommitOnChange(c);
    for (QComboBox* c : {FPayoutMethod, FReduceMethod, FStartMethod, FTierInclusion, FTierPriority})
        CommitOnChange(c);
    for (QRadioButton* r : {FLumpSum, FFiveYears, FFromESOP})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!Loading())
                DoChanged();
        });
    for (TZARQNumberEdit* e : {FBalance, FAccumROR, FTxInitial, FTxOngoing, FTxSixYears, FPriorTxs, FPayoutPercent,
                               FPayoutDollar, FReduceValue, FStartValue, FTierValue, FTierCount})
        CommitOnLeave(e);
    CommitOnLeave(FStartDate);
    CommitOnLeave(FPlanEntry);
    // The two rate editors show one value.
    connect(FTxPayoutROR, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (Loading())
            return;
        {
            TCFELoadingGuard guard(FLoading);
            FPayoutROR->SetValue(FTxPayoutROR->Value());
        }
        DoChanged();
    });
    connect(FPayoutROR, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (Loading())
            return;
        {
            TCFELoadingGuard guard(FLoading);
            FTxPayoutROR->SetValue(FPayoutROR->Value());
        }
        DoChanged();
    });
}

TframeESOPs::~TframeESOPs() = default;

QString TframeESOPs::BaseUniqueName() const
{
    return TESOPAct::ClassName();
}

TRetirePerson& TframeESOPs::Person(int aPerson) const
{
    return aPerson == 1 ? FRetireCalcs.Spouse() : FRetireCalcs.Client();
}

bool TframeESOPs::HasESOP(int aPerson) const
{
    return aPerson <= FRetireCalcs.HighCS() && PersonHasESOP(Person(aPerson));
}

int TframeESOPs::AccountCount()
{
    return (HasESOP(0) ? 1 : 0) + (HasESOP(1) ? 1 : 0);
}

QList<TRetirePayoutMethod> TframeESOPs::OfferedMethods() const
{
    const TRetirePayoutMethodSet offered = Config().Get<TPensionConfig>().GetAvailablePayoutMethods({rpmTSPAnnuity});
    QList<TRetirePayoutMethod> methods;
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m)
        if (offered.Contains(static_cast<TRetirePayoutMethod>(m)) && m != rpmTSPAnnuity)
            methods << static_cast<TRetirePayoutMethod>(m);
    return methods;
}

void TframeESOPs::FillPayoutMethods()
{
    TCFELoadingGuard guard(FLoading);
    const int current = ComboValue(FPayoutMethod);
    FPayoutMethod->clear();
    for (TRetirePayoutMethod m : OfferedMethods())
        FPayoutMethod->addItem(RetirePayoutMethodText[m], int(m));
    SetComboValue(FPayoutMethod, current);
}

int TframeESOPs::QualifiedYear() const
{
    if (!HasESOP(FActivePerson) || !FActive->isChecked())
        return 0;
    return Person(FActivePerson).DCAct()->ESOPAct().FirstDiversificationYear();
}

void TframeESOPs::UpdateLayoutList()
{
    for (int p = 0; p < 2; ++p)
        FLinks[static_cast<std::size_t>(p)]->setVisible(HasESOP(p));
}

void TframeESOPs::FocusFirstAct()
{
    // The host shows the page already: the ESOP is selected, not clicked.
    for (int p = 0; p < 2; ++p)
        if (HasESOP(p)) {
            LoadAccount(p);
            return;
        }
}

QString TframeESOPs::PersonName(int aPerson) const
{
    const TClientSpouse cs = aPerson == 1 ? csSpouse : csClient;
    const QString fallback = aPerson == 1 ? QStringLiteral("Spouse") : QStringLiteral("Client");
    if (!FPenData || !dmMasterAssigned() || dmMaster().ClientID() != FPenData->ClientID())
        return fallback;
    return dmMaster().GetPersonsFirstName(cs, fallback);
}

void TframeESOPs::LoadAccount(int aPerson)
{
    {
        TCFELoadingGuard guard(FLoading);
        FActivePerson = aPerson == 1 ? 1 : 0;
        FAccountID = FActivePerson + 1;
        FDataLoaded[static_cast<std::size_t>(FActivePerson)] = true;
        const TESOPHoldActData& h = Hold(FActivePerson);
        FActName->setText(PersonName(FActivePerson) + QStringLiteral("'s ESOP"));
        FActive->setChecked(h.ActActive());
        FBalance->SetValue(h.CurrentBalance().ToDouble());
        FGlidePath->setChecked(h.UsesMasterGlidePath);
        FAccumROR->SetValue(h.AccumROR());
        FPriorTxs->SetValue(h.TotalPriorTxs().ToDouble());
        SetDateValue(FPlanEntry, h.PlanEntryDate());
        FTxInitial->SetValue(h.TxInitialPercent());
        FTxOngoing->SetValue(h.TxOngoingContrib());
        FTxSixYears->SetValue(h.TxFiftyPercentOption());
        FFiveYears->setChecked(true);
        FLumpSum->setChecked(h.RetireDistOption() == edoFullBalance);
        FFromESOP->setChecked(h.RetireDistOption() == edoFromESOP);
        SetComboValue(FPayoutMethod, h.PayoutMethod);
        FTxPayoutROR->SetValue(h.PayoutROR);
        FPayoutROR->SetValue(h.PayoutROR);
        FPayoutPercent->SetValue(h.PayoutPercent);
        FPayoutDollar->SetValue(h.PayoutDollar.ToDouble());
        SetComboValue(FReduceMethod, h.AnnuitySurvivorReduceMethod);
        FReduceValue->SetValue(h.AnnuitySurvivorReduceValue);
        SetComboValue(FStartMethod, h.DistStartMethod);
        FStartValue->SetValue(h.DistStartValue);
        SetDateValue(FStartDate, h.DistStartMethod == sdsmDate ? h.DistStartValue : 0);
        SetComboValue(FTierInclusion, h.DistTaxTierInclusion);
        FTierValue->SetValue(h.TaxTierValueFloat);
        FTierCount->SetValue(h.TaxTierValueInt);
        SetComboValue(FTierPriority, h.DistTaxTierPriority);
    }
    UpdateControls();
}

void TframeESOPs::SaveChanges()
{
    const int p = FActivePerson;
    if (!FDataLoaded[static_cast<std::size_t>(p)])
        return;
    TCFELoadingGuard guard(FLoading);
    TESOPHoldActData& h = Hold(p);
    h.SetActActive(FActive->isChecked());
    h.SetCurrentBalance(MoneyValue(FBalance));
    h.UsesMasterGlidePath = FGlidePath->isChecked();
    h.SetAccumROR(NumberValue(FAccumROR));
    h.SetPlanEntryDate(DateValue(FPlanEntry));
    // The qualifying year follows the entry date just set.
    h.ApplyTo(Person(p));
    // One of the two is open to the adviser: the first transfer before qualifying, the transfers made after.
    h.SetTxInitialPercent(0);
    h.SetTotalPriorTxs(Currency());
    const int q = HasESOP(p) ? Person(p).DCAct()->ESOPAct().FirstDiversificationYear() : 0;
    if (Person(p).PensionActType() == pptDC && q < Clock::CurrentYear())
        h.SetTotalPriorTxs(MoneyValue(FPriorTxs));
    else
        h.SetTxInitialPercent(std::trunc(NumberValue(FTxInitial)));
    h.SetTxOngoingContrib(std::trunc(NumberValue(FTxOngoing)));
    h.SetTxFiftyPercentOption(std::trunc(NumberValue(FTxSixYears)));
    h.SetRetireDistOption(FFromESOP->isChecked() ? edoFromESOP : (FLumpSum->isChecked() ? edoFullBalance : edo5Years));
    h.PayoutMethod = static_cast<TRetirePayoutMethod>(ComboValue(FPayoutMethod));
    h.PayoutROR = NumberValue(FTxPayoutROR);
    h.PayoutPercent = NumberValue(FPayoutPercent);
    h.PayoutDollar = MoneyValue(FPayoutDollar);
    h.AnnuitySurvivorReduceMethod = static_cast<TAnnuitySurvivorReduceMethod>(ComboValue(FReduceMethod));
    h.AnnuitySurvivorReduceValue = NumberValue(FReduceValue);
    h.DistStartMethod = static_cast<TSavingsDistStartMethods>(ComboValue(FStartMethod));
    h.DistStartValue = h.DistStartMethod == sdsmDate ? DateValue(FStartDate) : NumberValue(FStartValue);
    h.DistTaxTierInclusion = static_cast<TRetireTaxTierInclusion>(ComboValue(FTierInclusion));
    h.TaxTierValueFloat = NumberValue(FTierValue);
    h.TaxTierValueInt = static_cast<int>(NumberValue(FTierCount));
    h.DistTaxTierPriority = static_cast<TDistTaxTierPriority>(ComboValue(FTierPriority));
    if (FPenData)
        TESOPHoldStore(FPenData->ClientDB()).WriteSection(FPenData->ClientID(), p, h);
    h.ApplyTo(Person(p));
}

void TframeESOPs::UpdateControls()
{
    if (!AllowUpdating())
        return;
    TCFELoadingGuard guard(FLoading);
    // Editors that do not hold the person's values offer nothing to edit: an
    // edit in them would be stored nowhere.
    const bool has = HasESOP(FActivePerson) && FDataLoaded[static_cast<std::size_t>(FActivePerson)];
    ShowNoAccount(false);
    for (const QString& k : {QStringLiteral("Account:"), QStringLiteral("Active"), QStringLiteral("Current Balance"),
                             QStringLiteral("Rate of Return"), QStringLiteral("Uses Master Glide Path")})
        ShowItem(k, has);
    ShowItem(KDiversification, has);
    ShowItem(KPayoutOption, has);
    ShowItem(KPayout, has);
    ShowItem(KTaxWise, false);
    if (!has)
        return;
    const bool active = FActive->isChecked();
    EnableItem(QStringLiteral("Active"), Person(FActivePerson).PensionActType() == pptDC);
    for (const QString& k : {QStringLiteral("Current Balance"), QStringLiteral("Rate of Return"),
                             QStringLiteral("Uses Master Glide Path"), KPayoutOption})
        EnableItem(k, active);
    const bool glide = FRetireCalcs.Settings().UsesMasterGlidePath();
    ShowItem(QStringLiteral("Uses Master Glide Path"), glide);
    if (glide && FGlidePath->isChecked())
        EnableItem(QStringLiteral("Rate of Return"), false);

    const int q = QualifiedYear();
    FYearQualified->setText(active ? QString::number(q) : QStringLiteral("N/A"));
    const int year = Clock::CurrentYear();
    // Elections are open through the last of the six plan years from qualifying;
    // ongoing contributions are transferred in the years between the first and the last.
    const int last = q + 5;
    const bool window = active && last >= year;
    EnableItem(KDiversification, window);
    EnableItem(KTxInitial, window && q >= year);
    EnableItem(KPriorTxs, window && q < year);
    EnableItem(KTxOngoing, window && (q >= year || last - 1 >= year));
    EnableItem(KTxSixYears, window);

    const TESOPDistOption option = FFromESOP->isChecked() ? edoFromESOP : (FLumpSum->isChecked() ? edoFullBalance : edo5Years);
    ShowItem(KRetireRate, option == edo5Years);
    ShowItem(KPayout, option == edoFromESOP);
    if (option != edoFromESOP)
        return;
    const auto method = static_cast<TRetirePayoutMethod>(ComboValue(FPayoutMethod));
    const bool defaultRate = FRetireCalcs.Settings().UseDefaultPayoutROR();
    const bool rateShown = !defaultRate && InputMode() != cfeimPlanAndSavingsAnalysis;
    ShowItem(KPayoutRate, rateShown);
    SetItemCaption(KPayoutRate, method == rpmAnnuitize ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return"));
    const bool reduce = rateShown && method == rpmAnnuitize && FRetireCalcs.HasSpouse();
    ShowItem(QStringLiteral("Annuity Reduction Method"), reduce);
    const int reduceMethod = ComboValue(FReduceMethod);
    ShowItem(KReduceValue, reduce && (reduceMethod == 1 || reduceMethod == 2));
    SetItemCaption(KReduceValue, reduceMethod == 2 ? QStringLiteral("Reduction on Owner's Death")
                                                   : QStringLiteral("Reduction on First Death"));
    const bool percent = !defaultRate && (method == rpmPercentOfAct || method == rpmMarketResponsive);
    ShowItem(QStringLiteral("Payout Percent"), percent);
    SetItemCaption(QStringLiteral("Payout Percent"),
                   method == rpmMarketResponsive ? QStringLiteral("Initial Payout Percent") : QStringLiteral("Payout Percent"));
    ShowItem(QStringLiteral("Monthly Dollar Value"), !defaultRate && (method == rpmDollarFlat || method == rpmDollarCOLA));
    const int start = method == rpmAnnuitize ? 0 : ComboValue(FStartMethod);
    ShowItem(QStringLiteral("Start Date"), start == sdsmDate);
    ShowItem(KStartValue, start == sdsmOwnersAge || start == sdsmYearsAfterRetirement);
    SetItemCaption(KStartValue, start == sdsmYearsAfterRetirement ? QStringLiteral("Years After Retirement")
                                                                   : QStringLiteral("Owner's Age"));
    const bool taxWise = EditorMode() == aemAdvanced && FRetireCalcs.Settings().TaxMethod() == rtmTaxWise;
    ShowItem(KTaxWise, taxWise);
    if (taxWise) {
        const int inclusion = ComboValue(FTierInclusion);
        const bool asNeeded = method == rpmAsNeeded;
        EnableItem(QStringLiteral("Tax-Wise Distribution Method"), asNeeded);
        ShowItem(QStringLiteral("Tax-Wise Count"), inclusion == rtdmHighestCount || inclusion == rdtmLowestCount);
        ShowItem(QStringLiteral("Tax-Wise Value"), inclusion == rtdmTiersAtAbove || inclusion == rtdmTiersAtBelow);
        EnableItem(QStringLiteral("Tax-Wise Count"), asNeeded);
        EnableItem(QStringLiteral("Tax-Wise Value"), asNeeded);
        ShowItem(QStringLiteral("Tax-Wise Distribution Priority"), !asNeeded);
    }
}

void TframeESOPs::RetirePlanChanged()
{
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p)
        Hold(p).ApplyTo(Person(p));
    UpdateLayoutList();
    UpdateControls();
}

void TframeESOPs::SetupDataChanged(quint64 aData)
{
    if (!TSetupChangedDataSet::FromBits(aData).Contains(scdRetirePayoutMethods))
        return;
    FillPayoutMethods();
    const QList<TRetirePayoutMethod> offered = OfferedMethods();
    const TRetirePayoutMethod fallback = Config().Get<TDefaultSetup>().GetGapPayoutMethod({rpmTSPAnnuity});
    bool changed = false;
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p) {
        TESOPHoldActData& h = Hold(p);
        if (Person(p).PensionActType() != pptDC || offered.contains(h.PayoutMethod))
            continue;
        // The record takes the method it now shows, so the next commit keeps it.
        h.PayoutMethod = fallback;
        if (FPenData)
            TESOPHoldStore(FPenData->ClientDB()).WriteSection(FPenData->ClientID(), p, h);
        h.ApplyTo(Person(p));
        changed = true;
    }
    if (changed && FDataLoaded[static_cast<std::size_t>(FActivePerson)]) {
        TCFELoadingGuard guard(FLoading);
        SetComboValue(FPayoutMethod, Hold(FActivePerson).PayoutMethod);
    }
    UpdateControls();
}
