#include "../TestPrinters.h"

#include "engine/income/LifeInsAct.h"
#include "gap/accounts/insurance/LifeInsImportDM.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Fixture(const char* aName)
{
    return QStringLiteral(ZARQ_LIFEINS_FIXTURES "/") + QString::fromLatin1(aName);
}

int Dollars(Currency aValue) { return static_cast<int>(aValue.Round()); }

TEST(LifeInsImportTest, GoodFilesGiveTheirPolicy)
{
    struct TCase
    {
        const char* File;
        int Years, PremiumYears, AnnualPremium, DistYear, AnnualDist;
    };
    // 5,000 paid in years 1 to 10, nothing in 11 to 14 and 8,000 taken from 15.
    const TCase cases[] = {
        {"standard.csv", 20, 10, 5000, 15, 8000},
        {"standard.xlsx", 20, 10, 5000, 15, 8000},
        {"reordered.csv", 20, 10, 5000, 15, 8000},
        {"reordered.xlsx", 20, 10, 5000, 15, 8000},
        {"standard.xls", 20, 10, 5000, 15, 8000},
        {"reordered.xls", 20, 10, 5000, 15, 8000},
        // Money taken from the first year: no premium years.
        {"negative_first.csv", 10, 0, 0, 1, 2000},
        // Premiums in every year and nothing taken: every row pays.
        {"premiums_every_year.csv", 8, 8, 3000, 0, 0},
        // The first premium is the annual one; each year keeps its own.
        {"changing_premiums.csv", 10, 6, 5000, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TLifeInsAct policy(nullptr, "Whole Life", 1);
        QString error = "stale";
        ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture(c.File), policy, error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        ASSERT_EQ(policy.PolicyYears().Count(), c.Years);
        EXPECT_EQ(policy.PremiumYears(), c.PremiumYears);
        EXPECT_EQ(Dollars(policy.AnnualPremium()), c.AnnualPremium);
        EXPECT_EQ(policy.PolicyYearToDistrib(), c.DistYear);
        EXPECT_EQ(Dollars(policy.AnnualDistribution()), c.AnnualDist);
        EXPECT_TRUE(policy.FromImport());
        EXPECT_EQ(policy.StartEvent(), lisOwnersAge);
        EXPECT_EQ(policy.StartAge(), 55);
        const TPolicyYear& last = policy.PolicyYears().Items(c.Years - 1);
        EXPECT_EQ(last.FPolicyYear, c.Years);
        EXPECT_EQ(last.FAge, 55 + c.Years - 1);
        EXPECT_EQ(Dollars(last.FSurrenderValueG), 1000 * c.Years);
        EXPECT_EQ(Dollars(last.FDeathBenefitNG), 260000 + 1000 * c.Years);
        EXPECT_EQ(Dollars(last.FAccumValueNG), 1500 * c.Years);
        EXPECT_EQ(policy.SurrenderValue(), last.FSurrenderValueG);
        EXPECT_EQ(policy.DeathBenefit(), last.FDeathBenefitG);
    }
}

TEST(LifeInsImportTest, NetOutlaysSplitIntoPremiumsAndDistributions)
{
    TLifeInsAct policy(nullptr, "Whole Life", 1);
    QString error;
    ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture("changing_premiums.csv"), policy, error));
    const int premiums[] = {5000, 5000, 5000, 4000, 4000, 4000, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Dollars(policy.PolicyYears().Items(i).FPremium), premiums[i]) << i;
        EXPECT_EQ(Dollars(policy.PolicyYears().Items(i).FDistribution), 0) << i;
    }
    ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture("standard.csv"), policy, error));
    EXPECT_EQ(Dollars(policy.PolicyYears().Items(13).FDistribution), 0);
    EXPECT_EQ(Dollars(policy.PolicyYears().Items(14).FDistribution), 8000);
    EXPECT_EQ(Dollars(policy.PolicyYears().Items(14).FPremium), 0);
}

TEST(LifeInsImportTest, BadFilesGiveAMessageAndChangeNothing)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.XLS");
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.write("\xD0\xCF\x11\xE0 an old workbook");
    oldFile.close();
    const QString locked = dir.filePath("locked.csv");
    ASSERT_TRUE(QFile::copy(Fixture("standard.csv"), locked));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    struct TCase
    {
        QString File;
        QString Message; // how the message starts
    };
    QList<TCase> cases = {
        {Fixture("titles_only.csv"), "Unable to find annual values in selected file"},
        {Fixture("illustration.txt"), "Unable to import file with the extension .txt"},
        {old, "The spreadsheet \"old.XLS\" cannot be read: it is not an Excel 97-2003 workbook"},
        {Fixture("no_such_file.csv"), "The file " + Fixture("no_such_file.csv") + " could not be found."},
        {Fixture("not_a_number.csv"), "Row 13: \"five thousand\" in the column \"Net Outlay\" is not an amount."},
        {Fixture("no_outlay_title.csv"), "Row 11 of the file holds no column titled \"Net Outlay\"."},
        {Fixture("not_a_workbook.xlsx"), ""},
    };
    // A superuser reads a file without rights all the same.
    if (!QFile(locked).open(QIODevice::ReadOnly))
        cases.append({locked, "Unable to open the file"});

    TLifeInsAct policy(nullptr, "Whole Life", 1);
    QString error;
    ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture("premiums_every_year.csv"), policy, error));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        EXPECT_FALSE(TdmLifeInsImport().LoadPolicyFromFile(c.File, policy, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.startsWith(c.Message)) << error.toStdString();
        EXPECT_EQ(policy.PolicyYears().Count(), 8);
        EXPECT_EQ(policy.PremiumYears(), 8);
        EXPECT_EQ(Dollars(policy.AnnualPremium()), 3000);
    }
}

TEST(LifeInsImportTest, TheSecondImportReplacesTheFirst)
{
    TLifeInsAct policy(nullptr, "Whole Life", 1);
    QString error;
    ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture("standard.csv"), policy, error));
    ASSERT_TRUE(TdmLifeInsImport().LoadPolicyFromFile(Fixture("premiums_every_year.csv"), policy, error));
    EXPECT_EQ(policy.PolicyYears().Count(), 8);
    EXPECT_EQ(policy.PolicyYearToDistrib(), 0);
    EXPECT_EQ(Dollars(policy.AnnualDistribution()), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Dollars(policy.PolicyYears().Items(i).FDistribution), 0);
}

TEST(LifeInsImportTest, AFileOfTooManyYearsIsRefused)
{
    QList<QStringList> cells(10);
    cells << TdmLifeInsImport::FieldNames();
    for (int y = 1; y <= TdmLifeInsImport::MaxPolicyYears + 1; ++y)
        cells << QStringList{QString::number(y), "40", "100"};
    EXPECT_THROW(TdmLifeInsImport::RowsFromCells(cells), Exception);
    cells.removeLast();
    EXPECT_EQ(TdmLifeInsImport::RowsFromCells(cells).size(), TdmLifeInsImport::MaxPolicyYears);
}

} // namespace
