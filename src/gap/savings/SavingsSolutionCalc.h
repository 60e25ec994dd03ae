#pragma once

#include <functional>
#include <memory>

// The what-if bars of the Retirement Solutions page, without a window: for
// one comparison kind and one person, each bar is the additional savings
// needed (or the lump sum) after a full recalculation of the analysis with
// one input changed; the input is put back when the comparison ends, also
// when the engine throws. A click on a bar applies that bar's value.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <vector>

class TRetireCalcs;
class TRetirePerson;

// Which kinds the page asks for: the comparison list, or the scenario
// editors kept enabled while the page shows.
enum TValueSetFor { vsfComparison, vsfControls };

// One bar position: one value (no tax method) or a pre-tax and an after-tax one.
struct TSavingsSolutionBar
{
    QString Label;
    QString BottomText;
    // The varied value the click applies; the option's visible index for cvDBOption.
    double MainValue = 0;
    Currency Single;
    Currency PreTax;
    Currency AfterTax;
};

struct TSavingsSolutionChart
{
    TRetireSavingsSolution Kind = cvWaiting;
    bool TwoSeries = false;
    bool Clickable = false;
    QString FootText;
    std::vector<TSavingsSolutionBar> Bars;
};

class TSSScenarios;

class TRetireSolutionsCalc
{
public:
    TRetireSolutionsCalc(TRetireCalcs& aCalcs, bool aAdvanced) : FCalcs(aCalcs), FAdvanced(aAdvanced) {}

    // The kinds offered for the person, in kind order, less those the compliance settings bar.
    TRetireSavingsSolutionSet GetConfigurableControls(TValueSetFor aFilter, TClientSpouse aCS,
                                                      TRetireSavingsSolution aActive = cvWaiting) const;
    bool CanCompareSSStartAges(const TRetirePerson& aPerson) const;
    // The kind itself, or cvWaiting when it does not apply to the person.
    TRetireSavingsSolution ValidComparison(TRetireSavingsSolution aKind, TClientSpouse aCS) const;
    bool TaxMethodInForce() const;

    // The bars of a kind; the analysis is as before afterwards.
    TSavingsSolutionChart Chart(TRetireSavingsSolution aKind, TClientSpouse aCS, bool aPrinting) const;
    // Applies the bar at aPosition; false when nothing changed.
    bool ApplyBar(const TSavingsSolutionChart& aChart, int aPosition, TClientSpouse aCS) const;

    // "<SavingsFreq>", "<SavingsFreq2>" and "<lf>" replaced.
    QString ReplaceSavingsFreq(const QString& aText, bool aLowerCase, bool aPrinting, TClientSpouse aCS) const;

    // One bar's value: the lump sum after aDelay years, else the savings per period after a delay.
    Currency BarValue(bool aLumpSum, double aDelay, TClientSpouse aCS, TRetireTaxSavingsMethod aMethod) const;

    // The client's stored claiming scenarios (the host reads them from the
    // client's database); unset or failing, none are compared.
    std::function<void(TSSScenarios& aScenarios)> OnLoadStoredScenarios;

    static QString RateChangeCaption(bool aGlidePath, double aOffset);
    static QString IncomeLevelCaption(double aValue, double aCurrent);

private:
    void AddBarPair(TSavingsSolutionChart& aChart, const QString& aLabel, double aMainValue, TClientSpouse aCS,
                    double aDelay = 0, bool aLumpSum = false, const QString& aBottom = {}) const;
    void Waiting(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPrinting) const;
    void DBOptions(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    void DCRates(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPayout) const;
    void RetireAges(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    void IncomeLevels(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    void LifeExpectancies(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    void Inflation(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPrinting) const;
    void AddSavingsRates(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aRetire) const;
    void SSStartAges(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    void SSScenarios(TSavingsSolutionChart& aChart) const;
    // Empty without a loader, or when reading fails.
    std::unique_ptr<TSSScenarios> StoredScenarios() const;
    void LumpSums(TSavingsSolutionChart& aChart, TClientSpouse aCS) const;
    bool Clickable(TRetireSavingsSolution aKind, TClientSpouse aCS) const;

    TRetireCalcs& FCalcs;
    bool FAdvanced;
};

// The printed records of a chart's bars: every value the chart shows, with
// the tax method in force the pre-tax and then the after-tax bar of a label.
std::vector<std::pair<QString, double>> SavingsSolutionBarRecords(const TSavingsSolutionChart& aChart);
