#include "MasterFixture.h"

#include "database/master/ReportHeaderData.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/ReportsSetup.h"

#include <QBuffer>
#include <QImage>

namespace {

class ReportHeaderTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        AdviserNameStore().FirstName = "Alex";
        AdviserNameStore().LastName = "Rivera";
        Agent().CompanyName = "Rivera Planning";
        Agent().Phone = "555-0100";
        Agent().Fax = "555-0101";
    }
    void TearDown() override
    {
        AdviserNameStore() = TAdviserNameStore();
        MasterTest::TearDown();
    }
    TAgentSetup& Agent() { return FConfig->Get<TAgentSetup>(); }
    TReportsSetup& Reports() { return FConfig->Get<TReportsSetup>(); }
};

TEST_F(ReportHeaderTest, AdviserFieldsFollowTheProfile)
{
    Agent().UseCompanyName = true;
    EXPECT_EQ(M().plAgentGetFieldValue("FullName").toString(), "Rivera Planning");
    EXPECT_TRUE(M().plAgentGetFieldValue("Carrier").isNull());
    Agent().UseCompanyName = false;
    EXPECT_EQ(M().plAgentGetFieldValue("fullname").toString(), Agent().FullName());
    EXPECT_EQ(M().plAgentGetFieldValue("Carrier").toString(), "Rivera Planning");
    EXPECT_EQ(M().plAgentGetFieldValue("firstname").toString(), "Alex");
    EXPECT_EQ(M().plAgentGetFieldValue("FIRST_NAME").toString(), "plAgent:ERROR: FIRST_NAME");
    EXPECT_EQ(M().plAgentGetFieldValue("PhoneDescrip").toString(), "p: 555-0100");
    EXPECT_TRUE(M().plAgentGetFieldValue("DBA").isNull());
    EXPECT_EQ(M().ReportPipelineValue("plagent", "FaxDescrip").toString(), "f: 555-0101");
}

TEST_F(ReportHeaderTest, PhoneInfoShowsTheFaxOnlyWhenTheCoverAsksForIt)
{
    const struct
    {
        const char* Phone;
        const char* Fax;
        bool CoverFax;
        QVariant Expected;
    } cases[] = {
        {"555-0100", "555-0101", true, QStringLiteral("p: 555-0100\r\nf: 555-0101")},
        {"555-0100", "555-0101", false, QStringLiteral("555-0100")},
        {"", "555-0101", true, QStringLiteral("f: 555-0101")},
        {"", "555-0101", false, QVariant()},
        {"555-0100", " ", true, QStringLiteral("555-0100")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Phone) + "/" + c.Fax);
        Agent().Phone = c.Phone;
        Agent().Fax = c.Fax;
        Reports().CoverHasFaxNumber = c.CoverFax;
        EXPECT_EQ(M().plAgentGetFieldValue("PhoneInfo"), c.Expected);
    }
}

TEST_F(ReportHeaderTest, CoverFooterFollowsComplianceAndTheCustomText)
{
    Reports().CustomCoverDisclaimer = "Our own words";
    const struct
    {
        TComplianceCompany Company;
        bool ShowCustom;
        const char* Expected;
    } cases[] = {
        {ccNone, false, ""},
        {ccNone, true, "Our own words"},
        {ccKDV, true, "Our own words"},
        {ccKDV, false, nullptr}, // the compliance text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Company) * 10 + c.ShowCustom);
        System().Compliance().SetCompany(c.Company);
        Reports().ShowCustomCoverDisclaimer = c.ShowCustom;
        const QString expected = c.Expected ? QString::fromLatin1(c.Expected) : System().Compliance().CoverDisclaimer();
        EXPECT_EQ(M().plZARQConfigGetFieldValue("CoverFooter").toString(), expected);
        EXPECT_EQ(M().plZARQConfigGetFieldValue("ShowCoverFooter").toBool(), c.ShowCustom);
    }
    EXPECT_TRUE(M().plZARQConfigGetFieldValue("DisclaimerRefNo").isNull());
    M().OnGetDisclaimerPageFieldValue = [](const QString& aName) { return QVariant(aName + "-42"); };
    EXPECT_EQ(M().plZARQConfigGetFieldValue("DisclaimerRefNo").toString(), "DisclaimerRefNo-42");
    M().SetReportCaption("Gap Analysis");
    EXPECT_EQ(M().plZARQConfigGetFieldValue("ReportCaption").toString(), "Gap Analysis");
    EXPECT_TRUE(M().plZARQConfigGetFieldValue("Nonsense").isNull());
}

TEST_F(ReportHeaderTest, TheDisclaimerPageFillsTheBrokerDealerDetails)
{
    Reports().DisclaimerPageInclusion = dpoRequired;
    Reports().UseDefaultPageDisclaimer = true;
    Agent().BDName = "North Securities";
    Agent().BDPhone = "";
    Agent().Address = " 1 Main St\r\nFloor 2 ";
    Agent().City = "Dayton";
    Agent().State = "OH";
    Agent().Zip = "45402";
    M().PreparePrint();
    const QString page = M().plReportConfigGetFieldValue("PageDisclaimer").toString();
    EXPECT_TRUE(page.startsWith("<DefaultFont \"Name=Segoe UI\" Size=8>")) << page.left(60).toStdString();
    EXPECT_TRUE(page.contains("The Zarq Planning Suite (ZARQ)"));
    EXPECT_TRUE(page.contains("North Securities"));
    EXPECT_TRUE(page.contains("1 Main St, Floor 2, Dayton, OH  45402"));
    EXPECT_TRUE(page.contains("call 555-0100")); // the adviser's phone stands in
    EXPECT_TRUE(page.contains("<underline>N/A</underline>"));    // no web site
    EXPECT_FALSE(page.contains('%'));
    EXPECT_EQ(M().plReportConfigGetFieldValue("PageDisclaimerHeader").toString(), "Disclaimer");

    // An address typed with bare line feeds reads the same.
    Agent().Address = "1 Main St\nFloor 2";
    M().PreparePrint();
    EXPECT_TRUE(M().plReportConfigGetFieldValue("PageDisclaimer").toString().contains("1 Main St, Floor 2, Dayton"));

    // Without broker-dealer, company or a full address.
    Agent().BDName.clear();
    Agent().CompanyName.clear();
    Agent().City.clear();
    M().PreparePrint();
    const QString bare = M().PageDisclaimer().join('\n');
    EXPECT_FALSE(bare.contains("North Securities"));
    EXPECT_TRUE(bare.contains("Business and executive office: N/A."));
    EXPECT_TRUE(bare.contains("through N/A,"));
}

TEST_F(ReportHeaderTest, ACustomDisclaimerIsUsedUnlessThePageIsOff)
{
    Reports().UseDefaultPageDisclaimer = false;
    Reports().CustomPageDisclaimerHeader = "Important";
    Reports().CustomPageDisclaimerText = "Line one for %BrokerDealer%\r\nLine two";
    Reports().DisclaimerPageInclusion = dpoOptional;
    M().PreparePrint();
    EXPECT_EQ(M().PageDisclaimer(), QStringList({"Line one for Rivera Planning", "Line two"}));
    EXPECT_EQ(M().plReportConfigGetFieldValue("PageDisclaimerHeader").toString(), "Important");

    Reports().DisclaimerPageInclusion = dpoDoNotShow;
    M().PreparePrint();
    EXPECT_TRUE(M().PageDisclaimer().isEmpty());
    EXPECT_EQ(M().plReportConfigGetFieldValue("PageDisclaimer").toString(), "");

    // The rich-text step, when installed, gets the prepared text.
    MasterServices().PrepareRichText = [](const QString& aText) { return "{\\rtf1 " + aText + "}"; };
    Reports().DisclaimerPageInclusion = dpoRequired;
    M().PreparePrint();
    EXPECT_EQ(M().PageDisclaimer().first(), "{\\rtf1 Line one for Rivera Planning");
}

TEST_F(ReportHeaderTest, BeforePrintTakesSchemeLogoAndFooterLines)
{
    TReportDef scheme;
    scheme.TitleFontColor = 0x123456;
    scheme.TeriaryGradiantStart = 77;
    scheme.ContentBtmOffset = 0.5;
    Reports().ReportDefs.CustomReportDef = scheme;
    Reports().ReportDefs.SetActiveReportType(rdtCustom1);
    Reports().HeaderImageVisible = true;
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QBuffer buffer(&Reports().HeaderImage);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    buffer.close();
    Reports().UseCustomFooterDisclaimer = true;
    Reports().CustomPageFooterLine1 = "Footer one";
    Reports().CustomPageFooterLine2 = "Footer two";
    Reports().FooterContinueLocation = rfcpRight;
    bool cleared = false;
    MasterServices().ClearReportVariables = [&] { cleared = true; };
    M().SetReportCaption("Old caption");

    M().BeforePrint();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(M().ReportCaption(), "");
    EXPECT_EQ(M().plReportDefGetFieldValue("TitleFontColor").toInt(), 0x123456);
    EXPECT_EQ(M().plReportDefGetFieldValue("TeriaryGradiantStartColor").toInt(), 77);
    EXPECT_DOUBLE_EQ(M().plReportDefGetFieldValue("ContentBtmOffset").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(M().plReportDefGetFieldValue("HeaderFooterHMargin").toDouble(), 0.2);
    EXPECT_EQ(M().plReportDefGetFieldValue("FooterContinuePos").toInt(), 1);
    EXPECT_TRUE(M().plReportDefGetFieldValue("HasBranding").toBool());
    ASSERT_NE(M().plReportDefGetFieldAsPicture("reportbranding"), nullptr);
    EXPECT_EQ(M().plReportDefGetFieldAsPicture("reportbranding")->size(), QSize(4, 3));
    EXPECT_EQ(M().plReportDefGetFieldValue("FooterNotation1").toString(), "Footer one");
    EXPECT_EQ(M().plReportDefGetFieldValue("FooterNotation2").toString(), "Footer two");
    EXPECT_FALSE(M().plReportDefGetFieldValue("Copyright").toString().isEmpty());

    // No usable image, and the compliance footer on two lines.
    Reports().HeaderImage = "not an image";
    Reports().UseCustomFooterDisclaimer = false;
    System().Compliance().SetCompany(ccKDV);
    M().BeforePrint();
    EXPECT_FALSE(M().plReportDefGetFieldValue("HasBranding").toBool());
    EXPECT_EQ(M().plReportDefGetFieldAsPicture("ReportBranding"), nullptr);
    EXPECT_EQ(M().ReportFooterNotation1(),
              "Securities and Advisory Services Offered Through KDV Financial\rA Registered Investment Advisor, Member FINRA / SIPC");
    EXPECT_EQ(M().ReportFooterNotation2(), "");
    System().Compliance().SetCompany(ccNone);
    M().BeforePrint();
    EXPECT_EQ(M().ReportFooterNotation1(), "");
}

TEST_F(ReportHeaderTest, CoverFieldsComeFromTheWindowFirstThenTheRows)
{
    const int id = InsertClient("John", "Doe", "Jane");
    Run(QStringLiteral("update CLIENTINFO set HOMEPHONE='555-0111' where CLIENT_ID=%1").arg(id));
    Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, EMAIL) values (%1, 0, 'john@example.com')").arg(id));
    M().LoadFile(id);
    EXPECT_EQ(M().plClientCoverGetFieldValue("ClientAndSpouseName").toString(), "John and Jane Doe");
    EXPECT_EQ(M().plClientCoverGetFieldValue("homephone").toString(), "555-0111");
    EXPECT_EQ(M().plClientCoverGetFieldValue("EMail").toString(), "john@example.com");
    EXPECT_TRUE(M().plClientCoverGetFieldValue("ClientEmployer").isNull());
    M().OnGetCoverPageFieldValue = [](const QString& aName) {
        return aName == "ClientEmployer" ? QVariant("Acme") : QVariant();
    };
    EXPECT_EQ(M().plClientCoverGetFieldValue("ClientEmployer").toString(), "Acme");
    EXPECT_EQ(M().plClientCoverGetFieldValue("HomePhone").toString(), "555-0111");
}

TEST(ReportHeaderPipelinesTest, TheEightPipelinesAndTheirHiddenAdviserFields)
{
    QStringList names;
    for (const auto& p : ReportHeaderPipelines())
        names << p.Name;
    EXPECT_EQ(names, QStringList({"plMaster", "plClient", "plSpouse", "plAgent", "plZARQConfig", "plReportConfig",
                                  "plClientCover", "plReportDef"}));
    const TReportPipeline* agent = FindReportPipeline("PLAGENT");
    ASSERT_NE(agent, nullptr);
    QStringList hidden;
    for (const auto& f : agent->Fields)
        if (!f.Visible)
            hidden << f.Name;
    EXPECT_EQ(hidden, QStringList({"AdvisorTitle", "AdvisorLicenseID", "DBA", "BrennickCoverFooter"}));
    EXPECT_EQ(FindReportPipeline("plReportDef")->RecordCount, 1);
    EXPECT_EQ(FindReportPipeline("plMaster")->DataSource, "dsMaster");
    EXPECT_TRUE(DefaultPageDisclaimerText().startsWith("<%DefaultFont%>"));
}

} // namespace
