// Opens the settings window (on each of its pages) and the small dialogs of
// the framework and saves a screenshot of each, to look at them:
//   xvfb-run -a build/dev/tests/ui/framework/gallery/zarq_ui_gallery <folder>

#include "foundation/model/BadDataMsgs.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/MemIniFile.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/foundation/ZARQExceptMsg.h"
#include "ui/framework/ErrorMsgs.h"
#include "ui/framework/GridExportDialog.h"
#include "ui/framework/GridGroupModel.h"
#include "ui/framework/ZARQGridView.h"
#include "ui/framework/FrameworkRegistration.h"
#include "ui/framework/LoseConfigData.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/CalcForm.h"
#include "foundation/settings/RibbonBarSetup.h"
#include "ui/framework/pages/SetupDefaults.h"
#include "ui/framework/Skins.h"
#include "ui/report/ZARQCancelDialog.h"

#include <QApplication>
#include <QDir>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace {
void GallerySave(QWidget& aWidget, const QString& aFile)
{
    aWidget.show();
    aWidget.raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    aWidget.grab().save(aFile);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool dark = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("dark");
    QDir().mkpath(folder);
    RegisterSettingsClasses();
    RegisterFrameworkSetupForms();
    GetSkinColorMgr().SetSkinName(dark ? QStringLiteral("Office2013DarkGray") : QStringLiteral("Office2013White"));
    GetSkinColorMgr().ApplyToApplication();
    const QString suffix = dark ? QStringLiteral("-dark") : QString();

    {
        // The starting values an adviser sees before saving any.
        TMemIniFile empty;
        Config().Get<TDefaultSetup>(QStringLiteral("Default")).LoadSettings(empty);
    }
    // A few calculator classes so that the ribbon page has buttons to order.
    static std::vector<TCalculateFormClassInfo> calculators;
    for (const char* name : {"Gap Analysis", "Quick Gap", "Paycheck", "Social Security"}) {
        TCalculateFormClassInfo info;
        info.ClassName = QStringLiteral("Tfrm") + QString::fromLatin1(name).remove(QLatin1Char(' '));
        info.Name = QString::fromLatin1(name);
        calculators.push_back(info);
    }
    for (const auto& c : calculators)
        CalcFormClassList().Add(&c);
    Config().Get<TRibbonBarSetup>(QStringLiteral("Ribbonbar")).LoadSettings(*std::make_unique<TMemIniFile>());
    TfrmSetup setup;
    setup.InitialSetup = QStringLiteral("Agent");
    GallerySave(setup, folder + QStringLiteral("/setup-agent%1.png").arg(suffix));
    for (const QString& page : {QStringLiteral("System:Miscellaneous"), QStringLiteral("Printing:Config"), QStringLiteral("Qualified Plans"), QStringLiteral("Default Values"), QStringLiteral("Ribbon")}) {
        setup.SelectSetup(page);
        GallerySave(setup, folder + QStringLiteral("/setup-%1%2.png").arg(QString(page).remove(QLatin1Char(':')).remove(QLatin1Char(' ')), suffix));
    }

    {
        // The whole of the long page at once.
        TfrmSetupDefaults defaults;
        defaults.LoadSettings();
        defaults.resize(620, 1700);
        GallerySave(defaults, folder + QStringLiteral("/page-defaults%1.png").arg(suffix));
    }

    TfrmLoseConfigData lose;
    GallerySave(lose, folder + QStringLiteral("/lose-config-data%1.png").arg(suffix));

    TBadDataMsgs msgs;
    msgs.Add(bdtWarning, QStringLiteral("The retirement age is later than the age at which benefits stop growing."));
    msgs.Add(bdtError, QStringLiteral("The client has no date of birth."));
    TfrmErrorMsgs errors(nullptr, msgs);
    errors.setAttribute(Qt::WA_DeleteOnClose, false);
    GallerySave(errors, folder + QStringLiteral("/error-msgs%1.png").arg(suffix));

    TfrmProgressDlg progress;
    progress.SetTitle(QStringLiteral("Backing Up the Client Database"));
    progress.SetCancelVisible(true);
    progress.show();
    progress.SetStatus(QStringLiteral("Copying client records..."));
    progress.SetProgress(40);
    progress.SetProgress2(70);
    GallerySave(progress, folder + QStringLiteral("/progress%1.png").arg(suffix));

    TfrmZARQExceptMsg except;
    except.setWindowTitle(QStringLiteral("Unable to Open"));
    except.SetExceptionMsg(QStringLiteral("The file could not be opened because another program is using it."));
    GallerySave(except, folder + QStringLiteral("/except-msg%1.png").arg(suffix));

    TppZARQCancelDialog cancel;
    cancel.SetOutputOptions({trooPDF});
    cancel.show();
    cancel.SetStatus(ReportOutput::PassStatus(2, 3, 12, ReportOutput::TReportPageState::Calculating));
    GallerySave(cancel, folder + QStringLiteral("/report-cancel%1.png").arg(suffix));

    // A grouped grid (two levels, sums of pages) and its export dialog.
    QStandardItemModel archives(0, 4);
    archives.setHorizontalHeaderLabels({QStringLiteral("Last Name"), QStringLiteral("Calculator"),
        QStringLiteral("Date Printed"), QStringLiteral("Pages")});
    const char* rows[][3] = {{"Young", "Gap Analysis", "12/1/2026"}, {"Young", "Quick Gap", "12/3/2026"},
        {"Adams", "Gap Analysis", "11/20/2026"}, {"Adams", "Gap Analysis", "12/2/2026"}, {"Moss", "Paycheck", "12/9/2026"}};
    int pages = 4;
    for (const auto& r : rows) {
        auto* count = new QStandardItem;
        count->setData(pages += 3, Qt::EditRole);
        archives.appendRow({new QStandardItem(QString::fromLatin1(r[0])), new QStandardItem(QString::fromLatin1(r[1])),
            new QStandardItem(QString::fromLatin1(r[2])), count});
    }
    TZARQGridView grid;
    grid.SetModel(&archives);
    grid.SetSumColumns({3});
    grid.SetGroupColumns({0, 1});
    grid.View()->collapse(grid.GroupModel().index(1, 0));
    grid.SetFindPanelVisible(true);
    grid.resize(520, 300);
    GallerySave(grid, folder + QStringLiteral("/grid-grouped%1.png").arg(suffix));
    TfrmGridExport exportDialog(QStringLiteral("Archived Reports"), grid);
    exportDialog.SetFormat(TGridExportFormat::CSV);
    GallerySave(exportDialog, folder + QStringLiteral("/grid-export%1.png").arg(suffix));
    return 0;
}
