// The state withholding of the paycheck comparison: each column's state
// table names its own captions, persons on one table share the caption
// column, a table's own questions are asked in the column that uses it, and
// an unticked retirement local tax is not deducted.

#include "PaycheckCompareFixture.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/paycheck/RetirePaycheckCompare.h"
#include "gap/savings/paycheck/RetirePaycheckDM.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/framework/Editors.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

namespace {

// A shipped state year with captions and prompts of the test's own, put back afterwards.
struct TYearChange
{
    explicit TYearChange(TTaxYear* aYear)
        : Year(aYear), Status(aYear->StatusPrompt()), Allow(aYear->AllowPrompt()), ShowStatus(aYear->ShowStatusPrompt()),
          ShowAllow(aYear->ShowAllowPrompt()), PromptsActive(aYear->CustomPromptsActive()), Prompts(aYear->CustomPromptsData())
    {
    }
    ~TYearChange()
    {
        Year->SetStatusPrompt(Status);
        Year->SetAllowPrompt(Allow);
        Year->SetShowStatusPrompt(ShowStatus);
        Year->SetShowAllowPrompt(ShowAllow);
        Year->SetCustomPromptsActive(PromptsActive);
        Year->SetCustomPromptsData(Prompts);
    }
    TTaxYear* Year;
    QString Status, Allow;
    bool ShowStatus, ShowAllow, PromptsActive;
    QString Prompts;
};

class PaycheckStateWithholdingTest : public PaycheckCompareFixture
{
protected:
    void SetUp() override
    {
        std::vector<TNamedID> states;
        TaxTables().GetTaxTableNames(true, true, states);
        ASSERT_GE(states.size(), 2u);
        First = states[0].ID;
        Second = states[1].ID;
        ASSERT_NE(TaxTables().TaxTableByID(First).DefaultYear(), nullptr);
        ASSERT_NE(TaxTables().TaxTableByID(Second).DefaultYear(), nullptr);
        FirstYear = std::make_unique<TYearChange>(TaxTables().TaxTableByID(First).DefaultYear());
        SecondYear = std::make_unique<TYearChange>(TaxTables().TaxTableByID(Second).DefaultYear());
        for (TTaxYear* y : {FirstYear->Year, SecondYear->Year}) {
            y->SetShowStatusPrompt(true);
            y->SetShowAllowPrompt(true);
            y->SetCustomPromptsActive(false);
        }
        FirstYear->Year->SetStatusPrompt(QStringLiteral("Exemption Status"));
        FirstYear->Year->SetAllowPrompt(QStringLiteral("Exemptions"));
        SecondYear->Year->SetStatusPrompt(QString());
        SecondYear->Year->SetAllowPrompt(QString());
        // The retirement column's state editors, not its flat percent.
        SavedPercent = Config().Get<TSetupRetirePaycheck>().UsePercentForWithholdingTaxes;
        Config().Get<TSetupRetirePaycheck>().UsePercentForWithholdingTaxes = false;
        Calcs.SetHasSpouse(true);
        SetPerson(1, 3000, 12);
        AddEmployer(1, 12).SetStateTaxTableID(First);
        AddEmployer(2, 12).SetStateTaxTableID(First);
        AddEmployer(3, 12).SetStateTaxTableID(Second);
        Frame = std::make_unique<TframeRetirePaychecksCompare>(nullptr, Calcs, Source);
        Frame->FillEmployerList();
        Frame->SetCompareType(rpctPreAndRetireChecks);
        Frame->SetExpanded(true, false, true, true);
    }
    void TearDown() override
    {
        Frame.reset();
        Config().Get<TSetupRetirePaycheck>().UsePercentForWithholdingTaxes = SavedPercent;
        FirstYear.reset();
        SecondYear.reset();
    }
    void Choose(int aColumn, int aEmployer)
    {
        QComboBox* combo = Frame->EmployerSelector(aColumn);
        combo->setCurrentIndex(combo->findData(aEmployer));
        QApplication::processEvents();
    }
    int Line(TPaycheckDetail aDetail) const { return Frame->LineOfDetail(plkStateDetail, aDetail); }

    int First = 0;
    int Second = 0;
    bool SavedPercent = true;
    std::unique_ptr<TYearChange> FirstYear, SecondYear;
    std::unique_ptr<TframeRetirePaychecksCompare> Frame;
};

TEST_F(PaycheckStateWithholdingTest, PersonsOnOneStateTableShareTheCaptionColumnAndOthersCaptionEachColumn)
{
    Choose(PaycheckClient, 1);
    Choose(PaycheckSpouse, 2);
    Choose(PaycheckRetire, 1);
    ASSERT_TRUE(Frame->SameStateTaxTables());
    EXPECT_EQ(Frame->LineCaption(Line(pdStatus)), "Exemption Status") << "the table's own caption";
    EXPECT_EQ(Frame->LineCaption(Line(pdAllow)), "Exemptions");
    EXPECT_EQ(Frame->LineCaption(Line(pdAddTax)), "Additional Tax");
    for (TRetirePayColumnType c : {rpctClient, rpctSpouse, rpctRetire})
        EXPECT_EQ(Frame->StateCaption(Line(pdStatus), c), QString()) << c;

    Choose(PaycheckSpouse, 3);
    ASSERT_FALSE(Frame->SameStateTaxTables());
    EXPECT_EQ(Frame->LineCaption(Line(pdStatus)), QString()) << "the caption column is given up";
    EXPECT_EQ(Frame->StateCaption(Line(pdStatus), rpctClient), "Exemption Status");
    EXPECT_EQ(Frame->StateCaption(Line(pdStatus), rpctSpouse), "Status") << "a table without a caption of its own";
    EXPECT_EQ(Frame->StateCaption(Line(pdAllow), rpctSpouse), "Allowances");
    EXPECT_EQ(Frame->StateCaption(Line(pdAllow), rpctRetire), "Exemptions");
    EXPECT_EQ(Frame->StateCaption(Line(pdAddTax), rpctSpouse), "Additional Tax");

    Choose(PaycheckSpouse, 2);
    Choose(PaycheckRetire, 3);
    EXPECT_FALSE(Frame->SameStateTaxTables()) << "the retirement file counts too";
}

// The open details carry their headings; the state options of each column
// are captioned by whose they are unless the persons share one table.
TEST_F(PaycheckStateWithholdingTest, OpenDetailsCarryTheirHeadingsAndEachColumnItsPersonsOptions)
{
    Frame->SetExpanded(true, true, true, true);
    Choose(PaycheckClient, 1);
    Choose(PaycheckSpouse, 2);
    Choose(PaycheckRetire, 1);
    const int fed = Frame->LineOfKind(plkFedDetailsHeader);
    const int state = Frame->LineOfKind(plkStateDetailsHeader);
    ASSERT_GE(fed, 0);
    ASSERT_GE(state, 0);
    EXPECT_EQ(Frame->LineCaption(fed), "Federal Withholding Details");
    EXPECT_EQ(Frame->LineCaption(state), "State Withholding Tax Details");
    EXPECT_TRUE(Frame->LineShown(fed));
    EXPECT_TRUE(Frame->LineShown(state));
    for (TRetirePayColumnType c : {rpctClient, rpctSpouse, rpctRetire})
        EXPECT_EQ(Frame->CellText(state, c), QString()) << "one table: the caption column speaks for all, " << c;

    Choose(PaycheckSpouse, 3);
    ASSERT_FALSE(Frame->SameStateTaxTables());
    EXPECT_EQ(Frame->CellText(state, rpctClient), "Client Withholdings Options");
    EXPECT_EQ(Frame->CellText(state, rpctSpouse), "Spouse Withholdings Options");
    EXPECT_EQ(Frame->CellText(state, rpctRetire), "Retirement Withholdings Options");
    EXPECT_EQ(Frame->CellText(state, rpctMonthly), QString());
    EXPECT_EQ(Frame->CellText(fed, rpctClient), QString()) << "the federal details are one form for all";

    Choose(PaycheckSpouse, -1);
    EXPECT_EQ(Frame->CellText(state, rpctSpouse), QString()) << "no employer file, no state options";

    Frame->SetExpanded(true, false, true, true);
    EXPECT_FALSE(Frame->LineShown(fed)) << "closed federal details";
    EXPECT_TRUE(Frame->LineShown(state));
    Frame->SetExpanded(false, true, true, true);
    EXPECT_FALSE(Frame->LineShown(fed)) << "the tax section closed";
    EXPECT_FALSE(Frame->LineShown(state));
}

// The local taxes of each column sit in a group named for it, and the
// current paychecks stand under their own header beside the estimated
// monthly one.
TEST_F(PaycheckStateWithholdingTest, LocalTaxGroupsAndTheCurrentPaychecksHeaderNameTheirColumns)
{
    for (int id : {1, 3}) {
        TEmployerLocalTax& tax = Source.Employers[id]->LocalTaxes().Add();
        tax.SetTaxName(QStringLiteral("City Wage Tax"));
        tax.SetTaxMethod(ltmPercentOfGross);
        tax.SetValue(1);
    }
    Choose(PaycheckClient, 1);
    Choose(PaycheckSpouse, 3);
    Choose(PaycheckRetire, 1);
    Frame->UpdateControls();
    const int local = Frame->LineOfLocalTax(0);
    for (const auto& [column, title] : {std::pair{rpctClient, "Client"}, std::pair{rpctSpouse, "Spouse"},
                                        std::pair{rpctRetire, "Retirement"}}) {
        auto* group = qobject_cast<QGroupBox*>(Frame->CellEditor(local, column));
        ASSERT_NE(group, nullptr) << title;
        EXPECT_EQ(group->title(), QLatin1String(title));
    }

    ASSERT_TRUE(Frame->Calc().GetShowMonthlyColumn());
    EXPECT_FALSE(Frame->CurrentPaychecksHeader()->isHidden());
    EXPECT_TRUE(Frame->CurrentPaychecksHeader()->text().contains(QStringLiteral("Current Paychecks")));
    Frame->SetCompareType(rpctContrib);
    EXPECT_TRUE(Frame->CurrentPaychecksHeader()->isHidden()) << "no monthly column, no header";
}

TEST_F(PaycheckStateWithholdingTest, AStateTablesOwnQuestionsAreAskedAndStoredInTheColumnUsingIt)
{
    FirstYear->Year->SetCustomPromptsActive(true);
    FirstYear->Year->SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n"
                                                         "[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=1.5\n"));
    Choose(PaycheckClient, 1);
    Choose(PaycheckSpouse, 3);
    Frame->UpdateControls();
    ASSERT_NE(Frame->StatePromptsGroup(PaycheckClient), nullptr);
    EXPECT_FALSE(Frame->StatePromptsGroup(PaycheckClient)->isHidden());
    EXPECT_TRUE(Frame->StatePromptsGroup(PaycheckSpouse)->isHidden()) << "the spouse's table asks nothing";
    const QList<TZARQNumberEdit*> editors = Frame->StatePromptsGroup(PaycheckClient)->findChildren<TZARQNumberEdit*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_DOUBLE_EQ(editors.front()->Value().value_or(0), 1.5);

    editors.front()->setText(QStringLiteral("2.50"));
    editors.front()->Validate();
    QApplication::processEvents();
    EXPECT_EQ(editors.front()->text(), QStringLiteral("2.5")) << "the screen shows the answer as it prints";
    const QString section = QStringLiteral("StateCustomPrompts_%1").arg(First);
    TMemIniFile stored;
    stored.SetStrings(Frame->Calc().Inputs.Columns[PaycheckClient].StateCustom.split('\n'));
    EXPECT_DOUBLE_EQ(stored.ReadFloat(section, QStringLiteral("County"), 0), 2.5)
        << Frame->Calc().Inputs.Columns[PaycheckClient].StateCustom.toStdString();
    const TCustomPromptData* answer = Frame->Calc().Paycheck(PaycheckClient).StatePrompts().Prompts.GetByName("County");
    ASSERT_NE(answer, nullptr);
    EXPECT_DOUBLE_EQ(answer->Value().toDouble(), 2.5);
    EXPECT_TRUE(Frame->Calc().Inputs.Columns[PaycheckSpouse].StateCustom.isEmpty());

    // Answers stored with the client come back into the editor.
    Frame->Calc().Inputs.Columns[PaycheckClient].StateCustom = QStringLiteral("[%1]\nCounty=4").arg(section);
    Frame->LoadStatePrompts(PaycheckClient);
    EXPECT_DOUBLE_EQ(editors.front()->Value().value_or(0), 4);

    QObject stranger;
    EXPECT_THROW(Frame->StatePromptsChanged(&stranger), std::runtime_error);
}

// The printed state note gives the answer to the table's own question as the
// column's prompt frame shows it, after the status and exemptions; a column
// whose table asks nothing prints its note without it.
TEST_F(PaycheckStateWithholdingTest, ThePrintedStateNoteGivesTheAnswerToTheTablesOwnQuestion)
{
    FirstYear->Year->SetCustomPromptsActive(true);
    FirstYear->Year->SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n[CustomPrompts0]\nName=County\n"
                                                         "Caption=County Rate\nPromptType=3\nDefaultValue=1.5\n"));
    Choose(PaycheckClient, 1);
    Choose(PaycheckSpouse, 3);
    Choose(PaycheckRetire, 3);
    Frame->UpdateControls();
    const QList<TZARQNumberEdit*> editors = Frame->StatePromptsGroup(PaycheckClient)->findChildren<TZARQNumberEdit*>();
    ASSERT_EQ(editors.size(), 1);
    editors.front()->setText(QStringLiteral("2.50"));
    editors.front()->Validate();
    QApplication::processEvents();
    EXPECT_EQ(editors.front()->text(), QStringLiteral("2.5")) << "the screen shows the answer as it prints";

    TdmRetirePaycheck data;
    PrepareRetirePaycheckPrint(Frame->Calc(), data);
    const auto stateNote = [&data](TRetirePayColumnType aColumn) {
        for (int i = 0; i < data.Rows().Count(); ++i) {
            const TRetirePaycheckRow& row = data.Rows().Items(i);
            if (row.RowType() != pitStateWithTax || row.ContentType() != rpctData)
                continue;
            const QString number = row.GetColumnFootnote(aColumn);
            for (int n = 0; n < data.Footenotes().Count(); ++n)
                if (data.Footenotes().Items(n).Number() == number)
                    return data.Footenotes().Items(n).Note();
        }
        return QString();
    };
    EXPECT_EQ(stateNote(rpctClient),
              QStringLiteral("State Withholding Options: Exemption Status: M; Exemptions: 0; County Rate: 2.5"));
    const QString spouse = stateNote(rpctSpouse);
    EXPECT_FALSE(spouse.isEmpty());
    EXPECT_FALSE(spouse.contains(QStringLiteral("County"))) << spouse.toStdString();
}

TEST_F(PaycheckStateWithholdingTest, AnUntickedRetirementLocalTaxReadsNotApplicable)
{
    TEmployer& retire = *Source.Employers[1];
    TEmployerLocalTax& tax = retire.LocalTaxes().Add();
    tax.SetTaxName(QStringLiteral("City Wage Tax"));
    tax.SetTaxMethod(ltmPercentOfGross);
    tax.SetValue(1);
    Choose(PaycheckClient, 1);
    Choose(PaycheckRetire, 1);
    Frame->UpdateControls();
    const std::vector<TframeRetirePaychecksCompare::TLocalTaxItem>& items = Frame->LocalTaxItems(PaycheckRetire);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0].Check, nullptr);
    EXPECT_TRUE(items[0].Check->isChecked());
    EXPECT_NE(items[0].Value->text(), "N/A");
    items[0].Check->click();
    QApplication::processEvents();
    EXPECT_EQ(Frame->LocalTaxItems(PaycheckRetire)[0].Value->text(), "N/A");
    EXPECT_EQ(Frame->Calc().Paycheck(PaycheckRetire).LocalTaxes().GetByName("City Wage Tax")->Active(), false);
}

} // namespace
