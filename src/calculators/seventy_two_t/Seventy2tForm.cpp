#include "calculators/seventy_two_t/Seventy2tForm.h"
#include "calculators/seventy_two_t/Seventy2Setup.h"

#include "calculators/seventy_two_t/Seventy2RateService.h"

#include "calculators/seventy_two_t/Seventy2Calc.h"
#include "calculators/seventy_two_t/Seventy2DM.h"
#include "calculators/seventy_two_t/Seventy2Rates.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/ReportCatalogue.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

constexpr int UpdateDelayMs = 50;
const QString ChartGraphic = QStringLiteral("img72tChart");

QLabel* Seventy2Value(QWidget* aParent, const char* aName)
{
    auto* l = new QLabel(aParent);
    l->setObjectName(QString::fromLatin1(aName));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    return l;
}

QString Seventy2Dollars(Currency aValue) { return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(aValue.ToDouble(), QStringLiteral("$"), 2); }

T72tClientSource Seventy2MasterSource()
{
    T72tClientSource s;
    s.DB = &DBAccess();
    s.ClientID = [] { return dmMaster().ClientID(); };
    // Without a date of birth the window shows the fallback day, and only a
    // date the adviser enters, that day too, goes into the client's record.
    s.ReadDOB = [] { return ClientBirthDateOrFallback(csClient); };
    s.ReadStoredDOB = [] { return ClientBirthDate(csClient); };
    s.WriteDOB = [](TDateTime aDOB) { SetClientBirthDate(aDOB); };
    return s;
}

std::function<double()> StoredDOBReader(const T72tClientSource& aSource)
{
    return aSource.ReadStoredDOB ? aSource.ReadStoredDOB : aSource.ReadDOB;
}

} // namespace

TfrmChild72t::TRateDownloader& TfrmChild72t::RateDownloader()
{
    static TRateDownloader downloader;
    return downloader;
}

TfrmChild72t::TMessageHook& TfrmChild72t::MessageHook()
{
    static TMessageHook hook = [](const QString& aCaption, const QString& aText) {
        QMessageBox::critical(nullptr, aCaption, aText);
    };
    return hook;
}

TfrmChild72t::TfrmChild72t(QWidget* aOwner, const T72tClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : Seventy2MasterSource()),
      FClientDOB(StoredDOBReader(FSource), FSource.WriteDOB), F72Setup(Config().Get<T72tSetup>(QStringLiteral("72t"))),
      Fdm72t(std::make_unique<Tdm72t>(*FSource.DB, F72Setup)), FSeventy2Calc(std::make_unique<TSeventy2Calc>())
{
    setObjectName(QStringLiteral("TfrmChild72t"));
    setWindowTitle(ClassInfo().Name);
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(UpdateDelayMs);
    connect(FUpdateTimer, &QTimer::timeout, this, [this] { UpdateDisplay(); });

    setProperty("HelpContext", HelpContext);
    QVBoxLayout* v = CalcBodyLayout(Body());
    auto* top = new QWidget(Body());
    top->setObjectName(QStringLiteral("pnlInputs"));
    top->setProperty("HelpContext", InputHelpContext);
    BuildInputs(top);
    v->addWidget(top);

    FPages = new QTabWidget(Body());
    FPages->setObjectName(QStringLiteral("pc72t"));
    FChart = new QCustomPlot(FPages);
    FChart->setObjectName(QStringLiteral("chrt72t"));
    FPages->addTab(FChart, QStringLiteral("Chart"));
    auto* history = new QWidget(FPages);
    auto* hv = new QVBoxLayout(history);
    auto* options = new QHBoxLayout;
    FAllYears = new QCheckBox(QStringLiteral("Show Rates for All Years"), history);
    FAllYears->setObjectName(QStringLiteral("chkShowAllYears"));
    FChartYears = new QSpinBox(history);
    FChartYears->setObjectName(QStringLiteral("edtChartYears"));
    FChartYears->setRange(1, 50);
    options->addWidget(FAllYears);
    options->addSpacing(20);
    options->addWidget(new QLabel(QStringLiteral("Show Rates for Last \"X\" Years:"), history));
    options->addWidget(FChartYears);
    options->addStretch();
    hv->addLayout(options);
    FHistoryChart = new QCustomPlot(history);
    FHistoryChart->setObjectName(QStringLiteral("chr72tHistoricRates"));
    hv->addWidget(FHistoryChart, 1);
    FPages->addTab(history, QStringLiteral("Historical Rates"));
    v->addWidget(FPages, 1);

    FAllYears->setChecked(F72Setup.HistoryChartShowAllYears);
    FChartYears->setValue(F72Setup.HistoryChartYears);
    connect(FAllYears, &QCheckBox::toggled, this, [this] { UpdateRateHistory(); });
    connect(FChartYears, &QSpinBox::editingFinished, this, [this] { UpdateRateHistory(); });

    auto* bars = new QCPBars(FChart->yAxis, FChart->xAxis);
    bars->setName(QStringLiteral("srsValues"));
    bars->setBrush(QColor(0, 128, 0));
    bars->setPen(Qt::NoPen);
    FChart->xAxis->setNumberFormat(QStringLiteral("gbc"));
    auto* line = FHistoryChart->addGraph();
    line->setPen(QPen(QColor(0, 0, 128), 2));
    line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
    FHistoryChart->yAxis->setLabel(QStringLiteral("Rate (%)"));
    auto dates = QSharedPointer<QCPAxisTickerDateTime>::create();
    dates->setDateTimeFormat(QStringLiteral("MMMM\nyyyy"));
    FHistoryChart->xAxis->setTicker(dates);
}

TfrmChild72t::~TfrmChild72t()
{
    F72Setup.HistoryChartShowAllYears = FAllYears->isChecked();
    F72Setup.HistoryChartYears = FChartYears->value();
}

const TCalculateFormClassInfo& TfrmChild72t::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChild72t");
        c.Name = QStringLiteral("72(t)");
        c.ShortName = QStringLiteral("72(t)");
        c.KeyTip = QStringLiteral("7");
        c.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_7);
        c.Description = QStringLiteral(
            "Calculate allowable pre-59\u00bd distributions without penalty from a qualified plan.");
        c.ResourceName = QStringLiteral("72T");
        c.CalculatorOrder = 1000;
        c.CalcType = tct72t;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChild72t(aOwner); };
        return c;
    }();
    return info;
}

void TfrmChild72t::BuildInputs(QWidget* aParent)
{
    auto* h = new QHBoxLayout(aParent);
    auto* inputs = new QGroupBox(QStringLiteral("Inputs"), aParent);
    auto* form = new QFormLayout(inputs);
    FDOB = CalcDateEditor(inputs, "edtDOB", 120, 0);
    FDOBEntered.Watch(*FDOB);
    form->addRow(QStringLiteral("Date of Birth"), FDOB);

    auto* rateRow = new QHBoxLayout;
    FIntRate = new QDoubleSpinBox(inputs);
    FIntRate->setObjectName(QStringLiteral("edtIntRate"));
    FIntRate->setRange(0, 12);
    FIntRate->setDecimals(2);
    FIntRate->setSuffix(QStringLiteral(" %"));
    FIntRate->setKeyboardTracking(false);
    FGetRate = new QPushButton(QStringLiteral("Get Current Rate"), inputs);
    FGetRate->setObjectName(QStringLiteral("btnGetRate"));
    rateRow->addWidget(FIntRate);
    rateRow->addWidget(FGetRate);
    form->addRow(QStringLiteral("IRS Interest Rate"), rateRow);

    auto* method = new QGroupBox(QStringLiteral("Calculation Method"), inputs);
    auto* mv = new QVBoxLayout(method);
    FIncome = new QRadioButton(QStringLiteral("Known Balance, Calculate Income"), method);
    FIncome->setObjectName(QStringLiteral("rbCalcIncome"));
    FBalance = new QRadioButton(QStringLiteral("Required Income, Calculate Balance"), method);
    FBalance->setObjectName(QStringLiteral("rbCalcBalance"));
    FIncome->setChecked(true);
    mv->addWidget(FIncome);
    mv->addWidget(FBalance);
    form->addRow(method);

    FActValue = CalcMoneyEditor(inputs, "edtActValue", 99999999, 2);
    FDistValue = CalcMoneyEditor(inputs, "edtDistValue", 99999999, 2);
    FIncomeRequired = CalcMoneyEditor(inputs, "edtIncomeRequired", 9999999, 2);
    FActValueLabel = new QLabel(QStringLiteral("Current Account Value"), inputs);
    FDistValueLabel = new QLabel(QStringLiteral("Amount to be Distributed"), inputs);
    FIncomeLabel = new QLabel(QStringLiteral("Enter Annual Income Required"), inputs);
    form->addRow(FActValueLabel, FActValue);
    form->addRow(FDistValueLabel, FDistValue);
    form->addRow(FIncomeLabel, FIncomeRequired);
    h->addWidget(inputs);

    auto* calcs = new QGroupBox(QStringLiteral("Calculations"), aParent);
    auto* cf = new QFormLayout(calcs);
    FCalcsHeader = new QLabel(calcs);
    FCalcsHeader->setObjectName(QStringLiteral("lblCalcsHeader"));
    QFont bold = FCalcsHeader->font();
    bold.setBold(true);
    FCalcsHeader->setFont(bold);
    cf->addRow(FCalcsHeader);
    FAnnuityFactor = Seventy2Value(calcs, "lblAnnuityFactor");
    FLifeExpect = Seventy2Value(calcs, "lblLifeExpect");
    FAnnuitize = Seventy2Value(calcs, "lblAnnuitize");
    FAmortize = Seventy2Value(calcs, "lblAmortize");
    FDivLife = Seventy2Value(calcs, "lblDivLife");
    cf->addRow(QStringLiteral("Annuity Factor"), FAnnuityFactor);
    cf->addRow(QStringLiteral("Life Expectancy"), FLifeExpect);
    cf->addRow(QStringLiteral("Annuitization"), FAnnuitize);
    cf->addRow(QStringLiteral("Amortization"), FAmortize);
    cf->addRow(QStringLiteral("Divided by Life Expectancy"), FDivLife);
    FRateNote = new QLabel(calcs);
    FRateNote->setObjectName(QStringLiteral("lblRateNote"));
    FRateNote->setWordWrap(true);
    cf->addRow(FRateNote);
    FLink = new QLabel(QStringLiteral("<a href=\"#\">Link to Applicable Interest Rate Calculations on Payout</a>"), calcs);
    FLink->setObjectName(QStringLiteral("lnkRates"));
    FLink->setToolTip(QStringLiteral("Link to ") + F72Setup.Link);
    cf->addRow(FLink);
    h->addWidget(calcs, 1);

    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{FDOB, FIntRate, FActValue, FDistValue, FIncomeRequired})
        connect(e, &QAbstractSpinBox::editingFinished, this, [this] { EditorLeft(); });
    connect(FIncome, &QRadioButton::toggled, this, [this] { MethodClicked(); });
    connect(FGetRate, &QPushButton::clicked, this, [this] { FetchCurrentRate(); });
    connect(FLink, &QLabel::linkActivated, this, [this] { OpenLink(); });
}

void TfrmChild72t::EditorLeft()
{
    if (FLoading)
        return;
    TCalcClientRow& row = Fdm72t->Row();
    bool changed = false;
    const TDateTime dob = DateTime::FromQDate(FDOB->date());
    if (FSource.ReadDOB && FSource.WriteDOB
        && BirthDateToStore(dob, std::trunc(StoredDOBReader(FSource)()), std::trunc(FSource.ReadDOB()),
                            FDOBEntered.Entered())) {
        FSource.WriteDOB(dob);
        changed = true;
    }
    changed |= row.SetValue(QStringLiteral("INTRATE"), FIntRate->value());
    if (row.SetValue(QStringLiteral("ACTVALUE"), FActValue->value())) {
        // A new account value is, by default, the amount to distribute.
        const QSignalBlocker block(FDistValue);
        FDistValue->setValue(FActValue->value());
        changed = true;
    }
    changed |= row.SetValue(QStringLiteral("DISTVALUE"), FDistValue->value());
    changed |= row.SetValue(QStringLiteral("REQUIRED_INCOME"), FIncomeRequired->value());
    if (changed)
        FUpdateTimer->start();
}

void TfrmChild72t::MethodClicked()
{
    if (FLoading)
        return;
    Fdm72t->SetCalcMethod(FBalance->isChecked() ? T72tCalcMethod::s2tcmCalcBalance : T72tCalcMethod::s2tcmCalcIncome);
    UpdateDisplay();
}

void TfrmChild72t::AssignCalcInputs()
{
    const TCalcClientRow& row = Fdm72t->Row();
    FSeventy2Calc->SetDOB(FSource.ReadDOB ? std::trunc(FSource.ReadDOB()) : 0);
    FSeventy2Calc->SetIntRate(row.Float(QStringLiteral("INTRATE")));
    FSeventy2Calc->SetCalcMethod(Fdm72t->CalcMethod());
    if (Fdm72t->CalcMethod() == T72tCalcMethod::s2tcmCalcBalance) {
        FSeventy2Calc->SetIncomeRequired(row.Float(QStringLiteral("REQUIRED_INCOME")));
    } else {
        FSeventy2Calc->SetActValue(Currency(row.Float(QStringLiteral("ACTVALUE"))));
        FSeventy2Calc->SetDistAmount(Currency(row.Float(QStringLiteral("DISTVALUE"))));
    }
}

void TfrmChild72t::UpdateDisplay()
{
    FUpdateTimer->stop();
    AssignCalcInputs();
    const bool balance = Fdm72t->CalcMethod() == T72tCalcMethod::s2tcmCalcBalance;
    const TCalcClientRow& row = Fdm72t->Row();
    for (QWidget* w : std::initializer_list<QWidget*>{FActValue, FActValueLabel, FDistValue, FDistValueLabel})
        w->setVisible(!balance);
    FIncomeRequired->setVisible(balance);
    FIncomeLabel->setVisible(balance);
    const QSignalBlocker b1(FActValue), b2(FDistValue), b3(FIncomeRequired), b4(FIntRate), b5(FDOB);
    FActValue->setValue(row.Float(QStringLiteral("ACTVALUE")));
    FDistValue->setValue(row.Float(QStringLiteral("DISTVALUE")));
    FIncomeRequired->setValue(row.Float(QStringLiteral("REQUIRED_INCOME")));
    FIntRate->setValue(row.Float(QStringLiteral("INTRATE")));
    if (FSource.ReadDOB)
        FDOB->setDate(DateTime::ToQDate(FSource.ReadDOB()));

    const QString header = balance ? QStringLiteral("Required Balance for Income")
                                   : QStringLiteral("Required Annual Distributions");
    FCalcsHeader->setText(header);
    const Currency divLife = FSeventy2Calc->DistByLifeExpect();
    const Currency amortized = FSeventy2Calc->DistAmortized();
    const Currency annuitized = FSeventy2Calc->DistAnnuitized();
    FAnnuityFactor->setText(QString::number(FSeventy2Calc->AnnuityRate(), 'f', 4));
    FLifeExpect->setText(QString::number(FSeventy2Calc->LifeExpect(), 'f', 2));
    FAnnuitize->setText(Seventy2Dollars(annuitized));
    FAmortize->setText(Seventy2Dollars(amortized));
    FDivLife->setText(Seventy2Dollars(divLife));

    TDateTime when = 0;
    const double allowed = F72Setup.Rates.GetCurrentRate(when);
    FRateNote->setText(allowed < 0
                           ? QStringLiteral("The published rates of the two months before this one are not in the "
                                            "rate list; a rate of up to 5.00% is always allowed.")
                           : QStringLiteral("Highest rate allowed for a series starting this month: %1% (the greater "
                                            "of 5% and 120% of the federal mid-term rate of the two months before).")
                                 .arg(QString::number(allowed, 'f', 2)));

    auto* bars = qobject_cast<QCPBars*>(FChart->plottable(0));
    QVector<double> keys{1, 2, 3};
    QVector<double> values{divLife.ToDouble(), amortized.ToDouble(), annuitized.ToDouble()};
    bars->setData(keys, values);
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    ticker->addTick(1, QStringLiteral("Divided\nby Life\nExpectancy"));
    ticker->addTick(2, QStringLiteral("Amortized"));
    ticker->addTick(3, QStringLiteral("Annuitized"));
    FChart->yAxis->setTicker(ticker);
    FChart->yAxis->setRange(0.4, 3.6);
    FChart->xAxis->setLabel(header);
    FChart->xAxis->setRange(0, std::max(1.0, *std::max_element(values.begin(), values.end()) * 1.15));
    FChart->replot();
    UpdateRateHistory();
    DoPrintStatusChanged();
}

void TfrmChild72t::UpdateRateHistory()
{
    const T72Rates& rates = F72Setup.Rates;
    FPages->setTabEnabled(1, rates.Count() > 0);
    FChartYears->setEnabled(!FAllYears->isChecked());
    TDateTime cutOff = -1;
    if (!FAllYears->isChecked() && rates.Count() > 0)
        cutOff = std::trunc(DateTime::IncMonth(rates[rates.Count() - 1].Date(), -12 * FChartYears->value()));
    QVector<double> keys, values;
    for (int i = 0; i < rates.Count(); ++i)
        if (rates[i].Date() >= cutOff) {
            keys << QCPAxisTickerDateTime::dateTimeToKey(DateTime::ToQDate(rates[i].Date()).startOfDay());
            values << rates[i].Value();
        }
    FHistoryChart->graph(0)->setData(keys, values);
    FHistoryChart->rescaleAxes();
    FHistoryChart->yAxis->setRangeLower(0);
    FHistoryChart->replot();
}

// A date of birth typed here changes the client's own record: that too asks
// before the window closes.
bool TfrmChild72t::GetDataChanged() const { return Fdm72t->DataChanged() || FClientDOB.Changed(); }

void TfrmChild72t::ClearDataChangeFlag()
{
    Fdm72t->Row().ClearChanged();
    FClientDOB.Remember();
    FDOBEntered.Forget();
}

bool TfrmChild72t::LoadClient()
{
    FLoading = true;
    try {
        Fdm72t->LoadClient(FSource.ClientID ? FSource.ClientID() : 0);
        (Fdm72t->CalcMethod() == T72tCalcMethod::s2tcmCalcBalance ? FBalance : FIncome)->setChecked(true);
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    FClientDOB.Remember();
    FDOBEntered.Forget();
    UpdateDisplay();
    FDOB->setFocus();
    return true;
}

bool TfrmChild72t::SaveClient()
{
    EditorLeft();
    Fdm72t->SaveClient();
    FClientDOB.Remember();
    return true;
}

void TfrmChild72t::CancelDataChanges()
{
    Fdm72t->Row().CancelChanges();
    FClientDOB.Restore();
    FDOBEntered.Forget();
    UpdateDisplay();
}

bool TfrmChild72t::DownloadRates()
{
    QString error;
    std::vector<T72Rate> rates;
    if (!RateDownloader()) {
        error = QStringLiteral("No rate service is configured.");
    } else if (RateDownloader()(rates, error)) {
        const QStringList problems = F72Setup.Rates.AcceptDownloaded(rates);
        if (!problems.isEmpty())
            MessageHook()(QStringLiteral("Rate List"), problems.join(QLatin1Char('\n')));
        return true;
    }
    MessageHook()(QStringLiteral("Rate Service"),
                  QStringLiteral("The published rates could not be downloaded: %1\nThe rate list was left as it was; "
                                 "the interest rate can still be typed in.")
                      .arg(error));
    return false;
}

void TfrmChild72t::FetchCurrentRate()
{
    TDateTime when = 0;
    double rate = F72Setup.Rates.GetCurrentRate(when);
    if (rate < 0 && DownloadRates())
        rate = F72Setup.Rates.GetCurrentRate(when);
    if (rate < 0) {
        // IRS Notice 2022-6: a rate of up to 5 % is reasonable whatever the
        // published rates of the two months before.
        rate = T72Rates::FloorRate;
        MessageHook()(QStringLiteral("Rate not Found"),
                      QStringLiteral("The published rates for the two months before %1 are not in the rate list. "
                                     "IRS Notice 2022-6 always allows an interest rate of up to 5%, so 5.00% is used.")
                          .arg(QLocale(QLocale::English).toString(DateTime::ToQDate(Clock::Today()),
                                                                  QStringLiteral("MMMM, yyyy"))));
    }
    Fdm72t->Row().SetValue(QStringLiteral("INTRATE"), rate);
    FUpdateTimer->start();
}

bool TfrmChild72t::OpenLink()
{
    const QUrl url(F72Setup.Link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        MessageHook()(QStringLiteral("Link"),
                      QStringLiteral("The address \"%1\" is not an https address and was not opened.").arg(F72Setup.Link));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void TfrmChild72t::GetReportInfo(TZARQCalculatorReports& aReports) { aReports.Add(this, GetReportType(), QStringLiteral("72(t)")); }

TZARQReportEnabled TfrmChild72t::GetEnableReport(const QString& aReportType, const QString&, QString&, const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmChild72t::PreparePrint()
{
    EditorLeft();
    AssignCalcInputs();
    Fdm72t->PreparePrint(FSource.ReadDOB ? FSource.ReadDOB() : 0, *FSeventy2Calc);
    return true;
}

void TfrmChild72t::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        if (g.BaseName().compare(ChartGraphic, Qt::CaseInsensitive) != 0)
            continue;
        const QSize size = g.Rect.size().isEmpty() ? QSize(900, 400) : g.Rect.size();
        DrawChartToPicture(*FChart, size, g.Metafile);
    }
}

void TfrmChild72t::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks&) { Fdm72t->AddPipelines(aPipelines); }

void Register72tCalculator()
{
    Register72tSetup();
    if (!FindSetupFormClass(Tfrm72tSetup::ClassName()))
        RegisterSetupForm<Tfrm72tSetup>();
    if (!TfrmChild72t::RateDownloader())
        TfrmChild72t::RateDownloader() = DownloadSeventy2Rates;
    CalcFormClassList().AddOnce(&TfrmChild72t::ClassInfo());
}
