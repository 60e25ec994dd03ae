#include "gap/accounts/RetireCFESavings.h"

#include "ui/framework/Editors.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/ZARQBaseForm.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "gap/accounts/savings/SavingsEditorRules.h"
#include "gap/accounts/esop/ESOPHoldData.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/buckets/AllocFunding.h"
#include "gap/input/FieldLinks.h"
#include "gap/scenarios/GapScenarioList.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/GlidePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

QString SavingsTrimmedPercent(double aValue)
{
    QString s = QString::number(aValue, 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s + QLatin1Char('%');
}

QString SavingsShareTotalText(double aValue)
{
    QString s = QString::number(aValue, 'f', 1);
    if (s.endsWith(QStringLiteral(".0")))
        s.chop(2);
    return s + QLatin1Char('%');
}

template <typename E, typename Texts>
void FillSavingsCombo(QComboBox* aBox, const Texts& aTexts, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aBox->addItem(aTexts[static_cast<E>(i)], i);
}

int SavingsComboValue(const QComboBox* aBox, int aCount)
{
    const int v = aBox->currentData().isValid() ? aBox->currentData().toInt() : 0;
    return v < 0 || v >= aCount ? 0 : v;
}

void SetSavingsCombo(QComboBox* aBox, int aValue)
{
    aBox->setCurrentIndex(std::max(aBox->findData(aValue), 0));
}

QGroupBox* NewSavingsGroup(const QString& aCaption, QWidget* aParent, QFormLayout*& aForm)
{
    auto* g = new QGroupBox(aCaption, aParent);
    aForm = new QFormLayout(g);
    aForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return g;
}

} // namespace

TCFEClassInfo TframePenCashFlowSavings::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframePenCashFlowSavings");
    c.Caption = QStringLiteral("Retirement Investments");
    c.PageOrder = 100;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) {
        TdmSavingsActs store(aData.ClientDB(), nullptr, aCalcs.Advanced());
        store.LoadFullSavingsActs(aData.ClientID(), aCalcs.SavingsActs());
    };
    c.GetEditorActs = [](TRetireCalcs& aCalcs) { return MakeOtherActsListView(aCalcs.SavingsActs()); };
    c.HasActs = [](TRetireCalcs& aCalcs) { return aCalcs.SavingsActs().Count() > 0; };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* {
        return new TframePenCashFlowSavings(aOwner, aCalcs, aData, aMode);
    };
    return c;
}

TframePenCashFlowSavings::TframePenCashFlowSavings(QWidget* aOwner, TRetireCalcs& aRetireCalcs,
                                                   TdmFedPenData* aPenData, TAccountEditorMode aMode)
    : TframeBaseCFE(aOwner, aRetireCalcs, aPenData, aMode), FView(MakeOtherActsListView(aRetireCalcs.SavingsActs())),
      FCurrYear(Clock::CurrentYear())
{
    TCFELoadingGuard guard(FLoading);
    BuildLayout();
    FActive->setVisible(EditorMode() == aemAdvanced);
    FDebug->setVisible(TZARQBaseForm::DebugMode());
    setProperty("helpContext", EditorMode() == aemAdvanced ? 49400 : 31700);
    FillGlidePaths();
    FillPayoutMethods();
    BindNameEditor();
    ShowNoAccount(true);
}

TframePenCashFlowSavings::~TframePenCashFlowSavings() = default;

void TframePenCashFlowSavings::BuildLayout()
{
    const TCFEPageFrame frame = BuildCFEPageFrame(this, ClassCaption(), GetHeaderText(), true);
    FNoAccount = frame.NoAccount;
    FAccountGroup = frame.AccountGroup;
    QWidget* body = frame.Body;
    QVBoxLayout* v = frame.BodyLayout;

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Account Name"), body));
    FName = new QLineEdit(body);
    FName->setMaxLength(30);
    FName->setMinimumWidth(220);
    nameRow->addWidget(FName);
    FActive = new QCheckBox(QStringLiteral("Active"), body);
    nameRow->addWidget(FActive);
    FDebug = new QPushButton(QStringLiteral("Debug"), body);
    auto* debugMenu = new QMenu(FDebug);
    debugMenu->addAction(QStringLiteral("Show &Transfers"));
    debugMenu->addAction(QStringLiteral("Show &Act Accum Grid"), this, [this] { ShowActAccumGrid(); });
    FDebug->setMenu(debugMenu);
    nameRow->addWidget(FDebug);
    nameRow->addStretch(1);
    v->addLayout(nameRow);

    auto* columns = new QHBoxLayout;
    v->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* center = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(center);
    columns->addStretch(1);

    // Left: owner, account information, inherited rules, contributions.
    auto* ownerForm = new QFormLayout;
    FOwner = new QComboBox(body);
    FOwner->addItem(QStringLiteral("Client"), int(csClient));
    FOwner->addItem(QStringLiteral("Spouse"), int(csSpouse));
    FOwner->setMinimumWidth(120);
    ownerForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    ownerForm->addRow(QStringLiteral("Account Owner"), FOwner);
    left->addLayout(ownerForm);

    auto* info = NewSavingsGroup(QStringLiteral("Account Information"), body, FInfoForm);
    FBalance = SavingsMoneyEdit(info, 999999999, 0, false);
    FInfoForm->addRow(QStringLiteral("Current Balance"), FBalance);
    FUsesGlidePath = new QCheckBox(QStringLiteral("Uses Glide Path"), info);
    FInfoForm->addRow(FUsesGlidePath);
    FGlidePathRow = new QWidget(info);
    auto* gpRow = new QHBoxLayout(FGlidePathRow);
    gpRow->setContentsMargins(0, 0, 0, 0);
    FGlidePath = new QComboBox(FGlidePathRow);
    FGlidePath->setMinimumWidth(150);
    FGlidePath->installEventFilter(this);
    gpRow->addWidget(FGlidePath);
    auto* gpEdit = new QPushButton(QStringLiteral("..."), FGlidePathRow);
    gpEdit->setToolTip(QStringLiteral("Edit the glide path models"));
    gpEdit->setMaximumWidth(28);
    gpRow->addWidget(gpEdit);
    FInfoForm->addRow(QStringLiteral("Glide Path"), FGlidePathRow);
    FAccumROR = SavingsMoneyEdit(info, 12, 4, true);
    FInfoForm->addRow(QStringLiteral("Pre-Retirement Rate of Return"), FAccumROR);
    FDefaultAccumROR = new QLabel(info);
    FInfoForm->addRow(QStringLiteral("Pre-Retirement Rate of Return"), FDefaultAccumROR);
    FRMDMethod = new QComboBox(info);
    FRMDMethod->addItem(QStringLiteral("None"), 0);
    FRMDMethod->addItem(QStringLiteral("RMD Only"), 1);
    FRMDMethod->addItem(QStringLiteral("Inherited RMD"), 2);
    FInfoForm->addRow(QStringLiteral("RMD Method"), FRMDMethod);
    FYearInherited = new QSpinBox(info);
    FYearInherited->setRange(1980, FCurrYear);
    FInfoForm->addRow(QStringLiteral("Year Inherited"), FYearInherited);
    const QString balanceNote = QStringLiteral("The \"Current Balance\" should already have been reduced by the "
                                               "Required Minimum Distribution for this year.");
    FInheritedNote = new QLabel(balanceNote, info);
    FInheritedNote->setWordWrap(true);
    FInfoForm->addRow(QStringLiteral("Note"), FInheritedNote);
    left->addWidget(info);

    FSecureGroup = NewSavingsGroup(QStringLiteral("Secure Act Distributions"), body, FSecureForm);
    FSecureStart = new QComboBox(FSecureGroup);
    FillSavingsCombo<TRetireActRMDSecureActDistStartMethod>(FSecureStart, RetireActRMDSecureActDistStartMethodText, 3);
    FSecureForm->addRow(QStringLiteral("Distribution Start Method"), FSecureStart);
    FSecureOwnerPastRBD = new QCheckBox(QStringLiteral("Owner Died On or After the Required Beginning Date"),
                                        FSecureGroup);
    FSecureOwnerPastRBD->setToolTip(QStringLiteral("The yearly minimum distributions then continue in years 1 to 9."));
    FSecureForm->addRow(FSecureOwnerPastRBD);
    FSecureNote = new QLabel(balanceNote + QStringLiteral("\nDistributions from the account must be completed ten "
                                                          "years from the year it was inherited."),
                             FSecureGroup);
    FSecureNote->setWordWrap(true);
    FSecureForm->addRow(QStringLiteral("Note"), FSecureNote);
    FSecureMethod = new QComboBox(FSecureGroup);
    FillSavingsCombo<TRetireActRMDSecureActDistMethod>(FSecureMethod, RetireActRMDSecureActDistMethodText, 3);
    FSecureForm->addRow(QStringLiteral("Distribution Method"), FSecureMethod);
    auto* gridBox = new QWidget(FSecureGroup);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    FSecureGrid = new QTableWidget(0, 2, gridBox);
    FSecureGrid->setHorizontalHeaderLabels({QStringLiteral("Year"), QStringLiteral("% to Distribute")});
    FSecureGrid->verticalHeader()->hide();
    FSecureGrid->setColumnWidth(0, 54);
    FSecureGrid->setColumnWidth(1, 94);
    FSecureGrid->setTabKeyNavigation(true);
    FSecureGrid->setFixedWidth(54 + 94 + 2 * FSecureGrid->frameWidth() +
                               FSecureGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    gridLayout->addWidget(FSecureGrid);
    FSecureTotal = new QLabel(gridBox);
    FSecureTotal->setAlignment(Qt::AlignRight);
    gridLayout->addWidget(FSecureTotal);
    FSecureForm->addRow(gridBox);
    left->addWidget(FSecureGroup);
    FSecureTimer = new QTimer(this);
    FSecureTimer->setSingleShot(true);
    FSecureTimer->setInterval(10);

    FContribGroup = new QGroupBox(QStringLiteral("Contributions"), body);
    new QVBoxLayout(FContribGroup);
    left->addWidget(FContribGroup);
    left->addStretch(1);
    FContribsEditors = std::make_unique<TRetireActContribLayoutEditors>(this, QString(), FContribGroup, true, true,
                                                                       true);
    FContribsEditors->OnChanged = [this](TRetireActContribLayoutEditors*) { DoChanged(); };

    // Center: transfer request, taxation, notes, retirement distributions.
    FTransferGroup = NewSavingsGroup(QStringLiteral("Account Transfer Request"), body, FTransferForm);
    FTransferMethod = new QComboBox(FTransferGroup);
    for (const char* t : {"No Transfers", "Full Balance", "Percentage", "Specific Balance", "Leave Specific Balance"})
        FTransferMethod->addItem(QString::fromLatin1(t), FTransferMethod->count());
    FTransferForm->addRow(QStringLiteral("Method"), FTransferMethod);
    FTransferSources = new QListWidget(FTransferGroup);
    FTransferSources->setMaximumHeight(80);
    FTransferForm->addRow(QStringLiteral("From Account(s)"), FTransferSources);
    FSingleSource = new QLabel(FTransferGroup);
    FTransferForm->addRow(QStringLiteral("Transfer From Account"), FSingleSource);
    FTransferOccurs = new QComboBox(FTransferGroup);
    FillSavingsCombo<TTxTiming>(FTransferOccurs, TxTimingText, 2);
    FTransferForm->addRow(QStringLiteral("Occurs"), FTransferOccurs);
    FTransferOccursRetire = new QLabel(QStringLiteral("Owner's Retirement"), FTransferGroup);
    FTransferForm->addRow(QStringLiteral("Occurs"), FTransferOccursRetire);
    FTransferDollar = SavingsMoneyEdit(FTransferGroup, 99999999, 0, false);
    FTransferForm->addRow(QStringLiteral("Balance to Transfer"), FTransferDollar);
    FTransferPercent = SavingsMoneyEdit(FTransferGroup, 100, 2, true);
    FTransferForm->addRow(QStringLiteral("Transfer Percentage"), FTransferPercent);
    FBalanceTransferred = new QLabel(FTransferGroup);
    FTransferForm->addRow(QStringLiteral("Balance Transferred"), FBalanceTransferred);
    FTaxGroup = NewSavingsGroup(QStringLiteral("Taxation"), body, FTaxForm);
    FTaxMethod = new QComboBox(FTaxGroup);
    FillSavingsCombo<TRetireSavingsTaxBasis>(FTaxMethod, RetireSavingsTaxBasisText, 4);
    FTaxForm->addRow(QStringLiteral("Tax Method"), FTaxMethod);
    FTaxedAs = new QComboBox(FTaxGroup);
    FillSavingsCombo<TAccountIncomeTaxedMethod>(FTaxedAs, AccountIncomeTaxedMethodText, 2);
    FTaxForm->addRow(QStringLiteral("Taxed As"), FTaxedAs);
    FCostBasis = SavingsMoneyEdit(FTaxGroup, 999999999, 0, false);
    FTaxForm->addRow(QStringLiteral("Cost Basis"), FCostBasis);
    FTaxWiseTransferGroup = NewSavingsGroup(QStringLiteral("End of Year Transfer of Funds"), body, FTaxWiseTransferForm);
    FTransferFunds = new QCheckBox(QStringLiteral("Transfer Funds to Different Account During Retirement"),
                                   FTaxWiseTransferGroup);
    FTaxWiseTransferForm->addRow(FTransferFunds);
    FTransferStartAge = new QSpinBox(FTaxWiseTransferGroup);
    FTransferStartAge->setRange(40, 85);
    FTaxWiseTransferForm->addRow(QStringLiteral("Transfer Start Age"), FTransferStartAge);
    FTransferYears = new QSpinBox(FTaxWiseTransferGroup);
    FTransferYears->setRange(1, 99);
    FTaxWiseTransferForm->addRow(QStringLiteral("Years to Make Transfer"), FTransferYears);
    FTaxTransferValueMethod = new QComboBox(FTaxWiseTransferGroup);
    for (const char* t : {"Dollar Value per Year", "Tax Bracket Limit", "Annual Minimum Distribution"})
        FTaxTransferValueMethod->addItem(QString::fromLatin1(t), FTaxTransferValueMethod->count());
    FTaxWiseTransferForm->addRow(QStringLiteral("Transfer Method"), FTaxTransferValueMethod);
    FTransferHighBracket = SavingsMoneyEdit(FTaxWiseTransferGroup, 100, 2, true);
    FTransferHighBracket->setMinimum(1);
    FTaxWiseTransferForm->addRow(QStringLiteral("Maximum Tax Bracket"), FTransferHighBracket);
    FTransferValue = SavingsMoneyEdit(FTaxWiseTransferGroup, 99999999, 0, false);
    FTransferValue->setMinimum(1);
    FTaxWiseTransferForm->addRow(QStringLiteral("Annual Transfer Value"), FTransferValue);
    QFormLayout* increaseForm = nullptr;
    FTransferIncreaseGroup = NewSavingsGroup(QStringLiteral("Increase in Transfer"), FTaxWiseTransferGroup, increaseForm);
    FTransferIncreaseBefore = SavingsMoneyEdit(FTransferIncreaseGroup, 100, 2, true);
    increaseForm->addRow(QStringLiteral("Before Transfer"), FTransferIncreaseBefore);
    FTransferIncreaseDuring = SavingsMoneyEdit(FTransferIncreaseGroup, 100, 2, true);
    increaseForm->addRow(QStringLiteral("During Transfer"), FTransferIncreaseDuring);
    FTaxWiseTransferForm->addRow(FTransferIncreaseGroup);
    FTransferTarget = new QComboBox(FTaxWiseTransferGroup);
    FTransferTarget->setMinimumWidth(150);
    FTaxWiseTransferForm->addRow(QStringLiteral("Target Account"), FTransferTarget);
    auto* topRight = new QHBoxLayout;
    topRight->addWidget(FTransferGroup, 0, Qt::AlignTop);
    auto* rightInput = new QVBoxLayout;
    rightInput->addWidget(FTaxGroup);
    rightInput->addWidget(FTaxWiseTransferGroup);
    rightInput->addStretch(1);
    topRight->addLayout(rightInput);
    center->addLayout(topRight);
    FTransferNotes = new QLabel(body);
    FTransferNotes->setWordWrap(true);
    center->addWidget(FTransferNotes);

    FDistGroup = NewSavingsGroup(QStringLiteral("Retirement Distributions"), body, FDistForm);
    FRetireValue = new QLabel(FDistGroup);
    FDistForm->addRow(QStringLiteral("Estimated Value at Retirement"), FRetireValue);
    FPayoutMethod = new QComboBox(FDistGroup);
    FDistForm->addRow(QStringLiteral("Distribution Method"), FPayoutMethod);
    FImposedPayoutMethod = new QLabel(FDistGroup);
    FDistForm->addRow(QStringLiteral("Distribution Method"), FImposedPayoutMethod);
    FPayoutPercent = SavingsMoneyEdit(FDistGroup, 100, 4, true);
    FDistForm->addRow(QStringLiteral("Payout Percent"), FPayoutPercent);
    FPayoutDollar = SavingsMoneyEdit(FDistGroup, 999999, 0, false);
    FDistForm->addRow(QStringLiteral("Monthly Distribution Value"), FPayoutDollar);
    FPayoutROR = SavingsMoneyEdit(FDistGroup, 12, 4, true);
    FDistForm->addRow(QStringLiteral("Rate of Return"), FPayoutROR);
    FImposedPayoutROR = new QLabel(FDistGroup);
    FDistForm->addRow(QStringLiteral("Rate of Return"), FImposedPayoutROR);
    FAnnuityReduceMethod = new QComboBox(FDistGroup);
    FillSavingsCombo<TAnnuitySurvivorReduceMethod>(FAnnuityReduceMethod, AnnuitySurvivorReduceMethodShortText, 3);
    FDistForm->addRow(QStringLiteral("Annuity Reduction Method"), FAnnuityReduceMethod);
    FAnnuitySurvivorReduce = SavingsMoneyEdit(FDistGroup, 100, 4, true);
    FDistForm->addRow(QStringLiteral("Reduction on First Death"), FAnnuitySurvivorReduce);
    FDistStart = new QComboBox(FDistGroup);
    FillSavingsCombo<TSavingsDistStartMethods>(FDistStart, SavingsDistStartMethodsText, 5);
    FDistForm->addRow(QStringLiteral("Distribution Start Method"), FDistStart);
    FDistStartValue = SavingsMoneyEdit(FDistGroup, 120, 2, false);
    FDistStartValue->setPrefix(QString());
    FDistForm->addRow(QStringLiteral("Owner's Age"), FDistStartValue);
    FDistStartDate = new TZARQCalendarDateEdit(FDistGroup);
    FDistStartDate->setCalendarPopup(true);
    FDistStartDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    FDistForm->addRow(QStringLiteral("Start Date"), FDistStartDate);
    FTaxWiseDistGroup = NewSavingsGroup(QStringLiteral("Tax Wise Prompts"), FDistGroup, FTaxWiseDistForm);
    FTaxWiseDistMethod = new QComboBox(FTaxWiseDistGroup);
    FillSavingsCombo<TRetireTaxTierInclusion>(FTaxWiseDistMethod, RetireTaxTierInclusionText, 6);
    FTaxWiseDistForm->addRow(QStringLiteral("Tax-Bracket Inclusion"), FTaxWiseDistMethod);
    FTaxWiseDistTierCount = new QSpinBox(FTaxWiseDistGroup);
    FTaxWiseDistTierCount->setRange(1, 10);
    FTaxWiseDistForm->addRow(QStringLiteral("Tax-Bracket Count"), FTaxWiseDistTierCount);
    FTaxWiseDistValue = SavingsMoneyEdit(FTaxWiseDistGroup, 100, 0, true);
    FTaxWiseDistForm->addRow(QStringLiteral("Tax-Bracket Value"), FTaxWiseDistValue);
    FTaxWiseDistPriority = new QComboBox(FTaxWiseDistGroup);
    FillSavingsCombo<TDistTaxTierPriority>(FTaxWiseDistPriority, DistTaxTierPriorityText, 2);
    FTaxWiseDistForm->addRow(QStringLiteral("Tax-Bracket Priority"), FTaxWiseDistPriority);
    FDistForm->addRow(FTaxWiseDistGroup);
    center->addWidget(FDistGroup);
    center->addStretch(1);

    // Commits: combos and checks at once, number editors when left changed.
    auto changed = [this] {
        if (!Loading())
            DoChanged();
    };
    for (QComboBox* c : {FOwner, FGlidePath, FRMDMethod, FSecureStart, FSecureMethod, FPayoutMethod, FTaxMethod,
                         FTaxedAs, FTransferMethod, FTransferOccurs, FAnnuityReduceMethod, FTaxWiseDistMethod,
                         FTaxWiseDistPriority, FTaxTransferValueMethod, FTransferTarget})
        connect(c, &QComboBox::activated, this, changed);
    for (QCheckBox* c : {FActive, FUsesGlidePath, FSecureOwnerPastRBD, FTransferFunds})
        connect(c, &QCheckBox::clicked, this, changed);
    for (QDoubleSpinBox* e : {FBalance, FAccumROR, FPayoutPercent, FPayoutDollar, FPayoutROR, FDistStartValue,
                              FCostBasis, FTransferDollar, FTransferPercent, FAnnuitySurvivorReduce, FTaxWiseDistValue,
                              FTransferHighBracket, FTransferValue, FTransferIncreaseBefore, FTransferIncreaseDuring}) {
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
            if (Loading() || e->property("committed").toDouble() == e->value())
                return;
            e->setProperty("committed", e->value());
            DoChanged();
        });
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
            if (Loading())
                e->setProperty("committed", e->value());
        });
    }
    connect(FDistStartDate, &QDateEdit::editingFinished, this, changed);
    connect(FYearInherited, &QSpinBox::valueChanged, this, [this] {
        if (!Loading())
            DoChanged();
    });
    for (QSpinBox* e : {FTaxWiseDistTierCount, FTransferStartAge, FTransferYears})
        connect(e, &QSpinBox::valueChanged, this, [this] {
            if (!Loading())
                DoChanged();
        });
    connect(FTransferSources, &QListWidget::itemChanged, this, changed);
    connect(FDistStart, &QComboBox::activated, this, [this] {
        if (!Loading())
            ChooseDistStartMethod(static_cast<TSavingsDistStartMethods>(SavingsComboValue(FDistStart, 5)));
    });
    connect(gpEdit, &QPushButton::clicked, this, [this] { EditGlidePaths(); });
    connect(FSecureGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* aItem) {
        if (Loading() || aItem->column() != 1)
            return;
        bool ok = false;
        const double v = aItem->text().toDouble(&ok);
        if (ok && !EditSecureShare(aItem->row(), v)) {
            TCFELoadingGuard g(FLoading);
            aItem->setText(aItem->data(Qt::UserRole).toString());
        }
    });
    connect(FSecureTimer, &QTimer::timeout, this, [this] { DoChanged(); });
}

bool TframePenCashFlowSavings::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGlidePath && IsEditSetupKey(*aEvent)) {
        EditGlidePaths();
        return true;
    }
    return TframeBaseCFE::eventFilter(aWatched, aEvent);
}

QString TframePenCashFlowSavings::GetHeaderText() const
{
    return QStringLiteral("Enter all existing retirement savings accounts that the client and spouse (if relevant) "
                          "currently have.");
}

TSavingsAct* TframePenCashFlowSavings::Account() const
{
    return FRetireCalcs.SavingsActs().ByID(FAccountID);
}

TSavingsAct& TframePenCashFlowSavings::UserEntry(TSavingsAct& aLive)
{
    // A copy outside the analysis (no manager, no person), so that no setting reaches it.
    TUserEntry& e = FUserEntries[aLive.ActID()];
    if (!e.List || e.Live != &aLive) {
        e.Live = &aLive;
        e.List = std::make_unique<TSavingsActs>(nullptr);
        TSavingsAct* copy = e.List->AddNew(aLive.ActID());
        copy->Assign(aLive);
        copy->SetPerson(nullptr);
    }
    return *e.List->ByID(aLive.ActID());
}

TdmSavingsActs TframePenCashFlowSavings::Store() const
{
    TdmSavingsActs store(FPenData->ClientDB(), nullptr, EditorMode() == aemAdvanced);
    TdmFedPenData* data = FPenData;
    store.CurrentClientID = [data] { return data->ClientID(); };
    return store;
}

// ---- small answers -----------------------------------------------------------------

TClientSpouse TframePenCashFlowSavings::GetActOwner() const
{
    return FRetireCalcs.HasSpouse() ? static_cast<TClientSpouse>(FOwner->currentData().toInt()) : csClient;
}

TRetirePersonBase* TframePenCashFlowSavings::OwnerPerson() const
{
    return GetActOwner() == csSpouse ? static_cast<TRetirePersonBase*>(&FRetireCalcs.Spouse())
                                     : static_cast<TRetirePersonBase*>(&FRetireCalcs.Client());
}

bool TframePenCashFlowSavings::IsActActive() const
{
    return !(EditorMode() == aemAdvanced && !FActive->isChecked());
}

int TframePenCashFlowSavings::GetYearInherited() const
{
    return FYearInherited->value() > 0 ? FYearInherited->value() : FCurrYear;
}

bool TframePenCashFlowSavings::UsesSecureActRules() const
{
    return SavingsRules::UsesSecureActRules(SavingsComboValue(FRMDMethod, 3) == 2, GetYearInherited(), FCurrYear);
}

TRetirePayoutMethod TframePenCashFlowSavings::GetPayoutMethod(bool aUserEntry) const
{
    const TRetireCalcSettings& s = FRetireCalcs.Settings();
    if (aUserEntry || !s.UseDefaultPayoutMethod)
        return static_cast<TRetirePayoutMethod>(SavingsComboValue(FPayoutMethod, TEnumTraits<TRetirePayoutMethod>::Count));
    return s.DefaultPayoutMethod;
}

TSavingsDistStartMethods TframePenCashFlowSavings::GetDistStartMethod() const
{
    if (GetPayoutMethod(false) == rpmAnnuitize)
        return sdsmAtRetirement;
    return static_cast<TSavingsDistStartMethods>(SavingsComboValue(FDistStart, 5));
}

bool TframePenCashFlowSavings::GetGlidePathPayoutROR(double& aRate) const
{
    const TRetireCalcSettings& s = FRetireCalcs.Settings();
    const bool allowed = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).AllowGlidePaths;
    if (!allowed || !(s.UsesMasterGlidePath() || FUsesGlidePath->isChecked()) || GetPayoutMethod(false) == rpmAnnuitize)
        return false;
    const int id = s.UsesMasterGlidePath() ? s.MasterGlidePathID()
                                           : (FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0);
    const TGlidePath* path = FRetireCalcs.GlidePaths().ByID(id);
    if (!path)
        path = GlidePathModelSource()().ByID(id);
    if (!path || !path->IncludesRetireROR())
        return false;
    aRate = path->RetireROR();
    return true;
}

bool TframePenCashFlowSavings::AllowRetireTransfer() const
{
    // Transfers at retirement are not offered while the analysis applies taxes.
    return FRetireCalcs.Settings().TaxMethod() == rtmNone && FRetireCalcs.SavingsActs().Count() > 0;
}

quint8 TframePenCashFlowSavings::GetRetireTransferMethod(bool aStorage) const
{
    if (aStorage && !AllowRetireTransfer())
        return txwmNone;
    return static_cast<quint8>(SavingsComboValue(FTransferMethod, 5));
}

QList<TSavingsAct*> TframePenCashFlowSavings::TransferCandidates() const
{
    QList<TSavingsAct*> out;
    const TClientSpouse owner = GetActOwner();
    for (TSavingsAct* a : FRetireCalcs.SavingsActs())
        if (a->ActID() != FAccountID && a->Owner() == owner)
            out << a;
    return out;
}

QStringList TframePenCashFlowSavings::GetTransferSourceNames() const
{
    QStringList names;
    const QList<TSavingsAct*> candidates = TransferCandidates();
    for (int i = 0; i < FTransferSources->count(); ++i) {
        QListWidgetItem* item = FTransferSources->item(i);
        const QString name = item->data(Qt::UserRole).toString();
        const bool chosen = FTransferSources->count() == 1 || item->checkState() == Qt::Checked;
        const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                           [&](TSavingsAct* a) { return a->UniqueName() == name; });
        if (chosen && candidate)
            names << name;
    }
    return names;
}

void TframePenCashFlowSavings::FillTransferSources()
{
    QStringList checked;
    for (int i = 0; i < FTransferSources->count(); ++i)
        if (FTransferSources->item(i)->checkState() == Qt::Checked)
            checked << FTransferSources->item(i)->data(Qt::UserRole).toString();
    TCFELoadingGuard g(FLoading);
    FTransferSources->clear();
    for (TSavingsAct* a : TransferCandidates()) {
        auto* item = new QListWidgetItem(a->Name(), FTransferSources);
        item->setData(Qt::UserRole, a->UniqueName());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(a->UniqueName()) ? Qt::Checked : Qt::Unchecked);
    }
}

bool TframePenCashFlowSavings::ShowTaxWiseOptions() const
{
    return EditorMode() == aemAdvanced && FRetireCalcs.Settings().TaxMethod() == rtmTaxWise;
}

void TframePenCashFlowSavings::FillTransferTargets()
{
    // Accounts that can take an end-of-year transfer: Roth plan accounts, the side
    // fund and savings accounts taxed otherwise than fully; never the shown account.
    TCFELoadingGuard g(FLoading);
    QString chosen = FTransferTarget->currentData().toString();
    if (chosen.isEmpty() && FTransferTarget->count() > 0)
        chosen = FTransferTarget->itemData(0).toString();
    const TSavingsAct* shown = Account();
    FTransferTarget->clear();
    const TRetireAccounts& all = FRetireCalcs.ActMgr().Accounts();
    for (int i = 0; i < all.Count(); ++i) {
        TRetireAccount* a = all.Items(i);
        if (!a || a == shown)
            continue;
        const auto* savings = dynamic_cast<const TSavingsAct*>(a);
        const bool target = savings ? savings->TaxMethod() != rstbFullyTaxable
                                    : dynamic_cast<const TDCRothAccount*>(a) || dynamic_cast<const TRetireSideFundAct*>(a);
        if (target)
            FTransferTarget->addItem(a->Name(), a->InternalName());
    }
    FTransferTarget->setCurrentIndex(FTransferTarget->findData(chosen));
}

void TframePenCashFlowSavings::FillGlidePaths()
{
    TCFELoadingGuard g(FLoading);
    FillGlidePathCombo(*FGlidePath);
}

void TframePenCashFlowSavings::FillPayoutMethods()
{
    TCFELoadingGuard g(FLoading);
    const QVariant current = FPayoutMethod->currentData();
    FPayoutMethod->clear();
    const TRetirePayoutMethodSet offered = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"))
                                               .GetAvailablePayoutMethods(TRetirePayoutMethodSet{rpmTSPAnnuity});
    for (int i = 0; i < TEnumTraits<TRetirePayoutMethod>::Count; ++i) {
        const auto m = static_cast<TRetirePayoutMethod>(i);
        if (offered.Contains(m) && m != rpmMarketResponsive)
            FPayoutMethod->addItem(RetirePayoutMethodText[m], i);
    }
    if (current.isValid())
        FPayoutMethod->setCurrentIndex(FPayoutMethod->findData(current));
}

// ---- load and save -----------------------------------------------------------------

void TframePenCashFlowSavings::AssignActToControls(TSavingsAct* aAct)
{
    TCFELoadingGuard guard(FLoading);
    if (!aAct) {
        FAccountID = 0;
        FName->clear();
        FActive->setChecked(false);
        FBalance->setValue(0);
        FUsesGlidePath->setChecked(false);
        FAccumROR->setValue(0);
        FSecureGrid->setRowCount(0);
        FTransferSources->clear();
        FSingleSource->setText(QStringLiteral("N/A"));
        FContribsEditors->ClearValues();
        return;
    }
    // The adviser's own entries load; the live account may carry imposed values.
    const TSavingsAct& a = UserEntry(*aAct);
    FAccountID = aAct->ActID();
    FName->setText(aAct->Name());
    FActive->setChecked(EditorMode() != aemAdvanced || a.Active());
    SetSavingsCombo(FOwner, int(a.Owner()));
    FBalance->setValue(a.Balance().ToDouble());
    FUsesGlidePath->setChecked(a.UsesGlidePath());
    SetSavingsCombo(FGlidePath, a.GlidePathID());
    FAccumROR->setValue(a.PreRetireInt());

    TRetireActContribLayoutEditors& c = *FContribsEditors;
    c.SetLoading(true);
    c.Person = aAct->Person();
    c.SetMaxActBalanceCOLA(a.MaxActBalanceCOLA());
    c.SetContribPerYear(a.DepPerYear());
    c.SetLimitFundTypeID(a.ContribLimitClassID());
    c.SetContribMethod(a.DepType());
    c.SetContribValue(a.DepType() == radmDollar ? a.DepDollar().ToDouble() : a.DepPercent());
    c.SetChangeFutureContrib(a.ChangeContrib());
    const TContribChangeEvents& events = a.CustomContribChanges().Events();
    const TCashContribDepositInc* inc = nullptr;
    if (a.ChangeContrib()) {
        if (events.Count() == 1) {
            const TContribChangeEvent& e = events.Items(0);
            c.SetFutureContribMethod(e.ContribMethod());
            c.SetYearsBeforeChange(e.Years());
            c.SetFutureContribValue(e.ContribValue());
            inc = &e.IncInfo();
        }
    } else {
        c.SetFutureContribMethod(a.DepType());
        inc = &a.IncInfo();
        c.SetEventType(a.CustomContribChanges().ChangeEventType());
        c.AssignEvents(events);
    }
    if (inc) {
        c.SetAnnualIncMethod(inc->Method());
        c.SetAnnualIncValue(false, inc->IncPercent());
        c.SetAnnualIncValue(true, inc->IncDollar().ToDouble());
        c.SetAnnualIncPercentage(inc->IncPercentage());
        c.SetIncLimitMethod(inc->IncLimitMethod());
        c.SetIncYears(inc->IncYears());
        c.SetMaxIncValue(inc->MaxIncValue());
        c.SetHasMaxContrib(inc->HasMaxContrib());
        c.SetMaxContribValue(inc->MaxContrib());
    } else {
        c.SetAnnualIncMethod(sadimNone);
        c.SetAnnualIncValue(false, 0);
        c.SetAnnualIncValue(true, 0);
        c.SetAnnualIncPercentage(0);
        c.SetIncYears(3);
        c.SetHasMaxContrib(false);
    }
    c.SetLoading(false);

    // Transfer request.
    FillTransferSources();
    const TRetireActTxRequest& request = const_cast<TSavingsAct&>(a).GetRetireTransfer();
    SetSavingsCombo(FTransferMethod, request.Method());
    for (int i = 0; i < FTransferSources->count(); ++i) {
        QListWidgetItem* item = FTransferSources->item(i);
        item->setCheckState(request.SourceNames().contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                : Qt::Unchecked);
    }
    SetSavingsCombo(FTransferOccurs, int(request.Timing()));
    FTransferDollar->setValue(request.Dollar().ToDouble());
    FTransferPercent->setValue(request.Percent());

    // Inherited rules.
    SetSavingsCombo(FRMDMethod, a.RMDMethod());
    FYearInherited->setValue(a.RMDYearInherited() > 0 ? a.RMDYearInherited() : FCurrYear);
    SetSavingsCombo(FSecureStart, int(a.SecureActDistStartMethod()));
    SetSavingsCombo(FSecureMethod, int(a.SecureActDistMethod()));
    FSecureOwnerPastRBD->setChecked(a.SecureActOwnerPastRBD());
    TIntegerList& shares = const_cast<TSavingsAct&>(a).SecureActDistYears();
    FSecureGrid->setRowCount(shares.Count());
    for (int i = 0; i < shares.Count(); ++i) {
        auto* year = new QTableWidgetItem;
        year->setFlags(Qt::ItemIsEnabled);
        FSecureGrid->setItem(i, 0, year);
        auto* share = new QTableWidgetItem(QString::number(shares.Items(i)));
        share->setData(Qt::UserRole, share->text());
        FSecureGrid->setItem(i, 1, share);
    }
    FLastSecureActStartMethod = 255;

    // Payout, taxation, start.
    SetSavingsCombo(FPayoutMethod, int(a.PayoutMethod()));
    FPayoutROR->setMaximum(a.PayoutMethod() == rpmAnnuitize ? 50 : 12);
    FPayoutROR->setValue(const_cast<TSavingsAct&>(a).PayoutROR());
    FPayoutPercent->setValue(a.PayoutPercent());
    FPayoutDollar->setValue(a.PayoutDollar().ToDouble());
    SetSavingsCombo(FAnnuityReduceMethod, int(a.AnnuityReduceMethod()));
    FAnnuitySurvivorReduce->setValue(a.AnnuityReduceValue());
    SetSavingsCombo(FTaxWiseDistMethod, int(a.TaxDistModel()));
    const bool countModel = a.TaxDistModel() == rtdmHighestCount || a.TaxDistModel() == rdtmLowestCount;
    FTaxWiseDistTierCount->setValue(countModel ? static_cast<int>(a.TaxDistValue()) : 1);
    FTaxWiseDistValue->setValue(countModel ? 0 : a.TaxDistValue());
    SetSavingsCombo(FTaxWiseDistPriority, int(a.TaxTierPriorityMethod()));
    SetSavingsCombo(FTaxMethod, int(a.TaxMethod()));
    FCostBasis->setValue(a.TaxCostBasis().ToDouble());
    SetSavingsCombo(FTaxedAs, int(a.TaxModel()));
    SetSavingsCombo(FDistStart, int(a.DistStartMethod()));
    const TRetirePersonBase* person = aAct->Person();
    if (a.DistStartMethod() == sdsmDate) {
        FDistStartDate->setDate(DateTime::ToQDate(a.DistStartValue()));
        FDistStartValue->setValue(0);
    } else {
        if (person && person->RetireDate() > 0)
            FDistStartDate->setDate(DateTime::ToQDate(person->RetireDate()));
        FDistStartValue->setValue(a.DistStartValue());
    }
    // End-of-year transfer.
    FTransferFunds->setChecked(a.HasTaxTransfer());
    FTransferStartAge->setValue(a.TaxTransferStartAge());
    FTransferYears->setValue(a.TaxTransferYears());
    SetSavingsCombo(FTaxTransferValueMethod, a.TaxTransferMethod());
    FTransferHighBracket->setValue(a.TaxTransferBracket());
    FTransferValue->setValue(a.TaxTransferDollar().ToDouble());
    FTransferIncreaseBefore->setValue(a.TaxTransferPreTransIncrease());
    FTransferIncreaseDuring->setValue(a.TaxTransferTransIncrease());
    FillTransferTargets();
    FTransferTarget->setCurrentIndex(FTransferTarget->findData(a.TaxTransferTargetInternalName()));
}

void TframePenCashFlowSavings::AssignControlsToAct(TSavingsAct& aAct, bool aStorage)
{
    // The adviser's owner stays stored while the household has no spouse.
    if (FRetireCalcs.HasSpouse() || !aStorage)
        aAct.SetOwner(GetActOwner());
    aAct.SetName(FName->text());
    if (EditorMode() == aemAdvanced)
        aAct.SetActActive(IsActActive());
    aAct.SetBalance(Currency::FromDouble(FBalance->value()));
    aAct.SetUsesGlidePath(FUsesGlidePath->isChecked());
    aAct.SetGlidePathID(FGlidePath->currentData().isValid() ? FGlidePath->currentData().toInt() : 0);
    // An imposed default rate is the account's answer in memory; the adviser's rate is what is kept.
    aAct.SetPreRetireInt(FAccumROR->value());
    const int rmd = SavingsComboValue(FRMDMethod, 3);
    aAct.SetRMDMethod(rmd);
    if (aStorage || rmd == 2) {
        aAct.SetRMDYearInherited(GetYearInherited());
        aAct.SetSecureActDistStartMethod(static_cast<TRetireActRMDSecureActDistStartMethod>(SavingsComboValue(FSecureStart, 3)));
        aAct.SetSecureActDistMethod(static_cast<TRetireActRMDSecureActDistMethod>(SavingsComboValue(FSecureMethod, 3)));
        TIntegerList& shares = aAct.SecureActDistYears();
        shares.Clear();
        for (const std::optional<double>& s : SecureShares())
            shares.Add(static_cast<int>(std::lround(s.value_or(0))));
        aAct.SetSecureActOwnerPastRBD(FSecureOwnerPastRBD->isChecked());
    }

    TRetireActContribLayoutEditors& c = *FContribsEditors;
    const bool plan = InputMode() == cfeimPlanAndSavingsAnalysis;
    if (rmd == 2 && !aStorage) {
        // An inherited account takes no contributions; the entered ones stay stored.
        aAct.SetDepType(radmDollar);
        aAct.SetDepDollar(Currency());
        aAct.CustomContribChanges().Events().Clear();
    } else {
        aAct.SetDepType(c.ContribMethod());
        if (c.ContribMethod() != radmPercentOfPay)
            aAct.SetDepPerYear(c.ContribPerYear());
        aAct.SetDepPercent(c.ContribPercent());
        aAct.SetDepDollar(Currency::FromDouble(std::round(c.ContribDollar())));
        aAct.SetMaxActBalanceCOLA(c.MaxActBalanceCOLA());
        if (plan && !aStorage) {
            aAct.IncInfo().SetMethod(sadimNone);
            aAct.SetContribLimitClassID(0);
            aAct.CustomContribChanges().Events().Clear();
        } else if (!plan || aStorage) {
            aAct.SetChangeContrib(c.ChangeFutureContrib());
            TCashContribDepositInc* target = nullptr;
            if (c.ChangeFutureContrib()) {
                aAct.IncInfo().SetMethod(sadimCustomize);
                aAct.CustomContribChanges().SetChangeEventType(ccetYears);
                TContribChangeEvents& events = aAct.CustomContribChanges().Events();
                if (events.Count() != 1) {
                    events.Clear();
                    events.Add();
                }
                TContribChangeEvent& e = events.Items(0);
                e.SetYears(c.YearsBeforeChange());
                e.SetContribMethod(c.FutureContribMethod());
                e.SetContribValue(c.FutureContribValue());
                target = &e.IncInfo();
            } else if (c.AnnualIncMethod() != sadimCustomize) {
                target = &aAct.IncInfo();
            }
            if (c.AnnualIncMethod() == sadimCustomize && !c.ChangeFutureContrib()) {
                aAct.IncInfo().SetMethod(sadimCustomize);
                aAct.CustomContribChanges().SetPerson(aAct.Person());
                if (aAct.CustomContribChanges().Events().ListsDiffer(c.Events())) {
                    aAct.CustomContribChanges().SetChangeEventType(c.GetEventType());
                    aAct.CustomContribChanges().Events().Assign(c.Events());
                    aAct.CustomContribChanges().UpdateValues();
                    aAct.CustomContribChanges().Events().Sort();
                    aAct.Changed();
                }
            } else if (target) {
                target->SetMethod(c.AnnualIncMethod());
                target->SetIncPercent(c.AnnualIncValue(false));
                target->SetIncDollar(Currency::FromDouble(std::round(c.AnnualIncValue(true) * 100) / 100));
                target->SetIncPercentage(c.AnnualIncPercentage());
                target->SetIncLimitMethod(c.IncLimitMethod());
                target->SetIncYears(c.IncYears());
                target->SetMaxIncValue(c.MaxIncValue());
                target->SetHasMaxContrib(c.HasMaxContrib());
                target->SetMaxContrib(c.MaxContribValue());
            }
            aAct.SetContribLimitClassID(c.LimitFundTypeID());
        }
    }

    // Transfer request: the adviser's request stays stored when the analysis
    // applies taxes; the running account then makes no transfer.
    TRetireActTxRequest& request = aAct.GetRetireTransfer();
    if (AllowRetireTransfer() || aStorage) {
        request.SetMethod(static_cast<quint8>(SavingsComboValue(FTransferMethod, 5)));
        const QStringList names = GetTransferSourceNames();
        if (names.size() != request.SourceNames().size() ||
            std::any_of(request.SourceNames().begin(), request.SourceNames().end(),
                        [&](const QString& n) { return !names.contains(n); })) {
            request.SourceNames() = names;
            request.Changed();
        }
        const bool timing = !names.isEmpty();
        request.SetTiming(timing ? static_cast<TTxTiming>(SavingsComboValue(FTransferOccurs, 2)) : ttRetire);
        request.SetDollar(Currency::FromDouble(std::round(FTransferDollar->value())));
        request.SetPercent(FTransferPercent->value());
    } else {
        request.SetMethod(txwmNone);
    }

    // Payout: the stored method is the adviser's; the running one may be imposed.
    const TRetireCalcSettings& s = FRetireCalcs.Settings();
    aAct.SetPayoutMethod(GetPayoutMethod(aStorage));
    if (!aStorage && s.UseDefaultPayoutROR()) {
        aAct.SetPayoutROR(s.DefaultPayoutMethod == rpmAnnuitize ? FPayoutROR->value() : s.DefaultPayoutROR);
        aAct.SetPayoutPercent(s.DefaultPayoutPercent);
        aAct.SetPayoutDollar(Currency::FromDouble(std::round(s.DefaultPayoutDollar)));
    } else {
        aAct.SetPayoutROR(FPayoutROR->value());
        aAct.SetPayoutPercent(FPayoutPercent->value());
        aAct.SetPayoutDollar(Currency::FromDouble(std::round(FPayoutDollar->value())));
    }
    aAct.SetAnnuityReduceMethod(static_cast<TAnnuitySurvivorReduceMethod>(SavingsComboValue(FAnnuityReduceMethod, 3)));
    aAct.SetAnnuityReduceValue(std::clamp(FAnnuitySurvivorReduce->value(), 0.0, 100.0));
    if (aAct.PayoutMethod() != rpmAnnuitize && aAct.PayoutROR() > 12)
        aAct.SetPayoutROR(12);
    const auto tier = static_cast<TRetireTaxTierInclusion>(SavingsComboValue(FTaxWiseDistMethod, 6));
    aAct.SetTaxDistModel(tier);
    aAct.SetTaxDistValue(tier == rtdmHighestCount || tier == rdtmLowestCount ? FTaxWiseDistTierCount->value()
                                                                              : FTaxWiseDistValue->value());
    aAct.SetTaxTierPriorityMethod(static_cast<TDistTaxTierPriority>(SavingsComboValue(FTaxWiseDistPriority, 2)));
    aAct.SetTaxMethod(static_cast<TRetireSavingsTaxBasis>(SavingsComboValue(FTaxMethod, 4)));
    aAct.SetTaxModel(static_cast<TAccountIncomeTaxedMethod>(SavingsComboValue(FTaxedAs, 2)));
    aAct.SetTaxCostBasis(Currency::FromDouble(std::round(FCostBasis->value())));
    const TSavingsDistStartMethods start = GetDistStartMethod();
    aAct.SetDistStartMethod(start);
    if (start == sdsmDate)
        aAct.SetDistStartValue(FDistStartDate->date().isValid() ? DateTime::FromQDate(FDistStartDate->date())
                                                                : Clock::Today());
    else
        aAct.SetDistStartValue(FDistStartValue->value());
    // The transfer's values stay as they are while it is off or cannot be made; the
    // adviser's choice stays stored while tax-wise taxation is not in use.
    const bool tw = ShowTaxWiseOptions();
    const bool canTransfer = tw && aAct.PayoutMethod() != rpmAnnuitize && aAct.TaxMethod() != rstbNoTaxes;
    const bool transfer = FTransferFunds->isChecked() && (canTransfer || (aStorage && !tw));
    aAct.SetHasTaxTransfer(transfer);
    if (transfer) {
        aAct.SetTaxTransferStartAge(FTransferStartAge->value());
        aAct.SetTaxTransferYears(FTransferYears->value());
        aAct.SetTaxTransferMethod(static_cast<quint8>(SavingsComboValue(FTaxTransferValueMethod, 3)));
        aAct.SetTaxTransferBracket(FTransferHighBracket->value());
        aAct.SetTaxTransferDollar(Currency::FromDouble(std::round(FTransferValue->value())));
        aAct.SetTaxTransferPreTransIncrease(FTransferIncreaseBefore->value());
        aAct.SetTaxTransferTransIncrease(FTransferIncreaseDuring->value());
        aAct.SetTaxTransferTargetInternalName(FTransferTarget->currentData().toString());
    }
}

void TframePenCashFlowSavings::SaveChanges()
{
    TSavingsAct* act = Account();
    if (!act)
        return;
    TSavingsAct& mine = UserEntry(*act);
    AssignControlsToAct(mine, true);
    const int before = act->ActID();
    if (FPenData)
        Store().UpdateFullSavingsAct(mine);
    AssignControlsToAct(*act, false);
    if (mine.ActID() != before)
        FollowNewRow(*act, mine.ActID());
}

void TframePenCashFlowSavings::FollowNewRow(TSavingsAct& aLive, int aNewID)
{
    // The row was gone (another window or session deleted it) and the save
    // put the account in a new one: the analysis, this page and its list
    // name the account by that row's key from now on.
    const int oldID = aLive.ActID();
    const QString oldInternal = aLive.InternalName();
    const QString oldUnique = aLive.UniqueName();
    auto entry = FUserEntries.extract(oldID);
    aLive.SetActID(aNewID);
    if (!entry.empty()) {
        entry.key() = aNewID;
        FUserEntries.insert(std::move(entry));
    }
    if (FAccountID == oldID)
        FAccountID = aNewID;
    RenameReferences(aLive, oldInternal, oldUnique);
    // The scenarios name it by its key: those stored, and the editor's own once it has read them.
    if (FPenData)
        TGapScenarioList::ChangeSavingsActID(FPenData->Settings(), oldID, aNewID);
    if (OnSavingsActIDChanged)
        OnSavingsActIDChanged(this, oldID, aNewID);
    FRetireCalcs.DataChanged();
    DoAccountListChanged(aNewID);
}

namespace {

// Replaces aOld by aNew in aNames (the names are compared without case); true when one was.
bool RenameIn(QStringList& aNames, const QString& aOld, const QString& aNew)
{
    bool renamed = false;
    for (QString& name : aNames)
        if (QString::compare(name, aOld, Qt::CaseInsensitive) == 0) {
            name = aNew;
            renamed = true;
        }
    return renamed;
}

} // namespace

void TframePenCashFlowSavings::RenameReferences(const TSavingsAct& aMoved, const QString& aOldInternal,
                                                const QString& aOldUnique)
{
    const QString newInternal = aMoved.InternalName();
    const QString newUnique = aMoved.UniqueName();
    // The custom distribution orders name accounts by their internal names;
    // a name they no longer find would rank the account ahead of all others.
    TRetireActDistMgr& dist = FRetireCalcs.RetireValues().DistMgr();
    bool orders = false;
    TRetireDateActPriorties& neutral = dist.TaxNeutral().Years();
    for (int i = 0; i < neutral.Count(); ++i)
        orders |= RenameIn(neutral.Items(i).Acts(), aOldInternal, newInternal);
    TTaxWiseTaxBracketYears& brackets = dist.TaxWise().ActBracket().Years();
    for (int i = 0; i < brackets.Count(); ++i)
        orders |= RenameIn(brackets.Items(i).Acts(), aOldInternal, newInternal);
    if (orders)
        dist.DoChanged();
    // The other savings accounts' rows name it as their tax transfer's
    // target and as a source of their retirement transfer: they are stored
    // again (their entries first, before the analysis' copies change).
    std::vector<std::pair<TSavingsAct*, int>> alsoMoved;
    for (TSavingsAct* a : FRetireCalcs.SavingsActs()) {
        if (a == &aMoved)
            continue;
        TSavingsAct& mine = UserEntry(*a);
        bool stored = false;
        if (QString::compare(mine.TaxTransferTargetInternalName(), aOldInternal, Qt::CaseInsensitive) == 0) {
            mine.SetTaxTransferTargetInternalName(newInternal);
            stored = true;
        }
        if (RenameIn(mine.GetRetireTransfer().SourceNames(), aOldUnique, newUnique))
            stored = true;
        TRetireActTxRequest& request = a->GetRetireTransfer();
        if (RenameIn(request.SourceNames(), aOldUnique, newUnique))
            request.Changed();
        if (stored && FPenData) {
            Store().UpdateFullSavingsAct(mine);
            // Its row was gone too: it follows its own new row once this one is done.
            if (mine.ActID() != a->ActID())
                alsoMoved.emplace_back(a, mine.ActID());
        }
    }
    // Tax transfers into it from any account of the analysis (a plan's payout too).
    for (TRetireAccount* a : FRetireCalcs.ActMgr().Accounts())
        if (QString::compare(a->TaxTransferTargetInternalName(), aOldInternal, Qt::CaseInsensitive) == 0)
            a->SetTaxTransferTargetInternalName(newInternal);
    if (FPenData)
        RenameInBuckets(FPenData->RetireAllocActs(), aOldUnique, newUnique);
    RenameInESOPs(aOldUnique, newUnique);
    // A plan's payout transfer names its target in the person's row.
    if (dmMasterAssigned())
        for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
            TFBDataSet& person = dmMaster().GetCSDataset(static_cast<TClientSpouse>(cs));
            const TFBField* target = person.Active() && !person.IsEmpty() ? person.FindField(QStringLiteral("DCTargetAct"))
                                                                          : nullptr;
            if (target && !target->IsNull() &&
                QString::compare(target->AsString(), aOldInternal, Qt::CaseInsensitive) == 0)
                TFieldLinks::WriteIfDiffers(&person, QStringLiteral("DCTargetAct"), TFBValue::FromString(newInternal));
        }
    for (const auto& [act, id] : alsoMoved)
        FollowNewRow(*act, id);
}

void TframePenCashFlowSavings::RenameInESOPs(const QString& aOldUnique, const QString& aNewUnique)
{
    // Each person's ESOP keeps its deposit account's unique name: in the
    // stored section, the page's record and the person's ESOP account.
    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        if (FPenData)
            TESOPHoldStore(FPenData->ClientDB()).RenameDepositAct(FPenData->ClientID(), cs, aOldUnique, aNewUnique);
        TESOPHoldActData& hold = TframeESOPs::Hold(cs);
        if (QString::compare(hold.DepositActUniqueName(), aOldUnique, Qt::CaseInsensitive) == 0)
            hold.SetDepositActUniqueName(aNewUnique);
        hold.RenameStoredDepositAct(aOldUnique, aNewUnique);
        TRetirePerson& person = FRetireCalcs.Persons(cs);
        if (person.PensionActType() != pptDC || !person.DCAct())
            continue;
        TESOPActData& data = person.DCAct()->ESOPAct().Data();
        if (QString::compare(data.DepositActUniqueName(), aOldUnique, Qt::CaseInsensitive) == 0)
            data.SetDepositActUniqueName(aNewUnique);
    }
}

void TframePenCashFlowSavings::RenameInBuckets(TMemIniFile& aBuckets, const QString& aOldUnique,
                                               const QString& aNewUnique)
{
    // The bucket strategy's funding choices, order and availability name accounts by their unique names.
    for (const QString& section : {TAllocFundingLists::SecActsForAllocs, TAllocFundingLists::SecActAvailability})
        if (aBuckets.ValueExists(section, aOldUnique)) {
            const QString value = aBuckets.ReadString(section, aOldUnique, QString());
            aBuckets.DeleteKey(section, aOldUnique);
            aBuckets.WriteString(section, aNewUnique, value);
        }
    const QString& order = TAllocFundingLists::SecActAllocOrder;
    const int count = aBuckets.ReadInteger(order, QStringLiteral("Count"), 0);
    for (int j = 0; j < count; ++j) {
        const QString item = QStringLiteral("Item_%1").arg(j);
        if (QString::compare(aBuckets.ReadString(order, item, QString()), aOldUnique, Qt::CaseInsensitive) == 0)
            aBuckets.WriteString(order, item, aNewUnique);
    }
}

void TframePenCashFlowSavings::LoadAccount(int aAccountID)
{
    TCFELoadingGuard guard(FLoading);
    TSavingsAct* act = FRetireCalcs.SavingsActs().ByID(aAccountID);
    AssignActToControls(act);
    ShowNoAccount(!act);
    UpdateControls();
}

void TframePenCashFlowSavings::AddAccount()
{
    int id = 0;
    const QString name = GetNewAccountName();
    if (FPenData)
        Store().AddSavingsAct(FPenData->ClientID(), FRetireCalcs.SavingsActs(), name, id);
    else {
        for (TSavingsAct* a : FRetireCalcs.SavingsActs())
            id = std::max(id, a->ActID());
        FRetireCalcs.SavingsActs().AddNew(++id)->SetName(name);
    }
    DoAccountListChanged(id);
    FocusedActNameEditor();
}

void TframePenCashFlowSavings::RemoveTransfersInto(int aActID)
{
    TSavingsAct* gone = FRetireCalcs.SavingsActs().ByID(aActID);
    if (!gone)
        return;
    const QString goneName = gone->UniqueName();
    for (TSavingsAct* a : FRetireCalcs.SavingsActs()) {
        if (a == gone)
            continue;
        // Scheduled withdrawals into the account go; requests naming it as a source forget it.
        a->GetWithdrawals().RemoveTarget(gone);
        TRetireActTxRequest& request = a->GetRetireTransfer();
        if (!request.SourceNames().contains(goneName))
            continue;
        request.SourceNames().removeAll(goneName);
        request.Changed();
        TSavingsAct& mine = UserEntry(*a);
        mine.GetRetireTransfer().SourceNames().removeAll(goneName);
        if (FPenData)
            Store().UpdateFullSavingsAct(mine);
    }
}

void TframePenCashFlowSavings::DeleteAccount(int aActID)
{
    RemoveTransfersInto(aActID);
    if (FPenData)
        Store().DeleteSavingsAct(aActID);
    FUserEntries.erase(aActID);
    FRetireCalcs.SavingsActs().Delete(aActID);
    if (aActID == FAccountID)
        LoadAccount(0);
    DoAccountListChanged(0);
}

// ---- inherited rows --------------------------------------------------------------

QList<std::optional<double>> TframePenCashFlowSavings::SecureShares() const
{
    QList<std::optional<double>> out;
    for (int i = 0; i < FSecureGrid->rowCount(); ++i) {
        const QTableWidgetItem* item = FSecureGrid->item(i, 1);
        bool ok = false;
        const double v = item ? item->text().toDouble(&ok) : 0;
        out << (ok ? std::optional<double>(v) : std::nullopt);
    }
    return out;
}

bool TframePenCashFlowSavings::EditSecureShare(int aRow, double aValue)
{
    QList<std::optional<double>> shares = SecureShares();
    if (aRow < 0 || aRow >= shares.size())
        return false;
    shares[aRow] = aValue;
    if (aValue < 0 || aValue > 100 || !SavingsRules::SharesTotalAllowed(shares)) {
        const QString text = QStringLiteral("The percentages to distribute may not total more than 100%.");
        if (OnShowError)
            OnShowError(text);
        else
            QMessageBox::warning(this, QStringLiteral("Secure Act Distributions"), text);
        return false;
    }
    {
        TCFELoadingGuard g(FLoading);
        QTableWidgetItem* item = FSecureGrid->item(aRow, 1);
        if (!item)
            FSecureGrid->setItem(aRow, 1, item = new QTableWidgetItem);
        item->setText(QString::number(std::lround(aValue)));
        item->setData(Qt::UserRole, item->text());
    }
    FSecureTimer->start();
    return true;
}

void TframePenCashFlowSavings::UpdateRMDSecureActDist()
{
    const auto start = static_cast<TRetireActRMDSecureActDistStartMethod>(SavingsComboValue(FSecureStart, 3));
    const TRetirePersonBase* person = OwnerPerson();
    const int retireYear = person && person->RetireYear() > 0 ? person->RetireYear() : FCurrYear;
    const SavingsRules::TSecureActRows rows =
        SavingsRules::SecureActRows(start, GetYearInherited(), FCurrYear, retireYear);
    QList<std::optional<double>> shares = SecureShares();
    const bool anyEmpty = std::any_of(shares.begin(), shares.end(), [](const auto& s) { return !s; });
    if (FSecureGrid->rowCount() != rows.Count || int(start) != FLastSecureActStartMethod || anyEmpty) {
        TCFELoadingGuard g(FLoading);
        FLastSecureActStartMethod = int(start);
        shares.resize(rows.Count);
        const QList<int> whole = SavingsRules::WholeShares(SavingsRules::ProposedShares(shares));
        const QList<int> labels = rows.Labels();
        FSecureGrid->setRowCount(rows.Count);
        for (int i = 0; i < rows.Count; ++i) {
            auto* year = new QTableWidgetItem(QString::number(labels[i]));
            year->setFlags(Qt::ItemIsEnabled);
            year->setTextAlignment(Qt::AlignCenter);
            FSecureGrid->setItem(i, 0, year);
            auto* share = new QTableWidgetItem(QString::number(whole[i]));
            share->setData(Qt::UserRole, share->text());
            share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FSecureGrid->setItem(i, 1, share);
        }
    }
    double total = 0;
    for (const auto& s : SecureShares())
        total += s.value_or(0);
    FSecureTotal->setText(SavingsShareTotalText(total));
    const int shown = std::clamp(FSecureGrid->rowCount(), 3, 10);
    FSecureGrid->setFixedHeight(FSecureGrid->horizontalHeader()->sizeHint().height() +
                                shown * FSecureGrid->verticalHeader()->defaultSectionSize() + 4);
}

void TframePenCashFlowSavings::ChooseDistStartMethod(TSavingsDistStartMethods aMethod)
{
    {
        TCFELoadingGuard g(FLoading);
        SetSavingsCombo(FDistStart, int(aMethod));
        const TRetirePersonBase* o = OwnerPerson();
        switch (GetDistStartMethod()) {
        case sdsmDate:
            if (o && o->RetireDate() > 0)
                FDistStartDate->setDate(DateTime::ToQDate(SavingsRules::ProposedDistStartDate(o->RetireDate())));
            break;
        case sdsmOwnersAge:
            FDistStartValue->setValue(SavingsRules::ProposedDistStartValue(sdsmOwnersAge, o ? o->RetireAgeDbl() : 0));
            break;
        case sdsmYearsAfterRetirement:
            FDistStartValue->setValue(SavingsRules::ProposedDistStartValue(sdsmYearsAfterRetirement, 0));
            break;
        default: break;
        }
    }
    DoChanged();
}

// ---- display ---------------------------------------------------------------------

void TframePenCashFlowSavings::UpdateControls()
{
    TSavingsAct* act = Account();
    if (!AllowUpdating() || !act)
        return;
    TCFELoadingGuard guard(FLoading);
    const TRetireCalcSettings& s = FRetireCalcs.Settings();
    const bool glideAllowed = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).AllowGlidePaths;
    const bool plan = InputMode() == cfeimPlanAndSavingsAnalysis;
    TSavingsPageShown v;
    FContribGroup->parentWidget()->setEnabled(true);
    v.Owner = FRetireCalcs.HasSpouse();
    v.UsesGlidePath = glideAllowed && !s.UsesMasterGlidePath();
    v.GlidePath = v.UsesGlidePath && FUsesGlidePath->isChecked();
    v.AccumROR = !s.UsesMasterGlidePath() && !(FUsesGlidePath->isChecked() || plan || s.UseDefaultAccumROR);
    v.DefaultAccumROR = s.UseDefaultAccumROR && !v.GlidePath;
    const bool inherited = SavingsComboValue(FRMDMethod, 3) == 2;
    v.YearInherited = inherited;
    v.Contributions = !inherited;
    const bool r = UsesSecureActRules();
    const TRetirePayoutMethod m = GetPayoutMethod(false);
    v.InheritedNote = inherited && !r && m != rpmAnnuitize;
    v.SecureActNote = inherited && r && m != rpmAnnuitize;
    v.SecureAct = r;
    v.SecureActCustom = r && SavingsComboValue(FSecureMethod, 3) == rsadCustom;

    v.PayoutMethod = !plan && !s.UseDefaultPayoutMethod;
    v.ImposedPayoutMethod = !plan && s.UseDefaultPayoutMethod;
    double glideRate = 0;
    const bool glidePayout = GetGlidePathPayoutROR(glideRate);
    const bool ud = s.UseDefaultPayoutROR();
    v.PayoutROR = !plan && !glidePayout && !ud;
    v.ImposedPayoutROR = !plan && (glidePayout || ud);
    v.PayoutPercent = !plan && !ud && m == rpmPercentOfAct;
    v.PayoutDollar = !plan && !ud && (m == rpmDollarFlat || m == rpmDollarCOLA);
    v.DistStart = !r;
    const TSavingsDistStartMethods d = GetDistStartMethod();
    v.DistStartDate = v.DistStart && d == sdsmDate;
    v.DistStartValue = v.DistStart && (d == sdsmOwnersAge || d == sdsmYearsAfterRetirement);
    const auto tax = static_cast<TRetireSavingsTaxBasis>(SavingsComboValue(FTaxMethod, 4));
    v.Taxation = s.TaxMethod() != rtmNone;
    v.CostBasis = tax == rstbAboveCost || tax == rstbAboveCostsAndDep;
    const bool tw = ShowTaxWiseOptions();
    v.TaxedAs = tw && tax != rstbNoTaxes;
    v.TaxWiseDist = tw && FRetireCalcs.RetireValues().DistMgr().TaxWise().DistMethod() == twdcActBracket;
    v.TaxWiseTransfer = tw;
    if (tw) {
        const bool asNeeded = m == rpmAsNeeded;
        const auto tier = static_cast<TRetireTaxTierInclusion>(SavingsComboValue(FTaxWiseDistMethod, 6));
        v.TaxWiseDistMethodEnabled = asNeeded;
        v.TaxWiseDistTierCount = tier == rtdmHighestCount || tier == rdtmLowestCount;
        v.TaxWiseDistTierValue = tier == rtdmTiersAtAbove || tier == rtdmTiersAtBelow;
        v.TaxWiseDistPriority = !asNeeded;
        v.TransferFundsEnabled = m != rpmAnnuitize && tax != rstbNoTaxes;
        const bool e = v.TransferFundsEnabled && FTransferFunds->isChecked();
        v.TransferEditorsEnabled = e;
        const bool bracket = SavingsComboValue(FTaxTransferValueMethod, 3) == 1;
        v.TransferHighBracket = bracket;
        v.TransferValue = !bracket;
        v.TransferHighBracketEnabled = e && bracket;
        v.TransferValueEnabled = e && !bracket;
        FillTransferTargets();
        v.TransferTargetEnabled = e && FTransferTarget->count() > 0;
    }
    v.AnnuityReduceMethod = v.PayoutROR && m == rpmAnnuitize && FRetireCalcs.HasSpouse();
    const auto reduce = static_cast<TAnnuitySurvivorReduceMethod>(SavingsComboValue(FAnnuityReduceMethod, 3));
    v.AnnuitySurvivorReduceValue = v.AnnuityReduceMethod && reduce != asrmNone;
    v.SecureActOwnerPastRBD = r;

    v.RetireTransfer = AllowRetireTransfer();
    if (v.RetireTransfer) {
        const quint8 t = GetRetireTransferMethod(false);
        if (FTransferSources->count() != TransferCandidates().size())
            FillTransferSources();
        const int n = FTransferSources->count();
        v.TransferSources = t != txwmNone && n != 1;
        v.SingleTransferSource = t != txwmNone && n == 1;
        if (n == 1)
            FSingleSource->setText(FTransferSources->item(0)->text());
        const bool occurs = !GetTransferSourceNames().isEmpty();
        v.TransferOccurs = t != txwmNone && occurs;
        v.TransferOccursRetire = t != txwmNone && !occurs;
        v.TransferDollar = t == txwmDollar || t == txwmLeaveBalance;
        v.TransferPercent = t == txwmPercent;
        FTransferSources->setEnabled(n > 0);
        v.BalanceTransferred = t != txwmNone;
        if (v.BalanceTransferred) {
            // What the transfers put into the account, once they have been worked out.
            if (act->Dirty())
                act->Calculate();
            FRetireCalcs.ActMgr().Transfers().EnsureTransfers(ttRetire);
            FBalanceTransferred->setText(QStringLiteral("$%L1").arg(act->GetDeposits().GetTotal().ToDouble(), 0, 'f', 0));
        }
        v.TransferNotes = act->GetWithdrawals().Count() > 0;
    }
    FShown = v;

    // Apply.
    FActive->setVisible(EditorMode() == aemAdvanced);
    FOwner->setEnabled(true);
    FOwner->setVisible(v.Owner);
    if (auto* label = qobject_cast<QFormLayout*>(FOwner->parentWidget()->layout()))
        Q_UNUSED(label);
    FInfoForm->setRowVisible(FUsesGlidePath, v.UsesGlidePath);
    FInfoForm->setRowVisible(FGlidePathRow, v.GlidePath);
    FInfoForm->setRowVisible(FAccumROR, v.AccumROR);
    FInfoForm->setRowVisible(FDefaultAccumROR, v.DefaultAccumROR);
    FDefaultAccumROR->setText(SavingsTrimmedPercent(s.DefaultAccumROR));
    FInfoForm->setRowVisible(FYearInherited, v.YearInherited);
    FInfoForm->setRowVisible(FInheritedNote, v.InheritedNote);
    FContribGroup->setVisible(v.Contributions);
    FSecureGroup->setVisible(v.SecureAct);
    FSecureForm->setRowVisible(FSecureNote, v.SecureActNote);
    FSecureForm->setRowVisible(FSecureGrid->parentWidget(), v.SecureActCustom);
    if (v.SecureActCustom)
        UpdateRMDSecureActDist();

    FDistForm->setRowVisible(FPayoutMethod, v.PayoutMethod);
    FDistForm->setRowVisible(FImposedPayoutMethod, v.ImposedPayoutMethod);
    FImposedPayoutMethod->setText(RetirePayoutMethodText[s.DefaultPayoutMethod]);
    FDistForm->setRowVisible(FPayoutROR, v.PayoutROR);
    if (auto* label = qobject_cast<QLabel*>(FDistForm->labelForField(FPayoutROR)))
        label->setText(m == rpmAnnuitize ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return"));
    FPayoutROR->setMaximum(m == rpmAnnuitize ? 50 : 12);
    FPayoutROR->setDecimals(m == rpmAnnuitize ? 2 : 4);
    FPayoutROR->setPrefix(m == rpmAnnuitize ? QStringLiteral("$") : QString());
    FPayoutROR->setSuffix(m == rpmAnnuitize ? QString() : QStringLiteral("%"));
    FDistForm->setRowVisible(FImposedPayoutROR, v.ImposedPayoutROR);
    FImposedPayoutROR->setText(SavingsTrimmedPercent(glidePayout ? glideRate : s.DefaultPayoutROR));
    FDistForm->setRowVisible(FPayoutPercent, v.PayoutPercent);
    FDistForm->setRowVisible(FPayoutDollar, v.PayoutDollar);
    FDistForm->setRowVisible(FDistStart, v.DistStart);
    FDistForm->setRowVisible(FDistStartDate, v.DistStartDate);
    FDistForm->setRowVisible(FDistStartValue, v.DistStartValue);
    if (auto* label = qobject_cast<QLabel*>(FDistForm->labelForField(FDistStartValue)))
        label->setText(d == sdsmOwnersAge ? QStringLiteral("Owner's Age") : QStringLiteral("Years After Retirement"));
    FDistStartValue->setRange(d == sdsmOwnersAge ? 40 : 0, d == sdsmOwnersAge ? 120 : 99);
    if (const TRetirePersonBase* o = OwnerPerson())
        FDistStartDate->setDateRange(DateTime::ToQDate(DateTime::IncMonth(o->DOB(), 480)),
                                     DateTime::ToQDate(DateTime::IncMonth(o->DOB(), 1440)));
    FTaxGroup->setVisible(v.Taxation);
    FTaxForm->setRowVisible(FCostBasis, v.CostBasis);
    FTaxForm->setRowVisible(FTaxedAs, v.TaxedAs);
    FTransferGroup->setVisible(v.RetireTransfer);
    FTransferForm->setRowVisible(FTransferSources, v.TransferSources);
    FTransferForm->setRowVisible(FSingleSource, v.SingleTransferSource);
    FTransferForm->setRowVisible(FTransferOccurs, v.TransferOccurs);
    FTransferForm->setRowVisible(FTransferOccursRetire, v.TransferOccursRetire);
    FTransferForm->setRowVisible(FTransferDollar, v.TransferDollar);
    if (auto* label = qobject_cast<QLabel*>(FTransferForm->labelForField(FTransferDollar)))
        label->setText(GetRetireTransferMethod(false) == txwmLeaveBalance ? QStringLiteral("Balance to Remain")
                                                                          : QStringLiteral("Balance to Transfer"));
    FTransferForm->setRowVisible(FTransferPercent, v.TransferPercent);
    FTransferForm->setRowVisible(FBalanceTransferred, v.BalanceTransferred);
    FTransferNotes->setVisible(v.TransferNotes);
    if (v.TransferNotes)
        FTransferNotes->setText(QStringLiteral("Transfer Notes: ") + act->GetWithdrawals().GetDescription());
    FSecureForm->setRowVisible(FSecureOwnerPastRBD, v.SecureActOwnerPastRBD);
    FDistForm->setRowVisible(FAnnuityReduceMethod, v.AnnuityReduceMethod);
    FDistForm->setRowVisible(FAnnuitySurvivorReduce, v.AnnuitySurvivorReduceValue);
    if (auto* label = qobject_cast<QLabel*>(FDistForm->labelForField(FAnnuitySurvivorReduce)))
        label->setText(AnnuitySurvivorReduceMethodText[static_cast<TAnnuitySurvivorReduceMethod>(
            SavingsComboValue(FAnnuityReduceMethod, 3))]);
    FDistForm->setRowVisible(FTaxWiseDistGroup, v.TaxWiseDist);
    FTaxWiseDistMethod->setEnabled(v.TaxWiseDistMethodEnabled);
    FTaxWiseDistForm->setRowVisible(FTaxWiseDistTierCount, v.TaxWiseDistTierCount);
    FTaxWiseDistTierCount->setEnabled(v.TaxWiseDistMethodEnabled);
    FTaxWiseDistForm->setRowVisible(FTaxWiseDistValue, v.TaxWiseDistTierValue);
    FTaxWiseDistValue->setEnabled(v.TaxWiseDistMethodEnabled);
    FTaxWiseDistForm->setRowVisible(FTaxWiseDistPriority, v.TaxWiseDistPriority);
    FTaxWiseTransferGroup->setVisible(v.TaxWiseTransfer);
    FTransferFunds->setEnabled(v.TransferFundsEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{FTransferStartAge, FTransferYears, FTaxTransferValueMethod})
        w->setEnabled(v.TransferEditorsEnabled);
    FTaxWiseTransferForm->setRowVisible(FTransferHighBracket, v.TransferHighBracket);
    FTaxWiseTransferForm->setRowVisible(FTransferValue, v.TransferValue);
    if (auto* label = qobject_cast<QLabel*>(FTaxWiseTransferForm->labelForField(FTransferValue)))
        label->setText(SavingsComboValue(FTaxTransferValueMethod, 3) == 2 ? QStringLiteral("Annual Minimum Distribution")
                                                                         : QStringLiteral("Annual Transfer Value"));
    FTransferHighBracket->setEnabled(v.TransferHighBracketEnabled);
    FTransferValue->setEnabled(v.TransferValueEnabled);
    FTransferIncreaseGroup->setEnabled(v.TransferValueEnabled);
    FTransferTarget->setEnabled(v.TransferTargetEnabled);

    // The estimated value at retirement, from the running account.
    const TRetirePersonBase* o = act->Person();
    QString value = QStringLiteral("N/A");
    if (o && o->RetireAgeDbl() > 0) {
        if (act->Dirty())
            act->Calculate();
        value = QStringLiteral("$%L1").arg(act->PreRetireValues().RetireBalance().ToDouble(), 0, 'f', 0);
    }
    if (FRetireValue->text() != value)
        FRetireValue->setText(value);
}

void TframePenCashFlowSavings::PayoutMethodsChanged()
{
    FillPayoutMethods();
    const TRetirePayoutMethodSet offered = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"))
                                               .GetAvailablePayoutMethods(TRetirePayoutMethodSet{rpmTSPAnnuity});
    if (offered.IsEmpty())
        return;
    const TRetirePayoutMethod fallback =
        Config().Get<TDefaultSetup>().GetGapPayoutMethod(TRetirePayoutMethodSet{rpmTSPAnnuity});
    // An account whose method is no longer offered takes the default one, in the analysis and stored.
    bool changed = false;
    for (TSavingsAct* a : FRetireCalcs.SavingsActs()) {
        TSavingsAct& mine = UserEntry(*a);
        if (offered.Contains(mine.PayoutMethod()))
            continue;
        mine.SetPayoutMethod(fallback);
        a->SetPayoutMethod(fallback);
        if (FPenData)
            Store().UpdateFullSavingsAct(mine);
        changed = true;
    }
    if (changed) {
        if (TSavingsAct* shown = Account())
            AssignActToControls(shown);
        DoChanged();
    }
}

void TframePenCashFlowSavings::SetupDataChanged(quint64 aData)
{
    TframeBaseCFE::SetupDataChanged(aData);
    if (TSetupChangedDataSet::FromBits(aData).Contains(scdRetirePayoutMethods))
        PayoutMethodsChanged();
    if (TSetupChangedDataSet::FromBits(aData).Contains(scdGlidePath)) {
        for (TSavingsAct* a : FRetireCalcs.SavingsActs())
            if (a->UsesGlidePath())
                a->Invalidate();
        FillGlidePaths();
        if (FUsesGlidePath->isChecked())
            UpdateControls();
    }
}

void TframePenCashFlowSavings::AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName)
{
    TSavingsAct* match = nullptr;
    for (TSavingsAct* a : FRetireCalcs.SavingsActs())
        if (QString::compare(a->UniqueName(), aActUniqueName, Qt::CaseInsensitive) == 0) {
            match = a;
            break;
        }
    if (!match || !(aAssignAll || TRetireSavingsSolutionSet::FromBits(aDataTypes).Contains(cvDCAccumROR)))
        return;
    if (FPenData)
        Store().UpdateContribValues(*match);
    // The solution's contributions are the adviser's now.
    FUserEntries.erase(match->ActID());
    if (match->ActID() == FAccountID)
        AssignActToControls(match);
}

void TframePenCashFlowSavings::SkinChanged()
{
    TframeBaseCFE::SkinChanged();
    FContribsEditors->InvalidateGrid();
}

void TframePenCashFlowSavings::ShowActAccumGrid()
{
    ShowActAccumGridFor(this, FRetireCalcs, FfrmActAccumGrid, Account());
}

void TframePenCashFlowSavings::EditGlidePaths()
{
    const QString id = FGlidePath->currentData().isValid() ? QString::number(FGlidePath->currentData().toInt())
                                                           : QStringLiteral("0");
    DoEditSetup(TfrmSetupGlidePaths::ClassCalculatorName(), id);
}

TfrmActAccumGrid* TframePenCashFlowSavings::AccumGridWindow() const
{
    return FfrmActAccumGrid.data();
}
