#include "calculators/socialsecurity/SSCalcCompare.h"

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSFormat.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSDescriptions.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

QString SSCompareAge(TDateTime aDOB, TDateTime aDate) { return SSFormat::ShortYearsMonths(CalculateAge(aDOB, aDate)); }

QTableWidgetItem* SSCompareMoney(double aValue)
{
    // A zero income is an empty cell.
    auto* item = new QTableWidgetItem(std::llround(aValue) == 0 && std::abs(aValue) < 0.5 ? QString() : SSFormat::Money0(aValue));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// ---------------------------------------------------------------- grid

TframeScenarioCompare::TframeScenarioCompare(QWidget* aOwner, TSocialSecurityData* aData)
    : QWidget(aOwner), FData(aData), FConfig(Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"))),
      FCompareSettings(std::make_unique<TSocialSecurityCompareConfig>())
{
    setObjectName(QStringLiteral("TframeScenarioCompare"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FGrid = new QTableWidget(0, FirstBandCol, this);
    FGrid->setObjectName(QStringLiteral("bvwIncomes"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    FBandsButton = new QToolButton(this);
    FBandsButton->setObjectName(QStringLiteral("btnBandsCustomize"));
    FBandsButton->setText(QString(QChar(0x2605)));
    FBandsButton->setToolTip(QStringLiteral("Hide or show scenarios"));
    FBandsButton->setAutoRaise(true);
    FBandsButton->setPopupMode(QToolButton::InstantPopup);
    FBandsButton->setMenu(BandsMenu());
    connect(FBandsMenu, &QMenu::aboutToShow, this, [this] { BandsMenu(); });
    v->addWidget(FBandsButton, 0, Qt::AlignLeft);
    v->setSpacing(0);
    v->addWidget(FGrid);
    CopySettings();
}

TframeScenarioCompare::~TframeScenarioCompare() = default;

void TframeScenarioCompare::CopySettings()
{
    const TSocialSecurityCompareConfig& c = FConfig.Compare();
    FCompareSettings->ClientSpouseAges = c.ClientSpouseAges;
    FCompareSettings->ClientSpouseIncome = c.ClientSpouseIncome;
    FCompareSettings->TotalIncome = c.TotalIncome;
    FCompareSettings->AccumIncome = c.AccumIncome;
    FCompareSettings->GridMode = c.GridMode;
}

const TScenarioBand* TframeScenarioCompare::ByID(int aID) const
{
    for (const TScenarioBand& b : FBands)
        if (b.ID == aID)
            return &b;
    return nullptr;
}

QMenu* TframeScenarioCompare::BandsMenu()
{
    if (!FBandsMenu) {
        FBandsMenu = new QMenu(this);
        FBandsMenu->setObjectName(QStringLiteral("pmnuBands"));
    }
    FBandsMenu->clear();
    for (const TScenarioBand& b : FBands) {
        QAction* a = FBandsMenu->addAction(TfrmSSCalcCompare::ShownAsTyped(b.Caption));
        a->setCheckable(true);
        a->setChecked(!BandHidden(b.ID));
        const int id = b.ID;
        connect(a, &QAction::toggled, this, [this, id](bool aShown) { SetBandHidden(id, !aShown); });
    }
    return FBandsMenu;
}

void TframeScenarioCompare::SetBandHidden(int aID, bool aHidden)
{
    if (aHidden)
        FHiddenIDs.insert(aID);
    else
        FHiddenIDs.erase(aID);
    UpdateVisibleColumns();
}

bool TframeScenarioCompare::AgesVisible() const { return !FGrid->isColumnHidden(ClientAgeCol); }

void TframeScenarioCompare::CheckForSettingsChanged(const TSSScenarios& aScenarios)
{
    const TSocialSecurityGridMode built = FCompareSettings->GridMode;
    CopySettings();
    if (built != FCompareSettings->GridMode)
        UpdateControls(aScenarios);
}

void TframeScenarioCompare::UpdateControls(const TSSScenarios& aScenarios)
{
    ++FBuildCount;
    CopySettings();
    const bool monthly = FCompareSettings->GridMode == gmMonthly;
    FBands.clear();
    FGrid->clear();
    FGrid->setRowCount(0);
    FGrid->setColumnCount(FirstBandCol + 4 * aScenarios.Count());
    const bool spouse = FData->IncludeSpouse();
    QStringList headers{monthly ? QStringLiteral("Month") : QStringLiteral("Year"), QString(), QString()};
    for (int i = 0; i < aScenarios.Count(); ++i) {
        const TSSScenario& s = aScenarios.Items(i);
        TScenarioBand band;
        band.ID = s.ID;
        band.Caption = s.TagName;
        band.ClientCol = FirstBandCol + 4 * i;
        band.SpouseCol = band.ClientCol + 1;
        band.TotalCol = band.ClientCol + 2;
        band.AccumCol = band.ClientCol + 3;
        const QString client = s.HasSpouse() ? FData->Client().FirstName() : QStringLiteral("Client");
        headers << s.TagName + QLatin1Char('\n') + client << s.TagName + QLatin1Char('\n') + FData->Spouse().FirstName()
                << s.TagName + QStringLiteral("\nTotal") << s.TagName + QStringLiteral("\nAccumulated");
        FBands.push_back(band);
    }
    FGrid->setHorizontalHeaderLabels(headers);
    if (aScenarios.Count() > 0) {
        const TDateTime start = aScenarios.IncomeStartDate();
        const TDateTime end = aScenarios.IncomeEndDate();
        int rows = 0;
        TDateTime first = start;
        if (monthly) {
            first = FirstDayOfMonth(start);
            rows = MonthDiff(first, end) + 1;
        } else {
            first = DateTime::EncodeDate(DateTime::YearOf(start), 12, 1);
            rows = DateTime::YearOf(end) - DateTime::YearOf(start) + 1;
        }
        FGrid->setRowCount(std::max(0, rows));
        int row = 0;
        for (TDateTime d = first; d <= end && row < rows; d = monthly ? FirstDayOfNextMonth(d) : DateTime::IncMonth(d, 12), ++row) {
            FGrid->setItem(row, DateCol, new QTableWidgetItem(monthly ? SSFormat::MonthYear(d) : QString::number(DateTime::YearOf(d))));
            FGrid->setItem(row, ClientAgeCol, new QTableWidgetItem(SSCompareAge(FData->Client().DOB(), d)));
            if (spouse)
                FGrid->setItem(row, SpouseAgeCol, new QTableWidgetItem(SSCompareAge(FData->Spouse().DOB(), d)));
            for (int i = 0; i < aScenarios.Count(); ++i) {
                TScenarioBand& band = FBands[static_cast<std::size_t>(i)];
                const TSSScenario& s = aScenarios.Items(i);
                const TDateTime sStart = s.IncomeStartDate();
                const bool started = monthly ? FirstDayOfMonth(sStart) <= d : DateTime::YearOf(d) >= DateTime::YearOf(sStart);
                if (started && !band.Loaded)
                    LoadBand(band, s, row);
            }
        }
        if (!monthly && row < rows) {
            const TDateTime d = DateTime::IncMonth(first, 12 * row);
            FGrid->setItem(row, DateCol, new QTableWidgetItem(QString::number(DateTime::YearOf(d))));
            FGrid->setItem(row, ClientAgeCol, new QTableWidgetItem(SSCompareAge(FData->Client().DOB(), d)));
            if (spouse)
                FGrid->setItem(row, SpouseAgeCol, new QTableWidgetItem(SSCompareAge(FData->Spouse().DOB(), d)));
        }
    }
    UpdateVisibleColumns();
}

void TframeScenarioCompare::LoadBand(TScenarioBand& aBand, const TSSScenario& aScenario, int aFirstRow)
{
    const bool monthly = FCompareSettings->GridMode == gmMonthly;
    const bool spouse = aScenario.HasSpouse();
    double running = 0;
    int row = aFirstRow;
    const auto put = [&](double aClient, double aSpouse) {
        if (row >= FGrid->rowCount())
            FGrid->setRowCount(row + 1);
        running += aClient + aSpouse;
        FGrid->setItem(row, aBand.ClientCol, SSCompareMoney(aClient));
        FGrid->setItem(row, aBand.SpouseCol, SSCompareMoney(aSpouse));
        FGrid->setItem(row, aBand.TotalCol, SSCompareMoney(aClient + aSpouse));
        FGrid->setItem(row, aBand.AccumCol, SSCompareMoney(running));
        ++row;
    };
    if (monthly) {
        for (TDateTime d = FirstDayOfMonth(aScenario.IncomeStartDate()); d <= aScenario.IncomeEndDate(); d = FirstDayOfNextMonth(d)) {
            const int y = DateTime::YearOf(d), m = DateTime::MonthOf(d);
            put(aScenario.Client().Incomes().IncomeForMonth(y, m), spouse ? aScenario.Spouse().Incomes().IncomeForMonth(y, m) : 0);
        }
    } else {
        for (int y = DateTime::YearOf(aScenario.IncomeStartDate()); y <= DateTime::YearOf(aScenario.IncomeEndDate()); ++y)
            put(aScenario.Client().Incomes().IncomeForYear(y), spouse ? aScenario.Spouse().Incomes().IncomeForYear(y) : 0);
    }
    aBand.Loaded = true;
}

void TframeScenarioCompare::UpdateVisibleColumns()
{
    CopySettings();
    const bool spouse = FData->IncludeSpouse();
    const TSocialSecurityCompareConfig& c = *FCompareSettings;
    FGrid->setColumnHidden(ClientAgeCol, !c.ClientSpouseAges);
    FGrid->setColumnHidden(SpouseAgeCol, !c.ClientSpouseAges || !spouse);
    FGrid->setHorizontalHeaderItem(ClientAgeCol, new QTableWidgetItem(spouse ? QStringLiteral("Ages\n") + FData->Client().FirstName()
                                                                             : QStringLiteral("Age")));
    FGrid->setHorizontalHeaderItem(SpouseAgeCol, new QTableWidgetItem(QStringLiteral("Ages\n") + FData->Spouse().FirstName()));
    for (const TScenarioBand& b : FBands) {
        const bool shown = !BandHidden(b.ID);
        const bool totalOn = c.TotalIncome && spouse;
        const bool total = shown && totalOn;
        const bool accum = shown && c.AccumIncome;
        const bool client = shown && (c.ClientSpouseIncome || (!totalOn && !c.AccumIncome));
        FGrid->setColumnHidden(b.TotalCol, !total);
        FGrid->setColumnHidden(b.AccumCol, !accum);
        FGrid->setColumnHidden(b.ClientCol, !client);
        FGrid->setColumnHidden(b.SpouseCol, !(client && spouse));
    }
    FGrid->resizeColumnsToContents();
}

// ---------------------------------------------------------------- page

TfrmSSCalcCompare::TfrmSSCalcCompare(QWidget* aOwner, const TSSPageContext& aContext)
    : TfrmBaseSS(&Class(), aOwner, aContext), FOptions(FConfig.Compare())
{
    ++FLoading;
    setProperty("HelpContext", 79400);
    auto* main = new QHBoxLayout(MainArea());
    main->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, MainArea());
    auto* scroll = new QScrollArea(splitter);
    scroll->setObjectName(QStringLiteral("lcScenarios"));
    scroll->setWidgetResizable(true);
    FDescriptions = new QWidget(scroll);
    FDescriptions->setObjectName(QStringLiteral("lgScenarioDescrips"));
    FDescriptionsLayout = new QVBoxLayout(FDescriptions);
    scroll->setWidget(FDescriptions);
    scroll->setMinimumWidth(260);
    lgCalcs = new QTabWidget(splitter);
    lgCalcs->setObjectName(QStringLiteral("lgCalcs"));
    auto* chartTab = new QWidget(lgCalcs);
    auto* cv = new QVBoxLayout(chartTab);
    FChart = new QCustomPlot(chartTab);
    FChart->setObjectName(QStringLiteral("chrtCompare"));
    TChartConfig::ConfigChart(*FChart);
    FChart->setMouseTracking(true);
    connect(FChart, &QCustomPlot::mouseMove, this, [this](QMouseEvent* aEvent) { HoverLegend(aEvent->position()); });
    cv->addWidget(FChart, 1);
    auto* radios = new QHBoxLayout;
    rbtnChartCashFlow = new QRadioButton(QStringLiteral("Cash Flow"), chartTab);
    rbtnChartTotalIncome = new QRadioButton(QStringLiteral("Total Incomes"), chartTab);
    rbtnChartTimeValue = new QRadioButton(QStringLiteral("Time Value of Money"), chartTab);
    rbtnAccumIncome = new QRadioButton(QStringLiteral("Accumulated Incomes"), chartTab);
    for (QRadioButton* r : {rbtnChartCashFlow, rbtnChartTotalIncome, rbtnChartTimeValue, rbtnAccumIncome}) {
        radios->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { OptionChanged(); });
    }
    radios->addStretch(1);
    cv->addLayout(radios);
    lgCalcs->addTab(chartTab, QStringLiteral("Chart"));
    FCompareGrid = new TframeScenarioCompare(lgCalcs, FData);
    lgCalcs->addTab(FCompareGrid, QStringLiteral("Grid"));
    splitter->addWidget(scroll);
    splitter->addWidget(lgCalcs);
    splitter->setStretchFactor(1, 1);
    if (FOptions.DescripWidth > 0)
        splitter->setSizes({FOptions.DescripWidth, 900});
    main->addWidget(splitter);
    connect(lgCalcs, &QTabWidget::currentChanged, this, [this] { UpdateSidePanels(); });

    FdpnlChartOptions = CreateDockPanel(QStringLiteral("dpnlChartOptions"), QStringLiteral("Chart Options"));
    auto* chartOptions = new QGroupBox(QStringLiteral("Cash Flow Chart Options"), FdpnlChartOptions);
    auto* ov = new QVBoxLayout(chartOptions);
    ov->addWidget(new QLabel(QStringLiteral("Time (Horizontal) Axis"), chartOptions));
    btnHorzAxisAge = new QPushButton(chartOptions);
    btnHorzAxisCalendarYear = new QPushButton(QStringLiteral("Calendar Year"), chartOptions);
    ov->addWidget(btnHorzAxisAge);
    ov->addWidget(btnHorzAxisCalendarYear);
    ov->addWidget(new QLabel(QStringLiteral("Income (Vertical) Axis"), chartOptions));
    btnVertAxisAnnualIncome = new QPushButton(QStringLiteral("Annual Income"), chartOptions);
    btnVertAxisAvgMonthly = new QPushButton(QStringLiteral("Average Monthly Income"), chartOptions);
    ov->addWidget(btnVertAxisAnnualIncome);
    ov->addWidget(btnVertAxisAvgMonthly);
    ov->addWidget(new QLabel(QStringLiteral("Change Line Type"), chartOptions));
    icbCashFlowChangeLineType = new QComboBox(chartOptions);
    icbCashFlowChangeLineType->addItem(QStringLiteral("Always"), 0);
    icbCashFlowChangeLineType->addItem(QStringLiteral("Printing"), 1);
    icbCashFlowChangeLineType->addItem(QStringLiteral("Never"), 2);
    ov->addWidget(icbCashFlowChangeLineType);
    FdpnlChartOptions->Content()->addWidget(chartOptions);
    auto* horz = new QButtonGroup(this);
    auto* vert = new QButtonGroup(this);
    for (auto [b, g] : {std::pair{btnHorzAxisAge, horz}, std::pair{btnHorzAxisCalendarYear, horz}, std::pair{btnVertAxisAnnualIncome, vert},
                        std::pair{btnVertAxisAvgMonthly, vert}}) {
        b->setCheckable(true);
        g->addButton(b);
        connect(b, &QPushButton::clicked, this, [this] { OptionChanged(); });
    }
    connect(icbCashFlowChangeLineType, &QComboBox::activated, this, [this] { OptionChanged(); });

    FdpnlGridOptions = CreateDockPanel(QStringLiteral("dpnlGridOptions"), QStringLiteral("Grid Options"));
    auto* gridOptions = new QGroupBox(QStringLiteral("Display"), FdpnlGridOptions);
    auto* gv = new QVBoxLayout(gridOptions);
    btnGridAnnual = new QPushButton(QStringLiteral("Annual"), gridOptions);
    btnGridMonthly = new QPushButton(QStringLiteral("Monthly"), gridOptions);
    auto* mode = new QButtonGroup(this);
    for (QPushButton* b : {btnGridAnnual, btnGridMonthly}) {
        b->setCheckable(true);
        mode->addButton(b);
        gv->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this] { OptionChanged(); });
    }
    gv->addWidget(new QLabel(QStringLiteral("Visible Columns"), gridOptions));
    chkClientSpouseIncome = new QCheckBox(QStringLiteral("Client and Spouse's Annual Incomes"), gridOptions);
    chkTotalIncome = new QCheckBox(QStringLiteral("Total Income"), gridOptions);
    chkClientSpouseAges = new QCheckBox(QStringLiteral("Client and Spouse's Ages"), gridOptions);
    chkAccumIncome = new QCheckBox(QStringLiteral("Accumulated Income"), gridOptions);
    for (QCheckBox* c : {chkClientSpouseIncome, chkTotalIncome, chkClientSpouseAges, chkAccumIncome}) {
        gv->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] { OptionChanged(); });
    }
    auto* starNote = new QLabel(QStringLiteral("Click the star in the top left of the grid to hide or show specific scenarios."), gridOptions);
    starNote->setObjectName(QStringLiteral("lblHideScenariosNote"));
    starNote->setWordWrap(true);
    gv->addWidget(starNote);
    FdpnlGridOptions->Content()->addWidget(gridOptions);

    tmrUpdateValues = new QTimer(this);
    tmrUpdateValues->setSingleShot(true);
    tmrUpdateValues->setInterval(25);
    connect(tmrUpdateValues, &QTimer::timeout, this, [this] {
        RebuildDescriptions();
        FCompareGrid->UpdateControls(FCalcs->SavedScenarios());
    });
    PutOptions();
    --FLoading;
}

TfrmSSCalcCompare::~TfrmSSCalcCompare() = default;

const TSSPageClassInfo& TfrmSSCalcCompare::Class()
{
    static const TSSPageClassInfo info{
        QStringLiteral("TfrmSSCalcCompare"), 200, [](const TSocialSecurityData&) { return QStringLiteral("Scenario Compare"); },
        [](QWidget* aOwner, const TSSPageContext& aContext) -> TfrmBaseSS* { return new TfrmSSCalcCompare(aOwner, aContext); }};
    return info;
}

bool TfrmSSCalcCompare::GetPageEnabled() const
{
    return !FData->GetHasErrors() && FCalcs->SavedScenarios().Count() > 0 && FCalcs->CalcState == csIdle && FPageIsEnabled;
}

void TfrmSSCalcCompare::PutOptions()
{
    ++FLoading;
    chkClientSpouseIncome->setChecked(FOptions.ClientSpouseIncome);
    chkTotalIncome->setChecked(FOptions.TotalIncome);
    chkClientSpouseAges->setChecked(FOptions.ClientSpouseAges);
    chkAccumIncome->setChecked(FOptions.AccumIncome);
    (FOptions.GridMode == gmMonthly ? btnGridMonthly : btnGridAnnual)->setChecked(true);
    icbCashFlowChangeLineType->setCurrentIndex(int(FOptions.CashFlowLineType));
    switch (FOptions.ChartType) {
    case sscdtCompareIncomeYears: rbtnChartTotalIncome->setChecked(true); break;
    case sscdtTotalTimeValue: rbtnChartTimeValue->setChecked(true); break;
    case sscdtAccumIncome: rbtnAccumIncome->setChecked(true); break;
    default: rbtnChartCashFlow->setChecked(true); break;
    }
    (FOptions.ChartHorzAxis == batCalendarYear ? btnHorzAxisCalendarYear : btnHorzAxisAge)->setChecked(true);
    (FOptions.ChartVertAxis == sslatAnnual ? btnVertAxisAnnualIncome : btnVertAxisAvgMonthly)->setChecked(true);
    --FLoading;
}

void TfrmSSCalcCompare::OptionChanged()
{
    if (FLoading > 0)
        return;
    FOptions.ClientSpouseIncome = chkClientSpouseIncome->isChecked();
    FOptions.TotalIncome = chkTotalIncome->isChecked();
    FOptions.ClientSpouseAges = chkClientSpouseAges->isChecked();
    FOptions.AccumIncome = chkAccumIncome->isChecked();
    FOptions.GridMode = btnGridMonthly->isChecked() ? gmMonthly : gmAnnual;
    FOptions.CashFlowLineType = static_cast<TSSCashFlowChangeLineType>(std::max(0, icbCashFlowChangeLineType->currentIndex()));
    if (rbtnChartTotalIncome->isChecked())
        FOptions.ChartType = sscdtCompareIncomeYears;
    else if (rbtnChartTimeValue->isChecked())
        FOptions.ChartType = sscdtTotalTimeValue;
    else if (rbtnAccumIncome->isChecked())
        FOptions.ChartType = sscdtAccumIncome;
    else {
        rbtnChartCashFlow->setChecked(true);
        FOptions.ChartType = sscdtCompareCashFlow;
    }
    FOptions.ChartHorzAxis = btnHorzAxisCalendarYear->isChecked() ? batCalendarYear : batAges;
    FOptions.ChartVertAxis = btnVertAxisAnnualIncome->isChecked() ? sslatAnnual : sslatAverage;
    DrawChart(FOptions.ChartType, FCalcs->SavedScenarios());
    FCompareGrid->CheckForSettingsChanged(FCalcs->SavedScenarios());
    FCompareGrid->UpdateVisibleColumns();
    UpdateControls();
}

void TfrmSSCalcCompare::SetChartType(TSSCompareChartDisplayType aType)
{
    FOptions.ChartType = aType;
    PutOptions();
    OptionChanged();
}

void TfrmSSCalcCompare::SetGridOptions(bool aMonthly, bool aClientSpouseIncome, bool aTotal, bool aAges, bool aAccum)
{
    FOptions.GridMode = aMonthly ? gmMonthly : gmAnnual;
    FOptions.ClientSpouseIncome = aClientSpouseIncome;
    FOptions.TotalIncome = aTotal;
    FOptions.ClientSpouseAges = aAges;
    FOptions.AccumIncome = aAccum;
    PutOptions();
    OptionChanged();
}

void TfrmSSCalcCompare::ActivatePage()
{
    const TSSCompareIncomeMethod m = FData->CalcAnalysis;
    rbtnChartTimeValue->setVisible(m != sscaNone);
    rbtnChartTimeValue->setText(m == sscaLumpSumInvestment ? QStringLiteral("Today's Investment") : QStringLiteral("Time Value of Money"));
    chkTotalIncome->setVisible(FData->IncludeSpouse());
    btnHorzAxisAge->setText(GetAxisTitle(batAges));
    UpdateControls();
    UpdateSidePanels();
}

void TfrmSSCalcCompare::UpdateSidePanels()
{
    const bool chart = lgCalcs->currentIndex() == 0;
    if (FPageAlreadyShown || isVisible()) {
        SetDockPanelVisible(FdpnlChartOptions, chart);
        SetDockPanelVisible(FdpnlGridOptions, !chart);
    }
}

void TfrmSSCalcCompare::UpdateControls()
{
    tmrUpdateValues->start();
    DrawChart(FOptions.ChartType, FCalcs->SavedScenarios());
}

QString TfrmSSCalcCompare::ShownAsTyped(const QString& aText)
{
    QString text = aText;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void TfrmSSCalcCompare::RebuildDescriptions()
{
    while (QLayoutItem* item = FDescriptionsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const TSSScenarios& list = FCalcs->SavedScenarios();
    const bool spouse = FData->IncludeSpouse();
    // Long first names go above the actions, short ones beside them.
    const bool stacked = FData->Client().FirstName().size() > 10 || (spouse && FData->Spouse().FirstName().size() > 10);
    for (int i = 0; i < list.Count(); ++i) {
        const TSSScenario& s = list.Items(i);
        auto* group = new QGroupBox(ShownAsTyped(s.TagName), FDescriptions);
        group->setObjectName(QStringLiteral("lgScenario%1").arg(i));
        group->setProperty("TagName", s.TagName);
        auto* gv = new QVBoxLayout(group);
        for (TClientSpouse cs : {csClient, csSpouse}) {
            if (cs == csSpouse && !(spouse && s.HasSpouse()))
                continue;
            auto* person = new QWidget(group);
            person->setObjectName(cs == csClient ? QStringLiteral("lgClientActions") : QStringLiteral("lgSpouseActions"));
            QBoxLayout* pv = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(person)) : new QHBoxLayout(person);
            pv->setContentsMargins(0, 0, 0, 0);
            auto* name = new QLabel(FData->GetPerson(cs).FirstName(), person);
            name->setTextFormat(Qt::PlainText);
            name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            pv->addWidget(name, 0, Qt::AlignTop);
            auto* acts = new QWidget(person);
            auto* av = new QVBoxLayout(acts);
            av->setContentsMargins(0, 0, 0, 0);
            av->addWidget(new QLabel(QStringLiteral("Actions"), acts));
            const TSSActions& actions = s.GetPerson(cs).Actions();
            int made = 0;
            for (int a = 0; a < actions.Count(); ++a) {
                const QString text = TSSDescriptionCSSeparate::GetActionDescription(actions.Items(a)).trimmed();
                if (text.isEmpty())
                    continue;
                auto* row = new QHBoxLayout;
                if (actions.Count() > 1)
                    row->addWidget(new QLabel(QStringLiteral("%1.").arg(++made), acts), 0, Qt::AlignTop);
                auto* sentence = new QLabel(text, acts);
                sentence->setTextFormat(Qt::PlainText);
                sentence->setWordWrap(true);
                sentence->setAttribute(Qt::WA_TranslucentBackground);
                row->addWidget(sentence, 1);
                av->addLayout(row);
            }
            pv->addWidget(acts, 1);
            gv->addWidget(person);
        }
        FDescriptionsLayout->addWidget(group);
    }
    FDescriptionsLayout->addStretch(1);
}

QStringList TfrmSSCalcCompare::DescriptionTitles() const
{
    QStringList titles;
    for (QGroupBox* g : FDescriptions->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        titles << g->property("TagName").toString();
    return titles;
}

void TfrmSSCalcCompare::HoverLegend(const QPointF& aPos)
{
    if (FShownType == sscdtCompareIncomeYears || !FChart->legend->visible()) {
        RestoreHighlight();
        return;
    }
    int over = -1;
    for (int i = 0; i < FChart->legend->itemCount(); ++i)
        if (FChart->legend->item(i)->rect().contains(aPos.toPoint())) {
            over = i;
            break;
        }
    if (over == FAntClickedIndex)
        return;
    RestoreHighlight();
    auto* entry = over >= 0 ? qobject_cast<QCPPlottableLegendItem*>(FChart->legend->item(over)) : nullptr;
    auto* line = entry ? qobject_cast<QCPGraph*>(entry->plottable()) : nullptr;
    if (!line)
        return;
    QPen pen = line->pen();
    FSavedColor = pen.color();
    pen.setColor(QColor(255, 165, 0));
    line->setPen(pen);
    FAntClickedIndex = over;
    FChart->replot();
}

void TfrmSSCalcCompare::RestoreHighlight()
{
    if (FAntClickedIndex < 0)
        return;
    for (int i = 0; i < FChart->graphCount(); ++i) {
        QPen pen = FChart->graph(i)->pen();
        if (pen.color() == QColor(255, 165, 0)) {
            pen.setColor(FSavedColor);
            FChart->graph(i)->setPen(pen);
        }
    }
    FAntClickedIndex = -1;
    FChart->replot();
}

Qt::PenStyle TfrmSSCalcCompare::SeriesPenStyle(int aIndex)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    return styles[aIndex % 5];
}

QString TfrmSSCalcCompare::LeftAxisTitle(TSSCompareChartDisplayType aType, TSSCompareIncomeMethod aMethod, TSSLeftAxisType aVert)
{
    switch (aType) {
    case sscdtCompareIncomeYears: return QStringLiteral("Total Lifetime Income");
    case sscdtTotalTimeValue:
        return aMethod == sscaTimeValueMoney ? QStringLiteral("Total Income in Today's Dollars") : QStringLiteral("Equivalent Investment Today");
    case sscdtAccumIncome: return QStringLiteral("Total Accumulated Income");
    case sscdtCompareCashFlow: return aVert == sslatAnnual ? QStringLiteral("Annual Income") : QStringLiteral("Average Monthly Income");
    }
    return QStringLiteral("Unassigned");
}

QColor TfrmSSCalcCompare::SchemeColor(int aIndex) const
{
    const TReportsSetup& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    TReportDefColorArray colors = reports.ReportDefs.GetPrimaryColorArray(5);
    if (colors.size() < 2)
        colors = TReportDefs().GetPrimaryColorArray(5);
    if (colors.isEmpty())
        return QColor(Qt::darkGreen);
    return ToQColor(static_cast<TColor>(colors[aIndex % colors.size()]));
}

void TfrmSSCalcCompare::DrawChart(TSSCompareChartDisplayType aType, const TSSScenarios& aScenarios)
{
    FShownType = aType;
    FAntClickedIndex = -1;
    FChart->clearPlottables();
    FChart->clearItems();
    FChart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
    if (aType == sscdtCompareIncomeYears || aType == sscdtTotalTimeValue) {
        auto ticker = QSharedPointer<QCPAxisTickerText>::create();
        double lowest = 0, highest = 0;
        int k = 0;
        for (int i = 0; i < aScenarios.Count(); ++i) {
            TSSScenario& s = aScenarios.Items(i);
            if (s.ID < 0)
                continue;
            const double value = aType == sscdtTotalTimeValue ? s.TimeValueOfMoney() : s.LifetimeIncome();
            auto* bar = new QCPBars(FChart->xAxis, FChart->yAxis);
            bar->setName(s.TagName);
            bar->setPen(Qt::NoPen);
            bar->setBrush(SchemeColor(k));
            bar->setWidthType(QCPBars::wtPlotCoords);
            bar->setWidth(0.7);
            bar->addData(k + 1, value);
            ticker->addTick(k + 1, s.WrappedTagName());
            lowest = k == 0 ? value : std::min(lowest, value);
            highest = std::max(highest, value);
            ++k;
        }
        FChart->xAxis->setTicker(ticker);
        FChart->xAxis->setRange(0.3, k + 0.7);
        FChart->yAxis->setRange(0.95 * lowest, highest);
        FChart->xAxis->setLabel(QStringLiteral("\nScenarios"));
        FChart->legend->setVisible(k > 0);
    } else {
        // Years run over the list given, to its latest end.
        int first = 0, last = 0;
        if (aScenarios.Count() > 0) {
            first = DateTime::YearOf(aScenarios.IncomeStartDate());
            last = DateTime::YearOf(aScenarios.IncomeEndDate());
        }
        const bool vary = FOptions.CashFlowLineType == sscfcltAlways || (FOptions.CashFlowLineType == sscfcltPrinting && FPrinting);
        int k = 0;
        auto ticker = QSharedPointer<QCPAxisTickerText>::create();
        for (int i = 0; i < aScenarios.Count(); ++i) {
            TSSScenario& s = aScenarios.Items(i);
            if (s.ID < 0)
                continue;
            QCPGraph* g = FChart->addGraph();
            g->setName(s.TagName);
            QPen pen(SchemeColor(k), 3);
            pen.setStyle(vary ? SeriesPenStyle(FChart->graphCount() - 1) : Qt::SolidLine);
            g->setPen(pen);
            double running = 0;
            for (int y = first; y <= last; ++y) {
                const double income = s.IncomeForYear(y);
                running += income;
                const double value = aType == sscdtAccumIncome ? running
                                     : FOptions.ChartVertAxis == sslatAnnual ? income : s.AvgMonthlyIncome(y);
                g->addData(y, value > 0 ? value : std::numeric_limits<double>::quiet_NaN());
                if (k == 0) {
                    QString label = QString::number(y);
                    if (FOptions.ChartHorzAxis == batAges) {
                        const TDateTime d = DateTime::EncodeDate(y, 12, 30);
                        label = QString::number(static_cast<int>(CalculateAge(FData->Client().DOB(), d)));
                        if (s.HasSpouse())
                            label += QLatin1Char('/') + QString::number(static_cast<int>(CalculateAge(FData->Spouse().DOB(), d)));
                    }
                    if ((y - first) % std::max(1, (last - first + 1) / 15) == 0)
                        ticker->addTick(y, label);
                }
            }
            ++k;
        }
        FChart->xAxis->setTicker(ticker);
        FChart->xAxis->setRange(first - 0.5, last + 0.5);
        FChart->rescaleAxes(true);
        FChart->xAxis->setRange(first - 0.5, last + 0.5);
        FChart->yAxis->setRangeLower(0);
        FChart->yAxis->setRangeUpper(FChart->yAxis->range().upper * 1.05 + 1);
        FChart->xAxis->setLabel(GetAxisTitle(FOptions.ChartHorzAxis));
        FChart->legend->setVisible(k > 1);
    }
    FChart->yAxis->setLabel(LeftAxisTitle(aType, FData->CalcAnalysis, FOptions.ChartVertAxis));
    // The lines run high from the left; the lower right stays clear for the legend.
    FChart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
    FChart->replot();
}

bool TfrmSSCalcCompare::GetGraphic(const QString& aImageName, const QSize& aSize, QPicture& aPicture, const TSSScenarios* aScenarios, int)
{
    TSSCompareChartDisplayType type;
    if (aImageName.compare(QStringLiteral("dbimgSSCompareCashFlow"), Qt::CaseInsensitive) == 0)
        type = rbtnAccumIncome->isChecked() ? sscdtAccumIncome : sscdtCompareCashFlow;
    else if (aImageName.compare(QStringLiteral("dbimgSSCompareIncomes"), Qt::CaseInsensitive) == 0)
        type = sscdtCompareIncomeYears;
    else
        return false;
    FPrinting = true;
    TChartConfig::ConfigureChartColors(cctPrinting, *FChart);
    DrawChart(type, aScenarios ? *aScenarios : FCalcs->SavedScenarios());
    DrawChartToPicture(*FChart, aSize, aPicture);
    FPrinting = false;
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    DrawChart(FOptions.ChartType, FCalcs->SavedScenarios());
    return true;
}

void TfrmSSCalcCompare::GetCapture(TCaptureList& aCap) { aCap.append({this, QStringLiteral("Vantrell Social Security Compare")}); }

void TfrmSSCalcCompare::SkinChanged() { TChartConfig::ConfigureChartColors(cctDisplay, *FChart); }
