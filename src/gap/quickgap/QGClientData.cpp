#include "gap/quickgap/QGClientData.h"

#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/quickgap/QGIncomeNeedMethod.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/Editors.h"
#include "ui/framework/dxFunctions.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

TPensionConfig& PensionCfg() { return Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")); }
TDefaultSetup& Defaults() { return Config().Get<TDefaultSetup>(QStringLiteral("Default")); }

// Caption tables of the need editors: index 1 with the average tax rate.
const char* const NeedPercentCaptions[] = {"Percent of Income Needed in Retirement",
                                           "Percent of Gross-Income Needed in Retirement as After-Tax Income"};
const char* const NeedDollarCaptions[] = {"Monthly Income Needed in Retirement in Today's Dollars",
                                          "Monthly After-Tax Income Needed in Retirement in Today's Dollars"};
const char* const NeedBothDollarCaptions[] = {"Monthly Retirement Income Needed in Today's Dollars",
                                              "Monthly After-Tax Income Needed in Retirement in Today's Dollars"};

void SetCaption(QLabel* aLabel, const QString& aText)
{
    if (aLabel->text().compare(aText, Qt::CaseInsensitive) != 0)
        aLabel->setText(aText);
}

// A "caption: editor [button]" row.
QWidget* EditorRow(QWidget* aParent, QLabel*& aCaption, const QString& aText, QWidget* aEditor, int aCaptionWidth,
                   QToolButton** aButton = nullptr)
{
    auto* row = new QWidget(aParent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    aCaption = new QLabel(aText, row);
    aCaption->setWordWrap(true);
    aCaption->setFixedWidth(aCaptionWidth);
    h->addWidget(aCaption);
    aEditor->setParent(row);
    h->addWidget(aEditor);
    if (aButton) {
        *aButton = new QToolButton(row);
        (*aButton)->setArrowType(Qt::DownArrow);
        h->addWidget(*aButton);
    }
    h->addStretch(1);
    return row;
}

TZARQNumberEdit* RateEdit(double aMax, int aDecimals, int aWidth)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency);
    e->SetDecimals(aDecimals);
    e->SetRange(0, aMax);
    e->SetValue(0);
    e->setFixedWidth(aWidth);
    return e;
}

} // namespace

TQGSpouseRows TQGSpouseRows::Of(TdmMaster& aMaster)
{
    return {[&aMaster] { return aMaster.HasSpouse(); }, [&aMaster] { aMaster.AddPerson(csSpouse); }};
}

TframeQGClientData::TframeQGClientData(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData& aData,
                                       TQGSpouseRows aSpouseRows)
    : TZARQBaseFrame(aOwner), FRetireCalcs(aRetireCalcs), FData(aData), FSpouseRows(std::move(aSpouseRows))
{
    ++FLockCount;
    hide();
    FfrmNeedMethod = new TfrmQGIncomeNeedMethod(this, Pension());
    const int captionWidth = Scaled(150);
    const int editWidth = Scaled(80);
    auto* root = new QVBoxLayout(this);

    lgInflation2Rates = new QGroupBox(QStringLiteral("Inflation"), this);
    auto* inflation = new QFormLayout(lgInflation2Rates);
    curInflationPreRetire = RateEdit(12, 2, editWidth);
    curInflationRetire = RateEdit(12, 2, editWidth);
    inflation->addRow(QStringLiteral("Before Retirement:"), curInflationPreRetire);
    inflation->addRow(QStringLiteral("During Retirement:"), curInflationRetire);
    root->addWidget(lgInflation2Rates);
    QLabel* caption = nullptr;
    curInflation = RateEdit(12, 2, editWidth);
    lciInflation1Rate = EditorRow(this, caption, QStringLiteral("Inflation Rate"), curInflation, captionWidth);
    root->addWidget(lciInflation1Rate);

    QToolButton* percentButton = nullptr;
    QToolButton* dollarButton = nullptr;
    QToolButton* bothButton = nullptr;
    curNeedPercent = RateEdit(500, 2, editWidth);
    curNeedPercent->SetRange(10, 500);
    curNeedPercent->SetValue(80);
    lciRetireNeed1Percent = EditorRow(this, FNeedPercentCaption, QString::fromLatin1(NeedPercentCaptions[0]),
                                      curNeedPercent, captionWidth, &percentButton);
    root->addWidget(lciRetireNeed1Percent);
    curNeedDollars = RateEdit(999999, 0, editWidth);
    lciRetireNeed1Dollar = EditorRow(this, FNeedDollarCaption, QString::fromLatin1(NeedDollarCaptions[0]),
                                     curNeedDollars, captionWidth, &dollarButton);
    root->addWidget(lciRetireNeed1Dollar);
    edtNeedBoth = new QLineEdit;
    edtNeedBoth->setReadOnly(true);
    edtNeedBoth->setFixedWidth(Scaled(150));
    lciRetireNeedBoth = EditorRow(this, FNeedBothCaption, QString::fromLatin1(NeedPercentCaptions[0]), edtNeedBoth,
                                  captionWidth + Scaled(30), &bothButton);
    root->addWidget(lciRetireNeedBoth);

    lgAvgTaxRate = new QWidget(this);
    auto* tax = new QHBoxLayout(lgAvgTaxRate);
    tax->setContentsMargins(0, 0, 0, 0);
    lcbUseFlatTax = new QCheckBox(QStringLiteral("Average Tax Rate"), lgAvgTaxRate);
    tax->addWidget(lcbUseFlatTax);
    curFlatTax = RateEdit(50, 4, editWidth);
    curFlatTax->setParent(lgAvgTaxRate);
    liFlatTax = curFlatTax;
    tax->addWidget(curFlatTax);
    tax->addStretch(1);
    root->addWidget(lgAvgTaxRate);

    lcbUsesMasterGlidePath = new QCheckBox(QStringLiteral("Use Glide Path for Cash Balance Accounts"), this);
    root->addWidget(lcbUsesMasterGlidePath);
    icbMasterGlidePath = new QComboBox;
    icbMasterGlidePath->setFixedWidth(Scaled(150));
    QToolButton* glideEdit = nullptr;
    liMasterGlidePath = EditorRow(this, caption, QStringLiteral("Glide Path"), icbMasterGlidePath, captionWidth);
    glideEdit = new QToolButton(liMasterGlidePath);
    glideEdit->setText(QStringLiteral("..."));
    liMasterGlidePath->layout()->addWidget(glideEdit);
    root->addWidget(liMasterGlidePath);

    lcbIncludeSpouse = new QCheckBox(QStringLiteral("Include Spouse in Illustration"), this);
    root->addWidget(lcbIncludeSpouse);
    lgClientSpouse = new QTabWidget(this);
    lgClient = new QWidget;
    lgSpouse = new QWidget;
    // A person's column is taller than the window: it scrolls within its tab.
    for (auto [column, caption] : {std::pair{lgClient, "Client"}, std::pair{lgSpouse, "Spouse"}}) {
        auto* scroll = new TScrollDownOnlyArea(column);
        scroll->setObjectName(QStringLiteral("scroll") + QLatin1String(caption));
        scroll->setMinimumWidth(Scaled(380));
        lgClientSpouse->addTab(scroll, QLatin1String(caption));
    }
    root->addWidget(lgClientSpouse, 1);

    FfrmNeedMethod->OnNeedMethodChanged = [this](QObject*) { NeedChanged(); };
    FfrmNeedMethod->OnNeedChanged = [this](QObject*) { NeedChanged(); };
    FfrmNeedMethod->OnDisplayTextChanged = [this](QObject*) { UpdateNeedSummary(); };

    connect(percentButton, &QToolButton::clicked, this, [this] { ShowNeedMethod(curNeedPercent); });
    connect(dollarButton, &QToolButton::clicked, this, [this] { ShowNeedMethod(curNeedDollars); });
    connect(bothButton, &QToolButton::clicked, this, [this] { ShowNeedMethod(edtNeedBoth); });
    for (QWidget* w : std::initializer_list<QWidget*>{curNeedPercent, curNeedDollars, edtNeedBoth})
        w->installEventFilter(this);
    connect(glideEdit, &QToolButton::clicked, this, [this] {
        if (OnEditSetup1)
            OnEditSetup1(this, TfrmSetupGlidePaths::ClassCalculatorName(), QString::number(MasterGlidePathID()));
    });

    for (QCheckBox* c : {lcbUseFlatTax, lcbUsesMasterGlidePath, lcbIncludeSpouse})
        connect(c, &QCheckBox::clicked, this, [this] { DoChange(true); });
    connect(icbMasterGlidePath, &QComboBox::activated, this, [this] { DoChange(true); });
    for (TZARQNumberEdit* e : {curInflationPreRetire, curInflationRetire, curInflation, curNeedPercent, curNeedDollars,
                               curFlatTax}) {
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this, e] {
            if (FLockCount == 0)
                FModified[e] = true;
        });
        // Reported when the adviser leaves an editor whose value changed.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (FModified[e]) {
                FModified[e] = false;
                DoChange(false);
            }
        });
    }
    connect(lgClientSpouse, &QTabWidget::currentChanged, this, [this] {
        if (OnClientSpouseFocusChanged)
            OnClientSpouseFocusChanged(this);
    });
    GlidePathsChanged();
    HookEditorValidation(this);
    --FLockCount;
}

TframeQGClientData::~TframeQGClientData() = default;

double TframeQGClientData::ScaleFactor() const { return FfrmNeedMethod->GetPPIScale(); }

int TframeQGClientData::Scaled(int aSize) const { return FfrmNeedMethod->ScaleByPPI(aSize); }

TFBDataSet& TframeQGClientData::Pension() const { return FData.Pension(); }

bool TframeQGClientData::UseFlatTax() const { return PensionCfg().AllowFlatTax && lcbUseFlatTax->isChecked(); }
bool TframeQGClientData::GlidePathsAllowed() const { return PensionCfg().AllowGlidePaths; }
bool TframeQGClientData::UsesMasterGlidePath() const
{
    return GlidePathsAllowed() && lcbUsesMasterGlidePath->isChecked();
}
int TframeQGClientData::MasterGlidePathID() const
{
    return icbMasterGlidePath->currentIndex() < 0 ? 0 : icbMasterGlidePath->currentData().toInt();
}

bool TframeQGClientData::HasSpouse() const { return lcbIncludeSpouse->isChecked(); }

TClientSpouse TframeQGClientData::ClientSpouseShowing() const
{
    return HasSpouse() && lgClientSpouse->currentIndex() == 1 ? csSpouse : csClient;
}

QLabel* TframeQGClientData::NeedCaption() const
{
    if (HasSpouse())
        return FNeedBothCaption;
    return FfrmNeedMethod->NeedMethod() == ritnmDollar ? FNeedDollarCaption : FNeedPercentCaption;
}

double TframeQGClientData::Loaded(const char* aColumn, double aValue)
{
    FLoaded[QString::fromLatin1(aColumn)] = aValue;
    return aValue;
}

void TframeQGClientData::WriteFloat(const char* aColumn, double aValue)
{
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && std::fabs(loaded->second - aValue) <= FloatTolerance)
        return;
    SetFieldFloat(Pension().FieldByName(QString::fromLatin1(aColumn)), aValue);
}

void TframeQGClientData::LoadData()
{
    {
        const TQGLockCount lock(FLockCount);
        TFBDataSet& row = Pension();
        auto number = [&row](const char* aColumn, double aNull) {
            const TFBField& f = row.FieldByName(QString::fromLatin1(aColumn));
            return f.IsNull() ? aNull : f.AsFloat();
        };
        FfrmNeedMethod->Load(row);
        FLoadedUseFlatTax = row.FieldByName(QStringLiteral("QuickGapUseFlatTax")).AsBoolean();
        lcbUseFlatTax->setChecked(FLoadedUseFlatTax);
        curFlatTax->SetValue(Loaded("FlatTaxPercent", std::round(number("FlatTaxPercent", 0) * 10000) / 10000));
        curInflationPreRetire->SetValue(Loaded("PreretireInflation", number("PreretireInflation", 0)));
        curInflationRetire->SetValue(Loaded("Inflation", number("Inflation", 0)));
        curInflation->SetValue(Loaded("OneInflation", number("OneInflation", 0)));
        // Kept as stored even when the settings forbid glide paths; the calculation leaves it out.
        FLoadedUsesGlidePath = row.FieldByName(QStringLiteral("UsesGlidePath")).AsBoolean();
        lcbUsesMasterGlidePath->setChecked(FLoadedUsesGlidePath);
        const TFBField& path = row.FieldByName(QStringLiteral("GlidePath_ID"));
        icbMasterGlidePath->setCurrentIndex(icbMasterGlidePath->findData(path.IsNull() ? 0 : path.AsInteger()));
        // A stored id no longer offered stays stored until the adviser picks another.
        FLoadedGlidePathID = MasterGlidePathID();
        const TFBField& method = row.FieldByName(QStringLiteral("SpouseMethod_ID"));
        FLoadedIncludeSpouse = FSpouseRows.HasSpouse() && !method.IsNull() && method.AsInteger() != 0;
        lcbIncludeSpouse->setChecked(FLoadedIncludeSpouse);
        // A missing need reads as the adviser's default percent of income.
        // (the schema's 80 while the setting holds nothing usable).
        const double defaultNeed = Defaults().PercentOfIncome >= 10 ? Defaults().PercentOfIncome : 80;
        curNeedPercent->SetValue(Loaded("Client_Need", number("Client_Need", defaultNeed)));
        curNeedDollars->SetValue(Loaded("NeedDollarClient", number("NeedDollarClient", 0)));
        FModified.clear();
        if (FColumns[0]) {
            FColumns[0]->LoadData();
            LoadPlanHistory(csClient);
        }
        // A client without a spouse's row: the spouse column is neither loaded nor saved.
        FSpouseColumnLoaded = FColumns[1] && FSpouseRows.HasSpouse();
        if (FSpouseColumnLoaded) {
            FColumns[1]->LoadData();
            LoadPlanHistory(csSpouse);
        }
    }
    AssignFromEditors();
    UpdateControls(true);
}

void TframeQGClientData::LoadPlanHistory(TClientSpouse aCS)
{
    // The module has read the person's plan-history rows; its save writes the
    // person's periods back, within the save's transaction, when they changed.
    TFBDataSet& rows = FData.PlanHistory(aCS == csSpouse ? 1 : 0);
    TEmploymentHistory& history = FRetireCalcs.Persons(aCS).PlanHistory();
    if (rows.Active())
        TdmEmploymentHistory::GetHistory(rows, history);
    else
        history.Clear();
    TQGPersonDataFields::RemoveFullTimeHistory(history);
}

void TframeQGClientData::CreatePersonColumns(TFBDataSet& aClientDS, TFBDataSet& aSpouseDS,
                                             const std::vector<std::pair<int, QString>>& aPlans)
{
    if (FColumns[0])
        return;
    const TQGLockCount lock(FLockCount);
    QWidget* groups[2] = {lgClient, lgSpouse};
    TFBDataSet* rows[2] = {&aClientDS, &aSpouseDS};
    for (int cs = 0; cs < 2; ++cs) {
        auto* column = new TQGPersonDataFields(groups[cs], *rows[cs], FRetireCalcs.Persons(cs), ScaleFactor());
        column->setObjectName(cs == 0 ? QStringLiteral("PersonColumn_C") : QStringLiteral("PersonColumnS"));
        column->SetPlans(aPlans);
        column->OnDataChanged = [this](QObject*, bool aUpdateCS) { DoChange(aUpdateCS); };
        column->OnGetShowTaxes = [this] { return UseFlatTax(); };
        column->OnGetFirstName = [cs] {
            const auto person = static_cast<TClientSpouse>(cs);
            const QString fallback = QString::fromLatin1(ClientSpouseNames[person]);
            if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
                return fallback;
            return dmMaster().GetPersonsFirstName(person, fallback);
        };
        column->OnGetAllowsGlidePath = [this] { return GlidePathsAllowed(); };
        column->OnGetUsesMasterGlidePath = [this] { return UsesMasterGlidePath(); };
        column->OnGetMasterGlidePathID = [this] { return MasterGlidePathID(); };
        column->OnEditCustomRetirePlan = [this](int aPlanID) {
            if (OnEditCustomRetirePlan)
                OnEditCustomRetirePlan(this, aPlanID);
        };
        column->OnRetirePlanChanged = [this] {
            if (OnRetirePlanChanged)
                OnRetirePlanChanged(this);
        };
        column->OnEditSetup = [this](const QString& aSetup, const QString& aDetails) {
            if (OnEditSetup1)
                OnEditSetup1(this, aSetup, aDetails);
        };
        // The spouse's column is always the spouse's; the client's follows "Include Spouse".
        column->SetHasSpouse(cs == 1);
        column->SetAnalysis(&FRetireCalcs);
        if (cs == 0)
            // The spouse's birth date typed beside a single person's plan is the spouse's own.
            column->OnSpousesDOBChanged = [this](const QDate& aDOB) {
                if (TQGPersonDataFields* spouse = FColumns[1])
                    spouse->DOBEditor()->SetDate(std::clamp(aDOB, QGBirthDateMin(), QGBirthDateMax()));
            };
        if (cs == 0 && dmMasterAssigned())
            column->SetScenarioSource(&DBAccess(), [] { return SSMasterClientRecord(); });
        FColumns[cs] = column;
    }
}

void TframeQGClientData::SetPlans(const std::vector<std::pair<int, QString>>& aPlans)
{
    for (TQGPersonDataFields* column : FColumns)
        if (column)
            column->SetPlans(aPlans);
}

bool TframeQGClientData::ResetCustomPlan()
{
    bool updateCalcs = FColumns[0] && FColumns[0]->ResetCustomPlan();
    if (FColumns[1] && HasSpouse() && FColumns[1]->ResetCustomPlan())
        updateCalcs = true;
    return updateCalcs;
}

void TframeQGClientData::UpdatePayoutMethods()
{
    bool fellBack = false;
    for (TQGPersonDataFields* column : FColumns)
        if (column && column->UpdatePayoutMethods())
            fellBack = true;
    if (fellBack)
        DoChange(false);
}

void TframeQGClientData::AfterCalcUpdateControls()
{
    for (int cs = 0; cs <= (HasSpouse() ? 1 : 0); ++cs)
        if (FColumns[cs])
            FColumns[cs]->AfterCalcUpdateControls();
}

bool TframeQGClientData::GetDataErrors(QStringList* aMsgs) const
{
    if (aMsgs)
        aMsgs->clear();
    bool any = false;
    for (int cs = 0; cs <= (HasSpouse() ? 1 : 0); ++cs) {
        const TQGPersonDataFields* column = FColumns[cs];
        if (!column)
            continue;
        const QString who = cs == 0 ? QStringLiteral("client") : QStringLiteral("spouse");
        auto missing = [&](const char* aCaption) {
            any = true;
            if (aMsgs)
                *aMsgs << QStringLiteral("No date entered for %1's \"%2\"").arg(who, QLatin1String(aCaption));
        };
        if (!column->DOBEditor()->Date())
            missing("Date of Birth");
        if (column->DOEVisible() && !column->DOEEditor()->Date())
            missing("Date of Employment");
    }
    return any;
}

void TframeQGClientData::ReplayUpdateControls()
{
    if (FLockCount == 0 && FRequestUpdateControls)
        UpdateControls(false);
}

void TframeQGClientData::AfterLoaded()
{
    if (isHidden())
        show();
    (FUseSingleInflation ? curInflation : curInflationPreRetire)->setFocus();
}

void TframeQGClientData::SaveData()
{
    TFBDataSet& row = Pension();
    FfrmNeedMethod->Save(row);
    if (lcbUseFlatTax->isChecked() != FLoadedUseFlatTax)
        SetFieldBoolean(row.FieldByName(QStringLiteral("QuickGapUseFlatTax")), lcbUseFlatTax->isChecked());
    WriteFloat("FlatTaxPercent", curFlatTax->Value().value_or(0));
    if (lcbUsesMasterGlidePath->isChecked() != FLoadedUsesGlidePath)
        SetFieldBoolean(row.FieldByName(QStringLiteral("UsesGlidePath")), lcbUsesMasterGlidePath->isChecked());
    const int path = MasterGlidePathID();
    if (path != FLoadedGlidePathID) {
        if (path == 0)
            ClearFieldValue(row.FieldByName(QStringLiteral("GlidePath_ID")));
        else
            SetFieldInteger(row.FieldByName(QStringLiteral("GlidePath_ID")), path);
    }
    WriteFloat("PreretireInflation", curInflationPreRetire->Value().value_or(0));
    WriteFloat("Inflation", curInflationRetire->Value().value_or(0));
    WriteFloat("OneInflation", curInflation->Value().value_or(0));
    bool spouseRowAdded = false;
    if (HasSpouse() != FLoadedIncludeSpouse) {
        SetFieldInteger(row.FieldByName(QStringLiteral("SpouseMethod_ID")), HasSpouse() ? 1 : 0);
        // The spouse's row comes with the client's save, not with the tick.
        if (HasSpouse() && !FSpouseRows.HasSpouse()) {
            FSpouseRows.AddSpouse();
            spouseRowAdded = true;
        }
    }
    if (FColumns[0])
        FColumns[0]->SaveData();
    if (FColumns[1] && HasSpouse() && (spouseRowAdded || !FSpouseColumnLoaded)) {
        FColumns[1]->SaveAsNewRow();
        FSpouseColumnLoaded = true;
    } else if (FColumns[1] && FSpouseColumnLoaded) {
        FColumns[1]->SaveData();
    }
    WriteFloat("Client_Need", curNeedPercent->Value().value_or(0));
    WriteFloat("NeedDollarClient", curNeedDollars->Value().value_or(0));
    PostIfEditing(row);
    // What is stored now is the new baseline of the next save.
    FLoadedIncludeSpouse = HasSpouse();
    FLoadedUseFlatTax = lcbUseFlatTax->isChecked();
    FLoadedUsesGlidePath = lcbUsesMasterGlidePath->isChecked();
    FLoadedGlidePathID = path;
    Loaded("FlatTaxPercent", curFlatTax->Value().value_or(0));
    Loaded("PreretireInflation", curInflationPreRetire->Value().value_or(0));
    Loaded("Inflation", curInflationRetire->Value().value_or(0));
    Loaded("OneInflation", curInflation->Value().value_or(0));
    Loaded("Client_Need", curNeedPercent->Value().value_or(0));
    Loaded("NeedDollarClient", curNeedDollars->Value().value_or(0));
}

void TframeQGClientData::AssignFromEditors()
{
    if (FLockCount > 0)
        return;
    TWaitCursor wait;
    {
        const TQGLockCount lock(FLockCount);
        AssignHousehold();
    }
    // The columns lock themselves; an update asked for meanwhile runs now.
    if (FColumns[0])
        FColumns[0]->AssignFromEditors();
    if (FColumns[1] && HasSpouse())
        FColumns[1]->AssignFromEditors();
    ReplayUpdateControls();
}

void TframeQGClientData::AssignHousehold()
{
    const bool includeSpouse = HasSpouse();
    TRetireCalcSettings& settings = FRetireCalcs.Settings();
    TRetireIncomeModels& models = FRetireCalcs.RetireValues().IncomeModels();
    settings.SetTaxMethod(UseFlatTax() ? rtmFlatTax : rtmNone);
    models.SetFlatTaxRate(curFlatTax->Value().value_or(0));
    settings.SetUsesMasterGlidePath(UsesMasterGlidePath());
    settings.SetMasterGlidePathID(MasterGlidePathID());
    if (FUseSingleInflation) {
        FRetireCalcs.SetPreRetireInflation(curInflation->Value().value_or(0));
        FRetireCalcs.SetRetireInflation(curInflation->Value().value_or(0));
    } else {
        FRetireCalcs.SetPreRetireInflation(curInflationPreRetire->Value().value_or(0));
        FRetireCalcs.SetRetireInflation(curInflationRetire->Value().value_or(0));
    }
    FRetireCalcs.SetHasSpouse(includeSpouse);
    const TRetireIncomeTaxNeutralMethod method = FfrmNeedMethod->NeedMethod();
    models.SetIncomeMethod(method);
    auto money = [](double aValue) { return Currency(std::round(aValue * 10000) / 10000); };
    if (includeSpouse) {
        if (method == ritnmDollar) {
            TRetireIncomeDollarModel& dollar = models.DollarModel();
            dollar.SetFirstRetireIncome(money(FfrmNeedMethod->DollarFirst()));
            dollar.SetBothRetiredIncome(money(FfrmNeedMethod->DollarBoth()));
            dollar.SetSurvivorIncome(money(FfrmNeedMethod->DollarSurvivor()));
        } else {
            TRetireIncomePercentModel& percent = models.PercentModel();
            percent.SetFirstRetired(FfrmNeedMethod->PercentFirst());
            percent.SetBothRetired(FfrmNeedMethod->PercentBoth());
            percent.SetSurvivor(FfrmNeedMethod->PercentSurvivor());
        }
    } else if (method == ritnmDollar) {
        models.DollarModel().SetClientIncome(money(curNeedDollars->Value().value_or(0)));
    } else {
        models.PercentModel().SetFirstRetired(curNeedPercent->Value().value_or(0));
    }
}

void TframeQGClientData::AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes)
{
    if (FLockCount > 0)
        return;
    TWaitCursor wait;
    {
        const TQGLockCount lock(FLockCount);
        AssignHouseholdToEditors(aAssignAll, aDataTypes);
    }
    ReplayUpdateControls();
}

void TframeQGClientData::AssignHouseholdToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes)
{
    if (aAssignAll || aDataTypes.Contains(cvInflation)) {
        if (FUseSingleInflation) {
            curInflation->SetValue(FRetireCalcs.PreRetireInflation());
        } else {
            curInflationPreRetire->SetValue(FRetireCalcs.PreRetireInflation());
            curInflationRetire->SetValue(FRetireCalcs.RetireInflation());
        }
    }
    if (aAssignAll || aDataTypes.Contains(cvRetireIncomeNeeded)) {
        TRetireIncomeModels& models = FRetireCalcs.RetireValues().IncomeModels();
        const bool dollar = FfrmNeedMethod->NeedMethod() == ritnmDollar;
        if (HasSpouse()) {
            if (dollar) {
                FfrmNeedMethod->SetDollarFirst(models.DollarModel().FirstRetireIncome().ToDouble());
                FfrmNeedMethod->SetDollarBoth(models.DollarModel().BothRetiredIncome().ToDouble());
                FfrmNeedMethod->SetDollarSurvivor(models.DollarModel().SurvivorIncome().ToDouble());
            } else {
                FfrmNeedMethod->SetPercentFirst(models.PercentModel().FirstRetired());
                FfrmNeedMethod->SetPercentBoth(models.PercentModel().BothRetired());
                FfrmNeedMethod->SetPercentSurvivor(models.PercentModel().Survivor());
            }
            UpdateNeedSummary();
        } else if (dollar) {
            curNeedDollars->SetValue(models.DollarModel().ClientIncome().ToDouble());
        } else {
            curNeedPercent->SetValue(models.PercentModel().FirstRetired());
        }
    }
}

void TframeQGClientData::UpdateControls(bool)
{
    if (FLockCount > 0) {
        FRequestUpdateControls = true;
        return;
    }
    FRequestUpdateControls = false;
    const bool flat = UseFlatTax();
    lgAvgTaxRate->setVisible(PensionCfg().AllowFlatTax);
    liFlatTax->setEnabled(flat);
    lgInflation2Rates->setVisible(!FUseSingleInflation);
    lciInflation1Rate->setVisible(FUseSingleInflation);
    lcbUsesMasterGlidePath->setVisible(GlidePathsAllowed());
    liMasterGlidePath->setVisible(GlidePathsAllowed() && UsesMasterGlidePath());
    const bool spouse = HasSpouse();
    const TRetireIncomeTaxNeutralMethod method = FfrmNeedMethod->NeedMethod();
    lciRetireNeed1Percent->setVisible(!spouse && method == ritnmPercent);
    lciRetireNeed1Dollar->setVisible(!spouse && method == ritnmDollar);
    SetCaption(FNeedPercentCaption, QString::fromLatin1(NeedPercentCaptions[flat ? 1 : 0]));
    SetCaption(FNeedDollarCaption, QString::fromLatin1(NeedDollarCaptions[flat ? 1 : 0]));
    lciRetireNeedBoth->setVisible(spouse);
    lgClientSpouse->setTabVisible(1, spouse);
    if (FColumns[0])
        FColumns[0]->SetHasSpouse(spouse);
    // The client's scenario of the Social Security models covers the spouse too.
    if (FColumns[0] && FColumns[1])
        FColumns[1]->SetAllowSocialSecurity(FColumns[0]->SocialSecurityStartMethod() != sssmScenario);
    if (spouse)
        UpdateNeedSummary();
}

void TframeQGClientData::UpdateNeedSummary()
{
    if (!HasSpouse())
        return;
    const bool flat = UseFlatTax();
    switch (FfrmNeedMethod->NeedMethod()) {
    case ritnmDollar: SetCaption(FNeedBothCaption, QString::fromLatin1(NeedBothDollarCaptions[flat ? 1 : 0])); break;
    case ritnmBudget: SetCaption(FNeedBothCaption, QStringLiteral("N/A")); break;
    default: SetCaption(FNeedBothCaption, QString::fromLatin1(NeedPercentCaptions[flat ? 1 : 0])); break;
    }
    edtNeedBoth->setText(FfrmNeedMethod->GetDisplayText(true));
}

void TframeQGClientData::SetSingleInflation(bool aValue)
{
    if (aValue == FUseSingleInflation)
        return;
    FUseSingleInflation = aValue;
    UpdateControls(false);
}

void TframeQGClientData::GlidePathsChanged()
{
    FillGlidePathCombo(*icbMasterGlidePath);
    for (TQGPersonDataFields* column : FColumns)
        if (column)
            column->GlidePathsChanged();
}

void TframeQGClientData::DoChange(bool aUpdateCS)
{
    if (FLockCount != 0)
        return;
    UpdateControls(aUpdateCS);
    if (OnDataChanged)
        OnDataChanged(this, aUpdateCS);
}

void TframeQGClientData::NeedChanged()
{
    if (FLockCount > 0)
        return;
    DoChange(true);
    if (!HasSpouse())
        (lciRetireNeed1Percent->isVisibleTo(this) ? curNeedPercent : curNeedDollars)->setFocus();
}

void TframeQGClientData::ShowNeedMethod(QWidget* aEditor)
{
    TfrmQGIncomeNeedMethod& form = *FfrmNeedMethod;
    form.SetShowIncomeNeedsEditors(HasSpouse());
    form.adjustSize();
    const QRect screen = aEditor->screen() ? aEditor->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    QPoint at = aEditor->mapToGlobal(QPoint(0, aEditor->height()));
    if (at.x() + form.width() > screen.right())
        at.setX(aEditor->mapToGlobal(QPoint(aEditor->width(), 0)).x() - form.width());
    if (at.y() + form.height() > screen.bottom())
        at.setY(at.y() - aEditor->height() - form.height());
    form.move(at);
    form.show();
    form.activateWindow();
    form.setFocus();
}

bool TframeQGClientData::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowNeedMethod(static_cast<QWidget*>(aWatched));
            return true;
        }
    }
    return TZARQBaseFrame::eventFilter(aWatched, aEvent);
}
