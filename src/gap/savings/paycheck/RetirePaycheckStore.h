#pragma once

// The paycheck comparison's inputs kept with the client, in the client's Gap
// Analysis settings text: "Paycheck", each person's current and proposed
// section, "Paycheck_Retire". A person's stored paycheck gives the defaults
// until the comparison has saved its own values.

#include "foundation/routines/ZQTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TEmployer;
class TMemIniFile;
class TPaycheck;
class TRetirePaycheckCompareCalc;
struct TPaycheckColumnInputs;

// Where the client's stored paychecks come from.
class IRetirePaycheckSource
{
public:
    virtual ~IRetirePaycheckSource() = default;
    virtual bool HasPaycheckData(TClientSpouse aCS) = 0;
    // The person's main paycheck, with its employer file.
    virtual void LoadPrimaryPaycheck(TClientSpouse aCS, TPaycheck& aPaycheck) = 0;
    // The person's state custom prompt answers as INI text.
    virtual QString StateCustomPromptText(TClientSpouse aCS) = 0;
    // The employer file of an id (the default file for an id without one when
    // the employer settings ask for it); null when none.
    virtual TEmployer* GetEmployer(int aEmployerID) = 0;
    // Id and name of every employer file.
    virtual QList<QPair<int, QString>> EmployerNames() = 0;
    // An employer file was edited elsewhere: read it again.
    virtual void EmployerFileChanged(int aEmployerID) { (void)aEmployerID; }
};

// The filing statuses a column offers: the federal year's, without head of
// household for the pre-2020 form of the years that list it (ids above 809).
QStringList FederalStatusNames(bool aPre2020);
QStringList StateStatusNames(int aEmployerStateTableID);

// The local taxes of a column's employer file as editor inputs: each ticked,
// a prompting tax with the file's value.
void BuildLocalTaxInputs(TRetirePaycheckCompareCalc& aCalc, int aColumn);
// One section per tax, its name encoded, so that no name can add sections.
QString LocalTaxesToText(const TPaycheckColumnInputs& aColumn, bool aRetire);
void LocalTaxesFromText(TPaycheckColumnInputs& aColumn, const QString& aText);

void LoadRetirePaycheckData(TRetirePaycheckCompareCalc& aCalc, IRetirePaycheckSource& aSource, const TMemIniFile& aIF);
void SaveRetirePaycheckData(TRetirePaycheckCompareCalc& aCalc, TMemIniFile& aIF);
