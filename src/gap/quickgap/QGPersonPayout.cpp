// How a Quick Gap person's plan money is paid out in retirement: the payout
// method and its rate, the annuity's survivor reduction, the market-responsive
// allocation and horizon, the percent or dollars paid and when payments
// start; for a defined-benefit plan the cash accounts that may be paid out
// and their projected balances.

#include "gap/quickgap/QGPersonDataFields.h"

#include "database/access/FieldSetters.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "gap/input/InputPageEditors.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "gap/quickgap/QGLockCount.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DCPlan.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace {

int QGComboValue(const QComboBox* aBox) { return aBox->currentIndex() < 0 ? 0 : aBox->currentData().toInt(); }

// The market-responsive payout's greatest initial percent by time horizon and
// asset allocation; each has one value, and its entry is 0.
constexpr double QGMarketResponsiveMaxPercent[1][1] = {{0}};

} // namespace

void TQGPersonDataFields::CreatePayoutEditors(QWidget* aParent, const QString& aSuffix)
{
    lgActPayout = new QGroupBox(QStringLiteral("Retirement Distributions"), aParent);
    lgActPayout->setObjectName(QStringLiteral("lgActPayout") + aSuffix);
    new QVBoxLayout(lgActPayout);
    auto item = [&](const char* aName, const char* aCaption, QWidget* aEditor, int aCaptionWidth) {
        auto* it = new TQGItem(lgActPayout, QLatin1String(aName) + aSuffix, QLatin1String(aCaption), Scaled(aCaptionWidth));
        it->Add(aEditor);
        lgActPayout->layout()->addWidget(it);
        return it;
    };
    auto combo = [&](const char* aName, int aWidth) {
        auto* box = new QComboBox;
        box->setObjectName(QLatin1String(aName) + aSuffix);
        box->setMinimumWidth(Scaled(aWidth));
        connect(box, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
        return box;
    };

    lgDBRetireBalances = new QWidget(lgActPayout);
    lgDBRetireBalances->setObjectName(QStringLiteral("lgDBRetireBalances") + aSuffix);
    auto* balances = new QVBoxLayout(lgDBRetireBalances);
    balances->setContentsMargins(0, 0, 0, 0);
    lliDBRetireBalancesCaption = new QLabel(lgDBRetireBalances);
    lliDBRetireBalancesCaption->setObjectName(QStringLiteral("lliDBRetireBalancesCaption") + aSuffix);
    QFont bold = lliDBRetireBalancesCaption->font();
    bold.setBold(true);
    lliDBRetireBalancesCaption->setFont(bold);
    balances->addWidget(lliDBRetireBalancesCaption);
    lgActPayout->layout()->addWidget(lgDBRetireBalances);

    lcbDBUseForRetireIncome = new QCheckBox(QStringLiteral("Use for Retirement Income"), lgActPayout);
    lcbDBUseForRetireIncome->setObjectName(QStringLiteral("lcbDBUseForRetireIncome") + aSuffix);
    lgActPayout->layout()->addWidget(lcbDBUseForRetireIncome);
    connect(lcbDBUseForRetireIncome, &QCheckBox::clicked, this, &TQGPersonDataFields::Changed);

    icbActPayoutMethod = combo("icbActPayoutMethod", 110);
    liActPayoutMethod = item("liActPayoutMethod", "Payout Method", icbActPayoutMethod, 90);
    curActPayoutROR = QGNumber(QStringLiteral("curActPayoutROR") + aSuffix, 0, 12, 2, Scaled(80));
    liActPayoutROR = item("liActPayoutROR", "Rate of Return", curActPayoutROR, 90);
    icbAnnuityReduceMethod = combo("icbAnnuityReduceMethod", 150);
    for (int m = asrmNone; m <= asrmOwnerDemise; ++m)
        icbAnnuityReduceMethod->addItem(AnnuitySurvivorReduceMethodShortText[TAnnuitySurvivorReduceMethod(m)], m);
    liAnnuityReduceMethod = item("liAnnuityReduceMethod", "Annuity Reduction Method", icbAnnuityReduceMethod, 150);
    curAnnuityReduceValue = QGNumber(QStringLiteral("curAnnuityReduceValue") + aSuffix, 0, 100, 2, Scaled(60));
    liAnnuityReduceValue = item("liAnnuityReduceValue", "Reduction on First Death", curAnnuityReduceValue, 90);
    // The allocation and horizon enumerations have a single value each: the
    // combos offer nothing to choose, and a stored id is kept as it is.
    icbPayoutAssetAlloc = combo("icbPayoutAssetAlloc", 150);
    liPayoutAssetAlloc = item("liPayoutAssetAlloc", "Asset Allocation", icbPayoutAssetAlloc, 90);
    icbPayoutTimeHorz = combo("icbPayoutTimeHorz", 80);
    liPayoutTimeHorz = item("liPayoutTimeHorz", "Time Horizon", icbPayoutTimeHorz, 90);
    curActPayoutPercent = QGNumber(QStringLiteral("curActPayoutPercent") + aSuffix, 0, 100, 2, Scaled(60));
    liActPayoutPercent = item("liActPayoutPercent", "Annual Percent to Distribute", curActPayoutPercent, 90);
    curActPreTaxPayoutDollar = QGNumber(QStringLiteral("curActPreTaxPayoutDollar") + aSuffix, 0, 999999, 0, Scaled(60));
    liActPreTaxPayoutDollar = item("liActPreTaxPayoutDollar", "Monthly Distribution Value", curActPreTaxPayoutDollar, 90);
    curActRothPayoutDollar = QGNumber(QStringLiteral("curActRothPayoutDollar") + aSuffix, 0, 999999, 0, Scaled(60));
    liActRothPayoutDollar = item("liActRothPayoutDollar", "Roth Monthly Distribution Value", curActRothPayoutDollar, 90);
    icbActPayoutStartMethod = combo("icbActPayoutStartMethod", 140);
    for (int m = sdsmAtRetirement; m <= sdsm59Half; ++m)
        icbActPayoutStartMethod->addItem(SavingsDistStartMethodsText[TSavingsDistStartMethods(m)], m);
    liActPayoutStartMethod = item("liActPayoutStartMethod", "Distributions Start Method", icbActPayoutStartMethod, 90);
    curActPayoutStartValue = QGNumber(QStringLiteral("curActPayoutStartValue") + aSuffix, 0, 99, 2, Scaled(60));
    liActPayoutStartValue = item("liActPayoutStartValue", "Start Value", curActPayoutStartValue, 90);
    dteActPayoutStartDate = new TZARQDateEdit;
    dteActPayoutStartDate->setObjectName(QStringLiteral("dteActPayoutStartDate") + aSuffix);
    dteActPayoutStartDate->setMinimumWidth(Scaled(80));
    liActPayoutStartDate = item("liActPayoutStartDate", "Start Date", dteActPayoutStartDate, 90);
    for (TZARQNumberEdit* e : {curActPayoutROR, curAnnuityReduceValue, curActPayoutPercent, curActPreTaxPayoutDollar,
                               curActRothPayoutDollar})
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    // Only the adviser's own start value or date is stored.
    connect(curActPayoutStartValue, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (FLockCount == 0)
            FPayoutStartEdited = true;
        Changed();
    });
    connect(dteActPayoutStartDate, &TZARQDateEdit::DateChanged, this, [this] {
        if (FLockCount == 0)
            FPayoutStartEdited = true;
        Changed();
    });
    UpdatePayoutMethods();
}

TRetirePayoutMethod TQGPersonDataFields::DefaultPayoutMethod() const
{
    const TRetirePayoutMethodSet offered = Config().Get<TPensionConfig>().GetAvailablePayoutMethods({rpmTSPAnnuity});
    const TRetirePayoutMethod fallback = Config().Get<TDefaultSetup>(QStringLiteral("Default")).GetGapPayoutMethod({rpmTSPAnnuity});
    if (offered.IsEmpty() || offered.Contains(fallback))
        return fallback;
    if (offered.Contains(rpmAsNeeded))
        return rpmAsNeeded;
    for (int m = rpmAnnuitize; m <= rpmMarketResponsive; ++m)
        if (offered.Contains(TRetirePayoutMethod(m)))
            return TRetirePayoutMethod(m);
    return fallback;
}

TRetirePayoutMethod TQGPersonDataFields::EffectivePayoutMethod() const
{
    const auto chosen = TRetirePayoutMethod(QGComboValue(icbActPayoutMethod));
    return Config().Get<TPensionConfig>().GetAvailablePayoutMethods({rpmTSPAnnuity}).Contains(chosen)
               ? chosen
               : DefaultPayoutMethod();
}

bool TQGPersonDataFields::UpdatePayoutMethods()
{
    const TRetirePayoutMethodSet offered = Config().Get<TPensionConfig>().GetAvailablePayoutMethods({rpmTSPAnnuity});
    const int chosen = icbActPayoutMethod->currentIndex() < 0 ? -1 : icbActPayoutMethod->currentData().toInt();
    const TQGLockCount lock(FLockCount);
    icbActPayoutMethod->clear();
    for (int m = rpmAnnuitize; m <= rpmMarketResponsive; ++m)
        if (offered.Contains(TRetirePayoutMethod(m)))
            icbActPayoutMethod->addItem(RetirePayoutMethodText[TRetirePayoutMethod(m)], m);
    int at = icbActPayoutMethod->findData(chosen);
    const bool fellBack = at < 0;
    if (fellBack)
        at = icbActPayoutMethod->findData(
            int(Config().Get<TDefaultSetup>(QStringLiteral("Default")).GetGapPayoutMethod({rpmTSPAnnuity})));
    icbActPayoutMethod->setCurrentIndex(std::max(0, at));
    return fellBack && chosen >= 0;
}

bool TQGPersonDataFields::DBCashActStartsLater() const
{
    // A cash account paid out as the adviser chooses may start its payments later.
    const TDBAccount* db = FPerson.PensionActType() == pptDB ? FPerson.DBAct() : nullptr;
    const TDBPlan* plan = db ? db->DBPlan() : nullptr;
    return plan && plan->CashAct && plan->CashAct->ShowLumpSumPayoutOptions;
}

bool TQGPersonDataFields::PayoutStartMethodShown(bool aWithIncomeCheck) const
{
    if (!Config().Get<TPensionConfig>().QuickGapAlwaysShowCashActPayoutStartMethod && !FdxblbShowActStartPayout->isChecked())
        return false;
    if (FPerson.PensionActType() == pptDC && FPerson.DCAct())
        return true;
    return DBCashActStartsLater() && (!aWithIncomeCheck || lcbDBUseForRetireIncome->isChecked());
}

TSavingsDistStartMethods TQGPersonDataFields::EffectivePayoutStartMethod() const
{
    return PayoutStartMethodShown(true) ? TSavingsDistStartMethods(QGComboValue(icbActPayoutStartMethod))
                                        : sdsmAtRetirement;
}

std::pair<QDate, QDate> TQGPersonDataFields::PayoutStartDateRange() const
{
    // From today to the end of the fiftieth year after retirement.
    const QDate today = DateTime::ToQDate(Clock::Today());
    const int year = DateTime::ToQDate(FPerson.RetireDate()).year();
    return {today, QDate(std::max(year, today.year()) + 50, 12, 31)};
}

void TQGPersonDataFields::UpdatePayoutPrompts(bool aRothAct)
{
    if (lgActPayout->isHidden())
        return;
    const TPensionPlanType type = FPerson.PensionActType();
    lcbDBUseForRetireIncome->setVisible(type == pptDB);
    const bool on = type == pptDB ? lcbDBUseForRetireIncome->isChecked() : type == pptDC;
    liActPayoutMethod->setVisible(on);
    const TRetirePayoutMethod method = EffectivePayoutMethod();
    const bool annuity = method == rpmAnnuitize;

    // A glide path with a rate of its own after retirement replaces the rate (not an annuity's).
    bool rateShown = true;
    const bool master = GlidePathsAllowed() && OnGetUsesMasterGlidePath && OnGetUsesMasterGlidePath();
    if (master || (GlidePathsAllowed() && FDCUsesGlidePath)) {
        const int id = master ? (OnGetMasterGlidePathID ? OnGetMasterGlidePathID() : 0) : QGComboValue(icbDCGlidePath);
        const TGlidePaths* paths = FPerson.ActMgr() ? FPerson.ActMgr()->GlidePaths() : nullptr;
        const TGlidePath* path = paths ? paths->ByID(id) : nullptr;
        rateShown = annuity || !path || !path->IncludesRetireROR();
    }
    liActPayoutROR->setVisible(on && rateShown);
    const QString rateCaption = annuity ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return");
    if (liActPayoutROR->CaptionText().compare(rateCaption, Qt::CaseInsensitive) != 0)
        liActPayoutROR->SetCaption(rateCaption);
    curActPayoutROR->SetDecimals(annuity ? 2 : 4);
    curActPayoutROR->SetRange(0, annuity ? 50 : 12);
    if (curActPayoutROR->Value().value_or(0) > (annuity ? 50 : 12)) {
        const TQGLockCount lock(FLockCount);
        curActPayoutROR->SetValue(annuity ? 50 : 12);
    }

    liAnnuityReduceMethod->setVisible(liActPayoutROR->Shown() && annuity && FHasSpouse);
    const int reduce = QGComboValue(icbAnnuityReduceMethod);
    liAnnuityReduceValue->setVisible(liAnnuityReduceMethod->Shown() && (reduce == asrmFirstDemise || reduce == asrmOwnerDemise));
    if (liAnnuityReduceValue->Shown()) {
        const QString caption = AnnuitySurvivorReduceMethodText[TAnnuitySurvivorReduceMethod(reduce)];
        if (liAnnuityReduceValue->CaptionText().compare(caption, Qt::CaseInsensitive) != 0)
            liAnnuityReduceValue->SetCaption(caption);
    }

    const bool market = method == rpmMarketResponsive;
    liPayoutAssetAlloc->setVisible(on && market);
    liPayoutTimeHorz->setVisible(on && market);
    liActPayoutPercent->setVisible(on && (method == rpmPercentOfAct || market));
    if (liActPayoutPercent->Shown()) {
        liActPayoutPercent->SetCaption(method == rpmPercentOfAct ? QStringLiteral("Payout Percent")
                                                                 : QStringLiteral("Initial Payout Percent"));
        const double max = method == rpmPercentOfAct
                               ? 100
                               : QGMarketResponsiveMaxPercent[std::clamp(FPayoutTimeHorzID, 0, 0)][std::clamp(FPayoutAssetAllocID, 0, 0)];
        curActPayoutPercent->SetRange(0, max);
        if (curActPayoutPercent->Value().value_or(0) > max) {
            const TQGLockCount lock(FLockCount);
            curActPayoutPercent->SetValue(max);
        }
    }
    const bool dollar = on && (method == rpmDollarFlat || method == rpmDollarCOLA);
    liActPreTaxPayoutDollar->setVisible(dollar);
    liActRothPayoutDollar->setVisible(dollar && aRothAct);
    liActPreTaxPayoutDollar->SetCaption(dollar && aRothAct ? QStringLiteral("Pre-Tax Monthly Distribution Value")
                                                           : QStringLiteral("Monthly Distribution Value"));

    const bool startShown = PayoutStartMethodShown(true);
    liActPayoutStartMethod->setVisible(startShown);
    const TSavingsDistStartMethods start = EffectivePayoutStartMethod();
    liActPayoutStartDate->setVisible(startShown && start == sdsmDate);
    liActPayoutStartValue->setVisible(startShown && (start == sdsmOwnersAge || start == sdsmYearsAfterRetirement));
    if (liActPayoutStartDate->Shown()) {
        const auto [from, to] = PayoutStartDateRange();
        dteActPayoutStartDate->SetDateRange(from, to);
        // A date out of range (or none) shows clamped; only an edit is stored.
        const QDate shown = std::clamp(dteActPayoutStartDate->Date().value_or(from), from, to);
        if (dteActPayoutStartDate->Date() != std::optional<QDate>(shown)) {
            const TQGLockCount lock(FLockCount);
            dteActPayoutStartDate->SetDate(shown);
        }
    }
}

void TQGPersonDataFields::AssignPayout(TCashValueAccount& aPayout, bool aRoth, bool aAnnuityReduceAlways)
{
    aPayout.SetPayoutMethod(EffectivePayoutMethod());
    aPayout.SetPayoutROR(curActPayoutROR->Value().value_or(0));
    if (aAnnuityReduceAlways || aPayout.PayoutMethod() == rpmAnnuitize) {
        aPayout.SetAnnuityReduceMethod(TAnnuitySurvivorReduceMethod(QGComboValue(icbAnnuityReduceMethod)));
        aPayout.SetAnnuityReduceValue(curAnnuityReduceValue->Value().value_or(0));
    }
    // Ids the enumerations do not hold count as their one value.
    aPayout.SetPayoutAssetAlloc(rpaaNone);
    aPayout.SetPayoutTimeHorz(rpthNone);
    aPayout.SetPayoutPercent(curActPayoutPercent->Value().value_or(0));
    aPayout.SetPayoutDollar(GapMoney((aRoth ? curActRothPayoutDollar : curActPreTaxPayoutDollar)->Value().value_or(0)));
    aPayout.SetDistStartMethod(EffectivePayoutStartMethod());
    if (aPayout.DistStartMethod() == sdsmDate) {
        if (dteActPayoutStartDate->Date())
            aPayout.SetDistStartValue(DateTime::FromQDate(*dteActPayoutStartDate->Date()));
    } else {
        aPayout.SetDistStartValue(curActPayoutStartValue->Value().value_or(0));
    }
}

void TQGPersonDataFields::AssignDBPayout(TDBAccount& aDB)
{
    aDB.CashAct().SetUseForRetireIncome(lcbDBUseForRetireIncome->isChecked());
    std::vector<TDBCashAccount*> cash;
    aDB.GetCashActs(cash);
    for (TDBCashAccount* act : cash)
        AssignPayout(*act, false, true);
}

void TQGPersonDataFields::LoadPayoutFields()
{
    const TFBField& income = FPersonDS.FieldByName(QStringLiteral("DBCashActAsIncome"));
    // The defaults' empty column pays the cash account out as income.
    lcbDBUseForRetireIncome->setChecked(income.IsNull() || income.AsBoolean());
    FLoaded[QStringLiteral("DBCashActAsIncome")] = income.IsNull() ? -1 : (income.AsBoolean() ? 1 : 0);
    const int payout = static_cast<int>(LoadNumber("DCPayoutMethod_ID", -1));
    icbActPayoutMethod->setCurrentIndex(icbActPayoutMethod->findData(payout));
    UpdatePayoutMethods();
    FLoaded[QStringLiteral("DCPayoutMethod_ID")] = payout;
    curActPayoutROR->SetValue(LoadNumber("DCPayoutRate", 0));
    const int reduce = static_cast<int>(LoadNumber("DCPreTaxAnnuityReduceMethod", asrmNone));
    icbAnnuityReduceMethod->setCurrentIndex(icbAnnuityReduceMethod->findData(reduce));
    curAnnuityReduceValue->SetValue(LoadNumber("DCPreTaxAnnuityReduceValue", 0));
    FPayoutAssetAllocID = static_cast<int>(LoadNumber("DCPreTaxAssetAlloc_ID", 0));
    FPayoutTimeHorzID = static_cast<int>(LoadNumber("DCPreTaxTimeHorizon_ID", 0));
    curActPayoutPercent->SetValue(LoadNumber("DCPayoutPercent", 0));
    curActPreTaxPayoutDollar->SetValue(LoadNumber("DCPreTaxPayoutDollar", 0));
    curActRothPayoutDollar->SetValue(LoadNumber("DCRothPayoutDollar", 0));
    const int start = static_cast<int>(LoadNumber("DCDISTSTARTMETHOD_ID", sdsmAtRetirement));
    icbActPayoutStartMethod->setCurrentIndex(icbActPayoutStartMethod->findData(start));
    // The one stored value is the start date or the age or years, by method.
    const TFBField& value = FPersonDS.FieldByName(QStringLiteral("DCDISTSTARTVALUE"));
    const double stored = value.IsNull() ? 0 : value.AsFloat();
    curActPayoutStartValue->SetValue(start == sdsmDate ? 0 : stored);
    dteActPayoutStartDate->SetDate(start == sdsmDate && stored > 0 ? std::optional<QDate>(DateTime::ToQDate(stored))
                                                                   : std::nullopt);
    FPayoutStartEdited = false;
}

void TQGPersonDataFields::SavePayoutFields()
{
    const auto income = FLoaded.find(QStringLiteral("DBCashActAsIncome"));
    const bool checked = lcbDBUseForRetireIncome->isChecked();
    if (income == FLoaded.end() || income->second != (checked ? 1 : 0)) {
        // An empty column already means "paid as income": only a change is written.
        if (!(income != FLoaded.end() && income->second == -1 && checked))
            WriteBoolean("DBCashActAsIncome", checked);
    }
    WriteInteger("DCPayoutMethod_ID", EffectivePayoutMethod());
    WriteFloat("DCPayoutRate", curActPayoutROR->Value().value_or(0));
    WriteInteger("DCPreTaxAnnuityReduceMethod", QGComboValue(icbAnnuityReduceMethod));
    WriteFloat("DCPreTaxAnnuityReduceValue", curAnnuityReduceValue->Value().value_or(0));
    WriteInteger("DCPreTaxAssetAlloc_ID", FPayoutAssetAllocID);
    WriteInteger("DCPreTaxTimeHorizon_ID", FPayoutTimeHorzID);
    WriteFloat("DCPayoutPercent", curActPayoutPercent->Value().value_or(0));
    WriteFloat("DCPreTaxPayoutDollar", curActPreTaxPayoutDollar->Value().value_or(0));
    WriteFloat("DCRothPayoutDollar", curActRothPayoutDollar->Value().value_or(0));
    // A start method the settings hide stays stored; the analysis takes "At Retirement" meanwhile.
    if (PayoutStartMethodShown(true)) {
        const TSavingsDistStartMethods start = EffectivePayoutStartMethod();
        const auto loaded = FLoaded.find(QStringLiteral("DCDISTSTARTMETHOD_ID"));
        // Another method's value is written with it, so the row never pairs a date method with an age.
        const bool write = FPayoutStartEdited || loaded == FLoaded.end() || int(loaded->second) != start;
        WriteInteger("DCDISTSTARTMETHOD_ID", start);
        if (write && start == sdsmDate && dteActPayoutStartDate->Date())
            SetFieldFloat(FPersonDS.FieldByName(QStringLiteral("DCDISTSTARTVALUE")),
                          DateTime::FromQDate(*dteActPayoutStartDate->Date()));
        else if (write && (start == sdsmOwnersAge || start == sdsmYearsAfterRetirement))
            SetFieldFloat(FPersonDS.FieldByName(QStringLiteral("DCDISTSTARTVALUE")),
                          curActPayoutStartValue->Value().value_or(0));
    }
    FPayoutStartEdited = false;
}

void TQGPersonDataFields::UpdateRetireBalances()
{
    const TPensionPlanType type = FPerson.PensionActType();
    struct TLine
    {
        QString Name;
        Currency Balance;
    };
    std::vector<TLine> lines;
    bool show = false;
    bool roth = false;
    if (type == pptDB && FPerson.DBAct()) {
        TDBAccount& db = *FPerson.DBAct();
        const TDBPlan* plan = db.DBPlan();
        if (plan && plan->CashAct && plan->CashAct->ShowLumpSumPayoutOptions) {
            std::vector<TDBCashAccount*> cash;
            // Accounts that hold money now or at any projected month and may pay it out.
            db.GetCashActs(cash, [](TDBCashAccount& aAct) {
                if (!aAct.AllowDist)
                    return false;
                if (aAct.RetireBalance() > Currency())
                    return true;
                const TActRetireMonths& months = aAct.MonthlyValues();
                for (int m = 0; m < months.Count(); ++m)
                    if (months.Items(m).Balance() > Currency())
                        return true;
                return false;
            });
            for (TDBCashAccount* act : cash)
                lines.push_back({act->ActName(false), act->RetireBalance()});
        }
        show = !lines.empty();
    } else if (type == pptDC && FPerson.DCAct()) {
        TDCAccount& dc = *FPerson.DCAct();
        lines.push_back({dc.ActName(false), dc.RetireActBalance()});
        roth = dc.DCPlan() && dc.DCPlan()->HasRothAct();
        if (roth)
            lines.push_back({dc.RothAct().ActName(false), dc.RothAct().RetireBalance()});
        show = true;
    }
    lgActPayout->setVisible(show);
    if (!show)
        return;
    lliDBRetireBalancesCaption->setVisible(type == pptDB);
    lliDBRetireBalancesCaption->setText(lines.size() == 1 ? QStringLiteral("Projected Balance at Retirement")
                                                          : QStringLiteral("Projected Balances at Retirement"));
    while (FRetireBalances.size() > lines.size()) {
        FRetireBalances.back()->Remove();
        FRetireBalances.pop_back();
    }
    while (FRetireBalances.size() < lines.size()) {
        FRetireBalances.push_back(std::make_unique<TQGRetireBalances>());
        // Shown with the group, not a moment after it.
        FRetireBalances.back()->CreateGroup(lgDBRetireBalances)->show();
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        FRetireBalances[i]->UpdateValues(lines[i].Name,
                                         QStringLiteral("$") + QLocale().toString(std::round(lines[i].Balance.ToDouble()), 'f', 0));
    UpdatePayoutPrompts(roth);
}
