#include "gap/savings/contrib/DBContribAnalysis.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashContribDescription.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/ChartConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace {

const char* const kSummaryCaptions[7] = {"Description",
                                         "Balance at Retirement",
                                         "Change in Retirement Balance",
                                         "Percent Funded",
                                         "Account Balance at Life Expectancy",
                                         "Balances of All Accounts at Life Expectancy",
                                         "Additional Monthly Savings Required to Fund Retirement"};
const char* const kStrategyNames[3] = {"Current Strategy", "Second Strategy", "Third Strategy"};
const QColor kStrategyColors[3] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59)};

QString Money0(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QDoubleSpinBox* MoneyEdit(QWidget* aParent, int aDecimals, double aMax, const QString& aSuffix = {})
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setDecimals(aDecimals);
    e->setRange(0, aMax);
    e->setSuffix(aSuffix);
    e->setGroupSeparatorShown(true);
    e->setKeyboardTracking(false);
    return e;
}

template <class E, class T>
void FillEnum(QComboBox* aBox, const T& aTexts, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aBox->addItem(aTexts[static_cast<E>(i)], i);
}

int ComboValue(const QComboBox* aBox, int aHigh)
{
    const int v = aBox->currentData().isValid() ? aBox->currentData().toInt() : 0;
    return v < 0 || v > aHigh ? 0 : v;
}

void SetComboValue(QComboBox* aBox, int aValue)
{
    const int i = aBox->findData(aValue);
    aBox->setCurrentIndex(i >= 0 ? i : 0);
}

bool HasPreRetireRows(TRetireAccount* aAct)
{
    return dynamic_cast<TDCRothAccount*>(aAct) || dynamic_cast<TSavingsAct*>(aAct) || dynamic_cast<TDCAccount*>(aAct);
}

} // namespace

TDBCalcFrameClass TfrmDBContribAnalysis::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Contribution Comparison");
        c.Descrip = QStringLiteral("Quickly compare the effects of different contribution options to various "
                                   "retirements account on the retirement account balance and on retirement as a "
                                   "whole.");
        c.PageOrder = 120;
        c.ImageBase = QStringLiteral("RETIRE_YEARS");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            TRetireAccounts acts;
            GetContribActs(aCalcs, acts);
            return !acts.IsEmpty();
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBContribAnalysis(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBContribAnalysis::TfrmDBContribAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                             TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    ++FLoading;
    // Without the client's pension data the strategies live only as long as the page.
    if (!aPenData)
        FOwnSettings = new TMemIniFile;
    FStrategies = std::make_unique<TContribStrategies>(aCalcs, aPenData ? aPenData->Settings() : *FOwnSettings);
    FStrategies->OnAdopted = [this](const QString&) { DoCalcValueChanged(); };

    auto* main = new QHBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* entry = new QWidget(scroll);
    auto* el = new QVBoxLayout(entry);
    auto* top = new QFormLayout;
    FlblAccount = new QLabel(entry);
    FlblAccount->setObjectName(QStringLiteral("lblAccount"));
    FicbAccounts = new QComboBox(entry);
    FicbAccounts->setObjectName(QStringLiteral("icbAccounts"));
    auto* accountRow = new QWidget(entry);
    auto* ar = new QHBoxLayout(accountRow);
    ar->setContentsMargins(0, 0, 0, 0);
    ar->addWidget(FlblAccount, 1);
    ar->addWidget(FicbAccounts, 1);
    top->addRow(QStringLiteral("Account"), accountRow);
    FicbNumAltStrategies = new QComboBox(entry);
    FicbNumAltStrategies->setObjectName(QStringLiteral("icbNumAltStrategies"));
    for (int i = 0; i < 3; ++i)
        FicbNumAltStrategies->addItem(QString::number(i + 1), i);
    top->addRow(QStringLiteral("# of Strategies"), FicbNumAltStrategies);
    el->addLayout(top);
    BuildEditors(1, entry);
    BuildEditors(2, entry);
    el->addWidget(FEditors[0].Group);
    el->addWidget(FEditors[1].Group);
    FbtnAddStrategy = new QPushButton(QStringLiteral("Add Strategy"), entry);
    FbtnAddStrategy->setObjectName(QStringLiteral("btnAddStrategy"));
    FbtnAddStrategy->setToolTip(QStringLiteral("Adds an additional strategy to compare against the other strategies."));
    el->addWidget(FbtnAddStrategy, 0, Qt::AlignLeft);
    el->addStretch();
    scroll->setWidget(entry);
    scroll->setMinimumWidth(entry->sizeHint().width() + 24);
    main->addWidget(scroll, 0);

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("tabResults"));
    main->addWidget(FTabs, 1);

    auto* summary = new QWidget(FTabs);
    auto* sl = new QVBoxLayout(summary);
    FSummary = new QGridLayout;
    FSummary->setHorizontalSpacing(18);
    FCurrentHeading = new QLabel(QLatin1String(kStrategyNames[0]), summary);
    QFont bold = FCurrentHeading->font();
    bold.setBold(true);
    FCurrentHeading->setFont(bold);
    FSummary->addWidget(FCurrentHeading, 0, 1);
    QFont link = bold;
    link.setUnderline(true);
    for (int s = 1; s <= 2; ++s) {
        auto* b = new QPushButton(QLatin1String(kStrategyNames[s]), summary);
        b->setObjectName(s == 1 ? QStringLiteral("lbl2ndStrategy") : QStringLiteral("lbl3rdStrategy"));
        b->setFlat(true);
        b->setFont(link);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Click to make this strategy the current one."));
        FHeadings[static_cast<std::size_t>(s - 1)] = b;
        FSummary->addWidget(b, 0, s + 1, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, [this, s] { AdoptStrategy(s); });
    }
    for (int r = 0; r < 7; ++r) {
        auto* caption = new QLabel(QLatin1String(kSummaryCaptions[r]), summary);
        caption->setWordWrap(true);
        FSummaryCaptions[static_cast<std::size_t>(r)] = caption;
        FSummary->addWidget(caption, r + 1, 0, Qt::AlignTop);
        for (int s = 0; s < 3; ++s) {
            auto* cell = new QLabel(summary);
            cell->setWordWrap(r == 0);
            cell->setAlignment(r == 0 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
            cell->setMinimumWidth(150);
            FSummaryCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = cell;
            FSummary->addWidget(cell, r + 1, s + 1);
        }
    }
    FSummary->setColumnMinimumWidth(0, 220);
    FSummary->setColumnStretch(0, 1);
    for (int s = 1; s <= 3; ++s)
        FSummary->setColumnStretch(s, 1);
    sl->addLayout(FSummary);
    FlblAddSavingsNote = new QLabel(summary);
    FlblAddSavingsNote->setWordWrap(true);
    sl->addWidget(FlblAddSavingsNote);
    sl->addStretch();
    FTabs->addTab(summary, QStringLiteral("Summary"));

    auto* chartTab = new QWidget(FTabs);
    auto* cl = new QVBoxLayout(chartTab);
    auto* cr = new QHBoxLayout;
    FrbAccumulation = new QRadioButton(QStringLiteral("Accumulation"), chartTab);
    FrbRetireBalance = new QRadioButton(QStringLiteral("Balance at Retirement"), chartTab);
    FrbAccumulation->setChecked(true);
    cr->addWidget(FrbAccumulation);
    cr->addWidget(FrbRetireBalance);
    cr->addStretch();
    cl->addLayout(cr);
    FChart = new QCustomPlot(chartTab);
    FChart->setObjectName(QStringLiteral("chtValues"));
    FChart->setMinimumHeight(280);
    cl->addWidget(FChart, 1);
    FTabs->addTab(chartTab, QStringLiteral("Chart"));

    auto* gridTab = new QWidget(FTabs);
    auto* gl = new QVBoxLayout(gridTab);
    auto* gr = new QHBoxLayout;
    gr->addWidget(new QLabel(QStringLiteral("Grid Display Option"), gridTab));
    FrbAnnual = new QRadioButton(QStringLiteral("Annual Values"), gridTab);
    FrbEachDeposit = new QRadioButton(QStringLiteral("Each Deposit"), gridTab);
    gr->addWidget(FrbAnnual);
    gr->addWidget(FrbEachDeposit);
    gr->addStretch();
    gl->addLayout(gr);
    FGrid = new QTableWidget(gridTab);
    FGrid->setObjectName(QStringLiteral("grdYears"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    gl->addWidget(FGrid, 1);
    FTabs->addTab(gridTab, QStringLiteral("Grid"));
    FTabs->setCurrentIndex(0);

    const bool eachDeposit =
        SettingsIni().ReadInteger(ClassName(), QStringLiteral("GridDisplayOption"), 0) == 1;
    (eachDeposit ? FrbEachDeposit : FrbAnnual)->setChecked(true);
    TChartConfig::ConfigChart(*FChart);
    // The legend sits under the chart, one entry per strategy side by side.
    if (FChart->axisRect()->insetLayout()->take(FChart->legend)) {
        FChart->plotLayout()->addElement(1, 0, FChart->legend);
        FChart->plotLayout()->setRowStretchFactor(1, 0.001);
        FChart->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    }

    connect(FicbAccounts, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading > 0 || FPreparingPrint > 0)
            return;
        FStrategies->SetSelectedAccount(SelectedUniqueName());
        LoadAccountStrategies();
        StrategyCountChanged();
    });
    connect(FicbNumAltStrategies, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            StrategyCountChanged();
    });
    connect(FbtnAddStrategy, &QPushButton::clicked, this, [this] { AddStrategy(); });
    connect(FrbAnnual, &QRadioButton::toggled, this, [this] {
        if (FLoading > 0)
            return;
        FDataChanged = true;
        UpdateGrid();
    });
    connect(FrbAccumulation, &QRadioButton::toggled, this, [this] {
        if (FLoading == 0)
            UpdateChart(FrbAccumulation->isChecked());
    });
    --FLoading;
}

TfrmDBContribAnalysis::~TfrmDBContribAnalysis()
{
    FStrategies.reset();
    delete FOwnSettings;
}

void TfrmDBContribAnalysis::BuildEditors(int aStrategy, QWidget* aParent)
{
    TStrategyEditors& e = FEditors[aStrategy == 2 ? 1 : 0];
    const QString n = QString::number(aStrategy + 1);
    // The sub-header inside names the strategy; the frame carries no title of its own.
    e.Group = new QGroupBox(aParent);
    e.Group->setObjectName(QStringLiteral("lg") + QString::fromLatin1(kStrategyNames[aStrategy]).remove(QLatin1Char(' ')));
    auto* gl = new QVBoxLayout(e.Group);
    auto* head = new QHBoxLayout;
    auto* sub = new QLabel(QLatin1String(kStrategyNames[aStrategy]), e.Group);
    QFont f = sub->font();
    f.setBold(true);
    sub->setFont(f);
    head->addWidget(sub);
    head->addStretch();
    e.Remove = new QPushButton(QStringLiteral("Remove"), e.Group);
    e.Remove->setObjectName(QStringLiteral("btnRemove") + n);
    head->addWidget(e.Remove);
    gl->addLayout(head);
    e.Form = new QFormLayout;
    gl->addLayout(e.Form);

    e.IncDelayYears = MoneyEdit(e.Group, 1, 10);
    e.ContribMethod = new QComboBox(e.Group);
    FillEnum<TRetireActDepMethod>(e.ContribMethod, RetireActDepMethodText, 2);
    e.ContribPercent = MoneyEdit(e.Group, 4, 25, QStringLiteral("%"));
    e.ContribDollar = MoneyEdit(e.Group, 2, 999999);
    e.ContribDollar->setPrefix(QStringLiteral("$"));
    e.PercentToPreTax = new QSpinBox(e.Group);
    e.PercentToPreTax->setRange(0, 100);
    e.PercentToPreTax->setSingleStep(10);
    e.PercentToPreTax->setSuffix(QStringLiteral("%"));
    e.ContribIncMethod = new QComboBox(e.Group);
    FillEnum<TSavingsActDepIncMethod>(e.ContribIncMethod, SavingsActDepIncMethodText, 3);
    e.ContribIncPercent = MoneyEdit(e.Group, 4, 90, QStringLiteral("%"));
    e.ContribIncDollar = MoneyEdit(e.Group, 2, 999999);
    e.ContribIncDollar->setPrefix(QStringLiteral("$"));
    e.IncLimitMethod = new QComboBox(e.Group);
    FillEnum<TSavingsActIncLimiitMethod>(e.IncLimitMethod, SavingsActIncLimiitMethodText, 2);
    e.YearsInc = new QSpinBox(e.Group);
    e.YearsInc->setRange(0, 100);
    e.MaxIncDollar = MoneyEdit(e.Group, 0, 999999);
    e.MaxIncDollar->setPrefix(QStringLiteral("$"));
    e.MaxIncPercent = MoneyEdit(e.Group, 2, 100, QStringLiteral("%"));
    e.HasMaxContrib = new QCheckBox(e.Group);
    e.MaxContribDollar = MoneyEdit(e.Group, 2, 9999999);
    e.MaxContribDollar->setPrefix(QStringLiteral("$"));
    e.MaxContribPercent = MoneyEdit(e.Group, 2, 100, QStringLiteral("%"));

    e.Form->addRow(QStringLiteral("Years Before Changing"), e.IncDelayYears);
    e.Form->addRow(QStringLiteral("Contribution Method"), e.ContribMethod);
    e.Form->addRow(QStringLiteral("Contribution"), e.ContribPercent);
    e.Form->addRow(QStringLiteral("Contribution"), e.ContribDollar);
    auto* preTaxLabel = new QLabel(QStringLiteral("Percent of Maximum to Pre-Tax Account (Remainder Deposited to Roth)"), e.Group);
    preTaxLabel->setWordWrap(true);
    e.Form->addRow(preTaxLabel, e.PercentToPreTax);
    e.Form->addRow(QStringLiteral("Annual Increase Method"), e.ContribIncMethod);
    e.Form->addRow(QStringLiteral("Annual Percent of Pay Contribution Increase "), e.ContribIncPercent);
    e.Form->addRow(QStringLiteral("Annual Percent of Pay Contribution Increase"), e.ContribIncDollar);
    e.Form->addRow(QStringLiteral("Increase Limit Method"), e.IncLimitMethod);
    e.Form->addRow(QStringLiteral("Number of Years to Increase Contribution"), e.YearsInc);
    e.Form->addRow(QStringLiteral("Maximum Increase (per Deposit)"), e.MaxIncDollar);
    e.Form->addRow(QStringLiteral("Maximum Increase"), e.MaxIncPercent);
    e.Form->addRow(QStringLiteral("Has Maximum Contribution"), e.HasMaxContrib);
    e.Form->addRow(QStringLiteral("Maximum Contribution"), e.MaxContribDollar);
    e.Form->addRow(QStringLiteral("Maximum Contribution"), e.MaxContribPercent);

    const auto edited = [this, aStrategy] {
        if (FLoading == 0)
            StrategyEdited(aStrategy);
    };
    for (QDoubleSpinBox* d : {e.IncDelayYears, e.ContribPercent, e.ContribDollar, e.ContribIncPercent,
                              e.ContribIncDollar, e.MaxIncDollar, e.MaxIncPercent, e.MaxContribDollar,
                              e.MaxContribPercent})
        connect(d, &QDoubleSpinBox::valueChanged, this, edited);
    for (QSpinBox* s : {e.PercentToPreTax, e.YearsInc})
        connect(s, &QSpinBox::valueChanged, this, edited);
    for (QComboBox* c : {e.ContribMethod, e.ContribIncMethod, e.IncLimitMethod})
        connect(c, &QComboBox::currentIndexChanged, this, edited);
    connect(e.HasMaxContrib, &QCheckBox::toggled, this, edited);
    connect(e.Remove, &QPushButton::clicked, this, [this, aStrategy] { RemoveStrategy(aStrategy); });
}

void TfrmDBContribAnalysis::LoadData()
{
    LoadPage();
}

void TfrmDBContribAnalysis::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    if (PageClass()->ShowPage(WorkingWith(), aState, RetireCalcs()))
        LoadPage();
    SetDirty(false);
}

void TfrmDBContribAnalysis::LoadPage()
{
    TRetireAccounts acts;
    GetContribActs(RetireCalcs(), acts);
    if (acts.IsEmpty())
        return;
    FStrategies->CopyAnalyses();
    FStrategies->LoadStrategies();
    ++FLoading;
    LoadActList();
    LoadAccountStrategies();
    --FLoading;
    RefreshResults();
    FDataChanged = false;
}

QString TfrmDBContribAnalysis::SelectedUniqueName() const
{
    return FicbAccounts->currentData().toString();
}

void TfrmDBContribAnalysis::SelectAccount(const QString& aUniqueName)
{
    int index = 0;
    for (int i = 0; i < FicbAccounts->count(); ++i)
        if (FicbAccounts->itemData(i).toString().compare(aUniqueName, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    FicbAccounts->setCurrentIndex(index);
    FStrategies->SetSelectedAccount(SelectedUniqueName());
}

void TfrmDBContribAnalysis::LoadActList()
{
    ++FLoading;
    TRetireAccounts acts;
    GetContribActs(RetireCalcs(), acts);
    QString wanted = SelectedUniqueName();
    if (wanted.isEmpty())
        wanted = FStrategies->Settings().ReadString(ContribCompareSection, QStringLiteral("ActiveAct"), {});
    FicbAccounts->clear();
    for (TRetireAccount* a : acts)
        FicbAccounts->addItem(a->ActName(true), a->UniqueName());
    const bool one = acts.Count() == 1;
    FicbAccounts->setVisible(!one);
    FlblAccount->setVisible(one);
    if (one)
        FlblAccount->setText(acts.Items(0)->ActName(true));
    SelectAccount(wanted);
    --FLoading;
}

void TfrmDBContribAnalysis::LoadAccountStrategies()
{
    ++FLoading;
    const int count = FStrategies->GetMaxScenario(FStrategies->SelectedAccount(), FPreparingPrint > 0);
    FStrategies->SetAltCount(count);
    FicbNumAltStrategies->setCurrentIndex(count);
    FLastMaxScenario = count;
    for (int n = 1; n <= count; ++n)
        LoadStrategyEditors(n);
    UpdateStrategyVisibility();
    UpdateEditors();
    --FLoading;
    RefreshResults();
}

void TfrmDBContribAnalysis::LoadStrategyEditors(int aStrategy)
{
    TRetireAccount* act = FStrategies->Selected(aStrategy);
    if (!act)
        return;
    ++FLoading;
    const TCashActContribValues v = GetCashActContribValues(*act);
    TStrategyEditors& e = FEditors[aStrategy == 2 ? 1 : 0];
    // The delay's upper limit is set by UpdateEditors; it may not hold the value yet.
    e.IncDelayYears->setMaximum(std::max(10.0, v.DelayYears));
    e.IncDelayYears->setValue(v.DelayYears);
    SetComboValue(e.ContribMethod, v.ContribMethod);
    if (v.ContribMethod == radmMaximum && e.ContribMethod->findData(2) < 0) {
        e.ContribMethod->addItem(RetireActDepMethodText[radmMaximum], 2);
        SetComboValue(e.ContribMethod, 2);
    }
    e.ContribPercent->setValue(v.ContribMethod == radmPercentOfPay ? v.ContribPercent : 0);
    e.ContribDollar->setValue(v.ContribMethod == radmDollar ? v.ContribDollar.ToDouble() : 0);
    SetComboValue(e.ContribIncMethod, v.IncMethod == sadimCustomize ? sadimNone : v.IncMethod);
    const bool percentMethod = v.ContribMethod == radmPercentOfPay;
    if (v.IncMethod == sadimIncContribValue) {
        e.ContribIncPercent->setValue(percentMethod ? v.IncPercent : 0);
        e.ContribIncDollar->setValue(percentMethod ? 0 : v.IncDollar);
    } else {
        e.ContribIncPercent->setValue(v.IncMethod == sadimIncContribPercent ? v.IncPercentage : 0);
        e.ContribIncDollar->setValue(0);
    }
    SetComboValue(e.IncLimitMethod, v.IncLimitMethod);
    e.YearsInc->setValue(v.IncYears);
    e.MaxIncDollar->setValue(percentMethod ? 0 : v.MaxIncValue);
    e.MaxIncPercent->setValue(percentMethod ? v.MaxIncValue : 0);
    e.HasMaxContrib->setChecked(v.HasMaxContrib);
    e.MaxContribDollar->setValue(percentMethod ? 0 : v.MaxContrib);
    e.MaxContribPercent->setValue(percentMethod ? v.MaxContrib : 0);
    if (v.PlanHasRoth)
        if (TDCAccount* dc = StrategyDCAccount(act))
            e.PercentToPreTax->setValue(static_cast<int>(std::lround(dc->PreTaxPercentOfMax())));
    --FLoading;
    UpdateStrategyVisibility();
}

void TfrmDBContribAnalysis::ReadStrategyEditors(int aStrategy)
{
    TRetireAccount* act = FStrategies->Selected(aStrategy);
    if (!act)
        return;
    const TStrategyEditors& e = Editors(aStrategy);
    TCashActContribValues v = GetCashActContribValues(*act);
    v.DelayYears = e.IncDelayYears->value();
    v.ContribMethod = static_cast<TRetireActDepMethod>(ComboValue(e.ContribMethod, 2));
    const bool percentMethod = v.ContribMethod == radmPercentOfPay;
    if (percentMethod)
        v.ContribPercent = e.ContribPercent->value();
    else if (v.ContribMethod == radmDollar)
        v.ContribDollar = Currency(RoundToDecimals(e.ContribDollar->value(), 4));
    v.IncMethod = static_cast<TSavingsActDepIncMethod>(ComboValue(e.ContribIncMethod, 2));
    v.IncPercent = v.IncPercentage = e.ContribIncPercent->value();
    v.IncDollar = e.ContribIncDollar->value();
    v.IncLimitMethod = static_cast<TSavingsActIncLimiitMethod>(ComboValue(e.IncLimitMethod, 1));
    v.IncYears = e.YearsInc->value();
    v.MaxIncValue = percentMethod ? e.MaxIncPercent->value() : e.MaxIncDollar->value();
    v.MaxContrib = percentMethod ? e.MaxContribPercent->value() : e.MaxContribDollar->value();
    v.HasMaxContrib = e.HasMaxContrib->isChecked();
    v.PreTaxPercentOfMax = e.PercentToPreTax->value();
    FStrategies->SetStrategyValues(aStrategy, v);
}

void TfrmDBContribAnalysis::UpdateStrategyVisibility()
{
    const int count = FicbNumAltStrategies->currentIndex();
    for (int n = 1; n <= 2; ++n) {
        const bool shown = count >= n;
        FEditors[static_cast<std::size_t>(n - 1)].Group->setVisible(shown);
        FHeadings[static_cast<std::size_t>(n - 1)]->setVisible(shown);
        for (int r = 0; r < 7; ++r)
            FSummaryCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)]->setVisible(shown);
    }
}

void TfrmDBContribAnalysis::UpdateEditors()
{
    TRetireAccount* current = FStrategies->Selected(0);
    if (!current)
        return;
    if (!dynamic_cast<ICashAccount*>(current))
        throw ERetireAccountError(QStringLiteral("Unable to access iCashAccount current contribution value"));
    ++FLoading;
    const bool allowMax = AllowsMaxContribMethod(current);
    const double years = current->Person() ? std::trunc(current->Person()->YearsUntilRetire()) : 0;
    const int count = FStrategies->AltCount();
    for (int n = 1; n <= count; ++n) {
        LoadStrategyEditors(n);
        TStrategyEditors& e = FEditors[static_cast<std::size_t>(n - 1)];
        ++FLoading;
        const int maxIndex = e.ContribMethod->findData(2);
        if (allowMax && maxIndex < 0)
            e.ContribMethod->addItem(RetireActDepMethodText[radmMaximum], 2);
        else if (!allowMax && maxIndex >= 0)
            e.ContribMethod->removeItem(maxIndex);
        e.IncDelayYears->setMaximum(std::max(0.0, years));
        --FLoading;
        // A delay past the owner's retirement is cut to it, and the copy follows.
        if (e.IncDelayYears->value() > e.IncDelayYears->maximum() - 1e-9 &&
            GetCashActContribValues(*FStrategies->Selected(n)).DelayYears > years + 1e-9) {
            ++FLoading;
            e.IncDelayYears->setValue(years);
            --FLoading;
            ReadStrategyEditors(n);
        }

        const int m = ComboValue(e.ContribMethod, 2);
        const int i = ComboValue(e.ContribIncMethod, 2);
        const int l = ComboValue(e.IncLimitMethod, 1);
        const bool increasing = m != radmMaximum && (i == 1 || i == 2);
        TDCAccount* dc = StrategyDCAccount(FStrategies->Selected(n));
        QFormLayout* f = e.Form;
        f->setRowVisible(e.ContribPercent, m == 0);
        f->setRowVisible(e.ContribDollar, m == 1);
        f->setRowVisible(e.PercentToPreTax, dc && dc->RequiresPreTaxPercentOfMax());
        f->setRowVisible(e.ContribIncMethod, m != 2);
        f->setRowVisible(e.ContribIncPercent, m != 2 && (i == 2 || (i == 1 && m == 0)));
        f->setRowVisible(e.ContribIncDollar, m == 1 && i == 1);
        f->setRowVisible(e.IncLimitMethod, increasing);
        f->setRowVisible(e.YearsInc, increasing && l == 0);
        f->setRowVisible(e.MaxIncDollar, increasing && l == 1 && m == 1);
        f->setRowVisible(e.MaxIncPercent, increasing && l == 1 && m == 0);
        f->setRowVisible(e.HasMaxContrib, increasing);
        const bool capped = increasing && e.HasMaxContrib->isChecked();
        f->setRowVisible(e.MaxContribDollar, capped && m == 1);
        f->setRowVisible(e.MaxContribPercent, capped && m == 0);
        // A limit of 0 shown is an error the adviser must see.
        for (QDoubleSpinBox* d : {e.MaxIncDollar, e.MaxIncPercent, e.MaxContribDollar, e.MaxContribPercent})
            d->setStyleSheet(d->value() == 0 ? QStringLiteral("QDoubleSpinBox { background: #ffd0d0; }") : QString());
        const auto label = [f](QWidget* w, const QString& t) {
            if (auto* lbl = qobject_cast<QLabel*>(f->labelForField(w)))
                lbl->setText(t);
        };
        if (m == 0) {
            label(e.ContribIncPercent, i == 1 ? QStringLiteral("Annual Increase In Percent")
                                              : QStringLiteral("Annual Percentage Increase"));
            ++FLoading;
            e.ContribIncPercent->setMaximum(i == 1 ? 10 : 90);
            --FLoading;
        } else {
            label(e.ContribIncDollar, QStringLiteral("Annual Increase Per Deposit"));
            label(e.ContribIncPercent, QStringLiteral("Annual Percentage Increase"));
        }
    }
    FbtnAddStrategy->setVisible(count < 2);
    --FLoading;
}

void TfrmDBContribAnalysis::StrategyEdited(int aStrategy)
{
    FDataChanged = true;
    ReadStrategyEditors(aStrategy);
    UpdateEditors();
    RefreshResults();
}

void TfrmDBContribAnalysis::StrategyCountChanged()
{
    if (FLoading == 0)
        FDataChanged = true;
    // The count is stored with the next edit or removal: a look at an account writes nothing.
    FStrategies->SetAltCount(FicbNumAltStrategies->currentIndex());
    UpdateStrategyVisibility();
    UpdateEditors();
    RefreshResults();
    FLastMaxScenario = FStrategies->AltCount();
}

void TfrmDBContribAnalysis::SetStrategyCountIndex(int aCount)
{
    FicbNumAltStrategies->setCurrentIndex(std::clamp(aCount, 0, 2));
}

void TfrmDBContribAnalysis::AddStrategy()
{
    if (FicbNumAltStrategies->currentIndex() < 2)
        SetStrategyCountIndex(FicbNumAltStrategies->currentIndex() + 1);
}

void TfrmDBContribAnalysis::RemoveStrategy(int aStrategy)
{
    if (FStrategies->AltCount() == 0)
        return;
    FDataChanged = true;
    FStrategies->RemoveStrategy(aStrategy);
    ++FLoading;
    FicbNumAltStrategies->setCurrentIndex(FStrategies->AltCount());
    --FLoading;
    LoadAccountStrategies();
}

void TfrmDBContribAnalysis::AdoptStrategy(int aStrategy)
{
    try {
        FStrategies->AdoptStrategy(aStrategy);
        FDataChanged = true;
        ++FLoading;
        FicbNumAltStrategies->setCurrentIndex(FStrategies->AltCount());
        --FLoading;
        UpdateStrategyVisibility();
        UpdateEditors();
        RefreshResults();
    } catch (const std::exception& e) {
        // No exception leaves a click: the summary says what went wrong.
        FlblAddSavingsNote->setVisible(true);
        FlblAddSavingsNote->setText(QString::fromUtf8(e.what()));
    }
}

void TfrmDBContribAnalysis::RefreshResults()
{
    if (FLoading > 0)
        return;
    try {
        UpdateSummary();
        UpdateGrid();
        UpdateChart(FrbAccumulation->isChecked());
    } catch (const std::exception& e) {
        FlblAddSavingsNote->setVisible(true);
        FlblAddSavingsNote->setText(QString::fromUtf8(e.what()));
    }
}

void TfrmDBContribAnalysis::UpdateSummary()
{
    TRetireAccount* act = FStrategies->Selected(0);
    if (!act || !act->Person())
        return;
    const int person = TRetireSavingValues::OwnerIndex(act);
    const TClientSpouse owner = person == 1 ? csSpouse : csClient;
    const bool perPaycheck = Config().Get<TPensionConfig>().AddSavingsFreq == asfPrePaycheck;
    const QString lead = perPaycheck ? QStringLiteral("Additional Savings per %1's Paycheck")
                                           .arg(owner == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client"))
                                     : QStringLiteral("Additional Monthly Savings");
    FSummaryCaptions[6]->setText(lead + QStringLiteral(" to Fund Retirement"));
    const TRetireCalcs& calcs = RetireCalcs();
    const bool differ = calcs.HasSpouse() && !calcs.SameRetireDate();
    FlblAddSavingsNote->setVisible(differ);
    if (differ)
        FlblAddSavingsNote->setText(
            QStringLiteral("Additional savings are made until the first retirement, %1's.")
                .arg(GetPersonFirstName(calcs.Client().RetireDate() <= calcs.Spouse().RetireDate() ? csClient : csSpouse)));
    FSummaryCaptions[4]->setText(QStringLiteral("Account Balance at %1's Life Expectancy").arg(GetPersonFirstName(owner)));
    for (int s = 0; s <= FStrategies->AltCount(); ++s) {
        const TContribCompareValues v = FStrategies->CompareValues(s, person);
        const auto cell = [this, s](int aRow) { return FSummaryCells[static_cast<std::size_t>(aRow)][static_cast<std::size_t>(s)]; };
        cell(0)->setText(v.Description);
        cell(1)->setText(Money0(v.RetireBalance));
        cell(2)->setText(s == 0 ? QStringLiteral("N/A") : Money0(v.ChangeInRetireBalance));
        cell(3)->setText(TrimmedPercent(v.PercentFunded, 2));
        cell(4)->setText(Money0(v.BalanceAtLifeExpect));
        cell(5)->setText(Money0(v.AllBalancesAtLifeExpect));
        cell(6)->setText(Money0(v.AddMonthlySavings));
    }
}

void TfrmDBContribAnalysis::UpdateGrid()
{
    TRetireAccount* act1 = FStrategies->Selected(0);
    if (!act1)
        return;
    const int count = FStrategies->AltCount();
    TRetireAccount* act2 = count >= 1 ? FStrategies->Selected(1) : nullptr;
    TRetireAccount* act3 = count >= 2 ? FStrategies->Selected(2) : nullptr;
    for (TRetireAccount* a : {act1, act2, act3})
        if (a)
            ContribActRetireBalance(a);
    const QString d1 = GetCashAccountContribDescription(act1);
    const QString d2 = GetCashAccountContribDescription(act2);
    const QString d3 = GetCashAccountContribDescription(act3);
    TCompareRetireActContb* c = FdmCalcs.Acts().Find(act1->UniqueName());
    if (!c)
        c = &FdmCalcs.Acts().Add(act1->UniqueName());
    c->AddContrib(FrbEachDeposit->isChecked() ? ccdvPerDeposit : ccdvAnnual, *act1, act2, act3, d1, d2, d3);
    FdmCalcs.PreparePrint();
    if (FPreparingPrint > 0)
        return;
    QStringList headers{QStringLiteral("Date"), QStringLiteral("Current Strategy\nAnnual Contribution"),
                        QStringLiteral("Current Strategy\nBalance")};
    if (act2)
        headers << QStringLiteral("Strategy Two\nAnnual Contribution") << QStringLiteral("Strategy Two\nBalance");
    if (act3)
        headers << QStringLiteral("Strategy Three\nAnnual Contribution") << QStringLiteral("Strategy Three\nBalance");
    FGrid->clear();
    FGrid->setColumnCount(static_cast<int>(headers.size()));
    FGrid->setHorizontalHeaderLabels(headers);
    FGrid->setRowCount(c->RowCount());
    const auto money = [](double v) { return Format(QStringLiteral("%.0m"), {v}); };
    for (int r = 0; r < c->RowCount(); ++r) {
        const TActCompareYear& y = c->FYears.Rows[static_cast<std::size_t>(r)];
        const QStringList cells{QLocale().toString(DateTime::ToQDate(y.FDate), QStringLiteral("M/yyyy")),
                                money(y.FContrib1), money(y.FBalance1), money(y.FContrib2), money(y.FBalance2),
                                money(y.FContrib3), money(y.FBalance3)};
        for (int col = 0; col < FGrid->columnCount(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(r, col, item);
        }
    }
    FGrid->resizeColumnsToContents();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void TfrmDBContribAnalysis::UpdateChart(bool aAccumulation)
{
    QCustomPlot& chart = *FChart;
    chart.clearPlottables();
    TChartConfig::ConfigureChartColors(cctDisplay, chart);
    chart.legend->setVisible(true);
    chart.yAxis->setLabel(QStringLiteral("Projected Retirement Balance"));
    chart.xAxis->setLabel(aAccumulation ? QStringLiteral("Years Until Retirement") : QStringLiteral("Balance at Retirement"));
    const int count = FStrategies->AltCount();
    double maxY = 0;
    QVector<double> keys;
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int s = 0; s <= count; ++s) {
        TRetireAccount* act = FStrategies->Selected(s);
        if (!act || !HasPreRetireRows(act))
            continue;
        ContribActRetireBalance(act);
        const TPreRetireBalances& rows = act->PreRetireValues().AnnualValues();
        if (rows.IsEmpty())
            continue;
        if (aAccumulation) {
            QCPGraph* g = chart.addGraph();
            g->setName(QLatin1String(kStrategyNames[s]));
            g->setPen(QPen(kStrategyColors[s], 2));
            QVector<double> x, y;
            for (int i = 0; i < rows.Count(); ++i) {
                x << i;
                y << rows.Items(i).TotalBalance().ToDouble();
                maxY = std::max(maxY, y.back());
                if (s == 0)
                    ticker->addTick(i, QString::number(DateTime::YearOf(rows.Items(i).Date())));
            }
            g->setData(x, y, true);
        } else {
            auto* bars = new QCPBars(chart.xAxis, chart.yAxis);
            bars->setName(QLatin1String(kStrategyNames[s]));
            bars->setPen(Qt::NoPen);
            bars->setBrush(kStrategyColors[s]);
            const double v = rows.Last().TotalBalance().ToDouble();
            bars->addData(s + 1, v);
            maxY = std::max(maxY, v);
            ticker->addTick(s + 1, QLatin1String(kStrategyNames[s]));
        }
    }
    chart.xAxis->setTicker(ticker);
    chart.rescaleAxes();
    if (!aAccumulation)
        chart.xAxis->setRange(0.4, count + 1.6);
    chart.yAxis->setRange(0, maxY > 0 ? maxY * 1.1 : 10);
    chart.replot();
}

QString TfrmDBContribAnalysis::SummaryText(int aRow, int aStrategy) const
{
    return FSummaryCells.at(static_cast<std::size_t>(aRow)).at(static_cast<std::size_t>(aStrategy))->text();
}

QString TfrmDBContribAnalysis::SummaryCaption(int aRow) const
{
    return FSummaryCaptions.at(static_cast<std::size_t>(aRow))->text();
}

bool TfrmDBContribAnalysis::SummaryColumnVisible(int aStrategy) const
{
    return !FSummaryCells[0][static_cast<std::size_t>(aStrategy)]->isHidden();
}

bool TfrmDBContribAnalysis::EditorRowVisible(int aStrategy, QWidget* aEditor) const
{
    return Editors(aStrategy).Form->isRowVisible(aEditor);
}

void TfrmDBContribAnalysis::SaveData()
{
    FDataChanged = false;
    SettingsIni().WriteInteger(ClassName(), QStringLiteral("GridDisplayOption"), FrbEachDeposit->isChecked() ? 1 : 0);
}

void TfrmDBContribAnalysis::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
}

bool TfrmDBContribAnalysis::ReportEnabled(const QStringList&)
{
    TRetireAccounts acts;
    GetContribActs(RetireCalcs(), acts);
    for (TRetireAccount* a : acts)
        if (FStrategies->GetMaxScenario(a->UniqueName(), true) >= 1)
            return true;
    return false;
}

void TfrmDBContribAnalysis::BeforePrint()
{
    FdmCalcs.Acts().Clear();
    ++FPreparingPrint;
    const QString remembered = FStrategies->SelectedAccount();
    LoadActList();
    for (int i = 0; i < FicbAccounts->count(); ++i) {
        ++FLoading;
        FicbAccounts->setCurrentIndex(i);
        --FLoading;
        const QString name = SelectedUniqueName();
        FStrategies->SetSelectedAccount(name);
        if (FStrategies->GetMaxScenario(name, true) > 0)
            LoadAccountStrategies();
    }
    ++FLoading;
    SelectAccount(remembered);
    --FLoading;
    --FPreparingPrint;
    LoadAccountStrategies();
    // The account shown last is in the report only when it has stored strategies.
    if (FStrategies->GetMaxScenario(FStrategies->SelectedAccount(), true) == 0) {
        TCompareRetireActs& acts = FdmCalcs.Acts();
        TCompareRetireActs kept;
        for (int i = 0; i < acts.Count(); ++i)
            if (FStrategies->GetMaxScenario(acts.Items(i).FActUniqueName, true) > 0) {
                TCompareRetireActContb& k = kept.Add(acts.Items(i).FActUniqueName);
                k = acts.Items(i);
            }
        acts = std::move(kept);
    }
    FdmCalcs.PreparePrint();
}

void RegisterContribAnalysisPage()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBContribAnalysis::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBContribAnalysis::ClassInfo());
}

void TfrmDBContribAnalysis::GetCapture(TCaptureList& aList)
{
    aList.append({this, QStringLiteral("Contribution Analysis")});
    aList.append({FTabs, QStringLiteral("Contribution Values")});
    if (FTabs->currentIndex() == 1)
        aList.append({FChart, QStringLiteral("Contribution Analysis (Chart)")});
    else if (FTabs->currentIndex() == 2)
        aList.append({FGrid, QStringLiteral("Contribution Analysis (Grid)")});
}
