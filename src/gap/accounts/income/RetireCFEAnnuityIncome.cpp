#include "gap/accounts/income/RetireCFEAnnuityIncome.h"

#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QPushButton>

#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/types/Clock.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

QStringList Texts(const char* const* aTexts, int aCount)
{
    QStringList list;
    for (int i = 0; i < aCount; ++i)
        list << QString::fromUtf8(aTexts[i]);
    return list;
}

// The window of the initial rate's term end date: December 31 of three years
// ago to December 31 ten years ahead.
QDate TermDateMin() { return QDate(Clock::CurrentYear() - 3, 12, 31); }
QDate TermDateMax() { return QDate(Clock::CurrentYear() + 10, 12, 31); }

const QString KOwner = QStringLiteral("Account Owner");
const QString KPayoutTerm = QStringLiteral("Payout Term");
const QString KStartAge = QStringLiteral("Starting Age");

} // namespace

TCFEClassInfo TframeCFEIncomeAnnuity::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeCFEIncomeAnnuity");
    c.Caption = QStringLiteral("Income Annuity");
    c.PageOrder = 500;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) {
        TdmOtherActs(aData.ClientDB()).LoadAnnuities(aData.ClientID(), aCalcs.AnnuityIncomeActs());
    };
    c.GetEditorActs = [](TRetireCalcs& aCalcs) { return MakeOtherActsListView(aCalcs.AnnuityIncomeActs()); };
    c.HasActs = [](TRetireCalcs& aCalcs) { return aCalcs.AnnuityIncomeActs().Count() > 0; };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* {
        return new TframeCFEIncomeAnnuity(aOwner, aCalcs, aData, aMode);
    };
    return c;
}

QList<int> TframeCFEIncomeAnnuity::AvailableStartMethods(bool aHasSpouse, int aPayoutTerm)
{
    const bool joint = aHasSpouse && (aPayoutTerm == 2 || aPayoutTerm == 3);
    QList<int> methods;
    for (int m = 0; m <= 6; ++m) {
        const bool offered = m == 3 || ((m == 0 || m == 4) ? !joint : joint);
        if (offered)
            methods << m;
    }
    return methods;
}

TframeCFEIncomeAnnuity::TframeCFEIncomeAnnuity(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                                               TAccountEditorMode aMode)
    : TframeCFEListPage(aOwner, aRetireCalcs, aPenData, aMode, QStringLiteral("Income Annuity"),
                        QStringLiteral("Enter annuity accounts that the client and spouse (if relevant) currently have.")),
      FView(MakeOtherActsListView(aRetireCalcs.AnnuityIncomeActs()))
{
    QFormLayout* top = AddGroup(QStringLiteral("Annuity"), QString());
    FAnnuityClass = NewCombo(Texts(AnnuityClassText, 2));
    AddItem(top, QStringLiteral("Annuity Type"), FAnnuityClass);
    FBalance = NewNumber(0, 0, 999999999);
    AddItem(top, QStringLiteral("Account Balance"), FBalance);
    auto* showAccum = new QPushButton(QStringLiteral("Show Accum"), this);
    AddItem(top, QStringLiteral("Show Accum"), showAccum, QStringLiteral("Debug"));
    ShowItem(QStringLiteral("Show Accum"), TZARQBaseForm::DebugMode());
    connect(showAccum, &QPushButton::clicked, this, [this] { ShowActAccumGrid(); });

    QFormLayout* accum = AddGroup(QStringLiteral("Accumulation"), QStringLiteral("Accumulation"));
    FIntAccuralFreq = NewCombo(Texts(AnnuityIntAccuralFreqText, 2));
    AddItem(accum, QStringLiteral("Interest Accrual Frequency"), FIntAccuralFreq);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QLocale(QLocale::English).monthName(m);
    FIntAccuralMonth = NewCombo(months);
    AddItem(accum, QStringLiteral("Month Interest Accrual Occurs"), FIntAccuralMonth);
    FInitROR = NewNumber(2, 0, 12);
    AddItem(accum, QStringLiteral("Initial Rate of Return"), FInitROR);
    FTermYears = NewNumber(2, 0, 99, false);
    AddItem(accum, QStringLiteral("Initial Rate of Return Term (Years)"), FTermYears);
    FTermDate = NewDate();
    FTermDate->SetDateRange(TermDateMin(), TermDateMax());
    FTermDate->SetClearAllowed(true);
    AddItem(accum, QStringLiteral("Initial Rate of Return Term (Date)"), WithMenuButton(FTermDate, FTermDateButton));
    FAvgROR = NewNumber(2, 0, 12);
    AddItem(accum, QStringLiteral("Average Rate of Return"), WithMenuButton(FAvgROR, FAvgRORButton));

    FTermMenu = new QMenu(this);
    FTermMenu->setTitle(QStringLiteral("Initial Rate of Return Term End Method"));
    const char* termTexts[3] = {"&Date", "&Number of Years", "Not &Applicable"};
    for (int m = 0; m < 3; ++m) {
        QAction* a = FTermMenu->addAction(QString::fromLatin1(termTexts[m]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, m] { ChooseTermEndMethod(m); });
    }
    connect(FTermMenu, &QMenu::aboutToShow, this, [this] {
        const int method = Account() ? Account()->AccumROREndMethod() : -1;
        for (int m = 0; m < FTermMenu->actions().size(); ++m)
            FTermMenu->actions()[m]->setChecked(m == method);
    });

    QFormLayout* payout = AddGroup(QStringLiteral("Payout Options"), QStringLiteral("Payout Options"));
    FPayoutMethod = NewCombo(Texts(AnnuityPayoutMethodText, 2));
    AddItem(payout, QStringLiteral("Payout Method"), FPayoutMethod);
    FPayoutPercent = NewNumber(2, 0, 9.99);
    AddItem(payout, QStringLiteral("Annual Payout Percent"), FPayoutPercent);
    FPayoutDollar = NewNumber(0, 0, 999999);
    AddItem(payout, QStringLiteral("Monthly Payout"), FPayoutDollar);
    FPayoutFreq = NewCombo(Texts(AnnuityPayoutFreqText, 4));
    AddItem(payout, QStringLiteral("Payout Frequency"), FPayoutFreq);
    FPayoutTerm = NewCombo(Texts(AnnuityPayoutTermText, 4));
    AddItem(payout, KPayoutTerm, FPayoutTerm);
    FOwner = NewCombo({QStringLiteral("Client"), QStringLiteral("Spouse")});
    AddItem(payout, KOwner, FOwner);
    FSurvivorReduction = NewNumber(0, 0, 100);
    FSurvivorReduction->SetValue(100);
    AddItem(payout, QStringLiteral("Survivor Reduction"), FSurvivorReduction);
    FPayoutYears = NewNumber(0, 1, 99, false);
    FPayoutYears->SetValue(99);
    AddItem(payout, QStringLiteral("Payout Years"), FPayoutYears);
    FStartMethod = new QComboBox(FBody->parentWidget());
    AddItem(payout, QStringLiteral("Payments Begin"), FStartMethod);
    FStartAge = NewNumber(2, 40, 85);
    AddItem(payout, KStartAge, FStartAge);
    FStartDate = NewDate();
    FStartDate->SetClearAllowed(true);
    AddItem(payout, QStringLiteral("Starting Date"), FStartDate);
    FCOLAMethod = NewCombo({QStringLiteral("None"), QStringLiteral("Inflation"), QStringLiteral("Custom")});
    AddItem(payout, QStringLiteral("COLA Method"), FCOLAMethod);
    FCustomCOLA = NewNumber(2, 0, 12);
    AddItem(payout, QStringLiteral("Annual COLA During Distribution"), FCustomCOLA);
    FReturnOfPrincipal = NewCheck(QString::fromUtf8(AnnuityReturnOfPrincipalText));
    AddItem(payout, QString::fromUtf8(AnnuityReturnOfPrincipalText), FReturnOfPrincipal);
    FRegPaymentsReducePrincipal = NewCheck(QString::fromUtf8(AnnuityRegPaymentsReducePrincipalText));
    AddItem(payout, QString::fromUtf8(AnnuityRegPaymentsReducePrincipalText), FRegPaymentsReducePrincipal);
    FAllowBalanceDist = NewCheck(QString::fromUtf8(AnnuityAllowBalanceDistText));
    AddItem(payout, QString::fromUtf8(AnnuityAllowBalanceDistText), FAllowBalanceDist);

    QFormLayout* tax = AddGroup(QStringLiteral("Taxation"), QStringLiteral("Taxation"));
    FTaxBasis = NewCombo({QStringLiteral("Tax Free"), QStringLiteral("Percent Taxable"), QStringLiteral("Fully Taxable")});
    AddItem(tax, QStringLiteral("Tax Method"), FTaxBasis);
    FPercentTaxed = NewNumber(4, 0, 100);
    AddItem(tax, QStringLiteral("Percent Taxable"), FPercentTaxed);
    FTaxModel = NewCombo({QStringLiteral("Ordinary Income"), QStringLiteral("Capital Gains")});
    AddItem(tax, QStringLiteral("Taxed As"), FTaxModel);
    FTaxTierPriority = NewCombo({QStringLiteral("Lowest Brackets First"), QStringLiteral("Highest Brackets First")});
    AddItem(tax, QStringLiteral("Tax-Bracket Priority"), FTaxTierPriority);

    FMessageLabel = new QLabel(FBody->parentWidget());
    FMessageLabel->setWordWrap(true);
    FMessageLabel->setVisible(false);
    FBody->addWidget(FMessageLabel);
    FBody->addStretch(1);
    ShowItem(QStringLiteral("Taxed As"), false);
    ShowItem(QStringLiteral("Tax-Bracket Priority"), false);

    HookEditorValidation(this);
    for (QComboBox* c : {FAnnuityClass, FIntAccuralFreq, FIntAccuralMonth, FPayoutMethod, FPayoutFreq, FPayoutTerm,
                         FOwner, FStartMethod, FCOLAMethod, FTaxBasis, FTaxModel, FTaxTierPriority})
        CommitOnChange(c);
    for (QCheckBox* c : {FReturnOfPrincipal, FRegPaymentsReducePrincipal, FAllowBalanceDist})
        CommitOnChange(c);
    // "Percent Taxable" commits on leaving like every other value editor.
    for (TZARQNumberEdit* e : {FBalance, FInitROR, FTermYears, FAvgROR, FPayoutPercent, FPayoutDollar,
                               FSurvivorReduction, FPayoutYears, FStartAge, FCustomCOLA, FPercentTaxed})
        CommitOnLeave(e);
    CommitOnLeave(FTermDate);
    CommitOnLeave(FStartDate);
    ShowNoAccount(true);
}

TframeCFEIncomeAnnuity::~TframeCFEIncomeAnnuity() = default;

QWidget* TframeCFEIncomeAnnuity::WithMenuButton(QWidget* aEditor, QToolButton*& aButton)
{
    auto* box = new QWidget(FBody->parentWidget());
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    aEditor->setParent(box);
    h->addWidget(aEditor);
    aButton = new QToolButton(box);
    aButton->setText(QStringLiteral("..."));
    aButton->setToolTip(QStringLiteral("Initial Rate of Return Term End Method"));
    connect(aButton, &QToolButton::clicked, this, [this, aButton] {
        FTermMenu->popup(aButton->mapToGlobal(QPoint(0, aButton->height())));
    });
    h->addWidget(aButton);
    h->addStretch(1);
    return box;
}

QString TframeCFEIncomeAnnuity::BaseUniqueName() const
{
    return TRetireAnnuityIncomeAct::ClassName();
}

TRetireAnnuityIncomeAct* TframeCFEIncomeAnnuity::Account() const
{
    return FRetireCalcs.AnnuityIncomeActs().ByID(FAccountID);
}

void TframeCFEIncomeAnnuity::ChooseTermEndMethod(int aMethod)
{
    TRetireAnnuityIncomeAct* act = Account();
    if (!act || act->AccumROREndMethod() == aMethod)
        return;
    act->SetAccumROREndMethod(aMethod);
    DoChanged();
}

void TframeCFEIncomeAnnuity::AssignControlsToAct(TRetireAnnuityIncomeAct& aAct)
{
    aAct.SetName(GetNameEditor()->text());
    aAct.SetAnnuityClass(ComboValue(FAnnuityClass));
    aAct.SetCurrBalance(MoneyValue(FBalance));
    aAct.SetInitAccumROR(NumberValue(FInitROR));
    aAct.SetAvgAccumROR(NumberValue(FAvgROR));
    aAct.SetInitAccumRORYears(NumberValue(FTermYears));
    aAct.SetInitAccumRORDate(DateValue(FTermDate));
    aAct.SetIntAccuralFreq(ComboValue(FIntAccuralFreq));
    aAct.SetIntAccuralMonth(ComboValue(FIntAccuralMonth));
    aAct.SetPayoutMethod(ComboValue(FPayoutMethod));
    aAct.SetPayoutDollarMonthly(MoneyValue(FPayoutDollar));
    aAct.SetPayoutPercent(NumberValue(FPayoutPercent));
    aAct.SetPayoutFreq(ComboValue(FPayoutFreq));
    const int term = ComboValue(FPayoutTerm);
    aAct.SetPayoutTerm(term);
    // Only a single-life annuity of a married household has an owner of its own.
    aAct.SetAnuityOwner(FRetireCalcs.HasSpouse() && (term == 0 || term == 1) ? ComboValue(FOwner) : 0);
    aAct.SetPayoutYears(static_cast<int>(NumberValue(FPayoutYears)));
    aAct.SetSurvivorReduction(NumberValue(FSurvivorReduction));
    aAct.SetRegPaymentsReducePrincipal(FRegPaymentsReducePrincipal->isChecked());
    aAct.SetReturnOfPrincipal(FReturnOfPrincipal->isChecked());
    aAct.SetStartMethod(ComboValue(FStartMethod));
    aAct.SetStartAge(NumberValue(FStartAge));
    aAct.SetPayoutStartDate(DateValue(FStartDate));
    aAct.SetPayoutCOLAMethod(ComboValue(FCOLAMethod));
    aAct.SetPayoutCustomCOLA(NumberValue(FCustomCOLA));
    aAct.SetAllowBalanceDist(FAllowBalanceDist->isChecked());
    aAct.SetTaxBasis(ComboValue(FTaxBasis));
    aAct.SetPercentTaxed(NumberValue(FPercentTaxed));
    aAct.SetTaxModel(static_cast<TAccountIncomeTaxedMethod>(ComboValue(FTaxModel)));
    aAct.SetTaxTierPriorityMethod(static_cast<TDistTaxTierPriority>(ComboValue(FTaxTierPriority)));
}

void TframeCFEIncomeAnnuity::SaveChanges()
{
    TRetireAnnuityIncomeAct* act = Account();
    if (!act)
        return;
    AssignControlsToAct(*act);
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).UpdateAnnuityAct(*act);
}

void TframeCFEIncomeAnnuity::LoadAccount(int aAccountID)
{
    {
        TCFELoadingGuard guard(FLoading);
        TRetireAnnuityIncomeAct* act = FRetireCalcs.AnnuityIncomeActs().ByID(aAccountID);
        FAccountID = act ? aAccountID : 0;
        FMessages.clear();
        if (!act) {
            ClearEditors();
        } else {
            GetNameEditor()->setText(act->Name());
            SetComboValue(FAnnuityClass, act->AnnuityClass());
            FBalance->SetValue(act->CurrBalance().ToDouble());
            FInitROR->SetValue(act->InitAccumROR());
            FAvgROR->SetValue(act->AvgAccumROR());
            FTermYears->SetValue(act->InitAccumRORYears());
            // A stored date outside the editor's window is kept and reported, not dropped.
            SetDateValue(FTermDate, act->InitAccumRORDate());
            if (act->InitAccumRORDate() > 0) {
                const QDate d = DateTime::ToQDate(act->InitAccumRORDate());
                if (d < TermDateMin() || d > TermDateMax())
                    FMessages << QStringLiteral("The initial rate of return term ends on %1, outside %2 to %3.")
                                     .arg(EditorDateText(d), EditorDateText(TermDateMin()),
                                          EditorDateText(TermDateMax()));
            }
            SetComboValue(FIntAccuralFreq, act->IntAccuralFreq());
            SetComboValue(FIntAccuralMonth, act->IntAccuralMonth());
            SetComboValue(FPayoutMethod, act->PayoutMethod());
            FPayoutDollar->SetValue(act->PayoutDollarMonthly().ToDouble());
            FPayoutPercent->SetValue(act->PayoutPercent());
            SetComboValue(FPayoutFreq, act->PayoutFreq());
            SetComboValue(FPayoutTerm, act->PayoutTerm());
            SetComboValue(FOwner, act->AnuityOwner());
            FPayoutYears->SetValue(act->PayoutYears());
            FSurvivorReduction->SetValue(act->SurvivorReduction());
            FRegPaymentsReducePrincipal->setChecked(act->RegPaymentsReducePrincipal());
            FReturnOfPrincipal->setChecked(act->ReturnOfPrincipal());
            UpdateStartMethods();
            SetComboValue(FStartMethod, act->StartMethod());
            FStartAge->SetValue(act->StartAge());
            // The stored start date shows as stored, also when it has passed:
            // loading never rewrites what the adviser entered.
            SetDateValue(FStartDate, act->PayoutStartDate());
            if (act->StartMethod() == 3 && act->PayoutStartDate() > 0 && act->PayoutStartDate() < Clock::Today())
                FMessages << QStringLiteral("The payments start on %1, before today.")
                                 .arg(EditorDateText(DateTime::ToQDate(act->PayoutStartDate())));
            SetComboValue(FCOLAMethod, act->PayoutCOLAMethod());
            FCustomCOLA->SetValue(act->PayoutCustomCOLA());
            FAllowBalanceDist->setChecked(act->AllowBalanceDist());
            SetComboValue(FTaxBasis, act->TaxBasis());
            FPercentTaxed->SetValue(act->PercentTaxed());
            SetComboValue(FTaxModel, int(act->TaxModel()));
            SetComboValue(FTaxTierPriority, int(act->TaxTierPriorityMethod()));
        }
    }
    UpdateControls();
}

void TframeCFEIncomeAnnuity::AddAccount()
{
    const QString name = GetNewAccountName();
    int id = 0;
    if (FPenData) {
        id = TdmOtherActs(FPenData->ClientDB()).AddAnnuityAct(FPenData->ClientID(), FRetireCalcs.AnnuityIncomeActs(),
                                                              name)->ActID();
    } else {
        id = NextActID(FRetireCalcs.AnnuityIncomeActs());
        FRetireCalcs.AnnuityIncomeActs().AddAccount(id)->SetName(name);
    }
    AccountAdded(id);
}

void TframeCFEIncomeAnnuity::DeleteAccount(int aActID)
{
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).DeleteAnnuityAct(aActID);
    FRetireCalcs.AnnuityIncomeActs().Delete(aActID);
    AccountDeleted(aActID);
}

void TframeCFEIncomeAnnuity::UpdateStartMethods()
{
    const QList<int> offered = AvailableStartMethods(FRetireCalcs.HasSpouse(), ComboValue(FPayoutTerm));
    QList<int> held;
    for (int i = 0; i < FStartMethod->count(); ++i)
        held << FStartMethod->itemData(i).toInt();
    if (held != offered) {
        const int current = ComboValue(FStartMethod);
        FStartMethod->clear();
        for (int m : offered)
            FStartMethod->addItem(QString::fromUtf8(AnnuityStartMethodText[m]), m);
        SetComboValue(FStartMethod, current);
    }
    if (FStartMethod->currentIndex() < 0 && FStartMethod->count() > 0)
        FStartMethod->setCurrentIndex(0);
}

void TframeCFEIncomeAnnuity::UpdateControls()
{
    if (!AllowUpdating())
        return;
    TCFELoadingGuard guard(FLoading);
    const TRetireAnnuityIncomeAct* act = Account();
    ShowNoAccount(!act);
    if (!act)
        return;
    const int type = ComboValue(FAnnuityClass);
    const int term = ComboValue(FPayoutTerm);
    const bool spouse = FRetireCalcs.HasSpouse();
    SetItemCaption(QStringLiteral("Account Balance"), QString::fromUtf8(AnnuityBalanceLabelText[type == 1 ? 1 : 0]));

    ShowItem(QStringLiteral("Accumulation"), type == 1);
    ShowItem(QStringLiteral("Month Interest Accrual Occurs"), ComboValue(FIntAccuralFreq) == 1);
    const int endMethod = act->AccumROREndMethod();
    FAvgRORButton->setVisible(endMethod == 2);
    FInitROR->setFixedWidth(ScaleByPPI(endMethod == 2 ? 76 : 60));
    ShowItem(QStringLiteral("Initial Rate of Return"), endMethod != 2);
    ShowItem(QStringLiteral("Initial Rate of Return Term (Date)"), endMethod == 0);
    ShowItem(QStringLiteral("Initial Rate of Return Term (Years)"), endMethod == 1);

    ShowItem(KPayoutTerm, type == 0);
    const bool ownerShown = spouse && (term == 0 || term == 1);
    ShowItem(KOwner, ownerShown);
    if (ownerShown)
        MoveItemAfter(KOwner, KPayoutTerm);
    ShowItem(QStringLiteral("Payout Years"), type == 0 && (term == 1 || term == 3));
    ShowItem(QStringLiteral("Survivor Reduction"), type == 0 && spouse && term == 2);

    UpdateStartMethods();

    ShowItem(QString::fromUtf8(AnnuityRegPaymentsReducePrincipalText), type == 1);
    ShowItem(QString::fromUtf8(AnnuityAllowBalanceDistText), type == 1);
    ShowItem(QString::fromUtf8(AnnuityReturnOfPrincipalText), type == 0);
    ShowItem(QStringLiteral("Monthly Payout"), ComboValue(FPayoutMethod) == 1);
    ShowItem(QStringLiteral("Annual Payout Percent"), ComboValue(FPayoutMethod) == 0);

    const int start = ComboValue(FStartMethod);
    const bool ageShown = start == 4 || start == 5 || start == 6;
    ShowItem(KStartAge, ageShown);
    if (!ownerShown && spouse && ageShown) {
        MoveItemAfter(KOwner, KStartAge);
        ShowItem(KOwner, true);
    }
    ShowItem(QStringLiteral("Starting Date"), start == 3);
    ShowItem(QStringLiteral("COLA Method"), type == 0);
    ShowItem(QStringLiteral("Annual COLA During Distribution"), type == 0 && ComboValue(FCOLAMethod) == 2);

    const int basis = ComboValue(FTaxBasis);
    UpdateTaxation(QStringLiteral("Taxation"), QStringLiteral("Percent Taxable"), basis == 1, basis);
    ShowMessages();
}

void TframeCFEIncomeAnnuity::ShowMessages()
{
    FMessageLabel->setText(FMessages.join(QLatin1Char('\n')));
    FMessageLabel->setVisible(!FMessages.isEmpty());
}

void TframeCFEIncomeAnnuity::ShowActAccumGrid()
{
    ShowActAccumGridFor(this, FRetireCalcs, FfrmActAccumGrid, Account());
}

TfrmActAccumGrid* TframeCFEIncomeAnnuity::AccumGridWindow() const
{
    return FfrmActAccumGrid.data();
}
