#include "calculators/asset_allocation/AssetAllocPrintDM.h"

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "calculators/asset_allocation/AssetAllocConfig.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Trimmed(const QStringList& aLines)
{
    return aLines.join(QStringLiteral("\r\n")).trimmed();
}

QString Lines(const QStringList& aLines)
{
    return aLines.join(QStringLiteral("\r\n"));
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

QVariant Picture(const TAAPicture& aPicture)
{
    return aPicture.HasGraphic() ? QVariant(aPicture.Image) : QVariant();
}

} // namespace

TAAPipeline::TAAPipeline(const TPipelineFieldTable& aTable, std::function<int()> aCount)
    : FName(aTable.Pipeline()), FFields((aTable.Check(), aTable.Declared())), FCount(std::move(aCount))
{
    auto table = std::make_shared<TPipelineFieldTable>(aTable);
    FGetter = [table](int aRecord, const QString& aField) { return table->Value(aRecord, aField); };
}

QVariant TAAPipeline::Value(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= RecordCount())
        return {};
    return FGetter(aRecord, aField);
}

TdmAssetAllocPrint::TdmAssetAllocPrint(TAssetAllocConfig* aConfig) : FAAConfig(aConfig)
{
    const auto add = [this](const TPipelineFieldTable& aTable, std::function<int()> aCount) {
        FPipes.push_back(std::make_shared<TAAPipeline>(aTable, std::move(aCount)));
    };
    using F = TPipelineFieldType;

    using Q = TAAQuestionnaire;
    TRecordFieldTable<Q> questionnaire(QStringLiteral("plQuestionnaire"), [this](int) -> const Q* { return FQ; });
    questionnaire.Field("Questionnaire_ID", F::pftInteger, [](const Q& q) -> QVariant { return q.ID; })
        .Field("Name", F::pftString, [](const Q& q) -> QVariant { return q.Name; })
        .Field("USE_FUND_FAMILIES", F::pftBoolean, [](const Q& q) -> QVariant { return q.PortfolioMethod == aapmtFamilyFunds; })
        .Field("HeaderNotes", F::pftMemo, [](const Q& q) -> QVariant { return Lines(q.ReportData.Header); })
        .Field("HeaderQsStartOnNextPage", F::pftBoolean,
               [](const Q& q) -> QVariant { return q.ReportData.HeaderReportQsStartOnNextPage; })
        .Field("HasNotesBeforeFootnotes", F::pftBoolean,
               [](const Q& q) -> QVariant { return !Trimmed(q.ReportData.BeforeFooter).isEmpty(); })
        .Field("NotesBeforeFootnotes", F::pftMemo, [](const Q& q) -> QVariant { return Trimmed(q.ReportData.BeforeFooter); })
        .Field("HasFootnotes", F::pftBoolean, [](const Q& q) -> QVariant { return q.ReportData.Footers.Count() > 0; })
        .Field("HasNotesAfterFootnotes", F::pftBoolean,
               [](const Q& q) -> QVariant { return !Trimmed(q.ReportData.AfterFooter).isEmpty(); })
        .Field("NotesAfterFootnotes", F::pftMemo, [](const Q& q) -> QVariant { return Trimmed(q.ReportData.AfterFooter); })
        .Field("STATISTICSMETHOD_ID", F::pftInteger, [](const Q& q) -> QVariant { return static_cast<int>(q.StatsMethod); })
        .Field("SCORINGMODEL_ID", F::pftInteger, [](const Q& q) -> QVariant { return static_cast<int>(q.ScoringMethod); })
        .Field("SCORE1PREFIX", F::pftString, [](const Q& q) -> QVariant { return q.Score1Prefix; })
        .Field("SCORE2PREFIX", F::pftString, [](const Q& q) -> QVariant { return q.Score2Prefix; })
        .Field("PortfolioHeader", F::pftMemo, [](const Q& q) -> QVariant { return Lines(q.ReportData.PortfolioHeader); })
        .Field("PortfolioFooter", F::pftMemo, [](const Q& q) -> QVariant { return Lines(q.ReportData.PortfolioFooter); })
        .Field("HeaderGraphicClass", F::pftString, [](const Q& q) -> QVariant { return PictureKind(q.ReportData.HeaderPic); })
        .Field("FooterGraphicClass", F::pftString, [](const Q& q) -> QVariant { return PictureKind(q.ReportData.FooterPic); })
        .Field("Score", F::pftString, [this](const Q&) -> QVariant { return FFormattedScore; })
        .Field("ShowAnswerScore", F::pftBoolean,
               [this](const Q&) -> QVariant { return FAAConfig ? FAAConfig->ShowAnswersScore : false; })
        .Field("HEADERGRAPHIC", F::pftPicture, [](const Q& q) { return Picture(q.ReportData.HeaderPic); })
        .Field("FOOTERGRAPHIC", F::pftPicture, [](const Q& q) { return Picture(q.ReportData.FooterPic); })
        // A questionnaire may leave its score labels and report pictures out.
        .MayBeEmpty(QStringLiteral("SCORE1PREFIX"))
        .MayBeEmpty(QStringLiteral("SCORE2PREFIX"))
        .MayBeEmpty(QStringLiteral("HeaderGraphicClass"))
        .MayBeEmpty(QStringLiteral("FooterGraphicClass"))
        .MayBeEmpty(QStringLiteral("HEADERGRAPHIC"))
        .MayBeEmpty(QStringLiteral("FOOTERGRAPHIC"));
    add(questionnaire.Table(), [this] { return FQ ? 1 : 0; });

    using QU = TAAQuestion;
    TRecordFieldTable<QU> questions(QStringLiteral("plQuestions"), [this](int aRecord) -> const QU* { return FQ->Questions[aRecord]; });
    questions.Table().Field("QUESTION_ID", F::pftInteger, [](int aRecord) -> QVariant { return aRecord; });
    questions.Field("QUESTIONNAIRE_ID", F::pftInteger, [this](const QU&) -> QVariant { return FQ->ID; })
        .Field("SORT_ORDER", F::pftInteger, [](const QU& q) -> QVariant { return q.SortOrder; })
        .Field("QUESTION", F::pftMemo, [](const QU& q) -> QVariant { return q.Text; })
        .Field("QUESTION_NUMBER", F::pftString, [](const QU& q) -> QVariant { return q.Number; })
        .Field("HEADER", F::pftMemo, [](const QU& q) -> QVariant { return q.Header; })
        .Field("PRINTHEIGHT", F::pftFloat, [](const QU& q) -> QVariant { return q.PrintHeight; })
        .Field("MAXSCREENHEIGHT", F::pftInteger, [](const QU& q) -> QVariant { return q.ImageMaxHeight; })
        .Field("HEADERDESCRIP", F::pftMemo, [](const QU& q) -> QVariant { return q.HeaderText; })
        .Field("IMAGE", F::pftPicture, [](const QU& q) { return Picture(q.Picture); });
    add(questions.Table(), [this] { return FQ ? FQ->Questions.Count() : 0; });

    using AR = TAnswerRow;
    TRecordFieldTable<AR> answers(QStringLiteral("plAnswers"), [this](int aRecord) -> const AR* {
        FAnswerRow = AnswerRow(aRecord);
        return FAnswerRow.Answer ? &FAnswerRow : nullptr;
    });
    answers.Field("ANSWER_ID", F::pftInteger, [](const AR& a) -> QVariant { return a.Index; })
        .Field("QUESTION_ID", F::pftInteger, [this](const AR& a) -> QVariant { return FQ->Questions.IndexOf(a.Question); })
        .Field("SORT_ORDER", F::pftInteger, [](const AR& a) -> QVariant { return a.Answer->SortOrder; })
        .Field("ANSWER", F::pftMemo, [](const AR& a) -> QVariant { return a.Answer->Text; })
        .Field("ANSWER_VALUE", F::pftFloat, [](const AR& a) -> QVariant { return a.Answer->Value1; })
        .Field("ANSWER_VALUE2", F::pftFloat, [](const AR& a) -> QVariant { return a.Answer->Value2; })
        .Field("Checked", F::pftBoolean, [](const AR& a) -> QVariant { return a.Checked; })
        .Field("Letter", F::pftString,
               [](const AR& a) -> QVariant {
                   return QString(QChar(u'A' + a.Question->Answers.IndexOf(a.Answer) % 26)) + QLatin1Char('.');
               })
        .Field("Mark", F::pftString,
               [](const AR& a) -> QVariant { return a.Checked ? QStringLiteral("[X]") : QStringLiteral("[  ]"); });
    add(answers.Table(), [this] {
        if (!FQ)
            return 0;
        if (FQuestionRec >= 0)
            return FQuestionRec < FQ->Questions.Count() ? FQ->Questions[FQuestionRec]->Answers.Count() : 0;
        return FQ->Questions.TotalAnswerCount();
    });

    using P = TAAPortfolio;
    TRecordFieldTable<P> portfolios(QStringLiteral("plPortfolios"), [this](int aRecord) -> const P* { return PortfolioAt(aRecord); });
    portfolios.Field("PORTFOLIO_ID", F::pftInteger, [this](const P& p) -> QVariant { return PortfolioIdx(&p); })
        .Field("Questionnaire_ID", F::pftInteger, [this](const P&) -> QVariant { return FQ->ID; })
        .Field("SORT_ORDER", F::pftInteger, [](const P& p) -> QVariant { return p.SortOrder; })
        .Field("Lo_Range", F::pftFloat, [](const P& p) -> QVariant { return p.Low1; })
        .Field("Hi_Range", F::pftFloat, [](const P& p) -> QVariant { return p.High1; })
        .Field("Lo_Range2", F::pftFloat, [](const P& p) -> QVariant { return p.Low2; })
        .Field("Hi_Range2", F::pftFloat, [](const P& p) -> QVariant { return p.High2; })
        .Field("Notes", F::pftMemo, [](const P& p) -> QVariant { return Lines(p.Notes); })
        .Field("Portfolio_Name", F::pftString, [](const P& p) -> QVariant { return p.Name; })
        .Field("ScoreRange", F::pftString,
               [this](const P& p) -> QVariant { return p.FormattedScoreRange(FQ->Score1Prefix, FQ->Score2Prefix); })
        .Field("MEAN", F::pftFloat, [](const P& p) -> QVariant { return p.Mean; })
        .Field("STDDEV", F::pftFloat, [](const P& p) -> QVariant { return p.StdDev; })
        .Field("ROR", F::pftFloat, [](const P& p) -> QVariant { return p.ROR(); })
        .Field("RORText", F::pftString, [](const P& p) -> QVariant { return TrimmedPercent(p.ROR(), 4); });
    add(portfolios.Table(), [this] { return PortfolioCount(); });

    using FF = TAAFamilyFund;
    TRecordFieldTable<FF> families(QStringLiteral("plFamilies"), [this](int aRecord) -> const FF* { return FamilyAt(aRecord); });
    families.Field("FAMILYFUND_ID", F::pftInteger, [this](const FF& f) -> QVariant { return FQ->Models.GetFamilyIdx(&f); })
        .Table()
        .Field("PORTFOLIO_ID", F::pftInteger, [this](int aRecord) -> QVariant {
            int portfolio = -1;
            return FamilyAt(aRecord, &portfolio) ? QVariant(portfolio) : QVariant();
        });
    families.Field("SORT_ORDER", F::pftInteger, [](const FF& f) -> QVariant { return f.SortOrder; })
        .Field("NOTES", F::pftMemo, [](const FF& f) -> QVariant { return Lines(f.Notes); })
        .Field("FAMILYFUND_NAME", F::pftString, [](const FF& f) -> QVariant { return f.Name; })
        .Field("MEAN", F::pftFloat, [](const FF& f) -> QVariant { return f.Mean; })
        .Field("STDDEV", F::pftFloat, [](const FF& f) -> QVariant { return f.StdDev; });
    add(families.Table(), [this] {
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
    });

    TPipelineFieldTable familyFunds(QStringLiteral("plFamilyFunds"));
    AddFundFields(familyFunds, [this](int aRecord) -> const TAAFund* { return FamilyFundAt(aRecord); });
    familyFunds
        .Field("FAMILYFUND_ID", F::pftInteger,
               [this](int aRecord) -> QVariant {
                   TAAFamilyFund* family = nullptr;
                   return FamilyFundAt(aRecord, &family) ? QVariant(FQ->Models.GetFamilyIdx(family)) : QVariant();
               })
        .Field("RecIdx", F::pftInteger, [this](int aRecord) -> QVariant { return FamilyFundAt(aRecord) ? QVariant(aRecord) : QVariant(); });
    add(familyFunds, [this] {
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
    });

    TPipelineFieldTable funds(QStringLiteral("plFunds"));
    AddFundFields(funds, [this](int aRecord) -> const TAAFund* { return FundAt(aRecord); });
    funds.Field("PORTFOLIO_ID", F::pftInteger, [this](int aRecord) -> QVariant {
        int portfolio = -1;
        return FundAt(aRecord, &portfolio) ? QVariant(portfolio) : QVariant();
    });
    add(funds, [this] {
        if (!FAllowPortfolio || !FQ || FQ->PortfolioMethod == aapmtFamilyFunds)
            return 0;
        if (FPortfolioRec >= 0) {
            const TAAPortfolio* p = PortfolioAt(FPortfolioRec);
            return p ? p->Funds.Count() : 0;
        }
        return FQ->Models.TotalFundCount();
    });

    using N = TAAFootnote;
    TRecordFieldTable<N> footnotes(QStringLiteral("plFootnotes"),
                                   [this](int aRecord) -> const N* { return FQ->ReportData.Footers[aRecord]; });
    footnotes.Field("SORT_ORDER", F::pftInteger, [](const N& n) -> QVariant { return n.SortOrder; })
        .Field("FOOTNOTE_NUMBER", F::pftString, [](const N& n) -> QVariant { return n.Number; })
        .Field("FOOTNOTE", F::pftMemo, [](const N& n) -> QVariant { return n.Text; });
    add(footnotes.Table(), [this] { return FQ ? FQ->ReportData.Footers.Count() : 0; });
}

void TdmAssetAllocPrint::AddFundFields(TPipelineFieldTable& aTable, std::function<const TAAFund*(int)> aFundAt) const
{
    using F = TPipelineFieldType;
    const auto fund = [aFundAt](auto aAnswer) {
        return [aFundAt, aAnswer](int aRecord) -> QVariant {
            const TAAFund* f = aFundAt(aRecord);
            return f ? QVariant(aAnswer(*f)) : QVariant();
        };
    };
    // The share of its own portfolio or family.
    const auto percent = [this](const TAAFund& aFund) -> QVariant {
        for (const auto& p : FQ->Models) {
            if (p->Funds.IndexOf(&aFund) >= 0)
                return p->Funds.TotalWeight() > 0 ? aFund.Weight / p->Funds.TotalWeight() * 100 : 0.0;
            for (const auto& f : p->Families)
                if (f->Funds.IndexOf(&aFund) >= 0)
                    return f->Funds.TotalWeight() > 0 ? aFund.Weight / f->Funds.TotalWeight() * 100 : 0.0;
        }
        return {};
    };
    aTable.Field("ID", F::pftInteger, fund([this](const TAAFund& f) { return FQ->Models.GetFundIdx(&f); }))
        .Field("Fund_Name", F::pftString, fund([](const TAAFund& f) { return f.Name; }))
        .Field("Weight", F::pftFloat, fund([](const TAAFund& f) { return f.Weight; }))
        .Field("Percent", F::pftFloat, fund(percent))
        .Field("PercentText", F::pftString, fund([percent](const TAAFund& f) -> QVariant {
                   const QVariant share = percent(f);
                   return share.isValid() ? QVariant(TrimmedValue(share.toDouble(), 1) + QLatin1Char('%')) : QVariant();
               }))
        .Field("Notes", F::pftMemo, fund([](const TAAFund& f) { return Lines(f.Notes); }))
        .Field("Sort_Order", F::pftInteger, fund([](const TAAFund& f) { return f.SortOrder; }))
        .Field("MEAN", F::pftFloat, fund([](const TAAFund& f) { return f.Mean; }))
        .Field("STDDEV", F::pftFloat, fund([](const TAAFund& f) { return f.StdDev; }))
        .Field("Color", F::pftInteger,
               fund([](const TAAFund& f) { return f.Color.isValid() ? static_cast<int>(f.Color.rgb() & 0xFFFFFF) : 0; }));
}

TdmAssetAllocPrint::TAnswerRow TdmAssetAllocPrint::AnswerRow(int aRecord) const
{
    TAnswerRow row;
    row.Index = aRecord;
    if (FQuestionRec >= 0) {
        row.Question = FQ->Questions[FQuestionRec];
        row.Answer = row.Question ? row.Question->Answers[aRecord] : nullptr;
    } else {
        FQ->Questions.GetAnswerByIdx(aRecord, row.Question, row.Answer);
    }
    if (!row.Answer)
        return row;
    if (FQuestionRec >= 0) {
        row.Index = 0;
        for (int i = 0; i < FQuestionRec; ++i)
            row.Index += FQ->Questions[i]->Answers.Count();
        row.Index += aRecord;
    }
    const QString prefix = QString::number(row.Question->ID) + QLatin1Char('=');
    for (const QString& line : FAnswers)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            row.Checked = line.mid(prefix.size()).trimmed().compare(QString::number(row.Answer->ID), Qt::CaseInsensitive) == 0;
            break;
        }
    return row;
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
