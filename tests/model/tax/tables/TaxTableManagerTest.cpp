#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableManager.h"
#include "model/tax/tables/TaxTableReader.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The process-wide manager, set back to the built-in library after each test.
class TaxTableManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TTaxTableManager& m = TaxTableManager();
        m.SetTaxTableSource(ttsAuto);
        m.SetTaxTableFile(QString());
        m.SetDataFolder(QString());
        m.Disconnect();
    }

    QString WriteLibrary(const QString& aName, int aTaxYear, const QByteArray* aBytes = nullptr)
    {
        QByteArray bytes;
        if (aBytes) {
            bytes = *aBytes;
        } else {
            TTaxTableItem t;
            t.FTableId = 89;
            t.FTableName = QStringLiteral("Federal 1040 (file)");
            t.FDefaultYearID = aTaxYear;
            TTaxYearItem& y = t.FYears.Add(aTaxYear);
            y.FDescription = QString::number(aTaxYear);
            TTaxStatusItem& s = y.FStatuses.Add();
            s.FAbbr = QStringLiteral("S");
            s.FDeduction = Currency(1234);
            TTaxDataItem data;
            data.FTaxYear = aTaxYear;
            bytes = WriteTaxTableLibrary({&t}, data);
        }
        const QString path = QDir(FDir.path()).filePath(aName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(TaxTableManagerTest, BuiltInLibraryCatalogue)
{
    TTaxTableManager& m = TaxTableManager();
    m.Connect();
    EXPECT_EQ(m.TaxTableSource(), ttsRes);
    EXPECT_EQ(m.TaxYear(), 2026);
    EXPECT_EQ(m.TaxYearStr(), QStringLiteral("2026"));

    struct TFilter
    {
        bool OnlyStates, OnlyVisible;
        std::size_t Count;
    };
    for (const TFilter& f : {TFilter{true, true, 52}, TFilter{true, false, 53}, TFilter{false, true, 60},
                             TFilter{false, false, 61}}) {
        std::vector<TNamedID> names;
        m.GetTaxTableNames(f.OnlyStates, f.OnlyVisible, names);
        EXPECT_EQ(names.size(), f.Count) << f.OnlyStates << f.OnlyVisible;
        if (!f.OnlyStates && !f.OnlyVisible) {
            EXPECT_EQ(names.front(), (TNamedID{QStringLiteral("Alabama"), 74}));
            EXPECT_EQ(names.back(), (TNamedID{QStringLiteral("Ohio: Percentage Method"), 142}));
        }
    }
    EXPECT_EQ(m.IDFromStateId(39), 120);
    EXPECT_EQ(m.IDFromStateId(35), 116);
    EXPECT_EQ(m.IDFromStateId(0), 83);
    EXPECT_EQ(m.IDFromStateId(99), 0);
    EXPECT_TRUE(m.GetStateIDValid(142));
    EXPECT_FALSE(m.GetStateIDValid(87));

    // Table 89's default year is 2026: its standard deductions (reference
    // irs_standard_deduction.csv, PE-STDDED; CODE-2026-STDDED).
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("M")), 32200);
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("h")), 24150);
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("E")), 16100);
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("S")), 16100);
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("Q")), 0);
    EXPECT_EQ(m.FederalAllowance(), 0);

    TTaxTable fed(89);
    m.GetTaxTable(fed);
    EXPECT_EQ(fed.TableName(), QStringLiteral("Federal 1040"));
    EXPECT_EQ(fed.Years().Count(), 9);
    EXPECT_EQ(fed.Years()[0].TaxYearID(), 2026); // default first
    std::vector<TNamedID> statuses;
    fed.Years()[0].Statuses().GetStatusAbbrList(statuses);
    EXPECT_EQ(statuses.size(), 4u);
    EXPECT_EQ(statuses[0].Name + statuses[1].Name + statuses[2].Name + statuses[3].Name, QStringLiteral("MHES"));
    // The 2020 single 24 percent bracket ends at 163,300 (reference irs_1040_brackets.csv, PE-BRACKETS).
    const TTaxStatus* single2020 = fed.Years().YearByID(2020)->Statuses().StatusByAbbr(QStringLiteral("S"));
    EXPECT_EQ(single2020->TaxBrackets()[3].High(), Currency(163300));
    EXPECT_DOUBLE_EQ(single2020->TaxBrackets()[3].Percent(), 24);

    // A state table: 2026 (without published figures) is the default, 2025 has them.
    TTaxTable ca(78);
    m.GetTaxTable(ca);
    EXPECT_EQ(ca.TableName(), QStringLiteral("California"));
    EXPECT_EQ(ca.StateID(), 5);
    ASSERT_EQ(ca.Years().Count(), 2);
    EXPECT_EQ(ca.Years()[0].TaxYearID(), 2026);
    EXPECT_FALSE(ca.Years()[0].HasCalcs());
    EXPECT_TRUE(ca.Years().YearByID(2025)->HasCalcs());

    // A table without figures is listed but has no year to calculate with.
    TTaxTable nonResident(85);
    m.GetTaxTable(nonResident);
    EXPECT_EQ(nonResident.TableName(), QStringLiteral("New York City: Non-Reside"));
    EXPECT_EQ(nonResident.Years().Count(), 0);
}

TEST_F(TaxTableManagerTest, NamedFileIsUsedAndResolvedAgainstTheDataFolder)
{
    WriteLibrary(QStringLiteral("Other.dat"), 2031);
    TTaxTableManager& m = TaxTableManager();
    m.SetDataFolder(FDir.path());
    m.SetTaxTableFile(QStringLiteral("Other.dat"));
    m.SetTaxTableSource(ttsFile);
    EXPECT_EQ(m.ResolvedFileName(), QDir::cleanPath(QDir(FDir.path()).filePath(QStringLiteral("Other.dat"))));
    EXPECT_EQ(m.TaxYear(), 2031);
    EXPECT_EQ(m.TaxTableSource(), ttsFile);
    EXPECT_EQ(m.GetFederalDeduction(QStringLiteral("S")), 1234);

    // An absolute name is taken as it stands.
    const QString abs = WriteLibrary(QStringLiteral("Abs.dat"), 2032);
    m.SetDataFolder(QStringLiteral("/nonexistent"));
    m.SetTaxTableFile(abs);
    EXPECT_EQ(m.TaxYear(), 2032);

    // With the automatic choice the built-in library wins over a file beside the program.
    WriteLibrary(QStringLiteral("TaxTables.dat"), 2033);
    m.SetDataFolder(FDir.path());
    m.SetTaxTableFile(QString());
    EXPECT_EQ(m.TaxTableFile(), QStringLiteral("TaxTables.dat"));
    m.SetTaxTableSource(ttsAuto);
    EXPECT_EQ(m.TaxYear(), 2026);
    EXPECT_EQ(m.TaxTableSource(), ttsRes);
}

TEST_F(TaxTableManagerTest, MissingOrDamagedFileIsAnErrorNotAFallBack)
{
    TTaxTableManager& m = TaxTableManager();
    m.SetDataFolder(FDir.path());
    m.SetTaxTableSource(ttsFile);

    m.SetTaxTableFile(QStringLiteral("Missing.dat"));
    try {
        m.Connect();
        FAIL() << "a missing file was accepted";
    } catch (const ETaxTableSourceError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Missing.dat"))) << e.Message().toStdString();
    }
    EXPECT_EQ(m.TaxTableSource(), ttsFile);

    // A name relative to the current folder is not looked for there.
    const QString cwd = QDir::currentPath();
    WriteLibrary(QStringLiteral("Here.dat"), 2040);
    QTemporaryDir other;
    m.SetDataFolder(other.path());
    QDir::setCurrent(FDir.path());
    m.SetTaxTableFile(QStringLiteral("Here.dat"));
    EXPECT_THROW(m.Connect(), ETaxTableSourceError);
    QDir::setCurrent(cwd);

    // A damaged file is refused whole, and tables loaded before stay as they were.
    TTaxTables tables(TTaxTables::TLoader([](int aID) {
        auto t = std::make_unique<TTaxTable>(aID);
        TaxTableManager().GetTaxTable(*t);
        return t;
    }));
    m.SetDataFolder(FDir.path());
    m.SetTaxTableFile(QStringLiteral("Good.dat"));
    WriteLibrary(QStringLiteral("Good.dat"), 2024);
    EXPECT_EQ(tables.TaxTableByID(89).Years().Count(), 1);
    QByteArray bad = QByteArray("TDir") + QByteArray(4, '\x7f');
    WriteLibrary(QStringLiteral("Bad.dat"), 0, &bad);
    m.SetTaxTableFile(QStringLiteral("Bad.dat"));
    EXPECT_THROW(m.Connect(), ETaxTableSourceError);
    EXPECT_THROW(tables.TaxTableByID(90), ETaxTableSourceError);
    EXPECT_EQ(tables.Count(), 1);
    EXPECT_EQ(tables.TaxTableByID(89).Years()[0].TaxYearID(), 2024);

    // Without any source the error names it.
    m.SetTaxTableSource(ttsNone);
    try {
        m.Connect();
        FAIL();
    } catch (const ETaxTableSourceError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to Find Tax Table Resource"));
    }
}
