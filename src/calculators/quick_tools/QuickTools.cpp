#include "calculators/quick_tools/QuickTools.h"

#include "calculators/common/CalcEditors.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "model/tax/rmd/LifeTables.h"
#include "ui/framework/QuickToolClassList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

namespace {

using I = TQuickToolInput;
using K = TQuickToolKind;

constexpr bool IsDistribution(K aKind) { return aKind >= K::PVPresentValue; }

} // namespace

const std::vector<TQuickToolDef>& MoneyQuickToolDefs()
{
    static const std::vector<TQuickToolDef> defs{
        {"TfrmQTFVPresentValue", "Future Value", "Present Value", "FC", 100, K::FVPresentValue,
         {I::PerYear, I::Amount, I::Timing, I::Rate, I::Years, I::FinalValue}, "Calculated Present Value", 0},
        {"TfrmQTFVInterest", "Future Value", "Calculate Interest Rate", "FI", 101, K::FVInterest,
         {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Years, I::FinalValue}, "Calculated Interest Rate", 0},
        {"TfrmQTFVDeposit", "Future Value", "Calculate Deposit Value", "FD", 102, K::FVDeposit,
         {I::PresentValue, I::PerYear, I::Timing, I::Rate, I::Years, I::FinalValue}, "Calculated Deposit", 1},
        {"TfrmQTFVYears", "Future Value", "Calculate Number of Years", "FY", 103, K::FVYears,
         {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Rate, I::FinalValue}, "Calculated Number of Years", 0},
        {"TfrmQTFVFutureValue", "Future Value", "Calculate Future Value", "FV", 104, K::FVFutureValue,
         {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Rate, I::Years}, "Calculated Future Value", 0},
        {"TfrmQTPVPresentValue", "Loan/Account Distribution", "Current Value", "PP", 200, K::PVPresentValue,
         {I::PerYear, I::Amount, I::Timing, I::Rate, I::Years, I::FinalValue}, "Calculated Current Value", 0},
        {"TfrmQTPVInterest", "Loan/Account Distribution", "Interest Rate", "PI", 201, K::PVInterest,
         {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Years, I::FinalValue}, "Calculated Interest Rate", 0},
        {"TfrmQTPVPayment", "Loan/Account Distribution", "Payment Value", "PD", 202, K::PVPayment,
         {I::PresentValue, I::PerYear, I::Timing, I::Rate, I::Years, I::FinalValue}, "Calculated Payment", 1},
        {"TfrmQTPVYears", "Loan/Account Distribution", "# of Years", "PY", 203, K::PVYears,
         {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Rate, I::FinalValue}, "Calculated Number of Years", 0},
        {"TfrmQTPVBalloonPayment", "Loan/Account Distribution", "Calculated Balloon Payment", "PB", 204,
         K::PVBalloonPayment, {I::PresentValue, I::PerYear, I::Amount, I::Timing, I::Rate, I::Years},
         "Calculated Balloon Payment", 0},
    };
    return defs;
}

TfrmQTMoneyTool::TfrmQTMoneyTool(QWidget* aOwner, const TQuickToolDef& aDef) : TQuickToolBase(aOwner), FDef(aDef)
{
    setObjectName(QString::fromLatin1(aDef.ClassName));
    const bool dist = IsDistribution(aDef.Kind);
    const bool deposit = aDef.Kind == K::FVDeposit;
    for (I input : aDef.Inputs) {
        switch (input) {
        case I::PresentValue:
            FPresentValue = CalcMoneyEditor(this, "edtPresentValue", 999999999.99, 2);
            AddInput(dist ? QStringLiteral("Loan/Account Value") : QStringLiteral("Present Value"), FPresentValue);
            break;
        case I::PerYear:
            FPerYear = CalcWholeEditor(this, "edtPerYear", 0, 99);
            AddInput(dist ? QStringLiteral("# of Payments per Year") : QStringLiteral("# of Deposits per Year"), FPerYear);
            break;
        case I::Amount:
            FAmount = CalcMoneyEditor(this, "edtAmount", 999999999.99, 2);
            AddInput(dist ? QStringLiteral("Payment Amount") : QStringLiteral("Deposit Amount"), FAmount);
            break;
        case I::Timing:
            FTiming = new QComboBox(this);
            FTiming->setObjectName(QStringLiteral("cbTiming"));
            AddInput(dist ? QStringLiteral("Payments Made at") : QStringLiteral("Deposits Made at"), FTiming);
            break;
        case I::Rate:
            FRate = CalcNumberEditor(this, "edtRate", 12, 4, QStringLiteral("%"));
            AddInput(deposit ? QStringLiteral("Interest Rate:") : QStringLiteral("Interest Rate"), FRate);
            break;
        case I::Years:
            FYears = CalcWholeEditor(this, "edtYears", 1, 200);
            AddInput(QStringLiteral("Number of Years"), FYears);
            break;
        case I::FinalValue:
            FFinalValue = CalcMoneyEditor(this, "edtFinalValue", 999999999.99, 2);
            AddInput(dist ? QStringLiteral("Balloon Payment") : deposit ? QStringLiteral("Future Value:")
                                                                         : QStringLiteral("Future Value"),
                     FFinalValue);
            break;
        }
    }
    // Recalculate when an editor is left after a change, and at once on a timing change.
    for (QAbstractSpinBox* e : findChildren<QAbstractSpinBox*>())
        connect(e, &QAbstractSpinBox::editingFinished, this, [this] { Calculate(); });
    if (FTiming)
        connect(FTiming, &QComboBox::currentIndexChanged, this, [this] { Calculate(); });
    FinishCreate();
}

QString TfrmQTMoneyTool::ClassToolName() const { return QString::fromLatin1(FDef.ToolName); }

void TfrmQTMoneyTool::FillLists()
{
    if (!FTiming)
        return;
    const QSignalBlocker block(FTiming);
    FTiming->clear();
    for (const TPaymentTiming& t : PaymentTimingList)
        FTiming->addItem(QString::fromLatin1(t.Caption), t.Value);
}

void TfrmQTMoneyTool::ClearValues()
{
    for (QDoubleSpinBox* e : {FPresentValue, FAmount, FRate, FFinalValue})
        if (e)
            e->setValue(0);
    if (FYears)
        FYears->setValue(1);
    if (FPerYear)
        FPerYear->setValue(FDef.ClearedPerYear);
    if (FTiming)
        FTiming->setCurrentIndex(0);
    Calculate();
}

TQuickToolInputs TfrmQTMoneyTool::Inputs() const
{
    TQuickToolInputs in;
    if (FPresentValue) in.PresentValue = FPresentValue->value();
    if (FPerYear) in.PerYear = FPerYear->value();
    if (FAmount) in.Amount = FAmount->value();
    if (FRate) in.Rate = FRate->value();
    if (FYears) in.Years = FYears->value();
    if (FFinalValue) in.FinalValue = FFinalValue->value();
    if (FTiming) {
        if (FTiming->currentIndex() < 0 && FTiming->count() > 0)
            FTiming->setCurrentIndex(0);
        in.Timing = FTiming->currentData().toInt();
    }
    return in;
}

void TfrmQTMoneyTool::Calculate()
{
    SetCalcedValue(QString::fromLatin1(FDef.ResultCaption), QuickToolResultText(FDef.Kind, Inputs()));
}

QString ShortYearsDescription(double aYears)
{
    int years = static_cast<int>(std::floor(aYears));
    int months = static_cast<int>(std::lround((aYears - years) * 12));
    if (months == 12) {
        ++years;
        months = 0;
    }
    return months > 0 ? QStringLiteral("%1y %2m").arg(years).arg(months) : QStringLiteral("%1y").arg(years);
}

TfrmQTIRSLifeExpect::TfrmQTIRSLifeExpect(QWidget* aOwner) : TQuickToolBase(aOwner)
{
    setObjectName(QStringLiteral("TfrmQTIRSLifeExpect"));
    FGrid = new QTableWidget(121, 3, this);
    FGrid->setObjectName(QStringLiteral("grdLifeExpect"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Current Age"), QStringLiteral("Life Expectancy: Years"),
                                      QStringLiteral("Life Expectancy: Age")});
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionsMovable(false);
    FGrid->setMinimumSize(420, 360);
    const TLifeTable& table = LifeTables().SingleLife;
    for (int age = 0; age <= 120; ++age) {
        const double years = table.At(age);
        const QString texts[] = {QString::number(age), ShortYearsDescription(years), ShortYearsDescription(age + years)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole, c == 1 ? years : c == 2 ? age + years : age);
            FGrid->setItem(age, c, item);
        }
    }
    AddInput(QString(), FGrid);
    FCalcedValueCaption->hide();
    FCalcedValue->hide();
    FinishCreate();
}

TfrmQTLifeProbabilityBase::TfrmQTLifeProbabilityBase(QWidget* aOwner, const TLifeTables* aTables)
    : TQuickToolBase(aOwner), FTables(aTables ? *aTables : LifeTables())
{
    AddResultPair(FSecondCaption, FSecondValue);
    FSecondCaption->setObjectName(QStringLiteral("lliSecondValueCaption"));
    FSecondValue->setObjectName(QStringLiteral("lliSecondValue"));
    FSecondValue->setWordWrap(true);
    FSecondValue->setMaximumWidth(320);
}

TfrmQTLifeProbabilityBase::~TfrmQTLifeProbabilityBase() = default;

void TfrmQTLifeProbabilityBase::AddBirthDate()
{
    // Bounds follow today: nobody older than the tables, nobody unborn.
    FBirthDate = CalcDateEditor(this, "edtDOB", 120, 0);
    AddRecalcInput(QStringLiteral("Date of Birth"), FBirthDate);
}

void TfrmQTLifeProbabilityBase::AddRecalcInput(const QString& aCaption, QAbstractSpinBox* aEditor)
{
    AddInput(aCaption, aEditor);
    connect(aEditor, &QAbstractSpinBox::editingFinished, this, [this] { Calculate(); });
}

QString TfrmQTLifeProbabilityBase::SecondValueCaption() const { return FSecondCaption->text(); }
QString TfrmQTLifeProbabilityBase::SecondValueText() const { return FSecondValue->text(); }

void TfrmQTLifeProbabilityBase::Calculate()
{
    const double currentAge = CalculateAge(Clock::Today(), DateTime::FromQDate(FBirthDate->date()));
    SetCalcedValue(QStringLiteral("Current Age"), ShortYearsDescription(currentAge));
    FSecondCaption->setText(SecondCaption());
    try {
        FSecondValue->setText(SecondValue(currentAge));
    } catch (const ELifeTableMissing& e) {
        FSecondValue->setText(e.Message());
    } catch (const std::exception&) {
        FSecondValue->setText(QStringLiteral("N/A"));
    }
}

TfrmQTLifeProbaility::TfrmQTLifeProbaility(QWidget* aOwner, const TLifeTables* aTables)
    : TfrmQTLifeProbabilityBase(aOwner, aTables)
{
    setObjectName(QStringLiteral("TfrmQTLifeProbaility"));
    AddBirthDate();
    FPercentile = CalcWholeEditor(this, "edtPercentile", 1, 99);
    AddRecalcInput(QStringLiteral("Life Expectancy Percentile"), FPercentile);
    FinishCreate();
}

void TfrmQTLifeProbaility::ClearValues()
{
    BirthDateEditor()->setDate(QDate(1960, 1, 1));
    FPercentile->setValue(50);
}

QString TfrmQTLifeProbaility::SecondValue(double aCurrentAge) const
{
    return ShortYearsDescription(
        TLifeExpectancyValues::GetLifeExpectAgeOnProbability(FTables, aCurrentAge, FPercentile->value() / 100.0));
}

TfrmQTLifeProbaility2::TfrmQTLifeProbaility2(QWidget* aOwner, const TLifeTables* aTables)
    : TfrmQTLifeProbabilityBase(aOwner, aTables)
{
    setObjectName(QStringLiteral("TfrmQTLifeProbaility2"));
    AddBirthDate();
    FLifeExpectAge = CalcNumberEditor(this, "edtLifeExpectAge", 120, 4);
    FLifeExpectAge->setMinimum(20);
    FLifeExpectAge->setGroupSeparatorShown(true);
    AddRecalcInput(QStringLiteral("Life Expectancy Age"), FLifeExpectAge);
    FinishCreate();
}

void TfrmQTLifeProbaility2::ClearValues()
{
    BirthDateEditor()->setDate(QDate(1960, 1, 1));
    FLifeExpectAge->setValue(80);
}

QString TfrmQTLifeProbaility2::SecondValue(double aCurrentAge) const
{
    const double p = TLifeExpectancyValues::GetProbabilityOfLifeExpect(FTables, aCurrentAge,
                                                                        FLifeExpectAge->value());
    return QString::asprintf("%.4f%%", p * 100);
}

namespace {

std::vector<TQuickToolClassInfo>& Infos()
{
    static std::vector<TQuickToolClassInfo> infos = [] {
        std::vector<TQuickToolClassInfo> list;
        for (const TQuickToolDef& d : MoneyQuickToolDefs())
            list.push_back({QString::fromLatin1(d.ClassName), QString::fromLatin1(d.Group),
                            QString::fromLatin1(d.ToolName), QString::fromLatin1(d.KeyTip),
                            [&d](QWidget* aOwner) -> QWidget* { return new TfrmQTMoneyTool(aOwner, d); }, d.SortOrder});
        list.push_back({QStringLiteral("TfrmQTIRSLifeExpect"), QStringLiteral("Life Expectancy"), QStringLiteral("IRS"),
                        QStringLiteral("LI"), [](QWidget* aOwner) -> QWidget* { return new TfrmQTIRSLifeExpect(aOwner); },
                        400});
        list.push_back({QStringLiteral("TfrmQTLifeProbaility2"), QStringLiteral("Life Expectancy"),
                        QStringLiteral("Probability of Age"), QStringLiteral("LP"),
                        [](QWidget* aOwner) -> QWidget* { return new TfrmQTLifeProbaility2(aOwner); }, 401});
        list.push_back({QStringLiteral("TfrmQTLifeProbaility"), QStringLiteral("Life Expectancy"),
                        QStringLiteral("Age at Probability"), QStringLiteral("LA"),
                        [](QWidget* aOwner) -> QWidget* { return new TfrmQTLifeProbaility(aOwner); }, 402});
        return list;
    }();
    return infos;
}

} // namespace

void RegisterQuickTools()
{
    for (const TQuickToolClassInfo& info : Infos())
        QuickToolClassList().Add(&info);
}
