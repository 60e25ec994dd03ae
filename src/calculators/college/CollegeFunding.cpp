#include "calculators/college/CollegeFunding.h"

#include "ui/framework/Editors.h"
#include "calculators/college/CFCalcChart.h"
#include "calculators/college/CFCalcErrorMsgs.h"
#include "calculators/college/CFCalcGrid.h"
#include "calculators/college/CFCalcOverview.h"
#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/CollegePrintItems.h"
#include "calculators/college/CollegeFundingdm.h"
#include "calculators/college/SetupCollege.h"
#include "calculators/college/SetupColleges.h"
#include "calculators/common/CalcEditors.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/model/ZARQConsts.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/foundation/DrawnIcons.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace {

QString CollegeYearsText(double aYears) { return GetYearsDescription(aYears, true, false, true); }
QDate CollegeQDate(int aDay) { return DateTime::ToQDate(aDay); }
int CollegeDayOf(const QDateEdit* aEdit) { return static_cast<int>(DateTime::FromQDate(aEdit->date())); }

// The advisers' own types live in the open client database; with none open
// only the built-in types are known.
class TCollegeMasterTypeStore : public TCollegeTypeStore
{
public:
    void LoadCollegeTypes(TCollegeTypes& aList) override
    {
        if (DBAccess().Connected())
            TdmCollegeFunding(DBAccess()).LoadCollegeTypes(aList);
    }
    void SaveCollegeTypes(TCollegeTypes& aList, const std::vector<int>& aRemovedIDs) override
    {
        if (DBAccess().Connected())
            TdmCollegeFunding(DBAccess()).SaveCollegeTypes(aList, aRemovedIDs);
    }
};

} // namespace

TfrmChildCollegeFunding::TfrmChildCollegeFunding(QWidget* aOwner, const TCollegeClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient())
{
    setObjectName(QStringLiteral("TfrmChildCollegeFunding"));
    setWindowTitle(ClassInfo().Name);
    FCollegeFunding = std::make_unique<TCollegeFundingCalc>();
    FdmData = std::make_unique<TdmCollegeFunding>(*FSource.DB);
    FReport = std::make_unique<TCollegeFundingReport>();
    ++FLoading;
    BuildLayout();
    --FLoading;
    resize(980, 720);
}

TfrmChildCollegeFunding::~TfrmChildCollegeFunding()
{
    // The pages read the calculation until they go.
    for (const TCalcPage& p : FPages)
        delete p.Page;
}

bool TfrmChildCollegeFunding::PreparePrint()
{
    // The adviser sees the figures printed, or the messages that stop the print.
    if (tabMain->currentIndex() != 1)
        tabMain->setCurrentIndex(1);
    else
        ShowCalculations();
    if (FCollegeFunding->HasErrors())
        return false;
    for (const TCalcPage& p : FPages)
        p.Page->PreparePrint(*FReport);
    FReport->PreparePrint(*FCollegeFunding, FReport->GridData());
    return true;
}

void TfrmChildCollegeFunding::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    for (const TCalcPage& p : FPages)
        p.Page->GetReportGraphic(aGraphics);
}

void TfrmChildCollegeFunding::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FReport->AddPipelines(aPipelines, aHooks);
}

const TCalculateFormClassInfo& TfrmChildCollegeFunding::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildCollegeFunding");
        c.Name = QStringLiteral("College Funding");
        c.ShortName = QStringLiteral("College Funding");
        c.KeyTip = QStringLiteral("CF");
        c.Description = QStringLiteral("Calculate the monthly savings needed for funding college.");
        c.HelpText = QStringLiteral(
            "On the Data Entry tab, set the General Assumptions (the rate of return and how fast college costs "
            "rise), then add each student with \"Add Student\": the date of birth, when college starts and the "
            "college costs.\n\nThe Calculations tab shows the total college expenses and the monthly savings that "
            "fund them starting next month, and what waiting would cost, with the month-by-month and yearly "
            "values. The students are saved with the client.");
        c.ResourceName = QStringLiteral("COLLEGEFUNDING");
        c.CalculatorOrder = 2300;
        c.CalcType = tctCollege;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildCollegeFunding(aOwner); };
        return c;
    }();
    return info;
}

void TfrmChildCollegeFunding::BuildLayout()
{
    QVBoxLayout* v = CalcBodyLayout(Body());
    tabMain = new QTabWidget(Body());
    v->addWidget(tabMain, 1);

    // Data Entry
    auto* entry = new QWidget(tabMain);
    auto* ev = new QVBoxLayout(entry);
    auto* general = new QGroupBox(QStringLiteral("General Assumptions"), entry);
    auto* gg = new QGridLayout(general);
    edCOLA = CalcNumberEditor(general, "edCOLA", 20, 4, QStringLiteral(" %"));
    edRateOfReturn = CalcNumberEditor(general, "edRateOfReturn", 12, 4, QStringLiteral(" %"));
    cbExpenseMethod = new QComboBox(general);
    for (int i = cemAnnually; i <= cemMonthly; ++i)
        cbExpenseMethod->addItem(CollegeExpenseMethodText(static_cast<TCollegeExpenseMethod>(i)));
    cbCostConfig = new QComboBox(general);
    for (int i = cfcoCustomizeEach; i <= cfcoManualEntry; ++i)
        cbCostConfig->addItem(CollegeConfigOptionText(static_cast<TCollegeFudingConfigOption>(i)));
    edBalance = CalcMoneyEditor(general, "edBalance", 9999999, 0);
    edMonthlySavings = CalcMoneyEditor(general, "edMonthlySavings", 9999999, 0);
    edAnnIncSavings = CalcNumberEditor(general, "edAnnIncSavings", 9999999, 4, QStringLiteral(" %"));
    cbAnnIncMonth = new QComboBox(general);
    for (int m = 1; m <= 12; ++m)
        cbAnnIncMonth->addItem(QLocale().standaloneMonthName(m));
    const std::pair<const char*, QWidget*> left[] = {{"Annual Increase in College Expenses", edCOLA},
                                                     {"Rate of Return on College Investments", edRateOfReturn},
                                                     {"College Payment Frequency", cbExpenseMethod},
                                                     {"College Cost Method", cbCostConfig}};
    const std::pair<const char*, QWidget*> right[] = {{"Current College Saving's Balance", edBalance},
                                                      {"Current Monthly Savings", edMonthlySavings},
                                                      {"Annual Increase in Savings", edAnnIncSavings},
                                                      {"Month to Increase Additional Savings", cbAnnIncMonth}};
    for (int r = 0; r < 4; ++r) {
        gg->addWidget(new QLabel(QString::fromLatin1(left[r].first), general), r, 0);
        gg->addWidget(left[r].second, r, 1);
        gg->addWidget(new QLabel(QString::fromLatin1(right[r].first), general), r, 2);
        gg->addWidget(right[r].second, r, 3);
    }
    gg->setColumnStretch(1, 1);
    gg->setColumnStretch(3, 1);
    ev->addWidget(general);

    auto* students = new QGroupBox(QStringLiteral("College Students"), entry);
    auto* sh = new QHBoxLayout(students);
    auto* listSide = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    btnAddStudent = new QPushButton(QStringLiteral("Add Student"), students);
    btnDeleteStudent = new QPushButton(QStringLiteral("Delete Student"), students);
    buttons->addWidget(btnAddStudent);
    buttons->addWidget(btnDeleteStudent);
    listSide->addLayout(buttons);
    lstStudents = new QListWidget(students);
    listSide->addWidget(lstStudents, 1);
    sh->addLayout(listSide, 1);

    auto* info = new QGroupBox(QStringLiteral("Student Information"), students);
    auto* iv = new QGridLayout(info);
    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), info);
    auto* pf = new QFormLayout(personal);
    edStudentName = new QLineEdit(personal);
    edDOB = new TZARQCalendarDateEdit(personal);
    edDOB->setCalendarPopup(true);
    edDOB->setDateRange(QDate(1900, 1, 1), QDate(Clock::CurrentYear() + 1, 12, 31));
    lblCurrentAge = new QLabel(personal);
    pf->addRow(QStringLiteral("Student Name"), edStudentName);
    pf->addRow(QStringLiteral("Date of Birth"), edDOB);
    pf->addRow(QStringLiteral("Current Age"), lblCurrentAge);
    auto* entryBox = new QGroupBox(QStringLiteral("College Entry"), info);
    auto* ef = new QFormLayout(entryBox);
    edEnrollment = new TZARQCalendarDateEdit(entryBox);
    edEnrollment->setCalendarPopup(true);
    lblAgeAtEntry = new QLabel(entryBox);
    lblYearsUntil = new QLabel(entryBox);
    edYears = CalcWholeEditor(entryBox, "edYears", 1, 20);
    ef->addRow(QStringLiteral("Date"), edEnrollment);
    ef->addRow(QStringLiteral("Age at Entry"), lblAgeAtEntry);
    ef->addRow(QStringLiteral("Years Until Start"), lblYearsUntil);
    ef->addRow(QStringLiteral("Number of Years Enrolled"), edYears);
    auto* costs = new QGroupBox(QStringLiteral("College Costs"), info);
    auto* cf = new QFormLayout(costs);
    cbStudentCostMethod = new QComboBox(costs);
    cbStudentCostMethod->addItems({CollegeFundingMethodText(cfmAverageValues), CollegeFundingMethodText(cfmManualEntry)});
    cbCollegeType = new QComboBox(costs);
    cbCollegeType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    edAnnualCost = CalcMoneyEditor(costs, "edAnnualCost", 9999999, 0);
    edPercentToPay = CalcWholeEditor(costs, "edPercentToPay", 1, 100);
    edPercentToPay->setSuffix(QStringLiteral("%"));
    edCurrentSavings = CalcMoneyEditor(costs, "edCurrentSavings", 9999999, 0);
    cf->addRow(QStringLiteral("Estimated Cost Method"), cbStudentCostMethod);
    cf->addRow(QStringLiteral("Type of College"), cbCollegeType);
    cf->addRow(QStringLiteral("Current Annual Cost"), edAnnualCost);
    cf->addRow(QStringLiteral("Percent of Tuition to Pay"), edPercentToPay);
    cf->addRow(QStringLiteral("Current College Savings"), edCurrentSavings);
    lblStudentErrors = new QLabel(info);
    lblStudentErrors->setStyleSheet(QStringLiteral("color: #b00000;"));
    iv->addWidget(personal, 0, 0);
    iv->addWidget(entryBox, 1, 0);
    iv->addWidget(costs, 0, 1, 2, 1);
    iv->addWidget(lblStudentErrors, 2, 0, 1, 2);
    sh->addWidget(info, 3);
    ev->addWidget(students, 1);
    tabMain->addTab(entry, QStringLiteral("Data Entry"));

    // Calculations: one page of each registered class, in page order.
    RegisterCollegeFundingPages();
    tabCalcs = new QTabWidget(tabMain);
    tabCalcs->setObjectName(QStringLiteral("tabCalcs"));
    TframeCollegeFundingCalcClassList& pages = CollegeFundingCalcClassList();
    pages.Sort();
    for (int i = 0; i < pages.Count(); ++i) {
        TframeBaseCollegeFundingCalc* page = pages.Items(i).Create(tabCalcs, *FCollegeFunding);
        page->InitControls();
        FPages.push_back({&pages.Items(i), page});
        tabCalcs->addTab(page, pages.Items(i).PageName);
    }
    tabMain->addTab(tabCalcs, QStringLiteral("Calculations"));

    connect(tabMain, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex == 1)
            ShowCalculations();
    });
    for (QDoubleSpinBox* e : {edCOLA, edRateOfReturn, edBalance, edMonthlySavings, edAnnIncSavings})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { StoreAssumptions(); });
    for (QComboBox* c : {cbExpenseMethod, cbCostConfig, cbAnnIncMonth})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { StoreAssumptions(); });
    connect(btnAddStudent, &QPushButton::clicked, this, [this] { AddStudent(); });
    connect(btnDeleteStudent, &QPushButton::clicked, this, [this] {
        TCollegeStudent* s = ActiveStudent();
        if (s && QMessageBox::question(this, QStringLiteral("Delete Student"),
                                       QStringLiteral("Do you wish to delete \"%1\"?").arg(s->Name),
                                       QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            DeleteStudent();
    });
    connect(lstStudents, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (FLoading == 0 && aRow >= 0)
            ShowStudent();
    });
    connect(edStudentName, &QLineEdit::editingFinished, this, [this] {
        if (FLoading > 0 || !ActiveStudent() || edStudentName->text().trimmed() == ActiveStudent()->Name)
            return;
        QString problem;
        if (!RenameStudent(edStudentName->text(), &problem)) {
            QMessageBox::critical(this, QStringLiteral("Unable to rename student"),
                                  QStringLiteral("Unable to rename student: ") + problem);
            edStudentName->setText(ActiveStudent()->Name);
        }
    });
    connect(edDOB, &QDateEdit::dateChanged, this, [this] {
        if (FLoading > 0)
            return;
        // One rule for a new student and an edited birth date alike.
        ++FLoading;
        edEnrollment->setDate(CollegeQDate(static_cast<int>(DefaultEnrollmentDate(DateTime::FromQDate(edDOB->date())))));
        --FLoading;
        StoreStudent();
    });
    connect(edEnrollment, &QDateEdit::dateChanged, this, [this] { StoreStudent(); });
    connect(edYears, &QSpinBox::valueChanged, this, [this] { StoreStudent(); });
    connect(edPercentToPay, &QSpinBox::valueChanged, this, [this] { StoreStudent(); });
    for (QDoubleSpinBox* e : {edAnnualCost, edCurrentSavings})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { StoreStudent(); });
    for (QComboBox* c : {cbStudentCostMethod, cbCollegeType})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { StoreStudent(); });
}

TCollegeStudent* TfrmChildCollegeFunding::ActiveStudent() const
{
    const int row = lstStudents->currentRow();
    return row >= 0 && row < FCollegeFunding->Students().Count() ? FCollegeFunding->Students()[row] : nullptr;
}

void TfrmChildCollegeFunding::FillCollegeTypes()
{
    ++FLoading;
    cbCollegeType->clear();
    const TCollegeTypes& types = FCollegeFunding->Config().CollegeTypes();
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->Visible)
            cbCollegeType->addItem(types[i]->Name, types[i]->ID());
    // The names are long and read alike to their last words: the box is
    // never narrower than the longest one offered, so none shows cut.
    cbCollegeType->setMinimumWidth(cbCollegeType->sizeHint().width());
    --FLoading;
}

void TfrmChildCollegeFunding::ShowAssumptions()
{
    ++FLoading;
    const TCollegeFundingCalc& c = *FCollegeFunding;
    edCOLA->setValue(c.COLA());
    edRateOfReturn->setValue(c.RateOfReturn());
    cbExpenseMethod->setCurrentIndex(c.ExpenseMethod);
    cbCostConfig->setCurrentIndex(c.CostConfig);
    edBalance->setValue(c.Balance().ToDouble());
    edMonthlySavings->setValue(c.MonthlySavings().ToDouble());
    edAnnIncSavings->setValue(c.AnnIncMonthlySavings());
    cbAnnIncMonth->setCurrentIndex(c.AnnIncMonthID());
    lstStudents->clear();
    for (int i = 0; i < c.Students().Count(); ++i)
        lstStudents->addItem(c.Students()[i]->Name);
    --FLoading;
    if (lstStudents->count() > 0)
        lstStudents->setCurrentRow(0);
    ShowStudent();
}

void TfrmChildCollegeFunding::StoreAssumptions()
{
    if (FLoading > 0)
        return;
    TCollegeFundingCalc& c = *FCollegeFunding;
    c.CostConfig = static_cast<TCollegeFudingConfigOption>(std::max(0, cbCostConfig->currentIndex()));
    c.SetCOLA(edCOLA->value());
    c.SetRateOfReturn(edRateOfReturn->value());
    c.ExpenseMethod = static_cast<TCollegeExpenseMethod>(std::max(0, cbExpenseMethod->currentIndex()));
    c.SetBalance(Currency(edBalance->value()));
    c.SetMonthlySavings(Currency(edMonthlySavings->value()));
    c.SetAnnIncMonthlySavings(edAnnIncSavings->value());
    c.SetAnnIncMonthID(cbAnnIncMonth->currentIndex());
    FDataModified = true;
    ShowStudent();
}

void TfrmChildCollegeFunding::ShowStudent()
{
    ++FLoading;
    if (const TCollegeStudent* s = ActiveStudent()) {
        edStudentName->setText(s->Name);
        edDOB->setDate(CollegeQDate(s->DOB));
        const QDate dob = CollegeQDate(s->DOB);
        edEnrollment->setDateRange(std::max(DateTime::ToQDate(Clock::Today()), dob.addMonths(144)),
                                   dob.addMonths(960));
        edEnrollment->setDate(CollegeQDate(s->EnrollmentDate));
        edYears->setValue(static_cast<int>(std::lround(s->EnrollmentYears())));
        cbStudentCostMethod->setCurrentIndex(s->CostMethod);
        const int typeIndex = cbCollegeType->findData(s->CollegeTypeID);
        cbCollegeType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
        // A college type's cost shows as the payments use it, in today's dollars.
        edAnnualCost->setValue(s->UsesCollegeType() ? FCollegeFunding->CurrentAnnualCost(*s).ToDouble()
                                                    : s->AnnualCost().ToDouble());
        edPercentToPay->setValue(static_cast<int>(std::lround(s->PercentToPay())));
        edCurrentSavings->setValue(s->CurrentBalance().ToDouble());
        lblCurrentAge->setText(CollegeYearsText(s->CurrentAgeCalc()));
        lblAgeAtEntry->setText(CollegeYearsText(s->EnrollmentAgeCalc()));
        lblYearsUntil->setText(CollegeYearsText(s->YearsToEntranceCalc()));
        QStringList problems;
        s->CheckData(&problems);
        lblStudentErrors->setText(problems.join(QLatin1Char('\n')));
        lblStudentErrors->setVisible(!problems.isEmpty());
    }
    --FLoading;
    UpdateEnabled();
}

void TfrmChildCollegeFunding::StoreStudent()
{
    if (FLoading > 0)
        return;
    TCollegeStudent* s = ActiveStudent();
    if (!s)
        return;
    // The editor holds the student's own cost only while the student uses it.
    const bool ownCost = !s->UsesCollegeType();
    s->DOB = CollegeDayOf(edDOB);
    s->EnrollmentDate = CollegeDayOf(edEnrollment);
    s->SetEnrollmentYears(edYears->value());
    s->CostMethod = cbStudentCostMethod->currentIndex() == 1 ? cfmManualEntry : cfmAverageValues;
    s->CollegeTypeID = cbCollegeType->currentIndex() >= 0 ? cbCollegeType->currentData().toInt() : 0;
    if (ownCost)
        s->SetAnnualCost(Currency(edAnnualCost->value()));
    s->SetPercentToPay(edPercentToPay->value());
    s->SetCurrentBalance(Currency(edCurrentSavings->value()));
    FDataModified = true;
    ShowStudent();
}

void TfrmChildCollegeFunding::UpdateEnabled()
{
    const auto c = static_cast<TCollegeFudingConfigOption>(std::max(0, cbCostConfig->currentIndex()));
    const bool manual = cbStudentCostMethod->currentIndex() == 1;
    cbStudentCostMethod->setEnabled(c == cfcoCustomizeEach);
    cbCollegeType->setEnabled(c == cfcoAverageValues || (c == cfcoCustomizeEach && !manual));
    edAnnualCost->setEnabled(c == cfcoManualEntry || (c == cfcoCustomizeEach && manual));
    const TCollegeStudents& students = FCollegeFunding->Students();
    btnDeleteStudent->setEnabled(students.Count() >= 2 && lstStudents->currentRow() >= 0);
    tabMain->setTabEnabled(1, students.Count() > 0 && !students.HasErrors());
}

void TfrmChildCollegeFunding::AddStudent()
{
    TCollegeStudent* s = FCollegeFunding->Students().CreateNewStudent(-1);
    ++FLoading;
    lstStudents->addItem(s->Name);
    --FLoading;
    lstStudents->setCurrentRow(lstStudents->count() - 1);
    FDataModified = true;
    ShowStudent();
}

void TfrmChildCollegeFunding::DeleteStudent()
{
    const int row = lstStudents->currentRow();
    if (row < 0 || FCollegeFunding->Students().Count() < 2)
        return;
    FCollegeFunding->Students().Delete(row);
    ++FLoading;
    delete lstStudents->takeItem(row);
    --FLoading;
    lstStudents->setCurrentRow(std::min(row, lstStudents->count() - 1));
    FDataModified = true;
    ShowStudent();
}

bool TfrmChildCollegeFunding::RenameStudent(const QString& aName, QString* aProblem)
{
    TCollegeStudent* s = ActiveStudent();
    if (!s)
        return false;
    const QString name = aName.trimmed();
    QString problem;
    const int other = FCollegeFunding->Students().IndexByName(name);
    if (name.isEmpty())
        problem = QStringLiteral("please enter a name for the student.");
    else if (other >= 0 && FCollegeFunding->Students()[other] != s)
        problem = QStringLiteral("student name already exists.");
    if (!problem.isEmpty()) {
        if (aProblem)
            *aProblem = problem;
        return false;
    }
    s->Name = name;
    lstStudents->currentItem()->setText(name);
    edStudentName->setText(name);
    FDataModified = true;
    return true;
}

void TfrmChildCollegeFunding::SelectStudent(int aIndex) { lstStudents->setCurrentRow(aIndex); }

void TfrmChildCollegeFunding::ShowCalculations()
{
    TCollegeFundingCalc& c = *FCollegeFunding;
    c.Calculate();
    const bool errors = c.HasErrors();
    // The message pages alone while the inputs cannot be calculated.
    const int current = tabCalcs->currentIndex();
    const bool wasOnErrors = current >= 0 && current < static_cast<int>(FPages.size()) &&
                             FPages[static_cast<std::size_t>(current)].Class->AllowErrors;
    int first = -1;
    for (int i = 0; i < static_cast<int>(FPages.size()); ++i) {
        const bool shown = FPages[static_cast<std::size_t>(i)].Class->AllowErrors == errors;
        tabCalcs->setTabVisible(i, shown);
        if (shown && first < 0)
            first = i;
        FPages[static_cast<std::size_t>(i)].Page->UpdateControls();
    }
    if (first >= 0 && (errors || wasOnErrors))
        tabCalcs->setCurrentIndex(first);
}

bool TfrmChildCollegeFunding::LoadClient()
{
    FillCollegeTypes();
    FdmData->LoadData(*FCollegeFunding, FSource.Client());
    ShowAssumptions();
    FDataModified = false;
    return true;
}

bool TfrmChildCollegeFunding::SaveClient()
{
    FdmData->SaveData(*FCollegeFunding, FSource.Client());
    FDataModified = false;
    return true;
}

void TfrmChildCollegeFunding::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    TCalculateForm::SetupDataChanged(aDataChanged);
    if (aDataChanged.Contains(scdCollegeList)) {
        FillCollegeTypes();
        ShowStudent();
    }
}

TReportClacMetodTypeSet TfrmChildCollegeFunding::GetReportCalcMethods(const QStringList&)
{
    TReportClacMetodTypeSet set;
    set.Include(rcmtROR);
    return set;
}

void TfrmChildCollegeFunding::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("College Funding Report"));
}

TZARQReportEnabled TfrmChildCollegeFunding::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                            const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treUnassigned;
}

void RegisterCollegeFundingPages()
{
    for (const TframeCollegeFundingCalcClass* c : {&TframeCFOverview::Class(), &TframeCollegeCalcChart::Class(),
                                                   &TframeCollegeGrid::Class(), &TframeCollegeCalcErrorMsgs::Class()})
        RegisterCollegeFundingCalc(c);
}

void RegisterCollegeFundingCalculator()
{
    RegisterCollegeFundingPages();
    if (!HasDrawnIcon(QStringLiteral("COLLEGEFUNDING")))
        // A mortarboard with its tassel: a graduate.
        RegisterDrawnIcon(QStringLiteral("COLLEGEFUNDING"), QColor(0x5B, 0x3F, 0x8C), [](QPainter& p, const QRectF& a) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const qreal cx = a.center().x();
            const qreal top = a.top() + a.height() * 0.18;
            const qreal mid = a.top() + a.height() * 0.42;
            const QPointF board[] = {{cx, top},
                                     {a.right() - a.width() * 0.04, mid},
                                     {cx, mid + a.height() * 0.24},
                                     {a.left() + a.width() * 0.04, mid}};
            p.drawPolygon(board, 4);
            p.drawRect(QRectF(cx - a.width() * 0.24, mid + a.height() * 0.08, a.width() * 0.48, a.height() * 0.26));
            QPen tassel(Qt::white, std::max<qreal>(1.0, a.width() * 0.05), Qt::SolidLine, Qt::RoundCap);
            p.setPen(tassel);
            const qreal tx = a.right() - a.width() * 0.16;
            p.drawLine(QPointF(tx, mid + a.height() * 0.02), QPointF(tx, mid + a.height() * 0.36));
        });
    RegisterCollegeSetup();
    static TCollegeMasterTypeStore masterStore;
    if (!TCollegeSetup::TypeStore())
        TCollegeSetup::SetTypeStore(&masterStore);
    if (!FindSetupFormClass(TfrmSetupColleges::ClassName()))
        RegisterSetupForm<TfrmSetupColleges>();
    CalcFormClassList().AddOnce(&TfrmChildCollegeFunding::ClassInfo());
}
