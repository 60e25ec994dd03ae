#include "PrintTestSupport.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/ReportGenerator.h"
#include "ui/report/print/PrintPipelines.h"

#include "../../UiTestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {

[[maybe_unused]] ::testing::Environment* const PrintTestEnv =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_report_print_tests"));

const char* const PrintTestIndex = R"(
[9001]
TypeOfReport=TESTCALC
Category=Overview
ReportName=Retirement Summary
ReportOrder=1
Orientation=0
File=R9001
[9002]
TypeOfReport=TESTCALC
Category=Overview
ReportName=Income Detail
ReportOrder=2
Orientation=1
File=R9002
[9003]
TypeOfReport=TESTCALC
Category=Options
ReportName=Option Single Life
ReportOrder=3
Orientation=1
GroupName=Payout
File=R9003
[9004]
TypeOfReport=TESTCALC
Category=Options
ReportName=Option Joint Life
ReportOrder=4
Orientation=1
GroupName=Payout
File=R9004
[9101]
TypeOfReport=SECONDCALC
Category=Overview
ReportName=Second Overview
ReportOrder=5
Orientation=0
File=R9101
)";

QByteArray PrintTestTemplate(const QString& aFile)
{
    const bool landscape = aFile == QLatin1String("R9002") || aFile == QLatin1String("R9003") || aFile == QLatin1String("R9004");
    return QStringLiteral("report name=%1 caption=\"%1\" orientation=%2\n"
                          "  band title height=1\n"
                          "    label left=0 top=0 width=6 height=0.4 text=\"Report %1\" size=14\n"
                          "    field pipeline=plTest field=Amount left=0 top=0.5 width=3 height=0.3\n"
                          "  end\n"
                          "end\n")
        .arg(aFile, landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
        .toUtf8();
}

} // namespace

QAction* PrintMenuItem(const QMenu* aMenu, const QString& aText)
{
    for (QAction* a : aMenu->actions())
        if (a->text() == aText)
            return a;
    return nullptr;
}

bool PrintHavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QStringList PrintPdfPageTexts(const QString& aPdfFile)
{
    if (!PrintHavePdfToText())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aPdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TTestPrintable::TTestPrintable(QString aReportType, QString aDescription)
    : TfrmZARQPrintable(nullptr), FReportType(std::move(aReportType)), FDescription(std::move(aDescription))
{
}

const TReportTemplatesDB& PrintTestTemplates()
{
    (void)TReportTemplatesDB::BuiltIn();  // makes the built-in resources readable
    static const TReportTemplatesDB db = [] {
        QFile index(QStringLiteral(":/reporttemplates/Reports.ini"));
        index.open(QIODevice::ReadOnly);
        return TReportTemplatesDB(index.readAll() + PrintTestIndex, [](const QString& aFile) {
            if (aFile.startsWith(QLatin1Char('R')))
                return PrintTestTemplate(aFile);
            QFile f(QStringLiteral(":/reporttemplates/") + aFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        });
    }();
    return db;
}

void PrintWindowTest::SetUp()
{
    RegisterSettingsClasses();
    ClearMemoryConfigRegistry();
    ASSERT_TRUE(FCustomDir.isValid());
    CmdLine::SetCommandLine({QStringLiteral("zarq_ui_report_print_tests"),
                             QStringLiteral("/CustomReports:") + FCustomDir.path()});
    Clock::SetFixed(DateTime::EncodeDateTime(2026, 6, 15, 9, 30, 0));
    TMemIniFile defaults;
    Settings().LoadSettings(defaults);
    Settings().DefaultConfigs.Clear();
    Settings().CustomConfigs.Clear();
    Settings().SetSelectedCoverID(0, {});
    Settings().SetSelectedCoverID(1, {});
    WriteCustomReports();
    FCatalogue = std::make_unique<TdmZARQPrint>(PrintTestTemplates());
    FWindow = std::make_unique<TTestPrintable>();
    FPrint = std::make_unique<TfrmZARQPrint>(nullptr, *FCatalogue, PrintDB());
    FPrint->Prompts.Error = [this](const QString& aText, const QString& aCaption) { FErrors.append(aCaption + ": " + aText); };
    FPrint->Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
    // "Office Laser" (the default) takes letter, legal and A4; "Front Desk" letter and A5.
    FPrint->Printers.PrinterNames = [] { return QStringList{QStringLiteral("Office Laser"), QStringLiteral("Front Desk")}; };
    FPrint->Printers.DefaultPrinterName = [] { return QStringLiteral("Office Laser"); };
    FPrint->Printers.PaperSizes = [](const QString& aPrinter) {
        const auto paper = KeyedPaperSize;
        if (aPrinter == QLatin1String("Front Desk"))
            return QList<QPageSize>{paper(QPageSize::Letter), paper(QPageSize::A5)};
        return QList<QPageSize>{paper(QPageSize::Letter), paper(QPageSize::Legal), paper(QPageSize::A4)};
    };
    FPrint->Printers.CurrentPaper = [](const QString&) { return KeyedPaperSize(QPageSize::Letter); };
    FPrint->Printers.DefaultPageLayout = [this] {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, FPageMargins, QPageLayout::Inch);
    };
    FPrint->OnGetClientInfo = [] { return TPrintClientInfo{0, QStringLiteral("Ann Baker"), QStringLiteral("Ann"), QStringLiteral("Baker"), {}}; };
    FPrint->OnGetPipelines = [this](TPipelineSet& aPipelines, TReportHooks&) {
        auto test = std::make_shared<TMemTablePipeline>(QStringLiteral("plTest"));
        test->AddField(QStringLiteral("Amount"));
        test->AppendRow({FAmount});
        aPipelines.Add(std::shared_ptr<const TDataPipeline>(test));
        AddReportHeaderPipelines(aPipelines, [](const QString&, const QString& aField) {
            return aField == QLatin1String("PageDisclaimerHeader") ? QVariant(QStringLiteral("Disclaimer")) : QVariant();
        });
    };
}

void PrintWindowTest::TearDown()
{
    FPrint.reset();
    FWindow.reset();
    FCatalogue.reset();
    Clock::Reset();
    CmdLine::SetCommandLine({QStringLiteral("zarq_ui_report_print_tests")});
}

TReportsSetup& PrintWindowTest::Settings()
{
    return Config().Get<TReportsSetup>();
}

void PrintWindowTest::Request(const QList<TTestPrintable*>& aWindows)
{
    FPrint->Reports().Clear();
    for (TTestPrintable* w : aWindows)
        w->GetReportInfo(FPrint->Reports());
    FPrint->OnGetActivePrintable = [w = aWindows.isEmpty() ? nullptr : aWindows.first()] { return w; };
    FPrint->PrepareDisplay();
}

void PrintWindowTest::WriteCustomReports()
{
    auto write = [this](const QString& aName, const QByteArray& aText) {
        QFile f(FCustomDir.filePath(aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    };
    write(QStringLiteral("TarrowReports.INI"), R"([TESTCALC]
Count=3
[TESTCALC_1]
CATEGORY=Notes
Name=Site Notes
File=SiteNotes.rpt
Required=1
[TESTCALC_2]
CATEGORY=Overview
Name=Site Letter
File=SiteLetter.rpt
Index=1
[TESTCALC_3]
CATEGORY=Overview
Name=Missing Template
File=../Outside.rpt
[Covers]
COUNT=1
[Cover_0]
File=SiteCover.rpt
CoverID=1000001
Orientation=1
)");
    write(QStringLiteral("SiteNotes.rpt"), PrintTestTemplate(QStringLiteral("SiteNotes")));
    write(QStringLiteral("SiteLetter.rpt"), PrintTestTemplate(QStringLiteral("SiteLetter")));
    write(QStringLiteral("SiteCover.rpt"), "report name=SiteCover caption=\"Site Cover\" orientation=landscape toc=no\n"
                                           "  band title height=1\n"
                                           "    label left=0 top=0 width=6 height=0.4 text=\"Site Cover Page\" size=20\n"
                                           "  end\n"
                                           "end\n");
}

QTreeWidgetItem* PrintWindowTest::Row(const QString& aReportID) const
{
    return FPrint->FindNodeByReportID(aReportID);
}

bool PrintWindowTest::Selected(const QString& aReportID) const
{
    return FPrint->IsNodeSelected(Row(aReportID));
}

QStringList PrintWindowTest::Children(QTreeWidgetItem* aRow) const
{
    QStringList ids;
    for (int i = 0; aRow && i < aRow->childCount(); ++i)
        ids.append(aRow->child(i)->data(treReportsReportID, Qt::UserRole).toString());
    return ids;
}
