#include "gap/pension/DBCalcDBTotalCostOfOption.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/report/ReportGenerator.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The overview model's hidden column of option names.
constexpr int KOverviewOptionColumn = 1 + TDBOverviewItem::colCount;

const QString CostPageSection = QStringLiteral("TframeDBCompareOptions");

// The grids' money, as the options grid writes it.
QString CostDollars(double aValue) { return DBGridDollars(Currency::FromDouble(aValue)); }

TDBAccount* CostPersonAct(const TRetireCalcs& aCalcs, TClientSpouse aCS)
{
    const int index = aCS == csSpouse ? 1 : 0;
    return index <= aCalcs.HighCS() ? aCalcs.Persons(index).DBAct() : nullptr;
}

} // namespace

bool TframeDBCompareOptions::ShowPageFor(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    const int index = aCS == csSpouse ? 1 : 0;
    if (index > aCalcs.HighCS())
        return false;
    const TRetirePerson& person = aCalcs.Persons(index);
    TDBAccount* act = person.DBAct();
    return (aCalcs.HasSpouse() || person.ShowSpouse()) && person.PensionActType() == pptDB && act
           && act->Options().VisibleCount() > 1;
}

TDBCalcFrameClass TframeDBCompareOptions::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("DB Option Cost Analysis");
        c.Descrip = QStringLiteral("Calculates the potential lifetime cost of taking a survivor benefit option that has "
                                   "a lower income for the client, but typically has a higher income for the surviving "
                                   "spouse.");
        c.PageOrder = 450;
        c.ImageBase = QStringLiteral("BALANCE");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return ShowPageFor(aCS, aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TframeDBCompareOptions(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TframeDBCompareOptions::TframeDBCompareOptions(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                               TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FOverviewCalcs(std::make_unique<TDBCostAnalysisOverview>(false, aCalcs)),
      FDetailCalcs(std::make_unique<TDBCostAnalysisCalc>(aCalcs)), FdmPrint(std::make_unique<TdmCostOfDBOptionPrint>(aCalcs))
{
    setObjectName(ClassName());
    ++FLoading;
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("lctrlOptions"));
    auto* l = new QVBoxLayout(options);

    auto* top = new QHBoxLayout;
    auto* compare = new QGroupBox(QStringLiteral("Options to Compare"), options);
    auto* cf = new QFormLayout(compare);
    FcomPrimaryOption = new QComboBox(compare);
    FcomPrimaryOption->setObjectName(QStringLiteral("comPrimaryOption"));
    FcomSecondaryOption = new QComboBox(compare);
    FcomSecondaryOption->setObjectName(QStringLiteral("comSecondaryOption"));
    FcomPrimaryOption->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FcomSecondaryOption->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cf->addRow(QStringLiteral("Primary Option"), FcomPrimaryOption);
    cf->addRow(QStringLiteral("Alternative Option"), FcomSecondaryOption);
    top->addWidget(compare);
    auto* ror = new QGroupBox(QStringLiteral("Rate of Return"), options);
    ror->setObjectName(QStringLiteral("lgDetailROR"));
    FRORGroup = ror;
    auto* rf = new QFormLayout(ror);
    FcurROR = new QDoubleSpinBox(ror);
    FcurROR->setObjectName(QStringLiteral("curROR"));
    FcurROR->setRange(0, 12);
    FcurROR->setDecimals(3);
    FcurROR->setSuffix(QStringLiteral("%"));
    FcurROR->setValue(4);
    rf->addRow(QStringLiteral("Rate of Return"), FcurROR);
    top->addWidget(ror);
    top->addStretch();
    l->addLayout(top);

    auto* detail = new QGroupBox(QStringLiteral("Detail Analysis"), options);
    auto* dl = new QVBoxLayout(detail);
    FDetailGrid = new TBandedGridView(detail);
    FDetailGrid->setObjectName(QStringLiteral("bndtblvwDBOptionCompare"));
    FDetailModel = new QStandardItemModel(0, 10, FDetailGrid);
    FDetailModel->setHorizontalHeaderLabels(
        {QStringLiteral("Year"), QStringLiteral("Age"), QStringLiteral("Income"), QStringLiteral("Spouse Income"),
         QStringLiteral("Monthly Income"), QStringLiteral("Spouse Income"), QStringLiteral("Monthly Difference"),
         QStringLiteral("Annual Difference"), QStringLiteral("Accumulated Difference"),
         QStringLiteral("Accumulated Difference with Interest")});
    for (int c = 0; c < FDetailModel->columnCount(); ++c)
        FDetailModel->setHeaderData(c, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignBottom), Qt::TextAlignmentRole);
    FDetailGrid->SetModel(FDetailModel);
    const int period = FDetailGrid->AddBand(QStringLiteral("Time Period"));
    const int income = FDetailGrid->AddBand(QStringLiteral("Monthly Annuity Income"));
    const int primary = FDetailGrid->AddBand(QStringLiteral("Primary Option"), income);
    const int secondary = FDetailGrid->AddBand(QStringLiteral("Secondary Option"), income);
    const int difference = FDetailGrid->AddBand(QStringLiteral("Difference in Income"));
    for (int c = 0; c < 10; ++c)
        FDetailGrid->SetColumnBand(c, c < 2 ? period : c < 4 ? primary : c < 6 ? secondary : difference);
    FDetailGrid->View()->setContextMenuPolicy(Qt::NoContextMenu);
    dl->addWidget(FDetailGrid);
    l->addWidget(detail, 3);

    auto* overview = new QGroupBox(QStringLiteral("Overview"), options);
    auto* ol = new QVBoxLayout(overview);
    FOverviewGrid = new TBandedGridView(overview);
    FOverviewGrid->setObjectName(QStringLiteral("bvwOverview"));
    // Description, the five values, then the option name (hidden: it groups the
    // rows, whose captions span them from the first column).
    FOverviewModel = new QStandardItemModel(0, KOverviewOptionColumn + 1, FOverviewGrid);
    FOverviewModel->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("At Retirement"),
                                               QStringLiteral("5 Years"), QStringLiteral("10 Years"),
                                               QStringLiteral("15 Years"), QStringLiteral("20 Years"),
                                               QStringLiteral("Option")});
    // The option names' style: their group rows and their column's header.
    QFont optionName = FOverviewGrid->font();
    optionName.setBold(true);
    FOverviewModel->setHeaderData(KOverviewOptionColumn, Qt::Horizontal, optionName, Qt::FontRole);
    FOverviewGrid->SetModel(FOverviewModel);
    const int described = FOverviewGrid->AddBand(QString());
    const int years = FOverviewGrid->AddBand(QStringLiteral("Years in Retirement"));
    for (int c = 0; c < FOverviewModel->columnCount(); ++c)
        FOverviewGrid->SetColumnBand(c, c == 0 || c == KOverviewOptionColumn ? described : years);
    FOverviewGrid->SetGroupColumn(KOverviewOptionColumn);
    FOverviewGrid->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The descriptions sit indented under their option: they take the width they need.
    FOverviewGrid->View()->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FOverviewGrid->View()->setSelectionMode(QAbstractItemView::NoSelection);
    FOverviewGrid->View()->setAlternatingRowColors(false);
    ol->addWidget(FOverviewGrid);
    l->addWidget(overview, 2);

    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    // Hidden behind its tab until the adviser opens it: the grids keep the page's width.
    SidePanels()->SetPanelAutoHide(SidePanels()->PanelByName(QStringLiteral("dpnlDisplayOptions")), true);
    // The grids take the dock site's whole client, the panel docks at its right.
    auto* client = new QVBoxLayout(SidePanels()->Client());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(options);
    auto* pl = new QVBoxLayout(panel);
    auto* config = new QWidget(panel);
    config->setObjectName(QStringLiteral("lctrlConfig"));
    pl->addWidget(config);
    auto* cl = new QVBoxLayout(config);
    auto* ov = new QGroupBox(QStringLiteral("Overview Analysis"), config);
    auto* ovl = new QVBoxLayout(ov);
    FrbMonthly = new QRadioButton(QStringLiteral("Monthly Values"), ov);
    FrbMonthly->setObjectName(QStringLiteral("lrbOverviewValuesMonthly"));
    FrbAnnual = new QRadioButton(QStringLiteral("Annual Values"), ov);
    FrbAnnual->setObjectName(QStringLiteral("lrbOverviewValuesAnnual"));
    FrbMonthly->setChecked(true);
    ovl->addWidget(FrbMonthly);
    ovl->addWidget(FrbAnnual);
    cl->addWidget(ov);
    auto* da = new QGroupBox(QStringLiteral("Detail Analysis"), config);
    auto* dal = new QVBoxLayout(da);
    FcbIncludeROR = new QCheckBox(QStringLiteral("Include Accumulated Difference with Interest"), da);
    FcbIncludeROR->setObjectName(QStringLiteral("lcbDetailIncludeROR"));
    FcbIncludeROR->setChecked(true);
    dal->addWidget(FcbIncludeROR);
    cl->addWidget(da);
    cl->addStretch();
    pl->addStretch();

    const auto option = [this] {
        if (FLoading == 0)
            Refresh();
    };
    connect(FrbMonthly, &QRadioButton::toggled, this, [option](bool aOn) {
        if (aOn)
            option();
    });
    connect(FrbAnnual, &QRadioButton::toggled, this, [option](bool aOn) {
        if (aOn)
            option();
    });
    connect(FcbIncludeROR, &QCheckBox::toggled, this, option);
    connect(FcomPrimaryOption, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (FInitializing > 0)
            return;
        FDataChanged = true;
        FSettings[static_cast<std::size_t>(Slot())][0] = aText;
        FillSecondaryOptions();
        UpdateDetail();
    });
    connect(FcomSecondaryOption, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (FInitializing > 0)
            return;
        FDataChanged = true;
        FSettings[static_cast<std::size_t>(Slot())][1] = aText;
        UpdateDetail();
    });
    connect(FcurROR, &QDoubleSpinBox::editingFinished, this, [this] { UpdateDetail(); });
    --FLoading;
}

TframeDBCompareOptions::~TframeDBCompareOptions() = default;

void TframeDBCompareOptions::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    ++FInitializing;
    FcomPrimaryOption->clear();
    FcomSecondaryOption->clear();
    --FInitializing;
    Refresh();
}

void TframeDBCompareOptions::UpdateDisplay(TPensionActionState aState)
{
    struct TClean
    {
        TframeDBCompareOptions* Page;
        ~TClean() { Page->SetDirty(false); }
    } clean{this};
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    Refresh();
}

void TframeDBCompareOptions::Refresh()
{
    if (!ShowPageFor(WorkingWith(), RetireCalcs()))
        return;
    const bool withROR = FcbIncludeROR->isChecked();
    FRORGroup->setVisible(withROR);
    FDetailGrid->SetColumnVisible(9, withROR);
    const TRetirePerson& person = RetireCalcs().Persons(Slot());
    if (person.PensionActType() == pptDB && person.SpousesDOBValid()) {
        FillPrimaryOptions();
        FillSecondaryOptions();
    }
    UpdateOverviewCalcs();
    UpdateDetail();
}

void TframeDBCompareOptions::FillOptionList(QComboBox* aCombo, int aKey, const std::function<bool(TDBActBaseOption&)>& aTake)
{
    TDBAccount* act = CostPersonAct(RetireCalcs(), WorkingWith());
    if (!act)
        return;
    ++FInitializing;
    QString& stored = FSettings[static_cast<std::size_t>(Slot())][static_cast<std::size_t>(aKey)];
    QString wanted = aCombo->currentText().trimmed();
    if (wanted.isEmpty())
        wanted = stored;
    TDBActBaseOptions& options = act->Options();
    aCombo->clear();
    for (int i = 0; i < options.Count(); ++i)
        if (options.Items(i).Visible() && aTake(options.Items(i)))
            aCombo->addItem(options.Items(i).Name());
    aCombo->setEnabled(aCombo->count() > 0);
    const int at = aCombo->findText(wanted);
    aCombo->setCurrentIndex(at >= 0 ? at : 0);
    stored = aCombo->currentText();
    --FInitializing;
}

void TframeDBCompareOptions::FillPrimaryOptions()
{
    if (FInitializing > 0)
        return;
    TDBAccount* act = CostPersonAct(RetireCalcs(), WorkingWith());
    if (!act)
        return;
    TDBActBaseOptions& options = act->Options();
    // The lowest benefit is never a primary option: nothing costs less than it.
    Currency lowest;
    if (options.Count() > 0) {
        lowest = options.Items(0).MonthlyValue();
        for (int i = 1; i < options.Count(); ++i)
            if (options.Items(i).Visible())
                lowest = std::min(lowest, options.Items(i).MonthlyValue());
    }
    FillOptionList(FcomPrimaryOption, 0, [lowest](TDBActBaseOption& aOption) { return aOption.MonthlyValue() > lowest; });
}

void TframeDBCompareOptions::FillSecondaryOptions()
{
    if (FInitializing > 0)
        return;
    TDBAccount* act = CostPersonAct(RetireCalcs(), WorkingWith());
    if (!act)
        return;
    TDBActBaseOption* primary = act->Options().ByName(FcomPrimaryOption->currentText(), true);
    const Currency primaryValue = primary ? primary->MonthlyValue() : Currency();
    FillOptionList(FcomSecondaryOption, 1, [primary, primaryValue](TDBActBaseOption& aOption) {
        return primary && aOption.MonthlyValue() < primaryValue;
    });
}

void TframeDBCompareOptions::UpdateDetail()
{
    FDetailCalcs->UpdateCalcs(WorkingWith(), FcomPrimaryOption->currentText(), FcomSecondaryOption->currentText(),
                              FcurROR->value());
    const TDBIncomeYears& years = FDetailCalcs->Years();
    FDetailModel->setRowCount(years.Count());
    for (int r = 0; r < years.Count(); ++r) {
        const TDBIncomeYear& y = years.Items(r);
        const QStringList cells{QString::number(r + 1),
                                QString::number(y.Age()),
                                CostDollars(y.PrimaryMonthlyAnnuity()),
                                CostDollars(y.PrimarySpouseMonthlyAnnuity()),
                                CostDollars(y.SecondaryMonthlyAnnuity()),
                                CostDollars(y.SecondarySpouseMonthlyAnnuity()),
                                CostDollars(y.MonthlyDiff()),
                                CostDollars(y.AnnualDiff()),
                                CostDollars(y.AccumDiff()),
                                CostDollars(y.AccumDiffROR())};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QStandardItem(cells.at(c));
            item->setEditable(false);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FDetailModel->setItem(r, c, item);
        }
    }
    FDetailGrid->Refresh();
    // Each column as wide as its caption and figures, so the captions show whole.
    for (int c = 0; c < FDetailModel->columnCount(); ++c)
        FDetailGrid->View()->resizeColumnToContents(c);
}

void TframeDBCompareOptions::UpdateOverviewCalcs()
{
    FOverviewCalcs->BenefitValue = FrbAnnual->isChecked() ? obvAnnual : obvMonthly;
    FOverviewCalcs->UpdateCalcs(WorkingWith());
    // The adviser's collapsed option groups stay collapsed across a refresh.
    QSet<QString> collapsed;
    for (int g = 0; g < FOverviewGrid->GroupCount(); ++g)
        if (!FOverviewGrid->GroupExpanded(g))
            collapsed.insert(FOverviewGrid->GroupText(g));
    const TDBOverviewItems& data = FOverviewCalcs->Data();
    FOverviewModel->setRowCount(0);
    FOverviewModel->setRowCount(data.Count());
    for (int i = 0; i < data.Count(); ++i) {
        const TDBOverviewItem& item = data.Items(i);
        FOverviewModel->setItem(i, KOverviewOptionColumn, new QStandardItem(item.OptionName()));
        FOverviewModel->setItem(i, 0, new QStandardItem(item.Descrip()));
        for (int c = 0; c < TDBOverviewItem::colCount; ++c) {
            const bool empty = c == TDBOverviewItem::colRetirement ? item.Value(c) <= Currency() : !item.Available(c);
            auto* cell = new QStandardItem(empty ? QStringLiteral("N/A") : DBGridDollars(item.Value(c)));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FOverviewModel->setItem(i, 1 + c, cell);
        }
    }
    FOverviewGrid->Refresh();
    for (int g = 0; g < FOverviewGrid->GroupCount(); ++g)
        FOverviewGrid->SetGroupExpanded(g, !collapsed.contains(FOverviewGrid->GroupText(g)));
}

void TframeDBCompareOptions::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    if (PenData()) {
        TMemIniFile& ini = PenData()->Settings();
        for (int p = 0; p < 2; ++p) {
            FSettings[static_cast<std::size_t>(p)][0] = ini.ReadString(CostPageSection, QStringLiteral("PrimaryOption%1").arg(p), {});
            FSettings[static_cast<std::size_t>(p)][1] = ini.ReadString(CostPageSection, QStringLiteral("AltOption%1").arg(p), {});
        }
    }
    ++FInitializing;
    FcomPrimaryOption->clear();
    FcomSecondaryOption->clear();
    --FInitializing;
    Refresh();
    FDataChanged = false;
}

void TframeDBCompareOptions::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    if (PenData()) {
        TMemIniFile& ini = PenData()->Settings();
        for (int p = 0; p < 2; ++p) {
            ini.WriteString(CostPageSection, QStringLiteral("PrimaryOption%1").arg(p), FSettings[static_cast<std::size_t>(p)][0]);
            ini.WriteString(CostPageSection, QStringLiteral("AltOption%1").arg(p), FSettings[static_cast<std::size_t>(p)][1]);
        }
    }
    FDataChanged = false;
}

void TframeDBCompareOptions::LoadSettings()
{
    TfrmDBCalcBaseFrame::LoadSettings();
    ++FLoading;
    TMemIniFile& ini = SettingsIni();
    FrbMonthly->setChecked(true);
    if (ini.ReadInteger(CostPageSection, QStringLiteral("OverviewValues"), 0) != 0)
        FrbAnnual->setChecked(true);
    FcbIncludeROR->setChecked(ini.ReadBool(CostPageSection, QStringLiteral("IncludeROR"), true));
    FcurROR->setValue(ini.ReadFloat(CostPageSection, QStringLiteral("ROR"), 4));
    --FLoading;
}

void TframeDBCompareOptions::SaveSettings()
{
    TfrmDBCalcBaseFrame::SaveSettings();
    TMemIniFile& ini = SettingsIni();
    ini.WriteInteger(CostPageSection, QStringLiteral("OverviewValues"), FrbAnnual->isChecked() ? 1 : 0);
    ini.WriteBool(CostPageSection, QStringLiteral("IncludeROR"), FcbIncludeROR->isChecked());
    ini.WriteFloat(CostPageSection, QStringLiteral("ROR"), FcurROR->value());
}

void TframeDBCompareOptions::PreparePrintData()
{
    TRetireCalcs& calcs = RetireCalcs();
    for (TClientSpouse cs : {csClient, csSpouse}) {
        const std::size_t p = cs == csSpouse ? 1 : 0;
        const QString primary = FSettings[p][0];
        const QString secondary = FSettings[p][1];
        bool allow = ShowPageFor(cs, calcs) && !primary.isEmpty() && !secondary.isEmpty();
        // Names that no longer name a visible option drop the person's section.
        if (allow) {
            TDBAccount* act = CostPersonAct(calcs, cs);
            allow = act && act->Options().ByName(primary, true) && act->Options().ByName(secondary, true);
        }
        FdmPrint->SetAllow(cs, allow);
        if (allow) {
            FdmPrint->SetPrimaryOptionName(cs, primary);
            FdmPrint->SetSecondaryOptionName(cs, secondary);
        }
    }
    FdmPrint->ShowAccumDiffWithROR = FcbIncludeROR->isChecked();
    FdmPrint->ROR = FcurROR->value();
    FdmPrint->PreparePrint();
}

void TframeDBCompareOptions::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmPrint->AddPipelines(aPipelines);
    // The accumulated difference with interest prints only when asked for.
    aHooks.Components.insert(QStringLiteral("DBCostWithInterest"), [this](TComponentPrint& aPrint) {
        aPrint.Visible = FdmPrint->ShowAccumDiffWithROR;
    });
}

void TframeDBCompareOptions::GetCapture(TCaptureList& aList)
{
    aList.append({this, QStringLiteral("DB Cost of Option")});
}

void RegisterOptionCostPage()
{
    if (DBCalcFormClasses().IndexByClass(TframeDBCompareOptions::ClassInfo()) < 0)
        RegisterDBCalcForm(TframeDBCompareOptions::ClassInfo());
}
