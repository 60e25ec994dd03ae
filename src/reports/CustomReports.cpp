#include "reports/CustomReports.h"

#include "foundation/settings/ReportsSetup.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

TDateTime CustomRptFileDate(const QString& aPath)
{
    return DateTime::FromQDateTime(QFileInfo(aPath).lastModified());
}

void CustomRptTrace(const QString& aText)
{
    Trace::TraceMsg(aText);
}

} // namespace

QString TZARQCustomReports::CustomSupportPath()
{
    return TReportsSetup::CustomSupportPath();
}

QString TZARQCustomReports::INIFileName()
{
    return CustomSupportPath() + QStringLiteral("TarrowReports.INI");
}

QString TZARQCustomReports::INIFileMask()
{
    return CustomSupportPath() + QStringLiteral("TarrowReports*.INI");
}

void TZARQCustomReports::GetCustomReportINIFiles(QStringList& aFileNames, const QString& aPrefix)
{
    const QDir dir(CustomSupportPath());
    if (!dir.exists())
        return;
    const QString pattern = (aPrefix.isEmpty() ? QStringLiteral("TarrowReports") : aPrefix) + QStringLiteral("*.INI");
    if (pattern.contains(QLatin1Char('/')) || pattern.contains(QLatin1Char('\\')))
        return;
    // Names match without regard to case: the files come from Windows sites too.
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable);
    QStringList matching;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QString& n : names)
        if (re.match(n).hasMatch())
            matching.append(n);
    std::sort(matching.begin(), matching.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& n : matching)
        aFileNames.append(dir.filePath(n));
}

QString TZARQCustomReports::ResolveFile(const QString& aName)
{
    const QString name = aName.trimmed();
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return {};
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = QFileInfo(CustomSupportPath()).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    const QFileInfo file(QDir(folder).filePath(relative));
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !file.isFile() || !canonical.startsWith(folder + QLatin1Char('/')))
        return {};
    return canonical;
}

void TZARQCustomReports::LoadCustomReportList(TZARQCalculatorReport& aCatalogue, TCalculatorReport* aCover,
                                              const QString& aCompliancePrefix)
{
    QStringList files;
    GetCustomReportINIFiles(files);
    if (!aCompliancePrefix.isEmpty())
        GetCustomReportINIFiles(files, aCompliancePrefix);
    for (const QString& f : files) {
        TMemIniFile ini;
        try {
            ini.LoadFromFile(f);
        } catch (const Exception& e) {
            CustomRptTrace(QStringLiteral("CustomReport: %1").arg(e.Message()));
            continue;
        }
        LoadReportListFromINIFile(aCatalogue, ini, f, QStringLiteral("*"));
        LoadReportListFromINIFile(aCatalogue, ini, f, aCatalogue.ReportType);
        if (aCover)
            ConfigCoverPageFromINIFile(*aCover, ini);
    }
}

void TZARQCustomReports::LoadReportListFromINIFile(TZARQCalculatorReport& aCatalogue, const TMemIniFile& aINI,
                                                   const QString& aINIFileName, const QString& aSectionName)
{
    const bool all = aSectionName == QLatin1String("*");
    if (all && aINI.ReadBool(aSectionName, QStringLiteral("Exclude_") + aCatalogue.ReportType, false))
        return;
    const int count = std::clamp(aINI.ReadInteger(aSectionName, QStringLiteral("Count"), 0), 0, 10000);
    CustomRptTrace(QStringLiteral("CustomReport: Number of reports for \"%1\": %2").arg(aSectionName).arg(count));
    for (int i = 1; i <= count; ++i) {
        const QString s = QStringLiteral("%1_%2").arg(aSectionName).arg(i);
        const QString remove = aINI.ReadString(s, QStringLiteral("RemoveReport"), QString());
        if (!remove.isEmpty()) {
            aCatalogue.RemoveReportByID(remove);
            continue;
        }
        const QString category = aINI.ReadString(s, QStringLiteral("CATEGORY"), QString());
        const QString replace = aINI.ReadString(s, QStringLiteral("ReplaceReport"), QString());
        QString name = aINI.ReadString(s, QStringLiteral("Name"), QString());
        const QString params = TextRoutines::URLDecodeText(aINI.ReadString(s, QStringLiteral("Params"), QString()));
        const QString properties = TextRoutines::URLDecodeText(aINI.ReadString(s, QStringLiteral("Properties"), QString()));
        const QString file = aINI.ReadString(s, QStringLiteral("File"), QString());
        const int index = aINI.ReadInteger(s, QStringLiteral("Index"), 999);
        const QString path = ResolveFile(file);
        if (path.isEmpty()) {
            CustomRptTrace(QStringLiteral("CustomReport: Custom Report File Not Found: %1").arg(file));
            continue;
        }
        const TDateTime revised = CustomRptFileDate(path);
        auto fill = [&](TCalculatorReport& r) {
            r.SetValues(file, properties, name, params, revised, aINI.ReadBool(s, QStringLiteral("Required"), false),
                        aINI.ReadBool(s, QStringLiteral("Standalone"), false),
                        aINI.ReadString(s, QStringLiteral("GroupName"), QString()), TZARQReportSource::trsFileReport,
                        aINI.ReadBool(s, QStringLiteral("Visible"), true),
                        aINI.ReadBool(s, QStringLiteral("ClearParentMargins"), false),
                        aINI.ReadBool(s, QStringLiteral("IsParentReport"), false),
                        aINI.ReadString(s, QStringLiteral("ParentReport_ID"), QString()),
                        aINI.ReadBool(s, QStringLiteral("FixedOrientation"), true),
                        ReportOrientationOf(aINI.ReadInteger(s, QStringLiteral("Orientation"), 0)),
                        aINI.ReadBool(s, QStringLiteral("AllowTOC"), true));
            r.INIFileName = aINIFileName;
            r.ReportFileName = file;
            r.SectionName = s;
        };
        if (!replace.isEmpty()) {
            if (TCalculatorReport* target = aCatalogue.GetReportByID(replace))
                fill(*target);
            continue;
        }
        if (all) {
            for (int c = 0; c < aCatalogue.Categories.Count(); ++c)
                fill(aCatalogue.Categories.At(c).Reports.Add());
            CustomRptTrace(QStringLiteral("CustomReport: Report added %1: %2").arg(name, file));
            continue;
        }
        if (aCatalogue.EnableReport &&
            !aCatalogue.EnableReport(aCatalogue.ReportType, category, name, properties.split(QLatin1Char('\n'))))  {
            CustomRptTrace(QStringLiteral("CustomReport: Calculator did not permint custom report"));
            continue;
        }
        TZARQReportCategory* cat = aCatalogue.Categories.ByName(category);
        if (!cat) {
            int position = -1;
            const int categories = std::clamp(aINI.ReadInteger(QStringLiteral("CATEGORIES"), QStringLiteral("COUNT"), 0), 0, 10000);
            for (int k = 1; k <= categories; ++k) {
                const QString cs = QStringLiteral("CATEGORY_%1").arg(k);
                if (aINI.ReadString(cs, QStringLiteral("NAME"), QString()).compare(category, Qt::CaseInsensitive) == 0) {
                    position = aINI.ReadInteger(cs, QStringLiteral("Index"), -1);
                    break;
                }
            }
            cat = position < 0 ? &aCatalogue.Categories.Add(category) : &aCatalogue.Categories.Insert(position, category);
        }
        TCalculatorReport& report = cat->Reports.Count() < index ? cat->Reports.Add() : cat->Reports.Insert(std::max(0, index));
        fill(report);
        CustomRptTrace(QStringLiteral("CustomReport: Report added %1: %2").arg(name, file));
    }
}

bool TZARQCustomReports::ConfigCoverPageFromINIFile(TCalculatorReport& aCover, const TMemIniFile& aINI)
{
    const QString section = QStringLiteral("ReplaceCover");
    if (!aINI.SectionExists(section))
        return false;
    const QString file = aINI.ReadString(section, QStringLiteral("FileName"), QString());
    const QString path = ResolveFile(file);
    if (path.isEmpty())
        return false;
    aCover.SetValues(file, QStringLiteral("COVER"), QStringLiteral("Cover Page"), QString(), CustomRptFileDate(path),
                     aINI.ReadBool(section, QStringLiteral("Required"), false), false, QString(),
                     TZARQReportSource::trsFileReport, true, false, false, QString(), true,
                     ReportOrientationOf(aINI.ReadInteger(section, QStringLiteral("Orientation"), 0)), true);
    aCover.ReportFileName = file;
    return true;
}

QList<TCustomCoverInfo> TZARQCustomReports::GetCustomCovers()
{
    QList<TCustomCoverInfo> covers;
    QStringList files;
    GetCustomReportINIFiles(files);
    for (const QString& f : files) {
        TMemIniFile ini;
        try {
            ini.LoadFromFile(f);
        } catch (const Exception&) {
            continue;
        }
        const int count = std::clamp(ini.ReadInteger(QStringLiteral("Covers"), QStringLiteral("COUNT"), 0), 0, 10000);
        for (int i = 0; i < count; ++i) {
            const QString s = QStringLiteral("Cover_%1").arg(i);
            TCustomCoverInfo info;
            info.File = ResolveFile(ini.ReadString(s, QStringLiteral("File"), QString()));
            info.CoverID = ini.ReadInteger(s, QStringLiteral("CoverID"), 0);
            info.Orientation = ReportOrientationOf(ini.ReadInteger(s, QStringLiteral("Orientation"), 0));
            if (info.File.isEmpty() || info.CoverID <= 0)
                continue;
            if (std::none_of(covers.begin(), covers.end(), [&](const TCustomCoverInfo& c) { return c.CoverID == info.CoverID; }))
                covers.append(info);
        }
    }
    return covers;
}
