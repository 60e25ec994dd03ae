#include "ui/framework/EditorValidation.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class EditorValidationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { FMessages << aText; });
    }
    void TearDown() override { SetValidationMessageHandler({}); }
    QStringList FMessages;
};

TEST_F(EditorValidationTest, CurrencyOutsideRangeRestoresOrClears)
{
    const TEditorRange range{0.0, 100.0};
    const auto kept = CheckCurrencyValue(150.0, 50.0, range);
    EXPECT_EQ(kept.ErrorText, QStringLiteral("The value entered (\"150.00\") is outside of the permitted range (between "
                                             "0.00 and 100.00). The value has been reset to previous value."));
    EXPECT_EQ(kept.Value, 50.0);
    const auto cleared = CheckCurrencyValue(150.0, std::nullopt, range);
    EXPECT_FALSE(cleared.ErrorText.isEmpty());
    EXPECT_FALSE(cleared.Value.has_value());
    const auto empty = CheckCurrencyValue(std::nullopt, 50.0, range);
    EXPECT_TRUE(empty.ErrorText.isEmpty());
    EXPECT_EQ(empty.Value, 0.0);
}

TEST_F(EditorValidationTest, SpinRevertsOrClampsWithTheExactTexts)
{
    const TEditorRange range{1.0, 10.0};
    struct Case { const char* Text; std::optional<double> Current; double Value; const char* Message; };
    const Case cases[] = {
        {"20", std::nullopt, 10, "The value entered (\"20\") is above the maximum value allowed (10). The value has been set to the maximum value."},
        {"0", std::nullopt, 1, "The value entered (\"0\") is below the minimum value allowed (\"1\"). The value has been set to minimum value."},
        {"20", 5.0, 5, "The value entered (\"20\") is outside of the permitted range (between 1 and 10). The value has been reset to previous value."},
        {"7", 5.0, 7, ""},
    };
    for (const Case& c : cases) {
        const auto check = CheckSpinValue(QString::fromLatin1(c.Text), QString::fromLatin1(c.Text).toDouble(), c.Current, range);
        EXPECT_EQ(check.ErrorText, QString::fromLatin1(c.Message)) << c.Text;
        EXPECT_EQ(check.Value, c.Value) << c.Text;
    }
    EXPECT_EQ(CheckSpinValue(QString(), std::nullopt, 5.0, range).Value, 1.0);
}

TEST_F(EditorValidationTest, APercentEditorShowsItsSignAndReadsTextWithOrWithoutIt)
{
    TZARQNumberEdit edit(TNumberEditKind::Spin);
    edit.SetDecimals(4);
    edit.SetRange(0.0, 100.0);
    edit.SetSuffix(QStringLiteral("%"));
    edit.SetValue(6.5);
    EXPECT_EQ(edit.text(), QStringLiteral("6.5000%"));
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text(), QStringLiteral("1,234.5000%"));
    struct Case { const char* Text; std::optional<double> Value; };
    const Case cases[] = {{"5%", 5.0}, {"5", 5.0}, {" 7.25 % ", 7.25}, {"1,000%", 1000.0}, {"%", std::nullopt}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(edit.ParseText(QString::fromLatin1(c.Text), &ok), c.Value) << c.Text;
        EXPECT_TRUE(ok) << c.Text;
    }
    // Leaving the editor keeps the sign and the range check.
    QWidget host;
    auto* hooked = new TZARQNumberEdit(TNumberEditKind::Spin, &host);
    hooked->SetDecimals(4);
    hooked->SetRange(0.0, 100.0);
    hooked->SetSuffix(QStringLiteral("%"));
    HookEditorValidation(&host);
    hooked->setText(QStringLiteral("12.5%"));
    hooked->Validate();
    EXPECT_EQ(hooked->Value(), 12.5);
    EXPECT_EQ(hooked->text(), QStringLiteral("12.5000%"));
    EXPECT_TRUE(FMessages.isEmpty());
    hooked->setText(QStringLiteral("120%"));
    hooked->Validate();
    EXPECT_EQ(hooked->Value(), 12.5);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("The value entered (\"120%\") is outside of the permitted range")))
        << FMessages[0].toStdString();
}

TEST_F(EditorValidationTest, AMoneyEditorShowsItsDollarSignBeforeTheMinus)
{
    TZARQNumberEdit edit(TNumberEditKind::Currency);
    edit.SetPrefix(QStringLiteral("$"));
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text(), QStringLiteral("$1,234.50"));
    edit.SetValue(-20);
    EXPECT_EQ(edit.text(), QStringLiteral("-$20.00"));
    edit.SetValue(-0.001);
    EXPECT_EQ(edit.text(), QStringLiteral("$0.00"));
    edit.SetValue(std::nullopt);
    EXPECT_TRUE(edit.text().isEmpty());
    for (const char* typed : {"$1,500", "1500", "-$1,500", "$-1,500"}) {
        bool ok = false;
        const double expected = typed[0] == '-' || typed[1] == '-' ? -1500 : 1500;
        EXPECT_EQ(edit.ParseText(QString::fromLatin1(typed), &ok), expected) << typed;
        EXPECT_TRUE(ok) << typed;
    }
    // Without a prefix nothing changes.
    TZARQNumberEdit plain(TNumberEditKind::Currency);
    plain.SetValue(-20);
    EXPECT_EQ(plain.text(), QStringLiteral("-20.00"));
}

TEST_F(EditorValidationTest, DatesClearInvalidAndOutOfRange)
{
    const QDate min(1920, 1, 1);
    const QDate max(2007, 1, 1);
    const QDate current(1960, 5, 5);
    const auto noClear = CheckDateValue(QString(), std::nullopt, current, min, max, false);
    EXPECT_EQ(noClear.ErrorText, QStringLiteral("The date can not be cleared. It has been set to minimum date permitted (1/1/1920)"));
    EXPECT_EQ(noClear.Value, min);
    const auto cleared = CheckDateValue(QString(), std::nullopt, current, min, max, true);
    EXPECT_TRUE(cleared.ErrorText.isEmpty());
    EXPECT_FALSE(cleared.Value.has_value());
    const auto invalid = CheckDateValue(QStringLiteral("x"), QDate(), current, min, max, false);
    EXPECT_EQ(invalid.ErrorText, QStringLiteral("The date is invalid. The date has been reset to the previous value."));
    EXPECT_EQ(invalid.Value, current);
    const auto outside = CheckDateValue(QStringLiteral("1/1/10"), QDate(2010, 1, 1), current, min, max, false);
    EXPECT_EQ(outside.ErrorText, QStringLiteral("The date entered (\"1/1/2010\") is outside of the permitted range (between "
                                                "1/1/1920 and 1/1/2007). The value has been reset to previous value."));
    EXPECT_EQ(outside.Value, current);
}

// A date editor that may not be cleared, in a shown window, checked as the
// window checks it: the focus comes with Tab (as a window shown again hands it
// on) and goes to the next editor. Only what the adviser typed is checked.
TEST_F(EditorValidationTest, ADateEditorChecksOnlyWhatWasTypedInIt)
{
    QWidget window;
    window.setLayout(new QVBoxLayout);
    auto* edit = new TZARQDateEdit(&window);
    auto* next = new QLineEdit(&window);
    window.layout()->addWidget(edit);
    window.layout()->addWidget(next);
    edit->SetDateRange(QDate(1920, 1, 1), QDate(2007, 1, 1));
    ASSERT_FALSE(edit->ClearAllowed());
    HookEditorValidation(&window);
    window.show();
    QApplication::setActiveWindow(&window);

    const QString noClear = QStringLiteral("The date can not be cleared. It has been set to minimum date permitted (1/1/1920)");
    struct TCase
    {
        const char* Name;
        std::optional<QDate> Before;
        bool Erase;        // the adviser selects the text and deletes it
        const char* Typed; // then types this
        std::optional<QDate> After;
        bool Refused; // with the message for a date cleared
    };
    const TCase cases[] = {
        {"focus passing an empty editor", std::nullopt, false, "", std::nullopt, false},
        {"focus passing a date", QDate(1960, 5, 5), false, "", QDate(1960, 5, 5), false},
        {"a date typed into the empty editor", std::nullopt, false, "3/4/1966", QDate(1966, 3, 4), false},
        {"the date cleared", QDate(1960, 5, 5), true, "", QDate(1920, 1, 1), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FMessages.clear();
        edit->SetDate(c.Before);
        QSignalSpy changed(edit, &TZARQDateEdit::DateChanged);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        if (c.Erase) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
        next->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->Date(), c.After);
        EXPECT_EQ(edit->text(), c.After ? EditorDateText(*c.After) : QString());
        EXPECT_EQ(changed.count(), c.After != c.Before ? 1 : 0);
        if (c.Refused)
            EXPECT_EQ(FMessages, QStringList{noClear});
        else
            EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(EditorValidationTest, AgeDatesReportTheLimits)
{
    const QDate min(1935, 1, 1);
    const QDate max(2011, 1, 1);
    EXPECT_TRUE(ValidateAgeDateValue(QStringLiteral("date of birth"), QString(), std::nullopt, std::nullopt, min, max).ErrorText.isEmpty());
    const auto early = ValidateAgeDateValue(QStringLiteral("date of birth"), QString(), QDate(1930, 1, 1), std::nullopt, min, max);
    EXPECT_EQ(early.ErrorText, QStringLiteral("The date of birth (1/1/1930) occurs before the minimum age of 15. The date has "
                                              "been reset to minimum date (1/1/1935)."));
    EXPECT_EQ(early.Value, min);
}

class EditorValidationTestWindow : public TZARQBaseForm
{
public:
    EditorValidationTestWindow()
    {
        Spin = new TZARQNumberEdit(TNumberEditKind::Spin, this);
        Spin->SetRange(1, 10);
        Own = new TZARQNumberEdit(TNumberEditKind::Spin, this);
        Own->OnValidate = [](TZARQNumberEdit&, const QString&) { return TNumberCheck{QStringLiteral("own"), 3.0}; };
    }
    int AfterCreateRuns = 0;
    TZARQNumberEdit* Spin;
    TZARQNumberEdit* Own;

protected:
    void AfterCreate() override
    {
        TZARQBaseForm::AfterCreate();
        ++AfterCreateRuns;
    }
};

TEST_F(EditorValidationTest, WindowHooksEditorsAfterConstructionAndKeepsOwnHandlers)
{
    EditorValidationTestWindow window;
    EXPECT_FALSE(window.AfterCreateCalled());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.AfterCreateRuns, 1);
    window.Spin->SetValue(std::nullopt);
    window.Spin->setText(QStringLiteral("20"));
    window.Spin->Validate();
    EXPECT_EQ(window.Spin->Value(), 10.0);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("above the maximum value allowed (10)")));
    window.Own->setText(QStringLiteral("8"));
    window.Own->Validate();
    EXPECT_EQ(window.Own->Value(), 3.0);
    EXPECT_EQ(FMessages.last(), QStringLiteral("own"));
}

TEST_F(EditorValidationTest, AWindowGoneBeforeTheLoopNeverGetsItsHook)
{
    bool ran = false;
    {
        struct Probe : TZARQBaseForm
        {
            bool* Ran;
            explicit Probe(bool* aRan) : Ran(aRan) {}
            void AfterCreate() override { *Ran = true; }
        } probe(&ran);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(EditorValidationTest, ScaleFollowsTheResolution)
{
    TZARQBaseForm::SetPPIOverride(144);
    TZARQBaseForm window;
    EXPECT_DOUBLE_EQ(window.GetPPIScale(), 1.5);
    EXPECT_EQ(window.ScaleByPPI(10), 15);
    TZARQBaseForm::SetPPIOverride(0);
}

} // namespace
