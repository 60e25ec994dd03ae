// The questionnaire database built from the program's questionnaire texts:
// the release's list under the compliance rules, custom files checked before
// they are listed, questionnaires built once, and the rows read as the texts say.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "foundation/settings/SystemCompliance.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString SharedDatabase()
{
    static const QString path = [] {
        const QString p = QDir(TestRunFolder()).filePath(QStringLiteral("aa/ASSETALLOCATION.FDB"));
        QFile::remove(p);
        TdmAssetAllocate::CreateAssetAllocDatabase(EmbeddedParams(p), AssetAllocSourceFolder());
        return p;
    }();
    return path;
}

class AssetAllocateDM : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDM = std::make_unique<TdmAssetAllocate>();
        FDM->SetConnectParams(EmbeddedParams(SharedDatabase()));
        FDM->SetCustomFolder(FCustom.path());
        FDM->SetCompliance([this]() -> const TSystemCompliance& { return FCompliance; });
        FDM->OpenConnection(true);
    }

    // A custom questionnaire file written by the program's own writer.
    void WriteCustom(const QString& aFile, int aID, const QString& aName)
    {
        TAAQuestionnaire q(aID, aName);
        q.Models.Add(aID * 10, QStringLiteral("Only"), 1, 0, 10, 0, 0, 0, 0, 5, QString())
            ->Funds.Add(1, QStringLiteral("Core Bond Fund"), 100, QString(), 0, 0);
        q.Questions.Add(aID * 10, QStringLiteral("1"), 1, QStringLiteral("A question"))
            ->Answers.Add(aID * 100, QStringLiteral("An answer"), 1, 3, 0);
        q.SaveToFile(QDir(FCustom.path()).filePath(aFile));
    }
    void WriteRaw(const QString& aFile, const QByteArray& aText)
    {
        QFile f(QDir(FCustom.path()).filePath(aFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    }
    std::vector<int> ListedIDs()
    {
        TQuestionnaireNames names;
        FDM->GetQuestionnaireList(names);
        std::vector<int> ids;
        for (int i = 0; i < names.Count(); ++i)
            ids.push_back(names[i]->ID);
        return ids;
    }

    QTemporaryDir FCustom;
    TSystemCompliance FCompliance;
    std::unique_ptr<TdmAssetAllocate> FDM;
};

bool Has(const std::vector<int>& aIDs, int aID)
{
    return std::find(aIDs.begin(), aIDs.end(), aID) != aIDs.end();
}

} // namespace

TEST_F(AssetAllocateDM, ReleaseDefaultAndListOfVisibleQuestionnairesAndValidFiles)
{
    EXPECT_EQ(FDM->DefaultQuestionnaireID(), 10);
    WriteCustom(QStringLiteral("mine.ini"), 90, QStringLiteral("My Own Questionnaire"));
    WriteCustom(QStringLiteral("clash.INI"), 10, QStringLiteral("Same ID as the database"));
    WriteRaw(QStringLiteral("noid.ini"), "[Main]\nName=No ID\n");
    WriteRaw(QStringLiteral("noname.ini"), "[Main]\nID=91\n");
    WriteRaw(QStringLiteral("broken.ini"), "[Main]\nID=92\nName=Broken\n[Portfolio]\nPrimaryScores=1%2Cx\n");
    WriteRaw(QStringLiteral("empty.ini"), "[Main]\nID=93\nName=No questions\n");

    TQuestionnaireNames names;
    FDM->GetQuestionnaireList(names);
    std::vector<int> ids;
    for (int i = 0; i < names.Count(); ++i)
        ids.push_back(names[i]->ID);
    for (int id : {10, 11, 12, 13, 14, 15, 27, 31, 90})
        EXPECT_TRUE(Has(ids, id)) << id;
    for (int id : {40, 41, 91, 92, 93})
        EXPECT_FALSE(Has(ids, id)) << "another release, hidden, or a faulty file: " << id;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 10), 1);
    EXPECT_EQ(names.ByID(10)->Name, QStringLiteral("Investor Risk Profile")) << "the database wins over a file";
    EXPECT_EQ(names.ByID(10)->QType, aaqtDB);
    EXPECT_EQ(names.ByID(90)->QType, aaqtCustom);
    EXPECT_TRUE(names.ByID(90)->HasQuestionnaire);
    for (int i = 1; i < names.Count(); ++i)
        EXPECT_LE(names[i - 1]->Name.compare(names[i]->Name, Qt::CaseInsensitive), 0) << "sorted by name";
    EXPECT_EQ(FDM->GetQuestionnaire(90)->Questions.Count(), 1);
    EXPECT_EQ(FDM->GetQuestionnaire(92), nullptr);
}

TEST_F(AssetAllocateDM, ComplianceHidesTwoQuestionnairesFromTheDatabaseAndFromFiles)
{
    FCompliance.SetCompany(ccRZT);
    // The same IDs again as custom files: the rules hold for files too.
    WriteCustom(QStringLiteral("a.ini"), 27, QStringLiteral("Twenty-seven as a file"));
    WriteCustom(QStringLiteral("b.ini"), 31, QStringLiteral("Thirty-one as a file"));
    const std::vector<int> ids = ListedIDs();
    EXPECT_FALSE(Has(ids, 27));
    EXPECT_FALSE(Has(ids, 31));
    EXPECT_TRUE(Has(ids, 10));
    EXPECT_EQ(FDM->GetQuestionnaire(27), nullptr);
    EXPECT_EQ(FDM->GetQuestionnaire(31), nullptr);
    EXPECT_FALSE(FDM->GetQuestionnaireExists(27));
}

TEST_F(AssetAllocateDM, AQuestionnaireIsBuiltOnceAndKeptUntilCleared)
{
    TAAQuestionnaire* q = FDM->GetQuestionnaire(10);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(FDM->GetQuestionnaire(10), q);
    EXPECT_EQ(FDM->BuildCount(), 1);
    EXPECT_TRUE(q->FullyLoaded());
    FDM->ClearQuestionnaire(10);
    EXPECT_FALSE(FDM->QuestionsLoaded());
    ASSERT_NE(FDM->GetQuestionnaire(10), nullptr);
    EXPECT_EQ(FDM->BuildCount(), 2);
    EXPECT_EQ(FDM->GetQuestionnaire(999), nullptr);
}

TEST_F(AssetAllocateDM, RowsReadAsTheQuestionnaireTextsSay)
{
    const QDir source(AssetAllocSourceFolder());
    struct Case
    {
        int ID;
        const char* File;
    };
    const Case cases[] = {{10, "q10_investor_risk_profile.ini"}, {11, "q11_risk_and_time_horizon.ini"},
                          {12, "q12_tolerance_and_capacity.ini"}, {13, "q13_allocation_grid.ini"},
                          {14, "q14_fund_family_selection.ini"}, {15, "q15_retirement_horizon_profiles.ini"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TAAQuestionnaire file;
        file.LoadFromFile(source.filePath(QString::fromLatin1(c.File)));
        const TAAQuestionnaire* db = FDM->GetQuestionnaire(c.ID);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->Name, file.Name);
        EXPECT_EQ(db->PortfolioMethod, file.PortfolioMethod);
        EXPECT_EQ(db->ScoringMethod, file.ScoringMethod);
        EXPECT_EQ(db->Score2Prefix, file.Score2Prefix);
        ASSERT_EQ(db->Questions.Count(), file.Questions.Count());
        for (int i = 0; i < file.Questions.Count(); ++i) {
            const TAAQuestion& a = *db->Questions[i];
            const TAAQuestion& b = *file.Questions[i];
            EXPECT_EQ(a.ID, b.ID);
            EXPECT_EQ(a.Text, b.Text);
            EXPECT_EQ(a.Picture.HasGraphic(), b.Picture.HasGraphic());
            ASSERT_EQ(a.Answers.Count(), b.Answers.Count());
            for (int j = 0; j < b.Answers.Count(); ++j) {
                EXPECT_EQ(a.Answers[j]->ID, b.Answers[j]->ID);
                EXPECT_DOUBLE_EQ(a.Answers[j]->Value1, b.Answers[j]->Value1);
                EXPECT_DOUBLE_EQ(a.Answers[j]->Value2, b.Answers[j]->Value2);
            }
        }
        ASSERT_EQ(db->Models.Count(), file.Models.Count());
        for (int i = 0; i < file.Models.Count(); ++i) {
            const TAAPortfolio& a = *db->Models[i];
            const TAAPortfolio& b = *file.Models[i];
            EXPECT_EQ(a.ID, b.ID);
            EXPECT_DOUBLE_EQ(a.High1, b.High1);
            EXPECT_DOUBLE_EQ(a.ROR(), b.ROR());
            EXPECT_EQ(a.Funds.Count(), b.Funds.Count());
            ASSERT_EQ(a.Families.Count(), b.Families.Count());
            for (int j = 0; j < b.Families.Count(); ++j) {
                EXPECT_EQ(a.Families[j]->FamilyFundType, b.Families[j]->FamilyFundType);
                EXPECT_EQ(a.Families[j]->Funds.Count(), b.Families[j]->Funds.Count());
            }
            for (const auto& f : a.Funds)
                EXPECT_EQ(f->SortOrder, 0) << "funds read from rows carry no order";
        }
        EXPECT_EQ(db->Models.ScoreModel, file.Models.ScoreModel);
        EXPECT_EQ(db->Models.GridData.ScoreTable, file.Models.GridData.ScoreTable);
        EXPECT_EQ(db->ReportData.Footers.Count(), file.ReportData.Footers.Count());
        EXPECT_EQ(db->ReportData.HasHeader(), file.ReportData.HasHeader());
        EXPECT_EQ(db->RiskProfiles.Count(), file.RiskProfiles.Count());
        EXPECT_EQ(db->RiskProfiles.DefaultID(), file.RiskProfiles.DefaultID());
    }
    const TAAQuestionnaire* separate = FDM->GetQuestionnaire(15);
    EXPECT_EQ(separate->ReportData.HeaderDisplayOption, aahdoSeparatePage);
    EXPECT_TRUE(separate->ReportData.HeaderReportQsStartOnNextPage);
    EXPECT_TRUE(FDM->GetQuestionnaire(10)->ReportData.HeaderPic.HasGraphic());
}

TEST_F(AssetAllocateDM, FundFamilyFlagAndUnknownQuestionnaire)
{
    EXPECT_TRUE(FDM->GetUseFamilyFunds(14));
    EXPECT_FALSE(FDM->GetUseFamilyFunds(10));
    try {
        FDM->GetUseFamilyFunds(999);
        ADD_FAILURE() << "no row must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Questionnaire not found + [999]"));
    }
}

TEST_F(AssetAllocateDM, LoadingEveryQuestionnaireKeepsOnlyThoseWithRiskProfiles)
{
    std::vector<TAAQuestionnaire*> withProfiles;
    FDM->LoadQuestionnaires(withProfiles, AAPart(aaProfiles) | AAPart(aapRiskProfile));
    ASSERT_EQ(withProfiles.size(), 1u);
    EXPECT_EQ(withProfiles[0]->ID, 15);
    EXPECT_FALSE(withProfiles[0]->FullyLoaded());
    EXPECT_EQ(withProfiles[0]->Questions.Count(), 0);
    EXPECT_EQ(withProfiles[0]->RiskProfiles.Count(), 3);
}
