#include "gap/input/FedSetup.h"

#include "database/master/dmMaster.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/InputPageEditors.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/GlidePaths.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/firebird/FBDataSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The stored codes of the income model differ from the model's order.
constexpr int StoredIncomeModel[] = {0, 2, 1}; // by TRetireTaxMethod

QDoubleSpinBox* NewPercent(QWidget* aParent, const char* aName, double aMin, double aMax, int aDecimals)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setRange(aMin, aMax);
    e->setDecimals(aDecimals);
    e->setSuffix(QStringLiteral("%"));
    return e;
}

QRadioButton* NewRadio(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* e = new QRadioButton(aCaption, aParent);
    e->setObjectName(QLatin1String(aName));
    return e;
}

TRetirePayoutMethodSet SetupExcludedPayoutMethods()
{
    return TRetirePayoutMethodSet{rpmTSPAnnuity, rpmDollarFlat, rpmDollarCOLA};
}

} // namespace

TframeFedSetup::TframeFedSetup(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData), FLinks([this] { return PensionRow(); })
{
    BeginLoad();
    BuildControls();
    FLinks.OnUserEdit = [this](QWidget*) { ChoiceClicked(); };
    EndLoad();
}

TframeBaseAdvPensionClass TframeFedSetup::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedSetup");
        i.Caption = [] { return QStringLiteral("Setup"); };
        i.Order = 10;
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedSetup(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

TFBDataSet* TframeFedSetup::PensionRow() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->Pension();
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

void TframeFedSetup::BuildControls()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* body = BuildColumns(left, right);

    auto* spouse = new QGroupBox(QStringLiteral("Spouse Configuration"), body);
    spouse->setObjectName(QStringLiteral("lgSpouse"));
    auto* spouseLayout = new QVBoxLayout(spouse);
    FSpouseExclude = NewRadio(spouse, "rbtnSpouseExclude", QStringLiteral("Do Not Consider Spouse Retirement Values"));
    FSpouseInclude = NewRadio(spouse, "rbtnSpouseInclude", QStringLiteral("Include Spouse Retirement Values"));
    spouseLayout->addWidget(FSpouseExclude);
    spouseLayout->addWidget(FSpouseInclude);
    left->addWidget(spouse);

    auto* model = new QGroupBox(QStringLiteral("Retirement Income Model"), body);
    model->setObjectName(QStringLiteral("lgIncomeModel"));
    FModelForm = new QFormLayout(model);
    FIncomeModel[rtmNone] = NewRadio(model, "rbtnTaxNeutral", QStringLiteral("Tax Neutral Distributions"));
    FIncomeModel[rtmFlatTax] = NewRadio(model, "rbtnAverageTax", QStringLiteral("Average Tax"));
    FIncomeModel[rtmTaxWise] = NewRadio(model, "rbtnTaxWise", QStringLiteral("Tax Wise Distribution Strategy"));
    FFlatTax = NewPercent(model, "dbcurFlatTaxPercent", 0, 50, 2);
    FActTypeControl = NewRadio(model, "rbtnActTypeControl", QStringLiteral("Account Type Distribution Control"));
    FSpecificActControl =
        NewRadio(model, "rbtnSpecificActControl", QStringLiteral("Specific Account Distribution Control"));
    FTaxWiseThreshold = NewPercent(model, "dbcurTaxWiseBracketThresh", 1, 100, 2);
    // The two ways of ordering tax-wise distributions are choices under Tax
    // Wise, not models of their own.
    const int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (QRadioButton* b : {FActTypeControl, FSpecificActControl})
        b->setStyleSheet(QStringLiteral("QRadioButton { margin-left: %1px; }").arg(indent));
    auto* modelGroup = new QButtonGroup(model);
    for (QRadioButton* b : FIncomeModel)
        modelGroup->addButton(b);
    auto* controlGroup = new QButtonGroup(model);
    controlGroup->addButton(FActTypeControl);
    controlGroup->addButton(FSpecificActControl);
    FModelForm->addRow(FIncomeModel[rtmNone]);
    FModelForm->addRow(FIncomeModel[rtmFlatTax]);
    FModelForm->addRow(QStringLiteral("Average Tax Rate:"), FFlatTax);
    FModelForm->addRow(FIncomeModel[rtmTaxWise]);
    FModelForm->addRow(FActTypeControl);
    FModelForm->addRow(QStringLiteral("Tax Distribution Threshold:"), FTaxWiseThreshold);
    FModelForm->addRow(FSpecificActControl);
    left->addWidget(model);

    auto* excess = new QGroupBox(QStringLiteral("Handling Excess Income"), body);
    excess->setObjectName(QStringLiteral("lgExcessIncome"));
    auto* excessLayout = new QVBoxLayout(excess);
    FExcess[0] = NewRadio(excess, "rbtnExcessSideFund", QStringLiteral("Deposit into Side Fund"));
    FExcess[1] = NewRadio(excess, "rbtnExcessSideFundYear",
                          QStringLiteral("Deposit into Side Fund Until the End of the Year (then Ignore)"));
    FExcess[2] = NewRadio(excess, "rbtnExcessIgnore", QStringLiteral("Ignore Excess Income"));
    for (QRadioButton* b : FExcess)
        excessLayout->addWidget(b);
    left->addWidget(excess);

    FRestrictedGroup = new QGroupBox(QStringLiteral("Restricted Distributions"), body);
    FRestrictedGroup->setObjectName(QStringLiteral("lgRestricted"));
    auto* restricted = new QVBoxLayout(FRestrictedGroup);
    FRestrictedDist = GapCheckEditor(
        FRestrictedGroup, "dbchkRestrictedFundsDist",
        QStringLiteral("Funds From Accounts that use Restrictive Distribution Methods (Distribution methods other "
                       "then '%1' and '%2')\ncan be Accessed Early when a Shortfall Would Otherwise Occur")
            .arg(RetirePayoutMethodText[rpmAnnuitize], RetirePayoutMethodText[rpmAsNeeded]));
    FRestrictedTax = GapCheckEditor(FRestrictedGroup, "dbchkRestrictedFundsTax",
                              QStringLiteral("Funds Assigned to Specific Tax-Distribution Bracket(s)\nmay be "
                                             "Accessed when a Shortfall Would Otherwise Occur"));
    for (QCheckBox* c : {FRestrictedDist, FRestrictedTax})
        restricted->addWidget(c);
    left->addWidget(FRestrictedGroup);
    left->addStretch(1);

    FConfigGroup = new QGroupBox(QStringLiteral("Config"), body);
    FConfigGroup->setObjectName(QStringLiteral("lgConfig"));
    FConfigForm = new QFormLayout(FConfigGroup);
    FUseBuckets = GapCheckEditor(FConfigGroup, "dbchkUseIncomeBuckets", QStringLiteral("Use Bucket Strategy"));
    FUsesGlidePath = GapCheckEditor(FConfigGroup, "dbchkUsesGlidePath", QStringLiteral("Use Glide Path for Cash Balance Accounts"));
    FGlidePath = new QComboBox(FConfigGroup);
    FGlidePath->setObjectName(QStringLiteral("dbicbMasterGlidePath"));
    FSameAccumRate = GapCheckEditor(FConfigGroup, "dbchkUseDefaultAccumRate",
                              QStringLiteral("Use the same Accumulation Rate of Return for all Cash Balance Accounts"));
    FAccumRate = NewPercent(FConfigGroup, "dbcurDefaultAccumRate", 0, 12, 4);
    FSameDistMethod = GapCheckEditor(FConfigGroup, "dbchkUseDefaultDistMethod",
                               QStringLiteral("Use the same Distribution Method for all Cash Balance Accounts"));
    FDistMethod = new QComboBox(FConfigGroup);
    FDistMethod->setObjectName(QStringLiteral("dbicbDefaultDistMethod"));
    FSameDistValues = GapCheckEditor(FConfigGroup, "dbchkUseDefaultDistRate",
                               QStringLiteral("Use the same Distribution Values for all Cash Balance Accounts"));
    FPayoutRate = NewPercent(FConfigGroup, "dbcurDefaultPayoutRate", 0, 12, 4);
    FPayoutPercent = NewPercent(FConfigGroup, "dbcurDefaultPayoutPercent", 0, 100, 4);
    // The engine reads the annuity rate as a percent a year, like the payout rate.
    FAnnuityRate = NewPercent(FConfigGroup, "dbcurDefaultAnnuityRate", 0, 50, 2);
    FAnnuityReduceMethod = new QComboBox(FConfigGroup);
    FAnnuityReduceMethod->setObjectName(QStringLiteral("dbicbDefaultAnnuityReduceMethod"));
    FAnnuityReduceMethod->addItem(QStringLiteral("No Reduction"), 0);
    FAnnuityReduceMethod->addItem(QStringLiteral("First Death"), 1);
    FAnnuityReduceMethod->addItem(QStringLiteral("Owner's Death"), 2);
    FAnnuityReduceValue = NewPercent(FConfigGroup, "dbcurDefaultAnnuityReduceValue", 0, 100, 2);
    FPayoutDollar = new QDoubleSpinBox(FConfigGroup);
    FPayoutDollar->setObjectName(QStringLiteral("dbcurDefaultPayoutDollar"));
    FPayoutDollar->setRange(0, 99999);
    FPayoutDollar->setDecimals(0);
    FPayoutDollar->setPrefix(QStringLiteral("$"));
    FConfigForm->addRow(FUseBuckets);
    FConfigForm->addRow(FUsesGlidePath);
    FGlidePathRow = GlidePathRow(FGlidePath, "btnMasterGlidePathEdit");
    FConfigForm->addRow(QStringLiteral("Glide Path:"), FGlidePathRow);
    FConfigForm->addRow(FSameAccumRate);
    FConfigForm->addRow(QStringLiteral("Accumulation Rate of Return:"), FAccumRate);
    FConfigForm->addRow(FSameDistMethod);
    FConfigForm->addRow(QStringLiteral("Distribution Method:"), FDistMethod);
    FConfigForm->addRow(FSameDistValues);
    FConfigForm->addRow(QStringLiteral("Payout Rate of Return:"), FPayoutRate);
    FConfigForm->addRow(QStringLiteral("Payout Percent:"), FPayoutPercent);
    FConfigForm->addRow(QStringLiteral("Annuity Rate:"), FAnnuityRate);
    FConfigForm->addRow(QStringLiteral("Annuity Reduction Method:"), FAnnuityReduceMethod);
    FConfigForm->addRow(QStringLiteral("Reduction on First Death:"), FAnnuityReduceValue);
    FConfigForm->addRow(QStringLiteral("Monthly Distribution Value:"), FPayoutDollar);
    right->addWidget(FConfigGroup);

    auto* sideFund = new QGroupBox(QStringLiteral("Side Fund / Additional Savings "), body);
    sideFund->setObjectName(QStringLiteral("lgSideFund"));
    FSideFundForm = new QFormLayout(sideFund);
    auto* note = new QLabel(
        QStringLiteral("ZARQ will calculate the additional savings that is needed to meet the client's (and "
                       "spouse's, when relevant) retirement goals. Additionally, any retirement income above the "
                       "estimated need will be deposited into this account. Enter the anticipated rates of return "
                       "for the additional savings."),
        sideFund);
    note->setWordWrap(true);
    FPreRetSideFund = NewPercent(sideFund, "dbcurPreRetSideFundInt", 0, 12, 4);
    FPostRetSideFund = NewPercent(sideFund, "dbcurPostRetSideFundInt", 0, 12, 4);
    FSideFundUsesGlidePath = GapCheckEditor(sideFund, "dbchkSideFundUsesGlidePath", QStringLiteral("Use Glide Path"));
    FSideFundGlidePath = new QComboBox(sideFund);
    FSideFundGlidePath->setObjectName(QStringLiteral("dbicbSideFundGlidePath"));
    FTierInclusion = new QComboBox(sideFund);
    FTierInclusion->setObjectName(QStringLiteral("dblkpSideFundTaxTierInclusion"));
    for (int i = 0; i < TEnumTraits<TRetireTaxTierInclusion>::Count; ++i)
        FTierInclusion->addItem(RetireTaxTierInclusionText[static_cast<TRetireTaxTierInclusion>(i)], i);
    FTierCount = new QSpinBox(sideFund);
    FTierCount->setObjectName(QStringLiteral("dbseSideFundTaxDistTierCount"));
    FTierCount->setRange(0, 100);
    FTierValue = NewPercent(sideFund, "dbcurSideFundTaxDistTierValue", 0, 99, 2);
    FIncMonthlySavings = GapCheckEditor(sideFund, "dbchkIncMonthlySavings",
                                  QStringLiteral("Annually Increase Additional Monthly Savings with Client's Raises"));
    FSideFundForm->addRow(note);
    FSideFundForm->addRow(QStringLiteral("Interest Rate Prior to Retirement:"), FPreRetSideFund);
    FSideFundForm->addRow(QStringLiteral("Interest Rate in Retirement:"), FPostRetSideFund);
    FSideFundForm->addRow(FSideFundUsesGlidePath);
    FSideFundGlidePathRow = GlidePathRow(FSideFundGlidePath, "btnSideFundGlidePathEdit");
    FSideFundForm->addRow(QStringLiteral("Glide Path:"), FSideFundGlidePathRow);
    FSideFundForm->addRow(QStringLiteral("Tax-Tier Inclusion:"), FTierInclusion);
    FSideFundForm->addRow(QStringLiteral("Tier Inclusion Value:"), FTierCount);
    FSideFundForm->addRow(QStringLiteral("Tier Inclusion Value (%):"), FTierValue);
    FSideFundForm->addRow(FIncMonthlySavings);
    right->addWidget(sideFund);
    right->addStretch(1);

    FillDistMethods();
    FillGlidePaths();

    FLinks.Add(FFlatTax, QStringLiteral("FlatTaxPercent"));
    FLinks.Add(FTaxWiseThreshold, QStringLiteral("TaxWiseBracketThresh"));
    FLinks.Add(FUseBuckets, QStringLiteral("UseIncomeBuckets"));
    FLinks.Add(FUsesGlidePath, QStringLiteral("UsesGlidePath"));
    FLinks.Add(FGlidePath, QStringLiteral("GlidePath_ID"));
    FLinks.Add(FSameAccumRate, QStringLiteral("UseDefaultAccumRate"));
    FLinks.Add(FAccumRate, QStringLiteral("DefaultAccumRate"));
    FLinks.Add(FSameDistMethod, QStringLiteral("UseDefaultDistMethod"));
    FLinks.Add(FDistMethod, QStringLiteral("DefaultDistMethod_ID"));
    FLinks.Add(FSameDistValues, QStringLiteral("UseDefaultDistRate"));
    FLinks.Add(FPayoutRate, QStringLiteral("DefaultPayoutRate"));
    FLinks.Add(FPayoutPercent, QStringLiteral("DefaultPayoutPercent"));
    FLinks.Add(FAnnuityRate, QStringLiteral("DefaultAnnuityRate"));
    FLinks.Add(FAnnuityReduceMethod, QStringLiteral("DefaultAnnuityReduceMethod"));
    FLinks.Add(FAnnuityReduceValue, QStringLiteral("DefaultAnnuityReduceValue"));
    FLinks.Add(FPayoutDollar, QStringLiteral("DefaultPayoutDollar"));
    FLinks.Add(FPreRetSideFund, QStringLiteral("PreRetSideFundInt"));
    FLinks.Add(FPostRetSideFund, QStringLiteral("PostRetSideFundInt"));
    FLinks.Add(FSideFundUsesGlidePath, QStringLiteral("SideFundUsesGlidePath"));
    FLinks.Add(FSideFundGlidePath, QStringLiteral("SideFundGlidePath_ID"));
    FLinks.Add(FTierInclusion, QStringLiteral("SideFundTaxDistModel_ID"));
    FLinks.Add(FTierCount, QStringLiteral("SideFundTaxDistTierCount"));
    FLinks.Add(FTierValue, QStringLiteral("SideFundTaxDistTierValue"));
    FLinks.Add(FIncMonthlySavings, QStringLiteral("IncMonthlySavings"));
    FLinks.Add(FRestrictedDist, QStringLiteral("RestrictedFundsDistMethod_ID"));
    FLinks.Add(FRestrictedTax, QStringLiteral("RestrictedFundsTaxMethod_ID"));

    // Unbound choices are written by SaveData at once.
    for (QRadioButton* b : {FSpouseExclude, FSpouseInclude, FIncomeModel[0], FIncomeModel[1], FIncomeModel[2],
                            FActTypeControl, FSpecificActControl, FExcess[0], FExcess[1], FExcess[2]})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (Loading())
                return;
            SaveData();
            ChoiceClicked();
        });
    // Choosing one of the count inclusions with no count makes the count 1.
    connect(FTierInclusion, &QComboBox::activated, this, [this] {
        if (Loading())
            return;
        const int inclusion = FTierInclusion->currentData().toInt();
        if ((inclusion == rtdmHighestCount || inclusion == rdtmLowestCount) && FTierCount->value() <= 0) {
            FTierCount->setValue(1);
            FLinks.Store(FTierCount);
        }
        UpdateControls();
    });
}

void TframeFedSetup::FillDistMethods()
{
    QSignalBlocker block(FDistMethod);
    const QVariant current = FDistMethod->currentData();
    FDistMethod->clear();
    const TRetirePayoutMethodSet methods = PensionConfig().GetAvailablePayoutMethods(SetupExcludedPayoutMethods());
    for (int m = 0; m < TEnumTraits<TRetirePayoutMethod>::Count; ++m)
        if (methods.Contains(static_cast<TRetirePayoutMethod>(m)))
            FDistMethod->addItem(RetirePayoutMethodText[static_cast<TRetirePayoutMethod>(m)], m);
    if (current.isValid())
        FDistMethod->setCurrentIndex(FDistMethod->findData(current));
}

QWidget* TframeFedSetup::GlidePathRow(QComboBox* aCombo, const char* aButtonName)
{
    auto* row = new QWidget(aCombo->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    aCombo->setParent(row);
    layout->addWidget(aCombo, 1);
    auto* edit = new QToolButton(row);
    edit->setObjectName(QLatin1String(aButtonName));
    edit->setText(QStringLiteral("..."));
    edit->setToolTip(QStringLiteral("Edit the glide path models"));
    layout->addWidget(edit);
    connect(edit, &QToolButton::clicked, this, [this, aCombo] { EditGlidePaths(aCombo); });
    aCombo->installEventFilter(this);
    return row;
}

void TframeFedSetup::EditGlidePaths(QComboBox* aCombo)
{
    const QString id = aCombo->currentIndex() < 0 ? QStringLiteral("0") : QString::number(aCombo->currentData().toInt());
    DoEditSetup(TfrmSetupGlidePaths::ClassCalculatorName(), id);
}

bool TframeFedSetup::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGlidePath && IsEditSetupKey(*aEvent)) {
        EditGlidePaths(FGlidePath);
        return true;
    }
    return TframeBaseAdvPension::eventFilter(aWatched, aEvent);
}

void TframeFedSetup::FillGlidePaths()
{
    const TGlidePaths& paths = RetireCalcs().GlidePaths();
    for (QComboBox* box : {FGlidePath, FSideFundGlidePath}) {
        QSignalBlocker block(box);
        const QVariant current = box->currentData();
        box->clear();
        for (int i = 0; i < paths.Count(); ++i)
            if (paths[i].Visible())
                box->addItem(paths[i].Name(), paths[i].ID());
        if (current.isValid())
            box->setCurrentIndex(box->findData(current));
    }
}

int TframeFedSetup::StoredInt(const char* aField, int aDefault) const
{
    const TFBField* f = FLinks.Field(QLatin1String(aField));
    return f && !f->IsNull() ? f->AsInteger() : aDefault;
}

bool TframeFedSetup::SpouseIncluded() const { return FSpouseInclude->isChecked(); }

TRetireTaxMethod TframeFedSetup::IncomeModel() const
{
    if (TaxWiseAllowed() && FIncomeModel[rtmTaxWise]->isChecked())
        return rtmTaxWise;
    if (FIncomeModel[rtmFlatTax]->isChecked())
        return rtmFlatTax;
    return rtmNone;
}

void TframeFedSetup::LoadData()
{
    TframeBaseAdvPension::LoadData();
    BeginLoad();
    FLinks.Load();
    (StoredInt("SpouseMethod_ID", 0) == 1 ? FSpouseInclude : FSpouseExclude)->setChecked(true);
    const int model = StoredInt("IncomeNeedsMethod_ID", 0);
    FIncomeModel[model == 2 ? rtmFlatTax : model == 1 ? rtmTaxWise : rtmNone]->setChecked(true);
    (StoredInt("TaxWisePriorityMethodID", 0) == 1 ? FSpecificActControl : FActTypeControl)->setChecked(true);
    const int excess = StoredInt("HandleExcessIncome_ID", 0);
    FExcess[std::size_t(excess >= 0 && excess <= 2 ? excess : 0)]->setChecked(true);
    EnsureSpouseRecord();
    if (FDistMethod->currentIndex() < 0) {
        const TRetirePayoutMethod method =
            Config().Get<TDefaultSetup>().GetGapPayoutMethod(SetupExcludedPayoutMethods());
        QSignalBlocker block(FDistMethod);
        FDistMethod->setCurrentIndex(FDistMethod->findData(int(method)));
    }
    EndLoad();
}

void TframeFedSetup::EnsureSpouseRecord()
{
    if (!SpouseIncluded() || !dmMasterAssigned() || dmMaster().ClientID() <= 0 || dmMaster().HasSpouse())
        return;
    BeginLoad();
    dmMaster().SetHasSpouse(true);
    dmMaster().GetCSDataset(csSpouse).Refresh();
    if (PenData()) {
        TFedPenPerson spouse;
        spouse.PersonID = dmMaster().GetPersonID(csSpouse);
        spouse.SCD = dmMaster().GetPersonDOE(csSpouse);
        spouse.RetireDate = dmMaster().SpouseRetireDate();
        PenData()->UpdateClientSpouseDatasets(csSpouse, spouse);
    }
    EndLoad();
}

void TframeFedSetup::SaveData()
{
    TFBDataSet* row = PensionRow();
    if (!row)
        return;
    auto writeChoice = [row](const char* aField, int aValue) {
        TFBField* f = row->FindField(QLatin1String(aField));
        if (f && (f->IsNull() || f->AsInteger() != aValue))
            TFieldLinks::WriteIfDiffers(*f, TFBValue::FromInteger(aValue));
    };
    writeChoice("SpouseMethod_ID", SpouseIncluded() ? 1 : 0);
    int model = 0;
    for (int m = 0; m < 3; ++m)
        if (FIncomeModel[std::size_t(m)]->isChecked())
            model = StoredIncomeModel[m];
    writeChoice("IncomeNeedsMethod_ID", model);
    writeChoice("TaxWisePriorityMethodID", FSpecificActControl->isChecked() ? 1 : 0);
    writeChoice("HandleExcessIncome_ID", FExcess[1]->isChecked() ? 1 : FExcess[2]->isChecked() ? 2 : 0);
}

void TframeFedSetup::ChoiceClicked()
{
    if (Loading())
        return;
    DoDataChanged(true);
    UpdateControls();
}

void TframeFedSetup::UpdateControls()
{
    TframeBaseAdvPension::UpdateControls();
    const bool glideAllowed = PensionConfig().AllowGlidePaths;
    const bool masterGlide = glideAllowed && FUsesGlidePath->isChecked();
    const bool sideGlide = glideAllowed && FSideFundUsesGlidePath->isChecked();
    const TRetireTaxMethod m = IncomeModel();
    setUpdatesEnabled(false);
    SetRowShown(FConfigForm, FUsesGlidePath, glideAllowed);
    SetRowShown(FConfigForm, FGlidePathRow, masterGlide);
    SetRowShown(FModelForm, FIncomeModel[rtmTaxWise], TaxWiseAllowed());
    SetRowShown(FModelForm, FActTypeControl, m == rtmTaxWise);
    SetRowShown(FModelForm, FSpecificActControl, m == rtmTaxWise);
    SetRowShown(FModelForm, FTaxWiseThreshold, m == rtmTaxWise && FActTypeControl->isChecked());
    SetRowShown(FModelForm, FFlatTax, m == rtmFlatTax);

    SetRowShown(FConfigForm, FSameAccumRate, !masterGlide);
    SetRowShown(FConfigForm, FAccumRate, !masterGlide && FSameAccumRate->isChecked());
    SetRowShown(FConfigForm, FSameDistMethod, !masterGlide);
    const bool d = !masterGlide && FSameDistMethod->isChecked();
    SetRowShown(FConfigForm, FDistMethod, d);
    SetRowShown(FConfigForm, FSameDistValues, d);
    const bool values = d && FSameDistValues->isChecked();
    const int p = FDistMethod->currentIndex() < 0 ? rpmAsNeeded : FDistMethod->currentData().toInt();
    SetRowShown(FConfigForm, FPayoutRate, values && p != rpmAnnuitize);
    SetRowShown(FConfigForm, FAnnuityRate, values && p == rpmAnnuitize);
    const bool reduceMethod = values && p == rpmAnnuitize && SpouseIncluded();
    SetRowShown(FConfigForm, FAnnuityReduceMethod, reduceMethod);
    const int reduce = FAnnuityReduceMethod->currentData().toInt();
    SetRowShown(FConfigForm, FAnnuityReduceValue, reduceMethod && (reduce == 1 || reduce == 2));
    if (auto* label = qobject_cast<QLabel*>(FConfigForm->labelForField(FAnnuityReduceValue)))
        label->setText(reduce == 2 ? QStringLiteral("Reduction on Owner's Death:")
                                   : QStringLiteral("Reduction on First Death:"));
    const bool percent = values && (p == rpmPercentOfAct || p == rpmMarketResponsive);
    SetRowShown(FConfigForm, FPayoutPercent, percent);
    if (auto* label = qobject_cast<QLabel*>(FConfigForm->labelForField(FPayoutPercent)))
        label->setText(p == rpmMarketResponsive ? QStringLiteral("Initial Payout Percent:")
                                                : QStringLiteral("Payout Percent:"));
    // Market responsive has no maximum above 0 for its only allocation and horizon.
    FPayoutPercent->setMaximum(p == rpmMarketResponsive ? 0 : 100);
    SetRowShown(FConfigForm, FPayoutDollar, values && (p == rpmDollarFlat || p == rpmDollarCOLA));
    SetRowShown(FConfigForm, FUseBuckets, m == rtmNone);
    FRestrictedTax->setVisible(m == rtmTaxWise);

    SetRowShown(FSideFundForm, FSideFundUsesGlidePath, glideAllowed && !masterGlide);
    SetRowShown(FSideFundForm, FSideFundGlidePathRow, sideGlide && !masterGlide);
    SetRowShown(FSideFundForm, FPreRetSideFund, !masterGlide && !sideGlide);
    const int usedPath = masterGlide ? FGlidePath->currentData().toInt()
                                     : sideGlide ? FSideFundGlidePath->currentData().toInt() : -1;
    const TGlidePath* path = usedPath >= 0 ? RetireCalcs().GlidePaths().ByID(usedPath) : nullptr;
    SetRowShown(FSideFundForm, FPostRetSideFund, !(path && path->IncludesRetireROR()));
    const int inclusion = FTierInclusion->currentData().toInt();
    SetRowShown(FSideFundForm, FTierInclusion, m == rtmTaxWise);
    SetRowShown(FSideFundForm, FTierValue, m == rtmTaxWise && (inclusion == rtdmTiersAtAbove || inclusion == rtdmTiersAtBelow));
    SetRowShown(FSideFundForm, FTierCount, m == rtmTaxWise && (inclusion == rtdmHighestCount || inclusion == rdtmLowestCount));
    setUpdatesEnabled(true);
}

void TframeFedSetup::AssignCalcValues()
{
    EnsureSpouseRecord();
    TRetireCalcs& calcs = RetireCalcs();
    calcs.SetHasSpouse(SpouseIncluded());
    for (int cs = 0; cs <= calcs.HighCS(); ++cs)
        calcs.Persons(cs).SetFirstName(GetPersonCaption(static_cast<TClientSpouse>(cs)));
    TRetireCalcSettings& s = calcs.Settings();
    const TRetireTaxMethod m = IncomeModel();
    s.SetTaxMethod(m);
    TRetireSavingValues& values = calcs.RetireValues();
    values.IncomeModels().SetFlatTaxRate(FFlatTax->value());
    TRetireActDistMgr& dist = values.DistMgr();
    dist.TaxWise().SetDistMethod(FSpecificActControl->isChecked() ? twdcActBracket : twdcActType);
    dist.TaxWise().ActType().SetBracketThreshold(FTaxWiseThreshold->value());
    s.SetIndexContribLimits(PensionConfig().IndexAnnualLimits);
    const bool g = FUsesGlidePath->isChecked();
    s.SetUsesMasterGlidePath(g);
    s.SetMasterGlidePathID(FGlidePath->currentIndex() < 0 ? 0 : FGlidePath->currentData().toInt());
    s.TSPUsesDefaultSettings = PensionConfig().UseDefaultSettingsOnTSP;
    s.UseDefaultAccumROR = !g && FSameAccumRate->isChecked();
    s.DefaultAccumROR = FAccumRate->value();
    s.UseDefaultPayoutMethod = !g && FSameDistMethod->isChecked();
    s.DefaultPayoutMethod = static_cast<TRetirePayoutMethod>(
        FDistMethod->currentIndex() < 0 ? int(rpmAsNeeded) : FDistMethod->currentData().toInt());
    // The same values for every account follow their own box; the TSP's
    // defaults are a separate switch the engine reads on its own.
    s.SetUseDefaultPayoutROR(FSameDistMethod->isChecked() && FSameDistValues->isChecked() && !g);
    s.DefaultPayoutROR = FPayoutRate->value();
    s.DefaultAnnuityRate = FAnnuityRate->value();
    s.DefaultAnnuityReduceMethod = static_cast<TAnnuitySurvivorReduceMethod>(std::max(0, FAnnuityReduceMethod->currentData().toInt()));
    s.DefaultAnnuityReduceValue = FAnnuityReduceValue->value();
    s.DefaultPayoutPercent = FPayoutPercent->value();
    s.DefaultPayoutDollar = FPayoutDollar->value();
    calcs.ActMgr().Transfers().SetHasTransfers(FUseBuckets->isChecked() && m == rtmNone);
    values.SetPreRetireROR(FPreRetSideFund->value());
    values.SetRetireROR(FPostRetSideFund->value());
    TRetireSideFundAct& sideFund = values.SideFundAct();
    const auto inclusion = static_cast<TRetireTaxTierInclusion>(std::max(0, FTierInclusion->currentData().toInt()));
    sideFund.SetTaxDistModel(inclusion);
    if (inclusion == rtdmHighestCount || inclusion == rdtmLowestCount)
        sideFund.SetTaxDistValue(FTierCount->value());
    else if (inclusion == rtdmTiersAtAbove || inclusion == rtdmTiersAtBelow)
        sideFund.SetTaxDistValue(FTierValue->value());
    values.SetIncreaseMonthlySavings(FIncMonthlySavings->isChecked());
    dist.SetAllowAccessToRestricedDistFunds(FRestrictedDist->isChecked());
    dist.SetAllowAccessToRestricedTaxFunds(FRestrictedTax->isChecked());
    s.SetHandleExcessIncome(FExcess[1]->isChecked()   ? rheiSideFundForYear
                            : FExcess[2]->isChecked() ? rheiIgnore
                                                      : rheiDepositSideFund);
}

void TframeFedSetup::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    TframeBaseAdvPension::SetupChanged(aDataChanged);
    if (aDataChanged.Contains(scdGlidePath)) {
        FillGlidePaths();
        UpdateControls();
    }
    if (aDataChanged.Contains(scdRetirePayoutMethods))
        FillDistMethods();
    if (aDataChanged.Contains(scdIndexContribLimit))
        AssignCalcValues();
}
