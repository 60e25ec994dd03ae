#include "../../TestPrinters.h"
#include "ui/framework/Editors.h"
#include "ui/framework/dxFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(dxFunctions, AcceleratorsAvoidTakenLetters)
{
    QStringList captions{"Open", "Options", "Save as"};
    AssignAccelerators(captions);
    EXPECT_EQ(captions, (QStringList{"&Open", "O&ptions", "&Save as"}));
    QStringList withShortcut{"Gap Analysis", "&Paycheck", "Print"};
    AssignAccelerators(withShortcut, {QChar('A'), QChar(), QChar()});
    EXPECT_EQ(withShortcut, (QStringList{"G&ap Analysis", "&Paycheck", "P&rint"}));
    QStringList words{"Save", "Save As", "Set"};
    AssignAccelerators(words);
    EXPECT_EQ(words, (QStringList{"&Save", "Save &As", "S&et"}));
}

TEST(dxFunctions, ComboFillSelectAndSort)
{
    QComboBox combo;
    FillImageComboItems(combo, {"Slow", "Medium", "Fast"}, false, 1);
    EXPECT_EQ(combo.itemData(2).toInt(), 3);
    SelectImageComboValue(combo, 2, 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Medium"));
    SelectImageComboValue(combo, 9, 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Fast"));
    SelectImageComboValue(combo, 9, 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectImageComboText(combo, QStringLiteral("nothing"));
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectImageComboText(combo, QStringLiteral("fast"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Fast"));
    FillImageComboItems(combo, {"beta", "(None)", "Alpha", "gamma"});
    SortImageComboBoxItems(combo, QStringLiteral("(None)"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("(None)"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Alpha"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("beta"));
    EXPECT_EQ(combo.itemData(2).toInt(), 0);
    FillMonthImageCombo(combo);
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("January"));
    EXPECT_EQ(combo.itemData(11).toInt(), 12);
}

TEST(dxFunctions, GridHeightCountsTheMinimumRows)
{
    EXPECT_EQ(CalcGridViewHeight(0, 3, 10, 20, 0), 20 + 2 + 3 * 18);
    EXPECT_EQ(CalcGridViewHeight(0, 3, 10, 20, 0, true), 20 + 2 + 4 * 18);
    EXPECT_EQ(CalcGridViewHeight(50, 3, 10, 20, 22, false, 25), 20 + 2 + 10 * 22 + 25);
}

TEST(dxFunctions, ViewHeightsFollowTheirRows)
{
    QStandardItemModel model(0, 1);
    for (const char* name : {"Federal", "State"}) {
        auto* parent = new QStandardItem(QString::fromLatin1(name));
        parent->appendRow(new QStandardItem(QStringLiteral("child")));
        model.appendRow(parent);
    }
    QTreeView view;
    view.setModel(&model);
    view.resize(200, 40);
    view.show();
    const int row = view.visualRect(model.index(0, 0)).height();
    ASSERT_GT(row, 0);
    const int header = view.header()->sizeHint().height();
    const int frames = 2 * view.frameWidth();
    EXPECT_EQ(CalcTreeListHeight(view), header + frames + 2 * row);
    view.expand(model.index(1, 0));
    EXPECT_EQ(CalcTreeListHeight(view), header + frames + 3 * row);
    EXPECT_EQ(view.height(), 40);
    // Two records, at least three rows shown.
    EXPECT_EQ(CalcGridViewHeight(view, 3, 10), header + 2 + 3 * row);
}

TEST(dxFunctions, MemoComboAndTabWidths)
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("one\ntwo\nthree"));
    const int line = QFontMetrics(memo.font()).boundingRect(QStringLiteral("W")).height();
    EXPECT_EQ(CalcMemoHeight(memo, 1), 4 * line + 6);
    memo.clear();
    EXPECT_EQ(CalcMemoHeight(memo, 0), 6);

    QComboBox combo;
    combo.addItems({QStringLiteral("Monthly"), QStringLiteral("A much longer item text than the others")});
    combo.resize(80, combo.sizeHint().height());
    const QFontMetrics metrics(combo.font());
    const int longest = metrics.horizontalAdvance(combo.itemText(1));
    // With the minimum not below the maximum the widest text is the width.
    EXPECT_EQ(FitImageComboWidth(combo, 300, 300), std::max(300, longest));
    EXPECT_EQ(FitImageComboWidth(combo, 10, 20), FitComboBoxWidth(combo, 10, 20));
    const int held = FitComboBoxWidth(combo, 10, 20);
    combo.resize(80, combo.height());
    EXPECT_GT(FitComboBoxWidth(combo, 10, 1000), held);
    EXPECT_EQ(combo.width(), combo.minimumWidth());

    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("&General"));
    tabs.addTab(new QWidget, QStringLiteral("Taxes"));
    const QFontMetrics tabFont(tabs.tabBar()->font());
    EXPECT_EQ(CalcTabbedGroupTabsWidth(tabs),
        tabFont.horizontalAdvance(QStringLiteral("General")) + tabFont.horizontalAdvance(QStringLiteral("Taxes")) + 80);
}

TEST(dxFunctions, AgeDatesOfTheEditorAreCheckedAndReset)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TZARQDateEdit edit;
    edit.SetDateRange(QDate(1936, 1, 1), QDate(2011, 1, 1));
    edit.SetDate(QDate(1960, 5, 1));
    struct Case { const char* Typed; const char* Shown; const char* Error; };
    const Case cases[] = {
        {"", "", ""},
        {"3/4/1970", "3/4/1970", ""},
        {"13/45/1970", "5/1/1960", "The date of birth is an invalid date. The date has been reset."},
        {"1/1/1900", "1/1/1936", "The date of birth (1/1/1900) occurs before the minimum age of 15. The date has been reset to minimum date (1/1/1936)."},
        {"6/1/2020", "1/1/2011", "The date of birth (6/1/2020) occurs after the maximum age (90), or is more than one year from today. "
                               "The date has been reset to maximum date (1/1/2011)."},
    };
    for (const Case& c : cases) {
        QString display = QString::fromLatin1(c.Typed);
        bool error = true;
        QString text = QStringLiteral("stale");
        ValidateAgeDateEdit(QStringLiteral("date of birth"), edit, display, error, text);
        EXPECT_EQ(display, QString::fromLatin1(c.Shown)) << c.Typed;
        EXPECT_EQ(text, QString::fromLatin1(c.Error)) << c.Typed;
        EXPECT_EQ(error, !text.isEmpty()) << c.Typed;
    }

    // As the editor's own check: leaving it applies the reset and shows the text.
    QStringList messages;
    SetValidationMessageHandler([&](QWidget*, const QString& aText) { messages << aText; });
    UseAgeDateValidation(edit, QStringLiteral("date of hire"));
    edit.setText(QStringLiteral("6/1/2020"));
    edit.Validate();
    SetValidationMessageHandler({});
    EXPECT_EQ(edit.Date(), QDate(2011, 1, 1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The date of hire (6/1/2020) occurs after")));
}

// A column that scrolls down only shows every editor whole beside its bar, a
// box with a long choice too, and widens when a wider row shows; it never
// scrolls sideways. Sized to the content's narrowest width, the box would be
// squeezed and its long choice cut.
TEST(dxFunctions, AColumnThatScrollsDownOnlyShowsItsEditorsWholeBesideItsBar)
{
    QWidget host;
    auto* hostLayout = new QHBoxLayout(&host);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    auto* box = new QComboBox;
    box->addItem(QStringLiteral("Short"));
    rows->addWidget(box);
    for (int i = 0; i < 30; ++i)
        rows->addWidget(new QComboBox);
    auto* wide = new QWidget;
    wide->setFixedWidth(700);
    wide->hide();
    rows->addWidget(wide);
    auto* area = new TScrollDownOnlyArea(column);
    hostLayout->addWidget(area);
    hostLayout->addStretch(1);
    // The choices come after the window is laid out, as a client's plans do: the
    // box's narrowest width stays that of its first choices, its preferred width
    // follows its longest one when it shows.
    hostLayout->activate();
    box->addItem(QStringLiteral("A retirement plan with a rather long name of its own"));
    box->setCurrentIndex(1);
    host.resize(1200, 240);
    host.show();
    const auto showsWhole = [&](const char* aWhen) {
        SCOPED_TRACE(aWhen);
        // The box's new width reaches the area through posted layout requests.
        QTest::qWait(20);
        ASSERT_TRUE(area->verticalScrollBar()->isVisible()) << "the column is taller than its area";
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_LE(box->mapTo(area->viewport(), QPoint(box->width(), 0)).x(), area->viewport()->width());
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->currentText().toStdString();
        if (wide->isVisible()) {
            EXPECT_LE(wide->mapTo(area->viewport(), QPoint(wide->width(), 0)).x(), area->viewport()->width());
        }
    };
    showsWhole("as opened");
    wide->show();
    showsWhole("after a wider row shows");
}

} // namespace
