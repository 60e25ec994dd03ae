#pragma once

#include <functional>

// The description paragraphs of the Retirement Solutions charts with their
// %Name% variables filled in for one person.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"

#include <QString>

class TRetireCalcs;

class TSavingsSolutionTexts
{
public:
    explicit TSavingsSolutionTexts(TRetireCalcs& aCalcs) : FCalcs(aCalcs) {}

    // The kind's paragraph with its variables replaced; <SavingsFreq> and <lf> stay.
    QString Description(TRetireSavingsSolution aKind, TClientSpouse aCS, bool aBelow) const;
    // An unpaired % empties the text; a name of other than letters gives
    // "Invalid Variable: <name>". The scan resumes behind each inserted value,
    // so a % inside a value (a percent) never opens a variable.
    QString ReplaceTextVariables(const QString& aText, TClientSpouse aCS, bool aBelow) const;
    // The value of one variable (no parameters); "Unknown Tag<Name>" for a name not known.
    QString TagValue(const QString& aName, TClientSpouse aCS, bool aBelow) const;

    // The person's pronoun for "GenderHisHer", "GenderHeShe" or "GenderHimHer"
    // (the page answers it from the client's record); unset, the neutral pair.
    std::function<QString(const QString& aTag, TClientSpouse aCS)> Pronoun;

private:
    TRetireCalcs& FCalcs;
};
