// Loaded into the started program by a test, this works the windows through
// their object names, as a user would with the mouse, and writes each step
// and every message box it answers to stderr ("zarq-driver: ...").
//
// ZARQ_DRIVER_SCENARIO picks the walk:
// - "delete-exit" (the default): deletes the clients the back-stage
//   "Delete..." command offers, then presses "Exit";
// - "tour": the first start's administrator, the start page and its New
//   Client dialog, each held for ZARQ_DRIVER_PAUSE_MS (3000) after its
//   "sight:" line, so that a screenshot can be taken; then "Exit".
// - "census-import": "Import from File..." of the back-stage "Other" view,
//   the wizard walked page by page with the delimited census or the workbook
//   (".xlsx") named by ZARQ_DRIVER_CENSUS (a field-name row of import field
//   names), the log window read and closed, the client ZARQ_DRIVER_LOAD
//   names (a last name) loaded through "Load..." when it is set; then
//   "Exit". Each page is a sight, held only when ZARQ_DRIVER_PAUSE_MS is set.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

void DriverLog(const QString& aText)
{
    std::fprintf(stderr, "zarq-driver: %s\n", qPrintable(aText));
    std::fflush(stderr);
}

bool DriverIs(const QWidget* aWidget, const char* aClassName)
{
    // Windows without a meta-object of their own carry their class name as object name.
    return aWidget && (QLatin1String(aWidget->metaObject()->className()) == QLatin1String(aClassName) ||
                       aWidget->objectName() == QLatin1String(aClassName));
}

QWidget* DriverTopLevel(const char* aClassName)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && DriverIs(w, aClassName))
            return w;
    return nullptr;
}

// A click as the mouse makes it: after the current event, so that the
// window it opens runs its own loop while the driver goes on.
void DriverClick(QAbstractButton* aButton)
{
    QMetaObject::invokeMethod(aButton, "click", Qt::QueuedConnection);
}

class TProgramDriver : public QObject
{
public:
    TProgramDriver()
        : FTour(qEnvironmentVariable("ZARQ_DRIVER_SCENARIO") == QLatin1String("tour")),
          FCensus(qEnvironmentVariable("ZARQ_DRIVER_SCENARIO") == QLatin1String("census-import")),
          FPauseMs(qEnvironmentVariableIntValue("ZARQ_DRIVER_PAUSE_MS") > 0 ? qEnvironmentVariableIntValue("ZARQ_DRIVER_PAUSE_MS")
                   : FCensus                                             ? 0
                                                                         : 3000)
    {
        connect(&FTick, &QTimer::timeout, this, &TProgramDriver::Tick);
        FTick.start(200);
    }

private:
    enum class TStep { Start, ChooseClients, StartPage, NewClient, Wizard, LoadImported, Loaded, WaitQuiet, Exited };

    void Tick()
    {
        if (!FHold.hasExpired())
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            AnswerBox(*box);
            return;
        }
        switch (FStep) {
        case TStep::Start:
            if (FCensus)
                OpenImport(modal);
            else if (FTour)
                CreateAdministrator(modal);
            else
                StartDelete(modal);
            break;
        case TStep::ChooseClients:
            ChooseClients(modal);
            break;
        case TStep::StartPage:
            OpenNewClient(modal);
            break;
        case TStep::NewClient:
            if (DriverIs(modal, "TfrmNewName")) {
                if (Sight("new-client"))
                    return;
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                FStep = TStep::WaitQuiet;
            }
            break;
        case TStep::Wizard:
            WalkWizard(modal);
            break;
        case TStep::LoadImported:
            LoadImported(modal);
            break;
        case TStep::Loaded:
            // The main window's client header names the client once it is loaded (five seconds at most).
            if (!modal && (ClientHeader() != FHeaderBefore || ++FStuckTicks == 25)) {
                DriverLog(QStringLiteral("loaded: ") + ClientHeader());
                FStuckTicks = 0;
                FStep = TStep::WaitQuiet;
            }
            break;
        case TStep::WaitQuiet:
            WaitQuietThenExit(modal);
            break;
        case TStep::Exited:
            if (modal && modal != FReported) {
                FReported = modal;
                DriverLog(QStringLiteral("after exit: %1 is open").arg(QLatin1String(modal->metaObject()->className())));
            }
            break;
        }
    }

    // True while the sight is held for its screenshot (once per sight).
    bool Sight(const QString& aName)
    {
        if (FSeen.contains(aName))
            return false;
        FSeen << aName;
        DriverLog(QStringLiteral("sight: ") + aName);
        FHold.setRemainingTime(FPauseMs);
        // ZARQ_DRIVER_SHOTS: a folder for a picture of the screen at each sight, once it has been drawn.
        if (const QString shots = qEnvironmentVariable("ZARQ_DRIVER_SHOTS"); !shots.isEmpty()) {
            QString file = aName;
            file.replace(QLatin1Char(' '), QLatin1Char('-'));
            QTimer::singleShot(std::max(300, FPauseMs / 2), this, [shots, file] {
                QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                              shots + QLatin1Char('/') + file.toLower() + QStringLiteral(".png")});
            });
        }
        return FPauseMs > 0;
    }

    void StartDelete(QWidget* aModal)
    {
        QWidget* master = DriverTopLevel("TfrmMaster");
        auto* del = master ? master->findChild<QPushButton*>(QStringLiteral("bvgcClientActions_Delete")) : nullptr;
        if (aModal || !del || !del->isEnabled())
            return;
        DriverLog(QStringLiteral("delete"));
        FStep = TStep::ChooseClients;
        DriverClick(del);
    }

    void ChooseClients(QWidget* aModal)
    {
        if (!DriverIs(aModal, "TfrmDeleteClient"))
            return;
        auto* view = aModal->findChild<QTableView*>(QStringLiteral("dbtblvwClients"));
        auto* ok = aModal->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (!view || !ok || !view->model() || view->model()->rowCount() == 0)
            return;
        view->selectAll();
        if (!ok->isEnabled())
            return;
        DriverLog(QStringLiteral("clients chosen: %1").arg(view->model()->rowCount()));
        FStep = TStep::WaitQuiet;
        DriverClick(ok);
    }

    void OpenImport(QWidget* aModal)
    {
        QWidget* master = DriverTopLevel("TfrmMaster");
        if (aModal || !master)
            return;
        for (QPushButton* b : master->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Import from File...") && b->isEnabled()) {
                DriverLog(QStringLiteral("import from file"));
                FStep = TStep::Wizard;
                DriverClick(b);
                return;
            }
    }

    // One page a tick: the page's controls filled as a user fills them, then Next.
    void WalkWizard(QWidget* aModal)
    {
        if (DriverIs(aModal, "TfrmSMIImportLog")) {
            if (Sight(QStringLiteral("import-log")))
                return;
            if (auto* message = aModal->findChild<QLabel*>(QStringLiteral("lblMessage")))
                DriverLog(QStringLiteral("log: ") + message->text());
            QMetaObject::invokeMethod(aModal, "accept", Qt::QueuedConnection);
            FStep = qEnvironmentVariableIsSet("ZARQ_DRIVER_LOAD") ? TStep::LoadImported : TStep::WaitQuiet;
            return;
        }
        if (!DriverIs(aModal, "TfrmSMIImportEx"))
            return;
        auto* title = aModal->findChild<QLabel*>(QStringLiteral("lblTitle"));
        auto* next = aModal->findChild<QPushButton*>(QStringLiteral("btnNext"));
        if (!title || !next)
            return;
        const QString page = title->text();
        if (Sight(QStringLiteral("wizard ") + page))
            return;
        const auto child = [aModal]<class T>(T*, const char* aName) { return aModal->findChild<T*>(QString::fromLatin1(aName)); };
        if (page == QLatin1String("File Type")) {
            // A workbook by its name, every other census as delimited text.
            const bool book = qEnvironmentVariable("ZARQ_DRIVER_CENSUS").endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
            if (auto* type = child(static_cast<QRadioButton*>(nullptr), book ? "rbSpreadsheet" : "rbText"))
                type->setChecked(true);
        } else if (page == QLatin1String("File Name")) {
            if (auto* edit = child(static_cast<QLineEdit*>(nullptr), "edtFileName"))
                edit->setText(qEnvironmentVariable("ZARQ_DRIVER_CENSUS"));
        } else if (page == QLatin1String("Text File Settings")) {
            if (auto* comma = child(static_cast<QRadioButton*>(nullptr), "rbDelimiter2"))
                comma->setChecked(true);
        } else if (page == QLatin1String("Data Formats")) {
            if (auto* first = child(static_cast<QSpinBox*>(nullptr), "spnFirstRow"))
                first->setValue(2);
            if (auto* names = child(static_cast<QSpinBox*>(nullptr), "spnFieldNameRow"))
                names->setValue(1);
        } else if (page == QLatin1String("Employer File")) {
            if (auto* employers = child(static_cast<QComboBox*>(nullptr), "cmbEmployers");
                employers && employers->currentData().toInt() <= 0 && employers->count() > 0)
                for (int i = 0; i < employers->count(); ++i)
                    if (employers->itemData(i).toInt() > 0) {
                        employers->setCurrentIndex(i);
                        break;
                    }
        } else if (page == QLatin1String("Field Associations")) {
            // Each source column to the import field its heading names.
            if (auto* grid = child(static_cast<QTableWidget*>(nullptr), "grdFieldAssn"))
                // A column per source column after the row captions: its heading
                // above, its field chooser below.
                for (int c = 1; c < grid->columnCount(); ++c) {
                    auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(1, c));
                    // "Field 1 (FirstName)": the heading in brackets.
                    QString heading = grid->item(0, c) ? grid->item(0, c)->text() : QString();
                    if (const qsizetype open = heading.lastIndexOf(QLatin1Char('(')); open >= 0 && heading.endsWith(QLatin1Char(')')))
                        heading = heading.mid(open + 1, heading.size() - open - 2);
                    const int at = combo ? combo->findData(heading) : -1;
                    if (at >= 0 && combo->currentIndex() != at) {
                        combo->setCurrentIndex(at);
                        QMetaObject::invokeMethod(combo, "activated", Qt::DirectConnection, Q_ARG(int, at));
                    }
                }
        } else if (page == QLatin1String("Data Options")) {
            if (auto* perPaycheck = child(static_cast<QRadioButton*>(nullptr), "rbIncomeMethod0"))
                perPaycheck->setChecked(true);
        } else if (page == QLatin1String("Import Action")) {
            // No action is chosen at first: every row added.
            if (auto* all = child(static_cast<QRadioButton*>(nullptr), "rbtnActionAddAll"))
                all->setChecked(true);
        } else if (page == QLatin1String("Finished")) {
            if (auto* import = child(static_cast<QPushButton*>(nullptr), "btnImport"); import && import->isEnabled()) {
                DriverLog(QStringLiteral("import"));
                DriverClick(import);
                FHold.setRemainingTime(500);
            }
            return;
        }
        if (!next->isEnabled()) {
            // Five seconds without Next: the user gives up, cancels and exits.
            if (++FStuckTicks == 25) {
                DriverLog(QStringLiteral("stuck on ") + page);
                if (auto* cancel = child(static_cast<QPushButton*>(nullptr), "btnCancel"))
                    DriverClick(cancel);
                FStep = TStep::WaitQuiet;
            }
            return;
        }
        FStuckTicks = 0;
        DriverLog(QStringLiteral("page: ") + page);
        DriverClick(next);
        FHold.setRemainingTime(300);
    }

    static QString ClientHeader()
    {
        QWidget* master = DriverTopLevel("TfrmMaster");
        auto* header = master ? master->findChild<QLabel*>(QStringLiteral("pbClientsName")) : nullptr;
        return header ? header->text() : QString();
    }

    // An imported client loaded through "Load...": the load window filtered
    // on the last name ZARQ_DRIVER_LOAD names, its first row chosen.
    void LoadImported(QWidget* aModal)
    {
        if (!aModal) {
            QWidget* master = DriverTopLevel("TfrmMaster");
            auto* load = master ? master->findChild<QPushButton*>(QStringLiteral("bvgcClientActions_Load")) : nullptr;
            if (FLoadAsked || !load || !load->isEnabled())
                return;
            FLoadAsked = true;
            DriverLog(QStringLiteral("load"));
            DriverClick(load);
            return;
        }
        if (!DriverIs(aModal, "TfrmLoadClient"))
            return;
        auto* view = aModal->findChild<QAbstractItemView*>(QStringLiteral("tvwClients"));
        auto* last = aModal->findChild<QLineEdit*>(QStringLiteral("edtLastName"));
        auto* ok = aModal->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (!view || !ok || !view->model())
            return;
        const QString name = qEnvironmentVariable("ZARQ_DRIVER_LOAD");
        if (last && last->text() != name) {
            last->setText(name);
            return;
        }
        if (view->model()->rowCount() == 0 || Sight(QStringLiteral("load-client")))
            return;
        view->setCurrentIndex(view->model()->index(0, 0));
        FHeaderBefore = ClientHeader();
        FStuckTicks = 0;
        FStep = TStep::Loaded;
        DriverClick(ok);
    }

    void CreateAdministrator(QWidget* aModal)
    {
        if (!DriverIs(aModal, "TfrmCreateAdministrator"))
            return;
        if (Sight("first-start"))
            return;
        for (QLineEdit* edit : aModal->findChildren<QLineEdit*>())
            if (edit->echoMode() == QLineEdit::Password)
                edit->setText(QStringLiteral("tour secret"));
        if (auto* buttons = aModal->findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                DriverLog(QStringLiteral("administrator"));
                FStep = TStep::StartPage;
                DriverClick(ok);
            }
    }

    void OpenNewClient(QWidget* aModal)
    {
        QWidget* page = DriverTopLevel("TfrmStartupScreen");
        auto* add = page ? page->findChild<QAbstractButton*>(QStringLiteral("btnNewClient")) : nullptr;
        if (aModal || !add || !add->isEnabled())
            return;
        if (Sight("start-page"))
            return;
        FStep = TStep::NewClient;
        DriverClick(add);
    }

    // The work has ended once no window asks anything for a second. A
    // progress window still up means it has not; after ten seconds the user
    // gives up waiting and exits all the same.
    void WaitQuietThenExit(QWidget* aModal)
    {
        if (aModal) {
            FQuietTicks = 0;
            return;
        }
        if (++FQuietTicks < 5 || (DriverTopLevel("TfrmProgressDlg") && FQuietTicks < 50))
            return;
        if (DriverTopLevel("TfrmProgressDlg"))
            DriverLog(QStringLiteral("a progress window is still open"));
        if (QWidget* master = DriverTopLevel("TfrmMaster"))
            if (auto* exit = master->findChild<QPushButton*>(QStringLiteral("btnExit"))) {
                DriverLog(QStringLiteral("exit"));
                FStep = TStep::Exited;
                DriverClick(exit);
            }
    }

    // A question is answered Yes, any other box with its default button.
    void AnswerBox(QMessageBox& aBox)
    {
        if (FAnswered && FAnswered == &aBox)
            return;
        // Each box is a sight of its own, so its title bar can be looked at.
        if (Sight(QStringLiteral("box-%1").arg(qHash(aBox.windowTitle() + aBox.text()))))
            return;
        FAnswered = &aBox;
        DriverLog(QStringLiteral("box: %1").arg(aBox.text().simplified()));
        DriverLog(QStringLiteral("box title: \"%1\", %2 px wide").arg(aBox.windowTitle()).arg(aBox.width()));
        QAbstractButton* button = aBox.button(QMessageBox::Yes);
        if (!button)
            button = aBox.defaultButton();
        if (!button && !aBox.buttons().isEmpty())
            button = aBox.buttons().first();
        if (button)
            DriverClick(button);
    }

    const bool FTour;
    const bool FCensus;
    const int FPauseMs;
    int FStuckTicks = 0;
    bool FLoadAsked = false;
    QString FHeaderBefore;
    QTimer FTick;
    QDeadlineTimer FHold{0};
    TStep FStep = TStep::Start;
    int FQuietTicks = 0;
    QStringList FSeen;
    QPointer<QMessageBox> FAnswered;
    QPointer<QWidget> FReported;
};

} // namespace

class TProgramDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProgramDriver.json")
public:
    QObject* create(const QString& aKey, const QString&) override
    {
        return aKey.compare(QLatin1String("zarqdriver"), Qt::CaseInsensitive) == 0 ? new TProgramDriver : nullptr;
    }
};

#include "ProgramDriver.moc"
