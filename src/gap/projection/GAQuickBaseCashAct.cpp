#include "gap/projection/GAQuickBaseCashAct.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/DCPlan.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- contribution bars

TQuickContribBar QuickContribBar(int aType, double aLimit, double aAnnualIncome, int aContribsPerYear, double aCurrent)
{
    TQuickContribBar bar;
    bar.Visible = aLimit > 0;
    if (aType == 0) {
        // Without pay there is no percent to offer: the bar stays empty.
        bar.MaxValue = aAnnualIncome > 0 ? std::min(aLimit / aAnnualIncome * 100, 90.0) : 0;
        if (bar.MaxValue > 0) {
            bar.Step = 0.1;
            bar.Maximum = int(std::ceil(bar.MaxValue / bar.Step - 1e-9));
            bar.Position = int(std::nearbyint(aCurrent / bar.Step));
        }
    } else if (aType == 1) {
        bar.MaxValue = aContribsPerYear > 0 ? std::min(aLimit, 0.9 * aAnnualIncome) / aContribsPerYear : 0;
        if (bar.MaxValue > 0) {
            bar.Step = TruncToLeadingDigit(bar.MaxValue / 100);
            bar.Maximum = int(std::trunc(bar.MaxValue / bar.Step)) + 1;
            bar.Position = int(std::nearbyint(aCurrent / bar.Step));
        }
    }
    bar.Visible = bar.Visible && bar.Maximum > 0;
    return bar;
}

double QuickContribValue(const TQuickContribBar& aBar, int aPosition)
{
    return std::min(aPosition * aBar.Step, aBar.MaxValue);
}

namespace {

bool PercentPayout(TRetirePayoutMethod aMethod)
{
    return aMethod == rpmPercentOfAct || aMethod == rpmMarketResponsive;
}

QString ContribText(TRetireActDepMethod aType, double aPercent, double aDollar)
{
    if (aType == radmPercentOfPay)
        return TrimmedPercent(aPercent, 4);
    if (aType == radmDollar)
        return TrimmedDollar(aDollar);
    return QStringLiteral("Unknown");
}

// This year's employee limit of an account for its owner: the catch-up from
// the year the owner turns 50, the larger one in the years of 60 to 63.
double CurrentYearLimit(TAnnualContribInfo& aInfo, const TRetirePersonBase& aOwner, double aCOLA)
{
    const int year = Clock::CurrentYear();
    const int eoyAge = year - aOwner.BirthYear();
    TAnnualContribInfo limits;
    limits.Assign(aInfo);
    limits.UpdateLimitsForYear(year, aOwner.BirthYear(), false, eoyAge >= 50, eoyAge >= 60 && eoyAge <= 63,
                               year >= aOwner.RMDYear(), aCOLA);
    return limits.EEAnnualLimit().ToDouble();
}

// ---- the answers of each kind of account

class TDefaultValuesAnswers : public TQuickCashActAnswers
{
public:
    explicit TDefaultValuesAnswers(TRetireCalcs& aCalcs) : FCalcs(aCalcs) {}
    bool HasContrib() const override { return false; }
    TRetireActDepMethod ContribType() const override { return radmPercentOfPay; }
    double ContribLimit() const override { return 0; }
    int ContribsPerYear() const override { return 0; }
    double AnnualIncome() const override { return 0; }
    TRetirePayoutMethod PayoutMethod() const override { return S().DefaultPayoutMethod; }
    bool HasAccumROR() const override { return S().UseDefaultAccumROR; }
    double GetAccumROR() const override { return S().DefaultAccumROR; }
    void SetAccumROR(double aValue) override { Write(S().DefaultAccumROR, aValue); }
    bool HasAnnuityRate() const override { return S().UseDefaultPayoutROR() && S().DefaultPayoutMethod == rpmAnnuitize; }
    double GetAnnuityRate() const override { return S().DefaultAnnuityRate; }
    void SetAnnuityRate(double aValue) override { Write(S().DefaultAnnuityRate, aValue); }
    bool HasPayoutROR() const override { return S().UseDefaultPayoutROR() && S().DefaultPayoutMethod != rpmAnnuitize; }
    double GetPayoutROR() const override { return S().DefaultPayoutROR; }
    void SetPayoutROR(double aValue) override { Write(S().DefaultPayoutROR, aValue); }
    bool HasPayoutPercent() const override { return S().UseDefaultPayoutROR() && PercentPayout(S().DefaultPayoutMethod); }
    double GetPayoutPercent() const override { return S().DefaultPayoutPercent; }
    void SetPayoutPercent(double aValue) override { Write(S().DefaultPayoutPercent, aValue); }

private:
    TRetireCalcSettings& S() const { return FCalcs.Settings(); }
    // The settings carry no change notice of their own: the analysis is told.
    void Write(double& aField, double aValue)
    {
        aField = aValue;
        FCalcs.Invalidate();
    }
    TRetireCalcs& FCalcs;
};

// The payout side every cash-value account shares.
class TCashValueAnswers : public TQuickCashActAnswers
{
public:
    TCashValueAnswers(TRetireCalcs& aCalcs, TCashValueAccount& aPayout) : FCalcs(aCalcs), FPayout(aPayout) {}
    TRetirePayoutMethod PayoutMethod() const override { return FPayout.PayoutMethod(); }
    double GetAnnuityRate() const override { return FPayout.PayoutROR(); }
    void SetAnnuityRate(double aValue) override { FPayout.SetPayoutROR(aValue); }
    double GetPayoutROR() const override { return FPayout.PayoutROR(); }
    void SetPayoutROR(double aValue) override { FPayout.SetPayoutROR(aValue); }
    double GetPayoutPercent() const override { return FPayout.PayoutPercent(); }
    void SetPayoutPercent(double aValue) override { FPayout.SetPayoutPercent(aValue); }

protected:
    const TRetireCalcSettings& S() const { return FCalcs.Settings(); }
    bool OwnPayout() const { return !S().UseDefaultPayoutROR(); }
    TRetireCalcs& FCalcs;
    TCashValueAccount& FPayout;
};

class TSavingsActAnswers : public TCashValueAnswers
{
public:
    TSavingsActAnswers(TRetireCalcs& aCalcs, TSavingsAct& aAct) : TCashValueAnswers(aCalcs, aAct), FAct(aAct) {}
    bool HasContrib() const override { return FAct.AllowEEContrib(); }
    TRetireActDepMethod ContribType() const override { return FAct.DepType(); }
    double ContribLimit() const override
    {
        return CurrentYearLimit(FAct.ContribInfo(), Owner(), FCalcs.PreRetireInflation());
    }
    int ContribsPerYear() const override { return FAct.ContribDepositsPerYear(); }
    double AnnualIncome() const override { return Owner().AnnualIncome().ToDouble(); }
    double GetContribPercent() const override { return FAct.DepPercent(); }
    void SetContribPercent(double aValue) override { FAct.SetDepPercent(aValue); }
    double GetContribDollar() const override { return FAct.DepDollar().ToDouble(); }
    void SetContribDollar(double aValue) override { FAct.SetDepDollar(Currency(aValue)); }
    bool HasAccumROR() const override { return !S().UseDefaultAccumROR; }
    double GetAccumROR() const override { return FAct.PreRetireInt(); }
    void SetAccumROR(double aValue) override { FAct.SetPreRetireInt(aValue); }
    bool HasAnnuityRate() const override { return OwnPayout() && PayoutMethod() == rpmAnnuitize; }
    bool HasPayoutROR() const override { return OwnPayout() && PayoutMethod() != rpmAnnuitize; }
    bool HasPayoutPercent() const override { return OwnPayout() && PercentPayout(PayoutMethod()); }

private:
    const TRetirePersonBase& Owner() const { return FCalcs.Persons(FAct.Owner() == csSpouse ? 1 : 0); }
    TSavingsAct& FAct;
};

// A plan account's payout bars: its own rates unless the defaults or a glide
// path's retirement rate govern them.
class TPlanPayoutAnswers : public TCashValueAnswers
{
public:
    TPlanPayoutAnswers(TRetireCalcs& aCalcs, TCashValueAccount& aPayout, const TRetireAccount& aAct,
                       const TRetirePerson& aPerson)
        : TCashValueAnswers(aCalcs, aPayout), FAct(aAct), FPerson(aPerson)
    {
    }
    int ContribsPerYear() const override { return FPerson.PayPerYear(); }
    double AnnualIncome() const override { return FPerson.AnnualIncome().ToDouble(); }
    bool HasAnnuityRate() const override { return OwnPayout() && PayoutMethod() == rpmAnnuitize; }
    bool HasPayoutROR() const override
    {
        return OwnPayout() && !FCalcs.UsesRetireGlidePath(&FAct) && PayoutMethod() != rpmAnnuitize &&
               PayoutMethod() != rpmTSPAnnuity;
    }
    bool HasPayoutPercent() const override { return OwnPayout() && PercentPayout(PayoutMethod()); }

protected:
    const TRetireAccount& FAct;
    const TRetirePerson& FPerson;
};

class TDCPreTaxAnswers : public TPlanPayoutAnswers
{
public:
    TDCPreTaxAnswers(TRetireCalcs& aCalcs, TDCAccount& aDC, const TRetirePerson& aPerson)
        : TPlanPayoutAnswers(aCalcs, aDC.Payout(), aDC, aPerson), FDC(aDC)
    {
    }
    bool HasContrib() const override
    {
        const TDCPlan* plan = FDC.DCPlan();
        return FDC.ContribMethod() != radmMaximum && plan && plan->EEContrib->AllowElective;
    }
    TRetireActDepMethod ContribType() const override { return FDC.ContribMethod(); }
    double ContribLimit() const override
    {
        return CurrentYearLimit(FDC.ContribInfo(), FPerson, FCalcs.PreRetireInflation());
    }
    double GetContribPercent() const override { return FDC.ElectivePercent(); }
    void SetContribPercent(double aValue) override { FDC.SetElectivePercent(aValue); }
    double GetContribDollar() const override { return FDC.ElectiveDollar().ToDouble(); }
    void SetContribDollar(double aValue) override { FDC.SetElectiveDollar(Currency(aValue)); }
    bool HasAccumROR() const override { return !S().UseDefaultAccumROR && !FCalcs.UsesGlidePath(&FDC); }
    double GetAccumROR() const override { return FDC.AccumROR(); }
    void SetAccumROR(double aValue) override { FDC.SetAccumROR(aValue); }

private:
    TDCAccount& FDC;
};

// The Roth side of a DC plan: its own methods and rates, the pre-tax side's
// limit, pay and paychecks.
class TDCRothAnswers : public TPlanPayoutAnswers
{
public:
    TDCRothAnswers(TRetireCalcs& aCalcs, TDCAccount& aDC, const TRetirePerson& aPerson)
        : TPlanPayoutAnswers(aCalcs, aDC.RothAct(), aDC.RothAct(), aPerson), FDC(aDC), FRoth(aDC.RothAct())
    {
    }
    bool HasContrib() const override
    {
        const TDCPlan* plan = FDC.DCPlan();
        return FRoth.ContribMethod() != radmMaximum && plan && plan->EEContrib->AllowElective;
    }
    TRetireActDepMethod ContribType() const override { return FRoth.ContribMethod(); }
    double ContribLimit() const override
    {
        return CurrentYearLimit(FDC.ContribInfo(), FPerson, FCalcs.PreRetireInflation());
    }
    double GetContribPercent() const override { return FRoth.ElectivePercent(); }
    void SetContribPercent(double aValue) override { FRoth.SetElectivePercent(aValue); }
    double GetContribDollar() const override { return FRoth.ElectiveDollar().ToDouble(); }
    void SetContribDollar(double aValue) override { FRoth.SetElectiveDollar(Currency(aValue)); }
    bool HasAccumROR() const override { return !S().UseDefaultAccumROR && !FCalcs.UsesGlidePath(&FRoth); }
    double GetAccumROR() const override { return FRoth.AccumROR(); }
    void SetAccumROR(double aValue) override { FRoth.SetAccumROR(aValue); }

private:
    TDCAccount& FDC;
    TDCRothAccount& FRoth;
};

// The TSP or the TSP Roth of a federal plan; the Roth side takes the
// pre-tax account's limit.
class TTSPAnswers : public TPlanPayoutAnswers
{
public:
    TTSPAnswers(TRetireCalcs& aCalcs, TTSPBaseAccount& aAct, TTSPBaseAccount& aLimitAct, const TRetirePerson& aPerson)
        : TPlanPayoutAnswers(aCalcs, aAct, aAct, aPerson), FTSP(aAct), FLimitAct(aLimitAct)
    {
    }
    bool HasContrib() const override { return !S().TSPUseDetailMode; }
    TRetireActDepMethod ContribType() const override { return FTSP.ContribMethod(); }
    double ContribLimit() const override
    {
        return CurrentYearLimit(FLimitAct.ContribInfo(), FPerson, FCalcs.PreRetireInflation());
    }
    double GetContribPercent() const override { return FTSP.ContribPercent(); }
    void SetContribPercent(double aValue) override { FTSP.SetContribPercent(aValue); }
    double GetContribDollar() const override { return FTSP.ContribDollar().ToDouble(); }
    void SetContribDollar(double aValue) override { FTSP.SetContribDollar(Currency(aValue)); }
    bool HasAccumROR() const override
    {
        const bool master = S().GlidePathsAllowed() && S().UsesMasterGlidePath();
        return !master && !S().UseDefaultAccumROR && !S().TSPUseDetailMode;
    }
    double GetAccumROR() const override { return FTSP.AccumROR(); }
    void SetAccumROR(double aValue) override { FTSP.SetAccumROR(aValue); }
    bool HasPayoutROR() const override
    {
        // Only the master glide path governs a TSP account.
        const TGlidePath* master = S().GlidePathsAllowed() && S().UsesMasterGlidePath()
                                       ? FCalcs.GlidePaths().ByID(S().MasterGlidePathID())
                                       : nullptr;
        const bool retireRate = master && master->IncludesRetireROR();
        return OwnPayout() && !retireRate && PayoutMethod() != rpmAnnuitize && PayoutMethod() != rpmTSPAnnuity;
    }

private:
    TTSPBaseAccount& FTSP;
    TTSPBaseAccount& FLimitAct;
};

// A defined-benefit plan that is not federal: only the annuity rate, which is
// the payout rate of the plan's cash account.
class TDBPlanAnswers : public TQuickCashActAnswers
{
public:
    TDBPlanAnswers(TRetireCalcs& aCalcs, TDBAccount& aDB) : FCalcs(aCalcs), FDB(aDB) {}
    bool HasContrib() const override { return false; }
    TRetireActDepMethod ContribType() const override { return radmPercentOfPay; }
    double ContribLimit() const override { return 0; }
    int ContribsPerYear() const override { return 0; }
    double AnnualIncome() const override { return 0; }
    TRetirePayoutMethod PayoutMethod() const override { return rpmAnnuitize; }
    bool HasAccumROR() const override { return false; }
    bool HasAnnuityRate() const override { return !FCalcs.Settings().UseDefaultPayoutROR(); }
    double GetAnnuityRate() const override { return FDB.CashAct().PayoutROR(); }
    void SetAnnuityRate(double aValue) override { FDB.CashAct().SetPayoutROR(aValue); }
    bool HasPayoutROR() const override { return false; }
    bool HasPayoutPercent() const override { return false; }

private:
    TRetireCalcs& FCalcs;
    TDBAccount& FDB;
};

QString PlanPersonCaption(TClientSpouse aCS)
{
    return aCS == csClient ? QStringLiteral("Client Retire Plan") : QStringLiteral("Spouse Retire Plan");
}

// A group box with or without its frame; without it only the caption shows.
void SetGroupBorder(QGroupBox* aGroup, bool aBorder)
{
    aGroup->setFlat(!aBorder);
    aGroup->setStyleSheet(aBorder ? QString()
                                  : QStringLiteral("QGroupBox#%1 { border: none; margin-top: %2px; }"
                                                   " QGroupBox#%1::title { subcontrol-origin: margin; left: 4px; }")
                                        .arg(aGroup->objectName())
                                        .arg(aGroup->title().isEmpty() ? 0 : QFontMetrics(aGroup->font()).height()));
}

[[noreturn]] void UnresolvedKind(const char* aClass, TGQSavingsActDataType aType)
{
    throw Exception(QStringLiteral("Unresolved type for TGQSavingsActDataType [%1]: %2").arg(QLatin1String(aClass)).arg(int(aType)));
}

} // namespace

// ---- the shared frame

TframeGAQuickChangeBaseCashAct::TframeGAQuickChangeBaseCashAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs,
                                                               bool aAccumFirst)
    : TframeGAQuickChangeBase(aOwner, aData, aCalcs), FRow(FLayoutHost)
{
    auto* h = new QHBoxLayout(FRow);
    h->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox;
    group->setObjectName(QStringLiteral("lgCashAct"));
    SetGroupBorder(group, false);
    BuildBars(FMain, group, aAccumFirst, QStringLiteral("Retirement Distributions"));
    h->addWidget(group, 0, Qt::AlignBottom);
    h->addStretch(1);
}

void TframeGAQuickChangeBaseCashAct::BuildBars(TCashActBars& aSide, QGroupBox* aGroup, bool aAccumFirst,
                                               const QString& aPayoutCaption)
{
    static const char* const names[] = {"liContrib", "liAccumROR", "liAnnuityRate", "liPayoutROR", "liPayoutPercent"};
    static const char* const captions[] = {"Contribution", "Pre-Retire Rate of Return", "Annuity Rate", "Rate of Return",
                                           "Payout Percent"};
    const int maxima[] = {0, RateOfReturnScale.Positions, AnnuityRateScale.Positions, RateOfReturnScale.Positions,
                          PayoutPercentScale.Positions};
    aSide.Group = aGroup;
    TCashActBars* side = &aSide;
    for (int k = 0; k < 5; ++k) {
        aSide.Bars[k] = AddBar(0, maxima[k], [side, k] { side->Pending = k; });
        aSide.Bars[k]->setFixedWidth(168);
        aSide.Items[k] = QuickChangeItem(QLatin1String(names[k]), aSide.Captions[k], aSide.Bars[k], QLatin1String(captions[k]));
    }
    auto* h = new QHBoxLayout(aGroup);
    h->setContentsMargins(4, 2, 4, 2);
    if (aAccumFirst) {
        h->addWidget(aSide.Items[qcsadtAccumROR], 0, Qt::AlignBottom);
        h->addWidget(aSide.Items[qcsadtContrib], 0, Qt::AlignBottom);
    } else {
        h->addWidget(aSide.Items[qcsadtContrib], 0, Qt::AlignBottom);
        h->addWidget(aSide.Items[qcsadtAccumROR], 0, Qt::AlignBottom);
    }
    aSide.PayoutGroup = new QGroupBox(aPayoutCaption);
    aSide.PayoutGroup->setObjectName(QStringLiteral("lgPayoutOptions"));
    auto* p = new QHBoxLayout(aSide.PayoutGroup);
    p->setContentsMargins(4, 2, 4, 0);
    for (int k = qcsadtAnnuityRate; k <= qcsadtPayoutPercent; ++k)
        p->addWidget(aSide.Items[k]);
    h->addWidget(aSide.PayoutGroup, 0, Qt::AlignBottom);
}

void TframeGAQuickChangeBaseCashAct::LoadBars(TCashActBars& aSide, const TQuickCashActAnswers& aAnswers)
{
    ++FUpdating;
    // Contribution.
    const double limit = aAnswers.HasContrib() ? aAnswers.ContribLimit() : 0;
    const TRetireActDepMethod type = aAnswers.ContribType();
    const double percent = type == radmPercentOfPay ? aAnswers.GetContribPercent() : 0;
    const double dollar = type == radmDollar ? aAnswers.GetContribDollar() : 0;
    const int typeNo = type == radmPercentOfPay ? 0 : type == radmDollar ? 1 : -1;
    aSide.Contrib = QuickContribBar(typeNo, limit, aAnswers.AnnualIncome(), aAnswers.ContribsPerYear(),
                                    typeNo == 0 ? percent : dollar);
    // No pay or no limit leaves nothing to slide over: the bar is hidden.
    aSide.Items[qcsadtContrib]->setVisible(aAnswers.HasContrib() && limit > 0 && aSide.Contrib.Maximum > 0);
    aSide.Bars[qcsadtContrib]->setRange(0, aSide.Contrib.Maximum);
    aSide.Bars[qcsadtContrib]->setValue(aSide.Contrib.Position);
    QString contrib = ContribText(type, percent, dollar);
    if (type == radmDollar && dollar > 0)
        contrib = QStringLiteral("%1, %2 x Year").arg(contrib).arg(aAnswers.ContribsPerYear());
    aSide.Captions[qcsadtContrib]->setText(QStringLiteral("Contribution: ") + contrib);

    // Accumulation rate.
    aSide.Items[qcsadtAccumROR]->setVisible(aAnswers.HasAccumROR());
    aSide.Bars[qcsadtAccumROR]->setValue(RateOfReturnScale.Position(aAnswers.GetAccumROR()));
    aSide.Captions[qcsadtAccumROR]->setText(QStringLiteral("Pre-Retire Rate of Return: ") +
                                            TrimmedPercent(aAnswers.GetAccumROR(), 4));

    // Distributions.
    const bool annuity = aAnswers.HasAnnuityRate();
    const bool payoutROR = aAnswers.HasPayoutROR();
    const bool payoutPercent = aAnswers.HasPayoutPercent();
    aSide.Items[qcsadtAnnuityRate]->setVisible(annuity);
    aSide.Bars[qcsadtAnnuityRate]->setValue(AnnuityRateScale.Position(aAnswers.GetAnnuityRate()));
    aSide.Captions[qcsadtAnnuityRate]->setText(QStringLiteral("Annuity Rate: ") + TrimmedValue(aAnswers.GetAnnuityRate(), 2));
    aSide.Items[qcsadtRetireROR]->setVisible(payoutROR);
    aSide.Bars[qcsadtRetireROR]->setValue(RateOfReturnScale.Position(aAnswers.GetPayoutROR()));
    aSide.Items[qcsadtPayoutPercent]->setVisible(payoutPercent);
    aSide.Bars[qcsadtPayoutPercent]->setValue(PayoutPercentScale.Position(aAnswers.GetPayoutPercent()));
    aSide.Captions[qcsadtPayoutPercent]->setText(QStringLiteral("Payout Percent: ") +
                                                 TrimmedPercent(aAnswers.GetPayoutPercent(), 4));
    aSide.PayoutGroup->setVisible(annuity || payoutROR);
    SetGroupBorder(aSide.PayoutGroup, payoutROR && payoutPercent);
    aSide.Captions[qcsadtRetireROR]->setText(
        (payoutROR && payoutPercent ? QStringLiteral("Rate of Return: ") : QStringLiteral("Payout Rate of Return: ")) +
        TrimmedPercent(aAnswers.GetPayoutROR(), 4));
    aSide.Pending = -1;
    --FUpdating;
}

TGapQuickChangeDataSet TframeGAQuickChangeBaseCashAct::ApplyBars(TCashActBars& aSide, TQuickCashActAnswers& aAnswers)
{
    TGapQuickChangeDataSet changed;
    const int kind = aSide.Pending;
    aSide.Pending = -1;
    if (kind < 0 || !Shown(aSide.Items[kind], this))
        return changed;
    const int pos = aSide.Bars[kind]->value();
    const auto report = [&](TGQSavingsActDataType aType) { changed.Include(DataKindFor(aType)); };
    switch (kind) {
    case qcsadtContrib: {
        const double value = QuickContribValue(aSide.Contrib, pos);
        if (aAnswers.ContribType() == radmPercentOfPay && FloatDiffers(value, aAnswers.GetContribPercent())) {
            aAnswers.SetContribPercent(value);
            report(qcsadtContrib);
        } else if (aAnswers.ContribType() == radmDollar && FloatDiffers(value, aAnswers.GetContribDollar())) {
            aAnswers.SetContribDollar(value);
            report(qcsadtContrib);
        }
        break;
    }
    case qcsadtAccumROR:
        if (const double v = RateOfReturnScale.Value(pos); FloatDiffers(v, aAnswers.GetAccumROR())) {
            aAnswers.SetAccumROR(v);
            report(qcsadtAccumROR);
        }
        break;
    case qcsadtAnnuityRate:
        if (const double v = AnnuityRateScale.Value(pos); FloatDiffers(v, aAnswers.GetAnnuityRate())) {
            aAnswers.SetAnnuityRate(v);
            report(qcsadtAnnuityRate);
        }
        break;
    case qcsadtRetireROR:
        if (const double v = RateOfReturnScale.Value(pos); FloatDiffers(v, aAnswers.GetPayoutROR())) {
            aAnswers.SetPayoutROR(v);
            report(qcsadtRetireROR);
        }
        break;
    case qcsadtPayoutPercent:
        if (const double v = PayoutPercentScale.Value(pos); FloatDiffers(v, aAnswers.GetPayoutPercent())) {
            aAnswers.SetPayoutPercent(v);
            report(qcsadtPayoutPercent);
        }
        break;
    default: break;
    }
    return changed;
}

bool TframeGAQuickChangeBaseCashAct::Shown(const QWidget* aWidget, const QWidget* aTop)
{
    for (const QWidget* w = aWidget; w && w != aTop; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

int TframeGAQuickChangeBaseCashAct::KindOf(const TCashActBars& aSide, const QSlider* aBar)
{
    for (int k = 0; k < 5; ++k)
        if (aSide.Bars[k] == aBar)
            return k;
    return -1;
}

bool TframeGAQuickChangeBaseCashAct::BarShown(QSlider* aBar) const
{
    return Shown(aBar, this);
}

QString TframeGAQuickChangeBaseCashAct::Caption(QSlider* aBar) const
{
    const int k = KindOf(FMain, aBar);
    return k < 0 ? QString() : FMain.Captions[k]->text();
}

void TframeGAQuickChangeBaseCashAct::UpdateControls()
{
    if (TQuickCashActAnswers* a = Answers()) {
        FMain.Group->setVisible(true);
        LoadBars(FMain, *a);
    } else
        FMain.Group->setVisible(false);
    CheckHeightChanged();
}

void TframeGAQuickChangeBaseCashAct::ApplyChanges()
{
    TQuickCashActAnswers* a = Answers();
    if (!a)
        return;
    const TGapQuickChangeDataSet changed = ApplyBars(FMain, *a);
    if (!changed.IsEmpty())
        DoDataChanged(changed, ActIndex());
}

bool TframeGAQuickChangeBaseCashAct::HintFor(const TCashActBars& aSide, const TQuickCashActAnswers& aAnswers, QSlider* aBar,
                                             QString& aCaption, QString& aText) const
{
    const int kind = KindOf(aSide, aBar);
    if (kind < 0 || !ShowPositionHints())
        return false;
    const int pos = aBar->sliderPosition();
    switch (kind) {
    case qcsadtContrib:
        aCaption = QStringLiteral("Contribution Value");
        if (aAnswers.ContribType() == radmPercentOfPay)
            aText = QStringLiteral("Percent of Income: ") + TrimmedPercent(QuickContribValue(aSide.Contrib, pos), 4);
        else if (aAnswers.ContribType() == radmDollar)
            aText = QStringLiteral("Deposit: %1\rContributions per Year: %2")
                        .arg(TrimmedDollar(QuickContribValue(aSide.Contrib, pos)))
                        .arg(aAnswers.ContribsPerYear());
        else
            return false;
        return true;
    case qcsadtAccumROR:
    case qcsadtRetireROR:
        aCaption = QStringLiteral("Rate of Return");
        aText = QStringLiteral("Rate of Return: ") + TrimmedPercent(RateOfReturnScale.Value(pos), 4);
        return true;
    case qcsadtAnnuityRate:
        aCaption = QStringLiteral("Annuity Rate");
        aText = QStringLiteral("Annuity Rate: ") + TrimmedValue(AnnuityRateScale.Value(pos), 2);
        return true;
    default:
        aCaption = QStringLiteral("Distribution Percent");
        aText = QStringLiteral("Distribution Percent: ") + TrimmedPercent(PayoutPercentScale.Value(pos), 4);
        return true;
    }
}

bool TframeGAQuickChangeBaseCashAct::PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const
{
    auto* self = const_cast<TframeGAQuickChangeBaseCashAct*>(this);
    const TQuickCashActAnswers* a = self->Answers();
    return a && HintFor(FMain, *a, aBar, aCaption, aText);
}

// ---- account defaults

TframeGAQuickChangeDefaultValues::TframeGAQuickChangeDefaultValues(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
    : TframeGAQuickChangeBaseCashAct(aOwner, aData, aCalcs, false), FAnswers(std::make_unique<TDefaultValuesAnswers>(aCalcs))
{
}

TframeGAQuickChangeDefaultValues::~TframeGAQuickChangeDefaultValues() = default;

TframeGAQuickChangeBaseClass TframeGAQuickChangeDefaultValues::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeDefaultValues"), [](TRetireCalcs&) { return QStringLiteral("Act. Default"); },
        [](TRetireCalcs& c) { return c.Settings().UseDefaultAccumROR || c.Settings().UseDefaultPayoutROR(); }, 50,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeDefaultValues(aOwner, aData, aCalcs);
        }};
    return &info;
}

TGapQuickChangeData TframeGAQuickChangeDefaultValues::DataKindFor(TGQSavingsActDataType aType)
{
    switch (aType) {
    case qcsadtAccumROR: return gqcdDefaultAccumValue;
    case qcsadtAnnuityRate:
    case qcsadtRetireROR:
    case qcsadtPayoutPercent: return gqcdDefaultPayoutValue;
    default: UnresolvedKind("TframeGAQuickChangeDefaultValues", aType);
    }
}

// ---- a person's retirement plan

TframeGAQuickChangeClientRetireAct::TframeGAQuickChangeClientRetireAct(QWidget* aOwner, TdmFedPenData* aData,
                                                                       TRetireCalcs& aCalcs, TClientSpouse aCS)
    : TframeGAQuickChangeBaseCashAct(aOwner, aData, aCalcs, true), FCS(aCS)
{
    auto* row = static_cast<QHBoxLayout*>(FRow->layout());
    FicbDBOption = new QComboBox;
    FicbDBOption->setObjectName(QStringLiteral("icbDBOption"));
    FicbDBOption->setFixedWidth(164);
    QLabel* caption = nullptr;
    FliDBOption = new QWidget;
    FliDBOption->setObjectName(QStringLiteral("liDBOption"));
    auto* v = new QVBoxLayout(FliDBOption);
    v->setContentsMargins(2, 0, 2, 0);
    caption = new QLabel(QStringLiteral("Selected Option"));
    caption->setAlignment(Qt::AlignCenter);
    v->addWidget(caption);
    v->addWidget(FicbDBOption);
    row->insertWidget(0, FliDBOption, 0, Qt::AlignBottom);
    connect(FicbDBOption, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdating > 0)
            return;
        FDBOptionChanged = true;
        DataChanged();
    });
    auto* roth = new QGroupBox(QStringLiteral("Roth"));
    roth->setObjectName(QStringLiteral("lgRoth"));
    BuildBars(FRoth, roth, true, QStringLiteral("Distribution"));
    FRoth.PayoutGroup->setObjectName(QStringLiteral("lgRothPayoutOptions"));
    static const char* const rothNames[] = {"liRothContrib", "liRothAccumROR", "liRothAnnuityRate", "liRothPayoutROR",
                                            "liRothPayoutPercent"};
    for (int k = 0; k < 5; ++k)
        FRoth.Items[k]->setObjectName(QLatin1String(rothNames[k]));
    row->insertWidget(2, roth, 0, Qt::AlignBottom);
}

TframeGAQuickChangeClientRetireAct::~TframeGAQuickChangeClientRetireAct() = default;

bool TframeGAQuickChangeClientRetireAct::PlanToolVisible(TRetireCalcs& aCalcs, TClientSpouse aCS)
{
    if (aCS == csSpouse && !aCalcs.HasSpouse())
        return false;
    return aCalcs.Persons(aCS).PensionActType() != pptNone;
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeClientRetireAct::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeClientRetireAct"), [](TRetireCalcs&) { return PlanPersonCaption(csClient); },
        [](TRetireCalcs& c) { return PlanToolVisible(c, csClient); }, 110,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeClientRetireAct(aOwner, aData, aCalcs, csClient);
        }};
    return &info;
}

TframeGAQuickChangeBaseClass TframeGAQuickChangeSpouseRetireAct::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeSpouseRetireAct"), [](TRetireCalcs&) { return PlanPersonCaption(csSpouse); },
        [](TRetireCalcs& c) { return PlanToolVisible(c, csSpouse); }, 210,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeSpouseRetireAct(aOwner, aData, aCalcs);
        }};
    return &info;
}

void TframeGAQuickChangeClientRetireAct::Init()
{
    ++FUpdating;
    FPerson = &RetireCalcs().Persons(FCS);
    FPlanAct = FPerson->PlanAccount();
    FActType = FPerson->PensionActType();
    FDBAct = nullptr;
    FIsFedAct = FHasRothAct = FDBOptionChanged = false;
    FPreTax.reset();
    FRothAnswers.reset();
    FicbDBOption->clear();
    FMain.Group->setTitle(QString());
    bool border = false;
    if (FActType == pptDB && (FDBAct = FPerson->DBAct())) {
        TDBActBaseOptions& options = FDBAct->Options();
        for (int i = 0; i < options.Count(); ++i)
            FicbDBOption->addItem(options.Items(i).Name(), options.Items(i).OptionID());
        FicbDBOption->setCurrentIndex(FicbDBOption->findData(FDBAct->ActiveOptionID()));
        auto* fed = dynamic_cast<TFederalAccount*>(FDBAct);
        if (fed && fed->TSPAct()) {
            FIsFedAct = true;
            FPreTax = std::make_unique<TTSPAnswers>(RetireCalcs(), *fed->TSPAct(), *fed->TSPAct(), *FPerson);
            TTSPRothAccount* roth = fed->TSPRothAct();
            FHasRothAct = roth && roth->Active();
            if (FHasRothAct)
                FRothAnswers = std::make_unique<TTSPAnswers>(RetireCalcs(), *roth, *fed->TSPAct(), *FPerson);
            border = true;
            FMain.Group->setTitle(QStringLiteral("TSP Account"));
            FRoth.Group->setTitle(QStringLiteral("TSP Roth Account"));
        } else
            FPreTax = std::make_unique<TDBPlanAnswers>(RetireCalcs(), *FDBAct);
    } else if (FActType == pptDC) {
        if (TDCAccount* dc = FPerson->DCAct()) {
            FPreTax = std::make_unique<TDCPreTaxAnswers>(RetireCalcs(), *dc, *FPerson);
            FHasRothAct = dc->RothAct().Active();
            if (FHasRothAct) {
                FRothAnswers = std::make_unique<TDCRothAnswers>(RetireCalcs(), *dc, *FPerson);
                border = true;
            }
            FMain.Group->setTitle(FHasRothAct ? QStringLiteral("Pre-Tax Account") : QString());
            FRoth.Group->setTitle(QStringLiteral("Roth Account"));
        }
    }
    SetGroupBorder(FMain.Group, border);
    FRoth.Group->setVisible(FHasRothAct);
    FliDBOption->setVisible(FActType == pptDB && FDBAct);
    --FUpdating;
}

bool TframeGAQuickChangeClientRetireAct::DBOptionShown() const
{
    return !FliDBOption->isHidden();
}

bool TframeGAQuickChangeClientRetireAct::RothShown() const
{
    return !FRoth.Group->isHidden();
}

bool TframeGAQuickChangeClientRetireAct::PlanReplaced() const
{
    return !FPerson || FPerson->PlanAccount() != FPlanAct || FPerson->PensionActType() != FActType;
}

void TframeGAQuickChangeClientRetireAct::UpdateControls()
{
    // The tool outlives a change of plan on the person's page: its answers
    // must not point into the account that went.
    if (PlanReplaced())
        Init();
    if (FDBAct) {
        ++FUpdating;
        FicbDBOption->setCurrentIndex(FicbDBOption->findData(FDBAct->ActiveOptionID()));
        --FUpdating;
    }
    if (FRothAnswers && FHasRothAct)
        LoadBars(FRoth, *FRothAnswers);
    TframeGAQuickChangeBaseCashAct::UpdateControls();
}

void TframeGAQuickChangeClientRetireAct::ApplyChanges()
{
    if (PlanReplaced()) {
        // What was moved belonged to the plan that went.
        Init();
        return;
    }
    TframeGAQuickChangeBaseCashAct::ApplyChanges();
    if (FDBOptionChanged && FDBAct) {
        FDBOptionChanged = false;
        const QVariant id = FicbDBOption->currentData();
        if (id.isValid() && id.toInt() != FDBAct->ActiveOptionID()) {
            FDBAct->SetActiveOptionID(id.toInt());
            DoDataChanged(TGapQuickChangeDataSet{gqcdDBOption}, ActIndex());
        }
    }
    FDBOptionChanged = false;
    if (FRothAnswers && RothShown()) {
        const TGapQuickChangeDataSet changed = ApplyBars(FRoth, *FRothAnswers);
        if (!changed.IsEmpty())
            DoDataChanged(changed, ActIndex());
    }
}

TGapQuickChangeData TframeGAQuickChangeClientRetireAct::DataKindFor(TGQSavingsActDataType aType)
{
    switch (aType) {
    case qcsadtContrib: return gqcdDCContrib;
    case qcsadtAccumROR: return gqcdDCAccumROR;
    case qcsadtAnnuityRate: return gqcdDCAnnuityRate;
    case qcsadtRetireROR: return gqcdDCPayoutROR;
    case qcsadtPayoutPercent: return gqcdDCPayoutPercent;
    }
    UnresolvedKind("TframeGAQuickChangeClientRetireActClient", aType);
}

bool TframeGAQuickChangeClientRetireAct::PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const
{
    if (FRothAnswers && KindOf(FRoth, aBar) >= 0)
        return HintFor(FRoth, *FRothAnswers, aBar, aCaption, aText);
    return TframeGAQuickChangeBaseCashAct::PositionHint(aBar, aCaption, aText);
}

// ---- retirement investments

TframeGAQuickChangeSavingsAct::TframeGAQuickChangeSavingsAct(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)
    : TframeGAQuickChangeBaseCashAct(aOwner, aData, aCalcs, true)
{
    auto* row = static_cast<QHBoxLayout*>(FRow->layout());
    FlgSingleAct = new QWidget;
    FlgSingleAct->setObjectName(QStringLiteral("lgSingleAct"));
    auto* v = new QVBoxLayout(FlgSingleAct);
    v->setContentsMargins(2, 0, 2, 0);
    auto* label = new QLabel(QStringLiteral("Account"));
    FSingleActName = new QLabel;
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    label->setFont(bold);
    FSingleActName->setFont(bold);
    v->addWidget(label);
    v->addWidget(FSingleActName);
    FicbSavingsAct = new QComboBox;
    FicbSavingsAct->setObjectName(QStringLiteral("icbSavingsAct"));
    QLabel* caption = nullptr;
    FliSavingsActs = new QWidget;
    FliSavingsActs->setObjectName(QStringLiteral("liSavingsActs"));
    auto* c = new QVBoxLayout(FliSavingsActs);
    c->setContentsMargins(2, 0, 2, 0);
    caption = new QLabel(QStringLiteral("Account"));
    caption->setAlignment(Qt::AlignCenter);
    c->addWidget(caption);
    c->addWidget(FicbSavingsAct);
    row->insertWidget(0, FlgSingleAct, 0, Qt::AlignBottom);
    row->insertWidget(1, FliSavingsActs, 0, Qt::AlignBottom);
    connect(FicbSavingsAct, &QComboBox::currentIndexChanged, this, [this] {
        if (FActsUpdating > 0)
            return;
        UpdateControls();
    });
}

TframeGAQuickChangeSavingsAct::~TframeGAQuickChangeSavingsAct() = default;

TframeGAQuickChangeBaseClass TframeGAQuickChangeSavingsAct::ClassInfo()
{
    static const TGAQuickChangeToolClass info{
        QStringLiteral("TframeGAQuickChangeSavingsAct"), [](TRetireCalcs&) { return QStringLiteral("Retirement Investments"); },
        [](TRetireCalcs& c) { return c.SavingsActs().Count() > 0; }, 300,
        [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
            return new TframeGAQuickChangeSavingsAct(aOwner, aData, aCalcs);
        }};
    return &info;
}

void TframeGAQuickChangeSavingsAct::Init()
{
    TSavingsActs& acts = RetireCalcs().SavingsActs();
    ++FActsUpdating;
    if (acts.Count() == 0) {
        // The last account went: nothing is listed or named.
        FicbSavingsAct->clear();
        FliSavingsActs->setVisible(false);
        FlgSingleAct->setVisible(false);
        --FActsUpdating;
        SelectAccount();
        return;
    }
    const QVariant previous = FicbSavingsAct->currentData();
    FicbSavingsAct->clear();
    int widest = 0;
    const QFontMetrics fm(FicbSavingsAct->font());
    for (int i = 0; i < acts.Count(); ++i) {
        FicbSavingsAct->addItem(acts[i]->Name(), acts[i]->ActID());
        widest = std::max(widest, fm.horizontalAdvance(acts[i]->Name()));
    }
    const int keep = previous.isValid() ? FicbSavingsAct->findData(previous) : -1;
    FicbSavingsAct->setCurrentIndex(keep >= 0 ? keep : 0);
    FicbSavingsAct->setFixedWidth(std::clamp(widest + 40, 20, 200));
    FliSavingsActs->setVisible(acts.Count() > 1);
    FlgSingleAct->setVisible(acts.Count() == 1);
    FSingleActName->setText(acts.Count() == 1 ? acts[0]->Name() : QString());
    --FActsUpdating;
    SelectAccount();
}

void TframeGAQuickChangeSavingsAct::SelectAccount()
{
    const QVariant id = FicbSavingsAct->currentData();
    TSavingsAct* act = id.isValid() ? RetireCalcs().SavingsActs().ByID(id.toInt()) : nullptr;
    if (act != FAct || !act)
        FAnswers = act ? std::make_unique<TSavingsActAnswers>(RetireCalcs(), *act) : nullptr;
    FAct = act;
}

void TframeGAQuickChangeSavingsAct::ApplyChanges()
{
    // The account is found again by its ID: it may have gone since it was shown.
    SelectAccount();
    TframeGAQuickChangeBaseCashAct::ApplyChanges();
}

void TframeGAQuickChangeSavingsAct::UpdateControls()
{
    // The list may have changed since the last showing.
    TSavingsActs& acts = RetireCalcs().SavingsActs();
    bool listed = FicbSavingsAct->count() == acts.Count();
    for (int i = 0; listed && i < acts.Count(); ++i)
        listed = FicbSavingsAct->itemData(i).toInt() == acts[i]->ActID() && FicbSavingsAct->itemText(i) == acts[i]->Name();
    if (!listed)
        Init();
    SelectAccount();
    TframeGAQuickChangeBaseCashAct::UpdateControls();
}

bool TframeGAQuickChangeSavingsAct::AccountListShown() const
{
    return !FliSavingsActs->isHidden();
}

QString TframeGAQuickChangeSavingsAct::SingleAccountName() const
{
    return FlgSingleAct->isHidden() ? QString() : FSingleActName->text();
}

int TframeGAQuickChangeSavingsAct::ActIndex() const
{
    return FAct ? FAct->ActID() : 0;
}

TGapQuickChangeData TframeGAQuickChangeSavingsAct::DataKindFor(TGQSavingsActDataType aType)
{
    switch (aType) {
    case qcsadtContrib: return gqcdSavingsContrib;
    case qcsadtAccumROR: return gqcdSavingsAccumROR;
    case qcsadtAnnuityRate: return gqcdSavingsPayoutAnnuityRate;
    case qcsadtRetireROR: return gqcdSavingsPayoutROR;
    case qcsadtPayoutPercent: return gqcdSavingsPayoutPercent;
    }
    UnresolvedKind("TframeGAQuickChangeSavingsAct", aType);
}
