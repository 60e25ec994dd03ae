#include "calculators/asset_allocation/AssetAllocateDM.h"

#include "calculators/asset_allocation/AAIni.h"
#include "database/texts/LanguagesDM.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/INIFileConfig.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <mutex>

static void InitAssetAllocResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(assetalloc); });
}

namespace {

const QString ResourceFolder = QStringLiteral(":/assetalloc");

bool TextFlag(const TFBValue& aValue)
{
    const QString t = aValue.IsNull() ? QString() : aValue.AsString().trimmed();
    return !t.isEmpty() && (t[0].toUpper() == u'T' || t[0].toUpper() == u'Y');
}

QString Text(const TFBStatement& aQ, const char* aField)
{
    const TFBValue& v = aQ.FieldByName(QString::fromLatin1(aField));
    return v.IsNull() ? QString() : v.AsString();
}

double Float(const TFBStatement& aQ, const char* aField)
{
    const TFBValue& v = aQ.FieldByName(QString::fromLatin1(aField));
    return v.IsNull() ? 0 : v.AsDouble();
}

int Integer(const TFBStatement& aQ, const char* aField)
{
    const TFBValue& v = aQ.FieldByName(QString::fromLatin1(aField));
    return v.IsNull() ? 0 : static_cast<int>(v.AsInteger());
}

// A picture from a blob and the name of its graphic class; an unknown class
// or unreadable bytes leave the picture empty.
void LoadGraphicFromBlob(const TFBStatement& aQ, const char* aField, const char* aClassField, TAAPicture& aPicture)
{
    const QString cls = Text(aQ, aClassField).trimmed();
    const TFBValue& v = aQ.FieldByName(QString::fromLatin1(aField));
    if (cls.isEmpty() || v.IsNull())
        return;
    aPicture.Load(cls, v.AsBytes());
}

template <class F>
void InReadTransaction(TFBConnection& aConn, F&& aWork)
{
    TFBTransaction tx(aConn, true);
    try {
        aWork(tx);
        tx.Commit();
    } catch (...) {
        if (tx.Active())
            tx.Rollback();
        throw;
    }
}

std::unique_ptr<TdmAssetAllocate>& DMInstance()
{
    static std::unique_ptr<TdmAssetAllocate> instance;
    return instance;
}

} // namespace

// The list

TQuestionnaireName* TQuestionnaireNames::Add()
{
    FItems.push_back(std::make_unique<TQuestionnaireName>());
    return FItems.back().get();
}

TQuestionnaireName* TQuestionnaireNames::Add(TAAQuestionnaireType aQType, int aID, bool aHasQuestionnaire,
                                             const QString& aFileName, const QString& aName)
{
    TQuestionnaireName* n = Add();
    n->QType = aQType;
    n->ID = aID;
    n->HasQuestionnaire = aHasQuestionnaire;
    n->FileName = aFileName;
    n->Name = aName;
    return n;
}

TQuestionnaireName* TQuestionnaireNames::ByID(int aID) const
{
    for (const auto& n : FItems)
        if (n->ID == aID)
            return n.get();
    return nullptr;
}

void TQuestionnaireNames::Assign(const TQuestionnaireNames& aOther)
{
    if (&aOther == this)
        return;
    Clear();
    for (const auto& n : aOther.FItems)
        Add()->Assign(*n);
}

void TQuestionnaireNames::SortByName()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a->Name, b->Name) < 0; });
}

// The data module

TdmAssetAllocate::TdmAssetAllocate()
    : FibConn(std::make_unique<TFBConnection>()), FSourceFolder(ResourceFolder), FCustomFolder(GetAssetAllocDataDir())
{
    FCompliance = []() -> const TSystemCompliance& {
        return Config().Get<TSystemSetup>(QStringLiteral("System")).Compliance();
    };
}

TdmAssetAllocate::~TdmAssetAllocate()
{
    try {
        CloseConnection();
    } catch (...) {
    }
}

void TdmAssetAllocate::SetConnectParams(const TFBConnectParams& aParams)
{
    FibConn->SetParams(aParams);
    FParamsGiven = true;
}

bool TdmAssetAllocate::Connected() const
{
    return FibConn->Connected();
}

void TdmAssetAllocate::OpenConnection(bool aReOpen)
{
    if (FibConn->Connected()) {
        if (!aReOpen)
            return;
        FibConn->Disconnect();
    }
    try {
        ConnectSupportDB(*FibConn, FParamsGiven, tdbctAssetAlloc, QString::fromLatin1(AssetAllocDBFileName),
                         [this](const TFBConnectParams& aParams) { CreateAssetAllocDatabase(aParams, FSourceFolder); });
    } catch (const Exception& e) {
        const QString message = QStringLiteral("Exception occurred trying to open AssetAllocation.FDB: ") + e.Message();
        if (OnMessage)
            OnMessage(message);
        else
            Trace::TraceMsg(message);
        return;
    }
    InitValues();
}

void TdmAssetAllocate::CloseConnection()
{
    if (FibConn->Connected())
        FibConn->Disconnect();
}

void TdmAssetAllocate::EnsureConnected()
{
    if (!FibConn->Connected())
        OpenConnection(false);
}

void TdmAssetAllocate::InitValues()
{
    InReadTransaction(*FibConn, [this](TFBTransaction& tx) {
        TFBStatement q(tx, QStringLiteral("Select First 1 RELEASE_ID, DEFAULT_QUESTIONNAIRE_ID from ReleaseInfo "
                                          "where Release_Name = :ReleaseName"));
        q.ParamByName(QStringLiteral("ReleaseName")).SetString(QString::fromLatin1(AssetAllocReleaseName));
        q.Open();
        if (!q.Eof()) {
            FReleaseID = q.Field(0).IsNull() ? -1 : static_cast<int>(q.Field(0).AsInteger());
            FDefaultQuestionnaireID = q.Field(1).IsNull() ? -1 : static_cast<int>(q.Field(1).AsInteger());
        }
        q.Close();
    });
}

bool TdmAssetAllocate::Allowed(int aID) const
{
    return !FCompliance || FCompliance().AllowAAQuestionnaire(aID);
}

void TdmAssetAllocate::LoadQuestionnaireList()
{
    FList.Clear();
    EnsureConnected();
    if (FibConn->Connected())
        InReadTransaction(*FibConn, [this](TFBTransaction& tx) {
            TFBStatement q(tx, QStringLiteral(
                                   "Select QI.Questionnaire_ID, QI.Questionnaire_Name, Config from QuestionnaireInfo QI\n"
                                   "where (QI.Visible = 'T')\n"
                                   "and (Questionnaire_ID in (Select Questionnaire_ID from QuestionnaireReleaseList QLD "
                                   "where (QLD.Release_ID = :ReleaseID)))\n"
                                   "Order by 2"));
            q.ParamByName(QStringLiteral("ReleaseID")).SetInteger(FReleaseID);
            for (q.Open(); !q.Eof(); q.Next()) {
                const int id = static_cast<int>(q.Field(0).AsInteger());
                if (Allowed(id) && !FList.IDExists(id))
                    FList.Add(aaqtDB, id, false, QString(), q.Field(1).AsString());
            }
            q.Close();
        });
    // Custom files are outside input: each is read whole and checked before it
    // is listed, and the compliance rules hold for them as for the database's.
    const QDir dir(FCustomFolder);
    if (!FCustomFolder.isEmpty() && dir.exists()) {
        const QStringList files =
            dir.entryList({QStringLiteral("*.INI"), QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
        for (const QString& f : files) {
            const QString path = dir.absoluteFilePath(f);
            int id = 0;
            QString name;
            if (!TAAQuestionnaires::GetIDAndNameFromINIFile(path, id, name) || id < 1 || name.trimmed().isEmpty()) {
                Trace::TraceValue(QStringLiteral("Questionnaire file not listed (no ID or name)"), path);
                continue;
            }
            if (FList.IDExists(id) || !Allowed(id))
                continue;
            try {
                TAAQuestionnaire probe;
                probe.LoadFromFile(path);
                if (probe.ID != id || probe.Questions.Count() == 0)
                    throw EFileError(QStringLiteral("the file holds no questions"));
            } catch (const Exception& e) {
                Trace::TraceValue(QStringLiteral("Questionnaire file not listed: ") + e.Message(), path);
                continue;
            }
            FList.Add(aaqtCustom, id, true, path, name);
        }
    }
    FList.SortByName();
    FListLoaded = true;
}

void TdmAssetAllocate::GetQuestionnaireList(TQuestionnaireNames& aNames)
{
    if (!FListLoaded)
        LoadQuestionnaireList();
    aNames.Assign(FList);
}

bool TdmAssetAllocate::GetQuestionnaireExists(int aID)
{
    if (!FListLoaded)
        LoadQuestionnaireList();
    return FList.IDExists(aID);
}

TAAQuestionnaire* TdmAssetAllocate::GetQuestionnaire(int aID)
{
    if (TAAQuestionnaire* q = FQuestionnaires.GetByID(aID))
        return q;
    if (!FListLoaded)
        LoadQuestionnaireList();
    const TQuestionnaireName* entry = FList.ByID(aID);
    if (!entry)
        return nullptr;
    if (entry->QType == aaqtCustom)
        return LoadQuestionnaireFromFile(*entry);
    EnsureConnected();
    if (!FibConn->Connected())
        return nullptr;
    return LoadQuestionnaireFromDB(aID, 0);
}

TAAQuestionnaire* TdmAssetAllocate::LoadQuestionnaireFromFile(const TQuestionnaireName& aEntry)
{
    auto q = std::make_unique<TAAQuestionnaire>();
    try {
        q->LoadFromFile(aEntry.FileName);
    } catch (const Exception& e) {
        // Never half-loaded: a file that no longer reads is left out.
        Trace::TraceValue(QStringLiteral("Questionnaire file not loaded: ") + e.Message(), aEntry.FileName);
        return nullptr;
    }
    if (q->ID != aEntry.ID || !Allowed(q->ID))
        return nullptr;
    ++FBuildCount;
    return FQuestionnaires.Add(std::move(q));
}

TAAQuestionnaire* TdmAssetAllocate::LoadQuestionnaireFromDB(int aID, TAssetAllocPartsLoaded aParts)
{
    TFBTransaction tx(*FibConn, true);
    const auto open = [&](TFBStatement& aQ, const QString& aSql, const char* aParam) {
        aQ.SetSQL(aSql);
        aQ.ParamByName(QString::fromLatin1(aParam)).SetInteger(aID);
        aQ.Open();
    };
    TFBStatement qn(tx);
    open(qn, QStringLiteral("select * from QuestionnaireInfo where Questionnaire_ID = :ID"), "ID");
    if (qn.Eof()) {
        tx.Commit();
        return nullptr;
    }
    TMemIniFile config;
    config.SetStrings(AAIni::SplitLines(Text(qn, "CONFIG")));
    const bool families = TextFlag(qn.FieldByName(QStringLiteral("USE_FUND_FAMILIES")));
    auto q = std::make_unique<TAAQuestionnaire>(
        aID, Text(qn, "QUESTIONNAIRE_NAME"), families ? aapmtFamilyFunds : aapmtNormal,
        static_cast<TAAStatisticsMethod>(AAOrdinal(Integer(qn, "STATISTICSMETHOD_ID"), 3)),
        static_cast<TAAScoringMethod>(AAOrdinal(Integer(qn, "SCORINGMODEL_ID"), 2)), Text(qn, "SCORE1PREFIX").trimmed(),
        Text(qn, "SCORE2PREFIX").trimmed(), config.ReadBool(QStringLiteral("Main"), QStringLiteral("HasQuestionnaire"), true));
    q->PartsLoaded = aParts;
    const auto wants = [aParts](TAssetAllocPartLoaded aPart) { return aParts == 0 || (aParts & AAPart(aPart)) != 0; };

    if (wants(aapQanA)) {
        TFBStatement qs(tx);
        open(qs, QStringLiteral("select * from QuestionInfo\nwhere Questionnaire_ID = :Questionnaire_ID\norder by Sort_Order"),
             "Questionnaire_ID");
        for (; !qs.Eof(); qs.Next()) {
            TAAQuestion* question =
                q->Questions.Add(Integer(qs, "QUESTION_ID"), Text(qs, "QUESTION_NUMBER"), Integer(qs, "SORT_ORDER"),
                                 Text(qs, "QUESTION"));
            question->Header = Text(qs, "HEADER").trimmed();
            question->HeaderText = Text(qs, "HEADERDESCRIP").trimmed();
            LoadGraphicFromBlob(qs, "IMAGE", "GRAPHICCLASSNAME", question->Picture);
            if (question->Picture.HasGraphic()) {
                question->ImageMaxHeight = Integer(qs, "MAXSCREENHEIGHT");
                question->PrintHeight = Float(qs, "PRINTHEIGHT");
            }
        }
        TFBStatement qa(tx);
        open(qa, QStringLiteral("select * from AnswerInfo where Question_ID in (select Question_ID from QuestionInfo "
                                "where Questionnaire_ID = :ID)\norder by Question_ID, Sort_Order"),
             "ID");
        for (; !qa.Eof(); qa.Next())
            if (TAAQuestion* question = q->Questions.GetByID(Integer(qa, "QUESTION_ID")))
                // The second value is kept whole (halves to the even neighbour).
                question->Answers.Add(Integer(qa, "ANSWER_ID"), Text(qa, "ANSWER"), Integer(qa, "SORT_ORDER"),
                                      Float(qa, "ANSWER_VALUE"), std::nearbyint(Float(qa, "ANSWER_VALUE2")));
    }

    if (wants(aaProfiles) || wants(aapRiskProfile)) {
        TAAPortfolios& models = q->Models;
        TFBStatement qp(tx);
        open(qp, QStringLiteral("select * from PortfolioInfo\nwhere Questionnaire_ID = :Questionnaire_ID\norder by Portfolio_ID"),
             "Questionnaire_ID");
        for (; !qp.Eof(); qp.Next()) {
            TAAPortfolio* p = models.Add(Integer(qp, "PORTFOLIO_ID"), Text(qp, "PORTFOLIO_NAME"), Integer(qp, "SORT_ORDER"),
                                         Float(qp, "LO_RANGE"), Float(qp, "HI_RANGE"), Float(qp, "LO_RANGE2"),
                                         Float(qp, "HI_RANGE2"), Float(qp, "MEAN"), Float(qp, "STDDEV"),
                                         Float(qp, "RATEOFRETURN"), Text(qp, "DESCRIPTION"));
            p->Notes = AAIni::SplitLines(Text(qp, "NOTES"));
        }
        if (models.ModelType == aapmtFamilyFunds) {
            Trace::TraceMsg(QStringLiteral("opening families"));
            TFBStatement qf(tx);
            open(qf, QStringLiteral("select * from FamilyFundInfo\nwhere (PORTFOLIO_ID in (Select Portfolio_ID from "
                                    "PortfolioInfo where Questionnaire_ID = :ID))\nOrder by  Portfolio_ID, SORT_ORDER"),
                 "ID");
            Trace::TraceMsg(QStringLiteral("Families opened"));
            for (; !qf.Eof(); qf.Next()) {
                TAAPortfolio* p = models.GetByID(Integer(qf, "PORTFOLIO_ID"));
                if (!p)
                    continue;
                const TAAFamilyFundType type = TextFlag(qf.FieldByName(QStringLiteral("ISRECOMMENDED"))) ? aafftRecommended
                                               : TextFlag(qf.FieldByName(QStringLiteral("DEFAULTFAMILY"))) ? aafftDefault
                                                                                                          : aafftNone;
                p->Families.Add(Integer(qf, "FAMILYFUND_ID"), Text(qf, "FAMILYFUND_NAME"), type, Integer(qf, "SORT_ORDER"),
                                Float(qf, "MEAN"), Float(qf, "STDDEV"), Text(qf, "NOTES"));
            }
            TFBStatement qff(tx);
            open(qff, QStringLiteral("select * from FundInfo\nwhere FamilyFund_ID in (select FamilyFund_ID from FamilyFundInfo "
                                     "where Portfolio_ID in (Select Portfolio_ID from PortfolioInfo where "
                                     "Questionnaire_ID = :Questionnaire_ID))\nand Weight > 0\n"
                                     "Order by Portfolio_ID, FamilyFund_ID, Sort_order"),
                 "Questionnaire_ID");
            for (; !qff.Eof(); qff.Next())
                if (TAAFamilyFund* f = models.GetFamilyByID(Integer(qff, "FAMILYFUND_ID")))
                    f->Funds.Add(Integer(qff, "FUND_ID"), Text(qff, "FUND_NAME"), Float(qff, "WEIGHT"), Text(qff, "NOTES"),
                                 Float(qff, "MEAN"), Float(qff, "STDDEV"));
        } else {
            TFBStatement qd(tx);
            open(qd, QStringLiteral("select * from FundInfo\nwhere Portfolio_ID in (Select Portfolio_ID from PortfolioInfo "
                                    "where Questionnaire_ID = :Questionnaire_ID)\nand Weight > 0\nOrder by Portfolio_ID"),
                 "Questionnaire_ID");
            for (; !qd.Eof(); qd.Next())
                if (TAAPortfolio* p = models.GetByID(Integer(qd, "PORTFOLIO_ID")))
                    p->Funds.Add(Integer(qd, "FUND_ID"), Text(qd, "FUND_NAME"), Float(qd, "WEIGHT"), Text(qd, "NOTES"),
                                 Float(qd, "MEAN"), Float(qd, "STDDEV"));
        }
        models.LoadBasicData(config);
        models.ScoreModel = static_cast<TAAPortfolioScoreModel>(
            AAIni::ReadOrdinal(config, QStringLiteral("Portfolio"), QStringLiteral("ScoreModel"), 1, 0));
        if (models.ScoreModel == aapsmGrid)
            models.GridData.LoadFromINIFile(config);
    }

    if (wants(aapReportData)) {
        TAAReportData& r = q->ReportData;
        TFBStatement qfn(tx);
        open(qfn, QStringLiteral("select * from FootnoteInfo where Questionnaire_ID=:Questionnaire_ID\nOrder by SORT_ORDER"),
             "Questionnaire_ID");
        for (; !qfn.Eof(); qfn.Next())
            r.Footers.Add(Integer(qfn, "FOOTNOTE_ID"), Integer(qfn, "SORT_ORDER"), Text(qfn, "FOOTNOTE"),
                          Text(qfn, "FOOTNOTE_NUMBER"));
        r.HeaderDisplayOption = static_cast<TAAHeaderDisplayOption>(
            AAIni::ReadOrdinal(config, QStringLiteral("Main"), QStringLiteral("HeaderDisplayOption"), 1, 0));
        r.HeaderReportQsStartOnNextPage =
            config.ReadBool(QStringLiteral("Main"), QStringLiteral("HeaderQsStartOnNextPage"), false);
        r.Header = AAIni::SplitLines(Text(qn, "QUESTIONNAIREHEADERNOTES"));
        r.BeforeFooter = AAIni::SplitLines(Text(qn, "QUESTIONNAIREFOOTERNOTES1"));
        r.AfterFooter = AAIni::SplitLines(Text(qn, "QUESTIONNAIREFOOTERNOTES2"));
        r.PortfolioHeader = AAIni::SplitLines(Text(qn, "PORTFOLIOHEADER"));
        r.PortfolioFooter = AAIni::SplitLines(Text(qn, "PORTFOLIOFOOTER"));
        LoadGraphicFromBlob(qn, "HEADERGRAPHIC", "HEADERGRAPHICCLASS", r.HeaderPic);
        LoadGraphicFromBlob(qn, "FOOTERGRAPHIC", "FOOTERGRAPHICCLASS", r.FooterPic);
    }
    if (wants(aapRiskProfile))
        q->RiskProfiles.LoadFromINIFile(config);
    qn.Close();
    tx.Commit();
    ++FBuildCount;
    return FQuestionnaires.Add(std::move(q));
}

void TdmAssetAllocate::ClearQuestionnaires()
{
    FQuestionnaires.Clear();
    FList.Clear();
    FListLoaded = false;
}

void TdmAssetAllocate::LoadQuestionnaires(std::vector<TAAQuestionnaire*>& aTarget, TAssetAllocPartsLoaded aParts)
{
    EnsureConnected();
    if (!FibConn->Connected())
        return;
    std::vector<int> ids;
    InReadTransaction(*FibConn, [&](TFBTransaction& tx) {
        TFBStatement q(tx, QStringLiteral("Select Questionnaire_ID from QuestionnaireInfo"));
        for (q.Open(); !q.Eof(); q.Next())
            ids.push_back(static_cast<int>(q.Field(0).AsInteger()));
        q.Close();
    });
    for (int id : ids) {
        FQuestionnaires.DeleteByID(id);
        TAAQuestionnaire* q = LoadQuestionnaireFromDB(id, aParts);
        if (!q)
            continue;
        if ((aParts == 0 || (aParts & AAPart(aapRiskProfile))) && q->RiskProfiles.Active)
            aTarget.push_back(q);
        else
            FQuestionnaires.DeleteByID(id);
    }
}

bool TdmAssetAllocate::GetUseFamilyFunds(int aID)
{
    EnsureConnected();
    bool result = false;
    InReadTransaction(*FibConn, [&](TFBTransaction& tx) {
        TFBStatement q(tx, QStringLiteral("Select Use_Fund_Families from QuestionnaireInfo where Questionnaire_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetInteger(aID);
        q.Open();
        if (q.Eof())
            throw Exception(QStringLiteral("Questionnaire not found + [%1]").arg(aID));
        result = TextFlag(q.Field(0));
        q.Close();
    });
    return result;
}

QString AssetAllocSourceFolder()
{
    InitAssetAllocResources();
    return ResourceFolder;
}

TdmAssetAllocate& dmAssetAllocate()
{
    std::unique_ptr<TdmAssetAllocate>& instance = DMInstance();
    if (!instance) {
        instance = std::make_unique<TdmAssetAllocate>();
        instance->OpenConnection(true);
    }
    return *instance;
}

void InstalldmAssetAllocate(std::unique_ptr<TdmAssetAllocate> aDM)
{
    DMInstance() = std::move(aDM);
}

void FreedmAssetAllocate()
{
    DMInstance().reset();
}

// Building the database from the program's questionnaire texts

namespace {

const QString CreateTables = QStringLiteral(
    "CREATE TABLE ReleaseInfo (RELEASE_ID INTEGER NOT NULL PRIMARY KEY, RELEASE_NAME VARCHAR(60),\n"
    "  DEFAULT_QUESTIONNAIRE_ID INTEGER);\n"
    "CREATE TABLE QuestionnaireReleaseList (QUESTIONNAIRE_ID INTEGER NOT NULL, RELEASE_ID INTEGER NOT NULL);\n"
    "CREATE TABLE QuestionnaireInfo (QUESTIONNAIRE_ID INTEGER NOT NULL PRIMARY KEY, QUESTIONNAIRE_NAME VARCHAR(120),\n"
    "  VISIBLE CHAR(1), CONFIG BLOB SUB_TYPE TEXT, USE_FUND_FAMILIES CHAR(1), STATISTICSMETHOD_ID INTEGER,\n"
    "  SCORINGMODEL_ID INTEGER, SCORE1PREFIX VARCHAR(40), SCORE2PREFIX VARCHAR(40),\n"
    "  QUESTIONNAIREHEADERNOTES BLOB SUB_TYPE TEXT, QUESTIONNAIREFOOTERNOTES1 BLOB SUB_TYPE TEXT,\n"
    "  QUESTIONNAIREFOOTERNOTES2 BLOB SUB_TYPE TEXT, PORTFOLIOHEADER BLOB SUB_TYPE TEXT, PORTFOLIOFOOTER BLOB SUB_TYPE TEXT,\n"
    "  HEADERGRAPHICCLASS VARCHAR(40), FOOTERGRAPHICCLASS VARCHAR(40), HEADERGRAPHIC BLOB, FOOTERGRAPHIC BLOB);\n"
    "CREATE TABLE QuestionInfo (QUESTION_ID INTEGER NOT NULL PRIMARY KEY, QUESTIONNAIRE_ID INTEGER, SORT_ORDER INTEGER,\n"
    "  QUESTION BLOB SUB_TYPE TEXT, HEADER BLOB SUB_TYPE TEXT, HEADERDESCRIP BLOB SUB_TYPE TEXT,\n"
    "  QUESTION_NUMBER VARCHAR(20), IMAGE BLOB, GRAPHICCLASSNAME VARCHAR(40), PRINTHEIGHT DOUBLE PRECISION,\n"
    "  MAXSCREENHEIGHT INTEGER);\n"
    "CREATE TABLE AnswerInfo (ANSWER_ID INTEGER NOT NULL PRIMARY KEY, QUESTION_ID INTEGER, SORT_ORDER INTEGER,\n"
    "  ANSWER BLOB SUB_TYPE TEXT, ANSWER_VALUE DOUBLE PRECISION, ANSWER_VALUE2 DOUBLE PRECISION);\n"
    "CREATE TABLE PortfolioInfo (PORTFOLIO_ID INTEGER NOT NULL PRIMARY KEY, QUESTIONNAIRE_ID INTEGER, SORT_ORDER INTEGER,\n"
    "  PORTFOLIO_NAME BLOB SUB_TYPE TEXT, DESCRIPTION VARCHAR(200), LO_RANGE DOUBLE PRECISION, HI_RANGE DOUBLE PRECISION,\n"
    "  LO_RANGE2 DOUBLE PRECISION, HI_RANGE2 DOUBLE PRECISION, MEAN DOUBLE PRECISION, STDDEV DOUBLE PRECISION,\n"
    "  RATEOFRETURN DOUBLE PRECISION, NOTES BLOB SUB_TYPE TEXT);\n"
    "CREATE TABLE FamilyFundInfo (FAMILYFUND_ID INTEGER NOT NULL PRIMARY KEY, PORTFOLIO_ID INTEGER, SORT_ORDER INTEGER,\n"
    "  FAMILYFUND_NAME BLOB SUB_TYPE TEXT, NOTES BLOB SUB_TYPE TEXT, MEAN DOUBLE PRECISION, STDDEV DOUBLE PRECISION,\n"
    "  DEFAULTFAMILY CHAR(1), ISRECOMMENDED CHAR(1));\n"
    "CREATE TABLE FundInfo (FUND_ID INTEGER NOT NULL PRIMARY KEY, PORTFOLIO_ID INTEGER, FAMILYFUND_ID INTEGER,\n"
    "  FUND_NAME BLOB SUB_TYPE TEXT, NOTES BLOB SUB_TYPE TEXT, WEIGHT DOUBLE PRECISION, MEAN DOUBLE PRECISION,\n"
    "  STDDEV DOUBLE PRECISION, SORT_ORDER INTEGER);\n"
    "CREATE TABLE FootnoteInfo (FOOTNOTE_ID INTEGER NOT NULL PRIMARY KEY, QUESTIONNAIRE_ID INTEGER, SORT_ORDER INTEGER,\n"
    "  FOOTNOTE_NUMBER VARCHAR(20), FOOTNOTE BLOB SUB_TYPE TEXT);\n");

constexpr qint64 MaxIndexSize = 256 * 1024;

struct TSourceRelease
{
    int ID = 0;
    QString Name;
    int DefaultID = -1;
};

struct TSourceQuestionnaire
{
    int ID = 0;
    bool Visible = true;
    QList<int> Releases;
    std::unique_ptr<TAAQuestionnaire> Q;
    TAAHeaderDisplayOption HeaderOption = aahdoInLine;
    bool QsOnNextPage = false;
};

QString JoinPlain(const QStringList& aLines)
{
    return aLines.join(QStringLiteral("\r\n"));
}

// The settings, grid and risk-profile part of a questionnaire's INI text.
QString ConfigText(TAAQuestionnaire& aQ, const TSourceQuestionnaire& aSource)
{
    TMemIniFile ini;
    aQ.SaveToINI(ini);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& s : sections) {
        const bool keep = s.compare(QLatin1String("Main"), Qt::CaseInsensitive) == 0 ||
                          s.compare(QLatin1String("Portfolio"), Qt::CaseInsensitive) == 0 ||
                          s.startsWith(QLatin1String("RiskProfile"), Qt::CaseInsensitive);
        if (!keep)
            ini.EraseSection(s);
    }
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("HeaderDisplayOption"), aSource.HeaderOption);
    ini.WriteBool(QStringLiteral("Main"), QStringLiteral("HeaderQsStartOnNextPage"), aSource.QsOnNextPage);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<QStringList> SourceRows(const QString& aPath)
{
    QFile file(aPath);
    if (!file.exists() || file.size() > MaxIndexSize || !file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The questionnaire index %1 is missing or cannot be read").arg(aPath));
    std::vector<QStringList> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList fields = line.split(u'|');
        for (QString& f : fields)
            f = f.trimmed();
        rows.push_back(fields);
    }
    return rows;
}

int SourceID(const QString& aText, const QString& aWhere)
{
    bool ok = false;
    const int v = aText.toInt(&ok);
    if (!ok || v < 1)
        throw EFileError(QStringLiteral("\"%1\" in %2 is not an ID").arg(aText, aWhere));
    return v;
}

class TKeys
{
public:
    // The source's own key when it is free, else the next free one.
    int Take(int aWanted)
    {
        if (aWanted > 0 && !FUsed.contains(aWanted)) {
            FUsed.insert(aWanted);
            return aWanted;
        }
        while (FUsed.contains(FNext))
            ++FNext;
        FUsed.insert(FNext);
        return FNext;
    }
    // Raises when the key is taken: the client's answers and the grids refer to it.
    int Require(int aWanted, const QString& aWhat)
    {
        if (aWanted < 1 || FUsed.contains(aWanted))
            throw EFileError(QStringLiteral("%1 %2 is not a free ID").arg(aWhat).arg(aWanted));
        FUsed.insert(aWanted);
        return aWanted;
    }

private:
    QSet<int> FUsed;
    int FNext = 100000;
};

void InsertQuestionnaire(TFBTransaction& tx, TSourceQuestionnaire& aS, TKeys& aQuestions, TKeys& aAnswers,
                         TKeys& aPortfolios, TKeys& aFamilies, TKeys& aFunds, TKeys& aFootnotes)
{
    TAAQuestionnaire& q = *aS.Q;
    const TAAReportData& r = q.ReportData;
    TFBStatement qi(tx, QStringLiteral(
        "insert into QuestionnaireInfo (QUESTIONNAIRE_ID, QUESTIONNAIRE_NAME, VISIBLE, CONFIG, USE_FUND_FAMILIES, "
        "STATISTICSMETHOD_ID, SCORINGMODEL_ID, SCORE1PREFIX, SCORE2PREFIX, QUESTIONNAIREHEADERNOTES, "
        "QUESTIONNAIREFOOTERNOTES1, QUESTIONNAIREFOOTERNOTES2, PORTFOLIOHEADER, PORTFOLIOFOOTER, HEADERGRAPHICCLASS, "
        "FOOTERGRAPHICCLASS, HEADERGRAPHIC, FOOTERGRAPHIC) values (:ID, :Name, :Visible, :Config, :Families, :Stats, "
        ":Scoring, :P1, :P2, :H, :F1, :F2, :PH, :PF, :HC, :FC, :HG, :FG)"));
    qi.ParamByName(QStringLiteral("ID")).SetInteger(q.ID);
    qi.ParamByName(QStringLiteral("Name")).SetString(q.Name);
    qi.ParamByName(QStringLiteral("Visible")).SetString(aS.Visible ? QStringLiteral("T") : QStringLiteral("F"));
    qi.ParamByName(QStringLiteral("Config")).SetString(ConfigText(q, aS));
    qi.ParamByName(QStringLiteral("Families")).SetString(q.PortfolioMethod == aapmtFamilyFunds ? QStringLiteral("T") : QStringLiteral("F"));
    qi.ParamByName(QStringLiteral("Stats")).SetInteger(q.StatsMethod);
    qi.ParamByName(QStringLiteral("Scoring")).SetInteger(q.ScoringMethod);
    qi.ParamByName(QStringLiteral("P1")).SetString(q.Score1Prefix);
    qi.ParamByName(QStringLiteral("P2")).SetString(q.Score2Prefix);
    qi.ParamByName(QStringLiteral("H")).SetString(JoinPlain(r.Header));
    qi.ParamByName(QStringLiteral("F1")).SetString(JoinPlain(r.BeforeFooter));
    qi.ParamByName(QStringLiteral("F2")).SetString(JoinPlain(r.AfterFooter));
    qi.ParamByName(QStringLiteral("PH")).SetString(JoinPlain(r.PortfolioHeader));
    qi.ParamByName(QStringLiteral("PF")).SetString(JoinPlain(r.PortfolioFooter));
    const auto picture = [&](const char* aClass, const char* aBytes, const TAAPicture& aPic) {
        if (aPic.HasGraphic()) {
            qi.ParamByName(QString::fromLatin1(aClass)).SetString(aPic.ClassName);
            qi.ParamByName(QString::fromLatin1(aBytes)).SetBytes(aPic.Data);
        } else {
            qi.ParamByName(QString::fromLatin1(aClass)).SetNull();
            qi.ParamByName(QString::fromLatin1(aBytes)).SetNull();
        }
    };
    picture("HC", "HG", r.HeaderPic);
    picture("FC", "FG", r.FooterPic);
    qi.Execute();

    TFBStatement rl(tx, QStringLiteral("insert into QuestionnaireReleaseList (QUESTIONNAIRE_ID, RELEASE_ID) values (:Q, :R)"));
    for (int release : aS.Releases) {
        rl.ParamByName(QStringLiteral("Q")).SetInteger(q.ID);
        rl.ParamByName(QStringLiteral("R")).SetInteger(release);
        rl.Execute();
    }

    TFBStatement qq(tx, QStringLiteral(
        "insert into QuestionInfo (QUESTION_ID, QUESTIONNAIRE_ID, SORT_ORDER, QUESTION, HEADER, HEADERDESCRIP, "
        "QUESTION_NUMBER, IMAGE, GRAPHICCLASSNAME, PRINTHEIGHT, MAXSCREENHEIGHT) values (:ID, :Q, :S, :T, :H, :HD, :N, "
        ":I, :C, :PH, :MH)"));
    TFBStatement qa(tx, QStringLiteral("insert into AnswerInfo (ANSWER_ID, QUESTION_ID, SORT_ORDER, ANSWER, ANSWER_VALUE, "
                                       "ANSWER_VALUE2) values (:ID, :Q, :S, :T, :V1, :V2)"));
    for (const auto& question : q.Questions) {
        qq.ParamByName(QStringLiteral("ID")).SetInteger(aQuestions.Require(question->ID, QStringLiteral("Question")));
        qq.ParamByName(QStringLiteral("Q")).SetInteger(q.ID);
        qq.ParamByName(QStringLiteral("S")).SetInteger(question->SortOrder);
        qq.ParamByName(QStringLiteral("T")).SetString(question->Text);
        qq.ParamByName(QStringLiteral("H")).SetString(question->Header);
        qq.ParamByName(QStringLiteral("HD")).SetString(question->HeaderText);
        qq.ParamByName(QStringLiteral("N")).SetString(question->Number);
        if (question->Picture.HasGraphic()) {
            qq.ParamByName(QStringLiteral("I")).SetBytes(question->Picture.Data);
            qq.ParamByName(QStringLiteral("C")).SetString(question->Picture.ClassName);
        } else {
            qq.ParamByName(QStringLiteral("I")).SetNull();
            qq.ParamByName(QStringLiteral("C")).SetNull();
        }
        qq.ParamByName(QStringLiteral("PH")).SetDouble(question->PrintHeight);
        qq.ParamByName(QStringLiteral("MH")).SetInteger(question->ImageMaxHeight);
        qq.Execute();
        for (const auto& a : question->Answers) {
            qa.ParamByName(QStringLiteral("ID")).SetInteger(aAnswers.Require(a->ID, QStringLiteral("Answer")));
            qa.ParamByName(QStringLiteral("Q")).SetInteger(question->ID);
            qa.ParamByName(QStringLiteral("S")).SetInteger(a->SortOrder);
            qa.ParamByName(QStringLiteral("T")).SetString(a->Text);
            qa.ParamByName(QStringLiteral("V1")).SetDouble(a->Value1);
            qa.ParamByName(QStringLiteral("V2")).SetDouble(a->Value2);
            qa.Execute();
        }
    }

    TFBStatement qp(tx, QStringLiteral(
        "insert into PortfolioInfo (PORTFOLIO_ID, QUESTIONNAIRE_ID, SORT_ORDER, PORTFOLIO_NAME, DESCRIPTION, LO_RANGE, "
        "HI_RANGE, LO_RANGE2, HI_RANGE2, MEAN, STDDEV, RATEOFRETURN, NOTES) values (:ID, :Q, :S, :N, :D, :L1, :H1, :L2, "
        ":H2, :M, :SD, :R, :NT)"));
    TFBStatement qf(tx, QStringLiteral(
        "insert into FamilyFundInfo (FAMILYFUND_ID, PORTFOLIO_ID, SORT_ORDER, FAMILYFUND_NAME, NOTES, MEAN, STDDEV, "
        "DEFAULTFAMILY, ISRECOMMENDED) values (:ID, :P, :S, :N, :NT, :M, :SD, :DF, :RC)"));
    TFBStatement qd(tx, QStringLiteral(
        "insert into FundInfo (FUND_ID, PORTFOLIO_ID, FAMILYFUND_ID, FUND_NAME, NOTES, WEIGHT, MEAN, STDDEV, SORT_ORDER) "
        "values (:ID, :P, :F, :N, :NT, :W, :M, :SD, :S)"));
    const auto fund = [&](const TAAFund& aFund, int aPortfolio, int aFamily) {
        qd.ParamByName(QStringLiteral("ID")).SetInteger(aFunds.Take(aFund.ID));
        if (aPortfolio > 0)
            qd.ParamByName(QStringLiteral("P")).SetInteger(aPortfolio);
        else
            qd.ParamByName(QStringLiteral("P")).SetNull();
        if (aFamily > 0)
            qd.ParamByName(QStringLiteral("F")).SetInteger(aFamily);
        else
            qd.ParamByName(QStringLiteral("F")).SetNull();
        qd.ParamByName(QStringLiteral("N")).SetString(aFund.Name);
        qd.ParamByName(QStringLiteral("NT")).SetString(JoinPlain(aFund.Notes));
        qd.ParamByName(QStringLiteral("W")).SetDouble(aFund.Weight);
        qd.ParamByName(QStringLiteral("M")).SetDouble(aFund.Mean);
        qd.ParamByName(QStringLiteral("SD")).SetDouble(aFund.StdDev);
        qd.ParamByName(QStringLiteral("S")).SetInteger(aFund.SortOrder);
        qd.Execute();
    };
    for (const auto& p : q.Models) {
        qp.ParamByName(QStringLiteral("ID")).SetInteger(aPortfolios.Require(p->ID, QStringLiteral("Portfolio")));
        qp.ParamByName(QStringLiteral("Q")).SetInteger(q.ID);
        qp.ParamByName(QStringLiteral("S")).SetInteger(p->SortOrder);
        qp.ParamByName(QStringLiteral("N")).SetString(p->Name);
        qp.ParamByName(QStringLiteral("D")).SetString(p->Description);
        qp.ParamByName(QStringLiteral("L1")).SetDouble(p->Low1);
        qp.ParamByName(QStringLiteral("H1")).SetDouble(p->High1);
        qp.ParamByName(QStringLiteral("L2")).SetDouble(p->Low2);
        qp.ParamByName(QStringLiteral("H2")).SetDouble(p->High2);
        qp.ParamByName(QStringLiteral("M")).SetDouble(p->Mean);
        qp.ParamByName(QStringLiteral("SD")).SetDouble(p->StdDev);
        qp.ParamByName(QStringLiteral("R")).SetDouble(p->ROR());
        qp.ParamByName(QStringLiteral("NT")).SetString(JoinPlain(p->Notes));
        qp.Execute();
        if (q.PortfolioMethod == aapmtFamilyFunds) {
            for (const auto& f : p->Families) {
                const int familyID = aFamilies.Require(f->ID, QStringLiteral("Fund family"));
                qf.ParamByName(QStringLiteral("ID")).SetInteger(familyID);
                qf.ParamByName(QStringLiteral("P")).SetInteger(p->ID);
                qf.ParamByName(QStringLiteral("S")).SetInteger(f->SortOrder);
                qf.ParamByName(QStringLiteral("N")).SetString(f->Name);
                qf.ParamByName(QStringLiteral("NT")).SetString(JoinPlain(f->Notes));
                qf.ParamByName(QStringLiteral("M")).SetDouble(f->Mean);
                qf.ParamByName(QStringLiteral("SD")).SetDouble(f->StdDev);
                qf.ParamByName(QStringLiteral("DF")).SetString(f->FamilyFundType == aafftDefault ? QStringLiteral("T") : QStringLiteral("F"));
                qf.ParamByName(QStringLiteral("RC")).SetString(f->FamilyFundType == aafftRecommended ? QStringLiteral("T") : QStringLiteral("F"));
                qf.Execute();
                for (const auto& fd : f->Funds)
                    fund(*fd, p->ID, familyID);
            }
        } else {
            for (const auto& fd : p->Funds)
                fund(*fd, p->ID, 0);
        }
    }

    TFBStatement qn(tx, QStringLiteral("insert into FootnoteInfo (FOOTNOTE_ID, QUESTIONNAIRE_ID, SORT_ORDER, "
                                       "FOOTNOTE_NUMBER, FOOTNOTE) values (:ID, :Q, :S, :N, :T)"));
    for (const auto& n : r.Footers) {
        qn.ParamByName(QStringLiteral("ID")).SetInteger(aFootnotes.Take(n->ID));
        qn.ParamByName(QStringLiteral("Q")).SetInteger(q.ID);
        qn.ParamByName(QStringLiteral("S")).SetInteger(n->SortOrder);
        qn.ParamByName(QStringLiteral("N")).SetString(n->Number);
        qn.ParamByName(QStringLiteral("T")).SetString(n->Text);
        qn.Execute();
    }
}

} // namespace

void TdmAssetAllocate::CreateAssetAllocDatabase(const TFBConnectParams& aParams, const QString& aSourceFolder)
{
    if (aSourceFolder.startsWith(u':'))
        InitAssetAllocResources();
    // Everything is read and checked before a file is made.
    const QDir dir(aSourceFolder);
    const QString indexPath = dir.filePath(QStringLiteral("AssetAllocation.txt"));
    std::vector<TSourceRelease> releases;
    std::vector<TSourceQuestionnaire> questionnaires;
    QSet<int> questionnaireIDs;
    for (const QStringList& row : SourceRows(indexPath)) {
        if (row[0] == QLatin1String("release") && row.size() == 4) {
            releases.push_back({SourceID(row[1], indexPath), row[2], SourceID(row[3], indexPath)});
        } else if (row[0] == QLatin1String("questionnaire") && row.size() == 5) {
            TSourceQuestionnaire s;
            s.ID = SourceID(row[1], indexPath);
            s.Visible = row[2] != QLatin1String("F");
            for (const QString& r : row[3].split(u';', Qt::SkipEmptyParts))
                s.Releases << SourceID(r, indexPath);
            const QString file = row[4];
            if (file.isEmpty() || QFileInfo(file).fileName() != file || file.startsWith(u'.'))
                throw EFileError(QStringLiteral("Questionnaire %1 in %2 names the file \"%3\"").arg(s.ID).arg(indexPath, file));
            const QString path = dir.filePath(file);
            if (!QFileInfo::exists(path))
                throw EFileError(QStringLiteral("The questionnaire text %1 is missing").arg(path));
            s.Q = std::make_unique<TAAQuestionnaire>();
            s.Q->LoadFromFile(path);
            TMemIniFile raw;
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                raw.LoadFromBytes(f.readAll());
            s.HeaderOption = static_cast<TAAHeaderDisplayOption>(
                AAIni::ReadOrdinal(raw, QStringLiteral("Main"), QStringLiteral("HeaderDisplayOption"), 1, 0));
            s.QsOnNextPage = raw.ReadBool(QStringLiteral("Main"), QStringLiteral("HeaderQsStartOnNextPage"), false);
            if (s.Q->ID != s.ID || questionnaireIDs.contains(s.ID))
                throw EFileError(QStringLiteral("%1 is not questionnaire %2, or the ID is given twice").arg(path).arg(s.ID));
            questionnaireIDs.insert(s.ID);
            questionnaires.push_back(std::move(s));
        } else {
            throw EFileError(QStringLiteral("%1 holds a line that is no release or questionnaire").arg(indexPath));
        }
    }

    BuildDatabaseFile(aParams, [&](TFBConnection& aConn) {
        {
            TFBTransaction ddl(aConn);
            for (const QString& statement : CreateTables.split(u';', Qt::SkipEmptyParts)) {
                if (statement.trimmed().isEmpty())
                    continue;
                TFBStatement st(ddl, statement.trimmed());
                st.Execute();
            }
            ddl.Commit();
        }
        TFBTransaction tx(aConn);
        try {
            TFBStatement rel(tx, QStringLiteral("insert into ReleaseInfo (RELEASE_ID, RELEASE_NAME, "
                                                "DEFAULT_QUESTIONNAIRE_ID) values (:ID, :Name, :Def)"));
            for (const TSourceRelease& r : releases) {
                rel.ParamByName(QStringLiteral("ID")).SetInteger(r.ID);
                rel.ParamByName(QStringLiteral("Name")).SetString(r.Name);
                rel.ParamByName(QStringLiteral("Def")).SetInteger(r.DefaultID);
                rel.Execute();
            }
            TKeys questions, answers, portfolios, families, funds, footnotes;
            for (TSourceQuestionnaire& s : questionnaires)
                InsertQuestionnaire(tx, s, questions, answers, portfolios, families, funds, footnotes);
            tx.Commit();
        } catch (...) {
            if (tx.Active())
                tx.Rollback();
            throw;
        }
    });
}
