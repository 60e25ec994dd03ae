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
#include <QPainter>
#include <QPixmap>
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

QString SMIPageHelp(TSMIImportPageType aType)
{
    static const char* const texts[] = {
        "Start from the default values or from import settings stored earlier; the stored settings fill every page. "
        "Right-click the wizard to copy the settings to the clipboard or a file, or to load them from there.",
        "Choose the kind of file the census comes in. A delimited or fixed-width text file gets the text file pages "
        "next; a spreadsheet goes straight to the data formats.",
        "Type or browse to the census file. Keep the file on this computer: a file on a network drive may stall the "
        "import.",
        "Tell how the text is split: the delimiter between fields and the quote around text, or fixed-width columns. "
        "Set the first row of data and the row that holds the field names (0 when there is none).",
        "Tell how dates, numbers and amounts are written in the file: the order of day, month and year, the "
        "separators and the currency symbol. Empty separators take the usual ones.",
        "Choose the employer file whose plans, pay periods and local taxes the imported employees get. Edit opens "
        "the employer file.",
        "Click the ruler between two characters to set a column break, click a break again to remove it. One break "
        "is enough for two columns.",
        "Pick a field for every column that is imported; leave a column as none to skip it. First and last name are "
        "needed before you can go on. A field taken by one column is not offered to the others.",
        "Tell whether the income in the file is per paycheck, per year by the employer's pay periods or per year by a "
        "count of your own, and how the qualified plan percent is written.",
        "Tick a field to give every imported client the value beside it; fields without a column of the file are "
        "offered here.",
        "Choose whether current contributions take part in automatic increases, by how much each year and up to "
        "which percent.",
        "Look over the rows as they will be imported. Go back to change a setting if anything looks wrong.",
        "Put the imported clients in a group to find them later: choose a group or type a new name of two characters "
        "or more.",
        "Choose whether rows are always added, added only when no client matches, or update matching clients, and "
        "how a match is found: by Social Security number, by name or by employer.",
        "Untick the fields that must keep their value in clients that already exist. New clients get every imported "
        "field.",
        "Save the settings under a name for the next import if you wish, then press Import Database. The log of the "
        "import opens when it is done."};
    return QLatin1String(texts[aType]);
}

QPixmap SMIPicture(TSMIPicture aKind, int aSize)
{
    QPixmap pm(aSize, aSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = aSize / 16.0;
    if (aKind == TSMIPicture::DatabaseImport) {
        // A cylinder with an arrow pointing into it.
        const QRectF body(3 * u, 6 * u, 10 * u, 8 * u);
        p.setPen(QPen(QColor(40, 70, 120), u * 0.6));
        p.setBrush(QColor(90, 140, 210));
        p.drawRect(body);
        p.drawEllipse(QRectF(3 * u, 12.5 * u, 10 * u, 3 * u));
        p.setBrush(QColor(150, 190, 240));
        p.drawEllipse(QRectF(3 * u, 4.5 * u, 10 * u, 3 * u));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 60));
        p.drawRect(QRectF(7 * u, 0.5 * u, 2 * u, 4 * u));
        const QPointF head[] = {{5 * u, 4 * u}, {11 * u, 4 * u}, {8 * u, 7 * u}};
        p.drawPolygon(head, 3);
        return pm;
    }
    // A flag on a pole: green to start, chequered at the finish.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(2 * u, 1 * u, 0.8 * u, 14 * u));
    const QRectF cloth(2.8 * u, 1.5 * u, 11 * u, 7 * u);
    if (aKind == TSMIPicture::StartFlag) {
        p.setBrush(QColor(40, 160, 70));
        p.drawRect(cloth);
        return pm;
    }
    p.setBrush(Qt::white);
    p.drawRect(cloth);
    p.setBrush(Qt::black);
    const int cols = 6;
    const int rows = 4;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if ((r + c) % 2 == 0)
                p.drawRect(QRectF(cloth.left() + c * cloth.width() / cols, cloth.top() + r * cloth.height() / rows,
                                  cloth.width() / cols, cloth.height() / rows));
    p.setPen(QPen(Qt::black, u * 0.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cloth);
    return pm;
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
