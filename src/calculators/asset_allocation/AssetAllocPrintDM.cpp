#include "calculators/asset_allocation/AssetAllocPrintDM.h"

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "calculators/asset_allocation/AssetAllocConfig.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportGenerator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using F = TPipelineFieldType;

QList<TReportPipelineField> Fields(std::initializer_list<std::pair<const char*, F>> aFields)
{
    QList<TReportPipelineField> out;
    for (const auto& [name, type] : aFields)
        out.append({QString::fromLatin1(name), type});
    return out;
}

bool Is(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QString Trimmed(const QStringList& aLines)
{
    return aLines.join(QStringLiteral("\r\n")).trimmed();
}

QString PictureKind(const TAAPicture& aPicture)
{
    if (!aPicture.HasGraphic())
        return {};
    if (aPicture.ClassName.compare(QLatin1String("TBitmap"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("BITMAP");
    if (aPicture.ClassName.compare(QLatin1String("TJPEGImage"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("JPEG");
    if (aPicture.ClassName.compare(QLatin1String("TMetafile"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Metafile");
    return {};
}

} // namespace

TAAPipeline::TAAPipeline(QString aName, QList<TReportPipelineField> aFields, std::function<int()> aCount, TGetter aGetter)
    : FName(std::move(aName)), FFields(std::move(aFields)), FCount(std::move(aCount)), FGetter(std::move(aGetter))
{
}

QVariant TAAPipeline::Value(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= RecordCount())
        return {};
    return FGetter(aRecord, aField);
}

TdmAssetAllocPrint::TdmAssetAllocPrint(TAssetAllocConfig* aConfig) : FAAConfig(aConfig)
{
    const auto add = [this](const char* aName, QList<TReportPipelineField> aFields, std::function<int()> aCount,
                            TAAPipeline::TGetter aGetter) {
        FPipes.push_back(std::make_shared<TAAPipeline>(QString::fromLatin1(aName), std::move(aFields), std::move(aCount),
                                                       std::move(aGetter)));
    };
    add("plQuestionnaire",
        Fields({{"Questionnaire_ID", F::pftInteger}, {"Name", F::pftString}, {"USE_FUND_FAMILIES", F::pftBoolean},
                {"HeaderNotes", F::pftMemo}, {"HeaderQsStartOnNextPage", F::pftBoolean},
                {"HasNotesBeforeFootnotes", F::pftBoolean}, {"NotesBeforeFootnotes", F::pftMemo},
                {"HasFootnotes", F::pftBoolean}, {"HasNotesAfterFootnotes", F::pftBoolean},
                {"NotesAfterFootnotes", F::pftMemo}, {"STATISTICSMETHOD_ID", F::pftInteger},
                {"SCORINGMODEL_ID", F::pftInteger}, {"SCORE1PREFIX", F::pftString}, {"SCORE2PREFIX", F::pftString},
                {"PortfolioHeader", F::pftMemo}, {"PortfolioFooter", F::pftMemo}, {"HeaderGraphicClass", F::pftString},
                {"FooterGraphicClass", F::pftString}, {"Score", F::pftString}, {"ShowAnswerScore", F::pftBoolean},
                {"HEADERGRAPHIC", F::pftPicture}, {"FOOTERGRAPHIC", F::pftPicture}}),
        [this] { return FQ ? 1 : 0; }, [this](int, const QString& aField) { return QuestionnaireValue(aField); });
    add("plQuestions",
        Fields({{"QUESTION_ID", F::pftInteger}, {"QUESTIONNAIRE_ID", F::pftInteger}, {"SORT_ORDER", F::pftInteger},
                {"QUESTION", F::pftMemo}, {"QUESTION_NUMBER", F::pftString}, {"HEADER", F::pftMemo},
                {"PRINTHEIGHT", F::pftFloat}, {"MAXSCREENHEIGHT", F::pftInteger}, {"HEADERDESCRIP", F::pftMemo},
                {"IMAGE", F::pftPicture}}),
        [this] { return FQ ? FQ->Questions.Count() : 0; },
        [this](int r, const QString& aField) { return QuestionValue(r, aField); });
    add("plAnswers",
        Fields({{"ANSWER_ID", F::pftInteger}, {"QUESTION_ID", F::pftInteger}, {"SORT_ORDER", F::pftInteger},
                {"ANSWER", F::pftMemo}, {"ANSWER_VALUE", F::pftFloat}, {"ANSWER_VALUE2", F::pftFloat},
                {"Checked", F::pftBoolean}, {"Letter", F::pftString}, {"Mark", F::pftString}}),
        [this] {
            if (!FQ)
                return 0;
            if (FQuestionRec >= 0)
                return FQuestionRec < FQ->Questions.Count() ? FQ->Questions[FQuestionRec]->Answers.Count() : 0;
            return FQ->Questions.TotalAnswerCount();
        },
        [this](int r, const QString& aField) { return AnswerValue(r, aField); });
    add("plPortfolios",
        Fields({{"PORTFOLIO_ID", F::pftInteger}, {"Questionnaire_ID", F::pftInteger}, {"SORT_ORDER", F::pftInteger},
                {"Lo_Range", F::pftFloat}, {"Hi_Range", F::pftFloat}, {"Lo_Range2", F::pftFloat},
                {"Hi_Range2", F::pftFloat}, {"Notes", F::pftMemo}, {"Portfolio_Name", F::pftString},
                {"ScoreRange", F::pftString}, {"MEAN", F::pftFloat}, {"STDDEV", F::pftFloat}, {"ROR", F::pftFloat}, {"RORText", F::pftString}}),
        [this] { return PortfolioCount(); }, [this](int r, const QString& aField) { return PortfolioValue(r, aField); });
    add("plFamilies",
        Fields({{"FAMILYFUND_ID", F::pftInteger}, {"PORTFOLIO_ID", F::pftInteger}, {"SORT_ORDER", F::pftInteger},
                {"NOTES", F::pftMemo}, {"FAMILYFUND_NAME", F::pftString}, {"MEAN", F::pftFloat}, {"STDDEV", F::pftFloat}}),
        [this] {
            if (!FAllowPortfolio || !FQ || FQ->PortfolioMethod != aapmtFamilyFunds)
                return 0;
            if (FPortfolioRec >= 0) {
                const TAAPortfolio* p = PortfolioAt(FPortfolioRec);
                if (!p)
                    return 0;
                if (FPrintMode == ppmCurrent)
                    return p->Families.GetByID(FFamilyID) ? 1 : 0;
                return p->Families.Count();
            }
            if (FPrintMode == ppmCurrent) {
                const TAAPortfolio* p = PortfolioAt(0);
                return p && p->Families.GetByID(FFamilyID) ? 1 : 0;
            }
            int n = 0;
            for (const TAAPortfolio* p : PrintedPortfolios())
                n += p->Families.Count();
            return n;
        },
        [this](int r, const QString& aField) { return FamilyValue(r, aField); });
    const auto fundFields = [](const char* aExtra1, const char* aExtra2) {
        QList<TReportPipelineField> f =
            Fields({{"ID", F::pftInteger}, {"Fund_Name", F::pftString}, {"Weight", F::pftFloat}, {"Percent", F::pftFloat}, {"PercentText", F::pftString},
                    {"Notes", F::pftMemo}, {"Sort_Order", F::pftInteger}, {"MEAN", F::pftFloat},
                    {"STDDEV", F::pftFloat}, {"Color", F::pftInteger}});
        f.append({QString::fromLatin1(aExtra1), F::pftInteger});
        if (aExtra2)
            f.append({QString::fromLatin1(aExtra2), F::pftInteger});
        return f;
    };
    add("plFamilyFunds", fundFields("FAMILYFUND_ID", "RecIdx"),
        [this] {
            if (!FAllowPortfolio || !FQ || FQ->PortfolioMethod != aapmtFamilyFunds)
                return 0;
            if (FFamilyRec >= 0) {
                const TAAFamilyFund* f = FamilyAt(FFamilyRec);
                return f ? f->Funds.Count() : 0;
            }
            if (FPrintMode == ppmCurrent) {
                const TAAFamilyFund* f = FamilyAt(0);
                return f ? f->Funds.Count() : 0;
            }
            int n = 0;
            for (const TAAPortfolio* p : PrintedPortfolios())
                n += p->Families.TotalFundCount();
            return n;
        },
        [this](int r, const QString& aField) {
            TAAFamilyFund* family = nullptr;
            const TAAFund* fund = FamilyFundAt(r, &family);
            if (!fund)
                return QVariant();
            if (Is(aField, "FAMILYFUND_ID"))
                return QVariant(FQ->Models.GetFamilyIdx(family));
            if (Is(aField, "RecIdx"))
                return QVariant(r);
            return FundFieldValue(fund, r, aField);
        });
    add("plFunds", fundFields("PORTFOLIO_ID", nullptr),
        [this] {
            if (!FAllowPortfolio || !FQ || FQ->PortfolioMethod == aapmtFamilyFunds)
                return 0;
            if (FPortfolioRec >= 0) {
                const TAAPortfolio* p = PortfolioAt(FPortfolioRec);
                return p ? p->Funds.Count() : 0;
            }
            return FQ->Models.TotalFundCount();
        },
        [this](int r, const QString& aField) {
            int portfolio = -1;
            const TAAFund* fund = FundAt(r, &portfolio);
            if (!fund)
                return QVariant();
            if (Is(aField, "PORTFOLIO_ID"))
                return QVariant(portfolio);
            return FundFieldValue(fund, r, aField);
        });
    add("plFootnotes", Fields({{"SORT_ORDER", F::pftInteger}, {"FOOTNOTE_NUMBER", F::pftString}, {"FOOTNOTE", F::pftMemo}}),
        [this] { return FQ ? FQ->ReportData.Footers.Count() : 0; },
        [this](int r, const QString& aField) -> QVariant {
            const TAAFootnote* n = FQ->ReportData.Footers[r];
            if (Is(aField, "SORT_ORDER"))
                return n->SortOrder;
            if (Is(aField, "FOOTNOTE_NUMBER"))
                return n->Number;
            if (Is(aField, "FOOTNOTE"))
                return n->Text;
            return {};
        });
}

TdmAssetAllocPrint::~TdmAssetAllocPrint() = default;

const TDataPipeline* TdmAssetAllocPrint::Pipeline(const QString& aName) const
{
    for (const auto& p : FPipes)
        if (p->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void TdmAssetAllocPrint::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    for (const auto& p : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(p));
    aHooks.Bands.insert(QStringLiteral("AAQuestionBand"), [this](TBandPrint& b) { SetCurrentQuestion(b.Record); });
    aHooks.Bands.insert(QStringLiteral("AAPortfolioBand"), [this](TBandPrint& b) { SetCurrentPortfolio(b.Record); });
    aHooks.Bands.insert(QStringLiteral("AAFamilyBand"), [this](TBandPrint& b) { SetCurrentFamily(b.Record); });
    // A portfolio's chart follows its funds, or each family's chart its family's funds.
    aHooks.Bands.insert(QStringLiteral("AAFundsChart"), [this](TBandPrint& b) {
        b.Visible = FQ && FQ->PortfolioMethod != aapmtFamilyFunds && PortfolioAt(FPortfolioRec) != nullptr;
    });
    aHooks.Bands.insert(QStringLiteral("AAFamilyChart"), [this](TBandPrint& b) {
        b.Visible = FQ && FQ->PortfolioMethod == aapmtFamilyFunds && FFamilyRec >= 0;
    });
}

void TdmAssetAllocPrint::SetCurrentQuestion(int aRecord)
{
    FQuestionRec = aRecord;
}

void TdmAssetAllocPrint::SetCurrentPortfolio(int aRecord)
{
    FPortfolioRec = aRecord;
    FFamilyRec = -1;
}

void TdmAssetAllocPrint::SetCurrentFamily(int aRecord)
{
    FFamilyRec = aRecord;
}

void TdmAssetAllocPrint::ClearCurrent()
{
    FQuestionRec = FPortfolioRec = FFamilyRec = -1;
}

void TdmAssetAllocPrint::SetPrintMode(TPortfolioPrintMode aMode, int aPortfolioID, int aFamilyFundID, double aScore1,
                                      double aScore2)
{
    FFamilyID = -1;
    FPrintPortfolioIDs.Clear();
    FPrintMode = aMode;
    if (!FQ)
        return;
    if (aMode == ppmInRange)
        FQ->GetIDsInRange(FPrintPortfolioIDs, aScore1, aScore2);
    else if (aMode == ppmCurrent) {
        FPrintPortfolioIDs.Add(aPortfolioID);
        FFamilyID = aFamilyFundID;
    }
    FFormattedScore = FQ->FormattedScore(aScore1, aScore2);
}

void TdmAssetAllocPrint::PreparePrint(bool aAllowPortfolio)
{
    FAllowPortfolio = aAllowPortfolio;
    ClearCurrent();
}

int TdmAssetAllocPrint::PortfolioCount() const
{
    if (!FAllowPortfolio || !FQ)
        return 0;
    return static_cast<int>(PrintedPortfolios().size());
}

std::vector<TAAPortfolio*> TdmAssetAllocPrint::PrintedPortfolios() const
{
    std::vector<TAAPortfolio*> out;
    if (!FQ)
        return out;
    if (FPrintMode == ppmAll) {
        for (const auto& p : FQ->Models)
            out.push_back(p.get());
        return out;
    }
    for (int id : FPrintPortfolioIDs)
        if (TAAPortfolio* p = FQ->Models.GetByID(id))
            out.push_back(p);
    return out;
}

TAAPortfolio* TdmAssetAllocPrint::PortfolioAt(int aRecord) const
{
    const std::vector<TAAPortfolio*> printed = PrintedPortfolios();
    return aRecord >= 0 && aRecord < static_cast<int>(printed.size()) ? printed[aRecord] : nullptr;
}

int TdmAssetAllocPrint::PortfolioIdx(const TAAPortfolio* aPortfolio) const
{
    return FQ ? FQ->Models.IndexOf(aPortfolio) : -1;
}

TAAFamilyFund* TdmAssetAllocPrint::FamilyAt(int aRecord, int* aPortfolioIdx) const
{
    if (aPortfolioIdx)
        *aPortfolioIdx = -1;
    if (!FQ || aRecord < 0)
        return nullptr;
    TAAPortfolio* portfolio = nullptr;
    TAAFamilyFund* family = nullptr;
    if (FPortfolioRec >= 0) {
        portfolio = PortfolioAt(FPortfolioRec);
        if (portfolio)
            family = FPrintMode == ppmCurrent ? portfolio->Families.GetByID(FFamilyID) : portfolio->Families[aRecord];
    } else if (FPrintMode == ppmAll) {
        FQ->Models.GetFamilyByIdx(aRecord, portfolio, family);
    } else if (FPrintMode == ppmCurrent) {
        portfolio = PortfolioAt(0);
        family = portfolio ? portfolio->Families.GetByID(FFamilyID) : nullptr;
    } else {
        int before = 0;
        for (TAAPortfolio* p : PrintedPortfolios()) {
            if (aRecord < before + p->Families.Count()) {
                portfolio = p;
                family = p->Families[aRecord - before];
                break;
            }
            before += p->Families.Count();
        }
    }
    if (aPortfolioIdx && family)
        *aPortfolioIdx = PortfolioIdx(portfolio);
    return family;
}

TAAFund* TdmAssetAllocPrint::FamilyFundAt(int aRecord, TAAFamilyFund** aFamily) const
{
    if (aFamily)
        *aFamily = nullptr;
    if (!FQ || aRecord < 0)
        return nullptr;
    TAAFamilyFund* family = nullptr;
    TAAFund* fund = nullptr;
    if (FFamilyRec >= 0 || FPrintMode == ppmCurrent) {
        family = FamilyAt(FFamilyRec >= 0 ? FFamilyRec : 0);
        fund = family ? family->Funds[aRecord] : nullptr;
    } else if (FPrintMode == ppmAll) {
        TAAPortfolio* p = nullptr;
        FQ->Models.GetFamilyFundByIdx(aRecord, p, fund, family);
    } else {
        int before = 0;
        for (TAAPortfolio* p : PrintedPortfolios())
            for (const auto& f : p->Families) {
                if (!fund && aRecord < before + f->Funds.Count()) {
                    family = f.get();
                    fund = f->Funds[aRecord - before];
                }
                before += f->Funds.Count();
            }
    }
    if (aFamily)
        *aFamily = fund ? family : nullptr;
    return fund;
}

TAAFund* TdmAssetAllocPrint::FundAt(int aRecord, int* aPortfolioIdx) const
{
    if (aPortfolioIdx)
        *aPortfolioIdx = -1;
    if (!FQ || aRecord < 0)
        return nullptr;
    if (FPortfolioRec >= 0) {
        TAAPortfolio* p = PortfolioAt(FPortfolioRec);
        TAAFund* f = p ? p->Funds[aRecord] : nullptr;
        if (aPortfolioIdx && f)
            *aPortfolioIdx = PortfolioIdx(p);
        return f;
    }
    int idx = -1;
    TAAFund* f = nullptr;
    FQ->Models.GetPortfolioFundByIdx(aRecord, idx, f);
    if (aPortfolioIdx)
        *aPortfolioIdx = idx;
    return f;
}

int TdmAssetAllocPrint::ActivePortfolioID() const
{
    const TAAPortfolio* p = PortfolioAt(FPortfolioRec);
    return p ? p->ID : -1;
}

int TdmAssetAllocPrint::AcitveFamilyFundID() const
{
    if (FFamilyRec < 0)
        return -1;
    const TAAFamilyFund* f = FamilyAt(FFamilyRec);
    return f ? f->ID : -1;
}

QVariant TdmAssetAllocPrint::QuestionnaireValue(const QString& aField) const
{
    const TAAReportData& r = FQ->ReportData;
    if (Is(aField, "Questionnaire_ID"))
        return FQ->ID;
    if (Is(aField, "Name"))
        return FQ->Name;
    if (Is(aField, "USE_FUND_FAMILIES"))
        return FQ->PortfolioMethod == aapmtFamilyFunds;
    if (Is(aField, "HeaderNotes"))
        return r.Header.join(QStringLiteral("\r\n"));
    if (Is(aField, "HeaderQsStartOnNextPage"))
        return r.HeaderReportQsStartOnNextPage;
    if (Is(aField, "HasNotesBeforeFootnotes"))
        return !Trimmed(r.BeforeFooter).isEmpty();
    if (Is(aField, "NotesBeforeFootnotes"))
        return Trimmed(r.BeforeFooter);
    if (Is(aField, "HasFootnotes"))
        return r.Footers.Count() > 0;
    if (Is(aField, "HasNotesAfterFootnotes"))
        return !Trimmed(r.AfterFooter).isEmpty();
    if (Is(aField, "NotesAfterFootnotes"))
        return Trimmed(r.AfterFooter);
    if (Is(aField, "STATISTICSMETHOD_ID"))
        return static_cast<int>(FQ->StatsMethod);
    if (Is(aField, "SCORINGMODEL_ID"))
        return static_cast<int>(FQ->ScoringMethod);
    if (Is(aField, "SCORE1PREFIX"))
        return FQ->Score1Prefix;
    if (Is(aField, "SCORE2PREFIX"))
        return FQ->Score2Prefix;
    if (Is(aField, "PortfolioHeader"))
        return r.PortfolioHeader.join(QStringLiteral("\r\n"));
    if (Is(aField, "PortfolioFooter"))
        return r.PortfolioFooter.join(QStringLiteral("\r\n"));
    if (Is(aField, "HeaderGraphicClass"))
        return PictureKind(r.HeaderPic);
    if (Is(aField, "FooterGraphicClass"))
        return PictureKind(r.FooterPic);
    if (Is(aField, "Score"))
        return FFormattedScore;
    if (Is(aField, "ShowAnswerScore"))
        return FAAConfig ? FAAConfig->ShowAnswersScore : false;
    if (Is(aField, "HEADERGRAPHIC"))
        return r.HeaderPic.HasGraphic() ? QVariant(r.HeaderPic.Image) : QVariant();
    if (Is(aField, "FOOTERGRAPHIC"))
        return r.FooterPic.HasGraphic() ? QVariant(r.FooterPic.Image) : QVariant();
    return {};
}

QVariant TdmAssetAllocPrint::QuestionValue(int aRecord, const QString& aField) const
{
    const TAAQuestion* q = FQ->Questions[aRecord];
    if (Is(aField, "QUESTION_ID"))
        return aRecord;
    if (Is(aField, "QUESTIONNAIRE_ID"))
        return FQ->ID;
    if (Is(aField, "SORT_ORDER"))
        return q->SortOrder;
    if (Is(aField, "QUESTION"))
        return q->Text;
    if (Is(aField, "QUESTION_NUMBER"))
        return q->Number;
    if (Is(aField, "HEADER"))
        return q->Header;
    if (Is(aField, "PRINTHEIGHT"))
        return q->PrintHeight;
    if (Is(aField, "MAXSCREENHEIGHT"))
        return q->ImageMaxHeight;
    if (Is(aField, "HEADERDESCRIP"))
        return q->HeaderText;
    if (Is(aField, "IMAGE"))
        return q->Picture.HasGraphic() ? QVariant(q->Picture.Image) : QVariant();
    return {};
}

QVariant TdmAssetAllocPrint::AnswerValue(int aRecord, const QString& aField) const
{
    TAAQuestion* q = nullptr;
    TAAAnswer* a = nullptr;
    int index = aRecord;
    if (FQuestionRec >= 0) {
        q = FQ->Questions[FQuestionRec];
        a = q ? q->Answers[aRecord] : nullptr;
    } else {
        FQ->Questions.GetAnswerByIdx(aRecord, q, a);
    }
    if (!a)
        return {};
    if (FQuestionRec >= 0) {
        index = 0;
        for (int i = 0; i < FQuestionRec; ++i)
            index += FQ->Questions[i]->Answers.Count();
        index += aRecord;
    }
    const bool checked = [&] {
        const QString prefix = QString::number(q->ID) + QLatin1Char('=');
        for (const QString& line : FAnswers)
            if (line.startsWith(prefix, Qt::CaseInsensitive))
                return line.mid(prefix.size()).trimmed().compare(QString::number(a->ID), Qt::CaseInsensitive) == 0;
        return false;
    }();
    if (Is(aField, "ANSWER_ID"))
        return index;
    if (Is(aField, "QUESTION_ID"))
        return FQ->Questions.IndexOf(q);
    if (Is(aField, "SORT_ORDER"))
        return a->SortOrder;
    if (Is(aField, "ANSWER"))
        return a->Text;
    if (Is(aField, "ANSWER_VALUE"))
        return a->Value1;
    if (Is(aField, "ANSWER_VALUE2"))
        return a->Value2;
    if (Is(aField, "Checked"))
        return checked;
    if (Is(aField, "Letter"))
        return QString(QChar(u'A' + q->Answers.IndexOf(a) % 26)) + QLatin1Char('.');
    if (Is(aField, "Mark"))
        return checked ? QStringLiteral("[X]") : QStringLiteral("[  ]");
    return {};
}

QVariant TdmAssetAllocPrint::PortfolioValue(int aRecord, const QString& aField) const
{
    const TAAPortfolio* p = PortfolioAt(aRecord);
    if (!p)
        return {};
    if (Is(aField, "PORTFOLIO_ID"))
        return PortfolioIdx(p);
    if (Is(aField, "Questionnaire_ID"))
        return FQ->ID;
    if (Is(aField, "SORT_ORDER"))
        return p->SortOrder;
    if (Is(aField, "Lo_Range"))
        return p->Low1;
    if (Is(aField, "Hi_Range"))
        return p->High1;
    if (Is(aField, "Lo_Range2"))
        return p->Low2;
    if (Is(aField, "Hi_Range2"))
        return p->High2;
    if (Is(aField, "Notes"))
        return p->Notes.join(QStringLiteral("\r\n"));
    if (Is(aField, "Portfolio_Name"))
        return p->Name;
    if (Is(aField, "ScoreRange"))
        return p->FormattedScoreRange(FQ->Score1Prefix, FQ->Score2Prefix);
    if (Is(aField, "MEAN"))
        return p->Mean;
    if (Is(aField, "STDDEV"))
        return p->StdDev;
    if (Is(aField, "ROR"))
        return p->ROR();
    if (Is(aField, "RORText"))
        return TrimmedPercent(p->ROR(), 4);
    return {};
}

QVariant TdmAssetAllocPrint::FamilyValue(int aRecord, const QString& aField) const
{
    int portfolio = -1;
    const TAAFamilyFund* f = FamilyAt(aRecord, &portfolio);
    if (!f)
        return {};
    if (Is(aField, "FAMILYFUND_ID"))
        return FQ->Models.GetFamilyIdx(f);
    if (Is(aField, "PORTFOLIO_ID"))
        return portfolio;
    if (Is(aField, "SORT_ORDER"))
        return f->SortOrder;
    if (Is(aField, "NOTES"))
        return f->Notes.join(QStringLiteral("\r\n"));
    if (Is(aField, "FAMILYFUND_NAME"))
        return f->Name;
    if (Is(aField, "MEAN"))
        return f->Mean;
    if (Is(aField, "STDDEV"))
        return f->StdDev;
    return {};
}

QVariant TdmAssetAllocPrint::FundFieldValue(const TAAFund* aFund, int, const QString& aField) const
{
    if (Is(aField, "ID"))
        return FQ->Models.GetFundIdx(aFund);
    if (Is(aField, "Fund_Name"))
        return aFund->Name;
    if (Is(aField, "Weight"))
        return aFund->Weight;
    if (Is(aField, "PercentText")) {
        const QVariant percent = FundFieldValue(aFund, 0, QStringLiteral("Percent"));
        return percent.isValid() ? TrimmedValue(percent.toDouble(), 1) + QLatin1Char('%') : QVariant();
    }
    if (Is(aField, "Percent")) {
        // The share of its own portfolio or family.
        for (const auto& p : FQ->Models) {
            if (p->Funds.IndexOf(aFund) >= 0)
                return p->Funds.TotalWeight() > 0 ? aFund->Weight / p->Funds.TotalWeight() * 100 : 0.0;
            for (const auto& f : p->Families)
                if (f->Funds.IndexOf(aFund) >= 0)
                    return f->Funds.TotalWeight() > 0 ? aFund->Weight / f->Funds.TotalWeight() * 100 : 0.0;
        }
        return {};
    }
    if (Is(aField, "Notes"))
        return aFund->Notes.join(QStringLiteral("\r\n"));
    if (Is(aField, "Sort_Order"))
        return aFund->SortOrder;
    if (Is(aField, "MEAN"))
        return aFund->Mean;
    if (Is(aField, "STDDEV"))
        return aFund->StdDev;
    if (Is(aField, "Color"))
        return aFund->Color.isValid() ? static_cast<int>(aFund->Color.rgb() & 0xFFFFFF) : 0;
    return {};
}

void TAssetAllocPrintConfig::SetPrintMode(TPortfolioPrintMode aMode)
{
    FMode = aMode;
    if (FrbtnPrintCurrent)
        FrbtnPrintCurrent->setChecked(true);
    if (FrbtnPrintAll)
        FrbtnPrintAll->setChecked(aMode == ppmAll);
    if (FrbtnPrintInRange)
        FrbtnPrintInRange->setChecked(aMode == ppmInRange);
}

void TAssetAllocPrintConfig::PrepareLayout(QFormLayout* aParentGroup)
{
    if (!aParentGroup)
        return;
    QWidget* parent = aParentGroup->parentWidget();
    auto* group = new QGroupBox(QStringLiteral("Portfolio(s) to Print"), parent);
    auto* v = new QVBoxLayout(group);
    FrbtnPrintCurrent = new QRadioButton(QStringLiteral("Selected Portfolio"), group);
    FrbtnPrintInRange = new QRadioButton(QStringLiteral("All Portfolio in Range"), group);
    FrbtnPrintAll = new QRadioButton(QStringLiteral("All Portfolios"), group);
    for (QRadioButton* b : {FrbtnPrintCurrent.data(), FrbtnPrintInRange.data(), FrbtnPrintAll.data()}) {
        v->addWidget(b, 0, Qt::AlignLeft);
        QObject::connect(b, &QRadioButton::toggled, group, [this, b](bool aOn) {
            if (!aOn)
                return;
            FMode = b == FrbtnPrintAll ? ppmAll : b == FrbtnPrintInRange ? ppmInRange : ppmCurrent;
        });
    }
    SetPrintMode(FMode);
    aParentGroup->addRow(group);
}
