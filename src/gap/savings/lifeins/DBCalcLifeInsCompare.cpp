#include "gap/savings/lifeins/DBCalcLifeInsCompare.h"

#include "engine/income/LifeInsAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/MemIniFile.h"
#include "gap/pension/PensionIcons.h"
#include "gap/savings/lifeins/DBCalcLifeInsuranceDM.h"
#include "gap/savings/lifeins/LifeInsCompareClass.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ChartConfig.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace {

const char* const LifeInsSeriesKeys[TfrmLifeInsCalcPage::lsCount] = {
    nullptr, nullptr, "SeriesContributions", "SeriesRothWithdrawals", "SeriesAccum", "SeriesSurrender", "SeriesDeathBenefit"};
const bool LifeInsSeriesDefaults[TfrmLifeInsCalcPage::lsCount] = {true, true, true, true, false, false, true};

QString LifeInsWholeDollars(Currency aValue)
{
    const QString text = WholeMoney(Currency(std::fabs(aValue.ToDouble())));
    return aValue < Currency() ? QStringLiteral("(%1)").arg(text) : text;
}

QString LifeInsMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QLabel* LifeInsBold(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The grid's and chart's Roth rate: the "Default" settings unless the policy has its own.
double LifeInsStoredRate(const TMemIniFile* aIni, int aActID, const char* aSuffix, double aDefault)
{
    if (!aIni)
        return aDefault;
    const double v = aIni->ReadFloat(TfrmLifeInsCalcPage::ClientSection(), QString::number(aActID) + QLatin1String(aSuffix), -1);
    return v == -1 ? aDefault : v;
}

} // namespace

// ---- grid

class TLifeInsCompareGridModel : public QAbstractTableModel
{
public:
    enum TColumn { lcYear, lcAge, lcPremium, lcDistribution, lcAccum, lcDeathBenefit, lcContribution, lcWithdrawal,
                   lcBalance, lcCount };
    explicit TLifeInsCompareGridModel(const TLifeInsCompareClass& aCalcs, QObject* aParent = nullptr)
        : QAbstractTableModel(aParent), FCalcs(aCalcs) {}
    void DataChanged() { beginResetModel(); endResetModel(); }
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : lcCount; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TLifeInsCompareClass& FCalcs;
};


int TLifeInsCompareGridModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FCalcs.ComparisonYears().size());
}

QVariant TLifeInsCompareGridModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const int c = aIndex.column();
    if (aRole == Qt::TextAlignmentRole)
        return c <= lcAge ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const TLifeInsCompareYear& y = FCalcs.ComparisonYears().at(static_cast<std::size_t>(aIndex.row()));
    Currency v;
    switch (c) {
    case lcYear: return y.Year;
    case lcAge: return y.Age;
    case lcPremium: v = y.LifeInsPremium; break;
    case lcDistribution: v = y.LifeInsDistribution; break;
    case lcAccum: v = y.PolicyCashValue; break;
    case lcDeathBenefit: v = y.DeathBenefit; break;
    case lcContribution: v = y.RothContribution; break;
    case lcWithdrawal: v = y.RothWithdrawal; break;
    case lcBalance: v = y.RothBalance; break;
    default: return {};
    }
    return aRole == Qt::EditRole ? QVariant(v.ToDouble()) : QVariant(LifeInsWholeDollars(v));
}

QVariant TLifeInsCompareGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* const captions[lcCount] = {"Policy Year", "Age", "Premiums", "Distributions", "Accumulation Value",
                                                  "Death Benefit", "Contribution", "Withdrawals", "EOY Balance"};
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= lcCount)
        return {};
    return QLatin1String(captions[aSection]);
}

// ---- page

TDBCalcFrameClass TfrmLifeInsCalcPage::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Life Insurance Comparison");
        c.Descrip = QStringLiteral("Compare a Life Insurance Policy with a hypothetical Roth account.");
        c.PageOrder = 1000;
        c.ImageBase = QStringLiteral("OVERVIEW");
        c.ReportPageName = CalcReportPageName();
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            return aCalcs.LifeInsActs().Count() > 0;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmLifeInsCalcPage(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmLifeInsCalcPage::TfrmLifeInsCalcPage(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FCompCalcs(std::make_unique<TLifeInsCompareClass>()), FdmCalcs(std::make_unique<TdmDBLifeInsurance>())
{
    setObjectName(ClassName());
    FLoading = true;
    const TDefaultSetup& defaults = Config().Get<TDefaultSetup>(QStringLiteral("Default"));
    auto* v = new QVBoxLayout(this);
    FMain = new QGroupBox(QStringLiteral("Life Insurance Comparison"), this);
    auto* mv = new QVBoxLayout(FMain);
    auto* explanation = new QLabel(QStringLiteral(
        "Compare a Life Insurance policy with a hypothetical Roth IRA. Contributions to the Roth IRA match the Premium "
        "Payments of the Life Insurance policy. Likewise, withdrawals will be made from the Roth IRA matching any "
        "distributions that have been configured for the Life Insurance Policy. Only policies configured with both "
        "premium payments and distributions are available for selection."), FMain);
    explanation->setWordWrap(true);
    mv->addWidget(explanation);
    auto* row = new QHBoxLayout;
    auto* policyGroup = new QGroupBox(QStringLiteral("Policy To Compare"), FMain);
    auto* pf = new QFormLayout(policyGroup);
    auto* policyRow = new QWidget(policyGroup);
    auto* pr = new QHBoxLayout(policyRow);
    pr->setContentsMargins(0, 0, 0, 0);
    FPolicy = new QComboBox(policyRow);
    FPolicy->setObjectName(QStringLiteral("icbPolicy"));
    FPolicy->setMinimumWidth(220);
    FPolicyName = LifeInsBold(QString(), policyRow);
    FPolicyName->setObjectName(QStringLiteral("lblPolicyName"));
    pr->addWidget(FPolicy);
    pr->addWidget(FPolicyName);
    pf->addRow(QStringLiteral("Selected Policy"), policyRow);
    row->addWidget(policyGroup);
    auto* rothGroup = new QGroupBox(QStringLiteral("Roth IRA"), FMain);
    auto* rf = new QFormLayout(rothGroup);
    auto rate = [rothGroup](const char* aName, double aValue) {
        auto* e = new QDoubleSpinBox(rothGroup);
        e->setObjectName(QLatin1String(aName));
        e->setRange(0, 12);
        e->setDecimals(2);
        e->setSuffix(QStringLiteral("%"));
        e->setValue(aValue);
        return e;
    };
    FRate = rate("curRothROR", defaults.LifeInsRothROR);
    FFee = rate("curRothFee", defaults.LifeInsRothFee);
    rf->addRow(QStringLiteral("Rate of Return"), FRate);
    rf->addRow(QStringLiteral("Annual Fee"), FFee);
    row->addWidget(rothGroup);
    mv->addLayout(row);
    v->addWidget(FMain);

    FError = new QGroupBox(QStringLiteral("Error"), this);
    auto* ev = new QVBoxLayout(FError);
    FErrorText = new QLabel(FError);
    FErrorText->setWordWrap(true);
    ev->addWidget(FErrorText);
    FError->setVisible(false);
    v->addWidget(FError);

    FTabs = new QTabWidget(this);
    auto* overviewTab = new QWidget(FTabs);
    auto* ov = new QHBoxLayout(overviewTab);
    auto* overview = new QWidget(overviewTab);
    overview->setMaximumWidth(560);
    ov->addWidget(overview, 0, Qt::AlignTop);
    ov->addStretch(1);
    auto* of = new QFormLayout(overview);
    auto value = [this, overview, of](const QString& aCaption) {
        auto* l = new QLabel(overview);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FOverview.insert(aCaption, l);
        of->addRow(aCaption, l);
    };
    of->addRow(LifeInsBold(QStringLiteral("Life Insurance"), overview));
    for (const char* c : {"Total Premium Payout", "Total Distributions", "Death Benefit At Life Expectancy",
                          "Owner's Life Expectancy"})
        value(QLatin1String(c));
    of->addRow(LifeInsBold(QStringLiteral("Distribution Details"), overview));
    for (const char* c : {"Initial Annual Distribution", "Distribution Start Age", "Distribution End Age",
                          "Taxes On On Distributions"})
        value(QLatin1String(c));
    of->addRow(LifeInsBold(QStringLiteral("Roth IRA"), overview));
    for (const char* c : {"Total Contributions", "Total Withdrawals", "Balance At Owner's Life Expectancy"})
        value(QLatin1String(c));
    FTabs->addTab(overviewTab, QStringLiteral("Overview"));

    auto* chartTab = new QWidget(FTabs);
    auto* cv = new QVBoxLayout(chartTab);
    FChart = new QCustomPlot(chartTab);
    FChart->setObjectName(QStringLiteral("chtLifeIns"));
    FChart->setMinimumHeight(300);
    TChartConfig::ConfigChart(*FChart);
    auto* boxes = new QHBoxLayout;
    const char* const seriesCaptions[lsCount] = {nullptr, nullptr, "Accumulated Contributions", "Annual Roth Withdrawals",
                                                 "Policy Accumulation Value", "Policy Surrender Value", "Policy Death Benefit"};
    for (int s = lsContributions; s < lsCount; ++s) {
        FSeriesBoxes[s] = new QCheckBox(QLatin1String(seriesCaptions[s]), chartTab);
        FSeriesBoxes[s]->setChecked(LifeInsSeriesDefaults[s]);
        boxes->addWidget(FSeriesBoxes[s]);
        connect(FSeriesBoxes[s], &QCheckBox::clicked, this, [this, s] {
            if (s == lsAccum)
                FAccumSeriesVisible = FSeriesBoxes[s]->isChecked();
            RebuildChart();
        });
    }
    boxes->addStretch(1);
    cv->addLayout(boxes);
    cv->addWidget(FChart, 1);
    FTabs->addTab(chartTab, QStringLiteral("Chart"));

    auto* gridTab = new QWidget(FTabs);
    auto* gv = new QVBoxLayout(gridTab);
    FDetails = new QCheckBox(QStringLiteral("Display Policy Details"), gridTab);
    gv->addWidget(FDetails);
    FGrid = new TBandedGridView(gridTab);
    FGridModel = new TLifeInsCompareGridModel(*FCompCalcs, this);
    FGrid->SetModel(FGridModel);
    const int left = FGrid->AddBand(QString());
    FPolicyBand = FGrid->AddBand(QString());
    const int roth = FGrid->AddBand(QStringLiteral("Roth IRA"));
    for (int c = 0; c < TLifeInsCompareGridModel::lcCount; ++c)
        FGrid->SetColumnBand(c, c <= TLifeInsCompareGridModel::lcAge            ? left
                                : c <= TLifeInsCompareGridModel::lcDeathBenefit ? FPolicyBand
                                                                                : roth);
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    gv->addWidget(FGrid, 1);
    FTabs->addTab(gridTab, QStringLiteral("Grid"));
    FTabs->setCurrentIndex(0);
    v->addWidget(FTabs, 1);

    connect(FPolicy, &QComboBox::currentIndexChanged, this, [this] { PolicyChanged(); });
    connect(FRate, &QDoubleSpinBox::valueChanged, this, [this] { RatesChanged(); });
    connect(FFee, &QDoubleSpinBox::valueChanged, this, [this] { RatesChanged(); });
    connect(FDetails, &QCheckBox::clicked, this, [this] { ApplyDetails(); });
    FAccumSeriesVisible = LifeInsSeriesDefaults[lsAccum];
    FLoading = false;
}

TfrmLifeInsCalcPage::~TfrmLifeInsCalcPage() = default;

void TfrmLifeInsCalcPage::LoadSettings()
{
    TfrmDBCalcBaseFrame::LoadSettings();
    const TMemIniFile& ini = SettingsIni();
    const QString section = SettingsSection();
    FLoading = true;
    FRate->setValue(ini.ReadFloat(section, QStringLiteral("RothROR"), FRate->value()));
    FFee->setValue(ini.ReadFloat(section, QStringLiteral("RothFees"), FFee->value()));
    for (int s = lsContributions; s < lsCount; ++s)
        FSeriesBoxes[s]->setChecked(ini.ReadBool(section, QLatin1String(LifeInsSeriesKeys[s]), LifeInsSeriesDefaults[s]));
    FAccumSeriesVisible = FSeriesBoxes[lsAccum]->isChecked();
    FDetails->setChecked(ini.ReadBool(section, QStringLiteral("GridDisplayDetails"), false));
    FLoading = false;
}

void TfrmLifeInsCalcPage::SaveSettings()
{
    TfrmDBCalcBaseFrame::SaveSettings();
    TMemIniFile& ini = SettingsIni();
    const QString section = SettingsSection();
    ini.WriteFloat(section, QStringLiteral("RothROR"), FRate->value());
    ini.WriteFloat(section, QStringLiteral("RothFees"), FFee->value());
    for (int s = lsContributions; s < lsCount; ++s)
        ini.WriteBool(section, QLatin1String(LifeInsSeriesKeys[s]), s == lsAccum ? FAccumSeriesVisible : FSeriesBoxes[s]->isChecked());
    ini.WriteBool(section, QStringLiteral("GridDisplayDetails"), FDetails->isChecked());
}

TLifeInsAct* TfrmLifeInsCalcPage::SelectedPolicy() const
{
    if (FPolicy->count() == 0 || FPolicy->currentIndex() < 0)
        return nullptr;
    return RetireCalcs().LifeInsActs().ByID(FPolicy->currentData().toInt());
}

void TfrmLifeInsCalcPage::ReadPolicyRates()
{
    TLifeInsAct* policy = SelectedPolicy();
    if (!policy)
        return;
    const TDefaultSetup& defaults = Config().Get<TDefaultSetup>(QStringLiteral("Default"));
    const TMemIniFile* ini = PenData() ? &PenData()->Settings() : nullptr;
    const bool loading = FLoading;
    FLoading = true;
    FRate->setValue(LifeInsStoredRate(ini, policy->ActID(), "ROR", defaults.LifeInsRothROR));
    FFee->setValue(LifeInsStoredRate(ini, policy->ActID(), "Fee", defaults.LifeInsRothFee));
    FLoading = loading;
}

void TfrmLifeInsCalcPage::PolicyChanged()
{
    if (FLoading)
        return;
    ReadPolicyRates();
    UpdateDisplay(pasDisplay);
}

void TfrmLifeInsCalcPage::RatesChanged()
{
    if (FLoading)
        return;
    if (TLifeInsAct* policy = SelectedPolicy(); policy && PenData()) {
        TMemIniFile& ini = PenData()->Settings();
        ini.WriteFloat(ClientSection(), QString::number(policy->ActID()) + QStringLiteral("ROR"), FRate->value());
        ini.WriteFloat(ClientSection(), QString::number(policy->ActID()) + QStringLiteral("Fee"), FFee->value());
    }
    UpdateDisplay(pasDisplay);
}

void TfrmLifeInsCalcPage::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    struct TEnd
    {
        TfrmLifeInsCalcPage& P;
        bool Was;
        ~TEnd()
        {
            P.FLoading = Was;
            P.SetDirty(false);
        }
    } end{*this, FLoading};
    FLoading = true;
    const bool first = FPolicy->count() == 0;
    const QVariant remembered = FPolicy->currentData();
    FPolicy->clear();
    TLifeInsActs& acts = RetireCalcs().LifeInsActs();
    for (int i = 0; i < acts.Count(); ++i)
        if (TLifeInsAct* a = acts.Items(i); a && LifeInsHasPremiumsAndDistributions(*a))
            FPolicy->addItem(a->ActName(false), a->ActID());
    if (remembered.isValid())
        FPolicy->setCurrentIndex(FPolicy->findData(remembered));
    if (FPolicy->currentIndex() < 0 && FPolicy->count() > 0)
        FPolicy->setCurrentIndex(0);
    TLifeInsAct* policy = SelectedPolicy();
    if (policy && (first || remembered != FPolicy->currentData()))
        ReadPolicyRates();
    FMain->setVisible(policy != nullptr);
    FTabs->setVisible(policy != nullptr);
    FError->setVisible(policy == nullptr);
    FCompCalcs->SetRothROR(FRate->value());
    FCompCalcs->SetRothFees(FFee->value());
    FCompCalcs->SetLifeInsPolicy(policy);
    FCompCalcs->Calculate();
    FGridModel->DataChanged();
    if (!policy) {
        FError->setTitle(QStringLiteral("Error"));
        FErrorText->setText(QStringLiteral("No valid policies are available for selection. A policy must have configured "
                                           "premiums and distributions to be used in this comparison tool."));
        RebuildChart();
        return;
    }
    FGrid->SetBandCaption(FPolicyBand, policy->ActName(false));
    FillOverview(*policy);
    const bool single = FPolicy->count() == 1;
    FPolicy->setVisible(!single);
    FPolicyName->setVisible(single);
    FPolicyName->setText(policy->ActName(false));
    RebuildChart();
    ApplyDetails();
}

void TfrmLifeInsCalcPage::FillOverview(TLifeInsAct& aPolicy)
{
    auto set = [this](const char* aCaption, const QString& aText) { FOverview.value(QLatin1String(aCaption))->setText(aText); };
    set("Total Premium Payout", LifeInsMoney(aPolicy.TotalPremiums()));
    set("Total Distributions", LifeInsMoney(aPolicy.TotalDistributions()));
    set("Death Benefit At Life Expectancy", LifeInsMoney(aPolicy.ScenarioDeathBenefit()));
    set("Owner's Life Expectancy", LifeInsLifeExpectancyText(aPolicy));
    set("Initial Annual Distribution", LifeInsMoney(aPolicy.FirstDistribution()));
    set("Distribution Start Age", LifeInsOwnerAgeText(aPolicy, aPolicy.DistStartDateValue()));
    set("Distribution End Age", LifeInsDistEndAgeText(aPolicy));
    set("Taxes On On Distributions", LifeInsMoney(Currency()));
    set("Total Contributions", LifeInsMoney(aPolicy.TotalPremiums()));
    set("Total Withdrawals", LifeInsMoney(FCompCalcs->CalcTotalRothWithdrawals()));
    set("Balance At Owner's Life Expectancy", LifeInsMoney(FCompCalcs->RothBalanceAtLifeExpectancy()));
}

QString TfrmLifeInsCalcPage::OverviewValue(const QString& aCaption) const
{
    QLabel* l = FOverview.value(aCaption);
    return l ? l->text() : QString();
}

void TfrmLifeInsCalcPage::ApplyDetails()
{
    FGrid->SetColumnVisible(TLifeInsCompareGridModel::lcAccum, FDetails->isChecked());
    FGrid->SetColumnVisible(TLifeInsCompareGridModel::lcDeathBenefit, FDetails->isChecked());
}

void TfrmLifeInsCalcPage::RebuildChart()
{
    if (FCompCalcs->Dirty())
        FCompCalcs->Calculate();
    FChart->clearPlottables();
    FChart->clearItems();
    TLifeInsAct* policy = FCompCalcs->LifeInsPolicy();
    // The accumulation value exists in the non-guaranteed illustration only.
    const bool guaranteed = !policy || policy->ActiveScenario() == 0;
    FSeriesBoxes[lsAccum]->setVisible(!guaranteed);
    {
        QSignalBlocker block(FSeriesBoxes[lsAccum]);
        FSeriesBoxes[lsAccum]->setChecked(!guaranteed && FAccumSeriesVisible);
    }
    if (!policy) {
        FChart->replot();
        return;
    }
    const TLifeInsCompareYears& years = FCompCalcs->ComparisonYears();
    const QString name = policy->ActName(false);
    if (FChart->plotLayout()->rowCount() == 1) {
        FChart->plotLayout()->insertRow(0);
        FChart->plotLayout()->addElement(0, 0, new QCPTextElement(FChart, QString(), QFont(font().family(), 11, QFont::Bold)));
    }
    if (auto* title = qobject_cast<QCPTextElement*>(FChart->plotLayout()->element(0, 0)))
        title->setText(name + QStringLiteral(" compared to a Roth IRA"));
    FChart->xAxis->setLabel(QStringLiteral("Policy Owner Age"));
    const QColor colors[lsCount] = {QColor(0x3C, 0x6E, 0xA8), QColor(0x6A, 0xA8, 0x4F), QColor(0xE0, 0x9A, 0x2F),
                                    QColor(0xB0, 0x3A, 0x48), QColor(0x55, 0x55, 0x55), QColor(0x8E, 0x6C, 0xB8),
                                    QColor(0x1F, 0x1F, 0x1F)};
    auto area = [&](TSeries aSeries, const QString& aName, auto aValue) {
        QCPGraph* g = FChart->addGraph();
        g->setName(aName);
        g->setProperty("series", static_cast<int>(aSeries));
        QColor fill = colors[aSeries];
        fill.setAlphaF(0.9);
        g->setPen(QPen(colors[aSeries]));
        g->setBrush(fill);
        for (const TLifeInsCompareYear& y : years)
            if (const Currency v = aValue(y); v > Currency())
                g->addData(y.Age, v.ToDouble());
    };
    area(lsRothBalance, QStringLiteral("Roth IRA Balance"), [](const TLifeInsCompareYear& y) { return y.RothBalance; });
    area(lsDistributions, QStringLiteral("Distributions from ") + name,
         [](const TLifeInsCompareYear& y) { return y.AccumulatedDistributions; });
    auto bars = [&](TSeries aSeries, const QString& aName, double aWidth, auto aValue) {
        if (!FSeriesBoxes[aSeries]->isChecked())
            return;
        auto* b = new QCPBars(FChart->xAxis, FChart->yAxis);
        b->setName(aName);
        b->setProperty("series", static_cast<int>(aSeries));
        b->setWidth(aWidth);
        b->setPen(QPen(colors[aSeries]));
        b->setBrush(colors[aSeries]);
        for (const TLifeInsCompareYear& y : years)
            if (const Currency v = aValue(y); v > Currency())
                b->addData(y.Age, v.ToDouble());
    };
    Currency running;
    std::vector<Currency> contributions;
    for (const TLifeInsCompareYear& y : years)
        contributions.push_back(running += y.LifeInsPremium);
    bars(lsContributions, QStringLiteral("Accumulated Contributions"), 0.5, [&](const TLifeInsCompareYear& y) {
        return contributions.at(static_cast<std::size_t>(&y - years.data()));
    });
    bars(lsWithdrawals, QStringLiteral("Annual Roth Withdrawals"), 0.8, [](const TLifeInsCompareYear& y) { return y.RothWithdrawal; });
    auto line = [&](TSeries aSeries, const QString& aName, Qt::PenStyle aStyle, auto aValue) {
        if (!FSeriesBoxes[aSeries]->isChecked())
            return;
        QCPGraph* g = FChart->addGraph();
        g->setName(aName);
        g->setProperty("series", static_cast<int>(aSeries));
        QPen pen(colors[aSeries], 2);
        pen.setStyle(aStyle);
        g->setPen(pen);
        for (const TLifeInsCompareYear& y : years)
            g->addData(y.Age, aValue(y).ToDouble());
    };
    if (!guaranteed)
        line(lsAccum, QStringLiteral("Policy Accumulation Value"), Qt::DashLine,
             [](const TLifeInsCompareYear& y) { return y.PolicyCashValue; });
    line(lsSurrender, QStringLiteral("Policy Surrender Value"), Qt::DotLine,
         [](const TLifeInsCompareYear& y) { return y.SurrenderValue; });
    line(lsDeathBenefit, QStringLiteral("Policy Death Benefit"), Qt::SolidLine,
         [](const TLifeInsCompareYear& y) { return y.DeathBenefit; });
    FChart->legend->setVisible(true);
    FChart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    FChart->rescaleAxes();
    FChart->yAxis->setRangeLower(0);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

bool TfrmLifeInsCalcPage::SeriesShown(TSeries aSeries) const
{
    for (int i = 0; i < FChart->plottableCount(); ++i)
        if (FChart->plottable(i)->property("series").toInt() == aSeries)
            return FChart->plottable(i)->visible();
    return false;
}

bool TfrmLifeInsCalcPage::SeriesInLegend(TSeries aSeries) const
{
    if (aSeries < lsContributions)
        return SeriesShown(aSeries);
    return !FSeriesBoxes[aSeries]->isHidden();
}

bool TfrmLifeInsCalcPage::ReportEnabled(const QStringList& aProperties)
{
    return !(aProperties.contains(QStringLiteral("Gap_LifeInsuranceCompare"), Qt::CaseInsensitive) && !SelectedPolicy());
}

void TfrmLifeInsCalcPage::PreparePrintData()
{
    // The policies' projected distributions come from a projection that is current.
    if (RetireCalcs().RetireValues().Dirty())
        RetireCalcs().RetireValues().Calculate();
    FdmCalcs->ShowDetailsInGrid = FDetails->isChecked();
    FdmCalcs->CompCalcs = FCompCalcs.get();
    FdmCalcs->Policies = &RetireCalcs().LifeInsActs();
    FdmCalcs->PreparePrint();
}

void TfrmLifeInsCalcPage::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmCalcs->Pipelines().AddTo(aPipelines);
    TdmDBLifeInsurance* dm = FdmCalcs.get();
    // Headings and paragraphs span the line; a label and its value share it.
    const auto kindHook = [](const TReportRecords& aRecords, TReportRecordType aKind) {
        return [&aRecords, aKind](TComponentPrint& aPrint) {
            aPrint.Visible = aPrint.Record >= 0 && aPrint.Record < aRecords.Count() &&
                             aRecords[aPrint.Record].RecordType == aKind;
        };
    };
    aHooks.Components.insert(QStringLiteral("GapLifeInsPolicyValue"), kindHook(dm->PolicyRecords(), rrtDataValue));
    aHooks.Components.insert(QStringLiteral("GapLifeInsPolicyHeader"), kindHook(dm->PolicyRecords(), rrtSubHeader));
    aHooks.Components.insert(QStringLiteral("GapLifeInsCompareValue"), kindHook(dm->CompareRecords(), rrtDataValue));
    aHooks.Components.insert(QStringLiteral("GapLifeInsCompareHeader"), kindHook(dm->CompareRecords(), rrtSubHeader));
    aHooks.Components.insert(QStringLiteral("GapLifeInsCompareMemo"), kindHook(dm->CompareRecords(), rrtMemo));
    // A policy's group opens with its name and illustration.
    aHooks.Components.insert(QStringLiteral("GapLifeInsPolicyName"), [dm](TComponentPrint& aPrint) {
        const int act = aPrint.Value.toInt();
        aPrint.Text = dm->PolicyDataValue(act, QStringLiteral("PolicyName")).toString() + QStringLiteral(" (") +
                      dm->PolicyDataValue(act, QStringLiteral("Scenario")).toString() + QStringLiteral(")");
    });
    aHooks.Components.insert(QStringLiteral("GapLifeInsDetails"), [dm](TComponentPrint& aPrint) {
        aPrint.Visible = aPrint.Visible && dm->ShowDetailsInGrid;
    });
}

bool TfrmLifeInsCalcPage::GetLiveReportGraphic(TZARQReportGraphic& aGraphic)
{
    if (aGraphic.ChartName().compare(QStringLiteral("Gap_LifeInsuranceCompare"), Qt::CaseInsensitive) != 0)
        return false;
    UpdateDisplay(pasPrinting);
    if (!FCompCalcs->LifeInsPolicy())
        return false;
    struct TRestore
    {
        QCustomPlot& Chart;
        ~TRestore()
        {
            TChartConfig::ConfigureChartColors(cctDisplay, Chart);
            Chart.replot();
        }
    } restore{*FChart};
    TChartConfig::ConfigureChartColors(cctPrinting, *FChart);
    const QSize size = aGraphic.Rect.size().isEmpty() ? QSize(900, 450) : aGraphic.Rect.size();
    // The legend's series boxes are the page's own: the picture has the plain legend.
    DrawChartToPicture(*FChart, size, aGraphic.Metafile);
    aGraphic.Bitmap = DrawChartToImage(*FChart, size);
    return true;
}

void RegisterLifeInsComparePage()
{
    RegisterPensionIcons();
    if (DBCalcFormClasses().IndexByClass(TfrmLifeInsCalcPage::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmLifeInsCalcPage::ClassInfo());
}

void TfrmLifeInsCalcPage::GetCapture(TCaptureList& aList)
{
    aList.append({this, PageClass()->PageDisplayName()});
}

void TfrmLifeInsCalcPage::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
    update();
}
