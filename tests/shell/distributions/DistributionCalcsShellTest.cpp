// The MAC, RMD and 72(t) windows as the adviser reaches them: the ribbon
// buttons on a loaded client, the worked cases typed in, printed through the
// print window to PDF, and read back after closing and reopening.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../../calculators/common/TypeDateKeys.h"
#include "calculators/contribution_limit/MEADataModule.h"
#include "calculators/contribution_limit/MEAForms.h"
#include "calculators/rmd/RMDCalculatorForm.h"
#include "clients/NewName.h"
#include "calculators/seventy_two_t/Seventy2tForm.h"
#include "calculators/contribution_limit/MEAInputs.h"
#include "gap/quickgap/CalcEmploymentHistory.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "model/tax/rmd/RMDAccount.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"
#include "platform/firebird/FBDataSet.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

template <class T>
T* DistFind(QWidget* aWindow, const char* aName)
{
    return aWindow->findChild<T*>(QString::fromLatin1(aName));
}

// The new-client dialog answered with Jane Doe and no spouse.
void AnswerNewClientWithoutSpouse(TfrmMaster& aMaster)
{
    aMaster.Clients()->ShowModal = [](QDialog& aDialog) {
        auto& d = dynamic_cast<TfrmNewName&>(aDialog);
        d.FirstNameEdit()->setText(QStringLiteral("Jane"));
        d.LastNameEdit()->setText(QStringLiteral("Doe"));
        d.SpouseCheck()->setChecked(false);
        d.accept();
        return d.result();
    };
}

void DistType(QWidget* aWindow, const char* aEditor, double aValue)
{
    auto* e = DistFind<QDoubleSpinBox>(aWindow, aEditor);
    ASSERT_NE(e, nullptr) << aEditor;
    e->setValue(aValue);
    emit e->editingFinished();
}

void DistDate(QWidget* aWindow, const char* aEditor, QDate aDate)
{
    auto* e = DistFind<QDateEdit>(aWindow, aEditor);
    ASSERT_NE(e, nullptr) << aEditor;
    e->setDate(aDate);
    emit e->editingFinished();
}

// The client person's date of birth as another session reads it: only what
// was committed; null without one.
QDate DistStoredDOB(int aClientID)
{
    TDBAccess other;
    other.SetConnectParams(DBAccess().ConnectParams());
    other.Connect();
    auto tx = other.CreateTransaction(true);
    TFBStatement q(*tx, "select DOB from PERSONINFO where CLIENT_ID = :c and PERSON_TYPE_ID = 0");
    q.ParamByName(QStringLiteral("c")).SetInteger(aClientID);
    q.Open();
    const QDate dob = q.Eof() || q.Field(0).IsNull() ? QDate() : DateTime::ToQDate(q.Field(0).AsDateTime());
    q.Close();
    tx->Commit();
    return dob;
}

// Prints the reports of the active window to PDF and answers their text.
QString DistPrint(TfrmMaster& aMaster, std::initializer_list<const char*> aIDs, const QString& aKeepAs)
{
    // A window offers printing once it has shown.
    TCalculateForm* active = aMaster.CalculatorList(false).empty() ? nullptr : aMaster.CalculatorList(false).back();
    ShellSpin(3000, [&] { return active && active->PrintAvailable(); });
    // From the File view, as an adviser prints.
    TfrmZARQPrint* print = ShellOpenPrintTab(aMaster);
    EXPECT_NE(print, nullptr);
    if (!print)
        return {};
    for (const char* id : aIDs) {
        auto* node = print->FindNodeByReportID(QString::fromLatin1(id));
        EXPECT_NE(node, nullptr) << id;
        if (node && !print->IsNodeSelected(node))
            print->ClickRow(node);
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    print->Prompts.SavePDFFileName = [&pdf](const QString&, const QString&) { return pdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    QTest::mouseClick(print->PrintButton(), Qt::LeftButton);
    QStringList texts;
    EXPECT_TRUE(print->HasArchive());
    if (print->HasArchive())
        for (const TArchivePage& page : print->Archive().Pages)
            texts << page.Texts();
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QFile::exists(pdf)) {
        QFile::remove(dir + QLatin1Char('/') + aKeepAs);
        QFile::copy(pdf, dir + QLatin1Char('/') + aKeepAs);
    }
    aMaster.ShowBackstage(false);
    ShellSpin(200);
    return texts.join(QLatin1Char('\n')).simplified();
}

void DistShot(TfrmMaster& aMaster, const QString& aName)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    ShellSpin(300);
    aMaster.grab().save(dir + QLatin1Char('/') + aName);
}

// The distribution calculators' messages, dialogs and questions answered
// while a walk runs, and handed back after it.
class TQuietDistHooks
{
public:
    TQuietDistHooks() : FQuestion(TfrmChildMEA::QuestionHook())
    {
        TfrmChild72t::MessageHook() = [](const QString&, const QString&) {};
        TfrmChildMEA::MessageHook() = [](const QString&) {};
        TfrmChildMEA::DialogHook() = [](QDialog&) { return int(QDialog::Rejected); };
        TfrmChildMEA::QuestionHook() = [](const QString&) { return false; };
    }
    ~TQuietDistHooks()
    {
        TfrmChild72t::MessageHook() = nullptr;
        TfrmChildMEA::MessageHook() = nullptr;
        TfrmChildMEA::DialogHook() = nullptr;
        TfrmChildMEA::QuestionHook() = FQuestion;
    }
    TQuietDistHooks(const TQuietDistHooks&) = delete;
    TQuietDistHooks& operator=(const TQuietDistHooks&) = delete;

private:
    TfrmChildMEA::TQuestionHook FQuestion;
};

} // namespace

TEST(DistributionCalcsShellTest, RibbonOpensTheThreeWindowsTheyCalculatePrintAndKeepTheirInputs)
{
    ShellForgetLogin();
    const TQuietDistHooks quiet;
    const QString path = ShellClientDBWithAdministrator(QStringLiteral("distributions/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1500, 950);
    master->show();
    ShellSpin(5000, [&] { return master->AfterShowDone(); });
    ASSERT_TRUE(master->AfterShowDone());
    ShellSpin(300);
    ASSERT_GT(dmMaster().ClientID(), 0);
    master->ShowBackstage(false);

    // 72(t): born 1971-06-15, 500,000 at 5 %.
    QAction* open72t = master->Action("calc_TfrmChild72t");
    ASSERT_NE(open72t, nullptr);
    open72t->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* w72 = dynamic_cast<TfrmChild72t*>(master->CalculatorList(false).front());
    ASSERT_NE(w72, nullptr);
    DistDate(w72, "edtDOB", QDate(1971, 6, 15));
    DistType(w72, "edtIntRate", 5);
    DistType(w72, "edtActValue", 500000);
    w72->UpdateDisplay();
    EXPECT_EQ(DistFind<QLabel>(w72, "lblAmortize")->text(), QStringLiteral("$31,806.70"));
    EXPECT_EQ(DistFind<QLabel>(w72, "lblAnnuitize")->text(), QStringLiteral("$32,391.35"));
    DistShot(*master, QStringLiteral("shell-72t.png"));
    const QString text72 = DistPrint(*master, {"1152"}, QStringLiteral("shell-72t.pdf"));
    for (const char* expected : {"72(t) Distribution Analysis", "31,806.70", "15,822.78", "120% of the federal mid-term rate"})
        EXPECT_TRUE(text72.contains(QString::fromUtf8(expected))) << expected;

    // RMD: the owner turning 75 this year with 500,000, no beneficiary.
    QAction* openRMD = master->Action("calc_TfrmRMDCalculator");
    ASSERT_NE(openRMD, nullptr);
    openRMD->trigger();
    auto* rmd = dynamic_cast<TfrmRMDCalculator*>(master->CalculatorList(false).back());
    ASSERT_NE(rmd, nullptr);
    const int year = QDate::currentDate().year();
    DistDate(rmd, "edtDOB", QDate(year - 75, 3, 10));
    DistFind<QCheckBox>(rmd, "chkHasBene")->setChecked(false);
    DistType(rmd, "edtActValue", 500000);
    EXPECT_EQ(rmd->Account().GetYear(0).StdRMD.RMD, Currency(20325.20));
    EXPECT_EQ(DistFind<QLabel>(rmd, "lblRMDValue")->text(), QStringLiteral("$20,325"));
    DistShot(*master, QStringLiteral("shell-rmd.png"));
    const QString textRMD = DistPrint(*master, {"1300", "1301"}, QStringLiteral("shell-rmd.pdf"));
    for (const char* expected : {"Required Minimum Distribution", "20,325", "24.6", "RMD Hypothetical Cash Flow Analysis"})
        EXPECT_TRUE(textRMD.contains(QString::fromUtf8(expected))) << expected;

    // MAC: the 2024 worked case.
    QAction* openMAC = master->Action("calc_TfrmChildMEA");
    ASSERT_NE(openMAC, nullptr);
    openMAC->trigger();
    auto* mac = dynamic_cast<TfrmChildMEA*>(master->CalculatorList(false).back());
    ASSERT_NE(mac, nullptr);
    auto* macYear = DistFind<QSpinBox>(mac, "edtMEAYear");
    macYear->setValue(2024);
    emit macYear->editingFinished();
    DistDate(mac, "edtDOB", QDate(1972, 6, 1));
    DistType(mac, "edtGrossIncome", 80000);
    DistType(mac, "edtYOS", 16);
    DistType(mac, "edtPrior403b", 40000);
    DistFind<QCheckBox>(mac, "chkNonProfit")->setChecked(true);
    DistFind<QCheckBox>(mac, "chkAllow15Year")->setChecked(true);
    ASSERT_TRUE(mac->CalculateMEA());
    EXPECT_DOUBLE_EQ(mac->DataModule().Sheets().Four03b_MAC, 33500);
    DistShot(*master, QStringLiteral("shell-mac.png"));
    const QString textMAC = DistPrint(*master, {"1189", "1190", "1411"}, QStringLiteral("shell-mac.pdf"));
    for (const char* expected : {"2024 Maximum Allowable Contribution", "33,500", "26,000", "MAC Input Data"})
        EXPECT_TRUE(textMAC.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Years of service from the client's employment periods, in the periods editor.
    DistFind<QCheckBox>(mac, "chkCalcYOS")->setChecked(true);
    DistFind<QTabWidget>(mac, "pcMEA")->setCurrentIndex(1);
    DistDate(mac, "edtDOE", QDate(2008, 1, 1));
    DistShot(*master, QStringLiteral("shell-mac-service.png"));
    TfrmChildMEA::DialogHook() = [](QDialog& aDialog) {
        auto* editor = dynamic_cast<TfrmCalcYears*>(&aDialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        ShellSpin(300);
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
            editor->grab().save(dir + QStringLiteral("/shell-mac-periods.png"));
        editor->OKButton()->click();
        return editor->result();
    };
    EXPECT_TRUE(mac->EditYearsOfService());
    TfrmChildMEA::DialogHook() = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_GT(mac->Input().EndOfYearYOS(), 0);

    // The employer matches half of the 6,000 deferral, up to 6 % of pay (4,800).
    DistFind<QTabWidget>(mac, "pcMEA")->setCurrentIndex(3);
    DistFind<QRadioButton>(mac, "rbER403bMatchYes")->click();
    DistType(mac, "edtER403bFirst", 50);
    DistType(mac, "edtER403bSecond", 6);
    DistType(mac, "edtEE403bDollar", 6000);
    EXPECT_EQ(mac->Input().ERThisYear403b(), Currency(3000));
    DistShot(*master, QStringLiteral("shell-mac-employer.png"));

    // 50,000 more from the employer outside the plan: 69,000 less 3,000 and
    // 50,000 leaves 16,000 of the 2024 415(c) limit, plus the 7,500 catch-up.
    DistFind<QTabWidget>(mac, "pcMEA")->setCurrentIndex(2);
    DistFind<QRadioButton>(mac, "rbERContributesYes")->click();
    DistType(mac, "edtERContributesAmount", 50000);
    ASSERT_TRUE(mac->CalculateMEA());
    EXPECT_DOUBLE_EQ(mac->DataModule().Sheets().Four03b_MAC, 23500);
    DistShot(*master, QStringLiteral("shell-mac-402g7.png"));
    const QString textFringe = DistPrint(*master, {"1189", "1411"}, QStringLiteral("shell-mac-employer.pdf"));
    for (const char* expected : {"23,500", "16,000", "Employer Will Contribute to the 403(b) this Year",
                                 "Amount the Employer will Contribute this Year", "50,000"})
        EXPECT_TRUE(textFringe.contains(QString::fromUtf8(expected))) << expected;

    // Closed (the main window saves) and opened again: the inputs come back.
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(300);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    open72t->trigger();
    auto* w72again = dynamic_cast<TfrmChild72t*>(master->CalculatorList(false).back());
    ASSERT_NE(w72again, nullptr);
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(w72again, "edtActValue")->value(), 500000);
    // The birth date is the client's own, so the MAC window's last entry shows here.
    EXPECT_EQ(DistFind<QDateEdit>(w72again, "edtDOB")->date(), QDate(1972, 6, 1));
    openRMD->trigger();
    auto* rmdAgain = dynamic_cast<TfrmRMDCalculator*>(master->CalculatorList(false).back());
    ASSERT_NE(rmdAgain, nullptr);
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(rmdAgain, "edtActValue")->value(), 500000);
    openMAC->trigger();
    auto* macAgain = dynamic_cast<TfrmChildMEA*>(master->CalculatorList(false).back());
    ASSERT_NE(macAgain, nullptr);
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(macAgain, "edtPrior403b")->value(), 40000);
    EXPECT_TRUE(DistFind<QRadioButton>(macAgain, "rbER403bMatchYes")->isChecked());
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(macAgain, "edtER403bFirst")->value(), 50);
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(macAgain, "edtGrossIncome")->value(), 80000);
    EXPECT_TRUE(DistFind<QRadioButton>(macAgain, "rbERContributesYes")->isChecked());
    EXPECT_DOUBLE_EQ(DistFind<QDoubleSpinBox>(macAgain, "edtERContributesAmount")->value(), 50000);
    master.reset();
}

// A client made with the new-client dialog without a spouse, with and
// without a birth date entered: every calculator of the ribbon opens on it
// without an error, the missing dates read as no date.
TEST(DistributionCalcsShellTest, ANewClientWithoutSpouseOpensEveryCalculator)
{
    ShellForgetLogin();
    TfrmChild72t::MessageHook() = [](const QString&, const QString&) {};
    TfrmChildMEA::MessageHook() = [](const QString&) {};
    TfrmChildMEA::DialogHook() = [](QDialog&) { return int(QDialog::Rejected); };
    ShellClientDBWithAdministrator(QStringLiteral("distributions/SingleClient.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    AnswerNewClientWithoutSpouse(*master);
    const struct
    {
        const char* Case;
        QDate DOB; // null: none entered
        QDate ShownBenesDOB;
    } cases[] = {{"no birth date", QDate(), QDate(1980, 1, 1)}, {"born 1951", QDate(1951, 3, 10), QDate(1980, 1, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ASSERT_TRUE(master->Clients()->NewEditClient(false));
        ASSERT_FALSE(dmMaster().HasSpouse());
        if (c.DOB.isValid()) {
            TFBDataSet& person = dmMaster().GetCSDataset(csClient);
            person.Edit();
            person.FieldByName(QStringLiteral("DOB")).SetAsDateTime(DateTime::FromQDate(c.DOB));
            person.Post();
        }
        ShellSpin(100);
        int opened = 0;
        // The RMD window first: other windows store a birth date of their own
        // for a client without one.
        std::vector<const TCalculateFormClassInfo*> classes(CalcFormClassList().List().begin(), CalcFormClassList().List().end());
        std::stable_partition(classes.begin(), classes.end(), [](const TCalculateFormClassInfo* aInfo) {
            return aInfo->ClassName == QLatin1String("TfrmRMDCalculator");
        });
        for (const TCalculateFormClassInfo* info : classes) {
            QAction* button = master->Action(QStringLiteral("calc_") + info->ClassName);
            if (!button || !button->isVisible() || !button->isEnabled()
                || info->ClassName == QLatin1String("TfrmChildDataBase"))
                continue;
            SCOPED_TRACE(info->ClassName.toStdString());
            TCalculateForm* window = ShellOpenFromRibbon(*master, info->ClassName.toLatin1().constData());
            EXPECT_NE(window, nullptr);
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
            errors.clear();
            if (auto* rmd = dynamic_cast<TfrmRMDCalculator*>(window)) {
                EXPECT_EQ(DistFind<QDateEdit>(rmd, "edtBenesDOB")->date(), c.ShownBenesDOB);
                EXPECT_EQ(DistFind<QDateEdit>(rmd, "edtDOB")->date(), c.DOB.isValid() ? c.DOB : QDate(1980, 1, 1));
                EXPECT_GT(rmd->Account().YearCount(), 0);
            }
            opened += window != nullptr;
            master->Action("dxbbCloseAll")->trigger();
            ShellSpin(100);
        }
        EXPECT_GT(opened, 15);
    }
    master.reset();
    TfrmChild72t::MessageHook() = nullptr;
    TfrmChildMEA::MessageHook() = nullptr;
    TfrmChildMEA::DialogHook() = nullptr;
}

// A client without a date of birth keeps none: the calculators that show the
// client's date of birth calculate with a default day of their own, worked
// and saved, and store only the date the adviser enters.
TEST(DistributionCalcsShellTest, CalculatorsStoreOnlyABirthDateTheAdviserEntered)
{
    ShellForgetLogin();
    ShellClientDBWithAdministrator(QStringLiteral("distributions/SingleClient.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    AnswerNewClientWithoutSpouse(*master);
    const TQuietDistHooks quiet;
    ASSERT_TRUE(master->Clients()->NewEditClient(false));
    dmMaster().SaveData();
    const int client = dmMaster().ClientID();
    ASSERT_FALSE(DistStoredDOB(client).isValid());
    const struct
    {
        const char* Window;
        const char* Editor;
        double Value;
        const char* DOBEditor;
        const char* Page; // the client's own page, where the spouse has one too
    } windows[] = {
        {"TfrmEstSocialSecurity", "dbcurIncome", 2500, "dbdteDOB", "TfrmSSClient"},
        {"TfrmPensionMaxCalc", "dbcurPaycheckIncome", 2500, "dteDOB", nullptr},
        {"TfrmRMDCalculator", "edtActValue", 100000, "edtDOB", nullptr},
        {"TfrmChild72t", "edtActValue", 500000, "edtDOB", nullptr},
        {"TfrmChildMEA", "edtGrossIncome", 80000, "edtDOB", nullptr},
        {"TfrmCalcRothConversion", "edtActValue", 100000, "edtDOB", nullptr},
    };
    const auto page = [](TCalculateForm& aWindow, const char* aPage) -> QWidget* {
        if (!aPage)
            return &aWindow;
        for (QWidget* w : aWindow.findChildren<QWidget*>())
            if (w->inherits(aPage))
                return w;
        ADD_FAILURE() << aPage;
        return &aWindow;
    };
    const auto work = [&](const char* aWindow, const std::function<void(TCalculateForm&)>& aEdit) {
        TCalculateForm* window = ShellOpenFromRibbon(*master, aWindow);
        ASSERT_NE(window, nullptr);
        ShellSpin(300);
        aEdit(*window);
        ShellSpin(300);
        window->SaveClient();
        master->Action("dxbbCloseAll")->trigger();
        ShellSpin(100);
        dmMaster().SaveData();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        errors.clear();
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        work(w.Window, [&](TCalculateForm& aWindow) {
            QWidget* client = page(aWindow, w.Page);
            auto* dob = DistFind<QDateEdit>(client, w.DOBEditor);
            ASSERT_NE(dob, nullptr);
            EXPECT_TRUE(dob->date().isValid()); // the window's own day to calculate with
            ShellTypeNumber(client, w.Editor, w.Value);
        });
        EXPECT_EQ(DistStoredDOB(client), QDate()) << DistStoredDOB(client).toString().toStdString();
    }
    // What the adviser types is the client's date of birth, in any of them.
    const QDate entered[] = {QDate(1958, 4, 2), QDate(1957, 7, 3), QDate(1951, 3, 10),
                             QDate(1966, 8, 9),  QDate(1970, 2, 5), QDate(1962, 11, 20)};
    static_assert(std::size(entered) == std::size(windows));
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        SCOPED_TRACE(windows[i].Window);
        work(windows[i].Window, [&](TCalculateForm& aWindow) {
            ShellTypeDate(page(aWindow, windows[i].Page), windows[i].DOBEditor, entered[i]);
        });
        EXPECT_EQ(DistStoredDOB(client), entered[i]);
    }
    master.reset();
}

// The fallback day these windows show for a client without a date of birth,
// typed in by the adviser, is the client's date of birth like any other.
TEST(DistributionCalcsShellTest, TheFallbackDayTypedInIsStored)
{
    ShellForgetLogin();
    ShellClientDBWithAdministrator(QStringLiteral("distributions/SingleClient.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    AnswerNewClientWithoutSpouse(*master);
    const TQuietDistHooks quiet;
    for (const char* name : {"TfrmChild72t", "TfrmChildMEA", "TfrmCalcRothConversion"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(master->Clients()->NewEditClient(false));
        dmMaster().SaveData();
        const int client = dmMaster().ClientID();
        ASSERT_FALSE(DistStoredDOB(client).isValid());
        TCalculateForm* window = ShellOpenFromRibbon(*master, name);
        ASSERT_NE(window, nullptr);
        ShellSpin(300);
        auto* dob = DistFind<QDateEdit>(window, "edtDOB");
        ASSERT_NE(dob, nullptr);
        EXPECT_EQ(dob->date(), QDate(1980, 1, 1));
        TypeDateKeys(*dob, QDate(1980, 1, 1));
        ShellSpin(300);
        window->SaveClient();
        master->Action("dxbbCloseAll")->trigger();
        ShellSpin(100);
        dmMaster().SaveData();
        EXPECT_EQ(DistStoredDOB(client), QDate(1980, 1, 1));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        errors.clear();
    }
    master.reset();
}
