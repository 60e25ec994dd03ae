#include "foundation/types/Clock.h"
#include "ui/framework/EditorValidation.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QDate Today(2026, 12, 19);

TEST(ReadTypedDate, ReadsWhatAnAdviserTypesInEachFormat)
{
    struct Case { const char* Format; const char* Typed; QDate Expected; };
    const Case cases[] = {
        {"d MMM yyyy", "10 Dec 1962", QDate(1962, 12, 10)},
        {"d MMM yyyy", "15 Jun 1966", QDate(1966, 6, 15)},
        {"d MMM yyyy", "19 december 2016", QDate(2016, 12, 19)},
        {"d MMM yyyy", "1Jan1997", QDate(1997, 1, 1)},
        {"d MMM yyyy", "10121962", QDate(1962, 12, 10)},
        {"d MMM yyyy", "Dec 10, 1962", QDate(1962, 12, 10)},
        {"d MMM yyyy", "1962-12-10", QDate(1962, 12, 10)},
        {"MM/dd/yyyy", "12/10/1962", QDate(1962, 12, 10)},
        {"MM/dd/yyyy", "6/15/66", QDate(2066, 6, 15)},
        {"MM/dd/yyyy", "06151966", QDate(1966, 6, 15)},
        {"M/d/yyyy", "2/29/2024", QDate(2024, 2, 29)},
        {"dd.MM.yyyy", "15.06.1966", QDate(1966, 6, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(c.Typed), QString::fromLatin1(c.Format), QDate(), QDate(), Today),
            c.Expected)
            << c.Format << " / " << c.Typed;
}

TEST(ReadTypedDate, RefusesTextsThatAreNoDate)
{
    for (const char* typed : {"2/30/2023", "13/1/2020", "10 Foo 1962", "10 Dec", "1/2/3/4", "10 Dec 196", "abc", "1$2$2000"})
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(typed), QStringLiteral("MM/dd/yyyy"), QDate(), QDate(), Today), QDate())
            << typed;
    EXPECT_EQ(ReadTypedDate(QStringLiteral("   "), QStringLiteral("MM/dd/yyyy"), QDate(), QDate(), Today), std::nullopt);
}

TEST(ReadTypedDate, TwoDigitYearsTakeTheCenturyTheRangeAllows)
{
    const QString f = QStringLiteral("MM/dd/yyyy");
    // Within fifty years of today by default, the other century when only that fits.
    EXPECT_EQ(ReadTypedDate(QStringLiteral("1/1/80"), f, QDate(), QDate(), Today), QDate(1980, 1, 1));
    EXPECT_EQ(ReadTypedDate(QStringLiteral("1/1/35"), f, QDate(), QDate(), Today), QDate(2035, 1, 1));
    EXPECT_EQ(ReadTypedDate(QStringLiteral("1/1/62"), f, QDate(1920, 1, 1), QDate(2007, 1, 1), Today), QDate(1962, 1, 1));
}

class CalendarDateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        Clock::SetFixed(DateTime::FromQDate(Today));
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { FMessages << aText; });
        FWindow.setLayout(new QVBoxLayout);
        FEdit = new TZARQCalendarDateEdit(&FWindow);
        FNext = new QLineEdit(&FWindow);
        FWindow.layout()->addWidget(FEdit);
        FWindow.layout()->addWidget(FNext);
        FWindow.show();
        QApplication::setActiveWindow(&FWindow);
    }
    void TearDown() override
    {
        SetValidationMessageHandler({});
        Clock::Reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Gives the editor the focus with the keyboard, types and tabs away.
    void TypeAndLeave(const QString& aKeys, bool aSelectAll = true)
    {
        FEdit->setFocus(Qt::TabFocusReason);
        if (aSelectAll)
            QTest::keyClick(FEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(FEdit, aKeys);
        QTest::keyClick(FEdit, Qt::Key_Tab);
    }

    QWidget FWindow;
    TZARQCalendarDateEdit* FEdit = nullptr;
    QLineEdit* FNext = nullptr;
    QStringList FMessages;
};

TEST_F(CalendarDateEditTest, KeepsTheDateAsTypedInEveryFormat)
{
    struct Case { const char* Format; const char* Typed; QDate Stored; const char* Shown; };
    const Case cases[] = {
        {"d MMM yyyy", "10 Dec 1962", QDate(1962, 12, 10), "10 Dec 1962"},
        {"d MMM yyyy", "15 Jun 1966", QDate(1966, 6, 15), "15 Jun 1966"},
        {"d MMM yyyy", "19 Dec 2016", QDate(2016, 12, 19), "19 Dec 2016"},
        {"d MMM yyyy", "1 Jan 1997", QDate(1997, 1, 1), "1 Jan 1997"},
        {"MM/dd/yyyy", "06/15/1966", QDate(1966, 6, 15), "06/15/1966"},
        {"MM/dd/yyyy", "6/5/1966", QDate(1966, 6, 5), "06/05/1966"},
        {"M/d/yyyy", "12/10/1962", QDate(1962, 12, 10), "12/10/1962"},
    };
    for (const Case& c : cases) {
        FEdit->setDisplayFormat(QString::fromLatin1(c.Format));
        FEdit->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
        FEdit->setDate(QDate(1950, 3, 3));
        QSignalSpy changed(FEdit, &QDateEdit::dateChanged);
        TypeAndLeave(QString::fromLatin1(c.Typed));
        EXPECT_EQ(FEdit->date(), c.Stored) << c.Format << " / " << c.Typed;
        EXPECT_EQ(FEdit->text(), QString::fromLatin1(c.Shown)) << c.Typed;
        EXPECT_EQ(changed.count(), 1) << c.Typed;
        EXPECT_TRUE(FNext->hasFocus()) << c.Typed;
    }
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CalendarDateEditTest, TypingIntoTheDayChangesTheDay)
{
    FEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    FEdit->setDate(QDate(1962, 12, 11));
    FEdit->setFocus(Qt::MouseFocusReason);
    FEdit->findChild<QLineEdit*>()->setSelection(3, 2); // the day "11"
    QTest::keyClicks(FEdit, QStringLiteral("10"));
    QTest::keyClick(FEdit, Qt::Key_Return);
    EXPECT_EQ(FEdit->date(), QDate(1962, 12, 10));
    EXPECT_EQ(FEdit->text(), QStringLiteral("12/10/1962"));
}

TEST_F(CalendarDateEditTest, ABadTextRestoresTheDateWithAMessageAndLetsTheFocusGo)
{
    FEdit->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    FEdit->setDateRange(QDate(1920, 1, 1), QDate(2007, 1, 1));
    FEdit->setDate(QDate(1960, 5, 5));
    for (const char* typed : {"31 Feb 1960", "1 Jan 2020"}) {
        FMessages.clear();
        TypeAndLeave(QString::fromLatin1(typed));
        EXPECT_EQ(FEdit->date(), QDate(1960, 5, 5)) << typed;
        EXPECT_EQ(FEdit->text(), QStringLiteral("5 May 1960")) << typed;
        EXPECT_EQ(FMessages.size(), 1) << typed;
        EXPECT_TRUE(FNext->hasFocus()) << typed;
    }
}

TEST_F(CalendarDateEditTest, ABlankEditorKeepsTypedSpacesAndTakesABlank)
{
    FEdit->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    FEdit->setSpecialValueText(QStringLiteral(" "));
    FEdit->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    FEdit->setDate(QDate(1900, 1, 1));
    EXPECT_EQ(FEdit->text(), QStringLiteral(" "));
    // A click into the blank, then the date with its spaces.
    FEdit->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(FEdit, QStringLiteral("1 Jan 1997"));
    EXPECT_EQ(FEdit->findChild<QLineEdit*>()->text(), QStringLiteral("1 Jan 1997"));
    QTest::keyClick(FEdit, Qt::Key_Tab);
    EXPECT_EQ(FEdit->date(), QDate(1997, 1, 1));
    EXPECT_TRUE(FNext->hasFocus());
    // Emptied again: the blank.
    TypeAndLeave(QString());
    FEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(FEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FEdit, Qt::Key_Delete);
    QTest::keyClick(FEdit, Qt::Key_Tab);
    EXPECT_EQ(FEdit->date(), QDate(1900, 1, 1));
    EXPECT_TRUE(FNext->hasFocus());
    EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(CalendarDateEditTest, TheCalendarOpensAtTodayWhenBlankElseAtTheDate)
{
    FEdit->setCalendarPopup(true);
    FEdit->setSpecialValueText(QStringLiteral(" "));
    FEdit->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    FEdit->setDate(QDate(1900, 1, 1));
    FEdit->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(FEdit, Qt::LeftButton, {}, QPoint(FEdit->width() - 4, FEdit->height() / 2));
    QCalendarWidget* calendar = FEdit->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), Today.year());
    EXPECT_EQ(calendar->monthShown(), Today.month());
    calendar->window()->hide();

    FEdit->setDate(QDate(1962, 12, 10));
    QTest::mouseClick(FEdit, Qt::LeftButton, {}, QPoint(FEdit->width() - 4, FEdit->height() / 2));
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), 1962);
    EXPECT_EQ(calendar->monthShown(), 12);
    calendar->window()->hide();
}

TEST_F(CalendarDateEditTest, UpStepsTheTypedDate)
{
    FEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    FEdit->setDate(QDate(1962, 12, 10));
    TypeAndLeave(QStringLiteral("1/5/1970"));
    FEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(FEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(FEdit, QStringLiteral("2/5/1970"));
    QTest::keyClick(FEdit, Qt::Key_Up);
    // The typed date is taken first; the step moves from it.
    EXPECT_GE(FEdit->date(), QDate(1970, 2, 5));
    EXPECT_LE(FEdit->date(), QDate(1971, 2, 5));
    EXPECT_NE(FEdit->date(), QDate(1970, 2, 5));
}

} // namespace
