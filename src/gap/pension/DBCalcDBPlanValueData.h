#pragma once

// What a defined-benefit pension is worth in money, person by person: the
// payments up to the selected life expectancy and 5 and 10 years beyond it,
// and the balance needed at retirement at 3, 4 and 5 % to pay the same
// months; with the texts the DB Plan Value page and its report show.

#include "foundation/routines/ZQTypes.h"
#include "gap/pension/DBPlanValueMath.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class TPipelineSet;
class TRetireCalcs;
class TRetirePerson;
struct TReportHooks;

struct TDBValueCalcs
{
    QString ShortPlanName;
    QString Title;
    QString RetireDistCaption;
    QString RetireDistDescrip;
    QString ActBalanceNote;
    std::array<QString, 3> RORCaption;
    std::array<QString, 3> LifeExpectCaption;
    std::array<QString, 3> TotalDistCaption;
    // Horizon index times 3 plus rate index.
    std::array<QString, 9> BalanceCaption;
    QString Notes;
    // The figures behind the captions.
    std::array<Currency, 3> TotalDist{};
    std::array<Currency, 9> Balance{};
};

class TdmDBCalcDBPlanValue
{
public:
    static constexpr std::array<double, 3> Rates{3.0, 4.0, 5.0};
    static constexpr std::array<int, 3> ExtraYears{0, 5, 10};

    explicit TdmDBCalcDBPlanValue(TRetireCalcs& aCalcs);

    // Whether the person has a defined-benefit plan whose elected option pays a monthly income.
    static bool CanCalculate(const TRetirePerson& aPerson);
    // The figures and texts of aCS, which becomes the active person.
    void UpdateCalcs(TClientSpouse aCS);
    const TDBValueCalcs& Calcs(TClientSpouse aCS) const { return FCalcs[aCS == csSpouse ? 1 : 0]; }
    const TDBValueCalcs& Active() const { return Calcs(FCSActive); }
    TClientSpouse CSActive() const { return FCSActive; }

    QString ShortPlanName() const { return Active().ShortPlanName; }
    QString Title() const { return Active().Title; }
    QString RetireDistCaption() const { return Active().RetireDistCaption; }
    QString RetireDistDescrip() const { return Active().RetireDistDescrip; }
    QString ActBalanceNote() const { return Active().ActBalanceNote; }
    QString Notes() const { return Active().Notes; }
    QString GetRORCaption(int aIndex) const;
    QString GetLifeExpectCaption(int aIndex) const;
    QString GetTotalDistCaption(int aIndex) const;
    QString GetBalanceCaption(int aHorizon, int aRate) const;

    // Lists the persons who can be calculated and works their figures out.
    void PreparePrint();
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }
    const QList<TClientSpouse>& Persons() const { return FPersons; }

    // The person's display name; the client data module's unless set (tests).
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;

    // The notes of an option, from its survivor percent, guarantee and participant percent.
    static QString OptionNotes(double aSpousePercent, int aGuaranteeCount, bool aHasClientPercent, double aClientPercent);

private:
    QString PersonName(TClientSpouse aCS) const;

    TRetireCalcs& FRC;
    std::array<TDBValueCalcs, 2> FCalcs;
    TClientSpouse FCSActive = csClient;
    QList<TClientSpouse> FPersons;
    TGapPipelineList FPipelines;
};
