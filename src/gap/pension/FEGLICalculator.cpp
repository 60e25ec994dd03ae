#include "gap/pension/FEGLICalculator.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/DateTime.h"
#include "gap/pension/FEGLICodes.h"
#include "gap/pension/FEGLIData.h"
#include "gap/pension/FEGLIGridData.h"
#include "gap/pension/FEGLIPrint.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ChartConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

int Slot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
QString Money(const Currency& aValue) { return Format(QStringLiteral("%m"), {QVariant::fromValue(aValue)}); }
const char* const PremiumRows[] = {"Basic", "OptionA", "OptionB", "OptionC", "Total"};
const char* const PremiumCols[] = {"BiWeekly", "Monthly", "Annually"};

} // namespace

TframeFEGLICalculator::TframeFEGLICalculator(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TDBAccess& aDB)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs),
      FFEGLICalcs(std::make_unique<TFEGLIClass>(&Config().Get<TPensionConfig>())),
      FdmFEGLI(std::make_unique<TdmFEGLIData>(aDB))
{
    setObjectName(QStringLiteral("TframeFEGLICalculator"));
    ++FLoading;
    FGridDataSource = new TFEGILGridData(this);
    auto* layout = new QVBoxLayout(this);
    BuildInputs();
    BuildResults();
    layout->addWidget(FNamed.value(QStringLiteral("lcgInput")));
    layout->addWidget(FResults, 1);
    --FLoading;
    if (!FEGLIEligible(csClient, FRetireCalcs) && FEGLIEligible(csSpouse, FRetireCalcs))
        FClientSpouse = csSpouse;
}

TframeFEGLICalculator::~TframeFEGLICalculator()
{
    Config().Get<TPensionConfig>().FEGLIYearDisplayMethod =
        static_cast<TFEGLIYearsDisplayMethod>(std::max(0, FcbDisplayValues->currentData().toInt()));
}

bool TframeFEGLICalculator::FEGLIEligible(TClientSpouse aCS, const TRetireCalcs& aRetireCalcs)
{
    if (aCS == csSpouse && !aRetireCalcs.HasSpouse())
        return false;
    return TdmFEGLIPrint::FederalAccountOf(aRetireCalcs.Persons(Slot(aCS))) != nullptr;
}

void TframeFEGLICalculator::BuildInputs()
{
    auto* input = new QGroupBox(QStringLiteral("Input"), this);
    input->setObjectName(QStringLiteral("lcgInput"));
    FNamed.insert(input->objectName(), input);
    auto* row = new QHBoxLayout(input);
    const auto label = [this](const QString& aName, QWidget* aParent, bool aBold = false) {
        auto* l = new QLabel(aParent);
        l->setObjectName(aName);
        if (aBold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        FNamed.insert(aName, l);
        return l;
    };
    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), input);
    auto* pf = new QFormLayout(personal);
    pf->addRow(QStringLiteral("Illustration For"), label(QStringLiteral("lblIllustrationFor"), personal, true));
    pf->addRow(QStringLiteral("Date of Birth"), label(QStringLiteral("lblDOB"), personal));
    pf->addRow(QStringLiteral("Retirement Age"), label(QStringLiteral("lblRetireAge"), personal));
    pf->addRow(QStringLiteral("Retirement Month"), label(QStringLiteral("lblRetireMonth"), personal));
    pf->addRow(QStringLiteral("Pay per Year"), label(QStringLiteral("lblPayPerYear"), personal));
    pf->addRow(QStringLiteral("Anticipated Annual Raise"), label(QStringLiteral("lblRaise"), personal));
    QLabel* raiseCaption = label(QStringLiteral("lblRaiseTimingCaption"), personal);
    pf->addRow(raiseCaption, label(QStringLiteral("lblRaiseTiming"), personal));
    QLabel* payCaption = label(QStringLiteral("lblPayCaption"), personal);
    pf->addRow(payCaption, label(QStringLiteral("lblPay"), personal));
    auto* years = new QSpinBox(personal);
    years->setObjectName(QStringLiteral("seYears"));
    years->setRange(0, 50);
    FNamed.insert(years->objectName(), years);
    pf->addRow(QStringLiteral("# of Years After Retirement"), years);
    connect(years, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (FLoading)
            return;
        FdmFEGLI->Election().Years = aValue;
        UpdateCalcs();
    });
    row->addWidget(personal);

    auto* coverage = new QGroupBox(QStringLiteral("FEGLI Insurance Coverage "), input);
    auto* cl = new QGridLayout(coverage);
    auto* codes = new QPushButton(QStringLiteral("Configure with FEGLI Codes"), coverage);
    codes->setObjectName(QStringLiteral("btnFEGLICodes"));
    cl->addWidget(codes, 0, 0, 1, 3);
    connect(codes, &QPushButton::clicked, this, [this, codes] { ShowFEGLICodes(codes); });
    const auto check = [this, coverage](const QString& aName, const QString& aCaption) {
        auto* c = new QCheckBox(aCaption, coverage);
        c->setObjectName(aName);
        FNamed.insert(aName, c);
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!FLoading) {
                EditorsToElection();
                UpdateDisplay();
            }
        });
        return c;
    };
    const auto combo = [this, coverage](const QString& aName, const QStringList& aItems) {
        auto* c = new QComboBox(coverage);
        c->setObjectName(aName);
        for (int i = 0; i < aItems.size(); ++i)
            c->addItem(aItems[i], i);
        FNamed.insert(aName, c);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!FLoading) {
                EditorsToElection();
                UpdateDisplay();
            }
        });
        return c;
    };
    const auto spin = [this, coverage](const QString& aName, int aMin, int aMax) {
        auto* s = new QSpinBox(coverage);
        s->setObjectName(aName);
        s->setRange(aMin, aMax);
        FNamed.insert(aName, s);
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!FLoading) {
                EditorsToElection();
                UpdateDisplay();
            }
        });
        return s;
    };
    const QStringList reduce = {QStringLiteral("None"), QStringLiteral("Partial"), QStringLiteral("Full")};
    int r = 1;
    cl->addWidget(check(QStringLiteral("chkBasicCoverage"), QStringLiteral("Basic Coverage")), r++, 0, 1, 3);
    cl->addWidget(check(QStringLiteral("chkPostalEE"), QStringLiteral("Postal Employee")), r, 0);
    cl->addWidget(new QLabel(QStringLiteral("Age 65 Reduction"), coverage), r, 1);
    cl->addWidget(combo(QStringLiteral("cbBasicReduction"),
                        {QStringLiteral("No Reduction"), QStringLiteral("50% Reduction"), QStringLiteral("75% Reduction")}),
                  r++, 2);
    cl->addWidget(check(QStringLiteral("chkOptionA"), QStringLiteral("Option A ($10,000)")), r++, 0, 1, 3);
    for (const char* opt : {"B", "C"}) {
        const QString o = QLatin1String(opt);
        cl->addWidget(check(QStringLiteral("chkOption%1").arg(o), QStringLiteral("Option %1").arg(o)), r, 0);
        if (o == QLatin1String("C"))
            cl->addWidget(check(QStringLiteral("chkOptionCSpouse"), QStringLiteral("Include Spouse")), r, 1);
        ++r;
        cl->addWidget(new QLabel(QStringLiteral("Multiplier"), coverage), r, 0);
        cl->addWidget(spin(QStringLiteral("seOption%1Multiplier").arg(o), 1, 5), r++, 1);
        cl->addWidget(new QLabel(QStringLiteral("Age 65 Multiplier Reduction"), coverage), r, 0);
        cl->addWidget(combo(QStringLiteral("cbOption%1Reduce").arg(o), reduce), r++, 1);
        auto* reduceLabel = new QLabel(QStringLiteral("# of Multiplier to Reduce"), coverage);
        reduceLabel->setObjectName(QStringLiteral("lblOption%1MultiReduce").arg(o));
        FNamed.insert(reduceLabel->objectName(), reduceLabel);
        cl->addWidget(reduceLabel, r, 0);
        cl->addWidget(spin(QStringLiteral("seOption%1MultiReduce").arg(o), 0, 5), r++, 1);
    }
    FbtnDependents = new QPushButton(coverage);
    FbtnDependents->setObjectName(QStringLiteral("cbDependents"));
    cl->addWidget(new QLabel(QStringLiteral("Dependents"), coverage), r, 0);
    cl->addWidget(FbtnDependents, r++, 1);
    FNamed.insert(FbtnDependents->objectName(), FbtnDependents);

    FDependentsPanel = new QGroupBox(QStringLiteral("Option C Dependents"), coverage);
    FDependentsPanel->setWindowFlags(Qt::Popup);
    auto* dl = new QVBoxLayout(FDependentsPanel);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Number of Dependents"), FDependentsPanel));
    FseDependents = new QSpinBox(FDependentsPanel);
    FseDependents->setRange(0, 9);
    countRow->addWidget(FseDependents);
    dl->addLayout(countRow);
    FgrdDependents = new QTableWidget(0, 3, FDependentsPanel);
    FgrdDependents->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Continue After Age 22"), QStringLiteral("Date of Birth")});
    FgrdDependents->horizontalHeader()->setStretchLastSection(true);
    dl->addWidget(FgrdDependents);
    FDependentsPanel->resize(460, 260);
    connect(FbtnDependents, &QPushButton::clicked, this, [this] {
        FDependentsPanel->move(FbtnDependents->mapToGlobal(QPoint(0, FbtnDependents->height())));
        FDependentsPanel->show();
    });
    FDependentsPanel->installEventFilter(this);
    connect(FseDependents, &QSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            ResizeDependents();
    });
    connect(FgrdDependents, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* aItem) {
        if (FLoading)
            return;
        std::vector<TFEGLIDependentRow>& rows = FdmFEGLI->Election().Dependents;
        const int r = aItem->row();
        if (r < 0 || r >= static_cast<int>(rows.size()))
            return;
        TFEGLIDependentRow& d = rows[static_cast<std::size_t>(r)];
        if (aItem->column() == 0)
            d.Name = aItem->text().left(20);
        else if (aItem->column() == 1)
            d.Continue22 = aItem->checkState() == Qt::Checked;
        else {
            const QDate date = QLocale().toDate(aItem->text(), QLocale::ShortFormat);
            if (date.isValid())
                d.DOB = DateTime::FromQDate(date);
        }
        ++FLoading;
        ElectionsToEditors();
        --FLoading;
        UpdateCalcs();
    });
    row->addWidget(coverage);
    row->addStretch();
}

void TframeFEGLICalculator::BuildResults()
{
    FResults = new QTabWidget(this);
    FResults->setObjectName(QStringLiteral("lcgResults"));
    auto* summary = new QWidget(FResults);
    auto* sl = new QVBoxLayout(summary);
    auto* facts = new QFormLayout;
    for (const auto& item : {std::pair{"lblYearsUntilRetire", "Years Until Retirement"}, std::pair{"lblRetireDate", "Retirement Date"},
                             std::pair{"lblRetireAgeSummary", "Retirement Age"}}) {
        auto* l = new QLabel(summary);
        l->setObjectName(QLatin1String(item.first));
        FNamed.insert(l->objectName(), l);
        facts->addRow(QLatin1String(item.second), l);
    }
    sl->addLayout(facts);
    auto* premiums = new QTabWidget(summary);
    for (const auto& tab : {std::pair{"Current", "Current Premium"}, std::pair{"Avg", "Average Premiums Until Retirement"}}) {
        auto* page = new QWidget(premiums);
        auto* g = new QGridLayout(page);
        for (int c = 0; c < 3; ++c)
            g->addWidget(new QLabel(QStringList{QStringLiteral("Bi-Weekly"), QStringLiteral("Monthly"), QStringLiteral("Annually")}[c], page),
                         0, c + 1, Qt::AlignRight);
        for (int r = 0; r < 5; ++r) {
            const QString caption = QStringList{QStringLiteral("Basic"), QStringLiteral("Option A"), QStringLiteral("Option B"),
                                                QStringLiteral("+ Option C"), QStringLiteral("Total")}[r];
            g->addWidget(new QLabel(caption, page), r + 1, 0);
            for (int c = 0; c < 3; ++c) {
                auto* v = new QLabel(page);
                v->setObjectName(QStringLiteral("lbl%1%2%3").arg(QLatin1String(tab.first), QLatin1String(PremiumCols[c]),
                                                                 QLatin1String(PremiumRows[r])));
                v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                FNamed.insert(v->objectName(), v);
                g->addWidget(v, r + 1, c + 1);
            }
        }
        g->setRowStretch(6, 1);
        premiums->addTab(page, QLatin1String(tab.second));
    }
    sl->addWidget(premiums, 1);
    FResults->addTab(summary, QStringLiteral("Summary"));

    auto* details = new QWidget(FResults);
    auto* dl = new QVBoxLayout(details);
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Display Values"), details));
    FcbDisplayValues = new QComboBox(details);
    FcbDisplayValues->addItem(QStringLiteral("All Paychecks"), int(fydmPerPaycheck));
    FcbDisplayValues->addItem(QStringLiteral("Each Year"), int(fydmShowYears));
    FcbDisplayValues->addItem(QStringLiteral("Key Years"), int(fydmShowKeyYears));
    FcbDisplayValues->setCurrentIndex(FcbDisplayValues->findData(int(Config().Get<TPensionConfig>().FEGLIYearDisplayMethod)));
    controls->addWidget(FcbDisplayValues);
    controls->addWidget(new QLabel(QStringLiteral("Columns:"), details));
    FchkPremiumDetails = new QCheckBox(QStringLiteral("Show Premium Details"), details);
    FchkCoverageDetails = new QCheckBox(QStringLiteral("Show Coverage Details"), details);
    FchkCoverageDetails->setChecked(true);
    FchkPremiumDetails->setObjectName(QStringLiteral("chkShowPremiumDetails"));
    FchkCoverageDetails->setObjectName(QStringLiteral("chkShowCoverageDetails"));
    controls->addWidget(FchkPremiumDetails);
    controls->addWidget(FchkCoverageDetails);
    controls->addStretch();
    dl->addLayout(controls);
    FGrid = new TBandedGridView(details);
    FGrid->setObjectName(QStringLiteral("tblvwFEGLIYears"));
    FGrid->AddBand(QString());
    FGrid->AddBand(QStringLiteral("Premium"));
    FGrid->AddBand(QStringLiteral("Life Insurance Coverage"));
    FGrid->SetModel(FGridDataSource);
    for (int c = 0; c < fgiCount; ++c)
        FGrid->SetColumnBand(c, c <= fgiSalary ? 0 : c <= fgiAccumPremium ? 1 : 2);
    FGrid->View()->header()->moveSection(FGrid->View()->header()->visualIndex(fgiAge), fgiYear);
    dl->addWidget(FGrid, 1);
    dl->addWidget(new QLabel(QStringLiteral("<b>Note:</b> Annual premiums are based on age and not calendar year."), details));
    for (QObject* o : {static_cast<QObject*>(FcbDisplayValues)})
        connect(static_cast<QComboBox*>(o), &QComboBox::currentIndexChanged, this, [this] { UpdateGridValues(); });
    connect(FchkPremiumDetails, &QCheckBox::toggled, this, [this] { UpdateGridValues(); });
    connect(FchkCoverageDetails, &QCheckBox::toggled, this, [this] { UpdateGridValues(); });
    FResults->addTab(details, QStringLiteral("Details"));

    auto* charts = new QWidget(FResults);
    auto* cl = new QVBoxLayout(charts);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("<b>Chart Values:</b>"), charts));
    FrbPremium = new QRadioButton(QStringLiteral("Annual Premiums"), charts);
    FrbCoverage = new QRadioButton(QStringLiteral("Life Insurance Coverage"), charts);
    FrbAccum = new QRadioButton(QStringLiteral("Accumulated Premium"), charts);
    FchkCoverageLine = new QCheckBox(QStringLiteral("Include Life Insurance Coverage Line"), charts);
    FrbPremium->setChecked(true);
    FchkCoverageLine->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{FrbPremium, FrbCoverage, FrbAccum, FchkCoverageLine})
        choice->addWidget(w);
    choice->addStretch();
    cl->addLayout(choice);
    FChart = new QCustomPlot(charts);
    FChart->setObjectName(QStringLiteral("chrtFEGLI"));
    FChart->setMinimumHeight(260);
    TChartConfig::ConfigChart(*FChart);
    FChart->xAxis->setLabel(QStringLiteral("Person's Age"));
    cl->addWidget(FChart, 1);
    for (QRadioButton* rb : {FrbPremium, FrbCoverage, FrbAccum})
        connect(rb, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                UpdateChart(ChosenValueType());
        });
    connect(FchkCoverageLine, &QCheckBox::toggled, this, [this] { UpdateChart(ChosenValueType()); });
    FResults->addTab(charts, QStringLiteral("Charts"));

    auto* errors = new QWidget(FResults);
    auto* el = new QVBoxLayout(errors);
    el->addWidget(new QLabel(QStringLiteral("The following error(s) occurred when attempting the calculation:"), errors));
    FErrors = new QPlainTextEdit(errors);
    FErrors->setReadOnly(true);
    el->addWidget(FErrors, 1);
    FResults->addTab(errors, QStringLiteral("Error Messages"));
    FResults->setTabVisible(3, false);
}

QWidget* TframeFEGLICalculator::Editor(const QString& aName) const { return FNamed.value(aName); }

QString TframeFEGLICalculator::LabelText(const QString& aName) const
{
    if (auto* l = qobject_cast<QLabel*>(FNamed.value(aName)))
        return l->text();
    if (auto* b = qobject_cast<QPushButton*>(FNamed.value(aName)))
        return b->text();
    return {};
}

QStringList TframeFEGLICalculator::VisibleResultTabs() const
{
    QStringList tabs;
    for (int i = 0; i < FResults->count(); ++i)
        if (FResults->isTabVisible(i))
            tabs << FResults->tabText(i);
    return tabs;
}

QString TframeFEGLICalculator::ErrorText() const { return FErrors->toPlainText(); }

void TframeFEGLICalculator::SetClientSpouse(TClientSpouse aValue)
{
    if (aValue == FClientSpouse || !FEGLIEligible(aValue, FRetireCalcs))
        return;
    FClientSpouse = aValue;
}

void TframeFEGLICalculator::LoadData(bool aUpdateGUI)
{
    ++FLoading;
    {
        struct TDone
        {
            int& Loading;
            ~TDone() { --Loading; }
        } done{FLoading};
        if (!FEGLIEligible(FClientSpouse, FRetireCalcs) && FEGLIEligible(FClientSpouse == csClient ? csSpouse : csClient, FRetireCalcs))
            FClientSpouse = FClientSpouse == csClient ? csSpouse : csClient;
        const TRetirePerson& p = FRetireCalcs.Persons(Slot(FClientSpouse));
        if (aUpdateGUI) {
            const auto set = [this](const char* aName, const QString& aText) {
                if (auto* l = qobject_cast<QLabel*>(FNamed.value(QLatin1String(aName))))
                    l->setText(aText);
            };
            set("lblDOB", QLocale().toString(DateTime::ToQDate(p.DOB()), QLocale::ShortFormat));
            set("lblRetireAge", QString::number(p.RetireAgeInt()));
            set("lblRetireMonth", QLocale::c().monthName(std::clamp(p.RetireMonth(), 1, 12)));
            set("lblPayPerYear", QString::number(p.PayPerYear()));
            set("lblRaise", GetRaiseDescrip(p.RaiseMethod(), p.Raises(), p.RaiseStartDate(), p.HadRaiseThisYear()));
            set("lblRaiseTiming", p.PayPerYear() == 12 && p.RaiseCheckNo() >= 1 && p.RaiseCheckNo() <= 12
                                      ? QLocale::c().monthName(p.RaiseCheckNo())
                                      : QString::number(p.RaiseCheckNo()));
            set("lblPay", Money(p.PayrollIncome()));
        }
        const int personID = dmMasterAssigned() ? dmMaster().GetPersonID(FClientSpouse) : -1;
        FdmFEGLI->LoadData(personID);
        FDataLoaded[static_cast<std::size_t>(Slot(FClientSpouse))] = true;
        ElectionsToEditors();
    }
    UpdateDisplay();
}

void TframeFEGLICalculator::ElectionsToEditors()
{
    const TFEGLIElection& e = FdmFEGLI->Election();
    const auto setCheck = [this](const char* aName, bool aValue) {
        if (auto* c = qobject_cast<QCheckBox*>(FNamed.value(QLatin1String(aName))))
            c->setChecked(aValue);
    };
    const auto setIndex = [this](const char* aName, int aValue) {
        if (auto* c = qobject_cast<QComboBox*>(FNamed.value(QLatin1String(aName))))
            c->setCurrentIndex(std::clamp(aValue, 0, c->count() - 1));
    };
    const auto setSpin = [this](const char* aName, int aValue) {
        if (auto* s = qobject_cast<QSpinBox*>(FNamed.value(QLatin1String(aName))))
            s->setValue(aValue);
    };
    setSpin("seYears", e.Years);
    setCheck("chkBasicCoverage", e.BasicCoverage);
    setCheck("chkPostalEE", e.PostalEE);
    setIndex("cbBasicReduction", e.BasicReduction);
    setCheck("chkOptionA", e.OptionA);
    setCheck("chkOptionB", e.OptionB);
    setSpin("seOptionBMultiplier", e.OptionBMultiplier);
    setIndex("cbOptionBReduce", e.OptionBAge65ReduceMethod);
    setSpin("seOptionBMultiReduce", e.OptionBAge65MultiReduce);
    setCheck("chkOptionC", e.OptionC);
    setCheck("chkOptionCSpouse", e.OptionCSpouse);
    setSpin("seOptionCMultiplier", e.OptionCMultiplier);
    setIndex("cbOptionCReduce", e.OptionCAge65ReduceMethod);
    setSpin("seOptionCMultiReduce", e.OptionCAge65MultiReduce);
    FseDependents->setValue(static_cast<int>(e.Dependents.size()));
    FgrdDependents->setRowCount(static_cast<int>(e.Dependents.size()));
    for (int r = 0; r < static_cast<int>(e.Dependents.size()); ++r) {
        const TFEGLIDependentRow& d = e.Dependents[static_cast<std::size_t>(r)];
        FgrdDependents->setItem(r, 0, new QTableWidgetItem(d.Name));
        auto* cont = new QTableWidgetItem;
        cont->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        cont->setCheckState(d.Continue22 ? Qt::Checked : Qt::Unchecked);
        FgrdDependents->setItem(r, 1, cont);
        auto* dob = new QTableWidgetItem(d.Continue22 ? QStringLiteral("N/A")
                                                      : QLocale().toString(DateTime::ToQDate(d.DOB), QLocale::ShortFormat));
        if (d.Continue22)
            dob->setFlags(Qt::ItemIsEnabled);
        FgrdDependents->setItem(r, 2, dob);
    }
    FbtnDependents->setText(QStringLiteral("%1 Dependents").arg(e.Dependents.size()));
}

void TframeFEGLICalculator::EditorsToElection()
{
    TFEGLIElection& e = FdmFEGLI->Election();
    const auto check = [this](const char* aName) { return qobject_cast<QCheckBox*>(FNamed.value(QLatin1String(aName)))->isChecked(); };
    const auto index = [this](const char* aName) { return std::max(0, qobject_cast<QComboBox*>(FNamed.value(QLatin1String(aName)))->currentIndex()); };
    const auto spin = [this](const char* aName) { return qobject_cast<QSpinBox*>(FNamed.value(QLatin1String(aName)))->value(); };
    e.Years = spin("seYears");
    e.BasicCoverage = check("chkBasicCoverage");
    e.PostalEE = check("chkPostalEE");
    e.BasicReduction = index("cbBasicReduction");
    e.OptionA = check("chkOptionA");
    e.OptionB = check("chkOptionB");
    e.OptionBMultiplier = spin("seOptionBMultiplier");
    e.OptionBAge65ReduceMethod = index("cbOptionBReduce");
    e.OptionBAge65MultiReduce = spin("seOptionBMultiReduce");
    e.OptionC = check("chkOptionC");
    e.OptionCSpouse = check("chkOptionCSpouse");
    e.OptionCMultiplier = spin("seOptionCMultiplier");
    e.OptionCAge65ReduceMethod = index("cbOptionCReduce");
    e.OptionCAge65MultiReduce = spin("seOptionCMultiReduce");
}

void TframeFEGLICalculator::ResizeDependents()
{
    ++FLoading;
    FdmFEGLI->SetDependentCount(FseDependents->value());
    ElectionsToEditors();
    --FLoading;
    UpdateCalcs();
}

TfrmFEGLICodes* TframeFEGLICalculator::FEGLICodesWindow() const { return FFEGLICodes.data(); }

void TframeFEGLICalculator::ShowFEGLICodes(QWidget* aButton)
{
    // One selector, made on first use and hidden (not freed) when it closes.
    if (!FFEGLICodes) {
        FFEGLICodes = new TfrmFEGLICodes(this);
        FFEGLICodes->hide();
        FFEGLICodes->OnSaveValues = [this](TfrmFEGLICodes* aSender) { ApplyFEGLICode(aSender->CodeIndex()); };
    }
    if (aButton)
        FFEGLICodes->move(aButton->mapToGlobal(QPoint(0, aButton->height())));
    FFEGLICodes->show();
}

void TframeFEGLICalculator::ApplyFEGLICode(int aIndex)
{
    if (aIndex >= 0 && aIndex < static_cast<int>(FEGLICodes().size()))
        ApplyCode(FEGLICodes()[static_cast<std::size_t>(aIndex)]);
}

void TframeFEGLICalculator::ApplyCode(const TFEGLICode& aCode)
{
    // The code gives every election and both multiples (0 for an option not elected).
    TFEGLIElection& e = FdmFEGLI->Election();
    e.BasicCoverage = aCode.Basic;
    e.OptionA = aCode.OptionA;
    e.OptionB = aCode.OptionB;
    e.OptionBMultiplier = aCode.OptionBMulti;
    e.OptionC = aCode.OptionC;
    e.OptionCMultiplier = aCode.OptionCMulti;
    ++FLoading;
    ElectionsToEditors();
    --FLoading;
    UpdateDisplay();
}

void TframeFEGLICalculator::UpdateDisplay()
{
    if (FLoading)
        return;
    ++FLoading;
    {
        struct TDone
        {
            int& Loading;
            ~TDone() { --Loading; }
        } done{FLoading};
        const bool clientOK = FEGLIEligible(csClient, FRetireCalcs);
        const bool spouseOK = FEGLIEligible(csSpouse, FRetireCalcs);
        if (!(clientOK && spouseOK)) {
            if (clientOK)
                FClientSpouse = csClient;
            else if (spouseOK)
                FClientSpouse = csSpouse;
        }
        const TRetirePerson& p = FRetireCalcs.Persons(Slot(FClientSpouse));
        const bool monthly = p.PayPerYear() == 12;
        qobject_cast<QLabel*>(FNamed.value(QStringLiteral("lblRaiseTimingCaption")))
            ->setText(monthly ? QStringLiteral("Month Raise Occurs:") : QStringLiteral("Raise Check #:"));
        qobject_cast<QLabel*>(FNamed.value(QStringLiteral("lblPayCaption")))
            ->setText(monthly ? QStringLiteral("Current Monthly Income:") : QStringLiteral("Income per Pay Period:"));
        FNamed.value(QStringLiteral("lblRaiseTimingCaption"))->setVisible(p.Raises() > 0);
        FNamed.value(QStringLiteral("lblRaiseTiming"))->setVisible(p.Raises() > 0);
        qobject_cast<QLabel*>(FNamed.value(QStringLiteral("lblIllustrationFor")))
            ->setText(dmMasterAssigned() ? dmMaster().GetPersonsFirstName(FClientSpouse) : p.FirstName());

        TFEGLIElection& e = FdmFEGLI->Election();
        const auto enable = [this](const QStringList& aNames, bool aOn) {
            for (const QString& n : aNames)
                if (QWidget* w = FNamed.value(n))
                    w->setEnabled(aOn);
        };
        enable({QStringLiteral("chkPostalEE"), QStringLiteral("cbBasicReduction"), QStringLiteral("chkOptionA"),
                QStringLiteral("chkOptionB"), QStringLiteral("chkOptionC")},
               e.BasicCoverage);
        enable({QStringLiteral("seOptionBMultiplier"), QStringLiteral("cbOptionBReduce"), QStringLiteral("seOptionBMultiReduce")},
               e.BasicCoverage && e.OptionB);
        enable({QStringLiteral("chkOptionCSpouse"), QStringLiteral("seOptionCMultiplier"), QStringLiteral("cbOptionCReduce"),
                QStringLiteral("seOptionCMultiReduce"), QStringLiteral("cbDependents")},
               e.BasicCoverage && e.OptionC);
        // The multiples to reduce: asked only for a partial reduction, never more than the multiplier.
        for (const char* opt : {"B", "C"}) {
            const bool b = opt[0] == 'B';
            const int multiplier = b ? e.OptionBMultiplier : e.OptionCMultiplier;
            const int method = b ? e.OptionBAge65ReduceMethod : e.OptionCAge65ReduceMethod;
            int& reduce = b ? e.OptionBAge65MultiReduce : e.OptionCAge65MultiReduce;
            auto* spin = qobject_cast<QSpinBox*>(FNamed.value(QStringLiteral("seOption%1MultiReduce").arg(QLatin1String(opt))));
            const bool partial = method == fmrPartial;
            spin->setVisible(partial);
            FNamed.value(QStringLiteral("lblOption%1MultiReduce").arg(QLatin1String(opt)))->setVisible(partial);
            spin->setRange(0, multiplier);
            if ((partial && reduce > multiplier) || !partial)
                reduce = multiplier;
            spin->setValue(reduce);
        }
    }
    UpdateCalcs();
    QTimer::singleShot(0, this, [calc = QPointer<TframeFEGLICalculator>(this)] {
        if (calc)
            calc->AssignCalcValues();
    });
}

void TframeFEGLICalculator::UpdateCalcs()
{
    if (FLoading)
        return;
    const TRetirePerson& p = FRetireCalcs.Persons(Slot(FClientSpouse));
    const TFEGLIElection& e = FdmFEGLI->Election();
    TFEGLIClass& c = *FFEGLICalcs;
    c.ClientSpouse = FClientSpouse;
    c.DOB = p.DOB();
    c.RetireAgeInt = p.RetireAgeInt();
    c.RetireMonth = static_cast<quint16>(p.RetireMonth());
    c.Salary = p.PayrollIncome();
    c.RaiseValue = p.Raises();
    c.RaiseMethod = p.RaiseMethod();
    c.RaiseStartDate = p.RaiseStartDate();
    c.RaisesCheckNo = p.RaiseCheckNo();
    c.PayPerYear = p.PayPerYear();
    c.YearsAfterRetire = e.Years;
    c.BasicCoverage = e.BasicCoverage;
    c.PostalEmployee = e.PostalEE;
    c.BasicAge65Reduction = static_cast<TBasicAge65Reduction>(std::clamp(e.BasicReduction, 0, 2));
    c.OptionACoverage = e.OptionA;
    c.OptionBCoverage = e.OptionB;
    c.OptionBMultiplier = e.OptionBMultiplier;
    c.OptionBAge65ReduceMethod = static_cast<TFEGLIMultiplierReduction>(std::clamp(e.OptionBAge65ReduceMethod, 0, 2));
    c.OptionBAge65MultiReduce = e.OptionBAge65MultiReduce;
    c.OptionCCoverage = e.OptionC;
    c.OptionCSpouse = e.OptionCSpouse;
    c.OptionCMultiplier = e.OptionCMultiplier >= 1 && e.OptionCMultiplier <= 5 ? e.OptionCMultiplier : 1;
    c.OptionCAge65ReduceMethod = static_cast<TFEGLIMultiplierReduction>(std::clamp(e.OptionCAge65ReduceMethod, 0, 2));
    c.OptionCAge65MultiReduce = e.OptionCAge65MultiReduce;
    c.Dependents().Clear();
    for (const TFEGLIDependentRow& d : e.Dependents)
        c.Dependents().Add(d.Name, d.Continue22, d.Continue22 || d.DOB <= 0 ? DateTime::EncodeDate(1980, 1, 1) : d.DOB);
    c.Calculate();
    const bool failed = !c.ErrorMsgs().isEmpty();
    for (int i = 0; i < 3; ++i)
        FResults->setTabVisible(i, !failed);
    FResults->setTabVisible(3, failed);
    if (failed) {
        QStringList lines;
        for (int i = 0; i < c.ErrorMsgs().size(); ++i)
            lines << QStringLiteral("%1) %2").arg(i + 1).arg(c.ErrorMsgs()[i]);
        FErrors->setPlainText(lines.join(QLatin1Char('\n')));
        FResults->setCurrentIndex(3);
    } else if (FResults->currentIndex() == 3) {
        FResults->setCurrentIndex(0);
    }
    UpdateGridValues();
    UpdateChart(ChosenValueType());
    if (OnAfterCalcs)
        OnAfterCalcs(this);
}

void TframeFEGLICalculator::AssignCalcValues()
{
    TFEGLIClass& c = *FFEGLICalcs;
    c.Calculate();
    const auto set = [this](const QString& aName, const QString& aText) {
        if (auto* l = qobject_cast<QLabel*>(FNamed.value(aName)))
            l->setText(aText);
    };
    set(QStringLiteral("lblYearsUntilRetire"), GetYearsDescription(c.YearsUntilRetire(), false, false, true));
    set(QStringLiteral("lblRetireAgeSummary"), GetYearsDescription(c.RetireAgeDbl(), false, false, true));
    set(QStringLiteral("lblRetireDate"), QLocale().toString(DateTime::ToQDate(c.RetireDate()), QLocale::ShortFormat));
    const std::pair<const char*, std::array<const TFEGLIAverages*, 3>> tabs[] = {
        {"Current", {&c.CurrentBiWeekly(), &c.CurrentMonthly(), &c.CurrentAnnual()}},
        {"Avg", {&c.AvgsBiWeekly(), &c.AvgsMonthly(), &c.AvgsAnnual()}}};
    for (const auto& [tab, avgs] : tabs)
        for (int col = 0; col < 3; ++col) {
            const TFEGLIAverages& a = *avgs[static_cast<std::size_t>(col)];
            const Currency values[] = {a.Basic, a.OptionA, a.OptionB, a.OptionC, a.Total()};
            for (int r = 0; r < 5; ++r)
                set(QStringLiteral("lbl%1%2%3").arg(QLatin1String(tab), QLatin1String(PremiumCols[col]), QLatin1String(PremiumRows[r])),
                    Money(values[r]));
        }
}

void TframeFEGLICalculator::UpdateSummary()
{
    FFEGLICalcs->UpdateSummary();
    UpdateGridValues();
}

void TframeFEGLICalculator::UpdateGridValues()
{
    const auto method = static_cast<TFEGLIYearsDisplayMethod>(std::max(0, FcbDisplayValues->currentData().toInt()));
    Config().Get<TPensionConfig>().FEGLIYearDisplayMethod = method;
    FGridDataSource->SetValuesType(method);
    FGridDataSource->SetValues(method == fydmShowYears     ? FFEGLICalcs->Years()
                               : method == fydmPerPaycheck ? FFEGLICalcs->Paychecks()
                                                           : FFEGLICalcs->KeyYears());
    const TFEGLIElection& e = FdmFEGLI->Election();
    const bool premium = FchkPremiumDetails->isChecked();
    const bool cover = FchkCoverageDetails->isChecked();
    const bool parts[] = {e.BasicCoverage, e.BasicCoverage && e.OptionA, e.BasicCoverage && e.OptionB, e.BasicCoverage && e.OptionC};
    for (int i = 0; i < 4; ++i) {
        FGrid->SetColumnVisible(fgiBasicPremium + i, premium && parts[i]);
        FGrid->SetColumnVisible(fgiBasicCoverage + i, cover && parts[i]);
    }
}

TFEGLIInsuranceValue TframeFEGLICalculator::ChosenValueType() const
{
    return FrbCoverage->isChecked() ? fivCoverage : FrbAccum->isChecked() ? fivAccumPremium : fivPremium;
}

void TframeFEGLICalculator::UpdateChart(TFEGLIInsuranceValue aValueType)
{
    const TFEGLIChart chart = BuildFEGLIChart(FFEGLICalcs->Years(), aValueType, FchkCoverageLine->isChecked());
    FchkCoverageLine->setVisible(aValueType == fivAccumPremium);
    FChart->clearGraphs();
    FChart->yAxis->setLabel(chart.LeftAxisTitle);
    FChart->setWindowTitle(chart.Title);
    const QColor colors[] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59), QColor(0x80, 0x64, 0xA2),
                             QColor(0x33, 0x33, 0x33)};
    // Stacked areas: each drawn from the sum of the ones below it.
    QVector<double> base;
    QCPGraph* below = nullptr;
    double maxY = 0;
    double minX = 0;
    double maxX = 0;
    for (int s = 0; s < chart.Series.size(); ++s) {
        const TFEGLIChartSeries& series = chart.Series[s];
        QCPGraph* g = FChart->addGraph();
        g->setName(series.Name);
        const QColor color = colors[std::min(s, 4)];
        QVector<double> values = series.Values;
        if (!series.IsLine) {
            if (base.isEmpty())
                base = QVector<double>(values.size(), 0.0);
            for (int i = 0; i < values.size(); ++i) {
                const double b = std::isnan(base[i]) ? 0.0 : base[i];
                if (!std::isnan(values[i])) {
                    values[i] += b;
                    base[i] = values[i];
                }
            }
            QColor fill = color;
            fill.setAlpha(204);
            g->setPen(Qt::NoPen);
            g->setBrush(fill);
            if (below)
                g->setChannelFillGraph(below);
            below = g;
        } else {
            g->setPen(QPen(color, 2));
        }
        g->setData(series.Ages, values, true);
        for (int i = 0; i < values.size(); ++i)
            if (!std::isnan(values[i]))
                maxY = std::max(maxY, values[i]);
        if (!series.Ages.isEmpty()) {
            minX = s == 0 ? series.Ages.first() : std::min(minX, series.Ages.first());
            maxX = std::max(maxX, series.Ages.last());
        }
    }
    FChart->xAxis->setRange(minX, std::max(maxX, minX + 1));
    FChart->yAxis->setRange(0, maxY > 0 ? maxY * 1.05 : 1);
    FChart->legend->setVisible(true);
    FChart->replot();
}

bool TframeFEGLICalculator::GetGraphic(const QString& aName, QPainter& aPainter, const QRect& aRect)
{
    TFEGLIInsuranceValue kind;
    if (aName.compare(QLatin1String("FEGLIPremium"), Qt::CaseInsensitive) == 0)
        kind = fivPremium;
    else if (aName.compare(QLatin1String("FEGLIAccumPremium"), Qt::CaseInsensitive) == 0)
        kind = fivAccumPremium;
    else if (aName.compare(QLatin1String("FEGLIAmount"), Qt::CaseInsensitive) == 0)
        kind = fivCoverage;
    else
        return false;
    struct TBack
    {
        TframeFEGLICalculator* Calc;
        ~TBack()
        {
            TChartConfig::ConfigureChartColors(cctDisplay, *Calc->FChart);
            Calc->UpdateChart(Calc->ChosenValueType());
        }
    } back{this};
    UpdateChart(kind);
    TChartConfig::ConfigureChartColors(cctPrinting, *FChart);
    aPainter.drawPixmap(aRect, FChart->toPixmap(aRect.width(), aRect.height()));
    return true;
}

Currency TframeFEGLICalculator::ForPerson(TClientSpouse aCS, const std::function<Currency()>& aValue)
{
    // A person without a federal plan pays no FEGLI premium; the person shown
    // is never answered in that person's place.
    if (!FEGLIEligible(aCS, FRetireCalcs))
        return {};
    const TClientSpouse saved = FClientSpouse;
    const bool switched = aCS != saved;
    struct TBack
    {
        TframeFEGLICalculator* Calc;
        TClientSpouse Saved;
        bool Switched;
        ~TBack()
        {
            if (!Switched)
                return;
            try {
                Calc->FClientSpouse = Saved;
                Calc->LoadData(false);
            } catch (...) {
                // The person is back; the next display recalculates.
            }
        }
    } back{this, saved, switched};
    if (switched) {
        FClientSpouse = aCS;
        LoadData(false);
    } else if (!GetDataLoaded(FClientSpouse)) {
        // A page not shown yet has no elections loaded; its empty projection would cost 0.
        LoadData(false);
    }
    return aValue();
}

Currency TframeFEGLICalculator::GetRetireMonthlyCost(TClientSpouse aCS)
{
    return ForPerson(aCS, [this] { return CentsHalfEven(static_cast<long double>(FFEGLICalcs->CostAtRetire().ToDouble()) / 12); });
}

Currency TframeFEGLICalculator::GetCurrentCost(TClientSpouse aCS)
{
    return ForPerson(aCS, [this] {
        const TFEGLIYears& checks = FFEGLICalcs->Paychecks();
        return checks.Count() > 0 ? checks.Items(0).Premium : Currency();
    });
}
