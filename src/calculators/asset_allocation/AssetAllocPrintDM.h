#pragma once

// What the Asset Allocation reports print: the questionnaire with the
// client's answers, the score, and the portfolios chosen by the print mode
// with their families and funds. A detail pipeline (answers, families, funds)
// walks the records of its master's current record while a report prints,
// and all its records otherwise.

#include "foundation/routines/GeneralLists.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QRadioButton;
class QWidget;
class TAAAnswer;
class TAAFamilyFund;
class TAAFund;
class TAAPortfolio;
class TAAQuestion;
class TAAQuestionnaire;
class TAssetAllocConfig;
struct TReportHooks;

enum TPortfolioPrintMode { ppmAll, ppmInRange, ppmCurrent };

// A pipeline whose record count and values its data module answers when asked.
class TAAPipeline : public TDataPipeline
{
public:
    using TGetter = std::function<QVariant(int aRecord, const QString& aField)>;
    // Declared and answered by aTable (raises when it is not sound); aCount
    // answers the record count each time it is asked.
    TAAPipeline(const TPipelineFieldTable& aTable, std::function<int()> aCount);
    QString Name() const override { return FName; }
    int RecordCount() const override { return FCount(); }
    QVariant Value(int aRecord, const QString& aField) const override;
    QList<TReportPipelineField> Fields() const override { return FFields; }
    bool IsJustInTime() const override { return true; }

private:
    QString FName;
    QList<TReportPipelineField> FFields;
    std::function<int()> FCount;
    TGetter FGetter;
};

class TdmAssetAllocPrint
{
public:
    explicit TdmAssetAllocPrint(TAssetAllocConfig* aConfig = nullptr);
    ~TdmAssetAllocPrint();

    TAAQuestionnaire* Questionnaire() const { return FQ; }
    void SetQuestionnaire(TAAQuestionnaire* aQ) { FQ = aQ; }
    QStringList& Answers() { return FAnswers; }
    TPortfolioPrintMode PrintMode() const { return FPrintMode; }
    const TIntegerList& PrintPortfolioIDs() const { return FPrintPortfolioIDs; }
    const QString& FormattedScore() const { return FFormattedScore; }

    void SetPrintMode(TPortfolioPrintMode aMode, int aPortfolioID, int aFamilyFundID, double aScore1, double aScore2);
    void PreparePrint(bool aAllowPortfolio);

    // The pipelines, and the band hooks that tell the details their master's record.
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    const TDataPipeline* Pipeline(const QString& aName) const;
    // The current master records ("the report is at"); -1 for none, when the
    // details show all their records.
    void SetCurrentQuestion(int aRecord);
    void SetCurrentPortfolio(int aRecord);
    void SetCurrentFamily(int aRecord);
    void ClearCurrent();

    int ActivePortfolioID() const;
    int AcitveFamilyFundID() const;

    // Items at a record, as the pipelines see them.
    TAAPortfolio* PortfolioAt(int aRecord) const;
    TAAFamilyFund* FamilyAt(int aRecord, int* aPortfolioIdx = nullptr) const;
    TAAFund* FamilyFundAt(int aRecord, TAAFamilyFund** aFamily = nullptr) const;
    TAAFund* FundAt(int aRecord, int* aPortfolioIdx = nullptr) const;

private:
    int PortfolioCount() const;
    std::vector<TAAPortfolio*> PrintedPortfolios() const;
    // The fields a fund answers alike in both fund pipelines.
    void AddFundFields(TPipelineFieldTable& aTable, std::function<const TAAFund*(int)> aFundAt) const;
    // An answer record: its question, the answer, its number among all
    // answers and whether the client chose it.
    struct TAnswerRow
    {
        TAAQuestion* Question = nullptr;
        TAAAnswer* Answer = nullptr;
        int Index = 0;
        bool Checked = false;
    };
    TAnswerRow AnswerRow(int aRecord) const;
    int PortfolioIdx(const TAAPortfolio* aPortfolio) const;

    TAAQuestionnaire* FQ = nullptr;
    QStringList FAnswers;
    TPortfolioPrintMode FPrintMode = ppmCurrent;
    TIntegerList FPrintPortfolioIDs;
    int FFamilyID = -1;
    QString FFormattedScore;
    TAssetAllocConfig* FAAConfig;
    bool FAllowPortfolio = false;
    int FQuestionRec = -1;
    int FPortfolioRec = -1;
    int FFamilyRec = -1;
    std::vector<std::shared_ptr<TAAPipeline>> FPipes;
    mutable TAnswerRow FAnswerRow;
};

// The print option: which portfolios print.
class TAssetAllocPrintConfig
{
public:
    TPortfolioPrintMode PrintMode() const { return FMode; }
    void SetPrintMode(TPortfolioPrintMode aMode);
    // Adds the group "Portfolio(s) to Print" with its three choices.
    void PrepareLayout(QFormLayout* aParentGroup);

    QPointer<QRadioButton> FrbtnPrintCurrent;
    QPointer<QRadioButton> FrbtnPrintInRange;
    QPointer<QRadioButton> FrbtnPrintAll;

private:
    TPortfolioPrintMode FMode = ppmCurrent;
};
