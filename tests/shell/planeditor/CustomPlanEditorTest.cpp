// The custom plan editor on an embedded client database: plans created in the
// five tabs, saved, reopened and changed; the questions; names; who may
// change a plan; flagged plans; presets, tiers and classes in the window; the
// group display; and the entry the main window calls.

#include "../../model/plans/CustomPlanAdvisersFixture.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/definitions/DCPlan.h"
#include "shell/planeditor/RetirePlanCustomEditor.h"
#include "ui/framework/Editors.h"

#include <QScreen>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <deque>

namespace {

struct TEditorQuestion
{
    QString Caption;
    QString Text;
};

class PlanEditorTest : public CustomPlanAdvisersTest
{
protected:
    void SetUp() override
    {
        CustomPlanAdvisersTest::SetUp();
        if (HasFatalFailure())
            return;
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { Messages << aText; });
        TfrmCustomPensionPlans::SetRememberedTab(TfrmCustomPensionPlans::tabEmployer);
    }
    void TearDown() override
    {
        SetValidationMessageHandler({});
        FreshClientDBTest::TearDown();
    }

    std::unique_ptr<TfrmCustomPensionPlans> Open(int aPlanID = -1)
    {
        auto form = std::make_unique<TfrmCustomPensionPlans>(nullptr, Store.get());
        Hook(*form);
        if (aPlanID >= 0)
            form->LoadPensionPlan(aPlanID);
        QCoreApplication::processEvents();
        return form;
    }
    void Hook(TfrmCustomPensionPlans& aForm)
    {
        aForm.OnAsk = [this](const QString& aCaption, const QString& aText, QMessageBox::StandardButtons aButtons,
                             QMessageBox::Icon) {
            Questions.push_back({aCaption, aText});
            if (Answers.empty())
                return aButtons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Cancel;
            const QMessageBox::StandardButton a = Answers.front();
            Answers.pop_front();
            return a;
        };
        aForm.OnInputName = [this](const QString&, const QString&, QString& aValue) {
            NamePrompts << aValue;
            if (Names.empty())
                return false;
            aValue = Names.front();
            Names.pop_front();
            return true;
        };
        aForm.OnLibraryNameExists = [](const QString& aName) {
            return aName.compare(QStringLiteral("State Teachers Plan"), Qt::CaseInsensitive) == 0;
        };
    }
    template <class T>
    static T* W(TfrmCustomPensionPlans& aForm, const char* aName)
    {
        T* w = aForm.findChild<T*>(QString::fromLatin1(aName));
        EXPECT_TRUE(w) << aName;
        return w;
    }
    // Types a value and leaves the editor, as the adviser does.
    static void Enter(TfrmCustomPensionPlans& aForm, const char* aName, const QString& aText)
    {
        auto* e = W<TZARQNumberEdit>(aForm, aName);
        e->setText(aText);
        e->Validate();
    }
    static QCheckBox* Box(TfrmCustomPensionPlans& aForm, const char* aName) { return W<QCheckBox>(aForm, aName); }
    static QComboBox* Combo(TfrmCustomPensionPlans& aForm, const char* aName) { return W<QComboBox>(aForm, aName); }
    static void SetCell(QTableWidget* aGrid, int aRow, int aColumn, const QString& aText)
    {
        if (!aGrid->item(aRow, aColumn))
            aGrid->setItem(aRow, aColumn, new QTableWidgetItem);
        aGrid->item(aRow, aColumn)->setText(aText);
    }
    TCustomPlanDefinition Stored(int aPlanID)
    {
        QString name;
        QByteArray data;
        bool visible = false;
        Store->LoadPlan(aPlanID, name, data, visible);
        TCustomPlanDefinition d;
        d.LoadFromData(data, TCustomPlanDefaults::FromSettings());
        return d;
    }
    QByteArray StoredText(int aPlanID)
    {
        QString name;
        QByteArray data;
        bool visible = false;
        Store->LoadPlan(aPlanID, name, data, visible);
        return data;
    }
    QStringList QuestionCaptions() const
    {
        QStringList c;
        for (const TEditorQuestion& q : Questions)
            c << q.Caption;
        return c;
    }

    std::deque<QMessageBox::StandardButton> Answers;
    std::deque<QString> Names;
    QStringList NamePrompts;
    std::vector<TEditorQuestion> Questions;
    QStringList Messages;
};

int PlanEditorCreate(TdmCustomPensionPlans& aStore, const QString& aName, const QString& aBody)
{
    return aStore.CreatePlan(aName, true, (QStringLiteral("[Main]\nVersion=1\nPlanType=2\n") + aBody).toUtf8());
}

} // namespace

TEST_F(PlanEditorTest, WithoutPlansOnlyNewIsOffered)
{
    auto form = Open();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->PlanID(), -1);
    EXPECT_TRUE(form->actNew->isEnabled());
    EXPECT_FALSE(form->actSave->isEnabled());
    EXPECT_FALSE(form->actRename->isEnabled());
    EXPECT_FALSE(form->actDelete->isEnabled());
    EXPECT_FALSE(W<QTabWidget>(*form, "pgcTabs")->isVisible());
    EXPECT_FALSE(Box(*form, "chkVisible")->isVisible());
    EXPECT_FALSE(Combo(*form, "cbPlanType")->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Custom Retirement Plan Editor"));
    EXPECT_FALSE(form->ModifiedPlan());
}

// Placed low for its first size, the window grows and stays whole on the screen.
TEST_F(PlanEditorTest, TheGrownWindowStaysWholeOnTheScreen)
{
    auto form = Open();
    ASSERT_NE(form->screen(), nullptr);
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.left() + screen.width() / 3, screen.top() + screen.height() / 2);
    form->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(form->frameGeometry())) << screen.width() << "x" << screen.height() << " "
                                                         << form->frameGeometry().top() << "+" << form->frameGeometry().height();
}

TEST_F(PlanEditorTest, DCPlanIsCreatedInTheFiveTabsSavedReopenedAndChanged)
{
    int id = 0;
    {
        auto form = Open();
        Names = {QStringLiteral("Acme 401(k)")};
        form->New();
        id = form->PlanID();
        ASSERT_GE(id, 0);
        EXPECT_TRUE(form->ModifiedPlan());
        EXPECT_FALSE(form->DataChanged());
        // Usable before its first save.
        EXPECT_TRUE(Store->LoadDCPlan(id));

        QComboBox* type = Combo(*form, "cbPlanType");
        type->setCurrentIndex(type->findData(1));
        // Contribution Limits.
        Box(*form, "chkStandardLimits")->setChecked(false);
        Box(*form, "chkIndexLimits")->setChecked(true);
        Enter(*form, "edtBaseYear", "2025");
        Enter(*form, "edtEELimit", "23500");
        Enter(*form, "edtEECatchup", "7500");
        Box(*form, "chkERHasLimit")->setChecked(true);
        Enter(*form, "edtERLimit", "15000");
        // Employer Contributions.
        Enter(*form, "edtMatchPercent", "50");
        Enter(*form, "edtMaxPercent", "6");
        Combo(*form, "cbPSMethod")->setCurrentIndex(epsmEmployeeClass);
        QTableWidget* classes = W<QTableWidget>(*form, "grdPSClasses");
        SetCell(classes, 0, 0, QStringLiteral("Sales Staff"));
        SetCell(classes, 0, 1, QStringLiteral("4"));
        W<QPushButton>(*form, "btnPSAdd")->click();
        ASSERT_EQ(classes->rowCount(), 2);
        EXPECT_EQ(classes->item(1, 0)->text(), QStringLiteral("Unassigned"));
        SetCell(classes, 1, 0, QStringLiteral("Officers"));
        SetCell(classes, 1, 1, QStringLiteral("6"));
        // Roth, ESOP, Account Configuration.
        Box(*form, "chkHasRoth")->setChecked(true);
        Enter(*form, "edtRothMatch", "25");
        Box(*form, "chkAllowESOP")->setChecked(true);
        Enter(*form, "edtESOPContrib", "4");
        Enter(*form, "edtQualYears", "1.5");
        W<QRadioButton>(*form, "rbMandatory")->setChecked(true);
        Enter(*form, "edtEEPercent", "3");
        EXPECT_TRUE(form->DataChanged());
        EXPECT_TRUE(form->actSave->isEnabled());
        ASSERT_TRUE(form->Save());
        EXPECT_FALSE(form->DataChanged());
        EXPECT_FALSE(form->actSave->isEnabled());
        EXPECT_TRUE(Questions.empty());
    }

    const TCustomPlanDefinition saved = Stored(id);
    EXPECT_EQ(saved.DCPlanType, 1);
    EXPECT_FALSE(saved.UseStandardLimits);
    EXPECT_EQ(saved.ContribLimitBaseYear, 2025);
    EXPECT_EQ(saved.EEAnnualLimit, Currency(23500));
    EXPECT_EQ(saved.ERDollarLimit, Currency(15000));
    EXPECT_EQ(saved.ERMatchPercent, 50);
    EXPECT_EQ(saved.ERMaxPercent, 6);
    EXPECT_EQ(saved.ProfitSharingClasses,
              (std::vector<TCustomPlanClass>{{QStringLiteral("Sales Staff"), 4}, {QStringLiteral("Officers"), 6}}));
    EXPECT_TRUE(saved.HasRothAccount);
    EXPECT_EQ(saved.RothMatchPercent, 25);
    EXPECT_TRUE(saved.AllowESOPs);
    EXPECT_EQ(saved.ESOPContribValue, 4);
    EXPECT_EQ(saved.EEQualifyingYears, 1.5);
    EXPECT_TRUE(saved.EEMandatoryContribs);
    EXPECT_EQ(saved.EEContribPercent, 3);

    // The plan the calculations read.
    std::unique_ptr<TDCPlan> plan = Store->LoadDCPlan(id);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->ERContrib->MatchPercent, 50);
    EXPECT_EQ(plan->ERContrib->ProfitSharing.EmployeeClasses().Count(), 2);

    // Reopened: the controls show it; changed and saved again, only the change differs.
    const QByteArray before = StoredText(id);
    {
        auto form = Open(id);
        EXPECT_EQ(form->PlanID(), id);
        EXPECT_FALSE(form->DataChanged());
        EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtMatchPercent")->Value(), 50.0);
        EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtBaseYear")->Value(), 2025.0);
        EXPECT_EQ(W<QTableWidget>(*form, "grdPSClasses")->item(1, 0)->text(), QStringLiteral("Officers"));
        EXPECT_EQ(form->Definition(), saved);
        // Saving unchanged writes the same text.
        Enter(*form, "edtMatchPercent", "100");
        Enter(*form, "edtMatchPercent", "50");
        ASSERT_TRUE(form->Save());
        EXPECT_EQ(StoredText(id), before);
        Enter(*form, "edtMatchPercent", "75");
        ASSERT_TRUE(form->Save());
    }
    TCustomPlanDefinition expected = saved;
    expected.ERMatchPercent = 75;
    EXPECT_EQ(Stored(id), expected);
}

TEST_F(PlanEditorTest, SimpleIRAShowsOnlyTheElectionAndSavesIt)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Shop SIMPLE"), QStringLiteral("[Main]\nDCPlanType=8\n"));
    auto form = Open(id);
    form->show();
    QCoreApplication::processEvents();
    W<QTabWidget>(*form, "pgcTabs")->setCurrentIndex(TfrmCustomPensionPlans::tabEmployer);
    EXPECT_TRUE(W<QWidget>(*form, "cbSimpleElection")->isVisible());
    EXPECT_FALSE(W<QWidget>(*form, "btnSafeHarbor")->isVisible());
    EXPECT_FALSE(W<QWidget>(*form, "edtMatchPercent")->isVisible());
    EXPECT_FALSE(W<QWidget>(*form, "chkEditable")->isVisible());
    // The limits of the type (2026 tables).
    EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtEELimit")->Value(), 17000.0);
    EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtEECatchup")->Value(), 4000.0);
    EXPECT_FALSE(W<QWidget>(*form, "edtEELimit")->isEnabled());

    EXPECT_TRUE(Box(*form, "chkTrueUp")->isEnabled());
    Combo(*form, "cbSimpleElection")->setCurrentIndex(1);
    EXPECT_FALSE(Box(*form, "chkTrueUp")->isEnabled());
    ASSERT_TRUE(form->Save());
    EXPECT_EQ(Stored(id).SimpleContributionMethod, 1);
    EXPECT_EQ(Store->LoadDCPlan(id)->ERContrib->Percent, 2);
}

TEST_F(PlanEditorTest, BaseYearFollowsTheShippedLimits)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Old"),
                                    QStringLiteral("[DC]\nUseStandardLimits=0\nContribLimitBaseYear=2030\n"));
    auto form = Open(id);
    auto* year = W<TZARQNumberEdit>(*form, "edtBaseYear");
    EXPECT_EQ(year->Value(), 2026.0);
    EXPECT_EQ(year->Range().MaxValue, 2026.0);
    Enter(*form, "edtBaseYear", "2025");
    EXPECT_EQ(form->Definition().ContribLimitBaseYear, 2025);
    Enter(*form, "edtBaseYear", "2031");
    EXPECT_FALSE(Messages.isEmpty());
    EXPECT_LE(form->Definition().ContribLimitBaseYear, 2026);
}

TEST_F(PlanEditorTest, UnsavedChangesAskBeforeAnotherPlanOrClosing)
{
    const int a = PlanEditorCreate(*Store, QStringLiteral("Alpha"), QStringLiteral("[DC]\nERPercent=1\n"));
    const int b = PlanEditorCreate(*Store, QStringLiteral("Beta"), QStringLiteral("[DC]\nERPercent=2\n"));
    auto form = Open(a);
    QComboBox* plans = Combo(*form, "cbPlanName");
    ASSERT_EQ(plans->count(), 2);
    EXPECT_EQ(plans->itemText(0), QStringLiteral("Alpha"));

    // Cancel: the previous plan stays, with its changes.
    Enter(*form, "edtERPercent", "5");
    Answers = {QMessageBox::Cancel};
    plans->setCurrentIndex(1);
    EXPECT_EQ(QuestionCaptions(), QStringList{QStringLiteral("Data Not Saved")});
    EXPECT_EQ(Questions[0].Text, QStringLiteral("Data has changed but has not been saved. Do you wish to save the "
                                                "changes?.\r\n\r\nSave Changes?"));
    EXPECT_EQ(plans->currentIndex(), 0);
    EXPECT_EQ(form->PlanID(), a);
    EXPECT_TRUE(form->DataChanged());
    EXPECT_EQ(form->Definition().ERPercent, 5);

    // No: the other plan loads, nothing saved.
    Answers = {QMessageBox::No};
    plans->setCurrentIndex(1);
    EXPECT_EQ(form->PlanID(), b);
    EXPECT_FALSE(form->DataChanged());
    EXPECT_EQ(Stored(a).ERPercent, 1);

    // Yes: the shown plan is saved first.
    Enter(*form, "edtERPercent", "7");
    Answers = {QMessageBox::Yes};
    plans->setCurrentIndex(0);
    EXPECT_EQ(form->PlanID(), a);
    EXPECT_EQ(Stored(b).ERPercent, 7);

    // Closing: Cancel keeps the window, Yes saves and closes.
    form->show();
    Enter(*form, "edtERPercent", "9");
    Answers = {QMessageBox::Cancel};
    form->done(QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    Answers = {QMessageBox::Yes};
    W<QPushButton>(*form, "btnClose")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(a).ERPercent, 9);
}

TEST_F(PlanEditorTest, NamesAreCheckedOnNewAndRename)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Acme"), QString());
    auto form = Open(id);

    // A custom plan's name (any case), then a library plan's; OK asks again.
    Names = {QStringLiteral("ACME"), QStringLiteral("state teachers plan"), QStringLiteral("Beta")};
    Answers = {QMessageBox::Ok, QMessageBox::Ok};
    form->New();
    EXPECT_EQ(QuestionCaptions(), (QStringList{QStringLiteral("Custom Plan Already Exists"),
                                               QStringLiteral("Pension Plan Already Exists")}));
    EXPECT_EQ(Questions[0].Text,
              QStringLiteral("Name already exists as a custom pension plan name. Please enter a different name."));
    EXPECT_EQ(Combo(*form, "cbPlanName")->currentText(), QStringLiteral("Beta"));
    EXPECT_TRUE(Store->PlanNameExists(QStringLiteral("Beta")));
    const int beta = form->PlanID();
    EXPECT_NE(beta, id);
    // The new plan has the default type.
    EXPECT_EQ(form->Definition().DCPlanType, TCustomPlanDefaults::FromSettings().DefaultPlanTypeID);

    // Cancel of the message ends without creating; cancelling the box too.
    Questions.clear();
    Names = {QStringLiteral("beta")};
    Answers = {QMessageBox::Cancel};
    form->New();
    Names.clear();
    form->New();
    std::vector<TCustomPlanListItem> all;
    Store->GetPlanList(all, false);
    EXPECT_EQ(all.size(), 2u);

    // Renaming to its own name is refused as existing; a new name is taken.
    Questions.clear();
    NamePrompts.clear();
    Names = {QStringLiteral("Beta"), QStringLiteral("Gamma")};
    Answers = {QMessageBox::Ok};
    form->Rename();
    EXPECT_EQ(NamePrompts.front(), QStringLiteral("Beta"));
    EXPECT_EQ(QuestionCaptions(), QStringList{QStringLiteral("Custom Plan Already Exists")});
    EXPECT_EQ(Store->GetPlanName(beta), QStringLiteral("Gamma"));
    EXPECT_EQ(Combo(*form, "cbPlanName")->currentText(), QStringLiteral("Gamma"));
}

TEST_F(PlanEditorTest, DeleteAsksAndShowsTheFirstPlan)
{
    const int a = PlanEditorCreate(*Store, QStringLiteral("Alpha"), QString());
    const int b = PlanEditorCreate(*Store, QStringLiteral("Beta"), QString());
    auto form = Open(b);
    Answers = {QMessageBox::No};
    form->Delete();
    EXPECT_EQ(QuestionCaptions(), QStringList{QStringLiteral("Delete Custom Pension Plan")});
    EXPECT_FALSE(form->ModifiedPlan());
    EXPECT_EQ(Store->GetPlanName(b), QStringLiteral("Beta"));

    Answers = {QMessageBox::Yes};
    form->Delete();
    EXPECT_EQ(Store->GetPlanName(b), QStringLiteral("(No Plan)"));
    EXPECT_EQ(form->PlanID(), a);
    EXPECT_EQ(Combo(*form, "cbPlanName")->count(), 1);
    EXPECT_TRUE(form->ModifiedPlan());
}

TEST_F(PlanEditorTest, OnlyTheOwnerOrAnAdministratorChangesAPlan)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Owned"), QStringLiteral("[DC]\nERPercent=3\n"));
    const QByteArray text = StoredText(id);

    Agent = 2;
    {
        auto form = Open(id);
        EXPECT_FALSE(form->CanChangePlan());
        EXPECT_FALSE(form->actRename->isEnabled());
        EXPECT_FALSE(form->actDelete->isEnabled());
        EXPECT_FALSE(W<QTabWidget>(*form, "pgcTabs")->widget(TfrmCustomPensionPlans::tabEmployer)->isEnabled());
        EXPECT_TRUE(W<QLabel>(*form, "lblNote")->text().contains(QStringLiteral("only its owner or an administrator")));
        EXPECT_FALSE(form->Save());
        // Refused by the store too, with the store's message shown.
        Answers = {QMessageBox::Yes};
        form->Delete();
        EXPECT_EQ(QuestionCaptions().value(1), QStringLiteral("Custom Retirement Plan Editor"));
        EXPECT_EQ(StoredText(id), text);
        EXPECT_FALSE(form->ModifiedPlan());
    }

    Agent = 3;
    {
        auto form = Open(id);
        EXPECT_TRUE(form->CanChangePlan());
        Enter(*form, "edtERPercent", "4");
        ASSERT_TRUE(form->Save());
    }
    EXPECT_EQ(Stored(id).ERPercent, 4);
    EXPECT_EQ(Store->PlanOwner(id), 1);
}

TEST_F(PlanEditorTest, DefinedBenefitRowsAreNotOverwritten)
{
    const QByteArray db = QByteArrayLiteral("[Main]\nVersion=1\nPlanType=1\n[DB]\nMultiplier=2\n");
    const int id = Store->CreatePlan(QStringLiteral("Old pension"), true, db);
    auto form = Open(id);
    EXPECT_FALSE(form->DefinitionEditable());
    EXPECT_FALSE(form->Save());
    EXPECT_TRUE(W<QLabel>(*form, "lblNote")->isVisibleTo(form.get()));
    EXPECT_EQ(StoredText(id), db);
    EXPECT_TRUE(form->actRename->isEnabled());
}

TEST_F(PlanEditorTest, PlansFlaggedForTheOldServiceRuleOpenChanged)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Legacy"),
                                    QStringLiteral("[DC]\nERMatchPercent=50\nERMatchYOSRequired=2\n"));
    auto form = Open(id);
    EXPECT_TRUE(form->DataChanged());
    EXPECT_TRUE(form->ModifiedPlan());
    EXPECT_TRUE(form->actSave->isEnabled());
    QLabel* note = W<QLabel>(*form, "lblNote");
    EXPECT_TRUE(note->isVisibleTo(form.get()));
    EXPECT_TRUE(note->text().contains(QStringLiteral("(When changes are saved to this plan this message will go away).")));
    int help = 0;
    form->OnHelp = [&help](int aContext) { help = aContext; };
    emit note->linkActivated(QStringLiteral("help:97400"));
    EXPECT_EQ(help, 97400);

    ASSERT_TRUE(form->Save());
    EXPECT_FALSE(note->isVisibleTo(form.get()));
    TMemIniFile saved;
    saved.LoadFromBytes(StoredText(id));
    QString text;
    EXPECT_FALSE(TdmCustomPensionPlans::FlagPlanForOldYOSRequirements(saved, Stored(id).ContribTypes(), text));
    auto again = Open(id);
    EXPECT_FALSE(again->DataChanged());
}

TEST_F(PlanEditorTest, ProfitSharingClassesAreCleanedOnSave)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Classes"),
                                    QStringLiteral("[DC]\nERProfitSharingMethod=2\n[DC_ProfitSharing]\nCount=4\n"
                                                   "Item0=A,1\nItem1=,2\nItem2=B,3\nItem3=A,4\n"));
    auto form = Open(id);
    form->show();
    W<QTabWidget>(*form, "pgcTabs")->setCurrentIndex(TfrmCustomPensionPlans::tabEmployer);
    QCoreApplication::processEvents();
    EXPECT_TRUE(W<QLabel>(*form, "lblPSNote")->isVisibleTo(form.get()));
    QTableWidget* grid = W<QTableWidget>(*form, "grdPSClasses");
    SetCell(grid, 2, 1, QStringLiteral("3.5"));

    Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(form->Save());
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].Text, QStringLiteral("For employer profit sharing classes, duplicate and/or empty employee "
                                                "classes will be deleted.  Save data?"));
    EXPECT_TRUE(form->DataChanged());
    EXPECT_EQ(Stored(id).ProfitSharingClasses.size(), 4u);

    Answers = {QMessageBox::Yes};
    ASSERT_TRUE(form->Save());
    const std::vector<TCustomPlanClass> kept{{QStringLiteral("B"), 3.5}, {QStringLiteral("A"), 4}};
    EXPECT_EQ(Stored(id).ProfitSharingClasses, kept);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_FALSE(W<QLabel>(*form, "lblPSNote")->isVisibleTo(form.get()));

    // A row is deleted only while two or more remain.
    grid->setCurrentCell(0, 0);
    W<QPushButton>(*form, "btnPSDelete")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    W<QPushButton>(*form, "btnPSDelete")->click();
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(PlanEditorTest, SafeHarborPresetsAndTierGrid)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Harbor"),
                                    QStringLiteral("[DC]\nERMatchPercent=50\nERMaxPercent=6\nERProfitSharingMethod=1\n"
                                                   "ERProfitSharing=3\nERDollarContribFreq=1\nERDollarContribValue=20\n"));
    auto form = Open(id);
    form->show();
    QCoreApplication::processEvents();
    W<QTabWidget>(*form, "pgcTabs")->setCurrentIndex(TfrmCustomPensionPlans::tabEmployer);

    form->ApplySafeHarborPreset(shpQACAMatch);
    QTableWidget* tiers = W<QTableWidget>(*form, "grdTiers");
    EXPECT_TRUE(tiers->isVisible());
    ASSERT_EQ(tiers->rowCount(), 2);
    EXPECT_EQ(Combo(*form, "cbTierMethod")->currentIndex(), int(etmPercentMatching));
    EXPECT_EQ(tiers->horizontalHeaderItem(2)->text(), QStringLiteral("Percent Matching"));
    EXPECT_TRUE(tiers->isColumnHidden(0));
    EXPECT_TRUE(tiers->isColumnHidden(3));
    // The hidden Starting of a row is the previous row's Ending.
    EXPECT_EQ(tiers->item(1, 0)->text(), tiers->item(0, 1)->text());
    EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtMatchPercent")->Value(), 0.0);
    EXPECT_EQ(Combo(*form, "cbPSMethod")->currentIndex(), int(epsmNone));
    EXPECT_EQ(Combo(*form, "cbDollarFreq")->currentIndex(), int(edcfNone));
    EXPECT_TRUE(form->DataChanged());
    // Auto-collapse: only the tiered group is open.
    for (int g = 0; g < 7; ++g)
        EXPECT_EQ(form->GroupExpanded(g), g == int(ectTieredMatching)) << g;

    // Editing an ending moves the next row's start.
    SetCell(tiers, 0, 1, QStringLiteral("2"));
    EXPECT_EQ(form->Definition().Tiers[0].Ending, 2);
    EXPECT_EQ(QLocale().toDouble(tiers->item(1, 0)->text()), 2.0);

    // Values outside the method's ranges are held at the bounds.
    SetCell(tiers, 1, 2, QStringLiteral("650"));
    EXPECT_EQ(form->Definition().Tiers[1].Value, 400);
    EXPECT_EQ(QLocale().toDouble(tiers->item(1, 2)->text()), 400.0);

    // Years-of-service matching shows the fourth column and the final-tier note.
    Combo(*form, "cbTierMethod")->setCurrentIndex(etmYOSPercentMatching);
    EXPECT_FALSE(tiers->isColumnHidden(3));
    EXPECT_TRUE(W<QLabel>(*form, "lblFinalTier")->isVisible());
    ASSERT_TRUE(form->Save());
    EXPECT_EQ(Stored(id).TierMethod, etmYOSPercentMatching);

    form->ApplySafeHarborPreset(shpNonElective3);
    EXPECT_EQ(W<TZARQNumberEdit>(*form, "edtERPercent")->Value(), 3.0);
    EXPECT_EQ(tiers->rowCount(), 0);
    EXPECT_FALSE(tiers->isVisible());
}

TEST_F(PlanEditorTest, GridValuesKeepTheirPrecision)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Fine"),
                                    QStringLiteral("[DC]\nDCTierMethod=4\nERProfitSharingMethod=2\n"
                                                   "[DCERTiers]\nCount=1\nItem0=3.12345,33.3333\n"
                                                   "[DC_ProfitSharing]\nCount=1\nItem0=Staff,2.125\n"));
    auto form = Open(id);
    Enter(*form, "edtMatchPercent", "10");
    ASSERT_TRUE(form->Save());
    const TCustomPlanDefinition d = Stored(id);
    ASSERT_EQ(d.Tiers.size(), 1u);
    EXPECT_EQ(d.Tiers[0].Ending, 3.12345);
    EXPECT_EQ(d.Tiers[0].Value, 33.3333);
    EXPECT_EQ(d.ProfitSharingClasses.front().Percent, 2.125);
}

TEST_F(PlanEditorTest, GroupDisplayFollowsTheMenu)
{
    const int id = PlanEditorCreate(*Store, QStringLiteral("Groups"), QStringLiteral("[DC]\nERPercent=3\n"));
    auto form = Open(id);
    form->actAllowCollapse->setChecked(true);
    form->actAutoCollapse->setChecked(true);
    form->ApplyGroupDisplay();
    for (int g = 0; g < 7; ++g) {
        EXPECT_EQ(form->GroupExpanded(g), g == int(ectPercentOfSalary)) << g;
        EXPECT_TRUE(form->GroupExpandButtonShown(g));
    }
    form->GroupCaptionClicked(ectDollar);
    EXPECT_TRUE(form->GroupExpanded(ectDollar));
    form->GroupCaptionClicked(ectDollar);
    EXPECT_FALSE(form->GroupExpanded(ectDollar));

    // Collapsing not allowed: all open, no expand buttons, clicks change nothing.
    form->actAllowCollapse->setChecked(false);
    form->ApplyGroupDisplay();
    for (int g = 0; g < 7; ++g) {
        EXPECT_TRUE(form->GroupExpanded(g));
        EXPECT_FALSE(form->GroupExpandButtonShown(g));
    }
    form->GroupCaptionClicked(ectDollar);
    EXPECT_TRUE(form->GroupExpanded(ectDollar));

    // The two settings and the shown tab are kept for the next opening.
    W<QTabWidget>(*form, "pgcTabs")->setCurrentIndex(TfrmCustomPensionPlans::tabESOP);
    EXPECT_EQ(form->HelpContext(), 96600);
    form.reset();
    EXPECT_FALSE(Config().INIFile().ReadBool(QStringLiteral("CustomRetirePlan"), QStringLiteral("AllowGroupCollapse"), true));
    auto again = Open(id);
    EXPECT_EQ(W<QTabWidget>(*again, "pgcTabs")->currentIndex(), int(TfrmCustomPensionPlans::tabESOP));
    EXPECT_FALSE(again->actAllowCollapse->isChecked());
    again->actAllowCollapse->setChecked(true);
}

TEST_F(PlanEditorTest, TheMainWindowOpensItModallyOnAPlan)
{
    const int a = PlanEditorCreate(*Store, QStringLiteral("Alpha"), QString());
    const int b = PlanEditorCreate(*Store, QStringLiteral("Beta"), QString());
    int shown = 0;
    // Looks at the modal window, then closes it.
    auto closeModal = [&](bool aChange) {
        QTimer::singleShot(0, [&, aChange] {
            auto* form = qobject_cast<TfrmCustomPensionPlans*>(QApplication::activeModalWidget());
            ASSERT_TRUE(form);
            shown = form->PlanID();
            if (aChange) {
                Hook(*form);
                Names = {QStringLiteral("Gamma")};
                form->New();
            }
            form->done(QDialog::Accepted);
        });
    };
    closeModal(false);
    EXPECT_FALSE(EditCustomRetirePlans(nullptr, b, Store.get()));
    EXPECT_EQ(shown, b);
    closeModal(false);
    EXPECT_FALSE(EditCustomRetirePlans(nullptr, -1, Store.get()));
    EXPECT_EQ(shown, a);
    closeModal(true);
    EXPECT_TRUE(EditCustomRetirePlans(nullptr, a, Store.get()));
    EXPECT_TRUE(Store->PlanNameExists(QStringLiteral("Gamma")));
}

// Pictures of the editor for a look under a real display; runs only when
// ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(PlanEditorTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    const int dc = PlanEditorCreate(
        *Store, QStringLiteral("Acme 401(k) Savings Plan"),
        QStringLiteral("[Main]\nDCPlanType=1\n[DC]\nUseStandardLimits=0\nIndexContribLimits=1\nContribLimitBaseYear=2026\n"
                       "EEAnnualLimit=24500\nEECatchup=8000\nERHasDollarLimit=1\nERDollarLimit=20000\n"
                       "TotalContribAllowed=72000\nERMatchPercent=50\nERMaxPercent=6\nERProfitSharingMethod=2\n"
                       "ERProfitSharingMaxDollar=5000\nDCTierMethod=4\nERMatchHasTrueUpContrib=1\nHasRothAccount=1\n"
                       "EEQualifyingYears=1\n[ERRothContrib]\nERMatchPercent=25\nERMaxPercent=3\n"
                       "[ESOP]\nAllowESOPs=1\nContribValue=4\nHasLoan=1\nContribChangeYear=2031\nNewContribValue=2\n"
                       "[DC_ProfitSharing]\nCount=2\nItem0=\"Sales Staff\",4\nItem1=Officers,6\n"
                       "[DCERTiers]\nCount=2\nItem0=3,100\nItem1=5,50\n"));
    const int simple = PlanEditorCreate(*Store, QStringLiteral("Main Street SIMPLE IRA"),
                                        QStringLiteral("[Main]\nDCPlanType=8\n"));
    const int db = Store->CreatePlan(QStringLiteral("County Pension (defined benefit)"), true,
                                     QByteArrayLiteral("[Main]\nVersion=1\nPlanType=1\n"));
    QDir().mkpath(dir);
    for (const auto& [id, stem] : {std::pair{dc, "dc"}, {simple, "simple"}, {db, "db"}}) {
        auto form = Open(id);
        form->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* tabs = W<QTabWidget>(*form, "pgcTabs");
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabEnabled(t))
                continue;
            tabs->setCurrentIndex(t);
            QCoreApplication::processEvents();
            EXPECT_TRUE(form->grab().save(QDir(dir).filePath(QStringLiteral("%1-tab%2.png").arg(QLatin1String(stem)).arg(t))));
            // The whole page, past what the window shows.
            if (auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget())) {
                EXPECT_TRUE(area->widget()->grab().save(
                    QDir(dir).filePath(QStringLiteral("%1-page%2.png").arg(QLatin1String(stem)).arg(t))));
            }
        }
    }
}
