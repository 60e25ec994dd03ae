// The Product Comparison window over a stored client of the embedded test
// database: the new client's row, product #2's tax equivalent, the bonus
// editors, saving and reopening, and both printed reports.
//
// Worked by hand at a 25 % tax rate, one year, one deposit a year, 5 %:
// 7,500 in a CD is worth 10,000 in an IRA before tax (7,500 / 0.75). The CD
// earns 375.00 and pays 93.75 tax on it, ending at 7,781.25; the IRA grows to
// 10,500.00, which is 7,875.00 after tax.

#include "../CalcWindowTest.h"

#include "calculators/product_comparison/ProductComp.h"
#include "calculators/product_comparison/ProductCompdm.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

namespace {

class ProductCompWindow : public CalcWindowTest<TfrmChildProductComp>
{
protected:
    void Choose(const char* aCombo, const QString& aText)
    {
        auto* c = Find<QComboBox>(aCombo);
        const int i = c->findText(aText);
        ASSERT_GE(i, 0) << aText.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The worked pair of the file comment.
    void TypeWorkedPair()
    {
        Type("edtNumberOfYears", 1);
        Type("edtDepositsYear", 1);
        Type("edtTaxRate", 25);
        Choose("cbFundType2", QStringLiteral("IRA"));
        Type("edtInterestRate1", 5);
        Type("edtInterestRate2", 5);
        Type("edtInitialValue1", 7500);
    }
    QStringList PromptCaptions() const
    {
        QStringList captions;
        const TTwoDataColumnItems& prompts = FWindow->Data().Prompts();
        for (int i = 0; i < prompts.Count(); ++i)
            captions << prompts.Items(i).Prompt;
        return captions;
    }
};

TEST_F(ProductCompWindow, NewClientComparesCDWithCDUntilValuesAreEntered)
{
    Open();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PRODUCTCOMPAREINFO where CLIENT_ID = %1").arg(FClient)), 1);
    for (const char* type : {"cbFundType1", "cbFundType2"})
        EXPECT_EQ(Find<QComboBox>(type)->currentText(), QStringLiteral("CD"));
    EXPECT_EQ(Find<QComboBox>("cbBonusType1")->currentText(), QStringLiteral("No Bonus"));
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtBonusValue1")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>("edtTermOfBonus2")->value(), 1);
    // The product types are listed by name.
    auto* types = Find<QComboBox>("cbFundType1");
    EXPECT_EQ(types->itemText(0), QStringLiteral("457"));
    EXPECT_EQ(types->itemText(types->count() - 1), QStringLiteral("TSA/401k"));
    FWindow->show();
    EXPECT_TRUE(Find<QLabel>("lblNoCalculations")->isVisible());
    EXPECT_FALSE(Find<QTabWidget>("tabResults")->isVisible());
    EXPECT_FALSE(FWindow->GetDataChanged());

    Type("edtOngoingDeposits1", 100);
    EXPECT_FALSE(Find<QLabel>("lblNoCalculations")->isVisible());
    EXPECT_TRUE(Find<QTabWidget>("tabResults")->isVisible());
    // "Full Screen" hides the inputs while it is on.
    auto* full = Find<QCheckBox>("btnFullScreen");
    full->setChecked(true);
    EXPECT_FALSE(Find<QGroupBox>("lgInputs")->isVisible());
    full->setChecked(false);
    EXPECT_TRUE(Find<QGroupBox>("lgInputs")->isVisible());
}

TEST_F(ProductCompWindow, ProductTwoTakesTheTaxEquivalentAndBothAreProjected)
{
    Open();
    TypeWorkedPair();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 10000);
    Type("edtOngoingDeposits1", 300);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtOngoingDeposits2")->value(), 400);
    Type("edtOngoingDeposits1", 0);

    const TProductCompResult& r = FWindow->Data().Result();
    ASSERT_EQ(r.Years.size(), 1u);
    EXPECT_EQ(r.Years[0].Act[0].Value, Currency(7781.25));
    EXPECT_EQ(r.Years[0].Act[1].Value, Currency(10500));
    EXPECT_EQ(FWindow->Data().FinalValue(1), Currency(7875));
    EXPECT_EQ(Find<QLabel>("lblFinalValue1")->text(), QStringLiteral("$7,781"));
    EXPECT_EQ(Find<QLabel>("lblFinalValue2")->text(), QStringLiteral("$7,875"));
    // The grid's bands carry the product types.
    EXPECT_EQ(FWindow->Grid()->horizontalHeaderItem(3)->text(), QStringLiteral("IRA\nValue"));
    EXPECT_EQ(FWindow->Grid()->item(0, 3)->text(), QStringLiteral("$10,500"));
    QCPGraph* ira = FWindow->AccumulationChart()->graph(1);
    EXPECT_EQ(ira->name(), QStringLiteral("IRA"));
    ASSERT_EQ(ira->dataCount(), 2);
    EXPECT_DOUBLE_EQ(ira->data()->at(0)->value, 10000);
    EXPECT_DOUBLE_EQ(ira->data()->at(1)->value, 10500);

    // Product #2's own amounts stay as typed until product #1's inputs change.
    Type("edtInitialValue2", 12000);
    Type("edtInterestRate1", 6);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 12000);
    Choose("cbFundType2", QStringLiteral("SPDA"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 7500);
}

TEST_F(ProductCompWindow, BonusEditorsFollowTheBonusType)
{
    Open();
    TypeWorkedPair();
    Choose("cbBonusType1", QStringLiteral("Dollar"));
    EXPECT_TRUE(Find<QDoubleSpinBox>("edtBonusValue1")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>("edtTermOfBonus1")->isEnabled());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->maximum(), 999999.99);
    Type("edtBonusValue1", 5000);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->value(), 5000);
    // A premium cannot hold 5,000 %: the value starts again from 0.
    Choose("cbBonusType1", QStringLiteral("Premium"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->value(), 0);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->maximum(), 100);
    EXPECT_TRUE(Find<QSpinBox>("edtTermOfBonus1")->isEnabled());
    // An interest bonus keeps a value it can hold.
    Type("edtBonusValue1", 1);
    Choose("cbBonusType1", QStringLiteral("Interest"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->value(), 1);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue1")->maximum(), 12);
    // 1 % more for the first year: the CD earns 450.00 and pays 112.50 on it.
    EXPECT_EQ(FWindow->Data().Result().Years[0].Act[0].Value, Currency(7837.50));
    Choose("cbBonusType1", QStringLiteral("No Bonus"));
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtBonusValue1")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>("edtTermOfBonus1")->isEnabled());
}

TEST_F(ProductCompWindow, SavedRowComesBackAndCancelDropsEdits)
{
    Open();
    TypeWorkedPair();
    Choose("cbBonusType2", QStringLiteral("Interest"));
    Type("edtBonusValue2", 1);
    Type("edtTermOfBonus2", 3);
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());

    Open();
    EXPECT_EQ(Find<QComboBox>("cbFundType2")->currentText(), QStringLiteral("IRA"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 10000);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtTaxRate")->value(), 25);
    EXPECT_EQ(Find<QComboBox>("cbBonusType2")->currentText(), QStringLiteral("Interest"));
    EXPECT_TRUE(Find<QSpinBox>("edtTermOfBonus2")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>("edtTermOfBonus2")->value(), 3);
    EXPECT_EQ(FWindow->Data().Result().Years.size(), 1u);
    EXPECT_FALSE(FWindow->GetDataChanged());

    Type("edtInterestRate1", 9);
    FWindow->CancelDataChanges();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInterestRate1")->value(), 5);
    EXPECT_FALSE(FWindow->GetDataChanged());
}

TEST_F(ProductCompWindow, ReportsListBonusesOnlyWhenChosenAndPrintBothProducts)
{
    Open();
    TypeWorkedPair();
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_FALSE(PromptCaptions().contains(QStringLiteral("Bonus Type")));
    EXPECT_EQ(FWindow->Data().Prompts().Items(0).RecType(), prtHeader);
    Choose("cbBonusType2", QStringLiteral("Dollar"));
    Type("edtBonusValue2", 100);
    ASSERT_TRUE(FWindow->PreparePrint());
    const int term = static_cast<int>(PromptCaptions().indexOf(QStringLiteral("Bonus Term")));
    ASSERT_GE(term, 0);
    EXPECT_EQ(FWindow->Data().Prompts().Items(term).Value1, QStringLiteral("N/A"));
    EXPECT_EQ(FWindow->Data().Prompts().Items(term).Value2, QStringLiteral("N/A"));
    EXPECT_EQ(FWindow->Data().Prompts().Items(term - 1).Value2, QStringLiteral("$100"));

    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    hooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) { FWindow->GetReportGraphics(aGraphics); };
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    QStringList texts;
    for (const char* file : {"ProdComp1146.rpt", "ProdComp1153.rpt"}) {
        TReportGenerator generator(pipelines, hooks);
        const TPageArchive archive = generator.Generate(ReportTemplate::ReadFile(
            QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(file),
            [](const QString&) { return QColor(0x1f3a5f); }));
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + QString::fromLatin1(file) +
                            QStringLiteral(".pdf");
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0) << file;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
    }
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Product Comparison", "# of Years", "25%", "End of Period", "Product #2", "IRA",
                                 "$7,500", "$10,000", "Dollar", "Hypothetical Product Value After Taxation",
                                 "$7,781", "$7,954", "Product Comparison by Year", "$10,605"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;

    if (!keep.isEmpty()) {
        FWindow->show();
        QApplication::processEvents();
        EXPECT_TRUE(FWindow->grab().save(QDir(keep).filePath(QStringLiteral("product_comparison.png"))));
    }
}

} // namespace
