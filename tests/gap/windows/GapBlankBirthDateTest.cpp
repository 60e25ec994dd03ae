#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/input/FederalPerson.h"

#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

namespace {

// The federal couple with the client's date of birth never entered.
class GapBlankBirthDateTest : public GapWindowTest
{
protected:
    void StoreClient() override
    {
        GapWindowTest::StoreClient();
        Run(QStringLiteral("update PERSONINFO set DOB = null where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0"), {Client});
    }
    static int TabOf(TfrmGapAnalysis& aWindow, const char* aClassName)
    {
        return aWindow.CalcPages().IndexOf(aWindow.PageOf(QLatin1String(aClassName)));
    }
    static QStringList Messages(const TframeFederalPerson& aPage)
    {
        QStringList texts;
        for (int i = 0; i < aPage.ErrorMsgs().Count(); ++i)
            texts << aPage.ErrorMsgs().Items(i).Text;
        return texts;
    }
    static QStringList AgeLabels(const TframeFederalPerson& aPage)
    {
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts << aPage.AgeLabel(i)->text();
        return texts;
    }
    QVariant StoredDOB()
    {
        return Value(QStringLiteral("select DOB from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0"), {Client});
    }
};

// A blank date of birth keeps the Calculations tab locked and nothing
// printable; the client's page shows no age, retirement date or message
// figured from a day nobody typed (the first allowed day, 1 January 1920,
// made the client 106 with retirement at 107, past the life expectancy), and
// the record keeps no date. A date typed in unlocks the tabs.
TEST_F(GapBlankBirthDateTest, ABlankBirthDateLocksTheCalculationsAndShowsNothingFiguredFromIt)
{
    TfrmGapAnalysis& w = Open();
    auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    ASSERT_NE(client, nullptr);
    w.SetActiveTab(TabOf(w, "TframeFedClient"));
    QApplication::processEvents();
    EXPECT_EQ(client->DOBEditor()->text().trimmed(), QString());
    EXPECT_FALSE(client->DataOkay());
    EXPECT_FALSE(w.PageControl()->isTabEnabled(TabOf(w, "TframeFederalCalcs")));
    EXPECT_FALSE(w.PrintAvailable());
    EXPECT_EQ(Messages(*client),
              QStringList{QStringLiteral("Date of birth is out of range (must be between %1 and %2)")
                              .arg(QLocale().toString(QDate(1920, 1, 1), QLocale::ShortFormat),
                                   QLocale().toString(QDate(2008, 12, 15), QLocale::ShortFormat))});
    // The date of employment is the plan page's own and stays.
    EXPECT_EQ(AgeLabels(*client), (QStringList{"", "", "", "", QLocale().toString(QDate(1997, 1, 1), QLocale::ShortFormat), ""}));
    EXPECT_NE(w.RetireCalcs().Client().DOB(), SampleDate(1920, 1, 1));

    // Another edit saved: still no date in the record.
    client->IncomeEditor()->setValue(client->IncomeEditor()->value() + 100);
    emit client->IncomeEditor()->editingFinished();
    QApplication::processEvents();
    SaveThroughMainWindow();
    EXPECT_TRUE(StoredDOB().isNull()) << StoredDOB().toString().toStdString();

    client->DOBEditor()->setDate(QDate(1964, 12, 10));
    emit client->DOBEditor()->editingFinished();
    QApplication::processEvents();
    EXPECT_TRUE(client->DataOkay());
    EXPECT_TRUE(w.PageControl()->isTabEnabled(TabOf(w, "TframeFederalCalcs")));
    EXPECT_EQ(client->AgeLabel(0)->text(), QStringLiteral("62 yrs 0 mos"));
    EXPECT_EQ(w.RetireCalcs().Client().DOB(), SampleDate(1964, 12, 10));
}

// Without a date of employment the page shows "None", not today's date the
// person starts with, and no service figured from it.
class GapBlankEmploymentDateTest : public GapBlankBirthDateTest
{
protected:
    void StoreClient() override
    {
        GapWindowTest::StoreClient();
        Run(QStringLiteral("update PERSONINFO set DOE = null where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0"), {Client});
    }
};

TEST_F(GapBlankEmploymentDateTest, ABlankEmploymentDateShowsNoneAndNoService)
{
    TfrmGapAnalysis& w = Open();
    auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    ASSERT_NE(client, nullptr);
    w.SetActiveTab(TabOf(w, "TframeFedClient"));
    QApplication::processEvents();
    ASSERT_FALSE(client->AgeLabel(0)->text().isEmpty()) << "the date of birth is entered";
    EXPECT_EQ(client->AgeLabel(4)->text(), QStringLiteral("None"));
    EXPECT_EQ(client->AgeLabel(5)->text(), QString());
}

} // namespace
