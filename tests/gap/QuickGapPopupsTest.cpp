#include "QuickGapRowFixture.h"

#include "database/access/FieldSetters.h"
#include "foundation/types/DateTime.h"
#include "gap/quickgap/QGIncomeNeedMethod.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

using IncomeNeedMethodTest = QuickGapRowTest;

TEST_F(IncomeNeedMethodTest, StoredMethodsLoadAndSaveAsTheyAre)
{
    // Budget (2) has no button here but must survive a load and save; an
    // unknown value reads as percent and stays stored until the adviser picks.
    struct TCase
    {
        QVariant Stored;
        TRetireIncomeTaxNeutralMethod Loaded;
        int Saved;
    };
    const TCase cases[] = {{0, ritnmPercent, 0}, {1, ritnmDollar, 1}, {2, ritnmBudget, 2}, {7, ritnmPercent, 7},
                           {QVariant(), ritnmPercent, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored.toString().toStdString());
        Write("TaxNeutralIncomeNeedsMethod_ID", c.Stored);
        TfrmQGIncomeNeedMethod form(nullptr, Row());
        form.Load(Row());
        EXPECT_EQ(form.NeedMethod(), c.Loaded);
        EXPECT_EQ(form.PercentButton()->isChecked(), c.Loaded == ritnmPercent);
        EXPECT_EQ(form.DollarButton()->isChecked(), c.Loaded == ritnmDollar);
        form.Save(Row());
        PostIfEditing(Row());
        EXPECT_EQ(Stored("TaxNeutralIncomeNeedsMethod_ID").toInt(), c.Saved);
    }
}

TEST_F(IncomeNeedMethodTest, DisplayTextAndShownGroups)
{
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    Write("FirstRetireNeed", 80);
    Write("BothRetireNeed", 90);
    Write("LastSurvivorNeed", 70);
    Write("NeedDollarFirst", 6000);
    Write("NeedDollarBoth", 7500);
    Write("NeedDollarSurvivor", 4200);
    TfrmQGIncomeNeedMethod form(nullptr, Row());
    form.Load(Row());
    EXPECT_EQ(form.GetDisplayText(false), "N/A");
    EXPECT_TRUE(form.PercentGroup()->isHidden());
    EXPECT_TRUE(form.DollarGroup()->isHidden());

    form.SetShowIncomeNeedsEditors(true);
    EXPECT_EQ(form.GetDisplayText(true), "80%/90%/70%");
    EXPECT_FALSE(form.PercentGroup()->isHidden());
    EXPECT_TRUE(form.DollarGroup()->isHidden());

    form.SetNeedMethod(ritnmDollar);
    // Whole money in the platform's currency format, one amount per stage.
    const QStringList dollars = form.GetDisplayText(true).split('/');
    ASSERT_EQ(dollars.size(), 3);
    EXPECT_TRUE(dollars[0].contains("6,000") && !dollars[0].contains('.')) << dollars[0].toStdString();
    EXPECT_TRUE(dollars[1].contains("7,500"));
    EXPECT_TRUE(dollars[2].contains("4,200"));
    EXPECT_TRUE(form.PercentGroup()->isHidden());
    EXPECT_FALSE(form.DollarGroup()->isHidden());

    form.SetNeedMethod(ritnmBudget);
    EXPECT_EQ(form.GetDisplayText(true), "N/A");
}

TEST_F(IncomeNeedMethodTest, AClickStoresTheMethodAtOnceAndAnEditReportsTheChange)
{
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    TfrmQGIncomeNeedMethod form(nullptr, Row());
    form.Load(Row());
    form.SetShowIncomeNeedsEditors(true);
    QStringList events;
    form.OnNeedMethodChanged = [&](QObject*) { events << "method"; };
    form.OnNeedChanged = [&](QObject*) { events << "need"; };
    form.OnDisplayTextChanged = [&](QObject*) { events << "text"; };

    form.DollarButton()->click();
    EXPECT_EQ(events, QStringList({"text", "method"}));
    EXPECT_EQ(Stored("TaxNeutralIncomeNeedsMethod_ID").toInt(), 1);
    EXPECT_FALSE(form.DollarGroup()->isHidden());

    events.clear();
    Type(form.DollarEditor(1), "8000");
    EXPECT_EQ(events, QStringList({"text", "need"}));
    EXPECT_DOUBLE_EQ(form.DollarBoth(), 8000);
    events.clear();
    // Leaving without a change reports no change.
    emit form.DollarEditor(1)->editingFinished();
    EXPECT_EQ(events, QStringList({"text"}));
}

TEST_F(IncomeNeedMethodTest, ValuesOutsideTheRangesAreRefused)
{
    TfrmQGIncomeNeedMethod form(nullptr, Row());
    form.Load(Row());
    QApplication::processEvents(); // the window's range checks are hooked after construction
    struct TCase
    {
        TZARQNumberEdit* Editor;
        const char* Text;
        bool Refused;
    };
    const TCase cases[] = {{form.PercentEditor(0), "9", true},     {form.PercentEditor(0), "501", true},
                           {form.PercentEditor(0), "500", false},  {form.DollarEditor(2), "1000000", true},
                           {form.DollarEditor(2), "999999", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Messages.clear();
        Type(c.Editor, QString::fromLatin1(c.Text));
        EXPECT_EQ(!Messages.isEmpty(), c.Refused);
        if (c.Refused) {
            EXPECT_NE(c.Editor->Value().value_or(-1), QString::fromLatin1(c.Text).toDouble());
        }
    }
}

TEST_F(IncomeNeedMethodTest, SaveWritesOnlyChangedValues)
{
    Write("TaxNeutralIncomeNeedsMethod_ID", 0);
    Write("FirstRetireNeed", 80);
    TfrmQGIncomeNeedMethod form(nullptr, Row());
    form.Load(Row());
    form.Save(Row());
    EXPECT_EQ(Row().State(), TDataSetState::dsBrowse);
    form.SetPercentFirst(85);
    form.Save(Row());
    PostIfEditing(Row());
    EXPECT_DOUBLE_EQ(Stored("FirstRetireNeed").toDouble(), 85);
}

TEST(SSCalcMethodTest, ChoicesOutOfRangeFallBackToTheTopEntry)
{
    TfrmQGSSCalcMethod form;
    struct TCase
    {
        int Set;
        int Income;
        QString IncomeText;
    };
    for (const TCase& c : {TCase{40, 35, "35 or more"}, TCase{9, 35, "35 or more"}, TCase{22, 22, "22"}}) {
        form.SetIncomeYearsID(c.Set);
        EXPECT_EQ(form.IncomeYearsID(), c.Income);
        EXPECT_EQ(form.IncomeYearsBox()->currentText(), c.IncomeText);
    }
    form.SetSubstantialEarningYearsID(15);
    EXPECT_EQ(form.SubstantialEarningYearsID(), 30);
    EXPECT_EQ(form.SubstantialEarningYearsBox()->currentText(), "30 or more");
    form.SetSubstantialEarningYearsID(20);
    EXPECT_EQ(form.SubstantialEarningYearsBox()->currentText(), "20 or less");
    form.SetValueMethodID(5);
    EXPECT_EQ(form.ValueMethod(), ssvmCalculate);
    form.SetValueMethodID(2);
    EXPECT_EQ(form.ValueMethodText(), "Enter in Today's Value");
}

TEST(SSCalcMethodTest, EnablingFollowsTheMethodWepAndSpouse)
{
    TfrmQGSSCalcMethod form;
    int changes = 0, methodChanges = 0;
    form.OnDataChanged = [&](QObject*) { ++changes; };
    form.OnValueMethodChanged = [&](QObject*) { ++methodChanges; };
    EXPECT_TRUE(form.SurvivorBox()->parentWidget()->isHidden());
    form.SetHasSpouse(true);
    EXPECT_FALSE(form.SurvivorBox()->parentWidget()->isHidden());

    EXPECT_FALSE(form.SubstantialEarningYearsBox()->isEnabledTo(&form));
    form.BeginUpdate();
    form.SetSubstantialEarningYearsID(25);
    form.EndUpdate();
    form.WEPBox()->click();
    EXPECT_TRUE(form.SubstantialEarningYearsBox()->isEnabledTo(&form));
    form.WEPBox()->click();
    EXPECT_FALSE(form.SubstantialEarningYearsBox()->isEnabledTo(&form));
    EXPECT_EQ(form.SubstantialEarningYearsID(), 25);
    EXPECT_EQ(changes, 2);

    form.MinimumRaiseBox()->click();
    EXPECT_FALSE(form.MinimumRaiseEditor()->parentWidget()->isHidden());
    form.MethodButton(ssvmManualToday)->click();
    EXPECT_EQ(methodChanges, 1);
    EXPECT_TRUE(form.MinimumRaiseBox()->parentWidget()->isHidden());
    EXPECT_TRUE(form.MinimumRaiseEditor()->parentWidget()->isHidden());
    EXPECT_FALSE(form.IncomeYearsBox()->isEnabledTo(&form));
    EXPECT_FALSE(form.PercentEditor()->isEnabledTo(&form));

    EXPECT_FALSE(form.MaxCOLAEditor()->isEnabledTo(&form));
    form.MaxCOLABox()->click();
    EXPECT_TRUE(form.MaxCOLAEditor()->isEnabledTo(&form));
}

TEST(SSCalcMethodTest, PercentTaxableStopsAtTheLegalMaximum)
{
    // At most 85 % of a benefit is taxable (IRC §86(a)(2)).
    TfrmQGSSCalcMethod form;
    EXPECT_DOUBLE_EQ(form.PercentTaxable(), 85);
    form.SetPercentTaxable(100);
    EXPECT_DOUBLE_EQ(form.PercentTaxable(), 85);
    EXPECT_FALSE(form.PercentTaxableEdited()); // a stored 100 is not rewritten on its own
    EXPECT_EQ(form.PercentTaxableEditor()->Range().MaxValue, 85);
    form.PercentTaxableEditor()->SetValue(50);
    EXPECT_TRUE(form.PercentTaxableEdited());
    form.SetShowTaxation(false);
    EXPECT_TRUE(form.PercentTaxableRow()->isHidden());
}

TEST(SSCalcMethodTest, EscapeClosesUpAndLoadingIsSilent)
{
    TfrmQGSSCalcMethod form;
    int closes = 0, changes = 0;
    form.OnCloseUp = [&](QObject*) { ++closes; };
    form.OnDataChanged = [&](QObject*) { ++changes; };
    form.BeginUpdate();
    form.SetSubjectToWEP(true);
    form.SetCalculatedPercent(105);
    form.SetValueMethod(ssvmManualRetirement);
    form.EndUpdate();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(form.CalculatedPercent(), 105);
    EXPECT_FALSE(form.SubstantialEarningYearsBox()->isEnabledTo(&form)); // not calculated
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST(RaiseCheckNoTest, TheCheckNumberFollowsThePayFrequency)
{
    TfrmQGRaiseCheckNo form;
    form.SetPayPerYear(52);
    form.SetRaiseCheckNo(30);
    form.SetPayPerYear(26);
    EXPECT_EQ(form.RaiseCheckNo(), 26);
    EXPECT_FALSE(form.CheckNoRow()->isHidden());
    EXPECT_TRUE(form.MonthRow()->isHidden());

    form.SetPayPerYear(24);
    form.SetRaiseCheckNo(26);
    form.SetPayPerYear(24); // the same frequency again changes nothing
    EXPECT_EQ(form.RaiseCheckNo(), 26);
    form.SetPayPerYear(26);
    form.SetPayPerYear(24);
    EXPECT_EQ(form.RaiseCheckNo(), 24);

    form.SetPayPerYear(12);
    EXPECT_TRUE(form.CheckNoRow()->isHidden());
    EXPECT_FALSE(form.MonthRow()->isHidden());
    form.MonthBox()->setCurrentIndex(3);
    EXPECT_EQ(form.RaiseCheckNo(), 4);
    for (int bad : {0, 13}) {
        form.SetRaiseCheckNo(bad);
        EXPECT_EQ(form.MonthBox()->currentText(), "August");
        EXPECT_EQ(form.RaiseCheckNo(), 8);
    }
}

TEST(RaiseCheckNoTest, EscapeKeepsWhatWasTyped)
{
    TfrmQGRaiseCheckNo form;
    form.SetPayPerYear(26);
    form.SetRaiseCheckNo(1);
    form.show();
    form.CheckNoEditor()->setText("14");
    QTest::keyClick(&form, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.RaiseCheckNo(), 14);
    form.CheckNoEditor()->setText("x");
    EXPECT_EQ(form.RaiseCheckNo(), 1);
}

// The client's PersonInfo row, where the employer terms are kept.
class ERContribTest : public QuickGapRowTest
{
protected:
    void SetUp() override
    {
        QuickGapRowTest::SetUp();
        Person = std::make_unique<TFBDataSet>(DB().IBConn(), nullptr,
            QStringLiteral("select * from PERSONINFO where CLIENT_ID = :CLIENT_ID and PERSON_TYPE_ID = 0"));
        Person->ParamByName(QStringLiteral("CLIENT_ID")).SetInteger(Client);
        Person->Open();
        ASSERT_EQ(Person->RecordCount(), 1);
    }
    void TearDown() override
    {
        Person.reset();
        QuickGapRowTest::TearDown();
    }
    void WritePerson(const char* aColumn, double aValue)
    {
        Person->Edit();
        Person->FieldByName(QString::fromLatin1(aColumn)).SetAsFloat(aValue);
        Person->Post();
    }
    double StoredPerson(const char* aColumn) const
    {
        return Person->FieldByName(QString::fromLatin1(aColumn)).AsFloat();
    }
    std::unique_ptr<TFBDataSet> Person;
};

TEST_F(ERContribTest, LoadsDescribesAndSavesTheThreeColumns)
{
    WritePerson("DCERMatchPercent", 50);
    WritePerson("DCERPercentMatchMax", 6);
    WritePerson("DCERPercent", 0);
    TfrmQGERContrib form(nullptr, *Person);
    int heights = 0, changes = 0;
    form.OnRequestHeightChange = [&](QObject*) { ++heights; };
    form.OnChanged = [&](QObject*) { ++changes; };
    form.Load();
    EXPECT_DOUBLE_EQ(form.MatchPercent(), 50);
    EXPECT_DOUBLE_EQ(form.MaxMatchPercent(), 6);
    const QString text = form.DescriptionLabel()->text();
    EXPECT_TRUE(text.contains("50%")) << text.toStdString();
    EXPECT_TRUE(text.contains("6%")) << text.toStdString();
    EXPECT_EQ(form.GetDisplayText(true), "Employer Contribution: " + text);
    EXPECT_EQ(heights, 1);
    EXPECT_EQ(changes, 0);

    Type(form.PercentEditor(), "3");
    EXPECT_EQ(changes, 1);
    form.Save();
    PostIfEditing(*Person);
    EXPECT_DOUBLE_EQ(StoredPerson("DCERPercent"), 3);
    EXPECT_DOUBLE_EQ(StoredPerson("DCERMatchPercent"), 50);
}

TEST_F(ERContribTest, NothingPaidAndHiddenMatch)
{
    WritePerson("DCERMatchPercent", 0);
    WritePerson("DCERPercentMatchMax", 0);
    WritePerson("DCERPercent", 0);
    TfrmQGERContrib form(nullptr, *Person);
    form.Load();
    EXPECT_EQ(form.DescriptionLabel()->text(), "None");
    EXPECT_EQ(form.GetDisplayText(true), "The employer does not contribute to the retirement plan.");
    form.MatchEditor()->SetValue(100);
    form.MaxMatchEditor()->SetValue(4);
    EXPECT_DOUBLE_EQ(form.MatchPercent(), 100);
    form.SetShowMatch(false);
    EXPECT_DOUBLE_EQ(form.MatchPercent(), 0);
    EXPECT_DOUBLE_EQ(form.MaxMatchPercent(), 0);
    EXPECT_EQ(form.DescriptionLabel()->text(), "None");
}

} // namespace
