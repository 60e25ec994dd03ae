#include "shell/planeditor/RetirePlanCustomEditor.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// One employer-contribution group: a caption that runs the group's action,
// an expand button while collapsing is allowed, and the group's editors.
class TCustomPlanGroup : public QWidget
{
public:
    TCustomPlanGroup(const QString& aCaption, QWidget* aParent) : QWidget(aParent)
    {
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 2, 0, 2);
        auto* head = new QHBoxLayout;
        FExpand = new QToolButton(this);
        FExpand->setAutoRaise(true);
        FExpand->setArrowType(Qt::DownArrow);
        FCaption = new QPushButton(aCaption, this);
        FCaption->setFlat(true);
        QFont f = FCaption->font();
        f.setBold(true);
        FCaption->setFont(f);
        FCaption->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 4px;"));
        head->addWidget(FExpand);
        head->addWidget(FCaption, 1);
        v->addLayout(head);
        FBody = new QGroupBox(this);
        v->addWidget(FBody);
        FForm = new QFormLayout(FBody);
        FForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    }
    QFormLayout* Form() const { return FForm; }
    QWidget* Body() const { return FBody; }
    QPushButton* Caption() const { return FCaption; }
    QToolButton* ExpandButton() const { return FExpand; }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool aValue)
    {
        FExpanded = aValue;
        FBody->setVisible(aValue);
        FExpand->setArrowType(aValue ? Qt::DownArrow : Qt::RightArrow);
    }
    QWidget* FirstEditor = nullptr;
    TERContribType Kind = ectERMatching;

private:
    QToolButton* FExpand;
    QPushButton* FCaption;
    QGroupBox* FBody;
    QFormLayout* FForm;
    bool FExpanded = true;
};

namespace {

const QString PlanEditorSection = QStringLiteral("CustomRetirePlan");
int PlanEditorShownTab = TfrmCustomPensionPlans::tabEmployer;

QIcon PlanEditorIcon(const QString& aName, QStyle::StandardPixmap aFallback)
{
    QIcon icon = LoadGlyphFromResource(aName);
    if (icon.isNull() && qApp)
        icon = QApplication::style()->standardIcon(aFallback);
    return icon;
}

QLabel* PlanEditorNote(const QString& aText, QWidget* aParent, bool aBold = false)
{
    auto* label = new QLabel(aText, aParent);
    label->setWordWrap(true);
    if (aBold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// The label of a row follows its field: the label whose buddy the field is.
QWidget* PlanEditorRowLabel(QWidget* aField)
{
    for (QLabel* label : aField->window()->findChildren<QLabel*>())
        if (label->buddy() == aField)
            return label;
    return nullptr;
}

void PlanEditorShowRow(QWidget* aField, bool aVisible)
{
    aField->setVisible(aVisible);
    if (QWidget* label = PlanEditorRowLabel(aField))
        label->setVisible(aVisible);
}

void PlanEditorEnableRow(QWidget* aField, bool aEnabled)
{
    aField->setEnabled(aEnabled);
    if (QWidget* label = PlanEditorRowLabel(aField))
        label->setEnabled(aEnabled);
}

double PlanEditorValue(const TZARQNumberEdit* aEdit)
{
    return aEdit->Value().value_or(0);
}

Currency PlanEditorMoney(const TZARQNumberEdit* aEdit)
{
    return Currency(aEdit->Value().value_or(0));
}

double PlanEditorCell(const QTableWidget* aGrid, int aRow, int aColumn)
{
    const QTableWidgetItem* item = aGrid->item(aRow, aColumn);
    if (!item)
        return 0;
    bool ok = false;
    double v = QLocale().toDouble(item->text().trimmed(), &ok);
    if (!ok)
        v = item->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Fixed decimals unless the value has more, so a cell never shows less than is stored.
QString PlanEditorNumberText(double aValue, int aDecimals)
{
    const QString fixed = QLocale().toString(aValue, 'f', aDecimals);
    return QLocale().toDouble(fixed) == aValue ? fixed : QLocale().toString(aValue, 'g', 15);
}

// Keeps the cell's item, so a grid is never rebuilt under its own change signal.
void PlanEditorSetCell(QTableWidget* aGrid, int aRow, int aColumn, const QString& aText, bool aNumber)
{
    QTableWidgetItem* item = aGrid->item(aRow, aColumn);
    if (!item) {
        item = new QTableWidgetItem;
        if (aNumber)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aGrid->setItem(aRow, aColumn, item);
    }
    if (item->text() != aText)
        item->setText(aText);
}

} // namespace

TfrmCustomPensionPlans::TfrmCustomPensionPlans(QWidget* aOwner, TdmCustomPensionPlans* aStore)
    : TZARQBaseForm(aOwner), FStore(aStore ? *aStore : dmCustomPensionPlans())
{
    ++FLoading;
    setObjectName(QStringLiteral("frmCustomPensionPlans"));
    FPensionConfig = &Config().Get<TPensionConfig>();
    FDefaults = TCustomPlanDefaults::FromSettings();
    FDef = TCustomPlanDefinition(FDefaults);
    OnLibraryNameExists = [](const QString& aName) { return PensionPlanNameExists(aName); };

    setWindowTitle(QStringLiteral("Custom Retirement Plan Editor"));
    auto* main = new QVBoxLayout(this);
    BuildHeader();
    main->addWidget(cbPlanName->parentWidget());
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setTextFormat(Qt::RichText);
    lblNote->setFrameShape(QFrame::StyledPanel);
    lblNote->setMargin(6);
    lblNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    {
        QFont f = lblNote->font();
        f.setBold(true);
        lblNote->setFont(f);
    }
    lblNote->hide();
    connect(lblNote, &QLabel::linkActivated, this, [this](const QString&) {
        if (OnHelp)
            OnHelp(97400);
    });
    main->addWidget(lblNote);

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("pgcTabs"));
    auto scrolled = [this](QWidget* aPage) {
        auto* area = new QScrollArea(FTabs);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(aPage);
        return area;
    };
    FTabs->addTab(scrolled(BuildLimitsTab()), QStringLiteral("Contribution Limits"));
    FTabs->addTab(scrolled(BuildEmployerTab()), QStringLiteral("Employer Contributions"));
    FTabs->addTab(scrolled(BuildRothTab()), QStringLiteral("Roth Account && Employer Matching"));
    FTabs->addTab(scrolled(BuildESOPTab()), QStringLiteral("ESOP"));
    FTabs->addTab(scrolled(BuildAccountTab()), QStringLiteral("Account Configuration"));
    FTabs->setUsesScrollButtons(false);
    FTabs->setCurrentIndex(std::clamp(PlanEditorShownTab, 0, FTabs->count() - 1));
    for (QFormLayout* form : findChildren<QFormLayout*>())
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    main->addWidget(FTabs, 1);
    // Holds the bar at the bottom while the tabs are hidden.
    main->addStretch(0);
    BuildButtonBar();

    const TMemIniFile& ini = Config().INIFile();
    actAllowCollapse->setChecked(ini.ReadBool(PlanEditorSection, QStringLiteral("AllowGroupCollapse"), true));
    actAutoCollapse->setChecked(ini.ReadBool(PlanEditorSection, QStringLiteral("AutoCollapseGroups"), true));

    FillPlanTypes();
    FillPlanList();
    --FLoading;
    LoadSelectedPlan();
}

TfrmCustomPensionPlans::~TfrmCustomPensionPlans()
{
    TMemIniFile& ini = Config().INIFile();
    ini.WriteBool(PlanEditorSection, QStringLiteral("AllowGroupCollapse"), actAllowCollapse->isChecked());
    ini.WriteBool(PlanEditorSection, QStringLiteral("AutoCollapseGroups"), actAutoCollapse->isChecked());
    PlanEditorShownTab = FTabs->currentIndex();
}

QString TfrmCustomPensionPlans::ClassDescription()
{
    return QStringLiteral("Create and Edit Defined Contribution Retirement Plans to be Used in Both Employer Files and Gap "
                          "Calculators.");
}

int TfrmCustomPensionPlans::RememberedTab()
{
    return PlanEditorShownTab;
}

void TfrmCustomPensionPlans::SetRememberedTab(int aTab)
{
    PlanEditorShownTab = aTab;
}

QCheckBox* TfrmCustomPensionPlans::Check(const QString& aName, const QString& aCaption)
{
    auto* box = new QCheckBox(aCaption);
    box->setObjectName(aName);
    connect(box, &QCheckBox::toggled, this, &TfrmCustomPensionPlans::ControlChanged);
    return box;
}

TZARQNumberEdit* TfrmCustomPensionPlans::Number(const QString& aName, bool aMoney, double aMin, double aMax, int aDecimals)
{
    auto* edit = new TZARQNumberEdit(aMoney ? TNumberEditKind::Currency : TNumberEditKind::Spin);
    edit->setObjectName(aName);
    edit->SetRange(aMin, aMax);
    edit->SetDecimals(aDecimals);
    edit->setMinimumWidth(ScaleByPPI(aMoney ? 110 : 80));
    WatchNumber(edit);
    return edit;
}

void TfrmCustomPensionPlans::WatchNumber(TZARQNumberEdit* aEdit)
{
    connect(aEdit, &TZARQNumberEdit::ValueChanged, this, &TfrmCustomPensionPlans::ControlChanged);
}

QComboBox* TfrmCustomPensionPlans::Choice(const QString& aName, const QStringList& aItems)
{
    auto* box = new QComboBox;
    box->setObjectName(aName);
    box->addItems(aItems);
    connect(box, &QComboBox::currentIndexChanged, this, &TfrmCustomPensionPlans::ControlChanged);
    return box;
}

void TfrmCustomPensionPlans::BuildHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    cbPlanName = new QComboBox(header);
    cbPlanName->setObjectName(QStringLiteral("cbPlanName"));
    cbPlanName->setMinimumWidth(ScaleByPPI(260));
    auto* planLabel = new QLabel(QStringLiteral("Pl&an Name"), header);
    planLabel->setBuddy(cbPlanName);
    connect(cbPlanName, &QComboBox::currentIndexChanged, this, &TfrmCustomPensionPlans::PlanSelected);
    chkVisible = Check(QStringLiteral("chkVisible"), QStringLiteral("Plan is Visible"));
    cbPlanType = new QComboBox(header);
    cbPlanType->setObjectName(QStringLiteral("cbPlanType"));
    connect(cbPlanType, &QComboBox::currentIndexChanged, this, &TfrmCustomPensionPlans::ControlChanged);
    auto* typeLabel = new QLabel(QStringLiteral("DC Plan Type"), header);
    typeLabel->setBuddy(cbPlanType);

    btnConfig = new QToolButton(header);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnConfig->setAutoRaise(true);
    btnConfig->setIcon(PlanEditorIcon(QStringLiteral("CONFIG_32"), QStyle::SP_FileDialogDetailedView));
    btnConfig->setToolTip(QStringLiteral("Group display"));
    FGroupMenu = new QMenu(this);
    actAllowCollapse = FGroupMenu->addAction(QStringLiteral("Allow &Collapse"));
    actAllowCollapse->setCheckable(true);
    actAutoCollapse = FGroupMenu->addAction(QStringLiteral("Auto-Collapse &Unused Groups"));
    actAutoCollapse->setCheckable(true);
    connect(actAllowCollapse, &QAction::triggered, this, &TfrmCustomPensionPlans::ApplyGroupDisplay);
    connect(actAutoCollapse, &QAction::triggered, this, &TfrmCustomPensionPlans::ApplyGroupDisplay);
    connect(btnConfig, &QToolButton::clicked, this, [this] {
        // Right-aligned below the button.
        const QSize size = FGroupMenu->sizeHint();
        FGroupMenu->popup(btnConfig->mapToGlobal(QPoint(btnConfig->width() - size.width(), btnConfig->height())));
    });

    grid->addWidget(planLabel, 0, 0);
    grid->addWidget(cbPlanName, 0, 1);
    grid->addWidget(chkVisible, 0, 2);
    grid->addWidget(btnConfig, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(cbPlanType, 1, 1);
    grid->setColumnStretch(3, 1);
}

QWidget* TfrmCustomPensionPlans::BuildLimitsTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    chkStandardLimits = Check(QStringLiteral("chkStandardLimits"), QStringLiteral("Use Standard Plan Limits"));
    chkIndexLimits = Check(QStringLiteral("chkIndexLimits"), QStringLiteral("Contribution Limits are Indexed to Inflation"));
    edtBaseYear = Number(QStringLiteral("edtBaseYear"), false, FDefaults.FirstLimitYear, FDefaults.LastLimitYear, 0);
    edtBaseYear->SetGroupSeparatorShown(false);
    auto* top = new QFormLayout;
    top->addRow(chkStandardLimits);
    top->addRow(chkIndexLimits);
    top->addRow(QStringLiteral("Calendar Year for Limits"), edtBaseYear);
    v->addLayout(top);

    chkEEAllowed = Check(QStringLiteral("chkEEAllowed"), QStringLiteral("Allows Employee Contributions"));
    v->addWidget(chkEEAllowed);
    auto* ee = new QGroupBox(QStringLiteral("Employee Contribution Limits"), page);
    grpEELimits = ee;
    auto* eef = new QFormLayout(ee);
    edtEELimit = Number(QStringLiteral("edtEELimit"), true, 0, 9999999, 2);
    edtEECatchup = Number(QStringLiteral("edtEECatchup"), true, 0, 9999999, 2);
    edtHigherMinDollar = Number(QStringLiteral("edtHigherMinDollar"), true, 0, 9999999, 2);
    edtHigherMinPercent = Number(QStringLiteral("edtHigherMinPercent"), false, 0, 400, 2);
    chkStopAtRMD = Check(QStringLiteral("chkStopAtRMD"), QStringLiteral("Employee Contributions Stop at RMD Age"));
    eef->addRow(QStringLiteral("Employee Contribution Limits"), edtEELimit);
    eef->addRow(QStringLiteral("Catch-up Provision for Age 50 && Above"), edtEECatchup);
    eef->addRow(PlanEditorNote(QStringLiteral("Higher catch-up for ages 60 to 63"), ee, true));
    eef->addRow(QStringLiteral("Minimum Dollar Value"), edtHigherMinDollar);
    eef->addRow(QStringLiteral("Minimum Percent of Base Catch-Up Value"), edtHigherMinPercent);
    eef->addRow(chkStopAtRMD);
    v->addWidget(ee);

    chkERAllowed = Check(QStringLiteral("chkERAllowed"), QStringLiteral("Allows Employer Contributions"));
    v->addWidget(chkERAllowed);
    auto* er = new QGroupBox(QStringLiteral("Employer Contribution Limits"), page);
    grpERLimits = er;
    auto* erf = new QFormLayout(er);
    chkERHasLimit = Check(QStringLiteral("chkERHasLimit"), QStringLiteral("Employer Contribution has Annual Limit"));
    edtERLimit = Number(QStringLiteral("edtERLimit"), true, 0, 9999999, 2);
    chkIndexERLimits = Check(QStringLiteral("chkIndexERLimits"), QStringLiteral("Index Employer Contribution Limit"));
    erf->addRow(chkERHasLimit);
    erf->addRow(QStringLiteral("Employer Contribution Limits"), edtERLimit);
    erf->addRow(chkIndexERLimits);
    v->addWidget(er);

    auto* total = new QFormLayout;
    edtTotalLimit = Number(QStringLiteral("edtTotalLimit"), true, 0, 9999999, 2);
    total->addRow(QStringLiteral("Combined Employee && Employer Contribution Limit"), edtTotalLimit);
    v->addLayout(total);
    v->addStretch(1);
    return page;
}

QWidget* TfrmCustomPensionPlans::BuildEmployerTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* top = new QFormLayout;
    cbDepositTiming = Choice(QStringLiteral("cbDepositTiming"), DCERDepositTimingText.Texts());
    top->addRow(QStringLiteral("Timing of Employer's Deposit"), cbDepositTiming);
    v->addLayout(top);

    auto* editable = new QGroupBox(page);
    grpEditable = editable;
    auto* ef = new QFormLayout(editable);
    chkEditable = Check(QStringLiteral("chkEditable"), QStringLiteral("Contribution Rate is Editable with the Client Data"));
    cbEditableMethods = Choice(QStringLiteral("cbEditableMethods"),
                               {QStringLiteral("Percent and Matching"), QStringLiteral("Percent Only"), QStringLiteral("Matching Only")});
    ef->addRow(chkEditable);
    ef->addRow(QStringLiteral("Editable Methods"), cbEditableMethods);
    v->addWidget(editable);

    btnSafeHarbor = new QPushButton(QStringLiteral("&Instant Safe-Harbor Config"), page);
    btnSafeHarbor->setObjectName(QStringLiteral("btnSafeHarbor"));
    auto* presets = new QMenu(btnSafeHarbor);
    QString group;
    for (const TSafeHarborPresetItem& item : SafeHarborPresetItems()) {
        if (group != QString::fromUtf8(item.Group)) {
            group = QString::fromUtf8(item.Group);
            presets->addSection(group);
        }
        const TSafeHarborPreset preset = item.Preset;
        presets->addAction(QString::fromUtf8(item.Caption), this, [this, preset] { ApplySafeHarborPreset(preset); });
    }
    btnSafeHarbor->setMenu(presets);
    auto* shRow = new QHBoxLayout;
    shRow->addWidget(btnSafeHarbor);
    shRow->addStretch(1);
    v->addLayout(shRow);

    auto* simple = new QGroupBox(QStringLiteral("SIMPLE IRA Employer Contribution"), page);
    grpSimple = simple;
    auto* sf = new QFormLayout(simple);
    cbSimpleElection = Choice(QStringLiteral("cbSimpleElection"),
                              {QStringLiteral("100% Matching up to 3%"), QStringLiteral("2% of Salary")});
    sf->addRow(QStringLiteral("Employer Election"), cbSimpleElection);
    v->addWidget(simple);

    auto addGroup = [&](const QString& aCaption, TERContribType aKind) {
        auto* g = new TCustomPlanGroup(aCaption, page);
        g->setObjectName(QStringLiteral("grpContrib%1").arg(int(aKind)));
        g->Kind = aKind;
        const int index = static_cast<int>(FLayoutGroups.size());
        connect(g->Caption(), &QPushButton::clicked, this, [this, index] { GroupCaptionClicked(index); });
        connect(g->ExpandButton(), &QToolButton::clicked, this, [this, index] { GroupCaptionClicked(index); });
        FLayoutGroups.push_back(g);
        v->addWidget(g);
        return g;
    };

    TCustomPlanGroup* g = addGroup(QStringLiteral("Percent Matching"), ectERMatching);
    edtMatchPercent = Number(QStringLiteral("edtMatchPercent"), false, 0, 400, 2);
    edtMaxPercent = Number(QStringLiteral("edtMaxPercent"), false, 0, 100, 2);
    edtMaxDollar = Number(QStringLiteral("edtMaxDollar"), true, 0, 999999, 2);
    g->Form()->addRow(QStringLiteral("Percent of Employee's Contribution"), edtMatchPercent);
    g->Form()->addRow(QStringLiteral("Maximum Percent of Salary"), edtMaxPercent);
    g->Form()->addRow(QStringLiteral("Maximum Dollar per Paycheck"), edtMaxDollar);
    g->FirstEditor = edtMatchPercent;

    g = addGroup(QStringLiteral("Percent of Salary"), ectPercentOfSalary);
    edtERPercent = Number(QStringLiteral("edtERPercent"), false, 0, 100, 2);
    g->Form()->addRow(QStringLiteral("Percent of Salary"), edtERPercent);
    g->FirstEditor = edtERPercent;

    g = addGroup(QStringLiteral("Profit Sharing"), ectProfitSharing);
    cbPSMethod = Choice(QStringLiteral("cbPSMethod"), EmployerProfitSharingMethodText.Texts());
    g->Form()->addRow(QStringLiteral("Method"), cbPSMethod);
    g->FirstEditor = cbPSMethod;
    edtPSFlat = Number(QStringLiteral("edtPSFlat"), false, 0, 100, 2);
    pnlPSFlat = edtPSFlat;
    g->Form()->addRow(QStringLiteral("End of Year Profit Sharing (percent of Salary)"), edtPSFlat);
    pnlPSClasses = new QWidget(g->Body());
    {
        auto* cv = new QVBoxLayout(pnlPSClasses);
        cv->setContentsMargins(0, 0, 0, 0);
        grdPSClasses = new QTableWidget(0, 2, pnlPSClasses);
        grdPSClasses->setObjectName(QStringLiteral("grdPSClasses"));
        grdPSClasses->setHorizontalHeaderLabels({QStringLiteral("Employee Class"), QStringLiteral("Profit Sharing")});
        grdPSClasses->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grdPSClasses->verticalHeader()->hide();
        grdPSClasses->setMinimumHeight(ScaleByPPI(110));
        connect(grdPSClasses, &QTableWidget::itemChanged, this, &TfrmCustomPensionPlans::ControlChanged);
        auto* buttons = new QHBoxLayout;
        auto* add = new QPushButton(QStringLiteral("Add Class"), pnlPSClasses);
        add->setObjectName(QStringLiteral("btnPSAdd"));
        btnPSDelete = new QPushButton(QStringLiteral("Delete Class"), pnlPSClasses);
        btnPSDelete->setObjectName(QStringLiteral("btnPSDelete"));
        connect(add, &QPushButton::clicked, this, [this] {
            ReadControls();
            FDef.ProfitSharingClasses.push_back(TCustomPlanDefinition::NewProfitSharingClass());
            FillClassGrid();
            ControlChanged();
        });
        connect(btnPSDelete, &QPushButton::clicked, this, [this] {
            ReadControls();
            const int row = grdPSClasses->currentRow();
            if (FDef.ProfitSharingClasses.size() < 2 || row < 0)
                return;
            FDef.ProfitSharingClasses.erase(FDef.ProfitSharingClasses.begin() + row);
            FillClassGrid();
            ControlChanged();
        });
        buttons->addWidget(add);
        buttons->addWidget(btnPSDelete);
        buttons->addStretch(1);
        cv->addWidget(grdPSClasses);
        cv->addLayout(buttons);
        lblPSNote = PlanEditorNote(QStringLiteral("For employer profit sharing classes, duplicate and/or empty employee "
                                                  "classes will be deleted."), pnlPSClasses);
        lblPSNote->setObjectName(QStringLiteral("lblPSNote"));
        cv->addWidget(lblPSNote);
    }
    g->Form()->addRow(pnlPSClasses);
    edtPSMax = Number(QStringLiteral("edtPSMax"), true, 0, 9999999, 2);
    pnlPSMax = edtPSMax;
    g->Form()->addRow(QStringLiteral("Maximum Profit Sharing"), edtPSMax);
    cbSSIMethod = Choice(QStringLiteral("cbSSIMethod"), DCERProfitSharingSSIMethodText.Texts());
    g->Form()->addRow(QStringLiteral("Social Security Integration Option"), cbSSIMethod);
    edtSSICustom = Number(QStringLiteral("edtSSICustom"), false, 0, 5.7, 2);
    pnlSSICustom = edtSSICustom;
    g->Form()->addRow(QStringLiteral("Additional Match Above the Social Security Wage Base"), edtSSICustom);

    g = addGroup(QStringLiteral("Dollar Contribution"), ectDollar);
    cbDollarFreq = Choice(QStringLiteral("cbDollarFreq"), EmployerDollarContribFreqText.Texts());
    edtDollarValue = Number(QStringLiteral("edtDollarValue"), true, 0, 9999999, 2);
    g->Form()->addRow(QStringLiteral("Frequency of Contribution"), cbDollarFreq);
    g->Form()->addRow(QStringLiteral("Amount"), edtDollarValue);
    g->FirstEditor = cbDollarFreq;

    g = addGroup(QStringLiteral("Conditional Contribution"), ectConditionalContrib);
    edtCondEEMin = Number(QStringLiteral("edtCondEEMin"), false, 0, 100, 2);
    edtCondER = Number(QStringLiteral("edtCondER"), false, 0, 100, 2);
    g->Form()->addRow(QStringLiteral("Minimum Employee Contribution"), edtCondEEMin);
    g->Form()->addRow(QStringLiteral("Employer Contribution (percent of pay)"), edtCondER);
    g->FirstEditor = edtCondEEMin;

    g = addGroup(QStringLiteral("Tiered Contributions"), ectTieredMatching);
    cbTierMethod = Choice(QStringLiteral("cbTierMethod"), EmployerTierMethodText.Texts());
    g->Form()->addRow(QStringLiteral("Tier Method"), cbTierMethod);
    g->FirstEditor = cbTierMethod;
    pnlTiers = new QWidget(g->Body());
    {
        auto* tv = new QVBoxLayout(pnlTiers);
        tv->setContentsMargins(0, 0, 0, 0);
        tv->addWidget(PlanEditorNote(QStringLiteral("Each tier runs from the previous tier's ending value up to its own."),
                                     pnlTiers, true));
        grdTiers = new QTableWidget(0, 4, pnlTiers);
        grdTiers->setObjectName(QStringLiteral("grdTiers"));
        grdTiers->verticalHeader()->hide();
        grdTiers->setColumnHidden(0, true); // Starting: the previous row's Ending
        grdTiers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grdTiers->setMinimumHeight(ScaleByPPI(110));
        connect(grdTiers, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* aItem) {
            if (aItem && aItem->column() != 0)
                ControlChanged();
        });
        auto* buttons = new QHBoxLayout;
        auto* add = new QPushButton(QStringLiteral("Add Tier"), pnlTiers);
        add->setObjectName(QStringLiteral("btnTierAdd"));
        btnTierDelete = new QPushButton(QStringLiteral("Delete Tier"), pnlTiers);
        btnTierDelete->setObjectName(QStringLiteral("btnTierDelete"));
        connect(add, &QPushButton::clicked, this, [this] {
            ReadControls();
            FDef.Tiers.push_back({});
            FillTierGrid();
            ControlChanged();
        });
        connect(btnTierDelete, &QPushButton::clicked, this, [this] {
            ReadControls();
            const int row = grdTiers->currentRow();
            if (row < 0 || row >= static_cast<int>(FDef.Tiers.size()))
                return;
            FDef.Tiers.erase(FDef.Tiers.begin() + row);
            FillTierGrid();
            ControlChanged();
        });
        buttons->addWidget(add);
        buttons->addWidget(btnTierDelete);
        buttons->addStretch(1);
        tv->addWidget(grdTiers);
        tv->addLayout(buttons);
        lblFinalTier = PlanEditorNote(QStringLiteral("Final tier is assumed to be through the end of employment."), pnlTiers);
        lblFinalTier->setObjectName(QStringLiteral("lblFinalTier"));
        tv->addWidget(lblFinalTier);
    }
    g->Form()->addRow(pnlTiers);

    g = addGroup(QStringLiteral("Aggregate Limits"), ectAggMatch);
    edtAggLimit = Number(QStringLiteral("edtAggLimit"), false, 0, 100, 2);
    g->Form()->addRow(QStringLiteral("Aggregated contribution limit for employer pre-tax and Roth matching"), edtAggLimit);
    g->FirstEditor = edtAggLimit;

    chkTrueUp = Check(QStringLiteral("chkTrueUp"), QStringLiteral("Plan Provides an Employer End-of-Year True Up Contribution"));
    v->addWidget(chkTrueUp);
    auto* trueUp = new QGroupBox(page);
    grpTrueUpNote = trueUp;
    trueUp->setObjectName(QStringLiteral("grpTrueUpNote"));
    auto* tu = new QVBoxLayout(trueUp);
    auto* tuNote = PlanEditorNote(QStringLiteral("The true up brings the year's match up to the plan's formula applied to "
                                                 "the whole year's pay. <a href=\"help:97300\">About true up</a>"),
                                  trueUp, true);
    tuNote->setTextFormat(Qt::RichText);
    connect(tuNote, &QLabel::linkActivated, this, [this](const QString&) {
        if (OnHelp)
            OnHelp(97300);
    });
    lblTrueUpYOS = PlanEditorNote(QStringLiteral("True up does not work with YOS tiers."), trueUp);
    lblTrueUpYOS->setObjectName(QStringLiteral("lblTrueUpYOS"));
    tu->addWidget(tuNote);
    tu->addWidget(lblTrueUpYOS);
    v->addWidget(trueUp);
    v->addStretch(1);
    return page;
}

QWidget* TfrmCustomPensionPlans::BuildRothTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    chkHasRoth = Check(QStringLiteral("chkHasRoth"), QStringLiteral("Retirement Plan Includes a Roth Account"));
    v->addWidget(chkHasRoth);
    lblRothNote = PlanEditorNote(QStringLiteral("Employer matching of Roth contributions is deposited in the pre-tax account. It follows the pre-tax matching when integrated, else the Roth matching below."),
                                 page, true);
    v->addWidget(lblRothNote);
    chkRothIntegrated = Check(QStringLiteral("chkRothIntegrated"),
                              QStringLiteral("Employer Matches Contribution to the Roth Account Integrated with the Pre-Tax Account"));
    v->addWidget(chkRothIntegrated);
    auto* matching = new QGroupBox(QStringLiteral("Roth Percent Matching"), page);
    matching->setObjectName(QStringLiteral("grpRothMatching"));
    grpRothMatching = matching;
    auto* f = new QFormLayout(matching);
    edtRothMatch = Number(QStringLiteral("edtRothMatch"), false, 0, 400, 2);
    edtRothMaxPercent = Number(QStringLiteral("edtRothMaxPercent"), false, 0, 100, 2);
    edtRothMaxDollar = Number(QStringLiteral("edtRothMaxDollar"), true, 0, 999999, 2);
    f->addRow(QStringLiteral("Percent of Employee's Contribution"), edtRothMatch);
    f->addRow(QStringLiteral("Maximum Percent of Salary"), edtRothMaxPercent);
    f->addRow(QStringLiteral("Maximum Dollar per Paycheck"), edtRothMaxDollar);
    v->addWidget(matching);
    v->addStretch(1);
    return page;
}

QWidget* TfrmCustomPensionPlans::BuildESOPTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    chkAllowESOP = Check(QStringLiteral("chkAllowESOP"), QStringLiteral("Plan Includes an Employee Stock Ownership Plan (ESOP)"));
    v->addWidget(chkAllowESOP);
    auto* esop = new QGroupBox(QStringLiteral("ESOP Settings"), page);
    grpESOP = esop;
    auto* f = new QFormLayout(esop);
    edtESOPContrib = Number(QStringLiteral("edtESOPContrib"), false, 0, 30, 2);
    f->addRow(QStringLiteral("Employer Annual Contribution (percent of salary)"), edtESOPContrib);
    chkESOPLoan = Check(QStringLiteral("chkESOPLoan"), QStringLiteral("ESOP Has a Loan"));
    f->addRow(chkESOPLoan);
    auto* loan = new QGroupBox(QStringLiteral("After the Loan is Paid Off"), esop);
    grpESOPLoan = loan;
    auto* lf = new QFormLayout(loan);
    edtESOPChangeYear = Number(QStringLiteral("edtESOPChangeYear"), false, FDefaults.FirstLimitYear, 2050, 0);
    edtESOPChangeYear->SetGroupSeparatorShown(false);
    edtESOPNewContrib = Number(QStringLiteral("edtESOPNewContrib"), false, 0, 30, 2);
    lf->addRow(QStringLiteral("Year the Contribution Changes"), edtESOPChangeYear);
    lf->addRow(QStringLiteral("Employer Annual Contribution (percent of salary)"), edtESOPNewContrib);
    f->addRow(loan);
    v->addWidget(esop);
    v->addStretch(1);
    return page;
}

QWidget* TfrmCustomPensionPlans::BuildAccountTab()
{
    auto* page = new QWidget;
    auto* f = new QFormLayout(page);
    edtQualYears = Number(QStringLiteral("edtQualYears"), false, 0, 9.99, 2);
    f->addRow(QStringLiteral("Years of Service Required for Plan Participation"), edtQualYears);
    rbMandatory = new QRadioButton(QStringLiteral("Contributions are Mandatory"), page);
    rbMandatory->setObjectName(QStringLiteral("rbMandatory"));
    rbElective = new QRadioButton(QStringLiteral("Contributions are Elective"), page);
    rbElective->setObjectName(QStringLiteral("rbElective"));
    auto* group = new QButtonGroup(page);
    group->addButton(rbMandatory);
    group->addButton(rbElective);
    connect(rbMandatory, &QRadioButton::toggled, this, &TfrmCustomPensionPlans::ControlChanged);
    f->addRow(rbMandatory);
    f->addRow(rbElective);
    chkPreTax = Check(QStringLiteral("chkPreTax"), QStringLiteral("Contributions are Pre-Tax"));
    f->addRow(chkPreTax);
    edtEEPercent = Number(QStringLiteral("edtEEPercent"), false, 0, 100, 2);
    f->addRow(QStringLiteral("Mandatory Employee Contributions as a Percent of Pay"), edtEEPercent);
    chkPreTaxLoans = Check(QStringLiteral("chkPreTaxLoans"), QStringLiteral("Allows Pre-Tax Loans"));
    chkRothLoans = Check(QStringLiteral("chkRothLoans"), QStringLiteral("Allows Roth Loans"));
    f->addRow(chkPreTaxLoans);
    f->addRow(chkRothLoans);
    return page;
}

void TfrmCustomPensionPlans::BuildButtonBar()
{
    auto* bar = new QHBoxLayout;
    auto addButton = [&](QAction*& aAction, const QString& aName, const QString& aCaption, const QString& aImage,
                         QStyle::StandardPixmap aFallback, std::function<void()> aSlot) {
        aAction = new QAction(PlanEditorIcon(aImage, aFallback), aCaption, this);
        aAction->setObjectName(aName);
        connect(aAction, &QAction::triggered, this, [aSlot] { aSlot(); });
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn") + aName.mid(3));
        button->setDefaultAction(aAction);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(ScaleByPPI(32), ScaleByPPI(32)));
        button->setAutoRaise(true);
        bar->addWidget(button);
    };
    addButton(actSave, QStringLiteral("actSave"), QStringLiteral("&Save"), QStringLiteral("SAVE_32"),
              QStyle::SP_DialogSaveButton, [this] { Save(); });
    addButton(actNew, QStringLiteral("actNew"), QStringLiteral("&New"), QStringLiteral("DB_ADD_32"),
              QStyle::SP_FileDialogNewFolder, [this] { New(); });
    addButton(actRename, QStringLiteral("actRename"), QStringLiteral("&Rename"), QStringLiteral("RENAME_32"),
              QStyle::SP_FileDialogContentsView, [this] { Rename(); });
    addButton(actDelete, QStringLiteral("actDelete"), QStringLiteral("&Delete"), QStringLiteral("RECYCLE_32"),
              QStyle::SP_TrashIcon, [this] { Delete(); });
    bar->addStretch(1);
    btnClose = new QPushButton(PlanEditorIcon(QStringLiteral("WINDOW_CLOSE_24"), QStyle::SP_DialogCloseButton),
                               QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(btnClose, 0, Qt::AlignBottom);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void TfrmCustomPensionPlans::FillPlanTypes()
{
    ++FLoading;
    cbPlanType->clear();
    for (int id : FDefaults.PlanTypeIDs)
        if (TBaseRetireFundTypeClass type = RetireFundTypeClasses().GetByID(id))
            cbPlanType->addItem(type->FundName(), id);
    cbPlanType->setCurrentIndex(cbPlanType->findData(FDefaults.DefaultPlanTypeID));
    --FLoading;
}

void TfrmCustomPensionPlans::FillPlanList()
{
    ++FLoading;
    std::vector<TCustomPlanListItem> plans;
    FStore.GetPlanList(plans, false);
    std::stable_sort(plans.begin(), plans.end(), [](const TCustomPlanListItem& a, const TCustomPlanListItem& b) {
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
    });
    cbPlanName->clear();
    for (const TCustomPlanListItem& p : plans)
        cbPlanName->addItem(p.Name, p.PlanID);
    cbPlanName->setCurrentIndex(plans.empty() ? -1 : 0);
    FShownIndex = cbPlanName->currentIndex();
    --FLoading;
}

void TfrmCustomPensionPlans::LoadPensionPlan(int aPlanID)
{
    const int index = cbPlanName->findData(aPlanID);
    if (index >= 0) {
        ++FLoading;
        cbPlanName->setCurrentIndex(index);
        FShownIndex = index;
        --FLoading;
    }
    LoadSelectedPlan();
}

void TfrmCustomPensionPlans::PlanSelected(int aIndex)
{
    if (FLoading > 0)
        return;
    if (FDataChanged) {
        const auto answer = Ask(QStringLiteral("Data Not Saved"),
                                QStringLiteral("Data has changed but has not been saved. Do you wish to save the "
                                               "changes?.\r\n\r\nSave Changes?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save())) {
            ++FLoading;
            cbPlanName->setCurrentIndex(FShownIndex);
            --FLoading;
            return;
        }
    }
    FShownIndex = aIndex;
    LoadSelectedPlan();
}

void TfrmCustomPensionPlans::LoadSelectedPlan()
{
    ++FLoading;
    FShownIndex = cbPlanName->currentIndex();
    FPlanID = FShownIndex >= 0 ? cbPlanName->currentData().toInt() : -1;
    FDataChanged = false;
    FCanChange = true;
    FDefinitionEditable = true;
    FIsDCDefinition = true;
    QString note;
    QString name;
    QByteArray data;
    bool visible = false;
    if (FPlanID >= 0) {
        FStore.LoadPlan(FPlanID, name, data, visible);
        FCanChange = FStore.CanChangePlan(FPlanID);
    }
    TMemIniFile stored;
    stored.LoadFromBytes(data);
    // Only defined-contribution definitions are edited here; saving would overwrite any other kind.
    FIsDCDefinition = data.isEmpty()
                      || stored.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanType"), int(pptDC)) == int(pptDC);
    FDefinitionEditable = FCanChange && FIsDCDefinition;
    FDef.LoadFromData(data, FDefaults);
    chkVisible->setChecked(visible);
    FillControls();
    if (FPlanID >= 0) {
        QString flagNote;
        if (FDefinitionEditable && TdmCustomPensionPlans::FlagPlanForOldYOSRequirements(stored, FDef.ContribTypes(), flagNote)) {
            note = flagNote.toHtmlEscaped()
                   + QStringLiteral(" (When changes are saved to this plan this message will go away). "
                                    "<a href=\"help:97400\">More information</a>");
            // Saving is what clears the flag, so only a plan the adviser may change counts as changed.
            FDataChanged = true;
            FModifiedPlan = true;
        }
        if (!FIsDCDefinition)
            note = QStringLiteral("This is not a defined-contribution plan: its definition cannot be changed here.");
        if (!FCanChange)
            note += (note.isEmpty() ? QString() : QStringLiteral("<br>"))
                    + QStringLiteral("This plan belongs to another adviser: only its owner or an administrator can "
                                     "change it.");
    }
    ShowNote(note);
    --FLoading;
    UpdateDisplay();
    ApplyGroupDisplay();
    ShowTabIfDisabled();
}

void TfrmCustomPensionPlans::ShowNote(const QString& aHtml)
{
    lblNote->setText(aHtml);
    lblNote->setVisible(!aHtml.isEmpty());
}

void TfrmCustomPensionPlans::ShowTabIfDisabled()
{
    if (FTabs->isTabEnabled(FTabs->currentIndex()))
        return;
    FTabs->setCurrentIndex(FTabs->isTabEnabled(tabEmployer) ? int(tabEmployer) : 0);
}

void TfrmCustomPensionPlans::ControlChanged()
{
    if (FLoading > 0)
        return;
    ReadControls();
    FDataChanged = true;
    FModifiedPlan = true;
    UpdateDisplay();
}

void TfrmCustomPensionPlans::ReadClassGrid()
{
    std::vector<TCustomPlanClass> classes;
    for (int r = 0; r < grdPSClasses->rowCount(); ++r) {
        const QTableWidgetItem* name = grdPSClasses->item(r, 0);
        classes.push_back({name ? name->text() : QString(), std::clamp(PlanEditorCell(grdPSClasses, r, 1), 0.0, 100.0)});
    }
    FDef.ProfitSharingClasses = classes;
}

void TfrmCustomPensionPlans::ReadTierGrid()
{
    // The ranges of the method's editors; a value outside is held at the nearer bound.
    const TCustomPlanTierGridSetup setup = CustomPlanTierGridSetup(
        static_cast<TEmployerTierMethod>(std::max(0, cbTierMethod->currentIndex())));
    std::vector<TCustomPlanTier> tiers;
    for (int r = 0; r < grdTiers->rowCount(); ++r)
        tiers.push_back({std::clamp(PlanEditorCell(grdTiers, r, 1), 0.0, std::max(setup.EndingMax, 0.0)),
                         std::clamp(PlanEditorCell(grdTiers, r, 2), 0.0, std::max(setup.ValueMax, 0.0)),
                         std::clamp(PlanEditorCell(grdTiers, r, 3), 0.0, 100.0)});
    FDef.Tiers = tiers;
}

void TfrmCustomPensionPlans::ReadControls()
{
    TCustomPlanDefinition& d = FDef;
    d.DCPlanType = cbPlanType->currentIndex() >= 0 ? cbPlanType->currentData().toInt() : -1;
    d.UseStandardLimits = chkStandardLimits->isChecked();
    d.IndexContribLimits = chkIndexLimits->isChecked();
    d.ContribLimitBaseYear = FDefaults.ClampLimitYear(static_cast<int>(PlanEditorValue(edtBaseYear)));
    d.EEContribAllowed = chkEEAllowed->isChecked();
    d.EEAnnualLimit = PlanEditorMoney(edtEELimit);
    d.EECatchup = PlanEditorMoney(edtEECatchup);
    d.EEHigherCatchUpMinDollar = PlanEditorMoney(edtHigherMinDollar);
    d.EEHigherCatchUpMinPercentOfBase = PlanEditorValue(edtHigherMinPercent);
    d.EEContribsStopAtRMDAge = chkStopAtRMD->isChecked();
    d.ERContribAllowed = chkERAllowed->isChecked();
    d.ERHasDollarLimit = chkERHasLimit->isChecked();
    d.ERDollarLimit = PlanEditorMoney(edtERLimit);
    d.IndexERContribLimits = chkIndexERLimits->isChecked();
    d.TotalContribLimit = PlanEditorMoney(edtTotalLimit);

    d.ERDepositTiming = static_cast<TDCERDepositTiming>(std::max(0, cbDepositTiming->currentIndex()));
    d.ERContribEditable = chkEditable->isChecked();
    d.EREditableMethods = std::max(0, cbEditableMethods->currentIndex());
    d.SimpleContributionMethod = cbSimpleElection->currentIndex() == 1 ? 1 : 0;
    d.ERMatchPercent = PlanEditorValue(edtMatchPercent);
    d.ERMaxPercent = PlanEditorValue(edtMaxPercent);
    d.ERMaxDollar = PlanEditorMoney(edtMaxDollar);
    d.ERPercent = PlanEditorValue(edtERPercent);
    d.ProfitSharingMethod = static_cast<TEmployerProfitSharingMethod>(std::max(0, cbPSMethod->currentIndex()));
    d.ProfitSharingPercent = PlanEditorValue(edtPSFlat);
    ReadClassGrid();
    d.ProfitSharingMaxDollar = PlanEditorMoney(edtPSMax);
    d.ProfitSharingSSIMethod = static_cast<TDCERProfitSharingSSIMethod>(std::max(0, cbSSIMethod->currentIndex()));
    d.ProfitSharingSSICustomPercent = PlanEditorValue(edtSSICustom);
    d.DollarContribFreq = static_cast<TEmployerDollarContribFreq>(std::max(0, cbDollarFreq->currentIndex()));
    d.DollarContribValue = PlanEditorMoney(edtDollarValue);
    d.CondEEMin = PlanEditorValue(edtCondEEMin);
    d.CondERContrib = PlanEditorValue(edtCondER);
    const TEmployerTierMethod method = static_cast<TEmployerTierMethod>(std::max(0, cbTierMethod->currentIndex()));
    d.TierMethod = method;
    ReadTierGrid();
    d.ERAggregatedLimit = PlanEditorValue(edtAggLimit);
    d.ERMatchHasTrueUp = chkTrueUp->isChecked();

    d.HasRothAccount = chkHasRoth->isChecked();
    d.RothUseERMatchingContrib = chkRothIntegrated->isChecked();
    d.RothMatchPercent = PlanEditorValue(edtRothMatch);
    d.RothMaxPercent = PlanEditorValue(edtRothMaxPercent);
    d.RothMaxDollar = PlanEditorMoney(edtRothMaxDollar);

    d.AllowESOPs = chkAllowESOP->isChecked();
    d.ESOPContribValue = PlanEditorValue(edtESOPContrib);
    d.ESOPHasLoan = chkESOPLoan->isChecked();
    d.ESOPContribChangeYear = static_cast<int>(PlanEditorValue(edtESOPChangeYear));
    d.ESOPNewContribValue = PlanEditorValue(edtESOPNewContrib);

    d.EEQualifyingYears = PlanEditorValue(edtQualYears);
    d.EEMandatoryContribs = rbMandatory->isChecked();
    d.EEContribPreTax = chkPreTax->isChecked();
    d.EEContribPercent = PlanEditorValue(edtEEPercent);
    d.AllowsPreTaxLoans = chkPreTaxLoans->isChecked();
    d.AllowsRothLoans = chkRothLoans->isChecked();
}

void TfrmCustomPensionPlans::FillClassGrid()
{
    ++FLoading;
    grdPSClasses->setRowCount(static_cast<int>(FDef.ProfitSharingClasses.size()));
    for (int r = 0; r < grdPSClasses->rowCount(); ++r) {
        const TCustomPlanClass& c = FDef.ProfitSharingClasses[static_cast<std::size_t>(r)];
        PlanEditorSetCell(grdPSClasses, r, 0, c.Name, false);
        PlanEditorSetCell(grdPSClasses, r, 1, PlanEditorNumberText(c.Percent, 2), true);
    }
    --FLoading;
}

void TfrmCustomPensionPlans::ConfigureTierGrid()
{
    const TCustomPlanTierGridSetup setup = CustomPlanTierGridSetup(FDef.TierMethod);
    const QString ending = setup.BandCaption.isEmpty() ? QStringLiteral("Ending")
                                                       : QStringLiteral("Ending (%1)").arg(setup.BandCaption);
    grdTiers->setHorizontalHeaderLabels({QStringLiteral("Starting"), ending, setup.ValueCaption, setup.MaxCaption});
    grdTiers->setColumnHidden(3, setup.MaxCaption.isEmpty());
}

void TfrmCustomPensionPlans::FillTierGrid()
{
    ++FLoading;
    ConfigureTierGrid();
    const TCustomPlanTierGridSetup setup = CustomPlanTierGridSetup(FDef.TierMethod);
    grdTiers->setRowCount(static_cast<int>(FDef.Tiers.size()));
    double previous = 0;
    for (int r = 0; r < grdTiers->rowCount(); ++r) {
        const TCustomPlanTier& t = FDef.Tiers[static_cast<std::size_t>(r)];
        PlanEditorSetCell(grdTiers, r, 0, PlanEditorNumberText(previous, setup.EndingDecimals), true);
        grdTiers->item(r, 0)->setFlags(grdTiers->item(r, 0)->flags() & ~Qt::ItemIsEditable);
        PlanEditorSetCell(grdTiers, r, 1, PlanEditorNumberText(t.Ending, setup.EndingDecimals), true);
        PlanEditorSetCell(grdTiers, r, 2, PlanEditorNumberText(t.Value, 2), true);
        PlanEditorSetCell(grdTiers, r, 3, PlanEditorNumberText(t.MaxPercent, 2), true);
        previous = t.Ending;
    }
    --FLoading;
}

void TfrmCustomPensionPlans::FillControls()
{
    ++FLoading;
    const TCustomPlanDefinition& d = FDef;
    const int type = cbPlanType->findData(d.DCPlanType);
    cbPlanType->setCurrentIndex(type);
    chkStandardLimits->setChecked(d.UseStandardLimits);
    chkIndexLimits->setChecked(d.IndexContribLimits);
    edtBaseYear->SetValue(d.ContribLimitBaseYear);
    chkEEAllowed->setChecked(d.EEContribAllowed);
    edtEELimit->SetValue(d.EEAnnualLimit.ToDouble());
    edtEECatchup->SetValue(d.EECatchup.ToDouble());
    edtHigherMinDollar->SetValue(d.EEHigherCatchUpMinDollar.ToDouble());
    edtHigherMinPercent->SetValue(d.EEHigherCatchUpMinPercentOfBase);
    chkStopAtRMD->setChecked(d.EEContribsStopAtRMDAge);
    chkERAllowed->setChecked(d.ERContribAllowed);
    chkERHasLimit->setChecked(d.ERHasDollarLimit);
    edtERLimit->SetValue(d.ERDollarLimit.ToDouble());
    chkIndexERLimits->setChecked(d.IndexERContribLimits);
    edtTotalLimit->SetValue(d.TotalContribLimit.ToDouble());

    cbDepositTiming->setCurrentIndex(int(d.ERDepositTiming));
    chkEditable->setChecked(d.ERContribEditable);
    cbEditableMethods->setCurrentIndex(d.EREditableMethods);
    cbSimpleElection->setCurrentIndex(d.SimpleContributionMethod == 1 ? 1 : 0);
    edtMatchPercent->SetValue(d.ERMatchPercent);
    edtMaxPercent->SetValue(d.ERMaxPercent);
    edtMaxDollar->SetValue(d.ERMaxDollar.ToDouble());
    edtERPercent->SetValue(d.ERPercent);
    cbPSMethod->setCurrentIndex(int(d.ProfitSharingMethod));
    edtPSFlat->SetValue(d.ProfitSharingPercent);
    {
        // The grids are refilled only when they differ, so an edit in progress keeps its text.
        const TCustomPlanDefinition shown = FDef;
        ReadClassGrid();
        const bool classesDiffer = FDef.ProfitSharingClasses != shown.ProfitSharingClasses;
        ReadTierGrid();
        const bool tiersDiffer = FDef.Tiers != shown.Tiers;
        FDef = shown;
        if (classesDiffer)
            FillClassGrid();
        ConfigureTierGrid();
        if (tiersDiffer) {
            FillTierGrid();
        } else {
            // A typed value held at a bound shows the bound; the starts follow the endings.
            const int decimals = CustomPlanTierGridSetup(FDef.TierMethod).EndingDecimals;
            double previous = 0;
            for (int r = 0; r < grdTiers->rowCount(); ++r) {
                const TCustomPlanTier& t = FDef.Tiers[static_cast<std::size_t>(r)];
                PlanEditorSetCell(grdTiers, r, 0, PlanEditorNumberText(previous, decimals), true);
                const double values[] = {t.Ending, t.Value, t.MaxPercent};
                for (int c = 1; c <= 3; ++c)
                    if (PlanEditorCell(grdTiers, r, c) != values[c - 1])
                        PlanEditorSetCell(grdTiers, r, c, PlanEditorNumberText(values[c - 1], c == 1 ? decimals : 2), true);
                previous = t.Ending;
            }
        }
        if (!classesDiffer)
            for (int r = 0; r < grdPSClasses->rowCount(); ++r) {
                const double percent = FDef.ProfitSharingClasses[static_cast<std::size_t>(r)].Percent;
                if (PlanEditorCell(grdPSClasses, r, 1) != percent)
                    PlanEditorSetCell(grdPSClasses, r, 1, PlanEditorNumberText(percent, 2), true);
            }
    }
    edtPSMax->SetValue(d.ProfitSharingMaxDollar.ToDouble());
    cbSSIMethod->setCurrentIndex(int(d.ProfitSharingSSIMethod));
    edtSSICustom->SetValue(d.ProfitSharingSSICustomPercent);
    cbDollarFreq->setCurrentIndex(int(d.DollarContribFreq));
    edtDollarValue->SetValue(d.DollarContribValue.ToDouble());
    edtCondEEMin->SetValue(d.CondEEMin);
    edtCondER->SetValue(d.CondERContrib);
    cbTierMethod->setCurrentIndex(int(d.TierMethod));
    edtAggLimit->SetValue(d.ERAggregatedLimit);
    chkTrueUp->setChecked(d.ERMatchHasTrueUp);

    chkHasRoth->setChecked(d.HasRothAccount);
    chkRothIntegrated->setChecked(d.RothUseERMatchingContrib);
    edtRothMatch->SetValue(d.RothMatchPercent);
    edtRothMaxPercent->SetValue(d.RothMaxPercent);
    edtRothMaxDollar->SetValue(d.RothMaxDollar.ToDouble());

    chkAllowESOP->setChecked(d.AllowESOPs);
    edtESOPContrib->SetValue(d.ESOPContribValue);
    chkESOPLoan->setChecked(d.ESOPHasLoan);
    edtESOPChangeYear->SetValue(d.ESOPContribChangeYear);
    edtESOPNewContrib->SetValue(d.ESOPNewContribValue);

    edtQualYears->SetValue(d.EEQualifyingYears);
    rbMandatory->setChecked(d.EEMandatoryContribs);
    rbElective->setChecked(!d.EEMandatoryContribs);
    chkPreTax->setChecked(d.EEContribPreTax);
    edtEEPercent->SetValue(d.EEContribPercent);
    chkPreTaxLoans->setChecked(d.AllowsPreTaxLoans);
    chkRothLoans->setChecked(d.AllowsRothLoans);
    --FLoading;
}

void TfrmCustomPensionPlans::UpdateDisplay()
{
    if (FLoading > 0)
        return;
    const bool selected = PlanSelectedInList();
    actSave->setEnabled(FDataChanged && selected && FDefinitionEditable);
    actDelete->setEnabled(selected && FCanChange);
    actRename->setEnabled(selected && FCanChange);
    // A definition of another kind shows only its note.
    const bool definition = selected && FIsDCDefinition;
    chkVisible->setVisible(selected);
    cbPlanType->setVisible(definition);
    if (QWidget* label = PlanEditorRowLabel(cbPlanType))
        label->setVisible(definition);
    FTabs->setVisible(definition);
    chkVisible->setEnabled(FDefinitionEditable);
    cbPlanType->setEnabled(FDefinitionEditable);
    if (!definition)
        return;
    setUpdatesEnabled(false);
    const TCustomPlanControlState state = FDef.ApplyControlRules(FDefaults);
    FillControls();
    ApplyState(state);
    // The end of the update is queued, as the rules may run again in the same event.
    QTimer::singleShot(0, this, [this] { setUpdatesEnabled(true); });
}

void TfrmCustomPensionPlans::ApplyState(const TCustomPlanControlState& s)
{
    PlanEditorEnableRow(chkIndexLimits, s.IndexEnabled);
    PlanEditorEnableRow(edtBaseYear, s.BaseYearEnabled);
    chkEEAllowed->setEnabled(s.EEAllowedEnabled);
    grpEELimits->setEnabled(s.EELimitsEnabled);
    chkERAllowed->setEnabled(s.ERAllowedEnabled);
    grpERLimits->setEnabled(s.ERLimitsEnabled);
    chkERHasLimit->setEnabled(s.ERHasLimitEnabled);
    PlanEditorEnableRow(edtERLimit, s.ERLimitAmountEnabled);
    chkIndexERLimits->setEnabled(s.IndexEREnabled);
    PlanEditorEnableRow(edtTotalLimit, s.TotalLimitEnabled);

    FTabs->setTabEnabled(tabAccount, s.AccountConfigTab);
    FTabs->setTabEnabled(tabEmployer, s.EmployerTab);
    FTabs->setTabEnabled(tabRoth, s.RothTab);
    if (!FTabs->isTabEnabled(FTabs->currentIndex()))
        FTabs->setCurrentIndex(0);

    lblRothNote->setEnabled(s.RothIntegratedEnabled);
    chkRothIntegrated->setEnabled(s.RothIntegratedEnabled);
    grpRothMatching->setVisible(s.RothPercentMatchingVisible);
    chkRothLoans->setEnabled(s.RothLoansEnabled);
    grpESOP->setEnabled(s.ESOPSettingsEnabled);
    grpESOPLoan->setEnabled(s.ESOPLoanEnabled);
    PlanEditorEnableRow(edtEEPercent, s.MandatoryPercentEnabled);

    const bool full = !s.SimpleElectionOnly;
    grpSimple->setVisible(s.SimpleElectionOnly);
    grpEditable->setVisible(full);
    btnSafeHarbor->setVisible(full);
    for (TCustomPlanGroup* g : FLayoutGroups)
        g->setVisible(g->Kind == ectAggMatch ? s.AggregateLimitVisible : full);
    cbEditableMethods->setEnabled(s.EditableMethodsEnabled);
    for (TCustomPlanGroup* g : FLayoutGroups)
        if (g->Kind != ectAggMatch)
            g->Body()->setEnabled(s.ContribGroupsEnabled);
    PlanEditorEnableRow(edtDollarValue, s.DollarAmountEnabled);
    PlanEditorShowRow(edtPSFlat, s.PSFlatRateVisible);
    pnlPSClasses->setVisible(s.PSClassGridVisible);
    btnPSDelete->setEnabled(FDef.ProfitSharingClasses.size() > 1);
    lblPSNote->setVisible(s.PSClassNoteVisible);
    PlanEditorShowRow(edtPSMax, s.PSMaxVisible);
    PlanEditorShowRow(cbSSIMethod, s.PSMaxVisible);
    PlanEditorShowRow(edtSSICustom, s.PSCustomSSIVisible);
    pnlTiers->setVisible(s.TierGridVisible);
    lblFinalTier->setVisible(s.FinalTierNoteVisible);
    chkTrueUp->setEnabled(s.TrueUpEnabled);
    grpTrueUpNote->setVisible(s.TrueUpNoteVisible || s.TrueUpYOSLineVisible);
    lblTrueUpYOS->setVisible(s.TrueUpYOSLineVisible);

    for (int i = 0; i < FTabs->count(); ++i)
        if (QWidget* page = FTabs->widget(i))
            page->setEnabled(FDefinitionEditable);
}

void TfrmCustomPensionPlans::ApplyGroupDisplay()
{
    const bool allow = actAllowCollapse->isChecked();
    const bool autoCollapse = allow && actAutoCollapse->isChecked();
    const TERContribTypeSet inUse = FDef.ContribTypes();
    for (TCustomPlanGroup* g : FLayoutGroups) {
        g->ExpandButton()->setVisible(allow);
        if (!allow)
            g->SetExpanded(true);
        else if (autoCollapse)
            g->SetExpanded(inUse.Contains(g->Kind));
    }
}

void TfrmCustomPensionPlans::GroupCaptionClicked(int aGroup)
{
    if (aGroup < 0 || aGroup >= static_cast<int>(FLayoutGroups.size()) || !actAllowCollapse->isChecked())
        return;
    TCustomPlanGroup* g = FLayoutGroups[static_cast<std::size_t>(aGroup)];
    g->SetExpanded(!g->Expanded());
    if (g->Expanded() && g->FirstEditor)
        g->FirstEditor->setFocus();
}

bool TfrmCustomPensionPlans::GroupExpanded(int aGroup) const
{
    return FLayoutGroups.at(static_cast<std::size_t>(aGroup))->Expanded();
}

bool TfrmCustomPensionPlans::GroupExpandButtonShown(int aGroup) const
{
    return !FLayoutGroups.at(static_cast<std::size_t>(aGroup))->ExpandButton()->isHidden();
}

void TfrmCustomPensionPlans::ApplySafeHarborPreset(TSafeHarborPreset aPreset)
{
    if (!PlanSelectedInList() || !FDefinitionEditable)
        return;
    ReadControls();
    FDef.ApplySafeHarborPreset(aPreset);
    FillControls();
    ControlChanged();
    ApplyGroupDisplay();
}

void TfrmCustomPensionPlans::PostPendingEdit()
{
    // Leaving the focused editor posts its value, a grid's cell editor included.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        if (auto* edit = qobject_cast<TZARQNumberEdit*>(focus))
            edit->Validate();
        focus->clearFocus();
    }
    ReadControls();
}

bool TfrmCustomPensionPlans::Save()
{
    if (!PlanSelectedInList() || !FDefinitionEditable)
        return false;
    PostPendingEdit();
    if (FDef.ProfitSharingMethod == epsmEmployeeClass && FDef.HasBadProfitSharingClasses()) {
        if (Ask(QStringLiteral("Warning"),
                QStringLiteral("For employer profit sharing classes, duplicate and/or empty employee classes will be "
                               "deleted.") + QStringLiteral("  Save data?"),
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Warning) != QMessageBox::Yes)
            return false;
        FDef.RemoveBadProfitSharingClasses();
        FDef.EnsureProfitSharingRow();
        FillClassGrid();
    }
    try {
        FStore.UpdatePlan(FPlanID, chkVisible->isChecked(), FDef.SaveToData());
    } catch (const Exception& e) {
        ShowError(e.Message());
        return false;
    }
    FDataChanged = false;
    FModifiedPlan = true;
    ShowNote(QString());
    UpdateDisplay();
    return true;
}

bool TfrmCustomPensionPlans::AskPlanName(const QString& aInitial, QString& aName)
{
    QString name = aInitial;
    for (;;) {
        bool ok = false;
        if (OnInputName) {
            ok = OnInputName(QStringLiteral("New Custom Plan Name"), QStringLiteral("Name:"), name);
        } else {
            name = QInputDialog::getText(this, QStringLiteral("New Custom Plan Name"), QStringLiteral("Name:"),
                                         QLineEdit::Normal, name, &ok);
        }
        name = name.trimmed();
        if (!ok || name.isEmpty())
            return false;
        QString caption;
        QString text;
        if (FStore.PlanNameExists(name)) {
            caption = QStringLiteral("Custom Plan Already Exists");
            text = QStringLiteral("Name already exists as a custom pension plan name. Please enter a different name.");
        } else if (OnLibraryNameExists && OnLibraryNameExists(name)) {
            caption = QStringLiteral("Pension Plan Already Exists");
            text = QStringLiteral("Name already exists as a pension plan name. Please enter a different name.");
        } else {
            aName = name;
            return true;
        }
        if (Ask(caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning) != QMessageBox::Ok)
            return false;
    }
}

void TfrmCustomPensionPlans::New()
{
    if (FDataChanged && PlanSelectedInList()) {
        const auto answer = Ask(QStringLiteral("Data Not Saved"),
                                QStringLiteral("Data has changed but has not been saved. Do you wish to save the "
                                               "changes?.\r\n\r\nSave Changes?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save()))
            return;
    }
    QString name;
    if (!AskPlanName(QString(), name))
        return;
    // Stored with the definition a new plan shows, so the plan is usable before its first save.
    TCustomPlanDefinition fresh(FDefaults);
    const int id = FStore.CreatePlan(name, true, fresh.SaveToData());
    ++FLoading;
    int index = 0;
    while (index < cbPlanName->count() && QString::compare(cbPlanName->itemText(index), name, Qt::CaseInsensitive) < 0)
        ++index;
    cbPlanName->insertItem(index, name, id);
    cbPlanName->setCurrentIndex(index);
    --FLoading;
    FModifiedPlan = true;
    LoadSelectedPlan();
}

void TfrmCustomPensionPlans::Rename()
{
    if (!PlanSelectedInList())
        return;
    QString name;
    if (!AskPlanName(cbPlanName->currentText(), name))
        return;
    try {
        FStore.RenamePlan(FPlanID, name);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    ++FLoading;
    cbPlanName->setItemText(cbPlanName->currentIndex(), name);
    --FLoading;
    FModifiedPlan = true;
    UpdateDisplay();
}

void TfrmCustomPensionPlans::Delete()
{
    if (!PlanSelectedInList())
        return;
    if (Ask(QStringLiteral("Delete Custom Pension Plan"),
            QStringLiteral("Do you wish to delete the current custom pension plan?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    try {
        FStore.DeletePlan(FPlanID);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    ++FLoading;
    cbPlanName->removeItem(cbPlanName->currentIndex());
    cbPlanName->setCurrentIndex(cbPlanName->count() > 0 ? 0 : -1);
    --FLoading;
    FModifiedPlan = true;
    LoadSelectedPlan();
}

void TfrmCustomPensionPlans::done(int aResult)
{
    if (FDataChanged && PlanSelectedInList()) {
        const auto answer = Ask(QStringLiteral("Data Not Saved"),
                                QStringLiteral("Data has changed but has not been saved. Do you wish to save the "
                                               "changes?.\r\n\r\nSave Changes?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save()))
            return;
        FDataChanged = false;
    }
    TZARQBaseForm::done(QDialog::Accepted);
}

void TfrmCustomPensionPlans::AfterShow()
{
    if (FSizedOnce)
        return;
    FSizedOnce = true;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    // The window was placed for its first, smaller size: grown, it is kept
    // whole on the screen, its title bar and buttons too.
    const int frameWidth = frameGeometry().width() - width(), frameHeight = frameGeometry().height() - height();
    resize(std::min(ScaleByPPI(750), screen.width() - frameWidth), std::min(ScaleByPPI(800), screen.height() - frameHeight));
    const QRect frame = frameGeometry();
    move(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.left() + screen.width() - frame.width())),
         std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.top() + screen.height() - frame.height())));
    ApplyGroupDisplay();
}

int TfrmCustomPensionPlans::HelpContext() const
{
    switch (FTabs->currentIndex()) {
    case tabLimits: return 65800;
    case tabEmployer: return 65900;
    case tabRoth: return 66000;
    case tabESOP: return 96600;
    default: return 37500;
    }
}

QMessageBox::StandardButton TfrmCustomPensionPlans::Ask(const QString& aCaption, const QString& aText,
                                                        QMessageBox::StandardButtons aButtons, QMessageBox::Icon aIcon)
{
    if (OnAsk)
        return OnAsk(aCaption, aText, aButtons, aIcon);
    QMessageBox box(aIcon, aCaption, aText, aButtons, this);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void TfrmCustomPensionPlans::ShowError(const QString& aText)
{
    Ask(windowTitle(), aText, QMessageBox::Ok, QMessageBox::Critical);
}

bool EditCustomRetirePlans(QWidget* aOwner, int aPlanID, TdmCustomPensionPlans* aStore)
{
    TfrmCustomPensionPlans form(aOwner, aStore);
    if (aPlanID >= 0)
        form.LoadPensionPlan(aPlanID);
    ShowModalWithBackground(form);
    return form.ModifiedPlan();
}
