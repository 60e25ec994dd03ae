#include "batch/engine/BPReportLayout.h"

#include "batch/engine/LayoutIni.h"

#include <QStringList>

namespace {

// A list of numbers as one comma text; an unreadable entry is left out.
void ExchangeNumbers(TLayoutIni& aIni, const char* aKey, std::vector<double>& aValues)
{
    QStringList parts;
    for (double v : aValues)
        parts << QString::number(v, 'g', 15);
    QString text = parts.join(QLatin1Char(','));
    aIni.String(aKey, text);
    if (!aIni.Loading())
        return;
    std::vector<double> read;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (ok)
            read.push_back(v);
    }
    aValues = std::move(read);
}

} // namespace

TBPReportLayout::TBPReportLayout(int aID, const QString& aName) : ID(aID), Name(aName) {}

void TBPReportLayout::LoadSettings(TMemIniFile& aIni, const QString& aSection, TBPReportDefaultType aDefaultType)
{
    DefaultType = aDefaultType;
    TLayoutIni ini(aIni, aSection, true);
    Exchange(ini);
}

void TBPReportLayout::SaveSettings(TMemIniFile& aIni, const QString& aSection) const
{
    TLayoutIni ini(aIni, aSection, false);
    TBPReportLayout copy(*this);
    copy.Exchange(ini);
}

void TBPReportLayout::Exchange(TLayoutIni& aIni)
{
    aIni.String("Name", Name);
    TLayoutIni pay = aIni.Sub(QStringLiteral("Paycheck"));
    TBPPaycheckOptions& p = Paycheck;
    pay.Bool("ShowCurrentContrib", p.ShowCurrentContrib);
    pay.Bool("ShowMaxContrib", p.ShowMaxContrib);
    pay.Bool("HideZeroValueFields", p.HideZeroValueFields);
    pay.Bool("ShowFICAMedicareOnOneLine", p.ShowFICAMedicareOnOneLine);
    pay.Enum("ContribMethod", p.ContribMethod, ecmPercent);
    ExchangeNumbers(pay, "ContribValues", p.ContribValues);
    pay.Enum("ContribValueType", p.StoredContribValueType, bpcvtOffset);
    pay.Enum("ContribValueAction", p.ContribValueAction, pbcvaRoundUp);
    pay.Bool("HideLowerValuePaychecks", p.HideLowerValuePaychecks);
    pay.Bool("HideContribsAboveQuickMax", p.HideContribsAboveQuickMax);
    pay.Bool("ShowCurrentContribEvenIfAboveQuickMax", p.ShowCurrentContribEvenIfAboveQuickMax);
    pay.Bool("ShowAnnualIncrease", p.ShowAnnualIncrease);
    pay.Float("ImmediateInc", p.ImmediateInc);
    pay.Enum("AutoIncAct", p.AutoIncAct, bpaiaRoth);
    pay.Bool("AutoIncPreTaxActIfNoRoth", p.AutoIncPreTaxActIfNoRoth);
    pay.Bool("RothInclude", p.RothAct.Include);

    TLayoutIni proj = aIni.Sub(QStringLiteral("Projections"));
    TBPProjectionOptions& r = Projections;
    proj.Bool("UseEmployerRaises1", r.UseEmployerRaises1);
    proj.Float("AnnualRaise", r.AnnualRaise);
    proj.Int("RemoveYearsCloseToRetire", r.RemoveYearsCloseToRetire, 0, 50);
    ExchangeNumbers(proj, "Rates", r.Rates);
    ExchangeNumbers(proj, "Years", r.Years);
    proj.Bool("ShowRetireYear", r.ShowRetireYear);
    proj.Bool("ShowRetireYearDetails", r.ShowRetireYearDetails);
    proj.Enum("DisplayMethod", r.DisplayMethod, bprdmChart);
    proj.Enum("AccumType", r.AccumType, artAbridged);
    aIni.Sub(QStringLiteral("CostToWait")).Bool("Include", CostToWait.Include);

    TLayoutIni out = aIni.Sub(QStringLiteral("Payout"));
    out.Enum("LifeExpectMethod", Payout.LifeExpectMethod, bplemSpecifyAge);
    out.Float("LifeExpectYears", Payout.LifeExpectYears);
    out.Float("LifeExpectAge", Payout.LifeExpectAge);
    out.Enum("DisplayMethod", Payout.DisplayMethod, bprdmChart);
    out.Float("InflationRate", Payout.InflationRate);
    ExchangeNumbers(out, "Rates", Payout.Rates);

    TLayoutIni age = aIni.Sub(QStringLiteral("RetireAge"));
    age.Enum("RetireAgeMethod", RetireAge.RetireAgeMethod, bgramCustomAge);
    age.Int("CustomRetireAge", RetireAge.CustomRetireAge, 1, 99);
    age.Bool("SkipRetiredClients", RetireAge.SkipRetiredClients);
    age.Enum("CloseToRetireAction", RetireAge.CloseToRetireAction, bgcraPush1Year);
}
