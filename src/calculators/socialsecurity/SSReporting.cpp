#include "calculators/socialsecurity/SSReporting.h"

#include "calculators/socialsecurity/SSBaseForm.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSFormat.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSDescriptions.h"

#include "foundation/routines/DateRoutines.h"

#include <QDate>
#include <QLocale>

#include <cmath>

TdmSSReporting::TdmSSReporting(const TBaseSSForms& aPages, TSSCalcsAsync& aCalcs, TSocialSecurityData& aData)
    : FPages(aPages), FCalcs(aCalcs), FData(aData)
{
}

TdmSSReporting::~TdmSSReporting() = default;

int TdmSSReporting::ScenarioCount() const { return static_cast<int>(FScenarios.size()); }

const TSSScenario& TdmSSReporting::Scenario(int aIndex) const { return *FScenarios.at(static_cast<std::size_t>(aIndex)); }

void TdmSSReporting::PreparePrint()
{
    FScenarios.clear();
    FHighest.reset();
    TSSScenarios& saved = FCalcs.SavedScenarios();
    for (int i = 0; i < saved.Count(); ++i)
        FScenarios.push_back(&saved.Items(i));
    const TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
    const TSSGenScenarios& generated = FCalcs.GeneratedScenarios();
    if (s.AlwaysReportHighIncome && generated.HighestIncome() && !saved.FindMatching(*generated.HighestIncome())) {
        FHighest = FCalcs.NewScenario(0, 0);
        FHighest->Assign(*generated.HighestIncome());
        switch (generated.CompareIncomeMethod()) {
        case sscaNone: FHighest->TagName = QStringLiteral("Highest Lifetime Income"); break;
        case sscaTimeValueMoney: FHighest->TagName = QStringLiteral("Highest Present Value"); break;
        case sscaLumpSumInvestment: FHighest->TagName = QStringLiteral("Highest Lump-Sum Investment"); break;
        }
        // An id no stored scenario has, so the printed one never collides.
        int id = 1;
        while (saved.ByID(id))
            ++id;
        FHighest->ID = id;
        FScenarios.insert(FScenarios.begin(), FHighest.get());
    }
    FScenarioDescrip.clear();
    FActionDescrips.clear();
    for (int i = 0; i < ScenarioCount(); ++i) {
        const TSSScenario& sc = *FScenarios[static_cast<std::size_t>(i)];
        if (sc.HasSpouse())
            FScenarioDescrip << QStringLiteral("The client's Social Security income starts at %1  The spouse's income starts at %2")
                                    .arg(PersonStartText(sc, csClient), PersonStartText(sc, csSpouse));
        else
            FScenarioDescrip << QStringLiteral("Social Security income starts at %1").arg(PersonStartText(sc, csClient));
        AddActionSteps(i, sc, csClient);
        if (sc.HasSpouse())
            AddActionSteps(i, sc, csSpouse);
    }
}

QString TdmSSReporting::PersonStartText(const TSSScenario& aScenario, TClientSpouse aCS) const
{
    const TSSPersonScenario& p = aScenario.GetPerson(aCS);
    QString age;
    if (p.Actions().Count() > 0) {
        const double years = CalculateAge(FData.GetPerson(aCS).DOB(), p.Actions().Items(0).Date());
        const int months = static_cast<int>(std::floor(years * 12 + 1e-6));
        age = TSSDescriptionCSSeparate::GetAgeDescription(months / 12, months % 12);
    }
    const TDateTime start = p.IncomeStartDate();
    const QString month = start > 0 ? QLocale(QLocale::English).toString(QDate(DateTime::YearOf(start), DateTime::MonthOf(start), 1),
                                                                         QStringLiteral("MMMM, yyyy"))
                                    : QString();
    QString suffix;
    switch (FData.CalcAnalysis) {
    case sscaTimeValueMoney: suffix = QStringLiteral(" (cash equivalent of %1)").arg(SSFormat::Money0m(p.TimeValueOfMoney)); break;
    case sscaLumpSumInvestment: suffix = QStringLiteral(" (cash investment of %1)").arg(SSFormat::Money0m(p.TimeValueOfMoney)); break;
    case sscaNone: break;
    }
    const QString total = SSFormat::Money0m(p.TotalIncome());
    // The two persons' sentences differ in one word ("for" / "with").
    return QStringLiteral("age %1 (%2) %3 a total distribution of %4%5.")
        .arg(age, month, aCS == csClient ? QStringLiteral("for") : QStringLiteral("with"), total, suffix);
}

void TdmSSReporting::AddActionSteps(int aIndex, const TSSScenario& aScenario, TClientSpouse aCS)
{
    const std::size_t first = FActionDescrips.size();
    int n = 0;
    const TSSActions& actions = aScenario.GetPerson(aCS).Actions();
    for (int i = 0; i < actions.Count(); ++i) {
        const QString text = TSSDescriptionCSSeparate::GetActionDescription(actions.Items(i)).trimmed();
        if (text.isEmpty())
            continue;
        FActionDescrips.push_back({aIndex, aCS, ++n, text, false});
    }
    for (std::size_t i = first; i < FActionDescrips.size(); ++i)
        FActionDescrips[i].OnlyOneInGroup = n < 2;
}

void TdmSSReporting::BeforePrint(const TZARQReportInfoProc&) {}
