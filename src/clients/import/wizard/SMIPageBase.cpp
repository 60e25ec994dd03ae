#include "clients/import/wizard/SMIPageBase.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportLoader.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/ImportText.h"
#include "clients/import/SMIProgress.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/Employer.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

QString SMIPageTitle(TSMIImportPageType aType)
{
    static const char* const titles[] = {"Welcome", "File Type", "File Name", "Text File Settings", "Data Formats",
                                         "Employer File", "Column Settings", "Field Associations", "Data Options",
                                         "Default Values", "Auto Increase", "Preview Data", "Group Name",
                                         "Import Action", "Data Merge Options", "Finished"};
    return QLatin1String(titles[aType]);
}

QString SMIPageDescrip(TSMIImportPageType aType)
{
    static const char* const texts[] = {
        "This tool will allow you to import data from various formats into ZARQ.",
        "This wizard allows you to specify details on how you would like to import data. Please select the format of "
        "the data you would like to import.",
        "Enter or select the file that contains the data you would like to import.",
        "Define additional options for data file.",
        "Configure information about the data file that will be imported.",
        "Select the employer file to associate with the imported data.",
        "Configure where the breaks go in the data file to be imported.",
        "Associate the fields from the imported file (shown in the columns below) with the ZARQ field names.",
        "Configure the income to a per-paycheck income value, state withholding table and convert the qualified plan "
        "percent value",
        "Default values for unassigned fields may be entered here.",
        "Allows for configuring current contributions being subject to future auto-increases.",
        "Below is the data that is about to be imported into ZARQ. Preview the data and be sure that it is correct. "
        "After confirming that the data is correct, press the \"Next\" button.",
        "Associate the set of clients files to imported in a group for later processing of the data.",
        "Configure how the set of client data is to be imported.",
        "Select which fields are updated when records are merged with existing data.",
        "Click on the \"Import Data\" button to finish."};
    return QLatin1String(texts[aType]);
}

TframeSMIBasePage::TframeSMIBasePage(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : QWidget(aOwner), FSettings(aSettings), FdmImportZARQData(aImportData), FLayout(new QVBoxLayout(this))
{
    FFields = std::make_unique<TImportFieldAvailability>(aSettings, aImportData.ImportData(), [](int aPlanID) {
        const auto plan = LoadCustomDCPlan(aPlanID);
        return plan && plan->HasRothAct();
    });
}

TframeSMIBasePage::~TframeSMIBasePage() = default;

void TframeSMIBasePage::DoDataChanged()
{
    if (FLoading == 0 && OnDataChanged)
        OnDataChanged();
}

bool TframeSMIBasePage::DoSaveSettingsToDB(const QString& aName, bool aOverwrite)
{
    return OnSaveSettingsToDB && OnSaveSettingsToDB(aName, aOverwrite);
}

bool TframeSMIBasePage::HasAdditionalAccountFields() const { return Fields().HasAdditionalAccountFields(); }

QFormLayout* TframeSMIBasePage::AddGroup(const QString& aTitle)
{
    auto* box = new QGroupBox(aTitle, this);
    auto* form = new QFormLayout(box);
    FLayout->addWidget(box);
    return form;
}

QStringList TframeSMIBasePage::ReadTextFileSample(int aMaxLines, QString* aError) const
{
    try {
        TImportLimits limits;
        const QString text = DecodeCharacterSet(ReadImportFile(FSettings.FileName, limits),
                                                FSettings.TextFileSettings().CharacterSet);
        QStringList lines = SplitImportLines(text, FSettings.TextFileSettings().RecordSeparator(), limits);
        return lines.mid(0, aMaxLines);
    } catch (const Exception& e) {
        if (aError)
            *aError = e.Message();
        return {};
    }
}

bool TframeSMIBasePage::LoadImportData(QString& aError)
{
    FdmImportZARQData.UpdateLocalTaxFields(FSettings.EmployerID);
    TImportLoader loader(FSettings, FdmImportZARQData.ImportData(), Fields(), FSettings.Employer().PayPerYear());
    return LoadImportDataWithProgress(this, loader, aError);
}
