#include "calculators/rmd/RMDCalculatorForm.h"

#include "calculators/rmd/RMDDM.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/RMDAccount.h"
#include "model/tax/rmd/RMDCalc.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ReportCatalogue.h"
#include "platform/report/ReportDates.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

double RMDWholeDollars(double aValue) { return std::trunc(aValue); }

TRMDClientSource RMDMasterSource()
{
    TRMDClientSource s;
    s.DB = &DBAccess();
    s.ClientID = [] { return dmMaster().ClientID(); };
    s.ReadDOB = [] { return ClientBirthDate(csClient); };
    s.WriteDOB = [](double aDOB) { SetClientBirthDate(aDOB); };
    s.RetireAge = [] { return dmMaster().GetPersonRetireAge(csClient); };
    s.SpouseDOB = [] { return ClientBirthDate(csSpouse); };
    return s;
}

// A person without a date of birth is calculated as born on the fallback day.
TDateTime RMDShownDOB(const std::function<double()>& aRead)
{
    return BirthDateOrFallback(aRead ? std::trunc(aRead()) : NoBirthDate);
}

const char* const RMDGridColumns[] = {"Owner", "Year", "Client's Age", "Beneficiary's Age", "BOY Balance",
                                   "Annual Deposit", "RMD", "RMD Factor", "Interest Earned", "End of Year Balance",
                                   "Distribution", "EOY Balance"};
enum { colOwner, colYear, colClientAge, colBeneAge, colBOY, colDeposit, colRMD, colFactor, colInterest, colEOY,
       colCompareDist, colCompareEOY, colCount };

} // namespace

TfrmRMDCalculator::TfrmRMDCalculator(QWidget* aOwner, const TRMDClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : RMDMasterSource()),
      FClientDOB(FSource.ReadDOB, FSource.WriteDOB), FRMDConfig(Config().Get<TRMDSetup>(QStringLiteral("RMD"))), FRMDAccount(std::make_unique<TRMDAccount>())
{
    setObjectName(QStringLiteral("TfrmRMDCalculator"));
    setWindowTitle(ClassInfo().Name);
    setProperty("HelpContext", HelpContext);
    FdmRMD = std::make_unique<TdmRMD>(*FSource.DB, *FRMDAccount, FRMDConfig);
    BuildLayout();
    FCalendarYears->setChecked(FRMDConfig.YearType != rytSequential);
    FSequentialYears->setChecked(FRMDConfig.YearType == rytSequential);
    FFractionalAges->setChecked(FRMDConfig.ShowFactionalAges);
    FLoading = 0;
}

TfrmRMDCalculator::~TfrmRMDCalculator() = default;

const TCalculateFormClassInfo& TfrmRMDCalculator::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmRMDCalculator");
        c.Name = QStringLiteral("Required Minimum Distribution");
        c.ShortName = QStringLiteral("RMD");
        c.KeyTip = QStringLiteral("RM");
        c.Description = QStringLiteral("Calculate the required minimum distribution (RMD) for a retirement account for "
                                       "the current year and future years.");
        c.ResourceName = QStringLiteral("RMD");
        c.CalculatorOrder = 1100;
        c.CalcType = tctRMD;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmRMDCalculator(aOwner); };
        return c;
    }();
    return info;
}

void TfrmRMDCalculator::BuildLayout()
{
    QVBoxLayout* v = CalcBodyLayout(Body());
    auto* split = new QHBoxLayout;
    v->addLayout(split, 1);
    auto* scroll = new QScrollArea(Body());
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(430);
    auto* inputs = new QWidget(scroll);
    auto* iv = new QVBoxLayout(inputs);
    scroll->setWidget(inputs);
    split->addWidget(scroll);

    auto* client = new QGroupBox(QStringLiteral("Client"), inputs);
    client->setObjectName(QStringLiteral("grpClient"));
    auto* cf = new QFormLayout(client);
    FDOB = CalcDateEditor(client, "edtDOB", 120, 0);
    FDOBEntered.Watch(*FDOB);
    cf->addRow(QStringLiteral("Client's DOB"), FDOB);
    FLifeExpect = new QDoubleSpinBox(client);
    FLifeExpect->setObjectName(QStringLiteral("edtLifeExpectancy"));
    FLifeExpect->setRange(0, 100);
    FLifeExpect->setDecimals(2);
    FLifeExpect->setKeyboardTracking(false);
    auto* lifeRow = new QHBoxLayout;
    auto* lifeRefresh = new QPushButton(QStringLiteral("Calculate"), client);
    lifeRefresh->setObjectName(QStringLiteral("btnLifeExpectancy"));
    lifeRow->addWidget(FLifeExpect);
    lifeRow->addWidget(lifeRefresh);
    cf->addRow(QStringLiteral("Life Expectancy (years)"), lifeRow);
    FRetireAge = CalcWholeEditor(client, "edtRetireAge", 50, 75);
    cf->addRow(QStringLiteral("Retirement Age"), FRetireAge);
    FHasBene = CalcCheckBox(client, "chkHasBene", QStringLiteral("Has Beneficiary"));
    cf->addRow(FHasBene);
    iv->addWidget(client);

    FBeneGroup = new QGroupBox(QStringLiteral("Beneficiary"), inputs);
    FBeneGroup->setObjectName(QStringLiteral("grpBeneficiary"));
    auto* bf = new QFormLayout(FBeneGroup);
    FBenesDOB = CalcDateEditor(FBeneGroup, "edtBenesDOB", 120, 0);
    bf->addRow(QStringLiteral("Beneficiary's DOB"), FBenesDOB);
    FBeneIsSpouse = CalcCheckBox(FBeneGroup, "chkBeneIsSpouse", QStringLiteral("Beneficiary is Spouse"));
    bf->addRow(FBeneIsSpouse);
    FShowBeneDist = CalcCheckBox(FBeneGroup, "chkShowBeneDist", QStringLiteral("Show Beneficiary\u2019s RMD Values"));
    bf->addRow(FShowBeneDist);
    FBeneLifeExpect = new QDoubleSpinBox(FBeneGroup);
    FBeneLifeExpect->setObjectName(QStringLiteral("edtBeneLifeExpectancy"));
    FBeneLifeExpect->setRange(0, 100);
    FBeneLifeExpect->setDecimals(2);
    FBeneLifeExpect->setKeyboardTracking(false);
    auto* beneRow = new QHBoxLayout;
    auto* beneRefresh = new QPushButton(QStringLiteral("Calculate"), FBeneGroup);
    beneRefresh->setObjectName(QStringLiteral("btnBeneLifeExpectancy"));
    beneRow->addWidget(FBeneLifeExpect);
    beneRow->addWidget(beneRefresh);
    bf->addRow(QStringLiteral("Beneficiary's Life Expectancy (years)"), beneRow);
    iv->addWidget(FBeneGroup);

    auto* account = new QGroupBox(QStringLiteral("Account Information"), inputs);
    account->setObjectName(QStringLiteral("grpAccount"));
    auto* af = new QFormLayout(account);
    FIs403b = CalcCheckBox(account, "chkIs403b", QStringLiteral("Account is a 403(b) Qualified Plan"));
    af->addRow(FIs403b);
    FDec1986 = CalcMoneyEditor(account, "edtDec311986Balance", 999999999, 0);
    af->addRow(QStringLiteral("Account Balance as of 12/31/1986"), FDec1986);
    FActValue = CalcMoneyEditor(account, "edtActValue", 999999999, 0);
    FActValueLabel = new QLabel(QStringLiteral("Balances as of 12/31/%1").arg(Clock::CurrentYear() - 1), account);
    af->addRow(FActValueLabel, FActValue);
    FYTD = CalcMoneyEditor(account, "edtYTDDistributions", 999999999, 0);
    af->addRow(QStringLiteral("Total Year to Date Distributions"), FYTD);
    FDepPerYear = CalcWholeEditor(account, "edtDepPerYear", 1, 99);
    af->addRow(QStringLiteral("Deposits per Year (until reaching RMD age)"), FDepPerYear);
    FDepValue = CalcMoneyEditor(account, "edtDepValue", 999999.99, 2);
    af->addRow(QStringLiteral("Deposit Value"), FDepValue);
    FPreRate = CalcNumberEditor(account, "edtPreRetireRate", 12, 4, QStringLiteral(" %"));
    af->addRow(QStringLiteral("Pre-Retirement Interest Rate"), FPreRate);
    FPostRate = CalcNumberEditor(account, "edtPostRetireRate", 12, 4, QStringLiteral(" %"));
    af->addRow(QStringLiteral("Retirement Rate of Return"), FPostRate);
    FIncMethod = new QComboBox(account);
    FIncMethod->setObjectName(QStringLiteral("cbIncMethod"));
    FIncMethod->addItems({QStringLiteral("None"), QStringLiteral("Annually by %"), QStringLiteral("Annually by $")});
    af->addRow(QStringLiteral("Deposit Increase Method"), FIncMethod);
    FIncValue = new QDoubleSpinBox(account);
    FIncValue->setObjectName(QStringLiteral("edtIncValue"));
    FIncValue->setKeyboardTracking(false);
    af->addRow(QStringLiteral("Deposit Increase"), FIncValue);
    iv->addWidget(account);

    FCompareGroup = new QGroupBox(QStringLiteral("RMD Comparison"), inputs);
    FCompareGroup->setObjectName(QStringLiteral("grpCompare"));
    auto* qf = new QFormLayout(FCompareGroup);
    FTargetMatch = new QRadioButton(QStringLiteral("Automatic Target-Match"), FCompareGroup);
    FTargetMatch->setObjectName(QStringLiteral("rbTargetMatch"));
    FCustomDist = new QRadioButton(QStringLiteral("Customize Distributions"), FCompareGroup);
    FCustomDist->setObjectName(QStringLiteral("rbCustomDist"));
    qf->addRow(FTargetMatch);
    FTargetStart = CalcWholeEditor(FCompareGroup, "edtTargetStartAge", 1, 99);
    qf->addRow(QStringLiteral("Distribution Start Age"), FTargetStart);
    FTargetAge = CalcWholeEditor(FCompareGroup, "edtTargetAge", 1, 99);
    qf->addRow(QStringLiteral("Target Age"), FTargetAge);
    qf->addRow(FCustomDist);
    FCustomStart = CalcWholeEditor(FCompareGroup, "edtCustomStartAge", 1, 99);
    qf->addRow(QStringLiteral("Distribution Start Age"), FCustomStart);
    FCustomEnd = CalcWholeEditor(FCompareGroup, "edtCustomEndAge", 1, 99);
    qf->addRow(QStringLiteral("Distribution End Age"), FCustomEnd);
    FCustomValue = CalcMoneyEditor(FCompareGroup, "edtCustomValue", 999999.99, 0);
    qf->addRow(QStringLiteral("Custom Distribution"), FCustomValue);
    FCOLA = CalcNumberEditor(FCompareGroup, "edtCOLA", 12, 2, QStringLiteral(" %"));
    qf->addRow(QStringLiteral("Distribution COLA"), FCOLA);
    iv->addWidget(FCompareGroup);

    auto* type = new QGroupBox(QStringLiteral("Illustration Type"), inputs);
    auto* tv = new QHBoxLayout(type);
    FTraditional = new QRadioButton(QStringLiteral("Traditional Analysis"), type);
    FTraditional->setObjectName(QStringLiteral("rbTraditional"));
    FCompare = new QRadioButton(QStringLiteral("Quick Comparison"), type);
    FCompare->setObjectName(QStringLiteral("rbQuickCompare"));
    FTraditional->setChecked(true);
    tv->addWidget(FTraditional);
    tv->addWidget(FCompare);
    iv->addWidget(type);

    auto* config = new QGroupBox(QStringLiteral("Year Number"), inputs);
    auto* gv = new QVBoxLayout(config);
    FCalendarYears = new QRadioButton(QStringLiteral("Calendar Year"), config);
    FCalendarYears->setObjectName(QStringLiteral("rbCalendarYear"));
    FSequentialYears = new QRadioButton(QStringLiteral("Sequential, Starting with 1"), config);
    FSequentialYears->setObjectName(QStringLiteral("rbSequentialYear"));
    FFractionalAges = CalcCheckBox(config, "chkFractionalAges", QStringLiteral("Show Fractional Years for Ages"));
    gv->addWidget(FCalendarYears);
    gv->addWidget(FSequentialYears);
    gv->addWidget(FFractionalAges);
    iv->addWidget(config);
    iv->addStretch();

    auto* results = new QWidget(Body());
    auto* rv = new QVBoxLayout(results);
    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), results);
    auto* pg = new QGridLayout(personal);
    auto* h1 = new QLabel(QStringLiteral("End of Year Age"), personal);
    auto* h2 = new QLabel(QStringLiteral("Life Expectancy Age"), personal);
    QFont bold = h1->font();
    bold.setBold(true);
    h1->setFont(bold);
    h2->setFont(bold);
    pg->addWidget(h1, 0, 1);
    pg->addWidget(h2, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("Client"), personal), 1, 0);
    FClientAge = new QLabel(personal);
    FClientAge->setObjectName(QStringLiteral("lblClientAge"));
    FClientLifeAge = new QLabel(personal);
    FClientLifeAge->setObjectName(QStringLiteral("lblClientLifeAge"));
    pg->addWidget(FClientAge, 1, 1);
    pg->addWidget(FClientLifeAge, 1, 2);
    FBeneRowLabel = new QLabel(QStringLiteral("Beneficiary"), personal);
    FBeneAge = new QLabel(personal);
    FBeneAge->setObjectName(QStringLiteral("lblBeneAge"));
    FBeneLifeAge = new QLabel(personal);
    FBeneLifeAge->setObjectName(QStringLiteral("lblBeneLifeAge"));
    pg->addWidget(FBeneRowLabel, 2, 0);
    pg->addWidget(FBeneAge, 2, 1);
    pg->addWidget(FBeneLifeAge, 2, 2);
    rv->addWidget(personal);

    auto* rmd = new QGroupBox(QStringLiteral("Required Minimum Distribution"), results);
    auto* rf = new QFormLayout(rmd);
    FRMDLabel = new QLabel(rmd);
    FRMDLabel->setObjectName(QStringLiteral("lblRMDCaption"));
    FRMDValue = new QLabel(rmd);
    FRMDValue->setObjectName(QStringLiteral("lblRMDValue"));
    FRemainingLabel = new QLabel(QStringLiteral("RMD Remaining this Year"), rmd);
    FRemainingValue = new QLabel(rmd);
    FRemainingValue->setObjectName(QStringLiteral("lblRemainingRMD"));
    rf->addRow(FRMDLabel, FRMDValue);
    rf->addRow(FRemainingLabel, FRemainingValue);
    rv->addWidget(rmd);

    FTargetErrorGroup = new QGroupBox(QStringLiteral("Target Match Error"), results);
    FTargetErrorGroup->setObjectName(QStringLiteral("grpTargetError"));
    auto* ev = new QVBoxLayout(FTargetErrorGroup);
    FTargetError = new QLabel(FTargetErrorGroup);
    FTargetError->setObjectName(QStringLiteral("lblTargetError"));
    FTargetError->setWordWrap(true);
    ev->addWidget(FTargetError);
    rv->addWidget(FTargetErrorGroup);

    auto* sub = new QLabel(QStringLiteral("RMD Hypothetical Cash Flow Analysis"), results);
    sub->setFont(bold);
    rv->addWidget(sub);
    auto* tabs = new QTabWidget(results);
    FGrid = new TBandedGridView(tabs);
    FGrid->setObjectName(QStringLiteral("grdRMDDetails"));
    FGridModel = new QStandardItemModel(0, colCount, FGrid);
    QStringList headers;
    for (const char* h : RMDGridColumns)
        headers << QString::fromUtf8(h);
    FGridModel->setHorizontalHeaderLabels(headers);
    FGrid->SetModel(FGridModel);
    const int endOfYear = FGrid->AddBand(QStringLiteral("End-of-Year Values"));
    FValuesBand = FGrid->AddBand(QStringLiteral("Account Values"));
    const int custom = FGrid->AddBand(QStringLiteral("Customized Distribution"));
    for (int col = 0; col < colCount; ++col)
        FGrid->SetColumnBand(col, col <= colBeneAge ? endOfYear : col <= colEOY ? FValuesBand : custom);
    auto* bestFit = new QAction(QStringLiteral("Apply Best Fit"), FGrid->View());
    connect(bestFit, &QAction::triggered, this, [this] {
        for (int col = 0; col < colCount; ++col)
            FGrid->View()->resizeColumnToContents(col);
    });
    FGrid->View()->addAction(bestFit);
    FGrid->View()->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabs->addTab(FGrid, QStringLiteral("Calculations"));
    auto* chartPage = new QWidget(tabs);
    auto* chv = new QVBoxLayout(chartPage);
    FChart = new QCustomPlot(chartPage);
    FChart->setObjectName(QStringLiteral("chrtRMDValues"));
    chv->addWidget(FChart, 1);
    auto* chartKinds = new QHBoxLayout;
    FShowBalance = new QRadioButton(QStringLiteral("Show Balance"), chartPage);
    FShowDist = new QRadioButton(QStringLiteral("Show Distributions"), chartPage);
    FShowBoth = new QRadioButton(QStringLiteral("Show Balance && Distribution"), chartPage);
    FShowBoth->setChecked(true);
    for (QRadioButton* r : {FShowBalance, FShowDist, FShowBoth}) {
        chartKinds->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { ConfigureChartLines(); });
    }
    chartKinds->addStretch();
    chv->addLayout(chartKinds);
    tabs->addTab(chartPage, QStringLiteral("Chart"));
    rv->addWidget(tabs, 1);
    auto* disclaimer = new QLabel(
        QStringLiteral("Starting in 2006 changes in the IRS code requiring the \"Actuarial Value of death and living "
                       "benefits\" associated with annuity contracts to be included in calculating the RMD payment "
                       "require that the calculation for such contracts be confirmed with the issuing company."),
        results);
    disclaimer->setWordWrap(true);
    rv->addWidget(disclaimer);
    split->addWidget(results, 1);

    const char* names[] = {"Account Value", "Annual Distribution", "Proposed Account Value", "Proposed Distributions"};
    const QColor colours[] = {QColor(0, 102, 204), QColor(0, 153, 0), QColor(128, 128, 128), QColor(200, 120, 0)};
    for (int i = 0; i < 4; ++i) {
        QCPGraph* g = FChart->addGraph();
        g->setName(QString::fromLatin1(names[i]));
        g->setPen(QPen(colours[i], 2));
    }
    FChart->legend->setVisible(true);

    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{
             FDOB, FLifeExpect, FRetireAge, FBenesDOB, FBeneLifeExpect, FDec1986, FActValue, FYTD, FDepPerYear,
             FDepValue, FPreRate, FPostRate, FIncValue, FTargetStart, FTargetAge, FCustomStart, FCustomEnd,
             FCustomValue, FCOLA})
        connect(e, &QAbstractSpinBox::editingFinished, this, [this] { EditorLeft(); });
    for (QCheckBox* c : {FHasBene, FBeneIsSpouse, FShowBeneDist, FIs403b})
        connect(c, &QCheckBox::toggled, this, [this] { EditorLeft(); });
    for (QRadioButton* r : {FTraditional, FCompare, FTargetMatch, FCustomDist})
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                EditorLeft();
        });
    connect(FIncMethod, &QComboBox::currentIndexChanged, this, [this] { EditorLeft(); });
    connect(FLifeExpect, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!FLoading && FLifeExpect->value() != FdmRMD->Row().Float(QStringLiteral("LIFEEXPECTANCY")))
            FdmRMD->Row().SetFlag(QStringLiteral("CALCLIFEEXPECTANCY"), false);
    });
    connect(FBeneLifeExpect, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!FLoading && FBeneLifeExpect->value() != FdmRMD->Row().Float(QStringLiteral("BENE_LIFEEXPECT")))
            FdmRMD->Row().SetFlag(QStringLiteral("CALC_BENES_LIFEEXPECT"), false);
    });
    connect(lifeRefresh, &QPushButton::clicked, this, [this] {
        FdmRMD->Row().SetFlag(QStringLiteral("CALCLIFEEXPECTANCY"), true);
        Recalculate();
    });
    connect(beneRefresh, &QPushButton::clicked, this, [this] {
        FdmRMD->Row().SetFlag(QStringLiteral("CALC_BENES_LIFEEXPECT"), true);
        Recalculate();
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{FCalendarYears, FSequentialYears, FFractionalAges})
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (FLoading)
                return;
            FRMDConfig.YearType = FSequentialYears->isChecked() ? rytSequential : rytCalendar;
            FRMDConfig.ShowFactionalAges = FFractionalAges->isChecked();
            UpdateDisplay();
        });
}

// Whole dollars rounded as the report's "$,0" fields round them, so screen and paper agree.
QString TfrmRMDCalculator::Money0(double aValue) const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(std::round(aValue), QStringLiteral("$"), 0);
}

void TfrmRMDCalculator::EditorLeft()
{
    if (FLoading)
        return;
    TCalcClientRow& row = FdmRMD->Row();
    // Only a date the adviser changed or entered goes into the client's
    // record, the fallback day shown for a client without one included.
    const TDateTime dob = DateTime::FromQDate(FDOB->date());
    if (FSource.ReadDOB && FSource.WriteDOB &&
        BirthDateToStore(dob, std::trunc(FSource.ReadDOB()), RMDShownDOB(FSource.ReadDOB), FDOBEntered.Entered()))
        FSource.WriteDOB(dob);
    if (FCalendarYears->isChecked() == FSequentialYears->isChecked())
        FCalendarYears->setChecked(true);
    row.SetValue(QStringLiteral("LIFEEXPECTANCY"), FLifeExpect->value());
    row.SetValue(QStringLiteral("RETIREAGE"), FRetireAge->value());
    row.SetFlag(QStringLiteral("HASBENE"), FHasBene->isChecked());
    // The column is a timestamp and reads back as a date and time: the same
    // day is no change, or a window left as it was would ask to be saved.
    if (row.Value(QStringLiteral("BENESDOB")).toDate() != FBenesDOB->date())
        row.SetValue(QStringLiteral("BENESDOB"), FBenesDOB->date());
    row.SetFlag(QStringLiteral("BENEISSPOUSE"), FBeneIsSpouse->isChecked());
    row.SetFlag(QStringLiteral("SHOW_BENE_DIST"), FShowBeneDist->isChecked());
    row.SetValue(QStringLiteral("BENE_LIFEEXPECT"), FBeneLifeExpect->value());
    row.SetFlag(QStringLiteral("IS403BACT"), FIs403b->isChecked());
    row.SetValue(QStringLiteral("DEC311986BALANCE"), FDec1986->value());
    row.SetValue(QStringLiteral("ACTVALUE"), FActValue->value());
    row.SetValue(QStringLiteral("YTDDISTRIBUTIONS"), FYTD->value());
    row.SetValue(QStringLiteral("ACTDEPPERYEAR"), FDepPerYear->value());
    row.SetValue(QStringLiteral("ACTDEPVALUE"), FDepValue->value());
    row.SetValue(QStringLiteral("ACTPRERETIREINTRATE"), FPreRate->value());
    row.SetValue(QStringLiteral("ACTPOSTRETIREINTRATE"), FPostRate->value());
    row.SetValue(QStringLiteral("ACTDEPINCMETHOD"), FIncMethod->currentIndex());
    row.SetValue(QStringLiteral("ACTDEPINCVALUE"), FIncMethod->currentIndex() == 0 ? 0.0 : FIncValue->value());
    row.SetValue(QStringLiteral("RMDCALCTYPE_ID"), FCompare->isChecked() ? 1 : 0);
    row.SetValue(QStringLiteral("COMPARETYPE_ID"), FCustomDist->isChecked() ? 1 : 0);
    row.SetValue(QStringLiteral("QUICKMATCH_STARTAGE"), FTargetStart->value());
    row.SetValue(QStringLiteral("QUICKMATCH_MATCHAGE"), FTargetAge->value());
    row.SetValue(QStringLiteral("QUICKMATCH_COLA"), FCOLA->value());
    row.SetValue(QStringLiteral("CUSTOMDIST_STARTAGE"), FCustomStart->value());
    row.SetValue(QStringLiteral("CUSTOMDIST_ENDAGE"), FCustomEnd->value());
    row.SetValue(QStringLiteral("CUSTOMDIST_VALUE"), FCustomValue->value());
    Recalculate();
}

void TfrmRMDCalculator::AssignCalcValues()
{
    const TCalcClientRow& row = FdmRMD->Row();
    TRMDAccount& a = *FRMDAccount;
    const bool compare = row.Integer(QStringLiteral("RMDCALCTYPE_ID")) == 1;
    a.SetCalcType(compare ? rmdctCompare : rmdctTraditional);
    a.SetClientsDOB(RMDShownDOB(FSource.ReadDOB));
    a.SetCalcClientsLifeExpect(row.Flag(QStringLiteral("CALCLIFEEXPECTANCY")));
    if (!a.CalcClientsLifeExpect())
        a.SetClientsLifeExpect(row.Float(QStringLiteral("LIFEEXPECTANCY")));
    a.SetRetireAge(row.Integer(QStringLiteral("RETIREAGE")));
    a.SetHasBene(row.Flag(QStringLiteral("HASBENE")));
    a.SetBenesDOB(DateTime::FromQDate(row.Value(QStringLiteral("BENESDOB")).toDate()));
    a.SetBeneIsSpouse(row.Flag(QStringLiteral("BENEISSPOUSE")));
    a.SetShowBeneDist(row.Flag(QStringLiteral("SHOW_BENE_DIST")));
    a.SetCalcBenesLifeExpect(row.Flag(QStringLiteral("CALC_BENES_LIFEEXPECT")));
    if (!a.CalcBenesLifeExpect())
        a.SetBenesLifeExpect(row.Float(QStringLiteral("BENE_LIFEEXPECT")));
    a.SetAccountValue(Currency(RMDWholeDollars(row.Float(QStringLiteral("ACTVALUE")))));
    a.SetYTDDistributoins(Currency(RMDWholeDollars(row.Float(QStringLiteral("YTDDISTRIBUTIONS")))));
    if (compare) {
        const bool custom = row.Integer(QStringLiteral("COMPARETYPE_ID")) == 1;
        a.SetCompareType(custom ? rmdctCustomDist : rmdctTargetRMDAge);
        a.SetRateOfReturn(row.Float(QStringLiteral("ACTPOSTRETIREINTRATE")));
        if (custom) {
            a.SetCustomDistStartAge(row.Integer(QStringLiteral("CUSTOMDIST_STARTAGE")));
            a.SetCustomDistEndAge(row.Integer(QStringLiteral("CUSTOMDIST_ENDAGE")));
            a.SetCustomDistValue(Currency(row.Float(QStringLiteral("CUSTOMDIST_VALUE"))));
            a.SetCustomDistCOLA(row.Float(QStringLiteral("QUICKMATCH_COLA")));
        } else {
            a.SetTargetMatchStartAge(row.Integer(QStringLiteral("QUICKMATCH_STARTAGE")));
            a.SetTargetMatchTargetAge(row.Integer(QStringLiteral("QUICKMATCH_MATCHAGE")));
            a.SetTargetMatchCOLA(row.Float(QStringLiteral("QUICKMATCH_COLA")));
        }
    } else {
        a.SetIs403bAct(row.Flag(QStringLiteral("IS403BACT")));
        a.SetDec311986Balance(Currency(RMDWholeDollars(row.Float(QStringLiteral("DEC311986BALANCE")))));
        a.SetDepPerYear(std::max(1, row.Integer(QStringLiteral("ACTDEPPERYEAR"))));
        a.SetDepValue(Currency(row.Float(QStringLiteral("ACTDEPVALUE"))));
        a.SetPreRetireInterestRate(row.Float(QStringLiteral("ACTPRERETIREINTRATE")));
        a.SetPostRetireInterestRate(row.Float(QStringLiteral("ACTPOSTRETIREINTRATE")));
        const int method = row.Integer(QStringLiteral("ACTDEPINCMETHOD"));
        a.SetDepIncreaseMethod(method == 1 ? imPercent : method == 2 ? imDollar : imNone);
        a.SetDepIncreaseValue(row.Float(QStringLiteral("ACTDEPINCVALUE")));
    }
}

void TfrmRMDCalculator::Recalculate()
{
    AssignCalcValues();
    FRMDAccount->Calculate();
    if (FRMDAccount->CalcType() == rmdctCompare && FRMDAccount->CompareType() == rmdctTargetRMDAge)
        FRMDAccount->RunTargetRMDAge();
    const bool error = FRMDAccount->CalcType() == rmdctCompare && FRMDAccount->CompareType() == rmdctTargetRMDAge
                       && FRMDAccount->TargetMatchError();
    FTargetErrorGroup->setVisible(error);
    FTargetError->setText(error ? FRMDAccount->TargetMatchErrorMsg() : QString());
    UpdateControlStates();
    UpdateSummary();
    DoPrintStatusChanged();
}

void TfrmRMDCalculator::UpdateControlStates()
{
    if (FLoading)
        return;
    const TCalcClientRow& row = FdmRMD->Row();
    const bool compare = row.Integer(QStringLiteral("RMDCALCTYPE_ID")) == 1;
    const bool custom = row.Integer(QStringLiteral("COMPARETYPE_ID")) == 1;
    const bool hasBene = row.Flag(QStringLiteral("HASBENE"));
    const double startAge = RMDStartAge(DateTime::YearOf(FRMDAccount->ClientsDOB()));
    const bool reached = FRMDAccount->ClientsEOYAge() >= startAge;
    FDec1986->setEnabled(row.Flag(QStringLiteral("IS403BACT")));
    FYTD->setEnabled(reached);
    FDepPerYear->setEnabled(!reached);
    FDepValue->setEnabled(!reached);
    FIncValue->setEnabled(row.Integer(QStringLiteral("ACTDEPINCMETHOD")) != 0);
    FBeneGroup->setVisible(hasBene);
    FBeneLifeExpect->setEnabled(hasBene && row.Flag(QStringLiteral("SHOW_BENE_DIST")));
    FCompareGroup->setVisible(compare);
    // Traditional-only inputs.
    for (QWidget* w : std::initializer_list<QWidget*>{FIs403b, FDec1986, FDepPerYear, FDepValue, FPreRate, FIncMethod,
                                                        FIncValue, FShowBeneDist, FBeneLifeExpect}) {
        w->setVisible(!compare);
        if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
            if (QWidget* label = form->labelForField(w))
                label->setVisible(!compare);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FTargetStart, FTargetAge})
        if (auto* form = qobject_cast<QFormLayout*>(FCompareGroup->layout())) {
            w->setVisible(!custom);
            if (QWidget* label = form->labelForField(w))
                label->setVisible(!custom);
        }
    for (QWidget* w : std::initializer_list<QWidget*>{FCustomStart, FCustomEnd, FCustomValue})
        if (auto* form = qobject_cast<QFormLayout*>(FCompareGroup->layout())) {
            w->setVisible(custom);
            if (QWidget* label = form->labelForField(w))
                label->setVisible(custom);
        }
    UpdateDisplay();
}

void TfrmRMDCalculator::UpdateSummary()
{
    TRMDAccount& a = *FRMDAccount;
    TRMDCalcsRow& c = FdmRMD->Calcs();
    const TCalcClientRow& row = FdmRMD->Row();
    const bool hasBene = a.HasBene();
    c.ClientsAge = GetYearsDescription(a.ClientsEOYAge(), false, false, true);
    c.ClientsLifeExpectAge = GetYearsDescription(a.ClientsLifeExpectAge(), false, false, true);
    c.BenesAge = hasBene ? GetYearsDescription(a.BenesEOYAge(), false, false, true) : QString();
    c.BenesLifeExpectAge = hasBene ? GetYearsDescription(a.BenesLifeExpectAge(), false, false, true) : QString();
    FClientAge->setText(c.ClientsAge);
    FClientLifeAge->setText(c.ClientsLifeExpectAge);
    FBeneAge->setText(c.BenesAge);
    FBeneLifeAge->setText(c.BenesLifeExpectAge);
    for (QWidget* w : std::initializer_list<QWidget*>{FBeneRowLabel, FBeneAge, FBeneLifeAge})
        w->setVisible(hasBene);
    c.Dec311986Balance_Pic = row.Flag(QStringLiteral("IS403BACT")) ? FDec1986->text() : QStringLiteral("N/A");
    c.RemainingDistributionLabel = QStringLiteral("RMD Remaining this Year");
    c.RemainingDistribution = QStringLiteral("N/A");
    const int birthYear = DateTime::YearOf(a.ClientsDOB());
    const double startAge = RMDStartAge(birthYear);
    FdmRMD->StartAge = startAge;
    const int years = a.YearCount();
    if (years > 0 && RMDAgeReached(birthYear, a.GetYear(0).ClientAge)) {
        const Currency rmd = a.GetYear(0).StdRMD.RMD;
        c.RMDFirstYearLabel = QStringLiteral("Total Required Minimum Distribution (RMD) this Year");
        c.RMDFirstYear = rmd.ToDouble();
        FRMDValue->setText(Money0(rmd.ToDouble()));
        const double remaining = std::max(0.0, rmd.ToDouble() - RMDWholeDollars(row.Float(QStringLiteral("YTDDISTRIBUTIONS"))));
        c.RemainingDistribution = Money0(remaining);
    } else {
        c.RMDFirstYearLabel = QStringLiteral("RMD the Year Turning ") + TrimTrailingZeros(QString::number(startAge, 'f', 1));
        c.RMDFirstYear = 0;
        double first = 0;
        for (int i = 0; i < years; ++i)
            if (RMDAgeReached(birthYear, a.GetYear(i).ClientAge)) {
                first = a.GetYear(i).StdRMD.RMD.ToDouble();
                break;
            }
        FRMDValue->setText(Money0(first));
    }
    FRMDLabel->setText(c.RMDFirstYearLabel);
    FRemainingValue->setText(c.RemainingDistribution);
    c.BenesDOBPic = hasBene ? ReportDateText(row.Value(QStringLiteral("BENESDOB")).toDate())
                            : QStringLiteral("N/A");
    c.BenesLifeExpectPic = hasBene ? QString::number(row.Float(QStringLiteral("BENE_LIFEEXPECT")), 'f', 2)
                                   : QStringLiteral("N/A");
    c.ActBalanceLabel = FActValueLabel->text();
    c.ActDepIncValuePic = row.Integer(QStringLiteral("ACTDEPINCMETHOD")) == 0 ? QStringLiteral("N/A")
                                                                               : FIncValue->text().trimmed();
    // The distributions already taken this year, as the report prints them.
    c.TotalYTDDistributions_Calc = RMDWholeDollars(row.Float(QStringLiteral("YTDDISTRIBUTIONS")));
}

void TfrmRMDCalculator::UpdateDisplay()
{
    TRMDAccount& a = *FRMDAccount;
    TCalcClientRow& row = FdmRMD->Row();
    const bool compare = a.CalcType() == rmdctCompare;
    const bool hasBene = a.HasBene();
    const bool frac = FRMDConfig.ShowFactionalAges;
    // Deposit increase limits follow its method; a value above them is cleared.
    const int method = row.Integer(QStringLiteral("ACTDEPINCMETHOD"));
    const double maxInc = method == 1 ? 19.9999 : method == 2 ? 9999.99 : 0;
    {
        const QSignalBlocker block(FIncValue);
        FIncValue->setDecimals(method == 1 ? 4 : method == 2 ? 2 : 0);
        FIncValue->setPrefix(method == 2 ? QStringLiteral("$") : QString());
        FIncValue->setSuffix(method == 1 ? QStringLiteral(" %") : QString());
        FIncValue->setMaximum(std::max(maxInc, 1e9));
        if (row.Float(QStringLiteral("ACTDEPINCVALUE")) > maxInc)
            row.SetValue(QStringLiteral("ACTDEPINCVALUE"), 0.0);
        FIncValue->setValue(row.Float(QStringLiteral("ACTDEPINCVALUE")));
        FIncValue->setMaximum(maxInc);
    }
    if (a.CalcClientsLifeExpect())
        row.SetValue(QStringLiteral("LIFEEXPECTANCY"), a.ClientsLifeExpect());
    if (hasBene && a.CalcBenesLifeExpect())
        row.SetValue(QStringLiteral("BENE_LIFEEXPECT"), a.BenesLifeExpect());
    {
        const QSignalBlocker b1(FLifeExpect), b2(FBeneLifeExpect);
        FLifeExpect->setValue(row.Float(QStringLiteral("LIFEEXPECTANCY")));
        FBeneLifeExpect->setValue(row.Float(QStringLiteral("BENE_LIFEEXPECT")));
    }

    FGrid->SetColumnVisible(colOwner, hasBene);
    FGrid->SetColumnVisible(colBeneAge, hasBene);
    for (int col : {colBOY, colDeposit, colInterest})
        FGrid->SetColumnVisible(col, !compare);
    // The customized band shows with its columns, in the comparison only.
    FGrid->SetColumnVisible(colCompareDist, compare);
    FGrid->SetColumnVisible(colCompareEOY, compare);
    FGrid->SetBandCaption(FValuesBand, compare ? QStringLiteral("Traditional RMD") : QStringLiteral("Account Values"));
    const int years = a.YearCount();
    FGridModel->setRowCount(years + 1);
    const auto cell = [this](int aRow, int aCol, const QString& aText) {
        auto* item = new QStandardItem(aText);
        item->setEditable(false);
        item->setTextAlignment(aCol <= colBeneAge ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        FGridModel->setItem(aRow, aCol, item);
    };
    double rmdTotal = 0, compareTotal = 0;
    QVector<double> keys, balance, dist, proposedBalance, proposedDist;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < years; ++i) {
        const TRMDYear& y = a.GetYear(i);
        cell(i, colOwner, y.ClientBene == cbClient ? QStringLiteral("Client") : QStringLiteral("Beneficiary"));
        cell(i, colYear, QString::number(FRMDConfig.YearType == rytSequential ? i + 1 : y.Year));
        cell(i, colClientAge, y.ClientAge > 0 ? RMDAgeText(y.ClientAge, frac) : QString());
        cell(i, colBeneAge, y.BeneAge > 0 ? RMDAgeText(y.BeneAge, frac) : QString());
        cell(i, colBOY, Money0(y.StdRMD.BOYValue.ToDouble()));
        cell(i, colDeposit, Money0(y.Deposit.ToDouble()));
        cell(i, colRMD, y.RMDFactor > 0 ? Money0(y.StdRMD.RMD.ToDouble()) : QString());
        cell(i, colFactor, y.RMDFactor > 0 ? QString::number(y.RMDFactor, 'f', 1) : QString());
        cell(i, colInterest, Money0(y.StdRMD.InterestEarned.ToDouble()));
        cell(i, colEOY, Money0(y.StdRMD.EOYValue.ToDouble()));
        cell(i, colCompareDist, y.CompareRMD.RMD > Currency() ? Money0(y.CompareRMD.RMD.ToDouble()) : QString());
        cell(i, colCompareEOY, Money0(y.CompareRMD.EOYValue.ToDouble()));
        if (y.RMDFactor > 0)
            rmdTotal += y.StdRMD.RMD.ToDouble();
        compareTotal += std::max(0.0, y.CompareRMD.RMD.ToDouble());
        keys << i;
        balance << y.StdRMD.EOYValue.ToDouble();
        dist << (y.StdRMD.RMD > Currency() ? y.StdRMD.RMD.ToDouble() : nan);
        proposedBalance << y.CompareRMD.EOYValue.ToDouble();
        proposedDist << (y.CompareRMD.RMD > Currency() ? y.CompareRMD.RMD.ToDouble() : nan);
    }
    for (int col = 0; col < colCount; ++col)
        cell(years, col, QString());
    cell(years, colYear, QStringLiteral("Total"));
    cell(years, colRMD, Money0(rmdTotal));
    cell(years, colCompareDist, Money0(compareTotal));
    FGrid->Refresh();
    for (int col = 0; col < colCount; ++col)
        FGrid->View()->resizeColumnToContents(col);

    FChart->graph(0)->setData(keys, balance);
    FChart->graph(1)->setData(keys, dist);
    FChart->graph(2)->setData(keys, proposedBalance);
    FChart->graph(3)->setData(keys, proposedDist);
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    const int step = std::max(1, years / 12);
    for (int i = 0; i < years; i += step) {
        const TRMDYear& y = a.GetYear(i);
        // The grid's whole ages: 75.8 at the end of the year is 75, not 76.
        QString label = y.ClientAge > 0 ? RMDAgeText(y.ClientAge, false) : QStringLiteral("--");
        if (hasBene && a.ShowBeneDist())
            label += QLatin1Char('/') + (y.BeneAge > 0 ? RMDAgeText(y.BeneAge, false) : QStringLiteral("--"));
        ticker->addTick(i, label);
    }
    FChart->xAxis->setTicker(ticker);
    FChart->xAxis->setLabel(hasBene && a.ShowBeneDist() ? QStringLiteral("Client/Beneficiary's Age")
                                                        : QStringLiteral("Client's Age"));
    ConfigureChartLines();
}

void TfrmRMDCalculator::ConfigureChartLines()
{
    const bool compare = FRMDAccount->CalcType() == rmdctCompare;
    const bool showBalance = FShowBalance->isChecked() || FShowBoth->isChecked();
    const bool showDist = FShowDist->isChecked() || FShowBoth->isChecked();
    FChart->graph(0)->setVisible(showBalance);
    FChart->graph(1)->setVisible(showDist);
    FChart->graph(2)->setVisible(showBalance && compare);
    FChart->graph(3)->setVisible(showDist && compare);
    for (int i = 0; i < 4; ++i) {
        if (FChart->graph(i)->visible())
            FChart->graph(i)->addToLegend();
        else
            FChart->graph(i)->removeFromLegend();
    }
    FChart->yAxis->setLabel(showBalance && showDist ? QStringLiteral("Hypothetical Values")
                            : showBalance            ? QStringLiteral("Hypothetical\nAccount Balance")
                                                     : QStringLiteral("Hypothetical\nDistribution"));
    FChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FChart->rescaleAxes(true);
    FChart->yAxis->setRangeLower(0);
    FChart->replot();
}

bool TfrmRMDCalculator::LoadClient()
{
    ++FLoading;
    try {
        FdmRMD->LoadClient(FSource.ClientID ? FSource.ClientID() : 0, FSource.RetireAge ? FSource.RetireAge() : 65,
                           FSource.SpouseDOB ? std::trunc(FSource.SpouseDOB()) : NoBirthDate);
        const TCalcClientRow& row = FdmRMD->Row();
        (row.Integer(QStringLiteral("RMDCALCTYPE_ID")) == 1 ? FCompare : FTraditional)->setChecked(true);
        (row.Integer(QStringLiteral("COMPARETYPE_ID")) == 1 ? FCustomDist : FTargetMatch)->setChecked(true);
        FDOB->setDate(DateTime::ToQDate(RMDShownDOB(FSource.ReadDOB)));
        FDOBEntered.Forget();
        FLifeExpect->setValue(row.Float(QStringLiteral("LIFEEXPECTANCY")));
        FRetireAge->setValue(row.Integer(QStringLiteral("RETIREAGE")));
        FHasBene->setChecked(row.Flag(QStringLiteral("HASBENE")));
        FBenesDOB->setDate(row.Value(QStringLiteral("BENESDOB")).toDate());
        FBeneIsSpouse->setChecked(row.Flag(QStringLiteral("BENEISSPOUSE")));
        FShowBeneDist->setChecked(row.Flag(QStringLiteral("SHOW_BENE_DIST")));
        FBeneLifeExpect->setValue(row.Float(QStringLiteral("BENE_LIFEEXPECT")));
        FIs403b->setChecked(row.Flag(QStringLiteral("IS403BACT")));
        FDec1986->setValue(row.Float(QStringLiteral("DEC311986BALANCE")));
        FActValue->setValue(row.Float(QStringLiteral("ACTVALUE")));
        FYTD->setValue(row.Float(QStringLiteral("YTDDISTRIBUTIONS")));
        FDepPerYear->setValue(row.Integer(QStringLiteral("ACTDEPPERYEAR")));
        FDepValue->setValue(row.Float(QStringLiteral("ACTDEPVALUE")));
        FPreRate->setValue(row.Float(QStringLiteral("ACTPRERETIREINTRATE")));
        FPostRate->setValue(row.Float(QStringLiteral("ACTPOSTRETIREINTRATE")));
        FIncMethod->setCurrentIndex(std::clamp(row.Integer(QStringLiteral("ACTDEPINCMETHOD")), 0, 2));
        FIncValue->setValue(row.Float(QStringLiteral("ACTDEPINCVALUE")));
        FTargetStart->setValue(row.Integer(QStringLiteral("QUICKMATCH_STARTAGE")));
        FTargetAge->setValue(row.Integer(QStringLiteral("QUICKMATCH_MATCHAGE")));
        FCOLA->setValue(row.Float(QStringLiteral("QUICKMATCH_COLA")));
        FCustomStart->setValue(row.Integer(QStringLiteral("CUSTOMDIST_STARTAGE")));
        FCustomEnd->setValue(row.Integer(QStringLiteral("CUSTOMDIST_ENDAGE")));
        FCustomValue->setValue(row.Float(QStringLiteral("CUSTOMDIST_VALUE")));
    } catch (...) {
        --FLoading;
        throw;
    }
    --FLoading;
    FClientDOB.Remember();
    Recalculate();
    return true;
}

bool TfrmRMDCalculator::SaveClient()
{
    EditorLeft();
    FdmRMD->SaveClient();
    FClientDOB.Remember();
    return true;
}

// A date of birth typed here changes the client's own record: that too asks
// before the window closes.
bool TfrmRMDCalculator::GetDataChanged() const { return FdmRMD->Row().Changed() || FClientDOB.Changed(); }

void TfrmRMDCalculator::CancelDataChanges()
{
    FdmRMD->Row().CancelChanges();
    FClientDOB.Restore();
    LoadClient();
}

void TfrmRMDCalculator::ClearDataChangeFlag()
{
    FdmRMD->Row().ClearChanged();
    FClientDOB.Remember();
}

TReportClacMetodTypeSet TfrmRMDCalculator::GetReportCalcMethods(const QStringList&)
{
    TReportClacMetodTypeSet set;
    set.Include(rcmtROR);
    return set;
}

void TfrmRMDCalculator::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Required Minimum Distribution"));
}

TZARQReportEnabled TfrmRMDCalculator::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                       const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmRMDCalculator::PreparePrint()
{
    EditorLeft();
    std::vector<TRMDPrompt>& prompts = FdmRMD->Prompts();
    prompts.clear();
    const auto header = [&prompts](const QString& aText) { prompts.push_back({rmdptHeader, aText, {}, false}); };
    const auto line = [&prompts](const QString& aLabel, const QString& aValue) {
        prompts.push_back({rmdptNormal, aLabel, aValue, false});
    };
    const auto yesNo = [](QCheckBox* aBox) { return aBox->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"); };
    const auto group = [&](QGroupBox* aGroup, const QString& aHeader) {
        header(aHeader);
        auto* form = qobject_cast<QFormLayout*>(aGroup->layout());
        if (!form)
            return;
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem* fieldItem = form->itemAt(r, QFormLayout::FieldRole);
            if (!fieldItem)
                fieldItem = form->itemAt(r, QFormLayout::SpanningRole);
            if (!fieldItem)
                continue;
            QWidget* field = fieldItem->widget();
            if (!field && fieldItem->layout() && fieldItem->layout()->count() > 0)
                field = fieldItem->layout()->itemAt(0)->widget();
            if (!field || field->isHidden() || !field->isEnabled() || qobject_cast<QRadioButton*>(field))
                continue;
            if (auto* box = qobject_cast<QCheckBox*>(field)) {
                line(box->text(), yesNo(box));
                continue;
            }
            QLayoutItem* labelItem = form->itemAt(r, QFormLayout::LabelRole);
            auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
                line(label ? label->text() : QString(), spin->text());
            else if (auto* combo = qobject_cast<QComboBox*>(field))
                line(label ? label->text() : QString(), combo->currentText());
        }
    };
    group(findChild<QGroupBox*>(QStringLiteral("grpClient")), QStringLiteral("Client Data"));
    if (FHasBene->isChecked())
        group(FBeneGroup, QStringLiteral("Beneficiary Data"));
    group(findChild<QGroupBox*>(QStringLiteral("grpAccount")), QStringLiteral("Account Information"));
    if (FCompare->isChecked())
        group(FCompareGroup, QStringLiteral("RMD Comparison"));

    std::vector<TRMDSummaryRow>& rows = FdmRMD->QuickCalcs();
    rows.clear();
    rows.push_back({TRMDSummaryRow::rtHeader, QStringLiteral("Personal Information"), {}, {}});
    rows.push_back({TRMDSummaryRow::rtSubHeader, {}, QStringLiteral("Age at End of Year"), QStringLiteral("Life Expectancy Age")});
    rows.push_back({TRMDSummaryRow::rtPrompt, QStringLiteral("Client"), FClientAge->text(), FClientLifeAge->text()});
    if (FRMDAccount->HasBene())
        rows.push_back({TRMDSummaryRow::rtPrompt, QStringLiteral("Beneficiary"), FBeneAge->text(), FBeneLifeAge->text()});
    rows.push_back({TRMDSummaryRow::rtHeader, QStringLiteral("Required Minimum Distributions (RMD)"), {}, {}});
    rows.push_back({TRMDSummaryRow::rtPrompt, FRMDLabel->text(), FRMDValue->text(), {}});
    rows.push_back({TRMDSummaryRow::rtPrompt, FRemainingLabel->text(), FRemainingValue->text(), {}});
    FdmRMD->PreparePrint();
    return true;
}

void TfrmRMDCalculator::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        const QSize size = g.Rect.size().isEmpty() ? QSize(900, 450) : g.Rect.size();
        if (g.ChartName().compare(QStringLiteral("imgRMDChart"), Qt::CaseInsensitive) == 0)
            DrawChartToPicture(*FChart, size, g.Metafile);
    }
}

void TfrmRMDCalculator::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks&) { FdmRMD->AddPipelines(aPipelines); }

void RegisterRMDCalculator()
{
    RegisterRMDSetup();
    CalcFormClassList().AddOnce(&TfrmRMDCalculator::ClassInfo());
}
