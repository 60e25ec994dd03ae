#include "ui/framework/pages/SetupDefaults.h"

#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/StubSetups.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

std::function<QStringList()>& SetupDefaultsStatusProvider()
{
    static std::function<QStringList()> provider;
    return provider;
}

QFormLayout* SetupDefaultsGroup(QWidget* aParent, QVBoxLayout* aColumn, const QString& aCaption)
{
    auto* group = new QGroupBox(aCaption, aParent);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    aColumn->addWidget(group);
    return form;
}

TZARQNumberEdit* SetupDefaultsNumber(QFormLayout* aForm, const QString& aCaption, const char* aName, double aMin, double aMax,
    int aDecimals, TNumberEditKind aKind = TNumberEditKind::Spin)
{
    auto* edit = new TZARQNumberEdit(aKind, aForm->parentWidget());
    edit->setObjectName(QString::fromLatin1(aName));
    edit->SetRange(aMin, aMax);
    edit->SetDecimals(aDecimals);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14);
    if (!aCaption.isEmpty())
        aForm->addRow(aCaption, edit);
    return edit;
}

QComboBox* SetupDefaultsCombo(QFormLayout* aForm, const QString& aCaption, const char* aName, const QStringList& aItems)
{
    auto* combo = new QComboBox(aForm->parentWidget());
    combo->setObjectName(QString::fromLatin1(aName));
    combo->addItems(aItems);
    aForm->addRow(aCaption, combo);
    return combo;
}

QCheckBox* SetupDefaultsCheck(QFormLayout* aForm, const QString& aCaption, const char* aName)
{
    auto* box = new QCheckBox(aCaption, aForm->parentWidget());
    box->setObjectName(QString::fromLatin1(aName));
    aForm->addRow(box);
    return box;
}

double SetupDefaultsValue(const TZARQNumberEdit* aEdit)
{
    return aEdit->Value().value_or(0.0);
}

template <class E>
E SetupDefaultsChoice(const QComboBox* aCombo)
{
    return EnumOrLow<E>(aCombo->currentIndex());
}

QDate SetupDefaultsDate(int aYear, int aMonth, int aDay)
{
    return QDate(aYear, aMonth, aDay);
}

} // namespace

void TfrmSetupDefaults::SetFederalStatusProvider(std::function<QStringList()> aProvider)
{
    SetupDefaultsStatusProvider() = std::move(aProvider);
}

TfrmSetupDefaults::TfrmSetupDefaults(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FSetup(Config().Get<TDefaultSetup>(QStringLiteral("Default")))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    // One column: the captions and choices are too wide for two side by side.
    auto* column = new QVBoxLayout(body);

    QFormLayout* person = SetupDefaultsGroup(body, column, QStringLiteral("Client"));
    deDOB = new TZARQDateEdit(body);
    deDOB->setObjectName(QStringLiteral("deDOB"));
    deDOB->SetDateRange(SetupDefaultsDate(1920, 1, 1), SetupDefaultsDate(2007, 1, 1));
    deDOB->SetClearAllowed(true);
    person->addRow(QStringLiteral("Date of Birth"), deDOB);
    cbxGender = SetupDefaultsCombo(person, QStringLiteral("Gender"), "cbxGender", {QStringLiteral("Female"), QStringLiteral("Male")});
    seRetireAge = SetupDefaultsNumber(person, QStringLiteral("Retirement Age"), "seRetireAge", 40, 85, 0);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QLocale(QLocale::English).standaloneMonthName(m);
    cbxRetireMonth = SetupDefaultsCombo(person, QStringLiteral("Retirement Month"), "cbxRetireMonth", months);
    seInflation = SetupDefaultsNumber(person, QStringLiteral("Inflation / COLA %"), "seInflation", 0, 12, 2);
    deChildDOB = new TZARQDateEdit(body);
    deChildDOB->setObjectName(QStringLiteral("deChildDOB"));
    deChildDOB->SetDateRange(SetupDefaultsDate(1920, 1, 1), SetupDefaultsDate(2023, 12, 31));
    person->addRow(QStringLiteral("Child Date of Birth"), deChildDOB);

    QFormLayout* life = SetupDefaultsGroup(body, column, QStringLiteral("Life Expectancy"));
    cbxLifeExpectMethod = SetupDefaultsCombo(life, QStringLiteral("Method"), "cbxLifeExpectMethod",
        {QStringLiteral("IRS Tables"), QStringLiteral("IRS Tables plus Years"), QStringLiteral("Specified Age"), QStringLiteral("Percentile")});
    seLifeExpectAddYears = SetupDefaultsNumber(life, QStringLiteral("Years Added"), "seLifeExpectAddYears", 0, 50, 1);
    seLifeExpectAge = SetupDefaultsNumber(life, QStringLiteral("Age"), "seLifeExpectAge", 0, 125, 1);
    seLifeExpectPercent = SetupDefaultsNumber(life, QStringLiteral("Percentile"), "seLifeExpectPercent", 1, 99, 1);
    FLifeExpectAddYearsRow = seLifeExpectAddYears;
    FLifeExpectAgeRow = seLifeExpectAge;
    FLifeExpectPercentRow = seLifeExpectPercent;

    QFormLayout* pay = SetupDefaultsGroup(body, column, QStringLiteral("Pay and Taxes"));
    sePayPerYear = SetupDefaultsNumber(pay, QStringLiteral("Pay Periods per Year"), "sePayPerYear", 1, 52, 0);
    seRaises = SetupDefaultsNumber(pay, QStringLiteral("Annual Raises %"), "seRaises", 0, 10, 2);
    sePercentOfIncome = SetupDefaultsNumber(pay, QStringLiteral("Percent of Income Needed"), "sePercentOfIncome", 10, 500, 1);
    cbxFedStatus = SetupDefaultsCombo(pay, QStringLiteral("Federal Filing Status"), "cbxFedStatus", {});
    chkFedUsePre2020W4 = SetupDefaultsCheck(pay, QStringLiteral("Use Form W-4 Rules Before 2020"), "chkFedUsePre2020W4");
    chkFedMultipleJobs = SetupDefaultsCheck(pay, QStringLiteral("Multiple Jobs or Spouse Works"), "chkFedMultipleJobs");
    ceFed1040Deduct = SetupDefaultsNumber(pay, QStringLiteral("Federal 1040 Deduction"), "ceFed1040Deduct", 0, 999999999, 2, TNumberEditKind::Currency);

    QFormLayout* ss = SetupDefaultsGroup(body, column, QStringLiteral("Social Security"));
    cbxSSStartMethod = SetupDefaultsCombo(ss, QStringLiteral("Start"), "cbxSSStartMethod",
        {QStringLiteral("Do Not Calculate"), QStringLiteral("Retirement or 62 (Latter of)"), QStringLiteral("Age No Penalty Occurs"),
            QStringLiteral("Specified Age"), QStringLiteral("Vantrell Social Security Models")});
    seSSStartAge = SetupDefaultsNumber(ss, QStringLiteral("Start Age"), "seSSStartAge", 62, 70, 2);
    cbxSSValueMethod = SetupDefaultsCombo(ss, QStringLiteral("Benefit"), "cbxSSValueMethod",
        {QStringLiteral("Calculate"), QStringLiteral("Enter Value at Retirement"), QStringLiteral("Enter in Today's Value")});
    seSSPercentOfCalc = SetupDefaultsNumber(ss, QStringLiteral("Percent of Calculated"), "seSSPercentOfCalc", 0, 200, 1);
    chkSSUseHistoricalMinRaises = SetupDefaultsCheck(ss, QStringLiteral("Percent Taxable"), "chkSSUseHistoricalMinRaises");
    seSSHistoricalMinRaises = SetupDefaultsNumber(ss, QStringLiteral("Minimum Historical Raise %"), "seSSHistoricalMinRaises", 0, 9.9, 2);

    QFormLayout* gap = SetupDefaultsGroup(body, column, QStringLiteral("Gap Analysis"));
    cbxGapPayoutMethod = SetupDefaultsCombo(gap, QStringLiteral("Payout Method"), "cbxGapPayoutMethod", {});
    cbxGapAnalysisTaxMethod = SetupDefaultsCombo(gap, QStringLiteral("Tax Method"), "cbxGapAnalysisTaxMethod",
        {QStringLiteral("No Taxation"), QStringLiteral("Flat Tax"), QStringLiteral("Tax Wise")});
    seGapFlatTax = SetupDefaultsNumber(gap, QStringLiteral("Flat Tax Rate %"), "seGapFlatTax", 0, 50, 2);
    seTaxWiseBracketTreshold = SetupDefaultsNumber(gap, QStringLiteral("Tax Wise Bracket Threshold %"), "seTaxWiseBracketTreshold", 0, 50, 2);
    chkQuickGapUsesFlatTax = SetupDefaultsCheck(gap, QStringLiteral("Quick Gap Uses Flat Tax"), "chkQuickGapUsesFlatTax");
    cbxDBFASMethod = SetupDefaultsCombo(gap, QStringLiteral("Final Average Salary"), "cbxDBFASMethod",
        {QStringLiteral("Exact"), QStringLiteral("Round"), QStringLiteral("Manual")});
    chkAnnuallyIncAddSavings = SetupDefaultsCheck(gap, QStringLiteral("Increase Additional Monthly Savings Every Year"), "chkAnnuallyIncAddSavings");

    QFormLayout* rates = SetupDefaultsGroup(body, column, QStringLiteral("Rates of Return"));
    sePreRetireRate = SetupDefaultsNumber(rates, QStringLiteral("Before Retirement %"), "sePreRetireRate", 0, 12, 3);
    seRetireRate = SetupDefaultsNumber(rates, QStringLiteral("During Retirement %"), "seRetireRate", 0, 12, 3);
    sePayoutPercent = SetupDefaultsNumber(rates, QStringLiteral("Payout Percent"), "sePayoutPercent", 0, 100, 2);
    chkUseDefaultAccumRate = SetupDefaultsCheck(rates, QStringLiteral("Use a Default Accumulation Rate"), "chkUseDefaultAccumRate");
    seDefaultAccumRate = SetupDefaultsNumber(rates, QStringLiteral("Accumulation Rate %"), "seDefaultAccumRate", -12, 12, 3);
    chkUseSlushFund = SetupDefaultsCheck(rates, QStringLiteral("Use a Side Fund"), "chkUseSlushFund");
    seSlushFundThreshhold = SetupDefaultsNumber(rates, QStringLiteral("Side Fund Threshold"), "seSlushFundThreshhold", -12, 12, 2);
    seSlushFundROR = SetupDefaultsNumber(rates, QStringLiteral("Side Fund Rate %"), "seSlushFundROR", -12, 12, 3);
    seLifeInsRothROR = SetupDefaultsNumber(rates, QStringLiteral("Roth IRA Rate %"), "seLifeInsRothROR", 0, 12, 3);
    seLifeInsRothFee = SetupDefaultsNumber(rates, QStringLiteral("Roth IRA Annual Fee %"), "seLifeInsRothFee", 0, 12, 3);

    QFormLayout* tsp = SetupDefaultsGroup(body, column, QStringLiteral("TSP"));
    cbxTSPContribMethod = SetupDefaultsCombo(tsp, QStringLiteral("Contribution Method"), "cbxTSPContribMethod",
        {QStringLiteral("Percent of Pay"), QStringLiteral("Dollars per Deposit"), QStringLiteral("Maximum")});

    QFormLayout* esop = SetupDefaultsGroup(body, column, QStringLiteral("ESOP"));
    seESOP_ROR = SetupDefaultsNumber(esop, QStringLiteral("Rate Before Distribution %"), "seESOP_ROR", 0, 12, 3);
    auto* transfers = new QLabel(QStringLiteral("Transfers"), body);
    QFont bold = transfers->font();
    bold.setBold(true);
    transfers->setFont(bold);
    esop->addRow(transfers);
    seESOPTxInitial = SetupDefaultsNumber(esop, QStringLiteral("Balance when Qualified %"), "seESOPTxInitial", 0, 25, 0);
    seESOPTxContrib = SetupDefaultsNumber(esop, QStringLiteral("Contributions after Qualifying %"), "seESOPTxContrib", 0, 25, 0);
    seESOPTxFinal = SetupDefaultsNumber(esop, QStringLiteral("Balance Six Years after Qualifying %"), "seESOPTxFinal", 0, 50, 0);
    auto* retirement = new QLabel(QStringLiteral("Retirement"), body);
    retirement->setFont(bold);
    esop->addRow(retirement);
    cbxESOPTxRetireOption = SetupDefaultsCombo(esop, QStringLiteral("Payout"), "cbxESOPTxRetireOption",
        {QStringLiteral("Over 5 Years"), QStringLiteral("At Retirement"), QStringLiteral("From ESOP")});
    seESOPPayoutROR = SetupDefaultsNumber(esop, QStringLiteral("Rate in Retirement %"), "seESOPPayoutROR", 0, 12, 3);
    column->addStretch();

    const QStringList statuses = SetupDefaultsStatusProvider() ? SetupDefaultsStatusProvider()() : QStringList();
    cbxFedStatus->addItems(statuses);
    cbxFedStatus->setEnabled(!statuses.isEmpty());

    connect(cbxLifeExpectMethod, &QComboBox::currentIndexChanged, this, [this] { ShowLifeExpectEditor(); });
    connect(cbxESOPTxRetireOption, &QComboBox::currentIndexChanged, this, [this] { ShowLifeExpectEditor(); });
}

TRetirePayoutMethodSet TfrmSetupDefaults::ActivePayoutMethods() const
{
    return Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).ActivePayoutMethods;
}

void TfrmSetupDefaults::FillPayoutMethods(TRetirePayoutMethodSet aActive)
{
    const QVariant shown = cbxGapPayoutMethod->currentData();
    cbxGapPayoutMethod->clear();
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m)
        if (aActive.Contains(static_cast<TRetirePayoutMethod>(m)))
            cbxGapPayoutMethod->addItem(RetirePayoutMethodText[static_cast<TRetirePayoutMethod>(m)], m);
    FShownPayoutMethods = aActive;
    const int at = shown.isValid() ? cbxGapPayoutMethod->findData(shown) : -1;
    cbxGapPayoutMethod->setCurrentIndex(at >= 0 ? at : 0);
}

void TfrmSetupDefaults::ShowLifeExpectEditor()
{
    const int method = cbxLifeExpectMethod->currentIndex();
    for (auto [row, wanted] : {std::pair{FLifeExpectAddYearsRow, lemIRSTablesPlusYears}, std::pair{FLifeExpectAgeRow, lemAge},
             std::pair{FLifeExpectPercentRow, lemPercentile}}) {
        QFormLayout* layout = nullptr;
        for (QWidget* p = row->parentWidget(); p && !layout; p = p->parentWidget())
            layout = qobject_cast<QFormLayout*>(p->layout());
        if (layout)
            layout->setRowVisible(row, method == wanted);
    }
}

void TfrmSetupDefaults::LoadSettings()
{
    deDOB->SetDate(FSetup.UseNullDOB ? std::nullopt : std::optional<QDate>(DateTime::ToQDate(FSetup.DOB)));
    deChildDOB->SetDate(DateTime::ToQDate(FSetup.ChildDOB));
    cbxGender->setCurrentIndex(FSetup.Gender);
    seRetireAge->SetValue(FSetup.RetireAge);
    cbxRetireMonth->setCurrentIndex(std::clamp<int>(FSetup.RetireMonth, 1, 12) - 1);
    seInflation->SetValue(FSetup.Inflation);
    cbxLifeExpectMethod->setCurrentIndex(FSetup.LifeExpectMethod);
    seLifeExpectAddYears->SetValue(FSetup.LifeExpectAddYears);
    seLifeExpectAge->SetValue(FSetup.LifeExpectAge);
    seLifeExpectPercent->SetValue(FSetup.LifeExpectPercent);
    sePayPerYear->SetValue(FSetup.PayPerYear);
    seRaises->SetValue(FSetup.Raises);
    sePercentOfIncome->SetValue(FSetup.PercentOfIncome);
    if (cbxFedStatus->isEnabled()) {
        const int at = cbxFedStatus->findText(FSetup.FedStatus);
        cbxFedStatus->setCurrentIndex(at >= 0 ? at : 0);
    }
    chkFedUsePre2020W4->setChecked(FSetup.FedUsePre2020W4);
    chkFedMultipleJobs->setChecked(FSetup.FedMultipleJobs);
    ceFed1040Deduct->SetValue(FSetup.Fed1040Deduct.ToDouble());
    cbxSSStartMethod->setCurrentIndex(FSetup.SSStartMethod);
    seSSStartAge->SetValue(FSetup.SSStartAge);
    cbxSSValueMethod->setCurrentIndex(FSetup.SSValueMethod);
    seSSPercentOfCalc->SetValue(FSetup.SSPercentOfCalc);
    chkSSUseHistoricalMinRaises->setChecked(FSetup.SSUseHistoricalMinRaises);
    seSSHistoricalMinRaises->SetValue(FSetup.SSHistoricalMinRaises);
    FillPayoutMethods(TRetirePayoutMethodSet::All());
    cbxGapPayoutMethod->setCurrentIndex(cbxGapPayoutMethod->findData(static_cast<int>(FSetup.GetGapPayoutMethod({}))));
    cbxGapAnalysisTaxMethod->setCurrentIndex(FSetup.GapAnalysisTaxMethod);
    chkQuickGapUsesFlatTax->setChecked(FSetup.QuickGapUsesFlatTax);
    seGapFlatTax->SetValue(FSetup.GapFlatTax);
    seTaxWiseBracketTreshold->SetValue(FSetup.TaxWiseBracketTreshold);
    cbxDBFASMethod->setCurrentIndex(FSetup.DBFASMethod);
    chkAnnuallyIncAddSavings->setChecked(FSetup.AnnuallyIncAddSavings);
    sePreRetireRate->SetValue(FSetup.PreRetireRate);
    seRetireRate->SetValue(FSetup.RetireRate);
    sePayoutPercent->SetValue(FSetup.PayoutPercent);
    chkUseDefaultAccumRate->setChecked(FSetup.UseDefaultAccumRate);
    seDefaultAccumRate->SetValue(FSetup.DefaultAccumRate);
    chkUseSlushFund->setChecked(FSetup.UseSlushFund);
    seSlushFundThreshhold->SetValue(FSetup.SlushFundThreshhold);
    seSlushFundROR->SetValue(FSetup.SlushFundROR);
    seLifeInsRothROR->SetValue(FSetup.LifeInsRothROR);
    seLifeInsRothFee->SetValue(FSetup.LifeInsRothFee);
    cbxTSPContribMethod->setCurrentIndex(FSetup.TSPContribMethod);
    seESOP_ROR->SetValue(FSetup.ESOP_ROR);
    seESOPTxInitial->SetValue(FSetup.ESOPTxInitial);
    seESOPTxContrib->SetValue(FSetup.ESOPTxContrib);
    seESOPTxFinal->SetValue(FSetup.ESOPTxFinal);
    cbxESOPTxRetireOption->setCurrentIndex(FSetup.ESOPTxRetireOption);
    seESOPPayoutROR->SetValue(FSetup.ESOPPayoutROR);
    ShowLifeExpectEditor();
}

void TfrmSetupDefaults::ActivatePage()
{
    const TRetirePayoutMethodSet active = ActivePayoutMethods();
    if (active != FShownPayoutMethods)
        FillPayoutMethods(active);
}

void TfrmSetupDefaults::SaveSettings()
{
    FSetup.UseNullDOB = !deDOB->Date().has_value();
    FSetup.DOB = FSetup.UseNullDOB ? 0 : DateTime::FromQDate(*deDOB->Date());
    if (deChildDOB->Date())
        FSetup.ChildDOB = DateTime::FromQDate(*deChildDOB->Date());
    FSetup.Gender = cbxGender->currentIndex() == 1 ? geMale : geFemale;
    FSetup.RetireAge = static_cast<int>(std::lround(SetupDefaultsValue(seRetireAge)));
    FSetup.RetireMonth = static_cast<unsigned short>(cbxRetireMonth->currentIndex() + 1);
    FSetup.Inflation = SetupDefaultsValue(seInflation);
    FSetup.LifeExpectMethod = SetupDefaultsChoice<TLifeExpectMethod>(cbxLifeExpectMethod);
    FSetup.LifeExpectAddYears = SetupDefaultsValue(seLifeExpectAddYears);
    FSetup.LifeExpectAge = SetupDefaultsValue(seLifeExpectAge);
    FSetup.LifeExpectPercent = SetupDefaultsValue(seLifeExpectPercent);
    FSetup.PayPerYear = static_cast<int>(std::lround(SetupDefaultsValue(sePayPerYear)));
    FSetup.Raises = SetupDefaultsValue(seRaises);
    FSetup.PercentOfIncome = SetupDefaultsValue(sePercentOfIncome);
    if (cbxFedStatus->isEnabled())
        FSetup.FedStatus = cbxFedStatus->currentText();
    FSetup.FedUsePre2020W4 = chkFedUsePre2020W4->isChecked();
    FSetup.FedMultipleJobs = chkFedMultipleJobs->isChecked();
    FSetup.Fed1040Deduct = Currency::FromDouble(SetupDefaultsValue(ceFed1040Deduct));
    FSetup.SSStartMethod = SetupDefaultsChoice<TSocialSecurityStartMethod>(cbxSSStartMethod);
    FSetup.SSStartAge = SetupDefaultsValue(seSSStartAge);
    FSetup.SSValueMethod = SetupDefaultsChoice<TSocialSecurityValueMethod>(cbxSSValueMethod);
    FSetup.SSPercentOfCalc = SetupDefaultsValue(seSSPercentOfCalc);
    FSetup.SSUseHistoricalMinRaises = chkSSUseHistoricalMinRaises->isChecked();
    FSetup.SSHistoricalMinRaises = SetupDefaultsValue(seSSHistoricalMinRaises);
    if (cbxGapPayoutMethod->currentIndex() >= 0)
        FSetup.SetGapPayoutMethod({}, static_cast<TRetirePayoutMethod>(cbxGapPayoutMethod->currentData().toInt()));
    FSetup.GapAnalysisTaxMethod = SetupDefaultsChoice<TRetireTaxMethod>(cbxGapAnalysisTaxMethod);
    FSetup.QuickGapUsesFlatTax = chkQuickGapUsesFlatTax->isChecked();
    FSetup.GapFlatTax = SetupDefaultsValue(seGapFlatTax);
    FSetup.TaxWiseBracketTreshold = SetupDefaultsValue(seTaxWiseBracketTreshold);
    FSetup.DBFASMethod = SetupDefaultsChoice<TDBFASMethod>(cbxDBFASMethod);
    FSetup.AnnuallyIncAddSavings = chkAnnuallyIncAddSavings->isChecked();
    FSetup.PreRetireRate = SetupDefaultsValue(sePreRetireRate);
    FSetup.RetireRate = SetupDefaultsValue(seRetireRate);
    FSetup.PayoutPercent = SetupDefaultsValue(sePayoutPercent);
    FSetup.UseDefaultAccumRate = chkUseDefaultAccumRate->isChecked();
    FSetup.DefaultAccumRate = SetupDefaultsValue(seDefaultAccumRate);
    FSetup.UseSlushFund = chkUseSlushFund->isChecked();
    FSetup.SlushFundThreshhold = SetupDefaultsValue(seSlushFundThreshhold);
    FSetup.SlushFundROR = SetupDefaultsValue(seSlushFundROR);
    FSetup.LifeInsRothROR = SetupDefaultsValue(seLifeInsRothROR);
    FSetup.LifeInsRothFee = SetupDefaultsValue(seLifeInsRothFee);
    FSetup.TSPContribMethod = SetupDefaultsChoice<TRetireActDepMethod>(cbxTSPContribMethod);
    FSetup.ESOP_ROR = SetupDefaultsValue(seESOP_ROR);
    FSetup.ESOPTxInitial = std::round(SetupDefaultsValue(seESOPTxInitial));
    FSetup.ESOPTxContrib = std::round(SetupDefaultsValue(seESOPTxContrib));
    FSetup.ESOPTxFinal = std::round(SetupDefaultsValue(seESOPTxFinal));
    FSetup.ESOPTxRetireOption = SetupDefaultsChoice<TESOPDistOption>(cbxESOPTxRetireOption);
    FSetup.ESOPPayoutROR = SetupDefaultsValue(seESOPPayoutROR);
}
