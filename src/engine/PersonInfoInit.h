#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDefaultSetup;
class TFBDataSet;

// The values a new PersonInfo row starts with, from the adviser's default
// client values.
class TPersonInfoInit
{
public:
    // Column name and value, in the order written.
    // The plan is the settings' default plan when the plan library holds it.
    static QList<QPair<QString, QVariant>> DefaultValues(const TDefaultSetup& aDefaults, int aDefaultPlanID = 0);
    // Writes the defaults of the settings holder's "Default" object into the
    // current (inserted) row; does not post.
    static void Initialize(TFBDataSet& aDataSet);
};

// Installs the engine's answers to what the client master data module asks of
// it: the defaults of new person rows and the neutral life expectancy.
void InstallMasterEngineServices();
