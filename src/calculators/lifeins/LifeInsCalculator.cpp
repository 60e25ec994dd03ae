#include "calculators/lifeins/LifeInsCalculator.h"

#include "ui/framework/Editors.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const Currency LINMaxChildCost(999999);
constexpr int LINDefaultChildDOB = 36526; // 2000-01-01

QString LINMoney0(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QDoubleSpinBox* LINMoneyEditor(QWidget* aParent, double aMax)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(0);
    e->setPrefix(QStringLiteral("$"));
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    return e;
}

QDoubleSpinBox* LINPercentEditor(QWidget* aParent)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, 9.99);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral("%"));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QSpinBox* LINWholeEditor(QWidget* aParent, int aMin, int aMax)
{
    auto* e = new QSpinBox(aParent);
    e->setRange(aMin, aMax);
    e->setAlignment(Qt::AlignRight);
    return e;
}

Currency LINEditorMoney(const QDoubleSpinBox* aEditor) { return Currency(aEditor->value()); }

// Child birth dates from 1960 to the end of this year.
QDate MinChildDOB() { return QDate(1960, 1, 1); }
QDate MaxChildDOB() { return QDate(Clock::CurrentYear(), 12, 31); }

} // namespace

// ---- one child row

TCollegeFundingPerson::TCollegeFundingPerson(QWidget* aParent, std::function<void()> aOnChanged)
{
    edtName = new QLineEdit(aParent);
    edtName->setMaxLength(20);
    edtName->setFixedWidth(170);
    dteDOB = new TZARQCalendarDateEdit(aParent);
    dteDOB->setDateRange(MinChildDOB(), MaxChildDOB());
    dteDOB->setCalendarPopup(true);
    spnCollegeAge = LINWholeEditor(aParent, 10, 99);
    spnCollegeYears = LINWholeEditor(aParent, 1, 19);
    curCurrentCosts = LINMoneyEditor(aParent, LINMaxChildCost.ToDouble());
    InsNeededLbl = new QLabel(QStringLiteral("N/A"), aParent);
    InsNeededLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(edtName, &QLineEdit::editingFinished, aParent, [aOnChanged] { aOnChanged(); });
    QObject::connect(dteDOB, &QDateEdit::dateChanged, aParent, [aOnChanged] { aOnChanged(); });
    QObject::connect(spnCollegeAge, &QSpinBox::valueChanged, aParent, [aOnChanged] { aOnChanged(); });
    QObject::connect(spnCollegeYears, &QSpinBox::valueChanged, aParent, [aOnChanged] { aOnChanged(); });
    QObject::connect(curCurrentCosts, &QDoubleSpinBox::valueChanged, aParent, [aOnChanged] { aOnChanged(); });
}

TCollegeFundingPerson::~TCollegeFundingPerson()
{
    delete edtName;
    delete dteDOB;
    delete spnCollegeAge;
    delete spnCollegeYears;
    delete curCurrentCosts;
    delete InsNeededLbl;
}

QString TCollegeFundingPerson::Name() const { return edtName->text(); }
void TCollegeFundingPerson::SetName(const QString& aName) { edtName->setText(aName.left(20)); }

TDateTime TCollegeFundingPerson::DOB() const { return DateTime::FromQDate(dteDOB->date()); }

void TCollegeFundingPerson::SetDOB(TDateTime aDOB)
{
    const QDate d = DateTime::ToQDate(aDOB);
    dteDOB->setDate(std::clamp(d.isValid() ? d : MinChildDOB(), MinChildDOB(), MaxChildDOB()));
}

int TCollegeFundingPerson::CollegeAge() const { return std::clamp(spnCollegeAge->value(), 10, 99); }
void TCollegeFundingPerson::SetCollegeAge(int aAge) { spnCollegeAge->setValue(std::clamp(aAge, 10, 99)); }
int TCollegeFundingPerson::Years() const { return std::clamp(spnCollegeYears->value(), 1, 19); }
void TCollegeFundingPerson::SetYears(int aYears) { spnCollegeYears->setValue(std::clamp(aYears, 1, 19)); }

Currency TCollegeFundingPerson::Costs() const { return std::clamp(LINEditorMoney(curCurrentCosts), Currency(), LINMaxChildCost); }
void TCollegeFundingPerson::SetCosts(Currency aCosts)
{
    curCurrentCosts->setValue(std::clamp(aCosts, Currency(), LINMaxChildCost).ToDouble());
}

void TCollegeFundingPerson::SetInsNeeded(Currency aNeed)
{
    FInsNeeded = aNeed;
    InsNeededLbl->setText(LINMoney0(aNeed));
}

// ---- the frame

TframeLifeInsNeeds::TframeLifeInsNeeds(QWidget* aOwner) : QWidget(aOwner)
{
    setObjectName(QStringLiteral("TframeLifeInsNeeds"));
    ++FLoading;
    BuildLayout();
    TMemIniFile empty;
    LoadData(empty);
    --FLoading;
}

TframeLifeInsNeeds::~TframeLifeInsNeeds() = default;

void TframeLifeInsNeeds::BuildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* inner = new QWidget(scroll);
    scroll->setWidget(inner);
    auto* v = new QVBoxLayout(inner);

    QFont bold = font();
    bold.setBold(true);
    auto subtotal = [&](QFormLayout* aForm) {
        auto* caption = new QLabel(QStringLiteral("Subtotal"), inner);
        caption->setFont(bold);
        auto* value = new QLabel(inner);
        value->setFont(bold);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aForm->addRow(caption, value);
        return value;
    };
    auto group = [&](const QString& aCaption) {
        auto* g = new QGroupBox(aCaption, inner);
        v->addWidget(g);
        auto* f = new QFormLayout(g);
        f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        f->setLabelAlignment(Qt::AlignLeft);
        return std::pair{g, f};
    };

    auto [config, configForm] = group(QStringLiteral("Configuration"));
    curAfterTaxROR = LINPercentEditor(config);
    configForm->addRow(QStringLiteral("After-Tax Rate of Return"), curAfterTaxROR);

    auto [finals, finalForm] = group(QStringLiteral("Final Expenses"));
    curFuneralCosts = LINMoneyEditor(finals, 9999999);
    curFinalExpenses = LINMoneyEditor(finals, 9999999);
    curEstateTaxes = LINMoneyEditor(finals, 9999999);
    finalForm->addRow(QStringLiteral("Funeral Costs"), curFuneralCosts);
    finalForm->addRow(QStringLiteral("Final Expenses"), curFinalExpenses);
    finalForm->addRow(QStringLiteral("Estate Taxes"), curEstateTaxes);
    liSubTotalFinalExepnses = subtotal(finalForm);

    auto [debts, debtForm] = group(QStringLiteral("Current Debt"));
    curMortgageBalance = LINMoneyEditor(debts, 9999999);
    curCreditCardBalance = LINMoneyEditor(debts, 9999999);
    curOtherDebts = LINMoneyEditor(debts, 9999999);
    debtForm->addRow(QStringLiteral("Balance on Mortgage(s)"), curMortgageBalance);
    debtForm->addRow(QStringLiteral("Balance on Credit Card(s)"), curCreditCardBalance);
    debtForm->addRow(QStringLiteral("Other Debts"), curOtherDebts);
    liSubTotalDebt = subtotal(debtForm);

    auto [college, collegeForm] = group(QStringLiteral("College Funding"));
    spnNumChildren = LINWholeEditor(college, 0, 9);
    spnCollegeCOLA = LINWholeEditor(college, 0, 19);
    spnCollegeCOLA->setSuffix(QStringLiteral("%"));
    collegeForm->addRow(QStringLiteral("Number of Children"), spnNumChildren);
    FCollegeCOLALabel = new QLabel(QStringLiteral("Annual Increase in College"), college);
    collegeForm->addRow(FCollegeCOLALabel, spnCollegeCOLA);
    lliNoCollegeFunding = new QLabel(QStringLiteral("No children to calculate college funding."), college);
    collegeForm->addRow(lliNoCollegeFunding);
    FChildArea = new QWidget(college);
    FChildGrid = new QGridLayout(FChildArea);
    FChildGrid->setContentsMargins(0, 0, 0, 0);
    const char* const headers[] = {"Child Name", "Date of Birth", "Age Enter College", "Years in College",
                                   "Current Annual Cost", "Life Insurance Needed"};
    for (int c = 0; c < 6; ++c) {
        auto* h = new QLabel(QString::fromLatin1(headers[c]), FChildArea);
        h->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignRight | Qt::AlignBottom);
        FChildGrid->addWidget(h, 0, c);
    }
    FChildGrid->setColumnStretch(6, 1);
    collegeForm->addRow(FChildArea);
    liSubTotalCollege = subtotal(collegeForm);

    auto [income, incomeForm] = group(QStringLiteral("Income Needed"));
    curAnnualAfterTaxIncomeNeeded = LINMoneyEditor(income, 9999999);
    spnNumYearsIncomeNeeded = LINWholeEditor(income, 0, 99);
    curAnnualIncomeCOLA = LINPercentEditor(income);
    incomeForm->addRow(QStringLiteral("Annual After-Tax Income Needed if You Died Today"), curAnnualAfterTaxIncomeNeeded);
    incomeForm->addRow(QStringLiteral("Number of Years Income Needed"), spnNumYearsIncomeNeeded);
    incomeForm->addRow(QStringLiteral("Annual Increase in Income Needed"), curAnnualIncomeCOLA);
    liSubTotalIncomeNeeded = subtotal(incomeForm);

    auto [assets, assetForm] = group(QStringLiteral("Current Assets"));
    curCurrLifeInsurace = LINMoneyEditor(assets, 9999999);
    curLiquidAssets = LINMoneyEditor(assets, 9999999);
    assetForm->addRow(QStringLiteral("Current Life Insurance in Place"), curCurrLifeInsurace);
    assetForm->addRow(QStringLiteral("Current Liquid Assets"), curLiquidAssets);
    lliSubTotalCurrAssets = subtotal(assetForm);

    auto* totalBox = new QGroupBox(inner);
    auto* totalForm = new QFormLayout(totalBox);
    QFont big = bold;
    big.setPointSizeF(bold.pointSizeF() * 1.2);
    auto* totalCaption = new QLabel(QStringLiteral("Total Recommended Insurance"), totalBox);
    totalCaption->setFont(big);
    lliTotalInsurance = new QLabel(totalBox);
    lliTotalInsurance->setFont(big);
    lliTotalInsurance->setObjectName(QStringLiteral("lliTotalInsurance"));
    totalForm->addRow(totalCaption, lliTotalInsurance);
    v->addWidget(totalBox);
    v->addStretch(1);

    for (QDoubleSpinBox* e : {curAfterTaxROR, curFuneralCosts, curFinalExpenses, curEstateTaxes, curMortgageBalance,
                              curCreditCardBalance, curOtherDebts, curAnnualAfterTaxIncomeNeeded, curAnnualIncomeCOLA,
                              curCurrLifeInsurace, curLiquidAssets})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { Changed(); });
    for (QSpinBox* e : {spnNumChildren, spnCollegeCOLA, spnNumYearsIncomeNeeded})
        connect(e, &QSpinBox::valueChanged, this, [this] { Changed(); });
}

void TframeLifeInsNeeds::Changed()
{
    if (FLoading > 0)
        return;
    FDataChanged = true;
    UpdateControls();
}

QString TframeLifeInsNeeds::NewChildName(const TCollegeFundingPerson* aRow) const
{
    for (int n = ChildRowCount();; ++n) {
        const QString name = QStringLiteral("Child #%1").arg(n);
        const bool taken = std::any_of(FCollegePersons.begin(), FCollegePersons.end(), [&](const auto& p) {
            return p.get() != aRow && p->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return name;
    }
}

void TframeLifeInsNeeds::UpdateCollegeEditors()
{
    ++FLoading;
    const int wanted = spnNumChildren->value();
    while (ChildRowCount() < wanted) {
        auto row = std::make_unique<TCollegeFundingPerson>(FChildArea, [this] { Changed(); });
        TCollegeFundingPerson* p = row.get();
        FCollegePersons.push_back(std::move(row));
        const int r = ChildRowCount();
        FChildGrid->addWidget(p->edtName, r, 0);
        FChildGrid->addWidget(p->dteDOB, r, 1);
        FChildGrid->addWidget(p->spnCollegeAge, r, 2);
        FChildGrid->addWidget(p->spnCollegeYears, r, 3);
        FChildGrid->addWidget(p->curCurrentCosts, r, 4);
        FChildGrid->addWidget(p->InsNeededLbl, r, 5);
        p->SetName(NewChildName(p));
        p->SetDOB(LINDefaultChildDOB);
        p->SetCollegeAge(18);
        p->SetYears(4);
        p->SetCosts(Currency());
    }
    while (ChildRowCount() > wanted)
        FCollegePersons.pop_back();
    const bool any = wanted > 0;
    FCollegeCOLALabel->setVisible(any);
    spnCollegeCOLA->setVisible(any);
    FChildArea->setVisible(any);
    lliNoCollegeFunding->setVisible(!any);
    --FLoading;
}

void TframeLifeInsNeeds::UpdateControls()
{
    if (spnNumChildren->value() != ChildRowCount())
        UpdateCollegeEditors();
    FCalcs.AfterTaxROR = curAfterTaxROR->value();
    TLifeInsFinalExpenses& f = FCalcs.FinalExpenses();
    f.FuneralCosts = LINEditorMoney(curFuneralCosts);
    f.FinalExpenses = LINEditorMoney(curFinalExpenses);
    f.EstateTaxes = LINEditorMoney(curEstateTaxes);
    TLifeInsCurrentDebts& d = FCalcs.CurrentDebts();
    d.MortgageBalance = LINEditorMoney(curMortgageBalance);
    d.CreditCardBalance = LINEditorMoney(curCreditCardBalance);
    d.OtherDebets = LINEditorMoney(curOtherDebts);
    TLifeInsCollegeFunding& c = FCalcs.CollegeFunding();
    c.AnnualIncInCollegeCost = std::clamp(spnCollegeCOLA->value(), 0, 19);
    c.Children().Clear();
    for (auto& p : FCollegePersons) {
        TLifeInsCollegeEducation* child = c.Children().Add();
        child->Name = p->Name();
        child->DOB = p->DOB();
        child->CollegeAge = p->CollegeAge();
        child->CollegeYears = p->Years();
        child->CurrentCollegeCost = p->Costs();
        p->SetInsNeeded(child->LifeInsNeeded());
    }
    TLifeInsIncomeNeeded& i = FCalcs.IncomeNeeded();
    i.AnnualAfterTaxIncomeNeed = LINEditorMoney(curAnnualAfterTaxIncomeNeeded);
    i.YearsNeeded = std::clamp(spnNumYearsIncomeNeeded->value(), 0, 99);
    i.AnnualIncrease = curAnnualIncomeCOLA->value();
    TLifeInsCurrentAssets& a = FCalcs.CurrentAssets();
    a.CurrentLifeIns = LINEditorMoney(curCurrLifeInsurace);
    a.LiquidAssets = LINEditorMoney(curLiquidAssets);

    liSubTotalFinalExepnses->setText(LINMoney0(f.LifeInsNeeded()));
    liSubTotalDebt->setText(LINMoney0(d.LifeInsNeeded()));
    liSubTotalIncomeNeeded->setText(LINMoney0(i.LifeInsNeeded()));
    liSubTotalCollege->setText(LINMoney0(c.LifeInsNeeded()));
    lliSubTotalCurrAssets->setText(LINMoney0(a.LifeInsNeeded()));
    lliTotalInsurance->setText(LINMoney0(FCalcs.TotalLifeInsNeeded()));
}

namespace {
const QString LINSecConfig = QStringLiteral("Config");
const QString LINSecCostAtDeath = QStringLiteral("CostAtDeath");
const QString LINSecDebts = QStringLiteral("Debts");
const QString LINSecColleges = QStringLiteral("Colleges");
const QString LINSecIncome = QStringLiteral("Income");
const QString LINSecAssets = QStringLiteral("Assets");
QString LINCollegeSection(int aRow) { return QStringLiteral("College%1").arg(aRow); }
} // namespace

void TframeLifeInsNeeds::LoadData(const TMemIniFile& aIF)
{
    ++FLoading;
    try {
        curAfterTaxROR->setValue(aIF.ReadFloat(LINSecConfig, QStringLiteral("AfterTaxROR"), 4));
        curFuneralCosts->setValue(aIF.ReadFloat(LINSecCostAtDeath, QStringLiteral("FuneralCosts"), 0));
        curFinalExpenses->setValue(aIF.ReadFloat(LINSecCostAtDeath, QStringLiteral("FinalExpenses"), 0));
        curEstateTaxes->setValue(aIF.ReadFloat(LINSecCostAtDeath, QStringLiteral("EstateTaxes"), 0));
        curMortgageBalance->setValue(aIF.ReadFloat(LINSecDebts, QStringLiteral("Mortgage"), 0));
        curCreditCardBalance->setValue(aIF.ReadFloat(LINSecDebts, QStringLiteral("CreditCards"), 0));
        curOtherDebts->setValue(aIF.ReadFloat(LINSecDebts, QStringLiteral("Other"), 0));
        spnNumChildren->setValue(std::clamp(aIF.ReadInteger(LINSecColleges, QStringLiteral("ChlidCount"), 0), 0, 9));
        spnCollegeCOLA->setValue(std::clamp(aIF.ReadInteger(LINSecColleges, QStringLiteral("AnnualInc"), 7), 0, 19));
        UpdateCollegeEditors();
        for (int r = 0; r < ChildRowCount(); ++r) {
            TCollegeFundingPerson& p = *FCollegePersons[r];
            const QString s = LINCollegeSection(r);
            p.SetName(aIF.ReadString(s, QStringLiteral("Name"), NewChildName(&p)));
            p.SetDOB(aIF.ReadInteger(s, QStringLiteral("DOB"), LINDefaultChildDOB));
            p.SetCollegeAge(aIF.ReadInteger(s, QStringLiteral("StartAge"), 18));
            p.SetYears(aIF.ReadInteger(s, QStringLiteral("Years"), 4));
            p.SetCosts(Currency(aIF.ReadFloat(s, QStringLiteral("Cost"), 0)));
        }
        curAnnualAfterTaxIncomeNeeded->setValue(aIF.ReadFloat(LINSecIncome, QStringLiteral("Value"), 60000));
        spnNumYearsIncomeNeeded->setValue(std::clamp(aIF.ReadInteger(LINSecIncome, QStringLiteral("IncomeYears"), 5), 0, 99));
        curAnnualIncomeCOLA->setValue(aIF.ReadFloat(LINSecIncome, QStringLiteral("AnnualIncInNeed"), 3));
        curCurrLifeInsurace->setValue(aIF.ReadFloat(LINSecAssets, QStringLiteral("LifeInsurance"), 0));
        curLiquidAssets->setValue(aIF.ReadFloat(LINSecAssets, QStringLiteral("LiquidAssets"), 0));
    } catch (...) {
        --FLoading;
        throw;
    }
    --FLoading;
    UpdateControls();
    FDataChanged = false;
}

void TframeLifeInsNeeds::SaveData(TMemIniFile& aIF)
{
    aIF.WriteFloat(LINSecConfig, QStringLiteral("AfterTaxROR"), curAfterTaxROR->value());
    aIF.WriteFloat(LINSecCostAtDeath, QStringLiteral("FuneralCosts"), curFuneralCosts->value());
    aIF.WriteFloat(LINSecCostAtDeath, QStringLiteral("FinalExpenses"), curFinalExpenses->value());
    aIF.WriteFloat(LINSecCostAtDeath, QStringLiteral("EstateTaxes"), curEstateTaxes->value());
    aIF.WriteFloat(LINSecDebts, QStringLiteral("Mortgage"), curMortgageBalance->value());
    aIF.WriteFloat(LINSecDebts, QStringLiteral("CreditCards"), curCreditCardBalance->value());
    aIF.WriteFloat(LINSecDebts, QStringLiteral("Other"), curOtherDebts->value());
    aIF.WriteInteger(LINSecColleges, QStringLiteral("ChlidCount"), ChildRowCount());
    aIF.WriteInteger(LINSecColleges, QStringLiteral("AnnualInc"), std::clamp(spnCollegeCOLA->value(), 0, 19));
    for (int r = 0; r < ChildRowCount(); ++r) {
        const TCollegeFundingPerson& p = *FCollegePersons[r];
        const QString s = LINCollegeSection(r);
        aIF.WriteString(s, QStringLiteral("Name"), p.Name());
        aIF.WriteInteger(s, QStringLiteral("DOB"), static_cast<int>(std::trunc(p.DOB())));
        aIF.WriteInteger(s, QStringLiteral("StartAge"), p.CollegeAge());
        aIF.WriteInteger(s, QStringLiteral("Years"), p.Years());
        aIF.WriteFloat(s, QStringLiteral("Cost"), p.Costs().ToDouble());
    }
    aIF.WriteFloat(LINSecIncome, QStringLiteral("Value"), curAnnualAfterTaxIncomeNeeded->value());
    aIF.WriteInteger(LINSecIncome, QStringLiteral("IncomeYears"), std::clamp(spnNumYearsIncomeNeeded->value(), 0, 99));
    aIF.WriteFloat(LINSecIncome, QStringLiteral("AnnualIncInNeed"), curAnnualIncomeCOLA->value());
    aIF.WriteFloat(LINSecAssets, QStringLiteral("LifeInsurance"), curCurrLifeInsurace->value());
    aIF.WriteFloat(LINSecAssets, QStringLiteral("LiquidAssets"), curLiquidAssets->value());
    FDataChanged = false;
}

void TframeLifeInsNeeds::PreparePrint()
{
    UpdateControls();
    TLifeInsNeedPrintValues& data = FPrintData;
    data.Lines.clear();
    data.Children.clear();
    int section = 0;
    auto subTitle = [&](const QString& aCaption, const QString& aSubtotal) {
        ++section;
        TLifeInsNeedPrintValue v;
        v.Id = section;
        v.ShowSubHeader = true;
        v.SubHeader = aCaption;
        v.Value = aSubtotal;
        v.ShowCategorySubTotal = !aSubtotal.isEmpty();
        data.Lines.push_back(v);
    };
    auto line = [&](const QString& aCaption, const QString& aValue, bool aConfig) {
        TLifeInsNeedPrintValue v;
        v.Id = section;
        v.Description = aCaption;
        v.Value = aValue;
        v.ShowConfig = aConfig;
        v.ShowPrompt = !aConfig;
        data.Lines.push_back(v);
    };
    auto money = [](const QDoubleSpinBox* e) { return LINMoney0(Currency(e->value())); };
    auto percent = [](double aValue) { return TrimmedPercent(aValue, 2); };

    subTitle(QStringLiteral("Configuration"), QString());
    line(QStringLiteral("After-Tax Rate of Return"), percent(curAfterTaxROR->value()), true);
    subTitle(QStringLiteral("Final Expenses"), liSubTotalFinalExepnses->text());
    line(QStringLiteral("Funeral Costs"), money(curFuneralCosts), false);
    line(QStringLiteral("Final Expenses"), money(curFinalExpenses), false);
    line(QStringLiteral("Estate Taxes"), money(curEstateTaxes), false);
    subTitle(QStringLiteral("Current Debt"), liSubTotalDebt->text());
    line(QStringLiteral("Balance on Mortgage(s)"), money(curMortgageBalance), false);
    line(QStringLiteral("Balance on Credit Card(s)"), money(curCreditCardBalance), false);
    line(QStringLiteral("Other Debts"), money(curOtherDebts), false);
    subTitle(QStringLiteral("College Funding"), liSubTotalCollege->text());
    line(QStringLiteral("Number of Children"), QString::number(ChildRowCount()), true);
    if (ChildRowCount() > 0) {
        line(QStringLiteral("Annual Increase in College"), percent(spnCollegeCOLA->value()), true);
        data.Lines.back().ShowCollegeGrid = true;
        for (const auto& p : FCollegePersons)
            data.Children.push_back({p->Name(), p->DOB(), p->CollegeAge(), p->Years(), p->Costs(), p->InsNeeded()});
    }
    subTitle(QStringLiteral("Income Needed"), liSubTotalIncomeNeeded->text());
    line(QStringLiteral("Annual After-Tax Income Needed if You Died Today"), money(curAnnualAfterTaxIncomeNeeded), false);
    line(QStringLiteral("Number of Years Income Needed"), QString::number(spnNumYearsIncomeNeeded->value()), false);
    line(QStringLiteral("Annual Increase in Income Needed"), percent(curAnnualIncomeCOLA->value()), false);
    subTitle(QStringLiteral("Current Assets"), lliSubTotalCurrAssets->text());
    line(QStringLiteral("Current Life Insurance in Place"), money(curCurrLifeInsurace), false);
    line(QStringLiteral("Current Liquid Assets"), money(curLiquidAssets), false);
    data.TotalNeedPrompt = QStringLiteral("Total Recommended Insurance");
    data.TotalNeed = lliTotalInsurance->text();
}
