#include "gap/projection/GAQuickChangeTools.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/rmd/LifeExpectancy.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QWidget* QCItem(const QString& aName, QLabel*& aCaption, QSlider* aBar, const QString& aText = {})
{
    return QuickChangeItem(aName, aCaption, aBar, aText);
}

QWidget* QCItem(const QString& aName, QSlider* aBar, const QString& aText)
{
    QLabel* caption = nullptr;
    return QCItem(aName, caption, aBar, aText);
}

QString QCShortYears(double aYears)
{
    return GetYearsDescription(aYears, true, false, true);
}

QString QCShortDate(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

QString QCPersonName(TRetireCalcs& aCalcs, TClientSpouse aCS)
{
    const QString name = aCS == csClient ? aCalcs.Client().FirstName() : aCalcs.Spouse().FirstName();
    return name.trimmed().isEmpty() ? (aCS == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse")) : name;
}

// The bracket rates of the tax-wise pass: the pass fills them, so an analysis
// not yet projected (just loaded, or changed) is projected first.
std::vector<double> ThresholdRates(TRetireCalcs& aCalcs)
{
    aCalcs.RetireValues().MonthlyValues();
    return aCalcs.RetireValues().AnnualTaxationItems().TaxRates();
}

} // namespace

// ---- ages

TframeGAQuickChangeClient::TframeGAQuickChangeClient(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs,
                                                     TClientSpouse aCS)
    : TframeGAQuickChangeBase(aOwner, aData, aCalcs), FCS(aCS)
{
    FtrkbrRetireAge = AddBar(1, 1, [this] { FRetirePending = true; });
    FtrkbrRetireAge->setObjectName(QStringLiteral("trkbrRetireAge"));
    FtrkbrLifeExpectValue = AddBar(1, 1, [this] { FLifePending = true; });
    FtrkbrLifeExpectValue->setObjectName(QStringLiteral("trkbrLifeExpectValue"));
    SetCtrlArrowStep(FtrkbrRetireAge, 12);
    auto* group = new QGroupBox(QCPersonName(aCalcs, aCS), FLayoutHost);
    group->setObjectName(QStringLiteral("lgClient"));
    auto* h = new QHBoxLayout(group);
    h->addWidget(QCItem(QStringLiteral("liRetireAge"), FliRetireAge, FtrkbrRetireAge));
    h->addWidget(QCItem(QStringLiteral("liLifeExpect"), FliLifeExpect, FtrkbrLifeExpectValue));
    auto* l = new QVBoxLayout(FLayoutHost);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(group);
}

QString TframeGAQuickChangeClient::Header(TRetireCalcs& aCalcs, TClientSpouse aCS)
{
    return QCPersonName(aCalcs, aCS);
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeClient::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeClient"), [](TRetireCalcs& c) { return Header(c, csClient); },
        [](TRetireCalcs&) { return true; }, 100,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeClient(aOwner, aData, aCalcs, csClient);
        }};
    return &info;
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeSpouse::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeSpouse"), [](TRetireCalcs& c) { return Header(c, csSpouse); },
        [](TRetireCalcs& c) { return c.HasSpouse(); }, 200,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeSpouse(aOwner, aData, aCalcs);
        }};
    return &info;
}

QString TframeGAQuickChangeClient::GetDisplayCaption() const
{
    return Header(RetireCalcs(), FCS);
}

void TframeGAQuickChangeClient::Init()
{
    FPerson = &RetireCalcs().Persons(FCS);
}

TDateTime TframeGAQuickChangeClient::RetireDateAt(int aPosition) const
{
    return LastDayOfMonth(DateTime::IncMonth(FMinRetireDate, aPosition));
}

TDateTime TframeGAQuickChangeClient::LifeExpectDateAt(int aPosition) const
{
    const TDateTime fromMin = DateTime::IncMonth(FMinLifeExpectDate + 1, aPosition) - 1;
    const TDateTime afterRetire = DateTime::IncMonth(FPerson->RetireDate() + 1, 1) - 1;
    return std::max(fromMin, afterRetire);
}

QString TframeGAQuickChangeClient::RetireAgeCaption() const
{
    return FliRetireAge->text();
}

QString TframeGAQuickChangeClient::LifeExpectCaption() const
{
    return FliLifeExpect->text();
}

void TframeGAQuickChangeClient::UpdateControls()
{
    if (!FPerson)
        Init();
    ++FUpdating;
    const TRetirePerson& p = *FPerson;
    const TDateTime dob = p.DOB();
    // The retirement bar: from age 40 (or today when older) to eleven months past 85.
    const TDateTime minRetire = LastDayOfMonth(MonthEndAfterYears(dob, std::max(p.CurrentAge(), 40.0)));
    const TDateTime maxRetire =
        DateTime::IncMonth(LastDayOfMonth(MonthEndAfterYears(dob, std::max(p.CurrentAge(), 85.0))), 11);
    const int retireMax = MonthDiff(minRetire, maxRetire);
    if (minRetire != FMinRetireDate || retireMax != FtrkbrRetireAge->maximum()) {
        FMinRetireDate = minRetire;
        FtrkbrRetireAge->setRange(0, std::max(retireMax, 0));
    }
    const int retirePos = MonthDiff(FMinRetireDate, p.RetireDate());
    if (retirePos != FtrkbrRetireAge->value())
        FtrkbrRetireAge->setValue(retirePos);
    FliRetireAge->setText(QStringLiteral("Retire Age: ") + QCShortYears(p.RetireAgeDbl()));

    // The life-expectancy bar: from 60 or retirement, whichever is later, to 120.
    const TDateTime minLife = LastDayOfMonth(std::max(CalculateDate(dob, 60), p.RetireDate()));
    const TDateTime maxLife = LastDayOfMonth(CalculateDate(dob, 120));
    const int lifeMax = MonthDiff(minLife, maxLife);
    if (minLife != FMinLifeExpectDate || lifeMax != FtrkbrLifeExpectValue->maximum()) {
        FMinLifeExpectDate = minLife;
        FtrkbrLifeExpectValue->setRange(0, std::max(lifeMax, 0));
    }
    const int lifePos = MonthDiff(FMinLifeExpectDate, p.RetireLifeExpectDate());
    if (lifePos != FtrkbrLifeExpectValue->value())
        FtrkbrLifeExpectValue->setValue(lifePos);
    FliLifeExpect->setText(QStringLiteral("Life Expectancy Age: ") + QCShortYears(p.RetireLifeExpectAgeCalc()));
    FRetirePending = FLifePending = false;
    --FUpdating;
}

void TframeGAQuickChangeClient::ApplyChanges()
{
    if (!FPerson)
        Init();
    TRetirePerson& p = *FPerson;
    TGapQuickChangeDataSet changed;
    if (FRetirePending) {
        const TDateTime date = RetireDateAt(FtrkbrRetireAge->value());
        const int age = AgeAtDate(p.DOB(), date);
        const int month = DateTime::MonthOf(date);
        if (age != p.RetireAgeInt() || month != p.RetireMonth()) {
            p.SetRetireAgeInt(age);
            p.SetRetireMonth(month);
            changed.Include(gqcdRetireAge);
        }
    }
    if (FLifePending) {
        const TDateTime date = LifeExpectDateAt(FtrkbrLifeExpectValue->value());
        if (date != p.RetireLifeExpectDate()) {
            const double ageAtDate = CalculateAge(date, p.DOB());
            switch (p.RetireLifeExpectMethod()) {
            case lemIRSTablesPlusYears: {
                const TDateTime table =
                    LastDayOfMonth(CalculateDate(p.DOB(), p.RetireAgeDbl() + p.RetireLifeExpectIRSTableValue()));
                const double years = CalculateAge(date, table);
                p.SetRetireLifeExpectAddYears(date > table ? years : date < table ? -years : 0.0);
                break;
            }
            case lemPercentile:
                p.SetRetireLifeExpectProb(TLifeExpectancyValues::GetProbabilityOfLifeExpect(p.RetireAgeDbl(), ageAtDate) * 100);
                break;
            default:
                // An entered age: a person on the tables becomes one.
                if (p.RetireLifeExpectMethod() != lemAge)
                    p.SetRetireLifeExpectMethod(lemAge);
                p.SetRetireLifeExpectAgeData(ageAtDate);
                break;
            }
            changed.Include(gqcdLifeExpect);
        }
    }
    FRetirePending = FLifePending = false;
    if (!changed.IsEmpty())
        DoDataChanged(changed, int(FCS));
}

bool TframeGAQuickChangeClient::PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const
{
    if (!FPerson)
        return false;
    const TRetirePerson& p = *FPerson;
    const TDateTime today = Clock::Today();
    if (aBar == FtrkbrRetireAge) {
        const TDateTime date = DateTime::IncMonth(FMinRetireDate + 1, aBar->sliderPosition()) - 1;
        aCaption = QStringLiteral("Retirement Age");
        aText = QStringLiteral("Age: %1\rRetire Date: %2\rYears Until: %3")
                    .arg(QCShortYears(CalculateAge(date, p.DOB())), QCShortDate(date), QCShortYears(CalculateAge(date, today)));
        return true;
    }
    if (aBar == FtrkbrLifeExpectValue) {
        const TDateTime date = LifeExpectDateAt(aBar->sliderPosition());
        const double age = CalculateAge(date, p.DOB());
        aCaption = QStringLiteral("Life Expectancy");
        aText = QStringLiteral("Life Expect Date: %1\rAge: %2\rYears in Retirement: %3")
                    .arg(QCShortDate(date), QCShortYears(age), QCShortYears(age - p.RetireAgeDbl()));
        return true;
    }
    return false;
}

// ---- incomes

TframeGAQuickChangeIncomes::TframeGAQuickChangeIncomes(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
    : TframeGAQuickChangeBase(aOwner, aData, aCalcs)
{
    FtrkbrIncomePercent = AddBar(-90, 200, [this] { FPending = pIncome; });
    FtrkbrIncomePercent->setFixedWidth(291);
    FtrkbrRetireFirst = AddBar(10, 500, [this] { FPending = pFirst; });
    FtrkbrRetiredBoth = AddBar(10, 500, [this] { FPending = pBoth; });
    FtrkbrRetiredSurvivor = AddBar(10, 500, [this] { FPending = pSurvivor; });
    FtrkbrCOLAPreRetire = AddBar(0, 1200, [this] { FPending = pPreCOLA; });
    FtrkbrCOLARetire = AddBar(0, 1200, [this] { FPending = pRetireCOLA; });
    for (QSlider* b : {FtrkbrIncomePercent, FtrkbrRetireFirst, FtrkbrRetiredBoth, FtrkbrRetiredSurvivor,
                       FtrkbrCOLAPreRetire, FtrkbrCOLARetire})
        SetCtrlArrowStep(b, 10);
    auto* h = new QHBoxLayout(FLayoutHost);
    h->setContentsMargins(0, 0, 0, 0);
    auto* levels = new QGroupBox(QStringLiteral("Income Level"));
    levels->setObjectName(QStringLiteral("lgIncomeLevels"));
    auto* lv = new QHBoxLayout(levels);
    FliIncomePercent = QCItem(QStringLiteral("liIncomePercent"), FtrkbrIncomePercent, QStringLiteral("Percentage of Income"));
    lv->addWidget(FliIncomePercent);
    FlgPercentModelEditors = new QWidget;
    FlgPercentModelEditors->setObjectName(QStringLiteral("lgPercentModelEditors"));
    auto* pm = new QHBoxLayout(FlgPercentModelEditors);
    pm->setContentsMargins(0, 0, 0, 0);
    pm->addWidget(QCItem(QStringLiteral("liRetireFirst"), FtrkbrRetireFirst, QStringLiteral("First Retiree Percent of Income")));
    FliRetiredBoth = QCItem(QStringLiteral("liRetiredBoth"), FtrkbrRetiredBoth, QStringLiteral("Both Retired Percent of Income"));
    FliRetiredSurvivor =
        QCItem(QStringLiteral("liRetiredSurvivor"), FtrkbrRetiredSurvivor, QStringLiteral("Survivor Percent of Income"));
    pm->addWidget(FliRetiredBoth);
    pm->addWidget(FliRetiredSurvivor);
    lv->addWidget(FlgPercentModelEditors);
    h->addWidget(levels);
    auto* cola = new QGroupBox(QStringLiteral("Cost of Living Adjustments"));
    cola->setObjectName(QStringLiteral("lgCOLA"));
    auto* cv = new QHBoxLayout(cola);
    cv->addWidget(QCItem(QStringLiteral("liCOLAPreRetire"), FtrkbrCOLAPreRetire, QStringLiteral("Before Retirement")));
    cv->addWidget(QCItem(QStringLiteral("liCOLARetire"), FtrkbrCOLARetire, QStringLiteral("During Retirement")));
    h->addWidget(cola);
    h->addStretch(1);
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeIncomes::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeIncomes"), [](TRetireCalcs&) { return QStringLiteral("Incomes"); },
        [](TRetireCalcs&) { return true; }, 250,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeIncomes(aOwner, aData, aCalcs);
        }};
    return &info;
}

bool TframeGAQuickChangeIncomes::PercentEditorsShown() const
{
    return !FlgPercentModelEditors->isHidden();
}

bool TframeGAQuickChangeIncomes::IncomePercentShown() const
{
    return !FliIncomePercent->isHidden();
}

void TframeGAQuickChangeIncomes::UpdateControls()
{
    ++FUpdating;
    TRetireCalcs& calcs = RetireCalcs();
    TRetireNeedBase* model = calcs.RetireValues().IncomeModels().ActiveModel();
    auto* percent = dynamic_cast<TRetireIncomePercentModel*>(model);
    const bool editors = percent && percent->PercentMethod() == rpimPercent;
    FlgPercentModelEditors->setVisible(editors);
    FliIncomePercent->setVisible(!editors);
    if (editors) {
        FliRetiredBoth->setVisible(calcs.HasSpouse());
        FliRetiredSurvivor->setVisible(calcs.HasSpouse());
        FtrkbrRetireFirst->setValue(int(std::trunc(percent->FirstRetired())));
        if (calcs.HasSpouse()) {
            FtrkbrRetiredBoth->setValue(int(std::trunc(percent->BothRetired())));
            FtrkbrRetiredSurvivor->setValue(int(std::trunc(percent->Survivor())));
        }
    } else if (model)
        FtrkbrIncomePercent->setValue(int(std::trunc(model->PercentOffset())));
    FtrkbrCOLAPreRetire->setValue(int(std::lround(calcs.PreRetireInflation() * 100)));
    FtrkbrCOLARetire->setValue(int(std::lround(calcs.RetireInflation() * 100)));
    FPending = pNone;
    --FUpdating;
}

void TframeGAQuickChangeIncomes::ApplyChanges()
{
    TRetireCalcs& calcs = RetireCalcs();
    TRetireIncomeModels& models = calcs.RetireValues().IncomeModels();
    TRetireNeedBase* model = models.ActiveModel();
    TGapQuickChangeDataSet changed;
    // The need writes its value as it is, compared with nothing.
    switch (FPending) {
    case pIncome:
        if (model) {
            model->SetPercentOffset(FtrkbrIncomePercent->value());
            changed.Include(gqcdIncomeValues);
        }
        break;
    case pFirst:
    case pBoth:
    case pSurvivor:
        if (auto* percent = dynamic_cast<TRetireIncomePercentModel*>(model); percent && models.IncomeMethod() == ritnmPercent) {
            if (FPending == pFirst)
                percent->SetFirstRetired(FtrkbrRetireFirst->value());
            else if (FPending == pBoth)
                percent->SetBothRetired(FtrkbrRetiredBoth->value());
            else
                percent->SetSurvivor(FtrkbrRetiredSurvivor->value());
            changed.Include(gqcdIncomeValues);
        }
        break;
    case pPreCOLA:
        calcs.SetPreRetireInflation(FtrkbrCOLAPreRetire->value() * 0.01);
        changed.Include(gqcdPreRetireCOLA);
        break;
    case pRetireCOLA:
        calcs.SetRetireInflation(FtrkbrCOLARetire->value() * 0.01);
        changed.Include(gqcdRetireCOLA);
        break;
    case pNone: break;
    }
    FPending = pNone;
    if (!changed.IsEmpty())
        DoDataChanged(changed, 0);
}

bool TframeGAQuickChangeIncomes::PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const
{
    const int pos = aBar->sliderPosition();
    const bool spouse = RetireCalcs().HasSpouse();
    if (aBar == FtrkbrIncomePercent) {
        aCaption = QStringLiteral("Adjust Income Level");
        aText = pos < 0    ? QStringLiteral("Reduce the Income from the Current Scenario by ") + TrimmedPercent(-pos, 4)
                : pos == 0 ? QStringLiteral("Keep the Income the Same as the Current Scenario")
                           : QStringLiteral("Increase the Income from the Current Scenario by ") + TrimmedPercent(pos, 4);
    } else if (aBar == FtrkbrCOLAPreRetire || aBar == FtrkbrCOLARetire) {
        aCaption = QStringLiteral("Cost of Living Adjustment (COLA)");
        aText = (aBar == FtrkbrCOLAPreRetire ? QStringLiteral("Set the Pre-Retirement COLA to ")
                                             : QStringLiteral("Set the Retirement COLA to ")) +
                TrimmedPercent(pos * 0.01, 4);
    } else if (aBar == FtrkbrRetireFirst) {
        aCaption = QStringLiteral("Percent of Income");
        aText = spouse ? QStringLiteral("Set the first retiree's percent of income to ") + TrimmedPercent(pos, 4)
                       : QStringLiteral("Set the retiree's percent of income at retirement to ") + TrimmedPercent(pos, 4);
    } else if (aBar == FtrkbrRetiredBoth || aBar == FtrkbrRetiredSurvivor) {
        aCaption = QStringLiteral("Percent of Income");
        aText = (aBar == FtrkbrRetiredBoth ? QStringLiteral("Set the joint retiree's percent of income to ")
                                           : QStringLiteral("Set the survivor's percent of income to ")) +
                TrimmedPercent(pos, 4);
    } else
        return false;
    return true;
}

// ---- tax threshold

TframeGAQuickChangeTaxThreshold::TframeGAQuickChangeTaxThreshold(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
    : TframeGAQuickChangeBase(aOwner, aData, aCalcs)
{
    FtrkbrThreshold = AddBar(0, 0, [] {});
    FtrkbrThreshold->setObjectName(QStringLiteral("trkbrThreshold"));
    FtrkbrThreshold->setFixedSize(500, 42);
    FtrkbrThreshold->setPageStep(1);
    FtrkbrThreshold->setTickPosition(QSlider::TicksBelow);
    FtrkbrThreshold->setTickInterval(1);
    FTicks = new QLabel;
    FTicks->setObjectName(QStringLiteral("lblThresholdTicks"));
    auto* group = new QGroupBox(QStringLiteral("Tax Bracket Threshold"), FLayoutHost);
    group->setObjectName(QStringLiteral("liTaxBracketThreshold"));
    auto* v = new QVBoxLayout(group);
    v->addWidget(QCItem(QStringLiteral("liThreshold"), FtrkbrThreshold, QStringLiteral("Threshold for Tax Wise Distributions")));
    v->addWidget(FTicks);
    auto* l = new QVBoxLayout(FLayoutHost);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(group);
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeTaxThreshold::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeTaxThreshold"), [](TRetireCalcs&) { return QStringLiteral("Tax Distribution Threshold"); },
        [](TRetireCalcs& c) { return c.GetTaxWiseMode() == 1 && !ThresholdRates(c).empty(); },
        600,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeTaxThreshold(aOwner, aData, aCalcs);
        }};
    return &info;
}

std::vector<double> TframeGAQuickChangeTaxThreshold::TiersOf(const std::vector<double>& aRates, int& aOffsetIdx)
{
    std::vector<double> tiers;
    for (double r : aRates)
        if (std::none_of(tiers.begin(), tiers.end(), [r](double t) { return !FloatDiffers(t, r); }))
            tiers.push_back(r);
    std::sort(tiers.begin(), tiers.end());
    aOffsetIdx = 0;
    if (!tiers.empty() && tiers.front() > 0) {
        tiers.insert(tiers.begin(), 0.0);
        aOffsetIdx = 1;
    }
    return tiers;
}

std::vector<double> TframeGAQuickChangeTaxThreshold::SourceRates() const
{
    return ThresholdRates(RetireCalcs());
}

QString TframeGAQuickChangeTaxThreshold::TickLabel(int aPosition) const
{
    if (aPosition < 0 || aPosition >= int(FTiers.size()))
        return QStringLiteral("-");
    return TrimmedPercent(FTiers[std::size_t(aPosition)], 4);
}

void TframeGAQuickChangeTaxThreshold::UpdateControls()
{
    ++FUpdating;
    int offset = 0;
    std::vector<double> tiers = TiersOf(SourceRates(), offset);
    const bool same = tiers.size() == FTiers.size() &&
                      std::equal(tiers.begin(), tiers.end(), FTiers.begin(), [](double a, double b) { return !FloatDiffers(a, b); });
    if (!same) {
        FTiers = std::move(tiers);
        FOffsetIdx = offset;
        FtrkbrThreshold->setRange(0, std::max(int(FTiers.size()) - 1, 0));
        QStringList labels;
        for (int i = 0; i < int(FTiers.size()); ++i)
            labels << TickLabel(i);
        FTicks->setText(labels.join(QStringLiteral("    ")));
    }
    // The bar rests on the tier the threshold is in: the highest tier not above it.
    const double threshold = RetireCalcs().RetireValues().DistMgr().TaxWise().ActType().BracketThreshold();
    int pos = 0;
    for (int i = 0; i < int(FTiers.size()); ++i)
        if (FTiers[std::size_t(i)] <= threshold + 0.0001)
            pos = i;
    FtrkbrThreshold->setValue(pos);
    --FUpdating;
    CheckHeightChanged();
}

void TframeGAQuickChangeTaxThreshold::ApplyChanges()
{
    const int pos = FtrkbrThreshold->value();
    if (pos < 0 || pos >= int(FTiers.size()))
        return;
    TTaxWiseActTypeDistConfig& config = RetireCalcs().RetireValues().DistMgr().TaxWise().ActType();
    const double rate = FTiers[std::size_t(pos)];
    if (!FloatDiffers(rate, config.BracketThreshold()))
        return;
    config.SetBracketThreshold(rate);
    DoDataChanged(TGapQuickChangeDataSet{gqcdTaxThreshold}, 0);
}

bool TframeGAQuickChangeTaxThreshold::PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const
{
    if (aBar != FtrkbrThreshold)
        return false;
    const int pos = aBar->sliderPosition();
    aCaption = QStringLiteral("Distribution Tax Threshold");
    aText = pos >= 0 && pos < int(FTiers.size())
                ? QStringLiteral("Tax Threshold: %1").arg(TrimmedPercent(FTiers[std::size_t(pos)], 4))
                : QStringLiteral("Unable to access tiers from track bar position. Position: %1; Count: %2.")
                      .arg(pos)
                      .arg(FTiers.size());
    return true;
}

void RegisterGAQuickChangeTools()
{
    // The tools' own order; the registry sorts them into the dock's.
    for (TframeGAQuickChangeBaseClass c :
         {TframeGAQuickChangeClient::ClassInfo(), TframeGAQuickChangeSpouse::ClassInfo(),
          TframeGAQuickChangeClientRetireAct::ClassInfo(), TframeGAQuickChangeSpouseRetireAct::ClassInfo(),
          TframeGAQuickChangeDefaultValues::ClassInfo(), TframeGAQuickChangeSavingsAct::ClassInfo(),
          TframeGAQuickChangeIncomes::ClassInfo(), TframeGAQuickChangeTaxThreshold::ClassInfo()})
        RegstierGAQuickChangeTool(c);
}
