// The questionnaire INI form: every shipped questionnaire written and read back
// is itself; families, the default profile, free texts, short grid rows and
// numbers in any locale survive; a risk cell naming no portfolio keeps its column.

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "foundation/types/MemIniFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <cmath>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString IniText(TAAQuestionnaire& aQ)
{
    TMemIniFile ini;
    aQ.SaveToINI(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(u'\n');
}

// A family-fund questionnaire with a grid, profiles and free texts.
std::unique_ptr<TAAQuestionnaire> FixtureQuestionnaire()
{
    auto q = std::make_unique<TAAQuestionnaire>(77, QStringLiteral("Fixture"), aapmtFamilyFunds, aasmFamilyFund,
                                                aasmTwoSeparateValues, QStringLiteral("Risk"), QStringLiteral("Time"));
    TAAPortfolio* a = q->Models.Add(5, QStringLiteral("Alpha"), 1, 0, 12.5, 0, 4, 3, 4, 5, QStringLiteral("A + B = 100%"));
    TAAPortfolio* b = q->Models.Add(6, QStringLiteral("Beta"), 2, 12.5, 30, 4, 9, 6, 9, 7.25, QString());
    a->Notes = {QStringLiteral("first line"), QStringLiteral("second & last")};
    TAAFamilyFund* f1 = a->Families.Add(51, QStringLiteral("Default family"), aafftDefault, 1, 1, 2, QString());
    a->Families.Add(52, QStringLiteral("Recommended family"), aafftRecommended, 2, 1, 2, QString());
    b->Families.Add(61, QStringLiteral("Plain family"), aafftNone, 1, 1, 2, QStringLiteral("note"));
    for (int i : {1, 2}) {
        auto fund = std::make_unique<TAAFund>(500 + i, i == 1 ? QStringLiteral("Bond Fund") : QStringLiteral("Stock Fund"),
                                              i == 1 ? 30 : 10, QString(), 4, 5);
        fund->SortOrder = i;
        f1->Funds.Add(std::move(fund));
    }
    q->Models.ScoreModel = aapsmGrid;
    TPortfolioGridData& g = q->Models.GridData;
    g.Score1List.Add({12.5, 30});
    g.Score2List.Add(4)->Descrip = QStringLiteral("Near + 50%");
    g.Score2List.Add(9)->Descrip = QStringLiteral("Far");
    g.UseDescripInSecondScore = true;
    g.UpdateScoreGrid();
    g.ScoreTable = {{5, -1}, {6, 6}};
    TAAQuestion* question = q->Questions.Add(700, QStringLiteral("1"), 1, QStringLiteral("Why? 100% sure + more"));
    question->Header = QStringLiteral("Heading");
    question->Answers.Add(7001, QStringLiteral("Yes"), 1, 2.5, 1);
    question->Answers.Add(7002, QStringLiteral("No"), 2, 0, 0);
    q->ReportData.Header = {QStringLiteral("{\\rtf1 Header}")};
    q->ReportData.PortfolioHeader = {QStringLiteral("Portfolio header line")};
    q->ReportData.Footers.Add(1, 1, QStringLiteral("A footnote"), QStringLiteral("1"));
    q->RiskProfiles.Active = true;
    q->RiskProfiles.Years.AssignFromArray({0, 5, 10});
    TAARiskProfile* r1 = q->RiskProfiles.Add(1, QStringLiteral("First"), false, 1);
    TAARiskProfile* r2 = q->RiskProfiles.Add(2, QStringLiteral("Second"), true, 2);
    for (TAARiskProfile* r : {r1, r2})
        for (int y : {0, 5, 10})
            r->Profiles().Add(y, y == 5 ? b : a);
    return q;
}

} // namespace

TEST(AAFileFormatTest, EveryShippedQuestionnaireReadsBackAsItself)
{
    const QDir source(AssetAllocSourceFolder());
    const QStringList files = source.entryList({QStringLiteral("*.ini")}, QDir::Files);
    ASSERT_GE(files.size(), 8);
    QTemporaryDir dir;
    for (const QString& f : files) {
        TAAQuestionnaire shipped;
        shipped.LoadFromFile(source.filePath(f));
        EXPECT_GT(shipped.ID, 0) << f.toStdString();
        EXPECT_GT(shipped.Questions.Count(), 0) << f.toStdString();
        const QString path = dir.filePath(f);
        shipped.SaveToFile(path);
        TAAQuestionnaire again;
        again.LoadFromFile(path);
        EXPECT_EQ(IniText(again), IniText(shipped)) << f.toStdString();
    }
}

TEST(AAFileFormatTest, FamiliesGridProfilesAndFreeTextsSurvive)
{
    auto q = FixtureQuestionnaire();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.ini"));
    q->SaveToFile(path);
    TAAQuestionnaire r;
    r.LoadFromFile(path);
    EXPECT_EQ(IniText(r), IniText(*q));
    ASSERT_EQ(r.Models.Count(), 2);
    const TAAPortfolio* a = r.Models[0];
    EXPECT_EQ(a->Description, QStringLiteral("A + B = 100%"));
    EXPECT_EQ(a->Notes, (QStringList{QStringLiteral("first line"), QStringLiteral("second & last")}));
    ASSERT_EQ(a->Families.Count(), 2);
    EXPECT_EQ(a->Families[0]->FamilyFundType, aafftDefault);
    EXPECT_EQ(a->Families[1]->FamilyFundType, aafftRecommended);
    EXPECT_EQ(r.Models[1]->Families[0]->FamilyFundType, aafftNone);
    EXPECT_EQ(a->Families[0]->Funds.Count(), 2);
    EXPECT_NEAR(r.Models[1]->DailyROR365(), std::pow(1.0725, 1.0 / 365), 1e-15);
    EXPECT_EQ(r.Models.GridData.Score2List[0]->Descrip, QStringLiteral("Near + 50%"));
    EXPECT_EQ(r.Models.GridData.GetPortfolioIDFromGrid(10, 4), 5);
    EXPECT_EQ(r.Models.GridData.GetPortfolioIDFromGrid(10, 8), -1) << "an empty grid cell names no portfolio";
    EXPECT_EQ(r.Questions[0]->Text, QStringLiteral("Why? 100% sure + more"));
    EXPECT_DOUBLE_EQ(r.Questions[0]->Answers[0]->Value1, 2.5);
    EXPECT_EQ(r.ReportData.PortfolioHeader, QStringList{QStringLiteral("Portfolio header line")});
    ASSERT_EQ(r.RiskProfiles.Count(), 2);
    EXPECT_FALSE(r.RiskProfiles[0]->DefaultProfile());
    EXPECT_TRUE(r.RiskProfiles[1]->DefaultProfile()) << "a default that is not the first stays the default";
    EXPECT_EQ(r.RiskProfiles.DefaultID(), 2);
}

TEST(AAFileFormatTest, ShortGridRowsAndRiskCellsWithoutAPortfolio)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Main]\nID=5\nName=Short\n"
            "[Portfolio]\nScoreModel=1\nCount=2\nPrimaryScores=10%2C20\nSecondaryScores=3%2C6%2C9\n"
            "PrimaryRecord10=1\nPrimaryRecord20=2%2C%2C1%2C2%2C2\nHasRiskProfile=1\n"
            "[PortfolioModel0]\nID=1\nName=One\nSortOrder=1\n[PortfolioModel1]\nID=2\nName=Two\nSortOrder=2\n"
            "[RiskProfile]\nYearsFromRetire=0, 5, 5, 10\nCount=2\n"
            "[RiskProfile0]\nID=8\nName=A\nDefault=1\n[RiskProfile1]\nID=9\nName=B\nDefault=1\n"
            "[RiskProfileGrid0]\nItem0=1\nItem1=99\nItem2=2\n"
            "[RiskProfileGrid1]\nItem0=Null\nItem1=2\nItem2=2\n");
    f.close();
    TAAQuestionnaire q;
    q.LoadFromFile(path);
    const TScoreTableArray expected{{1, -1, -1}, {2, -1, 1}};
    EXPECT_EQ(q.Models.GridData.ScoreTable, expected) << "a short row leaves -1, extra cells are ignored";
    EXPECT_EQ(q.RiskProfiles.Years.Count(), 3) << "a repeated year counts once";
    const TAARiskProfile& a = *q.RiskProfiles[0];
    ASSERT_EQ(a.Profiles().Count(), 3);
    EXPECT_EQ(a.Profiles()[1].Portfolio, nullptr) << "the missing portfolio keeps its column";
    EXPECT_EQ(a.Profiles()[2].Portfolio->ID, 2) << "the 10-year column keeps its portfolio";
    EXPECT_EQ(a.Profiles()[2].YearsOut, 10);
    EXPECT_TRUE(a.DefaultProfile());
    EXPECT_FALSE(q.RiskProfiles[1]->DefaultProfile()) << "only the first flagged profile is the default";
    std::vector<std::pair<QString, int>> found;
    q.RiskProfiles.GetRiskProfiles(found, 4, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second, 9) << "the profile without a portfolio in the column is passed over";
}

TEST(AAFileFormatTest, NumbersAreWrittenWithAPeriodInEveryLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto q = FixtureQuestionnaire();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("de.ini"));
    q->SaveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    EXPECT_TRUE(text.contains("High1=12.5"));
    EXPECT_TRUE(text.contains("ROR=7.25"));
    EXPECT_TRUE(text.contains("PrimaryScores=12%2E5%2C30")) << text.left(600).toStdString();
    TAAQuestionnaire r;
    r.LoadFromFile(path);
    EXPECT_EQ(IniText(r), IniText(*q));
    QLocale::setDefault(saved);

    // A file another program wrote with decimal commas still reads.
    const QString comma = dir.filePath(QStringLiteral("comma.ini"));
    QFile c(comma);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("[Main]\nID=3\nName=Comma\n[Portfolio]\nCount=1\n[PortfolioModel0]\nID=1\nLow1=0\nHigh1=12,5\nROR=6,5\n");
    c.close();
    TAAQuestionnaire cq;
    cq.LoadFromFile(comma);
    ASSERT_EQ(cq.Models.Count(), 1);
    EXPECT_DOUBLE_EQ(cq.Models[0]->High1, 12.5);
    EXPECT_DOUBLE_EQ(cq.Models[0]->ROR(), 6.5);
}

TEST(AAFileFormatTest, MissingAndOversizedFiles)
{
    TAAQuestionnaire q;
    q.LoadFromFile(QStringLiteral("/nonexistent/nothing.ini"));
    EXPECT_EQ(q.Models.Count(), 0);
    EXPECT_EQ(q.Questions.Count(), 0);
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.ini"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(TAAQuestionnaire::MaxFileSize + 1, 'x'));
    f.close();
    EXPECT_THROW(q.LoadFromFile(big), EFileError);
    int id = -1;
    QString name;
    EXPECT_FALSE(TAAQuestionnaires::GetIDAndNameFromINIFile(big, id, name));
}

namespace {

// Loads a questionnaire text; the message of what it raised, empty when none.
QString LoadError(const QByteArray& aText, TAAQuestionnaire& aQ)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aText);
    try {
        aQ.LoadFromINI(ini);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(AAFileFormatTest, CountsPastWhatTheTextHoldsAreRefused)
{
    const QByteArray funds = "[Portfolio]\nCount=1\n[PortfolioModel0]\nName=A\n";
    const struct
    {
        const char* Where;
        QByteArray Text;
    } cases[] = {
        {"Portfolio", "[Portfolio]\nCount=2000000000\n"},
        {"PortfolioModel0_Fund", funds + "[PortfolioModel0_Fund]\nCount=2000000000\n"},
        {"PortfolioModel0_Family", funds + "PortfolioMethod=1\n[PortfolioModel0_Family]\nCount=2000000000\n"},
        {"Questions", "[Questions]\nCount=2000000000\n"},
        {"Question0", "[Questions]\nCount=1\n[Question0]\nCount=2000000000\n"},
        {"Footers", "[Footers]\nCount=2000000000\n"},
        {"RiskProfile", "[Portfolio]\nHasRiskProfile=1\n[RiskProfile]\nCount=2000000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        TAAQuestionnaire q;
        const QString error = LoadError(c.Text, q);
        EXPECT_TRUE(error.contains(QLatin1String(c.Where))) << error.toStdString();
    }
}

TEST(AAFileFormatTest, PicturesShareOneBoundInAllOfTheirText)
{
    // A one-bit picture of 4000 by 4000 packs small and decodes to 64 MB.
    const auto pictureText = [](int aSide) {
        QImage image(aSide, aSide, QImage::Format_Mono);
        image.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        return png.toHex().toUpper();
    };
    const auto questionnaire = [](int aCount, const QByteArray& aHex) {
        QByteArray text = "[Questions]\nCount=" + QByteArray::number(aCount) + "\n";
        for (int i = 0; i < aCount; ++i)
            text += "[Question" + QByteArray::number(i) + "]\nID=" + QByteArray::number(i + 1) +
                    "\nHasImage=1\nImageClass=TPngImage\nImage=" + aHex + "\n";
        return text;
    };
    const QByteArray large = pictureText(4000);
    TAAQuestionnaire q;
    EXPECT_EQ(LoadError(questionnaire(75, large), q),
              QStringLiteral("The pictures of the questionnaire have more than %1 pixels in all.").arg(TAAPicture::MaxTextPixels));

    // One large picture and many small ones read.
    QByteArray text = questionnaire(40, pictureText(100));
    text.replace("[Question0]\nID=1\nHasImage=1\nImageClass=TPngImage\nImage=" + pictureText(100),
                 "[Question0]\nID=1\nHasImage=1\nImageClass=TPngImage\nImage=" + large);
    TAAQuestionnaire ok;
    EXPECT_EQ(LoadError(text, ok), QString());
    ASSERT_EQ(ok.Questions.Count(), 40);
    int pictures = 0;
    for (int i = 0; i < ok.Questions.Count(); ++i)
        pictures += ok.Questions.Items(i)->Picture.HasGraphic() ? 1 : 0;
    EXPECT_EQ(pictures, 40);
}
