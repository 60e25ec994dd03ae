#include "reports/ReportCatalogue.h"

#include "foundation/routines/ColorValues.h"

#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/PipelineFieldTable.h"
#include "reports/CustomReports.h"

#include <QFile>

#include <algorithm>
#include <mutex>

namespace {

bool CatalogueFlag(const TMemIniFile& aINI, const QString& aSection, const char* aKey, bool aDefault)
{
    const QString v = aINI.ReadString(aSection, QLatin1String(aKey), QString()).trimmed().toUpper();
    if (v.isEmpty())
        return aDefault;
    return v == QLatin1String("T") || v == QLatin1String("1") || v == QLatin1String("Y");
}

} // namespace

TReportTemplatesDB::TReportTemplatesDB(const QByteArray& aIndex, TReadFile aReadFile) : FReadFile(std::move(aReadFile))
{
    TMemIniFile ini;
    ini.LoadFromBytes(aIndex);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& s : sections) {
        bool ok = false;
        TReportTemplateRow row;
        row.ReportID = s.toInt(&ok);
        if (!ok || row.ReportID <= 0)
            throw EReportTemplateError(QStringLiteral("The report templates index has a row \"%1\" that is no report id").arg(s));
        row.TypeOfReport = ini.ReadString(s, QStringLiteral("TypeOfReport"), QString()).toUpper();
        row.Category = ini.ReadString(s, QStringLiteral("Category"), QString());
        row.ReportName = ini.ReadString(s, QStringLiteral("ReportName"), QString());
        row.ReportOrder = ini.ReadInteger(s, QStringLiteral("ReportOrder"), 0);
        row.Properties = ini.ReadString(s, QStringLiteral("Properties"), QString()).replace(QLatin1Char('|'), QLatin1Char('\n'));
        row.Params = ini.ReadString(s, QStringLiteral("Params"), QString());
        row.Orientation = ini.ReadInteger(s, QStringLiteral("Orientation"), 0);
        row.FixedOrientation = CatalogueFlag(ini, s, "Fixed_Orientation", false);
        row.Visible = CatalogueFlag(ini, s, "Visible", true);
        row.IsParentReport = CatalogueFlag(ini, s, "IsParentReport", false);
        row.ParentReportID = ini.ReadInteger(s, QStringLiteral("ParentReport_ID"), 0);
        row.ClearParentMargins = CatalogueFlag(ini, s, "ClearParentMargins", false);
        row.Standalone = CatalogueFlag(ini, s, "Standalone", false);
        row.GroupName = ini.ReadString(s, QStringLiteral("GroupName"), QString());
        row.RevisedDate = QDate::fromString(ini.ReadString(s, QStringLiteral("RevisedDate"), QString()), Qt::ISODate);
        row.File = ini.ReadString(s, QStringLiteral("File"), QString());
        FRows.append(row);
    }
    std::stable_sort(FRows.begin(), FRows.end(),
                     [](const TReportTemplateRow& a, const TReportTemplateRow& b) { return a.ReportOrder < b.ReportOrder; });
}

const TReportTemplatesDB& TReportTemplatesDB::BuiltIn()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(reporttemplates); });
    static const TReportTemplatesDB db = [] {
        auto read = [](const QString& aFile) {
            QFile f(QStringLiteral(":/reporttemplates/") + aFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        return TReportTemplatesDB(read(QStringLiteral("Reports.ini")), read);
    }();
    return db;
}

const TReportTemplateRow* TReportTemplatesDB::Row(int aReportID) const
{
    const int id = CurrentReportID(aReportID);
    for (const TReportTemplateRow& r : FRows)
        if (r.ReportID == id)
            return &r;
    return nullptr;
}

QString TReportTemplatesDB::TemplateText(int aReportID) const
{
    const TReportTemplateRow* row = Row(aReportID);
    const QByteArray text = row && FReadFile ? FReadFile(row->File) : QByteArray();
    if (!row || text.isEmpty())
        throw Exception(QStringLiteral("Unable to load database report. Report_ID not found [%1, %2]")
                            .arg(aReportID)
                            .arg(row ? 1 : 0));
    return QString::fromUtf8(text);
}

QDate TReportTemplatesDB::LastUpdated() const
{
    QDate last;
    for (const TReportTemplateRow& r : FRows)
        if (r.RevisedDate.isValid() && (!last.isValid() || r.RevisedDate > last))
            last = r.RevisedDate;
    return last;
}

ReportTemplate::TNamedColor ReportSchemeColors(const TReportDef& aScheme)
{
    return [aScheme](const QString& aName) -> QColor {
        const int bgr = aScheme.ColorByName(aName);
        if (bgr < 0)
            return {};
        return QColor(ColorRed(bgr), ColorGreen(bgr), ColorBlue(bgr));
    };
}

TCalculatorReport* TdmZARQPrint::AddRow(TZARQCalculatorReport& aCalcReport, const TReportTemplateRow& aRow,
                                        const QString& aCategory, const QString& aName) const
{
    if (aRow.IsParentReport)
        return nullptr;
    TCalculatorReport& r = aCalcReport.Categories.Add(aCategory).Reports.Add();
    r.SetValues(QString::number(aRow.ReportID), aRow.Properties, aName, aRow.Params,
                aRow.RevisedDate.isValid() ? DateTime::FromQDate(aRow.RevisedDate) : 0, false, aRow.Standalone,
                aRow.GroupName, TZARQReportSource::trsDBReport, aRow.Visible, aRow.ClearParentMargins, false,
                aRow.ParentReportID != 0 ? QString::number(aRow.ParentReportID) : QString(), aRow.FixedOrientation,
                ReportOrientationOf(aRow.Orientation), true);
    return &r;
}

void TdmZARQPrint::LoadDBReports(TZARQCalculatorReport& aCalcReport, const QString& aReportType, bool aAllReports,
                                 bool aDebugMode) const
{
    const QString type = aReportType.toUpper();
    for (const TReportTemplateRow& row : FDB.Rows()) {
        if (row.TypeOfReport != type || row.IsParentReport || (!row.Visible && !aDebugMode))
            continue;
        QString name = row.ReportName;
        if (!aAllReports && aCalcReport.EnableReport &&
            !aCalcReport.EnableReport(aReportType, row.Category, name, row.Properties.split(QLatin1Char('\n'))))
            continue;
        AddRow(aCalcReport, row, row.Category, name);
    }
}

void TdmZARQPrint::LoadCustomDisclaimer(TZARQCalculatorReport& aCalcReport, TReportOrientation aOrientation,
                                        TDisclaimerPageOption aInclusion, bool aFirst) const
{
    if (aInclusion == dpoDoNotShow)
        return;
    const TReportTemplateRow* row =
        FDB.Row(aOrientation == TReportOrientation::poLandscape ? LandscapeDisclaimerID : PortraitDisclaimerID);
    if (!row || row->IsParentReport)
        return;
    for (int i = 0; i < aCalcReport.Categories.Count(); ++i) {
        TZARQReportCategory& cat = aCalcReport.Categories.At(i);
        bool standalone = false;
        for (int k = 0; k < cat.Reports.Count(); ++k)
            standalone = standalone || cat.Reports.At(k).PrintStandalone();
        if (standalone || cat.Reports.Count() == 0)
            continue;
        TCalculatorReport* added = AddRow(aCalcReport, *row, cat.Name, row->ReportName);
        if (!added)
            continue;
        if (aInclusion == dpoRequired)
            added->SetValues(added->ReportID(), added->Properties(), QString(), added->Params(), added->RevisedDate(),
                             true, added->PrintStandalone(), added->RadioGroup(), added->ReportSource(),
                             added->Visible(), added->ClearParentMargins(), added->IsParentReport,
                             added->ParentReportID, added->FixedOrientation, added->Orientation, added->AllowTOC());
        if (aFirst) {
            const TCalculatorReport copy = *added;
            cat.Reports.RemoveByID(copy.ReportID());
            cat.Reports.Insert(0) = copy;
        }
    }
}

QString TdmZARQPrint::LoadDBReport(const QString& aReportID) const
{
    bool ok = false;
    const qlonglong id = aReportID.toLongLong(&ok);
    if (ok && id > 999999) {
        for (const TCustomCoverInfo& c : TZARQCustomReports::GetCustomCovers())
            if (c.CoverID == id) {
                QFile f(c.File);
                if (f.size() > 4 * 1024 * 1024 || !f.open(QIODevice::ReadOnly))
                    return {};
                return QString::fromUtf8(f.readAll());
            }
    }
    if (!ok) {
        // A file report: the template file in the custom reports folder.
        const QString path = TZARQCustomReports::ResolveFile(aReportID);
        QFile f(path);
        if (path.isEmpty() || f.size() > 4 * 1024 * 1024 || !f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("The report template \"%1\" is not in the custom reports folder").arg(aReportID));
        return QString::fromUtf8(f.readAll());
    }
    return FDB.TemplateText(int(id));
}

void TdmZARQPrint::GetCoverPageInfo(TZARQReportIcons& aCoverIcons) const
{
    for (const TReportTemplateRow& row : FDB.Rows())
        if (row.TypeOfReport == QLatin1String(CoverReportType))
            aCoverIcons.Add(QString::number(row.ReportID), nullptr, ReportOrientationOf(row.Orientation));
    for (const TCustomCoverInfo& c : TZARQCustomReports::GetCustomCovers()) {
        const QString id = QString::number(c.CoverID);
        if (!aCoverIcons.GetHasReportID(id))
            aCoverIcons.Add2(id, c.File, QString(), nullptr, c.Orientation);
    }
}

bool TdmZARQPrint::ReportIDExists(const QString& aReportID) const
{
    bool ok = false;
    const int id = aReportID.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(aReportID));
    return FDB.Row(id) != nullptr;
}

TReportDefinition TdmZARQPrint::LoadDefinition(const QString& aReportID, const TReportDef& aScheme) const
{
    return ReportTemplate::Parse(LoadDBReport(aReportID), ReportSchemeColors(aScheme));
}

std::shared_ptr<TDataPipeline> TdmZARQPrint::ReportCoverPipeline() const
{
    const QString title = CoverTitle;
    const QString subTitle = CoverSubTitle;
    const bool showTitle = ShowReportTitleOnCover;
    const bool showClient = ShowClientInfoOnCover;
    TPipelineFieldTable cover(QStringLiteral("plReportCover"));
    cover.Field("CoverTitle", TPipelineFieldType::pftString, [title](int) -> QVariant { return title; })
        .Field("CoverSubTitle", TPipelineFieldType::pftString, [subTitle](int) -> QVariant { return subTitle; })
        .Field("ShowTitle", TPipelineFieldType::pftString, [showTitle](int) -> QVariant { return showTitle; })
        .Field("ShowClientInfo", TPipelineFieldType::pftString, [showClient](int) -> QVariant { return showClient; })
        // A window without a subtitle leaves it out.
        .MayBeEmpty("CoverSubTitle");
    return cover.MakePipeline(1);
}

std::shared_ptr<TDataPipeline> TdmZARQPrint::CalcMethodConfigPipeline() const
{
    TReportPipeline decl{QStringLiteral("plCalcMethodConfig"), {}, 1, {}};
    const QStringList names{QStringLiteral("Taxes"), QStringLiteral("MarginalTaxes"), QStringLiteral("CTW"),
                            QStringLiteral("Exclusion"), QStringLiteral("ROR")};
    for (const QString& n : names)
        decl.Fields.append({n, TPipelineFieldType::pftBoolean});
    const bool all = ShowAllCalcMethods;
    const QStringList used = CalcMethods;
    return std::make_shared<TJITPipeline>(decl, [=](int, const QString& aField) -> QVariant {
        if (!names.contains(aField, Qt::CaseInsensitive))
            return {};
        return all || used.contains(aField, Qt::CaseInsensitive);
    });
}
