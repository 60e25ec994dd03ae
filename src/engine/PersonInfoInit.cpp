#include "engine/PersonInfoInit.h"

#include "database/master/MasterServices.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "platform/firebird/FBDataSet.h"


QList<QPair<QString, QVariant>> TPersonInfoInit::DefaultValues(const TDefaultSetup& aDefaults)
{
    QList<QPair<QString, QVariant>> values;
    // "Use no date of birth" leaves the date for the adviser to enter.
    if (!aDefaults.UseNullDOB)
        values.append({QStringLiteral("DOB"), aDefaults.DOB});
    values.append({QStringLiteral("RetireAge"), aDefaults.RetireAge});
    if (aDefaults.RetireMonth >= 1 && aDefaults.RetireMonth <= 12)
        values.append({QStringLiteral("RetireMonth"), int(aDefaults.RetireMonth)});
    values.append({QStringLiteral("Gender_Id"), int(aDefaults.Gender)});
    values.append({QStringLiteral("Raises"), aDefaults.Raises});
    values.append({QStringLiteral("PercentOfIncome"), aDefaults.PercentOfIncome});
    return values;
}

void TPersonInfoInit::Initialize(TFBDataSet& aDataSet)
{
    for (const auto& [column, value] : DefaultValues(Config().Get<TDefaultSetup>())) {
        TFBField& field = aDataSet.FieldByName(column);
        if (column == QLatin1String("DOB"))
            field.SetAsDateTime(value.toDouble());
        else
            field.SetAsVariant(value);
    }
}

void InstallMasterEngineServices()
{
    TMasterServices& services = MasterServices();
    services.InitializePerson = &TPersonInfoInit::Initialize;
    services.NeutralLifeExpectancy = [](double aAge) {
        // The tables are read at the first question, not at start-up.
        static const TLifeExpectancyValues values;
        return values.GetLifeExpectancy(aAge, gtNeutral);
    };
}
