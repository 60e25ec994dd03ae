#include "gap/scenarios/FedCalcScenarios.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "database/master/dmMaster.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBDataSet.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "gap/input/BaseAdvPension.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSScenarios.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "gap/scenarios/ScenarioCustomGUI.h"
#include "gap/scenarios/ScenarioPlanActs.h"
#include "platform/script/Scripter.h"
#include "platform/script/ScripterLibrary.h"
#include "model/plans/definitions/PensionPlan.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/DBCalcBaseFrame.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QStyle>
#include <QTabWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A guard that holds editor events while values are loaded.
struct THold
{
    explicit THold(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    ~THold() { --FCounter; }
    int& FCounter;
};

int IndexOfKey(const TScenarioDataItems& aData, TRetireScenarioDataType aType, int aActID)
{
    for (int i = 0; i < aData.Count(); ++i) {
        const TScenarioDataItem* item = aData.Items(i);
        if (item->DataType() == aType && (item->ItemType() != sitAccount || item->ActID == aActID))
            return i;
    }
    return -1;
}

// Writes a value into the current row of a client data set, when it has the column.
void WriteField(TFBDataSet& aDS, const char* aField, const QVariant& aValue)
{
    if (aValue.isNull() || !aDS.Active() || aDS.IsEmpty())
        return;
    TFBField* f = aDS.FindField(QLatin1String(aField));
    if (!f)
        return;
    if (aDS.State() != TDataSetState::dsEdit && aDS.State() != TDataSetState::dsInsert)
        aDS.Edit();
    if (f->DataType() == TFieldType::ftInteger || f->DataType() == TFieldType::ftSmallint || f->DataType() == TFieldType::ftLargeint)
        f->SetAsInteger(std::lround(aValue.toDouble()));
    else
        f->SetAsFloat(aValue.toDouble());
}

} // namespace

TfrmGapScenarios::TfrmGapScenarios(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aData)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs), FdmData(aData), FApplier(aRetireCalcs), FScenarioConfig(aRetireCalcs)
{
    setObjectName(QStringLiteral("frmGapScenarios"));
    const TPensionConfig* penConfig = nullptr;
    try {
        penConfig = &Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    } catch (const std::exception&) {
        // Without the settings every payout method is offered.
    }
    FMgr = std::make_unique<TFedCalcScenarioMgr>(FScenarioConfig, penConfig);
    FMgr->OnDataChanged = [this] { EditorChanged(); };
    FMgr->OnClearChange = [this](int aActID, const QString&, const TRetireScenarioDataTypes& aTypes) {
        for (int t = 0; t < kScenarioDataTypeCount; ++t)
            if (aTypes.Contains(static_cast<TRetireScenarioDataType>(t)))
                ResetValue(static_cast<TRetireScenarioDataType>(t), aActID);
    };
    {
        const int mode = TfrmDBCalcBaseFrame::SettingsIni().ReadInteger(QStringLiteral("TfrmGapScenarios"),
                                                                       QStringLiteral("ViewMode"), vmCategory);
        FViewMode = mode == vmVertically ? vmVertically : vmCategory;
    }
    auto* top = new QVBoxLayout(this);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(new QLabel(QStringLiteral("Scenario:"), this));
    icbScenario = new QComboBox(this);
    icbScenario->setObjectName(QStringLiteral("icbScenario"));
    icbScenario->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectorRow->addWidget(icbScenario, 1);
    lblCurrentScenario = new QLabel(QString::fromLatin1(kCurrentScenarioName), this);
    lblCurrentScenario->setObjectName(QStringLiteral("lblCurrentScenario"));
    selectorRow->addWidget(lblCurrentScenario, 1);
    // The scenario commands have a row of their own: in the narrow pane
    // beside the pages each shows whole.
    auto* commandRow = new QHBoxLayout;
    const auto makeButton = [this, commandRow](const char* aName, const char* aHint, const char* aGlyph) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(aName));
        b->setToolTip(QLatin1String(aHint));
        b->setIcon(LoadGlyphFromResource(QLatin1String(aGlyph)));
        if (b->icon().isNull())
            b->setText(QString::fromLatin1(aHint).section(QLatin1Char(0x20), 0, 0));
        b->setMinimumWidth(b->sizeHint().width());
        commandRow->addWidget(b);
        return b;
    };
    btnAdd = makeButton("btnAddScenario", "Add Scenario", "DB_ADD_16");
    btnDelete = makeButton("btnDeleteScenario", "Delete Scenario", "DB_DELETE_16");
    btnRename = makeButton("btnRenameScenario", "Rename Scenario", "EDIT_16");
    btnConfig = makeButton("btnConfig", "Settings", "CONFIG_32");
    btnConfig->setAutoRaise(true);
    BuildConfigMenu();
    btnConfig->setMenu(bpumConfig);
    btnConfig->setPopupMode(QToolButton::InstantPopup);
    top->addLayout(selectorRow);
    commandRow->addStretch(1);
    top->addLayout(commandRow);
    btnMakeCurrent = new QPushButton(QStringLiteral("Make Current Scenario"), this);
    btnMakeCurrent->setObjectName(QStringLiteral("btnMakeCurrent"));
    btnMakeCurrent->setToolTip(QStringLiteral("Make the values of this scenario the client's current values"));
    top->addWidget(btnMakeCurrent, 0, Qt::AlignLeft);

    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(QStringLiteral("Show:"), this));
    icbCalcPages = new QComboBox(this);
    icbCalcPages->setObjectName(QStringLiteral("icbCalcPages"));
    pageRow->addWidget(icbCalcPages, 1);
    top->addLayout(pageRow);

    lblWarnings = new QLabel(this);
    lblWarnings->setObjectName(QStringLiteral("lblWarnings"));
    lblWarnings->setWordWrap(true);
    lblWarnings->setForegroundRole(QPalette::BrightText);
    lblWarnings->setAutoFillBackground(true);
    lblWarnings->setBackgroundRole(QPalette::ToolTipBase);
    lblWarnings->hide();
    top->addWidget(lblWarnings);

    lblNoScenario = new QLabel(QStringLiteral("Add a scenario to change its values; the current scenario shows the "
                                              "client's data as stored."),
                               this);
    lblNoScenario->setWordWrap(true);
    top->addWidget(lblNoScenario);

    // The values scroll when the group is shorter than they are.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbValues"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    FValues = new QWidget(holder);
    FValuesLayout = new QVBoxLayout(FValues);
    FValuesLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(FValues);
    scroll->setWidget(holder);
    top->addWidget(scroll, 1);
    // Row changes come in bursts; the width is measured once they settle.
    tmrCheckWidth = new QTimer(this);
    tmrCheckWidth->setObjectName(QStringLiteral("tmrCheckWidth"));
    tmrCheckWidth->setSingleShot(true);
    tmrCheckWidth->setInterval(50);
    connect(tmrCheckWidth, &QTimer::timeout, this, [this] { CheckWidth(); });

    connect(icbScenario, &QComboBox::currentIndexChanged, this, [this] { SelectorChanged(); });
    connect(icbCalcPages, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0 && OnCalcPageChanged)
            OnCalcPageChanged();
    });
    connect(btnAdd, &QToolButton::clicked, this, [this] {
        QString name = FList.NewScenarioName();
        for (;;) {
            bool ok = false;
            name = QInputDialog::getText(this, QStringLiteral("New Scenario Name"), QStringLiteral("Name"),
                                         QLineEdit::Normal, name, &ok);
            if (!ok || AddScenario(name))
                return;
            const bool blank = FList.CheckNewName(name) == TGapScenarioList::TNameCheck::Blank;
            if (QMessageBox::critical(this,
                                      blank ? QStringLiteral("Scenario Name is Blank") : QStringLiteral("Scenario Name Exists"),
                                      blank ? QStringLiteral("Unable to create scenario.  The scenario name is blank.")
                                            : QStringLiteral("Unable to create scenario.  The scenario name already exists."),
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
            name = FList.NewScenarioName();
        }
    });
    connect(btnRename, &QToolButton::clicked, this, [this] {
        QString name = ActiveScenarioName();
        for (;;) {
            bool ok = false;
            name = QInputDialog::getText(this, QStringLiteral("Rename Scenario"), QStringLiteral("Name"),
                                         QLineEdit::Normal, name, &ok);
            if (!ok || RenameScenario(name))
                return;
            if (QMessageBox::critical(this, QStringLiteral("Scenario Name Exists"),
                                      QStringLiteral("Unable to rename scenario.  Scenario already exists."),
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
        }
    });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteScenario(true); });
    connect(btnMakeCurrent, &QPushButton::clicked, this, [this] { MakeCurrentScenario(); });

    FillSelector();
    UpdateControls();
}

TfrmGapScenarios::~TfrmGapScenarios() = default;

// ---------------------------------------------------------------------------
// Rows of values

namespace {

// The method that governs a payout rate's caption and highest value.
bool PayoutMethodTypeOfRate(TRetireScenarioDataType aRate, TRetireScenarioDataType& aMethod)
{
    if (aRate == rsdtSavingsDistROR) {
        aMethod = rsdtSavingsPayoutMethod;
        return true;
    }
    if (aRate == rsdtDefaultCashActDistROR) {
        aMethod = rsdtDefaultCashActDistMethod;
        return true;
    }
    for (TClientSpouse cs : {csClient, csSpouse})
        for (TSceanrioRetireActType act : {sratPreTax, sratRoth})
            if (TScenarioPlanActTypes::Of(cs, act).PayoutROR == aRate) {
                aMethod = TScenarioPlanActTypes::Of(cs, act).PayoutMethod;
                return true;
            }
    return false;
}

bool IsPercentPayout(int aMethod)
{
    return aMethod == rpmPercentOfAct || aMethod == rpmMarketResponsive;
}

bool IsDollarPayout(int aMethod)
{
    return aMethod == rpmDollarFlat || aMethod == rpmDollarCOLA;
}

void ConnectScenarioEditor(QWidget* aEditor, QObject* aContext, const std::function<void()>& aChanged)
{
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aEditor))
        QObject::connect(e, &QDoubleSpinBox::valueChanged, aContext, aChanged);
    else if (auto* s = qobject_cast<QSpinBox*>(aEditor))
        QObject::connect(s, &QSpinBox::valueChanged, aContext, aChanged);
    else if (auto* c = qobject_cast<QComboBox*>(aEditor))
        QObject::connect(c, &QComboBox::currentIndexChanged, aContext, aChanged);
    else if (auto* b = qobject_cast<QCheckBox*>(aEditor))
        QObject::connect(b, &QCheckBox::toggled, aContext, aChanged);
    else if (auto* t = qobject_cast<TScenarioTrackBar*>(aEditor))
        QObject::connect(t, &TScenarioTrackBar::valueChanged, aContext, aChanged);
}

} // namespace

void TfrmGapScenarios::ClearRows()
{
    FRows.clear();
    // The layout only places the pages; each is deleted once below.
    while (QLayoutItem* item = FValuesLayout->takeAt(0))
        delete item;
    if (lgPages)
        while (lgPages->count() > 0)
            lgPages->removeTab(0);
    for (TCategory& c : FCategories) {
        delete c.Title;
        delete c.Page;
    }
    FCategories.clear();
    delete lgPages;
    lgPages = nullptr;
}

void TfrmGapScenarios::BeginCategory(const QString& aCaption)
{
    FSubHeader = nullptr;
    TCategory c;
    c.Caption = aCaption;
    c.Page = new QWidget(FValues);
    c.Page->setObjectName(QStringLiteral("lg") + QString(aCaption).remove(QLatin1Char(' ')));
    c.Grid = new QGridLayout(c.Page);
    c.Grid->setContentsMargins(4, 4, 4, 4);
    auto* current = new QLabel(QStringLiteral("Current"), c.Page);
    auto* proposed = new QLabel(QStringLiteral("Proposed"), c.Page);
    current->setAlignment(Qt::AlignRight);
    c.Grid->addWidget(current, 0, 1);
    c.Grid->addWidget(proposed, 0, 2);
    c.Grid->setColumnStretch(0, 1);
    FCategories.push_back(c);
}

void TfrmGapScenarios::AddColumnCaptions(const QString& aName, const QString& aValue)
{
    // A grid of one value per row: the rows' names, and over Current and Proposed the value they hold.
    TCategory& c = FCategories.back();
    QLayoutItem* current = c.Grid->itemAtPosition(0, 1);
    QLayoutItem* proposed = c.Grid->itemAtPosition(0, 2);
    QWidget* currentLabel = current ? current->widget() : nullptr;
    QWidget* proposedLabel = proposed ? proposed->widget() : nullptr;
    if (currentLabel) {
        c.Grid->removeWidget(currentLabel);
        c.Grid->addWidget(currentLabel, 1, 1);
    }
    if (proposedLabel) {
        c.Grid->removeWidget(proposedLabel);
        c.Grid->addWidget(proposedLabel, 1, 2);
    }
    auto* name = new QLabel(aName, c.Page);
    auto* value = new QLabel(aValue, c.Page);
    value->setAlignment(Qt::AlignHCenter);
    c.Grid->addWidget(name, 1, 0);
    c.Grid->addWidget(value, 0, 1, 1, 2);
}

QLabel* TfrmGapScenarios::AddSubHeader(const QString& aText)
{
    QLabel* l = AddHeader(aText);
    l->setProperty("subHeader", true);
    FSubHeader = l;
    return l;
}

QLabel* TfrmGapScenarios::AddHeader(const QString& aText)
{
    FSubHeader = nullptr;
    TCategory& c = FCategories.back();
    auto* l = new QLabel(aText, c.Page);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true); // a long heading wraps in the narrow pane, never cut
    c.Grid->addWidget(l, c.Grid->rowCount(), 0, 1, 4);
    return l;
}

TfrmGapScenarios::TRow& TfrmGapScenarios::AddRow(TRetireScenarioDataType aType, int aActID, TScenarioEditorItem aItem,
                                                 const QString& aCaption, std::function<bool()> aShown)
{
    TCategory& c = FCategories.back();
    QWidget* parent = c.Page;
    TRow row{};
    row.Type = aType;
    row.ActID = aActID;
    row.Item = aItem;
    row.Shown = std::move(aShown);
    row.Caption = new QLabel(aCaption, parent);
    row.Caption->setWordWrap(true);
    row.Current = new QLabel(parent);
    row.Current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long current value wraps, as the caption does, rather than widen the column.
    row.Current->setWordWrap(true);
    row.Current->setForegroundRole(QPalette::PlaceholderText);
    const QString suffix = QStringLiteral("_%1_%2").arg(static_cast<int>(aType)).arg(aActID);
    const auto changed = [this] { EditorChanged(); };
    if (aItem == eriSSStartAgeMethod) {
        // One stored value: the start method, or the age when one is entered.
        row.Kind = TRowKind::SSStart;
        auto* box = new QWidget(parent);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        QWidget* method = FMgr->CreateEditor(eriSSStartAgeMethod, box);
        QWidget* age = FMgr->CreateEditor(eriSSStartAge, box);
        method->setObjectName(QStringLiteral("icbSSStartMethod") + suffix);
        age->setObjectName(QStringLiteral("curSSStartAge") + suffix);
        l->addWidget(method, 1);
        l->addWidget(age);
        ConnectScenarioEditor(method, this, [this, age, method] {
            age->setVisible(static_cast<QComboBox*>(method)->currentIndex() == sssmManualAge);
            EditorChanged();
        });
        ConnectScenarioEditor(age, this, changed);
        row.Editor = box;
    } else {
        row.Editor = FMgr->CreateEditor(aItem, parent);
        if (aItem == eriRetireMonth)
            row.Kind = TRowKind::Month;
        ConnectScenarioEditor(row.Editor, this, changed);
    }
    row.Editor->setObjectName(QStringLiteral("edt") + suffix);
    row.Reset = new QToolButton(parent);
    row.Reset->setObjectName(QStringLiteral("btnReset") + suffix);
    row.Reset->setToolTip(QStringLiteral("Reset Changed Value"));
    row.Reset->setFocusPolicy(Qt::NoFocus);
    row.Reset->setIcon(LoadGlyphFromResource(QStringLiteral("REFRESH_16")));
    if (row.Reset->icon().isNull())
        row.Reset->setText(QStringLiteral("R"));
    row.Reset->setAutoRaise(true);
    connect(row.Reset, &QToolButton::clicked, this, [this, aType, aActID] { ResetValue(aType, aActID); });

    const int r = c.Grid->rowCount();
    c.Grid->addWidget(row.Caption, r, 0);
    c.Grid->addWidget(row.Current, r, 1);
    c.Grid->addWidget(row.Editor, r, 2);
    c.Grid->addWidget(row.Reset, r, 3);
    // The heading is the last one added to the category.
    for (int i = c.Grid->count() - 1; i >= 0; --i)
        if (auto* l = qobject_cast<QLabel*>(c.Grid->itemAt(i)->widget());
            l && l->font().bold() && l != row.Caption && !l->property("subHeader").toBool()) {
            row.Header = l;
            break;
        }
    row.SubHeader = FSubHeader;
    FRows.push_back(std::move(row));
    return FRows.back();
}

void TfrmGapScenarios::AddPlanActRows(int aCS, TSceanrioRetireActType aAct)
{
    const auto cs = static_cast<TClientSpouse>(aCS);
    const TScenarioPlanAct act(FRetireCalcs, cs, aAct);
    if (!act.Valid())
        return;
    const bool fed = act.Federal();
    const TScenarioPlanActTypes& t = act.Types();
    const bool roth = aAct == sratRoth;
    QString caption;
    if (fed)
        caption = roth ? QStringLiteral("TSP Roth Account") : QStringLiteral("TSP Pre-Tax Account");
    else if (roth)
        caption = QStringLiteral("Roth Account");
    else
        caption = FScenarioConfig.ShowDCAct(cs, sratRoth) ? QStringLiteral("Pre-Tax Account")
                                                          : QStringLiteral("Retirement Plan");
    AddHeader(caption);
    // The Roth TSP account contributes by the pre-tax account's method.
    const TRetireScenarioDataType methodType =
        fed && roth ? TScenarioPlanActTypes::Of(cs, sratPreTax).ContribMethod : t.ContribMethod;
    if (!(fed && roth)) {
        AddRow(t.ContribMethod, -1, eriContribMethod, QStringLiteral("Contribution Method"));
    }
    const QString contrib = roth ? QStringLiteral("Roth Contribution") : QStringLiteral("Pre-Tax Contribution");
    TRow& dollar = AddRow(t.ContribDollar, -1, eriContribDollar, contrib,
                          [this, methodType] { return EditorInt(methodType, -1, radmPercentOfPay) == radmDollar; });
    dollar.ResetTypes = {methodType};
    TRow& percent = AddRow(t.ContribPercent, -1, eriContribPercent, contrib,
                           [this, methodType] { return EditorInt(methodType, -1, radmPercentOfPay) == radmPercentOfPay; });
    percent.ResetTypes = {methodType};
    AddRow(t.AccumROR, -1, eriROR, QStringLiteral("Pre-Retire Rate of Return"),
           [this, cs, aAct] { return FScenarioConfig.ShowDCAccumROR(FScenarioConfig.IncludeAccumROR, cs, aAct); })
        .Stored = [] { return true; };

    AddHeader(QStringLiteral("Retirement Distributions"));
    const TRetireScenarioDataType pm = t.PayoutMethod;
    const auto method = [this, pm] { return EditorInt(pm, -1, rpmAsNeeded); };
    const auto rateShown = [this, cs, aAct, method] {
        return FScenarioConfig.ShowDCPayoutROR(FScenarioConfig.IncludeDistOptions, cs, aAct, method());
    };
    const auto distShown = [this, cs, aAct, rateShown] {
        return FScenarioConfig.ShowDCPayoutMethod(FScenarioConfig.IncludeDistOptions, cs, aAct) || rateShown();
    };
    // The display switch hides payout rows; a scenario keeps what the method makes relevant.
    AddRow(pm, -1, FMgr->GetPayoutMethodEditRepository(fed), QStringLiteral("Payout Method"), [this, cs, aAct] {
        return FScenarioConfig.ShowDCPayoutMethod(FScenarioConfig.IncludeDistOptions, cs, aAct);
    }).Stored = [this, cs, aAct] { return FScenarioConfig.ShowDCPayoutMethod(true, cs, aAct); };
    AddRow(t.PayoutROR, -1, eriROR, QStringLiteral("Rate of Return"), rateShown).Stored = [this, cs, aAct, method] {
        return FScenarioConfig.ShowDCPayoutROR(true, cs, aAct, method());
    };
    AddRow(t.PayoutPercent, -1, eriPayoutPercent, QStringLiteral("Payout Percent"),
           [distShown, method] { return distShown() && IsPercentPayout(method()); })
        .Stored = [method] { return IsPercentPayout(method()); };
    AddRow(t.PayoutDollar, -1, eriPayoutDollar, QStringLiteral("Monthly Distribution Value"),
           [distShown, method] { return distShown() && IsDollarPayout(method()); })
        .Stored = [method] { return IsDollarPayout(method()); };
    if (fed)
        AddRow(t.TSPAnnuity, -1, eriTSPAnnuityTypes, QStringLiteral("TSP Annuity"),
               [this, cs, aAct, method] { return FScenarioConfig.ShowTSPAnnuity(cs, aAct, method()); })
            .Stored = [method] { return method() == rpmTSPAnnuity; };
    const auto reduceShown = [this, rateShown, method] {
        return rateShown() && FRetireCalcs.HasSpouse() && method() == rpmAnnuitize;
    };
    const auto reduceStored = [this, method] { return FRetireCalcs.HasSpouse() && method() == rpmAnnuitize; };
    AddRow(t.ReduceMethod, -1, eriAnnuityReduceMethod, QStringLiteral("Annuity Reduction Method"), reduceShown).Stored =
        reduceStored;
    const TRetireScenarioDataType rm = t.ReduceMethod;
    TRow& reduceValue = AddRow(t.ReduceValue, -1, eriAnnuityReduceValue, QString(),
                               [this, reduceShown, rm] { return reduceShown() && EditorInt(rm, -1, asrmNone) != asrmNone; });
    reduceValue.Stored = [this, reduceStored, rm] { return reduceStored() && EditorInt(rm, -1, asrmNone) != asrmNone; };
}

void TfrmGapScenarios::AddPersonRows(int aCS)
{
    const auto type = [aCS](TRetireScenarioDataType aClient, TRetireScenarioDataType aSpouse) {
        return aCS == 0 ? aClient : aSpouse;
    };
    AddHeader(QStringLiteral("Retirement"));
    AddRow(type(rsdtClientRetireAge, rsdtSpouseRetireAge), -1, eriRetireAge, QStringLiteral("Retirement Age")).CS = aCS;
    AddRow(type(rsdtClientRetireMonth, rsdtSpouseRetireMonth), -1, eriRetireMonth, QStringLiteral("Retire Month"));
    AddRow(type(rsdtClientAdjLifeExpect, rsdtSpouseAdjLifeExpect), -1, eriLifeExpectAdj,
           QStringLiteral("Adjustment to Life Expectancy"));
    AddRow(type(rsdtClientLifeExpectAge, rsdtSpouseLifeExpectAge), -1, eriLIfeExpectAge,
           QStringLiteral("Life Expectancy Age"));
    AddRow(type(rsdtClientLifeExpectPercentile, rsdtSpouseLifeExpectPercentile), -1, eriLifeExpectPercentile,
           QStringLiteral("Life Expectancy Percentile"));
    AddRow(type(rsdtClientSSStartAge, rsdtSpouseSSStartAge), -1, eriSSStartAgeMethod,
           QStringLiteral("Social Security Start Age"))
        .CS = aCS;
    TRetirePerson& p = FRetireCalcs.Persons(aCS);
    if (aCS == 0) {
        // Offered only while the client's start comes from a claiming scenario (the current one holds the type).
        TRow& ss = AddRow(rsdtClientSSScenario, -1, eriAnnuityReduceMethod, QStringLiteral("Social Security Scenario"));
        auto* combo = static_cast<QComboBox*>(ss.Editor);
        combo->setObjectName(QStringLiteral("icbClientSSScenario"));
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(QStringLiteral("None"), -1);
        if (FSSScenarios)
            for (int i = 0; i < FSSScenarios->Count(); ++i)
                combo->addItem(FSSScenarios->Items(i).GetDescription(ssdtShort), FSSScenarios->Items(i).ID);
        // The client's own scenario stays choosable when the stored list no longer holds it.
        if (const TSSScenario* own = p.SocialSecurity().Scenario(); own && own->ID >= 0 && combo->findData(own->ID) < 0)
            combo->addItem(own->GetDescription(ssdtShort), own->ID);
    }
    if (p.PensionActType() == pptDB && p.DBAct()) {
        TRow& option = AddRow(type(rsdtClientDBOption, rsdtSpouseDBOption), -1, eriAnnuityReduceMethod,
                              aCS == 0 ? QStringLiteral("Survivor Benefit Option") : QStringLiteral("Selected Option"));
        QStringList names;
        QList<int> ids;
        p.DBAct()->GetOptionList(names, ids, true);
        auto* combo = static_cast<QComboBox*>(option.Editor);
        const QSignalBlocker block(combo);
        combo->clear();
        for (int i = 0; i < names.size() && i < ids.size(); ++i)
            combo->addItem(names[i], ids[i]);
    }
    AddPromptRows(aCS);
    AddPlanActRows(aCS, sratPreTax);
    AddPlanActRows(aCS, sratRoth);
}

TfrmScenarioCustomGUI* TfrmGapScenarios::PromptForm(TClientSpouse aCS, bool aProposed) const
{
    return aCS == csClient || aCS == csSpouse ? FCustomPromptOwner[aCS][aProposed ? 1 : 0] : nullptr;
}

void TfrmGapScenarios::MakePromptForms(int aCS)
{
    TRetirePerson& person = FRetireCalcs.Persons(aCS);
    for (int view = 0; view < 2; ++view) {
        TfrmScenarioCustomGUI*& form = FCustomPromptOwner[aCS][view];
        if (form) {
            form->Reset();
        } else {
            form = new TfrmScenarioCustomGUI(this);
            form->hide();
            form->setObjectName(QStringLiteral("frmScenarioGUI_%1_%2")
                                    .arg(aCS == 0 ? QStringLiteral("Client") : QStringLiteral("Spouse"),
                                         view == 0 ? QStringLiteral("Current") : QStringLiteral("Proposed")));
            // The plan's scripts reach the person through the script layer's bindings only.
            form->AddScriptObject(QStringLiteral("Person"), [&person](TScripter& aScripter, const QString& aName) {
                AddScripterLibraries(aScripter, slkCustomPrompt);
                aScripter.AddObject(aName, &person, aScripter.ClassOfType(std::type_index(typeid(TRetirePerson))));
            });
            if (view == 1)
                form->OnDataChanged = [this](QObject*) { EditorChanged(); };
        }
        form->ProductName = person.PlanAccount() && person.PlanAccount()->Plan() ? person.PlanAccount()->Plan()->PlanName
                                                                                 : QString();
        form->ProductID = person.PlanID();
    }
}

bool TfrmGapScenarios::HasPromptScripts() const
{
    for (const auto& person : FCustomPromptOwner)
        for (const TfrmScenarioCustomGUI* form : person)
            if (form && form->HasScript())
                return true;
    return false;
}

bool TfrmGapScenarios::RunPromptScripts(bool aProposed)
{
    bool ok = true;
    for (auto& person : FCustomPromptOwner) {
        TfrmScenarioCustomGUI* form = person[aProposed ? 1 : 0];
        if (!form)
            continue;
        form->UpdateControls();
        form->ClearScriptError();
        form->AfterCalcUpdateControls();
        ok = ok && !form->ScriptErrorOccurred();
    }
    return ok;
}

bool TfrmGapScenarios::TakeScriptValues()
{
    bool changed = false;
    for (TRow& row : FRows) {
        if (!row.Prompt || row.PromptContrib)
            continue;
        const QVariant live = row.Prompt->Value();
        if (live.isValid() && Differs(row, EditorValue(row), live)) {
            SetEditorValue(row, live);
            changed = true;
        }
    }
    return changed;
}

void TfrmGapScenarios::AddPromptRows(int aCS)
{
    TRetirePerson& p = FRetireCalcs.Persons(aCS);
    TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr;
    // A person without scenario prompts keeps no prompt windows' links or script.
    for (TfrmScenarioCustomGUI* form : FCustomPromptOwner[aCS])
        if (form)
            form->Reset();
    if (!db)
        return;
    const TRetireScenarioDataType type = aCS == 0 ? rsdtClientDBCustomField : rsdtSpouseDBCustomField;
    QLabel* header = nullptr;
    TCustomPromptDatas& prompts = db->Custom().Prompts;
    bool scenarioPrompts = false;
    for (int i = 0; i < prompts.Count() && !scenarioPrompts; ++i) {
        const TCustomPromptDef* def = prompts.Items(i).PromptDef.get();
        scenarioPrompts = def && def->ShowInScenarioEditor && def->HasData() && !def->IsNotation();
    }
    if (!scenarioPrompts)
        return;
    MakePromptForms(aCS);
    for (int i = 0; i < prompts.Count(); ++i) {
        TCustomPromptData& d = prompts.Items(i);
        const TCustomPromptDef* def = d.PromptDef.get();
        if (!def || !def->HasData() || def->IsNotation())
            continue;
        if (!def->ShowInScenarioEditor) {
            // Not a scenario prompt: its current value as a label the plan's scripts can read.
            if (TfrmScenarioCustomGUI* current = FCustomPromptOwner[aCS][0]) {
                TScenarioLabel* label = current->CreateLabel(*def);
                label->setText(d.DisplayValue());
                current->CustomPromptAssns().Add(&d, label, {}).CS = static_cast<TClientSpouse>(aCS);
            }
            continue;
        }
        TScenarioEditorItem item = eriROR;
        // Lists, dates, numbers and amounts take the editor the plan's page gives them.
        const bool formEditor = def->PromptType != cetCheckbox && def->PromptType != cetContrib;
        if (def->PromptType == cetCheckbox)
            item = eriCheckBox;
        else if (def->PromptType == cetContrib)
            item = eriContribPercent;
        if (!header)
            header = AddHeader(QStringLiteral("Plan Values"));
        TfrmScenarioCustomGUI* current = FCustomPromptOwner[aCS][0];
        TfrmScenarioCustomGUI* proposed = FCustomPromptOwner[aCS][1];
        const QString caption = def->HasCustomScenarioPrompt && !def->CustomScenarioPrompt.isEmpty() ? def->CustomScenarioPrompt
                                : !def->Caption.isEmpty()                                       ? def->Caption
                                                                                                : d.Name;
        TRow& row = AddRow(type, -1, item, caption);
        row.PlanID = p.PlanID();
        row.PromptName = d.Name;
        row.CS = aCS;
        row.Prompt = &d;
        auto* grid = static_cast<QGridLayout*>(FCategories.back().Grid);
        {
            // The current value is the current window's label, which scripts read as a prompt.
            TScenarioLabel* label = current->CreateLabel(*def);
            label->setAlignment(row.Current->alignment());
            label->setForegroundRole(QPalette::PlaceholderText);
            grid->replaceWidget(row.Current, label);
            delete row.Current;
            row.Current = label;
            current->CustomPromptAssns().Add(&d, label, {}).CS = static_cast<TClientSpouse>(aCS);
        }
        if (formEditor) {
            QList<QWidget*> further;
            QWidget* editor = proposed->CreateCustomPrompt(*def, further);
            if (editor) {
                grid->replaceWidget(row.Editor, editor);
                delete row.Editor;
                row.Editor = editor;
                row.Kind = TRowKind::Prompt;
                for (QWidget* w : further)
                    w->hide();
                proposed->CustomPromptAssns().Add(&d, editor, further).CS = static_cast<TClientSpouse>(aCS);
            }
        }
        if (item == eriContribPercent) {
            row.PromptContrib = true;
            // The method beside the amount: the amount is of the method chosen.
            auto* method = new QComboBox(row.Editor->parentWidget());
            method->setObjectName(QStringLiteral("icbPromptMethod_%1_%2").arg(aCS).arg(d.Name));
            method->addItem(QStringLiteral("Percent"), int(ccmPercent));
            method->addItem(QStringLiteral("Dollars"), int(ccmDollar));
            auto* box = new QWidget(row.Editor->parentWidget());
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            QWidget* amount = row.Editor;
            auto* grid = static_cast<QGridLayout*>(FCategories.back().Grid);
            grid->replaceWidget(amount, box);
            amount->setParent(box);
            l->addWidget(method);
            l->addWidget(amount, 1);
            box->setObjectName(amount->objectName());
            amount->setObjectName(QStringLiteral("curPromptAmount"));
            row.Editor = box;
            connect(method, &QComboBox::currentIndexChanged, this, [this, box, method] {
                auto* spin = box->findChild<QDoubleSpinBox*>();
                const bool dollar = method->currentData().toInt() == ccmDollar;
                const QSignalBlocker block(spin);
                spin->setRange(0, dollar ? 999999 : 90);
                spin->setPrefix(dollar ? QStringLiteral("$") : QString());
                spin->setSuffix(dollar ? QString() : QStringLiteral(" %"));
                EditorChanged();
            });
        }
        disconnect(row.Reset, &QToolButton::clicked, this, nullptr);
        connect(row.Reset, &QToolButton::clicked, this, [this, aCS, name = d.Name] { ResetPrompt(aCS, name); });
    }
    const TCustomPromptDefMgr* defs = p.PlanAccount() && p.PlanAccount()->Plan() ? p.PlanAccount()->Plan()->Custom.get() : nullptr;
    if (header && defs && !defs->GUIScript.join(QLatin1Char('\n')).trimmed().isEmpty())
        for (TfrmScenarioCustomGUI* form : FCustomPromptOwner[aCS])
            form->LoadScript(defs->GUIScript);
}

void TfrmGapScenarios::BuildRows()
{
    ClearRows();
    const bool spouse = FRetireCalcs.HasSpouse();
    BeginCategory(QStringLiteral("General"));
    AddHeader(QStringLiteral("Inflation"));
    AddRow(rsdtInflationBeforeReitre, -1, eriInflation, QStringLiteral("Before Retirement"));
    AddRow(rsdtInflationRetire, -1, eriInflation, QStringLiteral("During Retirement"));
    AddHeader(QStringLiteral("Percent of Income Needed at Retirement"));
    AddRow(rsdtIncomePercentFirst, -1, eriIncomePercent,
           spouse ? QStringLiteral("First Retiree") : QStringLiteral("Percent of Income at Retirement"));
    AddRow(rsdtIncomePercentBoth, -1, eriIncomePercent, QStringLiteral("Both Retired"));
    AddRow(rsdtIncomePercentSurvivor, -1, eriIncomePercent, QStringLiteral("Survivor Income"));
    AddHeader(QStringLiteral("Change to Proposed Income"));
    AddRow(rsdtAdjIncome, -1, eriAdjIncome, QStringLiteral("Adjustment to Income (+/-)"),
           [this] { return FScenarioConfig.ShowIncomeAdjValue(); });
    AddHeader(QStringLiteral("Side Fund Rate of Return"));
    AddRow(rsdtRORSideFundPreRetire, -1, eriROR, QStringLiteral("Pre-Retirement"));
    AddRow(rsdtRORSideFundRetire, -1, eriROR, QStringLiteral("During Retirement"));

    AddHeader(QStringLiteral("Cash Balance Accounts Payout Options"));
    const auto cashMethod = [this] { return EditorInt(rsdtDefaultCashActDistMethod, -1, rpmAnnuitize); };
    const auto cashRate = [this] { return FScenarioConfig.UseDefaultPayoutROR(); };
    AddRow(rsdtDefaultCashActDistMethod, -1, eriPayoutMethodsNoTSP, QStringLiteral("Distribution Method"));
    AddRow(rsdtDefaultCashActDistROR, -1, eriROR, QStringLiteral("Rate of Return"), cashRate);
    AddRow(rsdtDefaultCashActDistPayoutPercent, -1, eriPayoutPercent, QStringLiteral("Payout Percent"),
           [cashRate, cashMethod] { return cashRate() && IsPercentPayout(cashMethod()); });
    const auto cashReduce = [this, cashRate, cashMethod] {
        return FRetireCalcs.HasSpouse() && cashRate() && cashMethod() == rpmAnnuitize;
    };
    AddRow(radtDefaultCashActAnnuityReduceMethod, -1, eriAnnuityReduceMethod, QStringLiteral("Annuity Reduction Method"),
           cashReduce);
    AddRow(radtDefaultCashActAnnuityReduceValue, -1, eriAnnuityReduceValue, QString(), [this, cashReduce] {
        return cashReduce() && EditorInt(radtDefaultCashActAnnuityReduceMethod, -1, asrmNone) != asrmNone;
    });

    AddHeader(QStringLiteral("Taxation"));
    AddRow(radtFlatTax, -1, eriFlatTax, QStringLiteral("Average Tax Rate"));
    AddSubHeader(QStringLiteral("Factor Tax Rate"));
    AddRow(radtTaxFactorYear, -1, eriTaxFactorYear, QStringLiteral("Start Year"));
    AddRow(radtTaxFactorRate, -1, eriTaxFactorRate, QStringLiteral("Tax Factor Rate"));
    EndSubHeader();
    AddRow(radtFedTaxDeduduct, -1, eriTaxDeduct, QStringLiteral("Federal Tax Deduction"));
    AddRow(radtStateTaxDeduct, -1, eriTaxDeduct, QStringLiteral("State Tax Deduction"));
    AddRow(radtTaxDistThreshold, -1, eriTaxRate2Dec, QStringLiteral("Tax-Rate Distribution Threshold"));

    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        BeginCategory(cs == 0 ? QStringLiteral("Client") : QStringLiteral("Spouse"));
        AddPersonRows(cs);
    }

    const TSavingsActs& acts = FRetireCalcs.SavingsActs();
    if (acts.Count() > 0)
        BeginCategory(QStringLiteral("Retirement Investments"));
    for (int i = 0; i < acts.Count(); ++i) {
        const TSavingsAct* act = acts.Items(i);
        const int id = act->ActID();
        AddHeader(act->ActName(true));
        AddRow(rsdtSavingsActive, id, eriCheckBox, QStringLiteral("Active"));
        const auto contribMethod = [this, id] { return EditorInt(rsdtSavingsContribMethod, id, radmDollar); };
        {
            // A savings account deposits dollars or a percent; the maximum stays
            // offered only to an account that already contributes it.
            TRow& method = AddRow(rsdtSavingsContribMethod, id, eriContribMethod, QStringLiteral("Contribution Method"));
            auto* combo = static_cast<QComboBox*>(method.Editor);
            const QSignalBlocker block(combo);
            combo->setItemText(combo->findData(int(radmDollar)), QStringLiteral("Dollars per Deposit"));
            if (act->DepType() != radmMaximum)
                combo->removeItem(combo->findData(int(radmMaximum)));
        }
        AddRow(rsdtSavingsContribPercent, id, eriContribPercent, QStringLiteral("Contribution"),
               [contribMethod] { return contribMethod() == radmPercentOfPay; })
            .ResetTypes = {rsdtSavingsContribMethod};
        AddRow(rsdtSavingsContribDollar, id, eriContribDollar, QStringLiteral("Contribution"),
               [contribMethod] { return contribMethod() == radmDollar; })
            .ResetTypes = {rsdtSavingsContribMethod};
        AddRow(rsdtSavingsAccumROR, id, eriROR, QStringLiteral("Return Before Retirement"));
        const auto payout = [this, id] { return EditorInt(rsdtSavingsPayoutMethod, id, rpmAsNeeded); };
        AddRow(rsdtSavingsPayoutMethod, id, eriPayoutMethodsNoTSP, QStringLiteral("Payout Method"));
        AddRow(rsdtSavingsDistROR, id, eriAnnuityRate, QStringLiteral("Rate of Return"));
        AddRow(rsdtSavingsDistPercent, id, eriPayoutPercent, QStringLiteral("Payout Percent"),
               [payout] { return payout() == rpmPercentOfAct; });
        AddRow(rsdtSavingsDistDollar, id, eriPayoutDollar, QStringLiteral("Monthly Distribution Value"),
               [payout] { return IsDollarPayout(payout()); });
        const auto reduce = [this, payout] { return FRetireCalcs.HasSpouse() && payout() == rpmAnnuitize; };
        AddRow(rsdtSavingsPayoutAnnuityReduceMethod, id, eriAnnuityReduceMethod, QStringLiteral("Annuity Reduction Method"),
               reduce);
        AddRow(rsdtSavingsPayoutAnnuityReduceValue, id, eriAnnuityReduceValue, QString(), [this, id, reduce] {
            return reduce() && EditorInt(rsdtSavingsPayoutAnnuityReduceMethod, id, asrmNone) != asrmNone;
        });
    }

    if (const TRetireNeedBase* need = FRetireCalcs.RetireValues().IncomeModels().ActiveModel();
        need && need->CustomExpenses().Count() > 0) {
        BeginCategory(QStringLiteral("Special Expenses"));
        AddColumnCaptions(QStringLiteral("Name"), QStringLiteral("Active"));
        const TRetireCustomExpenses& expenses = need->CustomExpenses();
        for (int i = 0; i < expenses.Count(); ++i)
            AddRow(radtSpecialExpenseActive, expenses[i].ID(), eriCheckBox, expenses[i].Name());
    }
    // A tab taller than its rows keeps them together at the top; the space is left below.
    for (TCategory& c : FCategories)
        c.Grid->setRowStretch(c.Grid->rowCount(), 1);
    ApplyViewMode();
}

void TfrmGapScenarios::ApplyViewMode()
{
    // The pages move between the tabs and the one column; neither owns them for long.
    if (lgPages) {
        while (lgPages->count() > 0)
            lgPages->removeTab(0);
    }
    while (QLayoutItem* item = FValuesLayout->takeAt(0)) {
        if (item->widget() && item->widget() != lgPages)
            item->widget()->setParent(FValues);
        delete item;
    }
    if (FViewMode == vmCategory) {
        if (!lgPages) {
            lgPages = new QTabWidget(FValues);
            lgPages->setObjectName(QStringLiteral("lgPages"));
            lgPages->setDocumentMode(true);
        }
        for (TCategory& c : FCategories) {
            if (c.Title)
                c.Title->hide();
            lgPages->addTab(c.Page, c.Caption);
        }
        FValuesLayout->addWidget(lgPages);
        lgPages->show();
    } else {
        if (lgPages) {
            lgPages->hide();
            FValuesLayout->addWidget(lgPages);
        }
        for (TCategory& c : FCategories) {
            if (!c.Title) {
                c.Title = new QLabel(c.Caption, FValues);
                QFont f = c.Title->font();
                f.setBold(true);
                f.setPointSizeF(f.pointSizeF() * 1.15);
                c.Title->setFont(f);
                c.Title->setFrameShape(QFrame::StyledPanel);
            }
            c.Page->setParent(FValues);
            FValuesLayout->addWidget(c.Title);
            FValuesLayout->addWidget(c.Page);
        }
    }
    FValuesLayout->addStretch(1);
    UpdateControls();
}

void TfrmGapScenarios::UpdateRetirePayoutMethods()
{
    FMgr->UpdatePayoutMethods();
    static const TRetirePayoutMethod kPreference[] = {
        rpmAsNeeded,  rpmInterest,   rpmAmortizeWithInflation, rpmAmortizeNoInflation, rpmPercentOfAct, rpmOnlyRMD,
        rpmAnnuitize, rpmDollarFlat, rpmDollarCOLA,            rpmMarketResponsive,    rpmTSPAnnuity};
    bool replaced = false;
    {
        THold hold(FLoading);
        for (TRow& row : FRows) {
            if (row.Item != eriPayoutMethodsWithTSP && row.Item != eriPayoutMethodsNoTSP)
                continue;
            auto* combo = static_cast<QComboBox*>(row.Editor);
            const int before = combo->currentData().toInt();
            FMgr->ConfigureEditor(row.Item, combo);
            if (combo->currentIndex() >= 0 || combo->count() == 0)
                continue;
            for (TRetirePayoutMethod m : kPreference)
                if (const int idx = combo->findData(int(m)); idx >= 0) {
                    combo->setCurrentIndex(idx);
                    break;
                }
            replaced = replaced || (RowShown(row) && combo->currentData().toInt() != before);
        }
    }
    if (replaced && ActiveScenarioID() > 0)
        ScenarioDataChanged();
}

void TfrmGapScenarios::SetViewMode(int aMode)
{
    aMode = aMode == vmVertically ? vmVertically : vmCategory;
    if (aMode == FViewMode)
        return;
    FViewMode = aMode;
    TfrmDBCalcBaseFrame::SettingsIni().WriteInteger(QStringLiteral("TfrmGapScenarios"), QStringLiteral("ViewMode"),
                                                    FViewMode);
    ApplyViewMode();
}

void TfrmGapScenarios::SetIncludeOptions(bool aAccumROR, bool aDistOptions)
{
    if (aAccumROR == FScenarioConfig.IncludeAccumROR && aDistOptions == FScenarioConfig.IncludeDistOptions)
        return;
    FScenarioConfig.IncludeAccumROR = FList.IncludeAccumROR = aAccumROR;
    FScenarioConfig.IncludeDistOptions = FList.IncludeDistOptions = aDistOptions;
    FDataHasChanged = true;
    if (ActiveScenarioID() > 0)
        ScenarioDataChanged();
    else
        UpdateControls();
}

void TfrmGapScenarios::SetDisableNonRelevantEditors(bool aValue)
{
    FScenarioConfig.DisableNonRelevantEditors = FList.DisableNonRelevantEditors = aValue;
    FDataHasChanged = true;
    UpdateControls();
}

void TfrmGapScenarios::UpdateActiveAnalysisControls(TRetireSavingsSolutionSet aCVS)
{
    FLastCVS = aCVS;
    UpdateControls();
}

bool TfrmGapScenarios::RowRelevant(const TRow& aRow) const
{
    if (!FScenarioConfig.DisableNonRelevantEditors || !FLastCVS)
        return true;
    TRetireSavingsSolution needs{};
    switch (aRow.Type) {
    case rsdtClientRetireMonth:
    case rsdtSpouseRetireMonth:
        needs = cvRetireAge;
        break;
    case rsdtClientAdjLifeExpect:
    case rsdtSpouseAdjLifeExpect:
        needs = cvLifeExpect;
        break;
    case rsdtClientDBOption:
    case rsdtSpouseDBOption:
        needs = cvDBOption;
        break;
    default: {
        // The pre-tax account's payout rows; the Roth account's stay enabled.
        bool payout = false;
        for (TClientSpouse cs : {csClient, csSpouse}) {
            const TScenarioPlanActTypes& t = TScenarioPlanActTypes::Of(cs, sratPreTax);
            payout = payout || aRow.Type == t.PayoutMethod || aRow.Type == t.PayoutROR || aRow.Type == t.PayoutPercent;
        }
        if (!payout)
            return true;
        needs = cvDCPayoutROR;
    }
    }
    return FLastCVS->Contains(needs);
}

void TfrmGapScenarios::BuildConfigMenu()
{
    bpumConfig = new QMenu(this);
    bpumConfig->setObjectName(QStringLiteral("bpumConfig"));
    bpumConfig->addSection(QStringLiteral("Display Option"));
    auto* views = new QActionGroup(bpumConfig);
    QAction* category = bpumConfig->addAction(QStringLiteral("&Category"));
    QAction* vertically = bpumConfig->addAction(QStringLiteral("&Vertically"));
    for (QAction* a : {category, vertically}) {
        a->setCheckable(true);
        views->addAction(a);
    }
    bpumConfig->addSection(QStringLiteral("Retirement Investment Options"));
    QAction* accum = bpumConfig->addAction(QStringLiteral("&Accumulation Rate of Return"));
    QAction* dist = bpumConfig->addAction(QStringLiteral("&Distribution Options"));
    bpumConfig->addSection(QStringLiteral("Editors"));
    QAction* disable = bpumConfig->addAction(QStringLiteral("Disable Inconsequential &Editors"));
    for (QAction* a : {accum, dist, disable})
        a->setCheckable(true);
    connect(bpumConfig, &QMenu::aboutToShow, this, [=, this] {
        category->setChecked(FViewMode == vmCategory);
        vertically->setChecked(FViewMode == vmVertically);
        accum->setChecked(FScenarioConfig.IncludeAccumROR);
        dist->setChecked(FScenarioConfig.IncludeDistOptions);
        disable->setChecked(FScenarioConfig.DisableNonRelevantEditors);
    });
    connect(category, &QAction::triggered, this, [this] { SetViewMode(vmCategory); });
    connect(vertically, &QAction::triggered, this, [this] { SetViewMode(vmVertically); });
    connect(accum, &QAction::triggered, this, [this, accum, dist] { SetIncludeOptions(accum->isChecked(), dist->isChecked()); });
    connect(dist, &QAction::triggered, this, [this, accum, dist] { SetIncludeOptions(accum->isChecked(), dist->isChecked()); });
    connect(disable, &QAction::triggered, this, [this, disable] { SetDisableNonRelevantEditors(disable->isChecked()); });
}

QStringList TfrmGapScenarios::CategoryCaptions() const
{
    QStringList list;
    for (const TCategory& c : FCategories)
        list << c.Caption;
    return list;
}

QString TfrmGapScenarios::Caption(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r ? r->Caption->text() : QString();
}

bool TfrmGapScenarios::RowOffered(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r && RowShown(*r);
}

const TfrmGapScenarios::TRow* TfrmGapScenarios::FindRow(TRetireScenarioDataType aType, int aActID) const
{
    for (const TRow& r : FRows)
        if (r.Type == aType && (ScenarioDataItemType(aType) != sitAccount || r.ActID == aActID))
            return &r;
    return nullptr;
}

TfrmGapScenarios::TRow* TfrmGapScenarios::FindRow(TRetireScenarioDataType aType, int aActID)
{
    return const_cast<TRow*>(std::as_const(*this).FindRow(aType, aActID));
}

const TScenarioDataItem* TfrmGapScenarios::ItemOf(const TScenarioDataItems& aData, const TRow& aRow, bool aDefaults)
{
    switch (ScenarioDataItemType(aRow.Type)) {
    case sitAccount:
        return aData.ByType(aRow.Type, aRow.ActID, aDefaults);
    case sitCustomPrompt:
        return aData.ByType(aRow.Type, aRow.PlanID, aRow.PromptName, aDefaults);
    default:
        return aData.ByType(aRow.Type, aDefaults);
    }
}

int TfrmGapScenarios::IndexOfRow(const TScenarioDataItems& aData, const TRow& aRow)
{
    if (ScenarioDataItemType(aRow.Type) != sitCustomPrompt)
        return IndexOfKey(aData, aRow.Type, aRow.ActID);
    for (int i = 0; i < aData.Count(); ++i) {
        const TScenarioDataItem* item = aData.Items(i);
        if (item->DataType() == aRow.Type && item->PlanID == aRow.PlanID &&
            item->PromptName.compare(aRow.PromptName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TScenarioDataItem* TfrmGapScenarios::CurrentItem(const TRow& aRow) const
{
    return ItemOf(FList.DefaultData(), aRow, false);
}

void TfrmGapScenarios::ResetPrompt(int aCS, const QString& aName)
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (!data || data == &FList.DefaultData())
        return;
    const TRetireScenarioDataType type = aCS == 0 ? rsdtClientDBCustomField : rsdtSpouseDBCustomField;
    const int before = data->Count();
    for (int i = data->Count() - 1; i >= 0; --i) {
        const TScenarioDataItem* item = data->Items(i);
        if (item->DataType() == type && item->PromptName.compare(aName, Qt::CaseInsensitive) == 0)
            data->Delete(i);
    }
    if (data->Count() == before)
        return;
    LoadEditors();
    ScenarioDataChanged();
}

QWidget* TfrmGapScenarios::PromptEditor(TClientSpouse aCS, const QString& aName) const
{
    for (const TRow& r : FRows)
        if (r.CS == aCS && !r.PromptName.isEmpty() && r.PromptName.compare(aName, Qt::CaseInsensitive) == 0)
            return r.Editor;
    return nullptr;
}

QToolButton* TfrmGapScenarios::PromptResetButton(TClientSpouse aCS, const QString& aName) const
{
    for (const TRow& r : FRows)
        if (r.CS == aCS && !r.PromptName.isEmpty() && r.PromptName.compare(aName, Qt::CaseInsensitive) == 0)
            return r.Reset;
    return nullptr;
}

bool TfrmGapScenarios::RowShown(const TRow& aRow) const
{
    return CurrentItem(aRow) && (!aRow.Shown || aRow.Shown());
}

bool TfrmGapScenarios::RowStored(const TRow& aRow) const
{
    return aRow.Stored ? CurrentItem(aRow) && aRow.Stored() : RowShown(aRow);
}

int TfrmGapScenarios::EditorInt(TRetireScenarioDataType aType, int aActID, int aDefault) const
{
    const TRow* r = FindRow(aType, aActID);
    if (!r || !CurrentItem(*r))
        return aDefault;
    bool ok = false;
    const int v = EditorValue(*r).toInt(&ok);
    return ok ? v : aDefault;
}

QWidget* TfrmGapScenarios::Editor(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r ? r->Editor : nullptr;
}

QToolButton* TfrmGapScenarios::ResetButton(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r ? r->Reset : nullptr;
}

QVariant TfrmGapScenarios::EditorValue(const TRow& aRow) const
{
    if (aRow.Kind == TRowKind::Prompt)
        return GetComponentValue(aRow.Editor);
    if (aRow.Kind == TRowKind::SSStart) {
        const auto* method = aRow.Editor->findChild<QComboBox*>();
        const auto* age = aRow.Editor->findChild<QDoubleSpinBox*>();
        const int m = method->currentIndex();
        return m == sssmManualAge ? age->value() : double(std::max(m, 0));
    }
    const bool whole = ScenarioDataKind(aRow.Type) != rsdkFloat;
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aRow.Editor))
        return e->value();
    if (auto* s = qobject_cast<QSpinBox*>(aRow.Editor))
        return whole ? QVariant(s->value()) : QVariant(double(s->value()));
    if (auto* c = qobject_cast<QComboBox*>(aRow.Editor)) {
        const int v = c->currentData().toInt() + (aRow.Kind == TRowKind::Month ? 1 : 0);
        return whole ? QVariant(v) : QVariant(double(v));
    }
    if (auto* b = qobject_cast<QCheckBox*>(aRow.Editor))
        return b->isChecked();
    if (auto* t = qobject_cast<TScenarioTrackBar*>(aRow.Editor))
        return whole ? QVariant(t->value()) : QVariant(double(t->value()));
    return {};
}

void TfrmGapScenarios::SetEditorValue(TRow& aRow, const QVariant& aValue)
{
    THold hold(FLoading);
    if (aRow.Kind == TRowKind::Prompt) {
        SetComponentValue(aRow.Editor, aValue, aRow.Prompt ? aRow.Prompt->PromptDef.get() : nullptr);
        return;
    }
    if (aRow.Kind == TRowKind::SSStart) {
        auto* method = aRow.Editor->findChild<QComboBox*>();
        auto* age = aRow.Editor->findChild<QDoubleSpinBox*>();
        const double v = aValue.toDouble();
        if (v == 0 || v == 1 || v == 2) {
            method->setCurrentIndex(static_cast<int>(v));
            // The age the start would have under the person's retirement.
            age->setValue(std::clamp(FRetireCalcs.Persons(aRow.CS).RetireAgeDbl(), 62.0, 70.0));
        } else if (v >= 62) {
            method->setCurrentIndex(sssmManualAge);
            age->setValue(v);
        }
        age->setVisible(method->currentIndex() == sssmManualAge);
        return;
    }
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aRow.Editor)) {
        // A payout rate's highest follows the method, which UpdatePayoutRows applies after loading.
        if (aRow.Item == eriAnnuityRate || aRow.Item == eriROR)
            e->setMaximum(std::max(e->maximum(), aValue.toDouble()));
        e->setValue(aValue.toDouble());
    } else if (auto* s = qobject_cast<QSpinBox*>(aRow.Editor)) {
        s->setValue(static_cast<int>(std::lround(aValue.toDouble())));
    } else if (auto* c = qobject_cast<QComboBox*>(aRow.Editor)) {
        const int v = static_cast<int>(std::lround(aValue.toDouble())) - (aRow.Kind == TRowKind::Month ? 1 : 0);
        const int idx = c->findData(v);
        if (idx >= 0)
            c->setCurrentIndex(idx);
    } else if (auto* b = qobject_cast<QCheckBox*>(aRow.Editor)) {
        b->setChecked(aValue.toBool());
    } else if (auto* t = qobject_cast<TScenarioTrackBar*>(aRow.Editor)) {
        t->setValue(static_cast<int>(std::lround(aValue.toDouble())));
    }
}

QString TfrmGapScenarios::ValueText(const TRow& aRow, const QVariant& aValue) const
{
    if (aValue.isNull())
        return QStringLiteral("--");
    if (aRow.Prompt && aRow.Prompt->PromptDef && aRow.Prompt->PromptDef->PromptType == cetCheckbox)
        return aValue.toString() == QLatin1String("1") || (aValue.typeId() == QMetaType::Bool && aValue.toBool())
                   ? QStringLiteral("True")
                   : QStringLiteral("False");
    if (aRow.Kind == TRowKind::Prompt && aRow.Prompt)
        return aRow.Prompt->GetCaptionValue(aValue);
    const QLocale l;
    const double v = aValue.toDouble();
    if (aRow.Kind == TRowKind::SSStart) {
        if (v == 0)
            return QStringLiteral("No Calculations");
        if (v == 1)
            return QStringLiteral("Retirement");
        if (v == 2)
            return l.toString(FRetireCalcs.Persons(aRow.CS).SocialSecurity().FRA(), 'f', 2);
        return l.toString(v, 'f', 2);
    }
    if (auto* c = qobject_cast<QComboBox*>(aRow.Editor)) {
        const int idx = c->findData(static_cast<int>(std::lround(v)) - (aRow.Kind == TRowKind::Month ? 1 : 0));
        return idx >= 0 ? c->itemText(idx) : QStringLiteral("?");
    }
    if (qobject_cast<QCheckBox*>(aRow.Editor))
        return aValue.toBool() ? QStringLiteral("Active") : QStringLiteral("Inactive");
    if (aRow.Item == eriTaxFactorYear)
        return QStringLiteral("[Year #%1]").arg(std::lround(v));
    if (aRow.Item == eriTaxFactorRate)
        return TrimmedPercent(TRetireIncomeDollarModel::ClassGetTaxFactorPercent(static_cast<TRetireTaxFactorRate>(
                                  std::clamp(static_cast<int>(std::lround(v)), 0, int(rtfr300)))) * 100,
                              4);
    if (qobject_cast<QSpinBox*>(aRow.Editor))
        return l.toString(std::lround(v)) +
               (aRow.Item == eriAdjIncome || aRow.Item == eriFlatTax ? QStringLiteral(" %") : QString());
    return FMgr->Definition(aRow.Item).Format(v);
}

bool TfrmGapScenarios::Differs(const TRow& aRow, const QVariant& aA, const QVariant& aB) const
{
    if (aA.isNull() != aB.isNull())
        return true;
    if (aRow.Kind == TRowKind::Prompt) {
        // Stored values read back as text: amounts and days compare as numbers.
        bool okA = false;
        bool okB = false;
        const double a = aA.toDouble(&okA);
        const double b = aB.toDouble(&okB);
        if (okA && okB)
            return FloatDiffers(a, b);
        return aA.toString() != aB.toString();
    }
    if (qobject_cast<QCheckBox*>(aRow.Editor))
        return aA.toBool() != aB.toBool();
    if (qobject_cast<QDoubleSpinBox*>(aRow.Editor) || aRow.Kind == TRowKind::SSStart) {
        const TScenarioEditorDef& d = FMgr->Definition(aRow.Item);
        if (d.IsMoney() && !d.IsPercent())
            return CurrencyDiffers(Currency(aA.toDouble()), Currency(aB.toDouble()));
        if (aRow.Item == eriLifeExpectAdj || aRow.Item == eriLIfeExpectAge || aRow.Kind == TRowKind::SSStart)
            return std::fabs(aA.toDouble() - aB.toDouble()) > 0.01 - 1e-9;
        return FloatDiffers(aA.toDouble(), aB.toDouble());
    }
    return std::lround(aA.toDouble()) != std::lround(aB.toDouble());
}

void TfrmGapScenarios::StoreRow(TScenarioDataItems& aData, const TRow& aRow, const QVariant& aValue) const
{
    if (ScenarioDataItemType(aRow.Type) == sitCustomPrompt) {
        if (const int idx = IndexOfRow(aData, aRow); idx >= 0)
            aData.Delete(idx);
        aData.Add(aRow.Type, aRow.PlanID, aRow.PromptName, aValue);
    } else if (ScenarioDataItemType(aRow.Type) == sitAccount)
        aData.Add(aRow.Type, aRow.ActID, aValue);
    else
        aData.Add(aRow.Type, aValue);
}

// ---------------------------------------------------------------------------
// The list and the active scenario

void TfrmGapScenarios::FillSelector()
{
    THold hold(FLoading);
    const int active = ActiveScenarioID();
    icbScenario->clear();
    for (int i = 0; i < FList.Count(); ++i)
        icbScenario->addItem(FList.Name(i), FList.ID(i));
    const int idx = icbScenario->findData(active);
    icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
}

int TfrmGapScenarios::ActiveScenarioID() const
{
    return icbScenario->currentIndex() < 0 ? -1 : icbScenario->currentData().toInt();
}

QString TfrmGapScenarios::ActiveScenarioName() const
{
    return icbScenario->currentText();
}

TScenarioDataItems* TfrmGapScenarios::ActiveScenarioData() const
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    return idx < 0 ? nullptr : &FList.Data(idx);
}

void TfrmGapScenarios::SetActiveScenarioID(int aID)
{
    if (aID < 0) {
        // None: the analysis back on what it held when none was chosen.
        SetNoActiveScenario(FNoneInForce);
        return;
    }
    {
        THold hold(FLoading);
        const int idx = icbScenario->findData(aID);
        icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
    }
    LoadActiveScenario();
}

void TfrmGapScenarios::SetNoActiveScenario(const TScenarioDataItems* aInForce)
{
    if (aInForce)
        ApplyToCalcs(*aInForce);
    FNoneInForce = FInForce;
    THold hold(FLoading);
    icbScenario->setCurrentIndex(-1);
    UpdateControls();
}

void TfrmGapScenarios::GetScenarios(QStringList& aNames, QList<int>& aIDs) const
{
    aNames.clear();
    aIDs.clear();
    for (int i = 0; i < FList.Count(); ++i) {
        aNames << FList.Name(i);
        aIDs << FList.ID(i);
    }
}

void TfrmGapScenarios::SelectorChanged()
{
    if (FLoading == 0)
        LoadActiveScenario();
}

void TfrmGapScenarios::ApplyToCalcs(const TScenarioDataItems& aData)
{
    const TScenarioDataItems* before = FInForce;
    try {
        FApplier.Apply(aData);
        FInForce = &aData;
    } catch (const std::exception& e) {
        try {
            if (before)
                FApplier.Apply(*before);
        } catch (const std::exception&) {
            // Left as the first failure reported.
        }
        Trace::TraceMsg(QStringLiteral("Applying a scenario failed"));
        lblWarnings->setText(QStringLiteral("The scenario could not be applied: %1").arg(ExceptionMessage(e)));
        lblWarnings->show();
        throw;
    }
}

void TfrmGapScenarios::LoadActiveScenario()
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (!data) {
        FNoneInForce = FInForce;
        return;
    }
    const TScenarioDataItems* before = FInForce;
    try {
        ApplyToCalcs(*data);
    } catch (const std::exception&) {
        // Back to the scenario the analysis still holds.
        THold hold(FLoading);
        for (int i = 0; i < FList.Count(); ++i)
            if (&FList.Data(i) == before)
                icbScenario->setCurrentIndex(i);
    }
    LoadEditors();
    UpdateControls();
    if (FUpdating == 0 && OnScenarioChanged)
        OnScenarioChanged(false);
    // The values of a scenario are client data: only a debugging session shows them.
    if (TZARQBaseForm::DebugMode())
        QTimer::singleShot(0, this, [this] { UpdateSelectorHint(); });
}

void TfrmGapScenarios::LoadEditors()
{
    tmrCheckWidth->start();
    const TScenarioDataItems* data = ActiveScenarioData();
    // Rows follow the rows before them (a rate its method), so a second pass settles them.
    for (int pass = 0; pass < 2; ++pass)
        for (TRow& row : FRows) {
            const TScenarioDataItem* cur = CurrentItem(row);
            const TScenarioDataItem* item = !data ? cur : ItemOf(*data, row, true);
            if (row.PromptContrib) {
                const auto text = [](const TScenarioDataItem* aItem) {
                    if (!aItem)
                        return QStringLiteral("--");
                    return aItem->ContribMethod == ccmDollar ? TrimmedDollar(aItem->ContribDollar.ToDouble())
                                                             : TrimmedPercent(aItem->ContribPercent, 3);
                };
                row.Current->setText(text(cur));
                if (item) {
                    THold hold(FLoading);
                    auto* method = row.Editor->findChild<QComboBox*>();
                    method->setCurrentIndex(method->findData(int(item->ContribMethod)));
                    auto* amount = row.Editor->findChild<QDoubleSpinBox*>();
                    const bool dollar = item->ContribMethod == ccmDollar;
                    amount->setRange(0, dollar ? 999999 : 90);
                    amount->setPrefix(dollar ? QStringLiteral("$") : QString());
                    amount->setSuffix(dollar ? QString() : QStringLiteral(" %"));
                    amount->setValue(dollar ? item->ContribDollar.ToDouble() : item->ContribPercent);
                }
                continue;
            }
            row.Current->setText(ValueText(row, cur ? cur->Value : QVariant()));
            if (item)
                SetEditorValue(row, item->Value);
            // A choice the list no longer offers: the client's own, else the first offered.
            if (auto* combo = qobject_cast<QComboBox*>(row.Editor); combo && item && combo->count() > 0 &&
                                                                    row.Kind != TRowKind::Prompt) {
                const int wanted = static_cast<int>(std::lround(item->Value.toDouble())) - (row.Kind == TRowKind::Month ? 1 : 0);
                if (combo->currentData().toInt() != wanted || combo->currentIndex() < 0) {
                    if (cur && cur != item)
                        SetEditorValue(row, cur->Value);
                    if (combo->currentIndex() < 0) {
                        THold hold(FLoading);
                        combo->setCurrentIndex(0);
                    }
                }
            }
        }
}

void TfrmGapScenarios::EditorChanged()
{
    if (FLoading > 0)
        return;
    FDataHasChanged = true;
    TScenarioDataItems* data = ActiveScenarioData();
    const bool scripted = data && data != &FList.DefaultData() && HasPromptScripts();
    const QString before = scripted ? data->SaveToStr() : QString();
    ScenarioDataChanged();
    if (!scripted)
        return;
    if (!RunPromptScripts(true)) {
        // The prompt window has told the adviser; the scenario stays as it was.
        data->LoadFromStr(before);
        try {
            ApplyToCalcs(*data);
        } catch (const std::exception&) {
            // Reported by ApplyToCalcs.
        }
        LoadEditors();
        UpdateControls();
        if (OnScenarioChanged)
            OnScenarioChanged(true);
        return;
    }
    // Values the plan's script set belong to the scenario too.
    if (TakeScriptValues())
        ScenarioDataChanged();
}

void TfrmGapScenarios::ScenarioDataChanged()
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (data && data != &FList.DefaultData()) {
        // The rows that follow a method show by the method just chosen.
        UpdatePayoutRows();
        // A named scenario keeps only what differs from the current scenario,
        // of the rows offered now.
        for (const TRow& row : FRows) {
            const TScenarioDataItem* cur = CurrentItem(row);
            if (!cur)
                continue;
            const int idx = IndexOfRow(*data, row);
            if (row.PromptContrib) {
                const auto method = static_cast<TCustomContribMethod>(row.Editor->findChild<QComboBox*>()->currentData().toInt());
                const double amount = row.Editor->findChild<QDoubleSpinBox*>()->value();
                const bool dollar = method == ccmDollar;
                const bool differs = method != cur->ContribMethod ||
                                     (dollar ? CurrencyDiffers(Currency(amount), cur->ContribDollar)
                                             : FloatDiffers(amount, cur->ContribPercent));
                if (idx >= 0)
                    data->Delete(idx);
                // The amount of the other method stays the client's.
                if (differs)
                    data->Add(row.Type, row.PlanID, row.PromptName, method, dollar ? cur->ContribPercent : amount,
                              dollar ? Currency(amount) : cur->ContribDollar);
                continue;
            }
            const QVariant value = EditorValue(row);
            bool keep = RowStored(row) && Differs(row, value, cur->Value);
            // A contribution whose method changed keeps both amounts.
            if (!row.ResetTypes.IsEmpty())
                for (const TRow& method : FRows)
                    if (row.ResetTypes.Contains(method.Type) && CurrentItem(method) &&
                        Differs(method, EditorValue(method), CurrentItem(method)->Value))
                        keep = true;
            if (!keep) {
                if (idx >= 0)
                    data->Delete(idx);
            } else {
                StoreRow(*data, row, value);
            }
        }
        try {
            ApplyToCalcs(*data);
        } catch (const std::exception&) {
            // Reported by ApplyToCalcs; the analysis keeps the scenario before.
        }
    }
    FDataHasChanged = true;
    UpdateControls();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

void TfrmGapScenarios::ResetValue(TRetireScenarioDataType aType, int aActID)
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (!data || data == &FList.DefaultData())
        return;
    const TRow* row = FindRow(aType, aActID);
    TRetireScenarioDataTypes types = {aType};
    if (row)
        types = types + row->ResetTypes;
    const int before = data->Count();
    for (int i = data->Count() - 1; i >= 0; --i) {
        const TScenarioDataItem* item = data->Items(i);
        if (types.Contains(item->DataType()) && (item->ItemType() != sitAccount || item->ActID == aActID))
            data->Delete(i);
    }
    if (data->Count() == before)
        return;
    LoadEditors();
    ScenarioDataChanged();
}

void TfrmGapScenarios::UpdatePayoutRows()
{
    for (TRow& rate : FRows) {
        TRetireScenarioDataType methodType{};
        if (!PayoutMethodTypeOfRate(rate.Type, methodType))
            continue;
        const int m = EditorInt(methodType, rate.ActID, rate.Type == rsdtDefaultCashActDistROR ? rpmAnnuitize : rpmAsNeeded);
        rate.Caption->setText(m == rpmAnnuitize ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return"));
        auto* spin = static_cast<QDoubleSpinBox*>(rate.Editor);
        THold hold(FLoading);
        // A rate above the method's highest is lowered to it.
        spin->setMaximum(SavingsPayoutRateMax(m));
    }
    // The reduction value is captioned with its method.
    for (TRow& value : FRows) {
        TRetireScenarioDataType methodType{};
        if (value.Type == radtDefaultCashActAnnuityReduceValue)
            methodType = radtDefaultCashActAnnuityReduceMethod;
        else if (value.Item == eriAnnuityReduceValue)
            methodType = static_cast<TRetireScenarioDataType>(value.Type - 1);
        else
            continue;
        const int r = EditorInt(methodType, value.ActID, asrmNone);
        value.Caption->setText(AnnuitySurvivorReduceMethodText[static_cast<TAnnuitySurvivorReduceMethod>(
            std::clamp(r, int(asrmNone), int(asrmOwnerDemise)))]);
    }
}

void TfrmGapScenarios::UpdateControls()
{
    const bool named = ActiveScenarioID() > 0;
    icbScenario->setVisible(FList.HasScenarios());
    lblCurrentScenario->setVisible(!FList.HasScenarios());
    btnDelete->setEnabled(named);
    btnRename->setEnabled(named);
    btnMakeCurrent->setVisible(named);
    lblNoScenario->setVisible(!named);
    UpdatePayoutRows();
    const TScenarioDataItems* data = ActiveScenarioData();
    std::vector<QLabel*> shownHeaders;
    std::vector<QWidget*> shownPages;
    for (TRow& row : FRows) {
        const bool shown = RowShown(row);
        row.Caption->setVisible(shown);
        // The current scenario is only read: its values as labels, a named one's as editors.
        row.Current->setVisible(shown);
        row.Editor->setVisible(shown && named);
        // At a factor of 100 % the year it starts in changes nothing.
        row.Editor->setEnabled(named && RowRelevant(row) &&
                               !(row.Type == radtTaxFactorYear &&
                                 EditorInt(radtTaxFactorRate, -1, rtfr100) == int(rtfr100)));
        bool changed = named && data && IndexOfRow(*data, row) >= 0;
        for (int t = 0; !changed && named && data && t < kScenarioDataTypeCount; ++t)
            changed = row.ResetTypes.Contains(static_cast<TRetireScenarioDataType>(t)) &&
                      IndexOfKey(*data, static_cast<TRetireScenarioDataType>(t), row.ActID) >= 0;
        row.Reset->setVisible(shown && changed);
        QFont f = row.Caption->font();
        f.setBold(changed);
        row.Caption->setFont(f);
        if (shown) {
            shownHeaders.push_back(row.Header);
            if (row.SubHeader)
                shownHeaders.push_back(row.SubHeader);
            shownPages.push_back(row.Caption->parentWidget());
        }
    }
    const auto has = [](const auto& aList, const auto* aItem) {
        return std::find(aList.begin(), aList.end(), aItem) != aList.end();
    };
    for (TCategory& c : FCategories) {
        const bool pageShown = has(shownPages, c.Page);
        for (QLabel* header : c.Page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (header->font().bold() && std::none_of(FRows.begin(), FRows.end(), [header](const TRow& r) {
                    return r.Caption == header;
                }))
                header->setVisible(has(shownHeaders, header));
        if (lgPages && lgPages->indexOf(c.Page) >= 0)
            lgPages->setTabVisible(lgPages->indexOf(c.Page), pageShown);
        if (FViewMode == vmVertically) {
            c.Page->setVisible(pageShown);
            if (c.Title)
                c.Title->setVisible(pageShown);
        }
    }
    tmrCheckWidth->start();
}

bool TfrmGapScenarios::AddScenario(const QString& aName)
{
    const int idx = FList.AddScenario(aName);
    if (idx < 0)
        return false;
    FillSelector();
    {
        THold hold(FLoading);
        icbScenario->setCurrentIndex(idx);
    }
    LoadActiveScenario();
    FDataHasChanged = true;
    if (OnScenarioChanged)
        OnScenarioChanged(true);
    return true;
}

bool TfrmGapScenarios::RenameScenario(const QString& aName)
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1 || !FList.RenameScenario(idx, aName))
        return false;
    icbScenario->setItemText(idx, FList.Name(idx));
    FDataHasChanged = true;
    return true;
}

void TfrmGapScenarios::DeleteScenario(bool aAsk)
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1)
        return;
    if (aAsk && QMessageBox::question(this, QStringLiteral("Delete Active Scenario"),
                                      QStringLiteral("Do you wish to delete \"%1\"?").arg(FList.Name(idx)),
                                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The current scenario goes back into the analysis before the data goes.
    SetActiveScenarioID(0);
    if (FNoneInForce == &FList.Data(idx))
        FNoneInForce = nullptr;
    FList.DeleteScenario(idx);
    FillSelector();
    FDataHasChanged = true;
    UpdateControls();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

// ---------------------------------------------------------------------------
// The host's calls

void TfrmGapScenarios::LoadSSScenarios()
{
    FApplier.SetSSScenarios(nullptr);
    FSSScenarios.reset();
    if (FRetireCalcs.Client().SocialSecurity().StartMethod() != sssmScenario || !FdmData || !dmMasterAssigned() ||
        dmMaster().ClientID() <= 0)
        return;
    const TSSClientRecord r = SSMasterClientRecord();
    auto list = std::make_unique<TSSScenarios>();
    try {
        // Without a row of its own the client has no stored scenario; reading adds none.
        if (!ClientRowStored(FdmData->ClientDB(), "SocialSecurityInfo", r.ClientID))
            return;
        if (!FdmSSData)
            FdmSSData = std::make_unique<TdmSocialSecData>(
                FdmData->ClientDB(), &Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")));
        FdmSSData->LoadClient(r);
        TSocialSecurityData& data = FdmSSData->Data();
        data.CalcPersons();
        if (FRetireCalcs.HasSpouse()) {
            data.Client().SetSpouseLifeExpectDate(FRetireCalcs.Spouse().RetireLifeExpectDate());
            data.Spouse().SetSpouseLifeExpectDate(FRetireCalcs.Client().RetireLifeExpectDate());
        }
        FdmSSData->LoadStoredScenarios(*list);
    } catch (const std::exception& e) {
        // Without the stored list only the client's own scenario is offered.
        Trace::TraceMsg(QStringLiteral("LoadSSScenarios: %1").arg(ExceptionMessage(e)));
        return;
    }
    FSSScenarios = std::move(list);
    FApplier.SetSSScenarios(FSSScenarios.get());
}

void TfrmGapScenarios::InitDefaultValues()
{
    LoadSSScenarios();
    FApplier.ReadCurrent(FList.DefaultData());
    FInForce = &FList.DefaultData();
    BuildRows();
    LoadEditors();
    UpdateControls();
}

void TfrmGapScenarios::LoadData(TMemIniFile& aIF)
{
    Trace::TraceMsg(QStringLiteral("TfrmGapScenarios.LoadData"));
    {
        THold hold(FLoading);
        FList.LoadData(aIF, [this](const TScenarioDataItem& aItem) { return FApplier.Applies(aItem); });
        FNoneInForce = nullptr;
        FScenarioConfig.IncludeAccumROR = FList.IncludeAccumROR;
        FScenarioConfig.IncludeDistOptions = FList.IncludeDistOptions;
        FScenarioConfig.DisableNonRelevantEditors = FList.DisableNonRelevantEditors;
        icbScenario->clear();
        FillSelector();
        icbScenario->setCurrentIndex(0);
    }
    lblWarnings->setText(FList.Warnings().join(QLatin1Char('\n')));
    lblWarnings->setVisible(!FList.Warnings().isEmpty());
    FDataHasChanged = false;
    LoadActiveScenario();
}

void TfrmGapScenarios::SaveData(TMemIniFile& aIF, bool aUpdateDataChangedFlag)
{
    if (FLoading > 0)
        return;
    FList.SaveData(aIF);
    if (aUpdateDataChangedFlag)
        FDataHasChanged = false;
}

void TfrmGapScenarios::SpecialExpenseIDChanged(int aOldID, int aNewID)
{
    FList.ChangeActID(radtSpecialExpenseActive, aOldID, aNewID);
    for (TRow& row : FRows)
        if (row.Type == radtSpecialExpenseActive && row.ActID == aOldID)
            row.ActID = aNewID;
}

void TfrmGapScenarios::SavingsActIDChanged(int aOldID, int aNewID)
{
    FList.ChangeSavingsActID(aOldID, aNewID);
    const TRetireScenarioDataTypes types = TGapScenarioList::SavingsActTypes();
    for (TRow& row : FRows)
        if (types.Contains(row.Type) && row.ActID == aOldID)
            row.ActID = aNewID;
}

void TfrmGapScenarios::ActivatePage()
{
    UpdateControls();
}

TDBCalcFrameClass TfrmGapScenarios::ActiveCalcPage() const
{
    const int idx = icbCalcPages->currentIndex();
    return idx >= 0 && idx < static_cast<int>(FCalcPages.size()) ? FCalcPages[static_cast<std::size_t>(idx)] : nullptr;
}

void TfrmGapScenarios::SetActiveCalcPage(TDBCalcFrameClass aClass)
{
    if (FLoading > 0)
        return;
    THold hold(FLoading);
    for (std::size_t i = 0; i < FCalcPages.size(); ++i)
        if (FCalcPages[i] == aClass)
            icbCalcPages->setCurrentIndex(static_cast<int>(i));
}

void TfrmGapScenarios::UpdateCalcPages(const std::vector<TDBCalcFrameClass>& aClasses)
{
    if (FLoading > 0)
        return;
    THold hold(FLoading);
    const TDBCalcFrameClass active = ActiveCalcPage();
    FCalcPages = aClasses;
    icbCalcPages->clear();
    for (TDBCalcFrameClass c : FCalcPages)
        icbCalcPages->addItem(c ? c->PageDisplayName() : QString());
    for (std::size_t i = 0; i < FCalcPages.size(); ++i)
        if (FCalcPages[i] == active)
            icbCalcPages->setCurrentIndex(static_cast<int>(i));
}

void TfrmGapScenarios::UpdateDisplayValues()
{
    // The plan scripts of the view on display run after each calculation.
    if (!RunPromptScripts(ActiveScenarioID() > 0) && ActiveScenarioID() > 0) {
        // What a failed script set is not the scenario's.
        if (TScenarioDataItems* data = ActiveScenarioData()) {
            try {
                ApplyToCalcs(*data);
            } catch (const std::exception&) {
                // Reported by ApplyToCalcs.
            }
            LoadEditors();
            UpdateControls();
        }
        return;
    }
    if (ActiveScenarioID() > 0) {
        // A change made elsewhere while a named scenario is active belongs to that scenario.
        TScenarioDataItems now;
        FApplier.ReadCurrent(now, false);
        for (TRow& row : FRows) {
            const TScenarioDataItem* item = ItemOf(now, row, false);
            if (item && !row.PromptContrib)
                SetEditorValue(row, item->Value);
        }
        ScenarioDataChanged();
    } else {
        FApplier.ReadCurrent(FList.DefaultData());
        LoadEditors();
    }
}

void TfrmGapScenarios::BeforeSave()
{
    // The client is stored with its own values, never a scenario's.
    if (ActiveScenarioID() > 0)
        ApplyToCalcs(FList.DefaultData());
}

void TfrmGapScenarios::AfterSave()
{
    if (TScenarioDataItems* data = ActiveScenarioData(); data && ActiveScenarioID() > 0)
        ApplyToCalcs(*data);
}

int TfrmGapScenarios::RequiredWidth() const
{
    // The narrowest width that shows every value whole, and room for the
    // scroll bar beside them: captions wrap rather than widen the column, so
    // that it keeps its width as rows come and go. Rows shown on a page behind
    // another tab do not reach the values' cached layout, so the pages are
    // asked themselves.
    int content = FValues->minimumSizeHint().width();
    if (FViewMode == vmCategory && lgPages)
        content = std::max(content, lgPages->minimumSizeHint().width());
    else
        for (const TCategory& c : FCategories)
            if (c.Page)
                content = std::max(content, c.Page->minimumSizeHint().width());
    const int values = content + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    return std::max({minimumSizeHint().width(), values, 320});
}

void TfrmGapScenarios::CheckWidth()
{
    tmrCheckWidth->stop();
    // The host hears of the width only when it is another than it last heard.
    const int required = RequiredWidth();
    if (required == FRequiredWidth)
        return;
    FRequiredWidth = required;
    if (OnWidthChanged)
        OnWidthChanged();
}

void TfrmGapScenarios::UpdateSelectorHint()
{
    const TScenarioDataItems* data = ActiveScenarioData();
    if (!data || data->Count() == 0) {
        icbScenario->setToolTip(QString());
        return;
    }
    icbScenario->setToolTip(ActiveScenarioName() + QLatin1Char('\n') + QString(39, QLatin1Char('-')) +
                            QLatin1Char('\n') + data->CommaText21());
}

// ---------------------------------------------------------------------------
// Make current and the comparison report

void TfrmGapScenarios::MakeCurrentScenario()
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1)
        return;
    Trace::TraceMethod(QStringLiteral("TfrmGapScenarios.MakeCurrentScenario"));
    // The analysis holds the scenario's values; they become the client's own,
    // written into the client's rows for the next save.
    ApplyToCalcs(FList.Data(idx));
    SaveScenarioToDB(FList.Data(idx));
    FApplier.ReadCurrent(FList.DefaultData());
    FInForce = &FList.DefaultData();
    if (FNoneInForce == &FList.Data(idx))
        FNoneInForce = nullptr;
    FList.DeleteScenario(idx);
    FillSelector();
    {
        THold hold(FLoading);
        icbScenario->setCurrentIndex(0);
    }
    LoadEditors();
    FDataHasChanged = true;
    UpdateControls();
    if (OnUpdateCurrScenario)
        OnUpdateCurrScenario();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

void TfrmGapScenarios::SelectScenarioByName(const QString& aName)
{
    int found = -1;
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Name(i).compare(aName, Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0)
        throw Exception(QStringLiteral("Unable to locate scenario for printing"));
    if (icbScenario->currentIndex() != found) {
        {
            THold hold(FLoading);
            icbScenario->setCurrentIndex(found);
        }
        LoadActiveScenario();
    } else if (FInForce != &FList.Data(found)) {
        ApplyToCalcs(FList.Data(found));
    }
}

void TfrmGapScenarios::PreparePrint()
{
    if (!FdmScenarios) {
        FdmScenarios = std::make_unique<TdmFedPrintScenarios>(FRetireCalcs, FScenarioConfig);
        FdmScenarios->OnAssignScenario = [this](const QString& aName) { SelectScenarioByName(aName); };
    }
    FdmScenarios->SetSSScenarios(FSSScenarios.get());
    const int activeID = ActiveScenarioID();
    const TScenarioDataItems* inForce = FInForce;
    // Whatever the comparison leaves, the scenario chosen before is in force
    // again on every way out, a throw of the engine included, and the result
    // pages redraw once with it (they show no scenario of the comparison).
    const auto restore = qScopeGuard([this, activeID, inForce] {
        const bool switched = FInForce != inForce;
        try {
            if (activeID < 0) {
                SetNoActiveScenario(inForce);
            } else {
                {
                    THold hold(FLoading);
                    const int idx = icbScenario->findData(activeID);
                    icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
                }
                if (const TScenarioDataItems* data = ActiveScenarioData())
                    ApplyToCalcs(*data);
                LoadEditors();
                UpdateControls();
            }
        } catch (const std::exception& e) {
            Trace::TraceValue(QStringLiteral("Restoring the scenario after the comparison failed"), ExceptionMessage(e));
            if (inForce) {
                FApplier.Apply(*inForce);
                FInForce = inForce;
            }
        }
        if (!switched || FUpdating != 0 || !OnScenarioChanged)
            return;
        try {
            OnScenarioChanged(false);
        } catch (const std::exception& e) {
            Trace::TraceValue(QStringLiteral("Redrawing the results after the comparison failed"), ExceptionMessage(e));
        }
    });
    TGapRetireScenarios list;
    for (int i = 0; i < FList.Count(); ++i)
        list.Add(&FList.Data(i));
    THold comparing(FUpdating);
    FdmScenarios->PreparePrint(list);
}

void TfrmGapScenarios::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (!FdmScenarios)
        PreparePrint();
    FdmScenarios->AddPipelines(aPipelines, aHooks);
}

bool TfrmGapScenarios::IsPageReport(const QStringList& aProperties) const
{
    return aProperties.contains(QStringLiteral("Gap_Scenarios"), Qt::CaseInsensitive);
}

bool TfrmGapScenarios::ShowPageReport(const QStringList& aProperties) const
{
    if (!IsPageReport(aProperties))
        return false;
    for (int i = 1; i < FList.Count(); ++i)
        if (FList.Data(i).Count() > 0)
            return true;
    return false;
}

void TfrmGapScenarios::SaveScenarioToDB(const TScenarioDataItems& aData)
{
    Trace::TraceMsg(QStringLiteral("SaveScenarioToDB"));
    // The analysis holds the scenario's values now; the rows take what the scenario changed.
    TScenarioDataItems now;
    FApplier.ReadCurrent(now, false);
    const auto changed = [&aData](TRetireScenarioDataType aType) { return aData.ByType(aType, false) != nullptr; };
    const auto value = [&now, &changed](TRetireScenarioDataType aType) {
        const TScenarioDataItem* item = changed(aType) ? now.ByType(aType, false) : nullptr;
        return item ? item->Value : QVariant();
    };
    const TRetireCalcSettings& settings = FRetireCalcs.Settings();
    if (FdmData) {
        TFBDataSet& pension = FdmData->Pension();
        WriteField(pension, "FlatTaxPercent", value(radtFlatTax));
        WriteField(pension, "TaxRateFactorYear", value(radtTaxFactorYear));
        WriteField(pension, "TaxRateFactor", value(radtTaxFactorRate));
        WriteField(pension, "FedTaxDeductions", value(radtFedTaxDeduduct));
        WriteField(pension, "StateTaxDeductions", value(radtStateTaxDeduct));
        if (FRetireCalcs.GetTaxWiseMode() == 1)
            WriteField(pension, "TaxWiseBracketThresh", value(radtTaxDistThreshold));
        WriteField(pension, "PreRetireInflation", value(rsdtInflationBeforeReitre));
        WriteField(pension, "Inflation", value(rsdtInflationRetire));
        WriteField(pension, "INCOMEADJPERCENT", value(rsdtAdjIncome));
        // The percents of pay the need page keeps: one for a single client, three for a couple.
        WriteField(pension, FRetireCalcs.HasSpouse() ? "FirstRetireNeed" : "CLIENT_NEED", value(rsdtIncomePercentFirst));
        WriteField(pension, "BothRetireNeed", value(rsdtIncomePercentBoth));
        WriteField(pension, "LastSurvivorNeed", value(rsdtIncomePercentSurvivor));
        WriteField(pension, "PreRetSideFundInt", value(rsdtRORSideFundPreRetire));
        WriteField(pension, "PostRetSideFundInt", value(rsdtRORSideFundRetire));
        WriteField(pension, "DefaultDistMethod_ID", value(rsdtDefaultCashActDistMethod));
        WriteField(pension, settings.DefaultPayoutMethod == rpmAnnuitize ? "DefaultAnnuityRate" : "DefaultPayoutRate",
                   value(rsdtDefaultCashActDistROR));
        if (IsPercentPayout(settings.DefaultPayoutMethod))
            WriteField(pension, "DefaultPayoutPercent", value(rsdtDefaultCashActDistPayoutPercent));
        WriteField(pension, "DefaultAnnuityReduceMethod", value(radtDefaultCashActAnnuityReduceMethod));
        WriteField(pension, "DefaultAnnuityReduceValue", value(radtDefaultCashActAnnuityReduceValue));
    }
    if (dmMasterAssigned())
        for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
            const auto type = [cs](TRetireScenarioDataType aClient, TRetireScenarioDataType aSpouse) {
                return cs == 0 ? aClient : aSpouse;
            };
            TFBDataSet& row = dmMaster().GetCSDataset(static_cast<TClientSpouse>(cs));
            const TRetirePerson& p = FRetireCalcs.Persons(cs);
            if (cs == 0)
                WriteField(row, "SSModelID", value(rsdtClientSSScenario));
            WriteField(row, "RetireAge", value(type(rsdtClientRetireAge, rsdtSpouseRetireAge)));
            WriteField(row, "RETIREMONTH", value(type(rsdtClientRetireMonth, rsdtSpouseRetireMonth)));
            WriteField(row, "LIFEEXPECTOFFSET", value(type(rsdtClientAdjLifeExpect, rsdtSpouseAdjLifeExpect)));
            WriteField(row, "LifeExpectPercentile",
                       value(type(rsdtClientLifeExpectPercentile, rsdtSpouseLifeExpectPercentile)));
            if (const QVariant age = value(type(rsdtClientLifeExpectAge, rsdtSpouseLifeExpectAge)); !age.isNull()) {
                WriteField(row, "LIFEEXPECTAGE", age);
                WriteField(row, "LIFEEXPECTMETHOD", static_cast<int>(p.RetireLifeExpectMethod()));
            }
            // The start has no column of its own: its method and age columns take it.
            if (changed(type(rsdtClientSSStartAge, rsdtSpouseSSStartAge))) {
                WriteField(row, "SSStartMethod", static_cast<int>(p.SocialSecurity().StartMethod()));
                WriteField(row, "SSAge", p.SocialSecurity().ManualStartAge());
            }
            WriteField(row, "SSKNOWNVALUE", value(type(rsdtClientSSValue, rsdtSpouseSSValue)));
            for (TSceanrioRetireActType kind : {sratPreTax, sratRoth}) {
                const TScenarioPlanAct act(FRetireCalcs, static_cast<TClientSpouse>(cs), kind);
                if (!act.Valid())
                    continue;
                const TScenarioPlanActTypes& t = act.Types();
                const bool roth = kind == sratRoth;
                const bool fed = act.Federal();
                if (fed)
                    WriteField(row, "TSPCONTRIBMETHOD_ID", value(TScenarioPlanActTypes::Of(static_cast<TClientSpouse>(cs), sratPreTax).ContribMethod));
                else
                    WriteField(row, roth ? "DCEERothContribMethod_ID" : "DCEEContribMethod_ID", value(t.ContribMethod));
                const bool dollar = act.ContribMethod() == radmDollar;
                if (fed)
                    WriteField(row, roth ? (dollar ? "FedTSPRothDollar" : "FedTSPRothPercent") : (dollar ? "FedTSPDollar" : "FedTSPPercent"),
                               value(dollar ? t.ContribDollar : t.ContribPercent));
                else
                    WriteField(row, roth ? (dollar ? "DCEERothElectiveDollar" : "DCEERothElective") : (dollar ? "DCEEElectiveDollar" : "DCEEElective"),
                               value(dollar ? t.ContribDollar : t.ContribPercent));
                if (!settings.UseDefaultAccumROR)
                    WriteField(row, roth ? "DCRothPreRetireRate" : (fed ? "DCRate" : "DCRATE"), value(t.AccumROR));
                if (!settings.UseDefaultPayoutMethod) {
                    WriteField(row, roth ? "DCRothPayoutMethod_ID" : "DCPayoutMethod_ID", value(t.PayoutMethod));
                    if (!settings.UseDefaultPayoutROR()) {
                        WriteField(row, roth ? "DCRothPayoutRate" : "DCPayoutRate", value(t.PayoutROR));
                        WriteField(row, roth ? "DCRothPayoutPercent" : "DCPayoutPercent", value(t.PayoutPercent));
                    }
                }
                if (fed && roth)
                    WriteField(row, "TSPRothAnnity_ID", value(t.TSPAnnuity));
            }
        }
    if (FdmData) {
        TdmSavingsActs store(FdmData->ClientDB());
        TdmFedPenData* data = FdmData;
        store.CurrentClientID = [data] { return data->ClientID(); };
        TSavingsActs& acts = FRetireCalcs.SavingsActs();
        const TRetireScenarioDataTypes savingsTypes =
            TRetireScenarioDataTypes::Range(rsdtSavingsContribDollar, rsdtSavingsDistPercent) +
            TRetireScenarioDataTypes::Range(rsdtSavingsActive, rsdtSavingsContribMethod);
        for (int i = 0; i < acts.Count(); ++i)
            if (aData.HasActData(acts.Items(i)->ActID(), savingsTypes))
                store.SavingsActScenarioUpdate(*acts.Items(i));
    }
}
