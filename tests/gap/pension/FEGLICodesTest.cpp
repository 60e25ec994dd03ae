// The FEGLI code selector: typing filters the 75 codes, the keys move the
// list from the field, and a chosen code sets the elections.

#include "../../TestPrinters.h"

#include "gap/pension/FEGLICodes.h"
#include "model/federal/FEGLIClass.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(FEGLICodes, TypingASmallLetterFiltersToTheCodesItBegins)
{
    TfrmFEGLICodes w;
    EXPECT_EQ(w.List()->topLevelItemCount(), 75);
    EXPECT_EQ(w.VisibleCodes().size(), 75);
    QTest::keyClicks(w.CodeEdit(), QStringLiteral("r"));
    EXPECT_EQ(w.CodeEdit()->text(), QStringLiteral("R"));
    EXPECT_EQ(w.VisibleCodes(), (QStringList{"R1", "R2", "R3", "R4", "R5"}));
    // Nothing that is no code can be typed: "R" takes no "0".
    QTest::keyClicks(w.CodeEdit(), QStringLiteral("0"));
    EXPECT_EQ(w.CodeEdit()->text(), QStringLiteral("R"));
    QTest::keyClick(w.CodeEdit(), Qt::Key_Backspace);
    EXPECT_EQ(w.VisibleCodes().size(), 75);
}

TEST(FEGLICodes, TheChosenCodeComesFromTheFieldOrTheFocusedRow)
{
    TfrmFEGLICodes w;
    EXPECT_EQ(w.CodeIndex(), -1);   // nothing typed, no row focused
    int saved = 0;
    w.OnSaveValues = [&saved](TfrmFEGLICodes*) { ++saved; };
    QTest::keyClicks(w.CodeEdit(), QStringLiteral("o0"));
    ASSERT_GE(w.CodeIndex(), 0);
    EXPECT_EQ(FEGLICodes()[static_cast<std::size_t>(w.CodeIndex())].Descrip, QStringLiteral("Basic + Option B (3x)"));
    // Keys in the field move the list's focused row; an incomplete code takes that row.
    w.CodeEdit()->clear();
    QTest::keyClicks(w.CodeEdit(), QStringLiteral("E"));
    QTest::keyClick(w.CodeEdit(), Qt::Key_Down);
    QTest::keyClick(w.CodeEdit(), Qt::Key_Down);
    EXPECT_EQ(w.List()->currentItem()->text(0), QStringLiteral("E2"));
    QTest::keyClick(w.CodeEdit(), Qt::Key_End);
    EXPECT_EQ(w.List()->currentItem()->text(0), QStringLiteral("E5"));
    QTest::keyClick(w.CodeEdit(), Qt::Key_Home);
    EXPECT_EQ(FEGLICodes()[static_cast<std::size_t>(w.CodeIndex())].FEGLICode, QStringLiteral("E1"));
    w.OKClick();
    EXPECT_EQ(saved, 1);
    w.CancelClick();
    EXPECT_EQ(saved, 1);
}

TEST(FEGLICodes, ACodeSetsTheElectionsAndLeavesTheRest)
{
    const auto index = [](const char* aCode) {
        const std::vector<TFEGLICode>& codes = FEGLICodes();
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i].FEGLICode == QLatin1String(aCode))
                return static_cast<int>(i);
        return -1;
    };
    TFEGLIClass fegli;
    fegli.PostalEmployee = true;
    fegli.OptionCSpouse = true;
    fegli.OptionBAge65ReduceMethod = fmrPartial;
    ASSERT_TRUE(ApplyFEGLICode(index("R2"), fegli));
    EXPECT_TRUE(fegli.BasicCoverage);
    EXPECT_TRUE(fegli.OptionACoverage);
    EXPECT_TRUE(fegli.OptionBCoverage);
    EXPECT_EQ(fegli.OptionBMultiplier, 3);
    EXPECT_TRUE(fegli.OptionCCoverage);
    EXPECT_EQ(fegli.OptionCMultiplier, 2);
    ASSERT_TRUE(ApplyFEGLICode(index("C0"), fegli));
    EXPECT_TRUE(fegli.BasicCoverage);
    EXPECT_FALSE(fegli.OptionACoverage || fegli.OptionBCoverage || fegli.OptionCCoverage);
    EXPECT_EQ(fegli.OptionBMultiplier, 0);
    EXPECT_EQ(fegli.OptionCMultiplier, 0);
    EXPECT_TRUE(fegli.PostalEmployee && fegli.OptionCSpouse);
    EXPECT_EQ(fegli.OptionBAge65ReduceMethod, fmrPartial);
    EXPECT_FALSE(ApplyFEGLICode(75, fegli));
    EXPECT_FALSE(ApplyFEGLICode(-1, fegli));
    EXPECT_TRUE(fegli.BasicCoverage);
}

// A picture of the selector for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST(FEGLICodes, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmFEGLICodes w;
    w.show();
    QTest::keyClicks(w.CodeEdit(), QStringLiteral("r"));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/fegli-codes.png")));
}
