#include "calculators/pensionmax/PMaxInputPages.h"

#include "platform/report/ReportDates.h"
#include "ui/framework/Editors.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/pensionmax/PMaxData.h"
#include "gap/federal/FedQuickCalcs.h"
#include "gap/input/FederalPlanEditors.h"
#include "gap/input/NullableDates.h"
#include "model/federal/FedTypes.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCOLAConfig.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/FedSupplemental.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/DBPlan.h"
#include "platform/script/Scripter.h"
#include "platform/script/ScripterLibrary.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/pensionmax/AnnuityProduct.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <utility>

namespace {

constexpr const char* ModifiedProperty = "pmaxModified";

QDateEdit* DOBEditor(QWidget* aParent, const char* aName)
{
    auto* e = new TZARQCalendarDateEdit(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    e->setDateRange(QDate(1920, 1, 1), QDate(2007, 1, 1));
    // The hint measures the range's one-digit ends; a two-digit month and day must fit too.
    const QString format = e->displayFormat();
    const QFontMetrics fm = e->fontMetrics();
    const int wider = fm.horizontalAdvance(QDate(2000, 12, 28).toString(format)) -
                      fm.horizontalAdvance(QDate(2007, 1, 1).toString(format));
    e->setMinimumWidth(e->sizeHint().width() + std::max(0, wider));
    return e;
}

QComboBox* ItemsCombo(QWidget* aParent, const char* aName, const std::vector<std::pair<QString, int>>& aItems)
{
    auto* c = new QComboBox(aParent);
    c->setObjectName(QLatin1String(aName));
    for (const auto& [text, value] : aItems)
        c->addItem(text, value);
    return c;
}

int ComboValue(const QComboBox* aCombo)
{
    return aCombo->currentIndex() < 0 ? 0 : aCombo->currentData().toInt();
}

void SetComboValue(QComboBox* aCombo, int aValue)
{
    const int i = aCombo->findData(aValue);
    if (i >= 0)
        aCombo->setCurrentIndex(i);
}

// Groups keep a readable width instead of stretching across the window.
QGroupBox* PageGroup(const QString& aTitle, QWidget* aParent)
{
    auto* g = new QGroupBox(aTitle, aParent);
    g->setMaximumWidth(760);
    return g;
}

QFormLayout* PageForm(QGroupBox* aGroup)
{
    auto* f = new QFormLayout(aGroup);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return f;
}

void ShowRow(QFormLayout* aForm, QWidget* aField, bool aVisible)
{
    aForm->setRowVisible(aField, aVisible);
}


std::vector<TframePMaxBaseDataClass>& DataFrameRegistry()
{
    static std::vector<TframePMaxBaseDataClass> classes;
    return classes;
}

} // namespace

// ---------------------------------------------------------------- errors

TPMaxDataInputError& TPmaxDataInputErrors::Add(TPMaxDataEditor aEditor, const QString& aDescrip)
{
    FItems.push_back(std::make_unique<TPMaxDataInputError>(aEditor, aDescrip));
    return *FItems.back();
}

QString PMaxNextFreeName(const QString& aPrefix, const QStringList& aNames)
{
    for (int n = 1;; ++n) {
        const QString name = aPrefix + QString::number(n);
        if (!aNames.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

// ---------------------------------------------------------------- registry

const std::vector<TframePMaxBaseDataClass>& PMaxDataFrameClasses() { return DataFrameRegistry(); }

void RegisterPMaxDataFrames(TframePMaxBaseDataClass aClass)
{
    auto& list = DataFrameRegistry();
    for (const auto& c : list)
        if (c.Caption == aClass.Caption)
            return;
    list.push_back(std::move(aClass));
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.SortOrder - b.SortOrder < 0; });
}

template <class T>
static void RegisterPage()
{
    RegisterPMaxDataFrames({T::Caption(), T::SortOrder(),
                            [](QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData, IPMaxClientRecord& aRecord)
                                -> TframePMaxBaseData* { return new T(aOwner, aCalcs, aData, aRecord); }});
}

void RegisterPMaxInputPages()
{
    RegisterPage<TfrmPMaxDataInsurance>();
    RegisterPage<TfrmPMaxDataRetirePlan>();
    RegisterPage<TfrmPMaxDataPersonal>();
}

// ---------------------------------------------------------------- base

TframePMaxBaseData::TframePMaxBaseData(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData,
                                       IPMaxClientRecord& aRecord)
    : QWidget(aOwner), FdmPMData(aData), FdmPMCalcs(aCalcs), FRecord(aRecord), FPMConfig(PensionMaxConfig())
{
    FPerson = FdmPMCalcs.GetPerson(csClient).RetirePerson();
}

void TframePMaxBaseData::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

void TframePMaxBaseData::DoEditAnnuityProduct(int aActID)
{
    if (OnEditAnnuityProduct)
        OnEditAnnuityProduct(this, aActID);
}

TDBPensionMax& TframePMaxBaseData::PensionMax() const { return FdmPMCalcs.GetPerson(csClient).PensionMax(); }

// Leaving an editor tells of a change only when its value was edited since.
template <class TEditor, class TSignal>
static void NotifyOnLeave(TframePMaxBaseData* aPage, TEditor* aEditor, TSignal aChanged,
                          const std::function<bool()>& aLoading, const std::function<void()>& aNotify)
{
    QObject::connect(aEditor, aChanged, aPage, [aEditor, aLoading] {
        if (!aLoading())
            aEditor->setProperty(ModifiedProperty, true);
    });
    QObject::connect(aEditor, &TEditor::editingFinished, aPage, [aEditor, aNotify] {
        if (!aEditor->property(ModifiedProperty).toBool())
            return;
        aEditor->setProperty(ModifiedProperty, false);
        aNotify();
    });
}

void TframePMaxBaseData::Notify(QDoubleSpinBox* aEditor)
{
    NotifyOnLeave(this, aEditor, &QDoubleSpinBox::valueChanged, [this] { return Loading(); }, [this] { DoDataChanged(); });
}
void TframePMaxBaseData::Notify(QSpinBox* aEditor)
{
    NotifyOnLeave(this, aEditor, &QSpinBox::valueChanged, [this] { return Loading(); }, [this] { DoDataChanged(); });
}
void TframePMaxBaseData::Notify(QDateEdit* aEditor)
{
    NotifyOnLeave(this, aEditor, &QDateEdit::dateChanged, [this] { return Loading(); }, [this] { DoDataChanged(); });
}
void TframePMaxBaseData::Notify(QLineEdit* aEditor)
{
    NotifyOnLeave(this, aEditor, &QLineEdit::textEdited, [this] { return Loading(); }, [this] { DoDataChanged(); });
}
void TframePMaxBaseData::Notify(QComboBox* aEditor)
{
    connect(aEditor, &QComboBox::activated, this, [this] {
        if (!Loading())
            DoDataChanged();
    });
}
void TframePMaxBaseData::Notify(QCheckBox* aEditor)
{
    connect(aEditor, &QCheckBox::clicked, this, [this] {
        if (!Loading())
            DoDataChanged();
    });
}

// ---------------------------------------------------------------- personal

TfrmPMaxDataPersonal::TfrmPMaxDataPersonal(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData,
                                           IPMaxClientRecord& aRecord)
    : TframePMaxBaseData(aOwner, aCalcs, aData, aRecord)
{
    TLoadingScope loading(*this);
    setObjectName(QStringLiteral("TfrmPMaxDataPersonal"));
    auto* root = new QVBoxLayout(this);
    auto* personal = PageGroup(QStringLiteral("Personal Information"), this);
    FPersonalForm = PageForm(personal);
    dteDOB = DOBEditor(personal, "dteDOB");
    FPersonalForm->addRow(QStringLiteral("Date of Birth"), dteDOB);
    Client = AddLifeExpect(FPersonalForm, "Client", QStringLiteral("Client's"));
    dteSpousesDOB = DOBEditor(personal, "dteSpousesDOB");
    // No spouse date shows blank, held as the day before the earliest birth date.
    dteSpousesDOB->setMinimumDate(QDate(1919, 12, 31));
    dteSpousesDOB->setSpecialValueText(QStringLiteral(" "));
    FPersonalForm->addRow(QStringLiteral("Spouse's DOB"), dteSpousesDOB);
    Spouse = AddLifeExpect(FPersonalForm, "Spouse", QStringLiteral("Spouse's"));
    root->addWidget(personal);

    auto* income = PageGroup(QStringLiteral("Current Income"), this);
    auto* incomeForm = PageForm(income);
    dbcurPaycheckIncome = CalcMoneyEditor(income, "dbcurPaycheckIncome", 9999999, 2);
    dbspnPayPerYear = CalcWholeEditor(income, "dbspnPayPerYear", 1, 52);
    dbcurAnnualRaise = CalcNumberEditor(income, "dbcurAnnualRaise", 100, 2, QStringLiteral(" %"));
    incomeForm->addRow(QStringLiteral("Income per Pay Period"), dbcurPaycheckIncome);
    incomeForm->addRow(QStringLiteral("Pay per Year"), dbspnPayPerYear);
    incomeForm->addRow(QStringLiteral("Annual Raise"), dbcurAnnualRaise);
    root->addWidget(income);

    auto* retire = PageGroup(QStringLiteral("Retirement"), this);
    auto* retireForm = PageForm(retire);
    spnRetireAge = CalcWholeEditor(retire, "spnRetireAge", 40, 90);
    std::vector<std::pair<QString, int>> months;
    for (int m = 1; m <= 12; ++m)
        months.emplace_back(QLocale(QLocale::English).monthName(m), m);
    icbRetireMonth = ItemsCombo(retire, "icbRetireMonth", months);
    lliRetireDate = new QLabel(retire);
    lliRetireDate->setObjectName(QStringLiteral("lliRetireDate"));
    lliYearsUntilRetire = new QLabel(retire);
    lliYearsUntilRetire->setObjectName(QStringLiteral("lliYearsUntilRetire"));
    curRetireTaxBracket = CalcNumberEditor(retire, "curRetireTaxBracket", 100, 2, QStringLiteral(" %"));
    dbcurInflation = CalcNumberEditor(retire, "dbcurInflation", 20, 2, QStringLiteral(" %"));
    retireForm->addRow(QStringLiteral("Retirement Age"), spnRetireAge);
    retireForm->addRow(QStringLiteral("Retirement Month"), icbRetireMonth);
    retireForm->addRow(QStringLiteral("Retirement Date"), lliRetireDate);
    retireForm->addRow(QStringLiteral("Years Until Retirement"), lliYearsUntilRetire);
    retireForm->addRow(QStringLiteral("Retirement Top-Marginal Tax Bracket"), curRetireTaxBracket);
    retireForm->addRow(QStringLiteral("Inflation"), dbcurInflation);
    root->addWidget(retire);
    root->addStretch(1);

    connect(dteDOB, &QDateEdit::dateChanged, this, [this] {
        if (!Loading())
            FDOBEntered = true;
    });
    for (QDateEdit* e : {dteDOB, dteSpousesDOB})
        Notify(e);
    for (QDoubleSpinBox* e : {dbcurPaycheckIncome, dbcurAnnualRaise, curRetireTaxBracket, dbcurInflation, Client.Age,
                              Client.AddYears, Client.Probability, Spouse.Age, Spouse.AddYears, Spouse.Probability})
        Notify(e);
    for (QSpinBox* e : {spnRetireAge, dbspnPayPerYear})
        Notify(e);
    for (QComboBox* e : {icbRetireMonth, Client.Method, Spouse.Method})
        Notify(e);
}

TfrmPMaxDataPersonal::TLifeExpectEditors TfrmPMaxDataPersonal::AddLifeExpect(QFormLayout* aForm, const char* aPrefix,
                                                                            const QString& aWhose)
{
    const QString p = QLatin1String(aPrefix);
    TLifeExpectEditors e;
    std::vector<std::pair<QString, int>> methods;
    for (int m = 0; m <= int(lemPercentile); ++m)
        methods.emplace_back(QString(LifeExpectMethodText[TLifeExpectMethod(m)]), m);
    e.Method = ItemsCombo(aForm->parentWidget(), "", methods);
    e.Method->setObjectName(QStringLiteral("icb%1LifeExpectMethod").arg(p));
    e.Age = CalcNumberEditor(aForm->parentWidget(), "", 120, 2);
    e.Age->setObjectName(QStringLiteral("cur%1LifeExpectAge").arg(p));
    e.Age->setMinimum(60);
    e.AddYears = CalcNumberEditor(aForm->parentWidget(), "", 50, 2);
    e.AddYears->setObjectName(QStringLiteral("cur%1LifeExpectAddYears").arg(p));
    e.AddYears->setMinimum(-10);
    e.Probability = CalcNumberEditor(aForm->parentWidget(), "", 99, 2, QStringLiteral(" %"));
    e.Probability->setObjectName(QStringLiteral("cur%1LifeExpectProbability").arg(p));
    e.Probability->setMinimum(10);
    aForm->addRow(aWhose + QStringLiteral(" Life Expectancy Method"), e.Method);
    aForm->addRow(QStringLiteral("Life Expectancy Age"), e.Age);
    aForm->addRow(QStringLiteral("Additional Years for Life Expectancy"), e.AddYears);
    aForm->addRow(QStringLiteral("Life Expectancy Probability"), e.Probability);
    return e;
}

void TfrmPMaxDataPersonal::LoadData(const TMemIniFile& aIF)
{
    TLoadingScope loading(*this);
    // Without a date of birth the page calculates with its own default day.
    const TDateTime dob = BirthDateOf(FRecord.Value(csClient, QStringLiteral("DOB")));
    dteDOB->setDate(DateTime::ToQDate(BirthDateOr(dob, DateTime::EncodeDate(1960, 1, 1))));
    FDOBEntered = HasBirthDate(dob);
    spnRetireAge->setValue(FRecord.Value(csClient, QStringLiteral("RetireAge")).toInt());
    SetComboValue(icbRetireMonth, std::clamp(FRecord.Value(csClient, QStringLiteral("RetireMonth")).toInt(), 1, 12));
    const TDateTime sdob = BirthDateOf(FRecord.Value(csSpouse, QStringLiteral("DOB")));
    dteSpousesDOB->setDate(HasBirthDate(sdob) ? DateTime::ToQDate(sdob) : dteSpousesDOB->minimumDate());
    dbcurPaycheckIncome->setValue(FRecord.Value(csClient, QStringLiteral("PaycheckValue")).toDouble());
    dbspnPayPerYear->setValue(std::max(1, FRecord.Value(csClient, QStringLiteral("PayPerYear")).toInt()));
    dbcurAnnualRaise->setValue(FRecord.Value(csClient, QStringLiteral("Raises")).toDouble());
    dbcurInflation->setValue(FdmPMData.Inflation());
    const std::pair<const char*, TLifeExpectEditors*> persons[] = {{"PMAX_ClientLifeExpect", &Client},
                                                                     {"PMAX_SpouseLifeExpect", &Spouse}};
    for (const auto& [section, e] : persons) {
        const QString s = QLatin1String(section);
        SetComboValue(e->Method, std::clamp(aIF.ReadInteger(s, QStringLiteral("Method"), 0), 0, int(lemPercentile)));
        e->Age->setValue(aIF.ReadFloat(s, QStringLiteral("Age"), 99));
        e->AddYears->setValue(aIF.ReadFloat(s, QStringLiteral("AddYears"), 10));
        e->Probability->setValue(aIF.ReadFloat(s, QStringLiteral("Probability"), 50));
    }
    curRetireTaxBracket->setValue(aIF.ReadFloat(QStringLiteral("PMAX_Retirement"), QStringLiteral("TaxBracket"), 30));
}

void TfrmPMaxDataPersonal::SaveData(TMemIniFile& aIF)
{
    const std::pair<const char*, TLifeExpectEditors*> persons[] = {{"PMAX_ClientLifeExpect", &Client},
                                                                     {"PMAX_SpouseLifeExpect", &Spouse}};
    for (const auto& [section, e] : persons) {
        const QString s = QLatin1String(section);
        aIF.WriteInteger(s, QStringLiteral("Method"), ComboValue(e->Method));
        aIF.WriteFloat(s, QStringLiteral("Age"), e->Age->value());
        aIF.WriteFloat(s, QStringLiteral("AddYears"), e->AddYears->value());
        aIF.WriteFloat(s, QStringLiteral("Probability"), e->Probability->value());
    }
    aIF.WriteFloat(QStringLiteral("PMAX_Retirement"), QStringLiteral("TaxBracket"), curRetireTaxBracket->value());
}

void TfrmPMaxDataPersonal::ShowLifeExpect(QFormLayout* aForm, const TLifeExpectEditors& aEditors)
{
    const int m = ComboValue(aEditors.Method);
    ShowRow(aForm, aEditors.Age, m == lemAge);
    ShowRow(aForm, aEditors.AddYears, m == lemIRSTablesPlusYears);
    ShowRow(aForm, aEditors.Probability, m == lemPercentile);
}

void TfrmPMaxDataPersonal::UpdateControls()
{
    ShowLifeExpect(FPersonalForm, Client);
    ShowLifeExpect(FPersonalForm, Spouse);
}

// The data-aware editors write straight into the client record.
void TfrmPMaxDataPersonal::WriteRecord()
{
    // The default day of a record without a date stays the page's own.
    if (FDOBEntered)
        FRecord.SetValue(csClient, QStringLiteral("DOB"), dteDOB->date());
    FRecord.SetValue(csClient, QStringLiteral("RetireAge"), spnRetireAge->value());
    FRecord.SetValue(csClient, QStringLiteral("RetireMonth"), ComboValue(icbRetireMonth));
    FRecord.SetValue(csClient, QStringLiteral("PaycheckValue"), dbcurPaycheckIncome->value());
    FRecord.SetValue(csClient, QStringLiteral("PayPerYear"), dbspnPayPerYear->value());
    FRecord.SetValue(csClient, QStringLiteral("Raises"), dbcurAnnualRaise->value());
    if (FRecord.HasPerson(csSpouse) && dteSpousesDOB->date() > dteSpousesDOB->minimumDate())
        FRecord.SetValue(csSpouse, QStringLiteral("DOB"), dteSpousesDOB->date());
    FdmPMData.SetInflation(dbcurInflation->value());
}

void TfrmPMaxDataPersonal::AssignFromEditors()
{
    if (!Loading())
        WriteRecord();
    TRetirePerson& p = *FPerson;
    p.SetDOB(DateTime::FromQDate(dteDOB->date()));
    p.SetRetireAgeInt(spnRetireAge->value());
    p.SetRetireMonth(ComboValue(icbRetireMonth));
    p.SetPayrollIncome(Currency(dbcurPaycheckIncome->value()));
    p.SetPayPerYear(dbspnPayPerYear->value());
    p.SetRaises(dbcurAnnualRaise->value());
    TRetireCalcs& calcs = *FdmPMCalcs.GetPerson(csClient).RetireCalcs();
    calcs.SetPreRetireInflation(dbcurInflation->value());
    calcs.SetRetireInflation(dbcurInflation->value());
    p.SetRetireLifeExpectMethod(TLifeExpectMethod(ComboValue(Client.Method)));
    p.SetRetireLifeExpectAddYears(Client.AddYears->value());
    p.SetRetireLifeExpectAgeData(Client.Age->value());
    p.SetRetireLifeExpectProb(Client.Probability->value());
    TDateTime sdob = DateTime::FromQDate(dteSpousesDOB->date());
    // The day before the earliest valid date of birth: no spouse date.
    if (!IsValidDOB(sdob) || dteSpousesDOB->date() <= dteSpousesDOB->minimumDate())
        sdob = DateTime::EncodeDate(1919, 12, 31);
    // The analysis reads the spouse's own person as well.
    calcs.Persons(csSpouse).SetDOB(sdob);
    p.SetSpousesDOB(sdob);
    p.SetRetireSpouseLifeExpectMethod(TLifeExpectMethod(ComboValue(Spouse.Method)));
    p.SetRetireSpouseLifeExpectAddYears(Spouse.AddYears->value());
    p.SetRetireSpouseLifeExpectAgeData(Spouse.Age->value());
    p.SetRetireSpouseLifeExpectProb(Spouse.Probability->value());
    PensionMax().SetTaxBracket(curRetireTaxBracket->value());
    lliRetireDate->setText(ReportDateText(p.RetireDate()));
    const double years = std::max(0.0, p.YearsUntilRetire());
    const int whole = int(years);
    const int monthsLeft = int(std::lround((years - whole) * 12));
    lliYearsUntilRetire->setText(monthsLeft > 0 ? QStringLiteral("%1 yrs %2 mos").arg(whole).arg(monthsLeft)
                                                : QStringLiteral("%1 yrs").arg(whole));
}

void TfrmPMaxDataPersonal::GetDataErrors(TPmaxDataInputErrors& aErrors)
{
    TframePMaxBaseData::GetDataErrors(aErrors);
    if (!FRecord.HasPerson(csSpouse) || FRecord.Value(csSpouse, QStringLiteral("DOB")).isNull())
        aErrors.Add(pmdeSpouseDOB, QStringLiteral("No date of birth is entered for the spouse."));
}

// ---------------------------------------------------------------- retirement plan

namespace {

const QString PlanSection = QStringLiteral("PMAX_DBPlan");
const QString OptionsSection = QStringLiteral("Options");
const QString OptionPrefix = QStringLiteral("PMAX_Option_");
constexpr int MinOptions = 2, MaxOptions = 10;
constexpr int MaxOptionName = 30;
constexpr double MaxOptionIncome = 999999;

QString WholeDollars(double aValue) { return QString::number(qint64(std::llround(aValue))); }

double CellIncome(const QTableWidget* aGrid, int aRow, int aColumn)
{
    const QTableWidgetItem* item = aGrid->item(aRow, aColumn);
    if (!item)
        return 0;
    QString text = item->text();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::clamp(std::round(v), 0.0, MaxOptionIncome) : 0;
}

} // namespace

TfrmPMaxDataRetirePlan::TfrmPMaxDataRetirePlan(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData,
                                               IPMaxClientRecord& aRecord)
    : TframePMaxBaseData(aOwner, aCalcs, aData, aRecord)
{
    TLoadingScope loading(*this);
    setObjectName(QStringLiteral("TfrmPMaxDataRetirePlan"));
    // Two columns in a scroll area: the plan and its federal particulars,
    // then the prompts, options and COLA; a small window scrolls.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbxRetirePlan"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto* columns = new QHBoxLayout(content);
    auto* root = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(root);
    columns->addLayout(right);
    columns->addStretch(1);
    FPlanGroup = PageGroup(QStringLiteral("Retirement Plan"), this);
    FPlanForm = PageForm(FPlanGroup);
    chkCalcUsingPlanValues =
        CalcCheckBox(FPlanGroup, "chkCalcUsingPlanValues", QStringLiteral("Calculate Pension Plan Option Values"));
    chkCalcUsingPlanValues->setChecked(true);
    dbicbRetirePlan = new QComboBox(FPlanGroup);
    dbicbRetirePlan->setObjectName(QStringLiteral("dbicbRetirePlan"));
    dbicbRetirePlan->setMinimumContentsLength(40);
    dbdteDOE = new TZARQCalendarDateEdit(FPlanGroup);
    dbdteDOE->setObjectName(QStringLiteral("dbdteDOE"));
    dbdteDOE->setCalendarPopup(true);
    dbdteDOE->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    FPlanForm->addRow(chkCalcUsingPlanValues);
    FPlanForm->addRow(QStringLiteral("Retirement Plan"), dbicbRetirePlan);
    FPlanForm->addRow(QStringLiteral("Date Entered Plan"), dbdteDOE);
    dbcurDBAddFunds = CalcMoneyEditor(FPlanGroup, "dbcurDBAddFunds", 9999999, 0);
    dbcurDBAddCreditingYOS = CalcNumberEditor(FPlanGroup, "dbcurDBAddCreditingYOS", 99.99, 2);
    dbcurDBAddQualifyingYOS = CalcNumberEditor(FPlanGroup, "dbcurDBAddQualifyingYOS", 99.99, 2);
    FPlanForm->addRow(QStringLiteral("Additional Funds"), dbcurDBAddFunds);
    FPlanForm->addRow(QStringLiteral("Additional Crediting YOS"), dbcurDBAddCreditingYOS);
    FPlanForm->addRow(QStringLiteral("Additional Qualifying YOS"), dbcurDBAddQualifyingYOS);
    root->addWidget(FPlanGroup);
    BuildFederalControls(root);
    lgCustomPrompts = PageGroup(QStringLiteral("Pension Plan Custom Data"), this);
    lgCustomPrompts->setObjectName(QStringLiteral("lgCustomPrompts"));
    auto* prompts = new QVBoxLayout(lgCustomPrompts);
    FCustomPromptsGroup = new TPromptLayoutGroup(lgCustomPrompts);
    prompts->addWidget(FCustomPromptsGroup);
    lgCustomPrompts->hide();
    right->addWidget(lgCustomPrompts);
    lgOptions = PageGroup(QStringLiteral("Survivor Benefit Options"), this);
    FOptionsForm = PageForm(lgOptions);
    spnNumOptions = CalcWholeEditor(lgOptions, "spnNumOptions", MinOptions, MaxOptions);
    spnNumOptions->setValue(MinOptions);
    FOptionsForm->addRow(QStringLiteral("# of Options"), spnNumOptions);
    bndvwOptions = new QTableWidget(0, 3, lgOptions);
    bndvwOptions->setObjectName(QStringLiteral("bndvwOptions"));
    bndvwOptions->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Monthly Income\nJoint"), QStringLiteral("Monthly Income\nSurvivor")});
    bndvwOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bndvwOptions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    bndvwOptions->verticalHeader()->hide();
    // Room for the ten options at most, so the COLA group stays close by.
    bndvwOptions->setMinimumSize(480, 120);
    bndvwOptions->setMaximumHeight(330);
    FOptionsForm->addRow(bndvwOptions);
    right->addWidget(lgOptions);
    lgCOLA = PageGroup(QStringLiteral("Cost of Living Adjustment (COLA) Options"), this);
    FCOLAForm = PageForm(lgCOLA);
    dbchkUseCustomCOLA = CalcCheckBox(lgCOLA, "dbchkUseCustomCOLA", QStringLiteral("Use Custom COLA for Plan"));
    dbicbCOLAMethod = ItemsCombo(lgCOLA, "dbicbCOLAMethod",
                                 {{DBCustomCOLAMethodText[dbccmNoCOLA], int(dbccmNoCOLA)},
                                  {DBCustomCOLAMethodText[dbccmInflation], int(dbccmInflation)},
                                  {DBCustomCOLAMethodText[dbccmFixedRateCompound], int(dbccmFixedRateCompound)},
                                  {DBCustomCOLAMethodText[dbccmFixedRateSimple], int(dbccmFixedRateSimple)}});
    dbicbCOLAFreq = ItemsCombo(lgCOLA, "dbicbCOLAFreq",
                               {{QStringLiteral("Every Year"), 0}, {QStringLiteral("Every Other Year"), 1},
                                {QStringLiteral("Every Third Year"), 2}});
    dbcurCOLAFixedRate = CalcNumberEditor(lgCOLA, "dbcurCOLAFixedRate", 10, 2, QStringLiteral(" %"));
    dbcurCOLAPercentOfInflation = CalcNumberEditor(lgCOLA, "dbcurCOLAPercentOfInflation", 100, 2, QStringLiteral(" %"));
    lliDBCOLANote = new QLabel(
        QStringLiteral("Each defined benefit plan has been pre-configured to calculate the COLA per the plan document. "
                       "Overriding these settings may result in significantly different values and dramatically alter "
                       "the savings required."),
        lgCOLA);
    lliDBCOLANote->setObjectName(QStringLiteral("lliDBCOLANote"));
    lliDBCOLANote->setWordWrap(true);
    lliDBCOLANote->setMinimumWidth(420);
    FCOLAForm->addRow(dbchkUseCustomCOLA);
    FCOLAForm->addRow(lliDBCOLANote);
    FCOLAForm->addRow(QStringLiteral("COLA Method"), dbicbCOLAMethod);
    FCOLAForm->addRow(QStringLiteral("Frequency"), dbicbCOLAFreq);
    FCOLAForm->addRow(QStringLiteral("Percent of Inflation"), dbcurCOLAPercentOfInflation);
    FCOLAForm->addRow(QStringLiteral("Fixed Rate"), dbcurCOLAFixedRate);
    right->addWidget(lgCOLA);
    root->addStretch(1);
    right->addStretch(1);
    FillPlans();

    tmrDataChanged = new QTimer(this);
    tmrDataChanged->setSingleShot(true);
    tmrDataChanged->setInterval(10);
    connect(tmrDataChanged, &QTimer::timeout, this, [this] { DoDataChanged(); });
    connect(bndvwOptions, &QTableWidget::cellChanged, this, [this](int aRow, int aColumn) {
        if (Loading())
            return;
        CellEdited(aRow, aColumn);
        tmrDataChanged->start();
    });
    connect(dbicbRetirePlan, &QComboBox::currentIndexChanged, this, [this] {
        if (Loading())
            return;
        SwitchOptionGrid();
        DoDataChanged();
    });
    connect(spnNumOptions, &QSpinBox::valueChanged, this, [this] {
        if (Loading())
            return;
        SwitchOptionGrid();
        DoDataChanged();
    });
    connect(chkCalcUsingPlanValues, &QCheckBox::clicked, this, [this] {
        if (Loading())
            return;
        SwitchOptionGrid();
        DoDataChanged();
    });
    Notify(dbdteDOE);
    // The COLA editors write the client's fields as they change.
    for (QComboBox* c : {dbicbCOLAMethod, dbicbCOLAFreq})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (Loading())
                return;
            WriteCOLA();
            DoDataChanged();
        });
    connect(dbchkUseCustomCOLA, &QCheckBox::clicked, this, [this] {
        if (Loading())
            return;
        WriteCOLA();
        DoDataChanged();
    });
    for (QDoubleSpinBox* e : {dbcurCOLAFixedRate, dbcurCOLAPercentOfInflation})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] {
            if (Loading())
                return;
            WriteCOLA();
            DoDataChanged();
        });
}

bool TfrmPMaxDataRetirePlan::CustomCOLA() const { return dbchkUseCustomCOLA->isChecked() || !UsePlanValues(); }

void TfrmPMaxDataRetirePlan::LoadCOLA()
{
    TLoadingScope loading(*this);
    const auto value = [this](const char* aField, const QVariant& aDefault) {
        const QVariant v = FRecord.Value(csClient, QLatin1String(aField));
        return v.isNull() ? aDefault : v;
    };
    dbchkUseCustomCOLA->setChecked(value("DBOverrideCOLA", QStringLiteral("F")).toString() == QLatin1String("T"));
    const int method = value("DBCOLAIncMethod_ID", int(dbccmInflation)).toInt();
    SetComboValue(dbicbCOLAMethod, method >= dbccmInflation && method <= dbccmNoCOLA ? method : int(dbccmInflation));
    const int freq = value("DBCOLAIncFreq_ID", 0).toInt();
    SetComboValue(dbicbCOLAFreq, freq >= 0 && freq <= 2 ? freq : 0);
    dbcurCOLAFixedRate->setValue(value("DBFixedCOLARate", 3.0).toDouble());
    dbcurCOLAPercentOfInflation->setValue(value("DBPercentOfCOLA", 100.0).toDouble());
}

void TfrmPMaxDataRetirePlan::WriteCOLA()
{
    FRecord.SetValue(csClient, QStringLiteral("DBOverrideCOLA"),
                     dbchkUseCustomCOLA->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    FRecord.SetValue(csClient, QStringLiteral("DBCOLAIncMethod_ID"), ComboValue(dbicbCOLAMethod));
    FRecord.SetValue(csClient, QStringLiteral("DBCOLAIncFreq_ID"), ComboValue(dbicbCOLAFreq));
    FRecord.SetValue(csClient, QStringLiteral("DBFixedCOLARate"), dbcurCOLAFixedRate->value());
    FRecord.SetValue(csClient, QStringLiteral("DBPercentOfCOLA"), dbcurCOLAPercentOfInflation->value());
}

// Plan values take the plan's own COLA unless it is overridden; entered
// options have none of their own, so their COLA is the one chosen here.
void TfrmPMaxDataRetirePlan::AssignCOLA()
{
    TDBAccount* act = FPerson->DBAct();
    if (!act)
        return;
    TDBCOLAConfig& cola = act->COLA();
    const auto method = TDBCustomCOLAMethod(ComboValue(dbicbCOLAMethod));
    cola.SetOverrideCOLA(UsePlanValues() ? dbchkUseCustomCOLA->isChecked() : method != dbccmNoCOLA);
    if (!cola.OverrideCOLA())
        return;
    cola.SetMethod(method);
    cola.SetFrequency(ComboValue(dbicbCOLAFreq));
    cola.SetPercentOfCOLA(dbcurCOLAPercentOfInflation->value());
    cola.SetFixedRate(dbcurCOLAFixedRate->value());
}

// The Gap Analysis plan page keeps each plan's prompts in a section of its
// own in the same field: both read and write the same values.
QString PMaxCustomPromptSection(int aPlanID)
{
    return aPlanID < 1 ? QStringLiteral("CustomPromptData") : QStringLiteral("CustomPromptData_%1").arg(aPlanID);
}

namespace {

void ReadPensionCustomData(const IPMaxClientRecord& aRecord, TMemIniFile& aIni)
{
    const QVariant v = aRecord.Value(csClient, QStringLiteral("PensionCustomData"));
    if (!v.isNull())
        aIni.SetStrings(v.toString().split(QRegularExpression(QStringLiteral("\\r?\\n"))));
}

} // namespace

void TfrmPMaxDataRetirePlan::ConfigureRetirePlanPrompts()
{
    TPensionAccount* act = FPerson->PlanAccount();
    const TCustomPromptDefMgr* defs = act && act->Plan() ? act->Plan()->Custom.get() : nullptr;
    FPromptPlanID = act ? act->PlanID() : 0;
    FCustomDataChanged = false;
    if (!defs || !defs->HasCustomInput()) {
        if (FfrmCustomPrompts)
            FfrmCustomPrompts->Reset();
        lgCustomPrompts->hide();
        return;
    }
    TLoadingScope loading(*this);
    if (!FfrmCustomPrompts) {
        FfrmCustomPrompts = new TfrmCustomGUIPrompts(this, FCustomPromptsGroup);
        FfrmCustomPrompts->hide();
        AddPersonToPromptScript();
        FfrmCustomPrompts->OnDataChanged = [this](QObject*) {
            if (Loading())
                return;
            FCustomDataChanged = true;
            FPerson->Invalidate();
            DoDataChanged();
        };
    }
    ConfigureCustomPrompts(defs, *FfrmCustomPrompts, act->Custom().Prompts);
    TMemIniFile ini;
    ReadPensionCustomData(FRecord, ini);
    if (ini.SectionExists(PMaxCustomPromptSection(FPromptPlanID)))
        FfrmCustomPrompts->LoadData(ini, PMaxCustomPromptSection(FPromptPlanID));
    lgCustomPrompts->show();
}

// Only prompts the adviser changed are written; other plans' sections stay.
void TfrmPMaxDataRetirePlan::SaveCustomPromptData()
{
    if (!FfrmCustomPrompts || lgCustomPrompts->isHidden() || FPromptPlanID <= 0 || !FCustomDataChanged)
        return;
    FCustomDataChanged = false;
    TMemIniFile ini;
    ReadPensionCustomData(FRecord, ini);
    const QString section = PMaxCustomPromptSection(FPromptPlanID);
    ini.EraseSection(section);
    FfrmCustomPrompts->SaveData(ini, section);
    QStringList lines;
    ini.GetStrings(lines);
    const QString text = lines.join(QStringLiteral("\r\n"));
    if (FRecord.Value(csClient, QStringLiteral("PensionCustomData")).toString() != text)
        FRecord.SetValue(csClient, QStringLiteral("PensionCustomData"), text);
}

// ---------------------------------------------------------------- federal particulars

namespace {

const QString TrueText = QStringLiteral("T");

} // namespace

void TfrmPMaxDataRetirePlan::BuildFederalControls(QVBoxLayout* aRoot)
{
    FFed = std::make_unique<TFederalPlanEditors>(
        this, TFederalEditorsLook{QString(), QStringLiteral("CBPO Employee Opted out of Law Enforcement Officer Coverage"),
                                  QStringLiteral("Member will have 40 quarters in Social Security by age 62.")});
    lgFederal = FFed->Group;
    lgFederal->setMaximumWidth(760);
    for (QFormLayout* form : {FFed->Form, FFed->MilitaryForm})
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    dbicbFedEmpType = FFed->EEType;
    dbchkFedCBPOOptOut = FFed->CBPOOptOut;
    dbicbFedRetireType = FFed->RetireType;
    lgFERSTransfer = FFed->TransferGroup;
    rbtnFERSTranMethodNone = FFed->TransferNone;
    rbtnFERSTranMethodDate = FFed->TransferDate;
    dbdteFERSTransfer = FFed->TransferDateEdit;
    lgFERSSupplement = FFed->SupplementGroup;
    rbtnFERSSuppCalcSS62Value = FFed->SuppAuto;
    rbtnFERSSuppEnterSS62Value = FFed->SuppEntered;
    dbcurFERSSuppSSAge62 = FFed->Age62Value;
    dbchkFERSSuppHasCOLA = FFed->SuppCOLA;
    lgMilitary = FFed->MilitaryGroup;
    chkSCDIncludesUnpuchasedMilitaryTime = FFed->Military;
    dbcurMilitaryYOSUnpurchased = FFed->MilitaryUnpurchased;
    dbcurMilitaryYOSPurchased = FFed->MilitaryPurchased;
    dbchkSS40Quarters = FFed->SS40Quarters;

    // Each worked-out value with the button of the window that works it out.
    auto valueRow = [this](const char* aLabel, const char* aButton, const QString& aCaption, QLabel*& aValue,
                           QPushButton*& aOpen) {
        aValue = new QLabel(QStringLiteral("N/A"));
        aValue->setObjectName(QLatin1String(aLabel));
        QWidget* row = TFederalPlanEditors::ValueRow(lgFederal, aValue, aButton, aCaption, &aOpen);
        FFed->Form->addRow(aCaption, row);
        QPushButton* button = aOpen;
        connect(aOpen, &QPushButton::clicked, this, [this, button] { ShowFedWindow(button); });
        return row;
    };
    lgCSRSOffset = valueRow("lliCSRSOffset", "btnCSRSOffset", QStringLiteral("CSRS Offset Value"), lliCSRSOffset,
                            btnCSRSOffset);
    lgCSRSOffset->setObjectName(QStringLiteral("lgCSRSOffset"));
    FSickLeaveRow = valueRow("lliFedRetireSickLeave", "btnFedSickLeave", QStringLiteral("Retirement Sick Leave"),
                             lliFedRetireSickLeave, btnFedSickLeave);
    aRoot->addWidget(lgFederal);
    lgFederal->hide();

    // The data-aware editors write the client's fields as the adviser edits them.
    std::vector<std::pair<QWidget*, QString>> fields = FFed->BoundFields();
    fields.insert(fields.begin(), {{dbcurDBAddFunds, QStringLiteral("DBAddFunds")},
                                   {dbcurDBAddCreditingYOS, QStringLiteral("DBAddYOS")},
                                   {dbcurDBAddQualifyingYOS, QStringLiteral("DBAddYOSQualifying")}});
    for (const auto& [editor, field] : fields) {
        const QString name = field;
        if (auto* e = qobject_cast<QDoubleSpinBox*>(editor)) {
            NotifyOnLeave(this, e, &QDoubleSpinBox::valueChanged, [this] { return Loading(); }, [this, e, name] {
                FRecord.SetValue(csClient, name, e->value());
                DoDataChanged();
            });
        } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
            connect(c, &QComboBox::activated, this, [this, c, name] {
                if (Loading())
                    return;
                FRecord.SetValue(csClient, name, ComboValue(c));
                DoDataChanged();
            });
        } else if (auto* b = qobject_cast<QCheckBox*>(editor)) {
            connect(b, &QCheckBox::clicked, this, [this, b, name] {
                if (Loading())
                    return;
                FRecord.SetValue(csClient, name, b->isChecked() ? TrueText : QStringLiteral("F"));
                DoDataChanged();
            });
        } else if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            NotifyOnLeave(this, d, &QDateEdit::dateChanged, [this] { return Loading(); }, [this, d, name] {
                const TDateTime date = TNullableDates::Value(d);
                FRecord.SetValue(csClient, name, date > 0 ? QVariant(DateTime::ToQDate(date)) : QVariant());
                DoDataChanged();
            });
        }
    }
    for (QAbstractButton* b : FFed->ChoiceButtons())
        connect(b, &QAbstractButton::clicked, this, [this] {
            if (Loading())
                return;
            WriteFederalChoices();
            DoDataChanged();
        });
}

// The federal windows go before the page, telling it nothing as they do.
TfrmPMaxDataRetirePlan::~TfrmPMaxDataRetirePlan()
{
    delete std::exchange(FfrmFedSickLeave, nullptr);
    delete std::exchange(FfrmCSRSOffset, nullptr);
}

bool TfrmPMaxDataRetirePlan::FederalPlan() const { return UsePlanValues() && GetIsFederalPlan(RetirePlanID()); }

TFederalAccount* TfrmPMaxDataRetirePlan::FedAccount() const
{
    return FPerson->PensionActType() == pptDB ? dynamic_cast<TFederalAccount*>(FPerson->PlanAccount()) : nullptr;
}

// The three choices kept as 0 or 1 in the client's fields.
void TfrmPMaxDataRetirePlan::WriteFederalChoices()
{
    for (const auto& [field, on] : FFed->Choices()) {
        const QVariant stored = FRecord.Value(csClient, field);
        if (stored.isNull() || stored.toInt() != on)
            FRecord.SetValue(csClient, field, on);
    }
}

void TfrmPMaxDataRetirePlan::LoadFederal()
{
    TLoadingScope loading(*this);
    const auto value = [this](const char* aField) { return FRecord.Value(csClient, QLatin1String(aField)); };
    dbcurDBAddFunds->setValue(value("DBAddFunds").toDouble());
    dbcurDBAddCreditingYOS->setValue(value("DBAddYOS").toDouble());
    dbcurDBAddQualifyingYOS->setValue(value("DBAddYOSQualifying").toDouble());
    FFed->Load([this](const QString& aField) { return FRecord.Value(csClient, aField); });
    CreateFedWindows();
}

// Both windows read the client's stored hours and offset figures when they
// are made, and hand them to the account whenever it is assigned: made anew
// for each client load, so a reloaded client's values reach the calculation.
void TfrmPMaxDataRetirePlan::CreateFedWindows()
{
    delete FfrmFedSickLeave;
    delete FfrmCSRSOffset;
    FfrmFedSickLeave = new TFederalAddFundsQuickCalc(this, csClient);
    FfrmFedSickLeave->installEventFilter(this);
    FfrmCSRSOffset = new TfrmCSRSOffsetCalc(this, *FPerson, csClient);
    FfrmCSRSOffset->installEventFilter(this);
    FfrmCSRSOffset->OnUpdateValues = [this] { UpdateCSRSOffsetValue(); };
}

void TfrmPMaxDataRetirePlan::UpdateFedRetireTypeItems()
{
    TLoadingScope loading(*this);
    if (FFed->UpdateRetireTypeItems(FFed->RetireTypeValue()))
        FRecord.SetValue(csClient, QStringLiteral("FEDRETIREMENTTYPE_ID"), 0);
}

void TfrmPMaxDataRetirePlan::UpdateFederalControls(bool aFederal)
{
    const bool plan = UsePlanValues();
    const int planID = RetirePlanID();
    const QString caption = aFederal ? QStringLiteral("Service Computation Date") : QStringLiteral("Date Entered Plan");
    if (auto* label = qobject_cast<QLabel*>(FPlanForm->labelForField(dbdteDOE)); label && label->text() != caption)
        label->setText(caption);
    for (QWidget* e : {static_cast<QWidget*>(dbcurDBAddFunds), static_cast<QWidget*>(dbcurDBAddCreditingYOS),
                       static_cast<QWidget*>(dbcurDBAddQualifyingYOS)})
        FPlanForm->setRowVisible(e, plan && !aFederal);
    lgFederal->setVisible(aFederal);
    if (!aFederal)
        return;
    FFed->Form->setRowVisible(lgCSRSOffset, planID == CSRS_OFFSET_ID);
    FFed->ApplyShown(FFed->ComputeShown(planID));
    UpdateFedRetireTypeItems();
}

void TfrmPMaxDataRetirePlan::AssignFederal(TFederalAccount& aAct)
{
    UpdateFedRetireTypeItems();
    const TDateTime scd = dbdteDOE->date().isValid() ? DateTime::FromQDate(dbdteDOE->date()) : std::floor(FPerson->DOE());
    FFed->AssignTo(aAct, RetirePlanID(), scd);
    if (FfrmFedSickLeave) {
        FfrmFedSickLeave->SetFedAct(&aAct);
        FfrmFedSickLeave->AssignCalcValues();
    }
    lliFedRetireSickLeave->setText(aAct.RetireSickLeaveText());
    UpdateCSRSOffsetValue();
}

void TfrmPMaxDataRetirePlan::UpdateCSRSOffsetValue()
{
    TFederalAccount* fed = FedAccount();
    const bool offset = fed && FPerson->PlanID() == CSRS_OFFSET_ID;
    if (offset && FfrmCSRSOffset)
        FfrmCSRSOffset->AssignCalcValues();
    lliCSRSOffset->setText(TFederalPlanEditors::CSRSOffsetText(fed, FPerson->PlanID()));
}

void TfrmPMaxDataRetirePlan::ShowFedWindow(QPushButton* aButton)
{
    if (!FfrmFedSickLeave)
        CreateFedWindows();
    QWidget* window = FfrmCSRSOffset;
    if (aButton == btnFedSickLeave) {
        FfrmFedSickLeave->SetFedAct(FedAccount());
        window = FfrmFedSickLeave;
    }
    TFederalPlanEditors::ShowBelow(window, aButton);
}

// A federal window that closes hands its values to the calculation.
bool TfrmPMaxDataRetirePlan::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Hide && aWatched && (aWatched == FfrmFedSickLeave || aWatched == FfrmCSRSOffset) &&
        !Loading()) {
        FPerson->Invalidate();
        AssignFromEditors();
        UpdateControls();
        DoDataChanged();
    }
    return TframePMaxBaseData::eventFilter(aWatched, aEvent);
}

// Plan scripts of the prompts reach the client as "Person".
void TfrmPMaxDataRetirePlan::AddPersonToPromptScript()
{
    FfrmCustomPrompts->AddScriptObject(QString(STR_SCRIPT_PERSON), [this](TScripter& aScripter, const QString& aName) {
        AddScripterLibraries(aScripter, slkCustomPrompt);
        TScriptClass* c = aScripter.ClassOfType(std::type_index(typeid(TRetirePerson)));
        if (!c)
            c = aScripter.ClassOfType(std::type_index(typeid(TRetirePersonBase)));
        aScripter.AddObject(aName, c ? FPerson : nullptr, c);
    });
}

void TfrmPMaxDataRetirePlan::FillPlans()
{
    TLoadingScope loading(*this);
    dbicbRetirePlan->clear();
    for (const TPlanChoiceItem& p : FRecord.DBPlans())
        dbicbRetirePlan->addItem(p.Description, p.PlanID);
    dbicbRetirePlan->setCurrentIndex(-1);
}

bool TfrmPMaxDataRetirePlan::UsePlanValues() const { return chkCalcUsingPlanValues->isChecked(); }

int TfrmPMaxDataRetirePlan::OptionCount() const { return std::clamp(spnNumOptions->value(), MinOptions, MaxOptions); }

int TfrmPMaxDataRetirePlan::RetirePlanID() const
{
    if (!UsePlanValues())
        return PMaxEnteredPlanID;
    return dbicbRetirePlan->currentIndex() < 0 ? 0 : dbicbRetirePlan->currentData().toInt();
}

void TfrmPMaxDataRetirePlan::ResizeOptions(int aCount)
{
    TLoadingScope loading(*this);
    while (bndvwOptions->rowCount() > aCount)
        bndvwOptions->removeRow(bndvwOptions->rowCount() - 1);
    while (bndvwOptions->rowCount() < aCount) {
        QStringList names;
        for (int r = 0; r < bndvwOptions->rowCount(); ++r)
            names << (bndvwOptions->item(r, 0) ? bndvwOptions->item(r, 0)->text() : QString());
        const int r = bndvwOptions->rowCount();
        bndvwOptions->insertRow(r);
        bndvwOptions->setItem(r, 0, new QTableWidgetItem(PMaxNextFreeName(QStringLiteral("Option "), names)));
        for (int c = 1; c < 3; ++c) {
            auto* item = new QTableWidgetItem(QStringLiteral("0"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bndvwOptions->setItem(r, c, item);
        }
    }
}

// A name keeps 30 characters; an income is whole dollars from 0 to 999,999.
void TfrmPMaxDataRetirePlan::CellEdited(int aRow, int aColumn)
{
    QTableWidgetItem* item = bndvwOptions->item(aRow, aColumn);
    if (!item)
        return;
    TLoadingScope loading(*this);
    if (aColumn == 0) {
        if (item->text().size() > MaxOptionName)
            item->setText(item->text().left(MaxOptionName));
    } else {
        const QString text = WholeDollars(CellIncome(bndvwOptions, aRow, aColumn));
        if (item->text() != text)
            item->setText(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Plan values show the account's options, read only; entered options are
// the grid's own rows, as many as "# of Options".
void TfrmPMaxDataRetirePlan::SwitchOptionGrid()
{
    const bool entered = !UsePlanValues();
    if (entered != FGridEntered) {
        TLoadingScope loading(*this);
        FGridEntered = entered;
        bndvwOptions->setRowCount(0);
        bndvwOptions->setEditTriggers(entered ? QAbstractItemView::AllEditTriggers
                                              : QAbstractItemView::NoEditTriggers);
        bndvwOptions->setSelectionMode(entered ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    }
    if (entered)
        ResizeOptions(OptionCount());
    else
        ShowPlanOptions();
}

void TfrmPMaxDataRetirePlan::LoadData(const TMemIniFile& aIF)
{
    TLoadingScope loading(*this);
    FillPlans();
    const int planID = FRecord.Value(csClient, QStringLiteral("PensionPlan_ID")).toInt();
    dbicbRetirePlan->setCurrentIndex(dbicbRetirePlan->findData(planID));
    const TDateTime doe = TNullableDates::FromVariant(FRecord.Value(csClient, QStringLiteral("DOE")));
    dbdteDOE->setDate(doe > 0 ? DateTime::ToQDate(doe) : QDate());
    LoadCOLA();
    LoadFederal();
    chkCalcUsingPlanValues->setChecked(aIF.ReadBool(PlanSection, QStringLiteral("UsePlanCalcs"), true));
    const int count = std::clamp(aIF.ReadInteger(OptionsSection, QStringLiteral("Count"), MinOptions), MinOptions, MaxOptions);
    spnNumOptions->setValue(count);
    // The grid starts again in the mode stored.
    FGridEntered = UsePlanValues();
    SwitchOptionGrid();
    if (UsePlanValues())
        return;
    QStringList names;
    for (int r = 0; r < count; ++r) {
        const QString section = OptionPrefix + QString::number(r);
        QString name = aIF.ReadString(section, QStringLiteral("OptionName"), QString()).left(MaxOptionName);
        if (name.isEmpty())
            name = PMaxNextFreeName(QStringLiteral("Option "), names);
        names << name;
        bndvwOptions->item(r, 0)->setText(name);
        bndvwOptions->item(r, 1)->setText(
            WholeDollars(std::clamp(aIF.ReadFloat(section, QStringLiteral("JointIncome"), 1000), 0.0, MaxOptionIncome)));
        bndvwOptions->item(r, 2)->setText(
            WholeDollars(std::clamp(aIF.ReadFloat(section, QStringLiteral("SpouseIncome"), 500), 0.0, MaxOptionIncome)));
    }
}

void TfrmPMaxDataRetirePlan::SaveData(TMemIniFile& aIF)
{
    SaveCustomPromptData();
    WriteFederalChoices();
    aIF.WriteBool(PlanSection, QStringLiteral("UsePlanCalcs"), UsePlanValues());
    if (UsePlanValues())
        return;
    aIF.WriteInteger(OptionsSection, QStringLiteral("Count"), bndvwOptions->rowCount());
    for (int r = 0; r < bndvwOptions->rowCount(); ++r) {
        const QString section = OptionPrefix + QString::number(r);
        aIF.WriteString(section, QStringLiteral("OptionName"), bndvwOptions->item(r, 0)->text());
        aIF.WriteFloat(section, QStringLiteral("JointIncome"), CellIncome(bndvwOptions, r, 1));
        aIF.WriteFloat(section, QStringLiteral("SpouseIncome"), CellIncome(bndvwOptions, r, 2));
    }
}

void TfrmPMaxDataRetirePlan::UpdateControls()
{
    const bool plan = UsePlanValues();
    FPlanForm->setRowVisible(dbicbRetirePlan, plan);
    FPlanForm->setRowVisible(dbdteDOE, plan);
    FOptionsForm->setRowVisible(spnNumOptions, !plan);
    lgOptions->setTitle(plan ? QStringLiteral("Survivor Benefit Options") : QStringLiteral("Custom Plan Options"));
    SwitchOptionGrid();
    const bool custom = CustomCOLA();
    const auto method = TDBCustomCOLAMethod(ComboValue(dbicbCOLAMethod));
    FCOLAForm->setRowVisible(dbchkUseCustomCOLA, plan);
    FCOLAForm->setRowVisible(lliDBCOLANote, custom && plan);
    FCOLAForm->setRowVisible(dbicbCOLAMethod, custom);
    FCOLAForm->setRowVisible(dbicbCOLAFreq, custom && method != dbccmNoCOLA);
    FCOLAForm->setRowVisible(dbcurCOLAPercentOfInflation, custom && method == dbccmInflation);
    FCOLAForm->setRowVisible(dbcurCOLAFixedRate,
                             custom && (method == dbccmFixedRateCompound || method == dbccmFixedRateSimple));
    UpdateFederalControls(FederalPlan());
    // The date of entry lies 15 to 90 years after birth; empty: at 25.
    const QDate dob = DateTime::ToQDate(FPerson->DOB());
    if (!dob.isValid())
        return;
    TLoadingScope loading(*this);
    const QDate lo = dob.addMonths(180), hi = dob.addMonths(1080);
    QDate doe = dbdteDOE->date();
    const bool empty = FRecord.Value(csClient, QStringLiteral("DOE")).isNull();
    dbdteDOE->setDateRange(lo, hi);
    if (empty || !doe.isValid())
        doe = dob.addMonths(300);
    doe = std::clamp(doe, lo, hi);
    dbdteDOE->setDate(doe);
    // A date of entry derived from the page's default birth day is not the client's.
    if (empty && !HasBirthDate(BirthDateOf(FRecord.Value(csClient, QStringLiteral("DOB")))))
        return;
    if (empty || TNullableDates::FromVariant(FRecord.Value(csClient, QStringLiteral("DOE"))) != DateTime::FromQDate(doe))
        FRecord.SetValue(csClient, QStringLiteral("DOE"), doe);
}

void TfrmPMaxDataRetirePlan::AssignFromEditors()
{
    if (!Loading() && UsePlanValues() && RetirePlanID() > 0)
        FRecord.SetValue(csClient, QStringLiteral("PensionPlan_ID"), RetirePlanID());
    if (RetirePlanID() != FPerson->PlanID()) {
        // The prompts of the plan left are kept before its account goes.
        SaveCustomPromptData();
        FPerson->SetPlanID(RetirePlanID());
        ConfigureRetirePlanPrompts();
    } else if (FPromptPlanID != FPerson->PlanID()) {
        ConfigureRetirePlanPrompts();
    }
    if (dbdteDOE->date().isValid())
        FPerson->SetDOE(DateTime::FromQDate(dbdteDOE->date()));
    // Funds and service are added only where the page shows their editors.
    if (TDBAccount* db = FPerson->DBAct()) {
        const bool added = UsePlanValues() && !FederalPlan();
        db->SetAddFunds(added ? Currency(std::round(dbcurDBAddFunds->value())) : Currency());
        db->SetAddCreditingYOS(added ? dbcurDBAddCreditingYOS->value() : 0);
        db->SetAddQualifyingYOS(added ? dbcurDBAddQualifyingYOS->value() : 0);
    }
    if (TFederalAccount* fed = FederalPlan() ? FedAccount() : nullptr) {
        AssignFederal(*fed);
    } else {
        lliFedRetireSickLeave->setText(QStringLiteral("N/A"));
        lliCSRSOffset->setText(QStringLiteral("N/A"));
    }
    if (!UsePlanValues())
        AssignEnteredOptions();
    AssignCOLA();
    if (UsePlanValues())
        ShowPlanOptions();
}

// Row 0 is the option paid only while the client lives; rows 1 on the
// survivor options. A survivor amount the option limits shows as limited.
void TfrmPMaxDataRetirePlan::AssignEnteredOptions()
{
    TDBAccount* act = FPerson->DBAct();
    TDBPlan* plan = act ? act->DBPlan() : nullptr;
    const int n = bndvwOptions->rowCount();
    if (!plan || n == 0)
        return;
    if (n != act->Options().Count()) {
        plan->Options->Clear();
        plan->PrimaryOption->Name = bndvwOptions->item(0, 0)->text();
        for (int r = 1; r < n; ++r) {
            TDBPlanOption& o = plan->Options->Add(r, r, bndvwOptions->item(r, 0)->text(), QString(), 100, 0, 0, 0, false);
            // A survivor may get up to the whole joint income.
            o.MaxCustomSpousePercent = 100;
            o.EditSpouseDollar = true;
        }
        act->Initialize();
    }
    TLoadingScope loading(*this);
    for (int r = 0; r < n && r < act->Options().Count(); ++r) {
        if (r == 0)
            plan->PrimaryOption->Name = bndvwOptions->item(0, 0)->text();
        else
            plan->Options->Items(r - 1).Name = bndvwOptions->item(r, 0)->text();
        TDBActBaseOption& o = act->Options().Items(r);
        o.SetMonthlyValue(Currency(CellIncome(bndvwOptions, r, 1)));
        QString error;
        const Currency survivor(CellIncome(bndvwOptions, r, 2));
        o.SetSpouseDollar(error, survivor);
        if (!error.isEmpty())
            bndvwOptions->item(r, 2)->setText(WholeDollars(o.SpouseValue().ToExtended()));
    }
}

void TfrmPMaxDataRetirePlan::AfterCalcUpdateControls()
{
    if (FfrmCustomPrompts && !lgCustomPrompts->isHidden() && FfrmCustomPrompts->HasScript())
        FfrmCustomPrompts->AfterCalcUpdateControls();
}

void TfrmPMaxDataRetirePlan::ShowPlanOptions()
{
    TLoadingScope loading(*this);
    TDBAccount* act = PensionMax().DBAct();
    const int n = act && FPerson->PlanID() != PMaxEnteredPlanID ? act->Options().Count() : 0;
    bndvwOptions->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        TDBActBaseOption& o = act->Options().Items(r);
        const QString values[] = {o.Name(), FormatCurr(QStringLiteral("$,0;($,0)"), o.MonthlyValue()),
                                  FormatCurr(QStringLiteral("$,0;($,0)"), o.SpouseValue())};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(values[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bndvwOptions->setItem(r, c, item);
        }
    }
}

void TfrmPMaxDataRetirePlan::GetDataErrors(TPmaxDataInputErrors& aErrors)
{
    TframePMaxBaseData::GetDataErrors(aErrors);
    if (RetirePlanID() == 0) {
        aErrors.Add(pmdeRetirePlan, QStringLiteral("Retirement plan must be selected."));
        return;
    }
    TPMaxDBPlanOptions allowed;
    PensionMax().GetAllowedOption1(allowed);
    if (allowed.empty())
        aErrors.Add(pmdeDBOptions, QStringLiteral("Survivor benefit options do not permit a %1 solution.")
                                       .arg(FPMConfig.ShortName()));
}

// ---------------------------------------------------------------- insurance

TfrmPMaxDataInsurance::TfrmPMaxDataInsurance(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData,
                                             IPMaxClientRecord& aRecord)
    : TframePMaxBaseData(aOwner, aCalcs, aData, aRecord)
{
    TLoadingScope loading(*this);
    setObjectName(QStringLiteral("TfrmPMaxDataInsurance"));
    auto* root = new QVBoxLayout(this);
    auto* group = PageGroup(QStringLiteral("Insurance Information"), this);
    FForm = PageForm(group);
    chkUseTermPolicies = CalcCheckBox(group, "chkUseTermPolicies", QStringLiteral("Use Term Policies"));
    spnNumTermPolicies = CalcWholeEditor(group, "spnNumTermPolicies", 1, 4);
    icbTermPoliciesStart = ItemsCombo(group, "icbTermPoliciesStart", {{QStringLiteral("Today"), 0}, {QStringLiteral("Retirement"), 1}});
    lgTermPolicies = new QGroupBox(QStringLiteral("Term Policies"), group);
    lgTermPolicies->setMinimumWidth(420);
    auto* termLayout = new QVBoxLayout(lgTermPolicies);
    bndvwTermPolicies = new QTableWidget(0, 2, lgTermPolicies);
    bndvwTermPolicies->setObjectName(QStringLiteral("bndvwTermPolicies"));
    bndvwTermPolicies->setHorizontalHeaderLabels({QStringLiteral("Policy Name"), QStringLiteral("Term (Years)")});
    bndvwTermPolicies->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    bndvwTermPolicies->verticalHeader()->hide();
    bndvwTermPolicies->setMinimumHeight(130);
    termLayout->addWidget(bndvwTermPolicies);
    icbManualPayoutMethod = new QComboBox(group);
    icbManualPayoutMethod->setObjectName(QStringLiteral("icbManualPayoutMethod"));
    curPayoutRate = CalcNumberEditor(group, "curPayoutRate", TPMaxRateLimits::MaxRate, 2);
    curSideFundROR = CalcNumberEditor(group, "curSideFundROR", TPMaxRateLimits::MaxInterestRate, 2, QStringLiteral(" %"));
    edtPolicyName = new QLineEdit(group);
    edtPolicyName->setObjectName(QStringLiteral("edtPolicyName"));
    curFinalActBalance = CalcMoneyEditor(group, "curFinalActBalance", 999999999, 0);
    icbAnnuityProducts = new QComboBox(group);
    icbAnnuityProducts->setObjectName(QStringLiteral("icbAnnuityProducts"));
    icbSpousesGender = ItemsCombo(group, "icbSpousesGender", {{QStringLiteral("Female"), 0}, {QStringLiteral("Male"), 1}});
    liTermInsAnnRateNote = new QLabel(
        QStringLiteral("Term Insurance will use Side Fund and Interest Rate.  Annuity will be used for Whole Life Fund."), group);
    liTermInsAnnRateNote->setObjectName(QStringLiteral("liTermInsAnnRateNote"));
    liTermInsAnnRateNote->setWordWrap(true);
    // A wrapped label asks for no width of its own in a form that keeps fields at their size.
    liTermInsAnnRateNote->setMinimumWidth(380);
    edtPolicyName->setMinimumWidth(260);
    FForm->addRow(chkUseTermPolicies);
    FForm->addRow(QStringLiteral("# of Term Life Insurance Policies"), spnNumTermPolicies);
    FForm->addRow(QStringLiteral("Term Policies Start"), icbTermPoliciesStart);
    FForm->addRow(lgTermPolicies);
    FForm->addRow(QStringLiteral("Payout Method"), icbManualPayoutMethod);
    FForm->addRow(QStringLiteral("Annuity Rate"), curPayoutRate);
    // The products are edited in the annuity product editor, at the one chosen.
    FProductRow = new QWidget(group);
    auto* productRow = new QHBoxLayout(FProductRow);
    productRow->setContentsMargins(0, 0, 0, 0);
    btnEditAnnuityProduct = new QToolButton(FProductRow);
    btnEditAnnuityProduct->setObjectName(QStringLiteral("btnEditAnnuityProduct"));
    btnEditAnnuityProduct->setText(QStringLiteral("..."));
    btnEditAnnuityProduct->setToolTip(QStringLiteral("Annuity Product Editor"));
    productRow->addWidget(icbAnnuityProducts);
    productRow->addWidget(btnEditAnnuityProduct);
    connect(btnEditAnnuityProduct, &QToolButton::clicked, this, [this] {
        DoEditAnnuityProduct(icbAnnuityProducts->currentIndex() < 0 ? -1 : icbAnnuityProducts->currentData().toInt());
    });
    FForm->addRow(QStringLiteral("Annuity Product"), FProductRow);
    FForm->addRow(QStringLiteral("Spouse's Gender"), icbSpousesGender);
    FForm->addRow(QStringLiteral("Interest Rate on Fund"), curSideFundROR);
    FForm->addRow(QStringLiteral("Whole/Universal Life Policy Name"), edtPolicyName);
    FForm->addRow(QStringLiteral("Account Balance at Spouse's Life Expectancy"), curFinalActBalance);
    FForm->addRow(QStringLiteral("Note"), liTermInsAnnRateNote);
    root->addWidget(group);
    root->addStretch(1);
    FillPayoutMethods();
    FillProducts();

    tmrDataChanged = new QTimer(this);
    tmrDataChanged->setSingleShot(true);
    tmrDataChanged->setInterval(10);
    connect(tmrDataChanged, &QTimer::timeout, this, [this] { DoDataChanged(); });
    connect(bndvwTermPolicies, &QTableWidget::itemChanged, this, [this] {
        if (!Loading())
            tmrDataChanged->start();
    });
    connect(spnNumTermPolicies, &QSpinBox::valueChanged, this, [this] {
        if (Loading())
            return;
        ResizeTermPolicies(TermPolicyCount());
        DoDataChanged();
    });
    for (QCheckBox* e : {chkUseTermPolicies})
        Notify(e);
    for (QComboBox* e : {icbTermPoliciesStart, icbManualPayoutMethod, icbAnnuityProducts, icbSpousesGender})
        Notify(e);
    for (QDoubleSpinBox* e : {curPayoutRate, curSideFundROR, curFinalActBalance})
        Notify(e);
    Notify(edtPolicyName);
}

void TfrmPMaxDataInsurance::FillPayoutMethods()
{
    TLoadingScope loading(*this);
    const int was = icbManualPayoutMethod->currentIndex() < 0 ? -1 : ComboValue(icbManualPayoutMethod);
    icbManualPayoutMethod->clear();
    icbManualPayoutMethod->addItem(QStringLiteral("Annuitize-Percent per Year"), int(pmmpmAnnuitizePercentPerYear));
    icbManualPayoutMethod->addItem(QStringLiteral("Annuitize-Dollars per Month per Thousand"), int(pmmpmAnnuitizeDollarPerMonth));
    icbManualPayoutMethod->addItem(QStringLiteral("Interest Bearing"), int(pmmpmInterest));
    if (AnnuityProductMgr().HasAnnuityProducts())
        icbManualPayoutMethod->addItem(QStringLiteral("Annuity Product"), int(pmmpmAnnuityProduct));
    const int i = icbManualPayoutMethod->findData(was);
    icbManualPayoutMethod->setCurrentIndex(i >= 0 ? i : 0);
}

void TfrmPMaxDataInsurance::FillProducts()
{
    TLoadingScope loading(*this);
    const QVariant was = icbAnnuityProducts->currentData();
    icbAnnuityProducts->clear();
    for (const auto& p : AnnuityProductMgr().Products())
        icbAnnuityProducts->addItem(p->Name(), p->ID());
    const int i = icbAnnuityProducts->findData(was);
    icbAnnuityProducts->setCurrentIndex(i >= 0 ? i : (icbAnnuityProducts->count() > 0 ? 0 : -1));
}

void TfrmPMaxDataInsurance::AnnuityProductsChanged()
{
    FillPayoutMethods();
    FillProducts();
}

TPM_ManualPayoutMethod TfrmPMaxDataInsurance::PayoutMethod() const
{
    return TPM_ManualPayoutMethod(ComboValue(icbManualPayoutMethod));
}

int TfrmPMaxDataInsurance::TermPolicyCount() const { return std::clamp(spnNumTermPolicies->value(), 1, 4); }

void TfrmPMaxDataInsurance::ResizeTermPolicies(int aCount)
{
    TLoadingScope loading(*this);
    while (bndvwTermPolicies->rowCount() > aCount)
        bndvwTermPolicies->removeRow(bndvwTermPolicies->rowCount() - 1);
    while (bndvwTermPolicies->rowCount() < aCount) {
        QStringList names;
        int lastTerm = 0;
        for (int r = 0; r < bndvwTermPolicies->rowCount(); ++r) {
            names << bndvwTermPolicies->item(r, 0)->text();
            lastTerm = bndvwTermPolicies->item(r, 1)->text().toInt();
        }
        const int r = bndvwTermPolicies->rowCount();
        bndvwTermPolicies->insertRow(r);
        bndvwTermPolicies->setItem(r, 0, new QTableWidgetItem(PMaxNextFreeName(QStringLiteral("Term Life #"), names)));
        bndvwTermPolicies->setItem(r, 1, new QTableWidgetItem(QString::number(lastTerm + 5)));
    }
}

void TfrmPMaxDataInsurance::LoadData(const TMemIniFile& aIF)
{
    TLoadingScope loading(*this);
    const QString tp = QStringLiteral("TermPolicies"), ins = QStringLiteral("Insurance");
    chkUseTermPolicies->setChecked(aIF.ReadBool(tp, QStringLiteral("UseTerm"), true));
    const int count = std::clamp(aIF.ReadInteger(tp, QStringLiteral("Count"), 2), 1, 4);
    spnNumTermPolicies->setValue(count);
    bndvwTermPolicies->setRowCount(0);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString s = QStringLiteral("TermPolicy_%1").arg(i);
        QString name = aIF.ReadString(s, QStringLiteral("PolicyName"), QString());
        if (!aIF.ValueExists(s, QStringLiteral("PolicyName")))
            name = PMaxNextFreeName(QStringLiteral("Term Life #"), names);
        const double term = aIF.ReadFloat(s, QStringLiteral("PolicyTerm"), 10.0 * (i + 1));
        names << name;
        bndvwTermPolicies->insertRow(i);
        bndvwTermPolicies->setItem(i, 0, new QTableWidgetItem(name));
        bndvwTermPolicies->setItem(i, 1, new QTableWidgetItem(QString::number(int(std::lround(term)))));
    }
    SetComboValue(icbTermPoliciesStart, std::clamp(aIF.ReadInteger(tp, QStringLiteral("TermStartMethod"), 0), 0, 1));
    int method = aIF.ReadInteger(ins, QStringLiteral("PayoutMethod"), 0);
    if (method < 0 || method > 3 || icbManualPayoutMethod->findData(method) < 0)
        method = 0;
    SetComboValue(icbManualPayoutMethod, method);
    const int product = icbAnnuityProducts->findData(aIF.ReadInteger(ins, QStringLiteral("AnnuityProduct"), 0));
    icbAnnuityProducts->setCurrentIndex(product >= 0 ? product : (icbAnnuityProducts->count() > 0 ? 0 : -1));
    const int gender = aIF.ReadInteger(ins, QStringLiteral("SpousesGender"), 0);
    SetComboValue(icbSpousesGender, gender < 0 || gender > 1 ? 0 : gender);
    curPayoutRate->setValue(aIF.ReadFloat(ins, QStringLiteral("AnnuityRate"), 0));
    curSideFundROR->setValue(aIF.ReadFloat(ins, QStringLiteral("SideFundROR"), 0));
    edtPolicyName->setText(aIF.ReadString(ins, QStringLiteral("PolicyName"), QStringLiteral("Life Insurance")));
    curFinalActBalance->setValue(aIF.ReadFloat(ins, QStringLiteral("FinalBalance"), 100000));
}

void TfrmPMaxDataInsurance::SaveData(TMemIniFile& aIF)
{
    const QString tp = QStringLiteral("TermPolicies"), ins = QStringLiteral("Insurance");
    aIF.WriteBool(tp, QStringLiteral("UseTerm"), chkUseTermPolicies->isChecked());
    aIF.WriteInteger(tp, QStringLiteral("Count"), bndvwTermPolicies->rowCount());
    aIF.WriteInteger(tp, QStringLiteral("TermStartMethod"), ComboValue(icbTermPoliciesStart));
    for (int i = 0; i < bndvwTermPolicies->rowCount(); ++i) {
        const QString s = QStringLiteral("TermPolicy_%1").arg(i);
        aIF.WriteString(s, QStringLiteral("PolicyName"), bndvwTermPolicies->item(i, 0)->text());
        aIF.WriteFloat(s, QStringLiteral("PolicyTerm"), bndvwTermPolicies->item(i, 1)->text().toDouble());
    }
    aIF.WriteInteger(ins, QStringLiteral("PayoutMethod"), int(PayoutMethod()));
    aIF.WriteInteger(ins, QStringLiteral("AnnuityProduct"),
                     icbAnnuityProducts->currentIndex() < 0 ? -1 : icbAnnuityProducts->currentData().toInt());
    aIF.WriteInteger(ins, QStringLiteral("SpousesGender"), ComboValue(icbSpousesGender));
    aIF.WriteFloat(ins, QStringLiteral("AnnuityRate"), curPayoutRate->value());
    aIF.WriteFloat(ins, QStringLiteral("SideFundROR"), curSideFundROR->value());
    aIF.WriteString(ins, QStringLiteral("PolicyName"), edtPolicyName->text());
    aIF.WriteFloat(ins, QStringLiteral("FinalBalance"), curFinalActBalance->value());
}

void TfrmPMaxDataInsurance::UpdateControls()
{
    const TPM_ManualPayoutMethod m = PayoutMethod();
    const bool interest = m == pmmpmInterest;
    ShowRow(FForm, curSideFundROR, !interest);
    FForm->labelForField(curSideFundROR)->setProperty("text",
        QStringLiteral("Interest Rate on %1 Fund").arg(FPMConfig.ReserveName()));
    const bool term = chkUseTermPolicies->isChecked();
    ShowRow(FForm, spnNumTermPolicies, term);
    ShowRow(FForm, icbTermPoliciesStart, term);
    ShowRow(FForm, lgTermPolicies, term);
    ShowRow(FForm, liTermInsAnnRateNote, !interest);
    if (term && bndvwTermPolicies->rowCount() != TermPolicyCount())
        ResizeTermPolicies(TermPolicyCount());
    const bool product = m == pmmpmAnnuityProduct;
    ShowRow(FForm, FProductRow, product);
    TAnnuityProduct* p = icbAnnuityProducts->currentIndex() < 0
                             ? nullptr
                             : AnnuityProductMgr().ByID(icbAnnuityProducts->currentData().toInt());
    ShowRow(FForm, icbSpousesGender, product && p && p->GenderMethod() == agmGender);
    ShowRow(FForm, curPayoutRate, !product);
    if (!product)
        FForm->labelForField(curPayoutRate)->setProperty("text", QString(PM_ManualPayoutMethodText[m]));
}

void TfrmPMaxDataInsurance::AssignFromEditors()
{
    TDBPensionMax& pm = PensionMax();
    const TPM_ManualPayoutMethod m = PayoutMethod();
    pm.BeginUpdate();
    pm.SetManualPayoutMethod(m);
    pm.TermPolicies().Clear();
    if (m == pmmpmAnnuityProduct)
        pm.SetAnnuityProductID(icbAnnuityProducts->currentIndex() < 0 ? -1 : icbAnnuityProducts->currentData().toInt());
    else
        pm.SetManualPayoutRate(curPayoutRate->value());
    pm.SetSpousesGender(TGender(ComboValue(icbSpousesGender)));
    if (m != pmmpmInterest)
        pm.SetSideFundRate(curSideFundROR->value());
    if (chkUseTermPolicies->isChecked()) {
        pm.SetTermPoliciesStart(TPMTermPoliciesStart(ComboValue(icbTermPoliciesStart)));
        for (int r = 0; r < bndvwTermPolicies->rowCount(); ++r)
            pm.TermPolicies().Add(bndvwTermPolicies->item(r, 0)->text().trimmed(),
                                  bndvwTermPolicies->item(r, 1)->text().toInt());
    }
    pm.SetWholeLifePolicyName(edtPolicyName->text());
    pm.SetSideFundFinalBalance(Currency(curFinalActBalance->value()));
    pm.EndUpdate();
    if (m != pmmpmAnnuityProduct) {
        // The editor shows the rate the engine calculates with.
        TLoadingScope loading(*this);
        const bool percent = pm.PayoutMethod() != pmpmAnnuitizeDollarPerMonth;
        curPayoutRate->setPrefix(percent ? QString() : QStringLiteral("$"));
        curPayoutRate->setSuffix(percent ? QStringLiteral(" %") : QString());
        curPayoutRate->setRange(TPMaxRateLimits::MinRate, TPMaxRateLimits::Ceiling(m));
        curPayoutRate->setValue(TPMaxRateLimits::Limit(m, curPayoutRate->value()));
    }
}

void TfrmPMaxDataInsurance::GetDataErrors(TPmaxDataInputErrors& aErrors)
{
    TframePMaxBaseData::GetDataErrors(aErrors);
    if (chkUseTermPolicies->isChecked()) {
        QStringList seen;
        for (int r = 0; r < bndvwTermPolicies->rowCount(); ++r) {
            const QString name = bndvwTermPolicies->item(r, 0)->text().trimmed();
            if (name.isEmpty())
                aErrors.Add(pmdeTermPolicies, QStringLiteral("Term policy name cannot be blank."));
            else if (seen.contains(name, Qt::CaseInsensitive))
                aErrors.Add(pmdeTermPolicies, QStringLiteral("Duplicate term policy names."));
            seen << name;
        }
    }
    if (PayoutMethod() == pmmpmAnnuityProduct) {
        if (icbAnnuityProducts->currentIndex() < 0)
            aErrors.Add(pmdeAnnuityProduct, QStringLiteral("No annuity product selected."));
        else if (TAnnuityProduct* p = AnnuityProductMgr().ByID(icbAnnuityProducts->currentData().toInt()); !p)
            aErrors.Add(pmdeAnnuityProduct, QStringLiteral("Annuity product not found."));
        else if (!p->ErrorMsg().isEmpty())
            aErrors.Add(pmdeAnnuityProduct,
                        QStringLiteral("Annuity product has errors. Access product in Annuity Product Editor."));
    }
}
