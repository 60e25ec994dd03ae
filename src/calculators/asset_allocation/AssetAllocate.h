#pragma once

// "Asset Allocation": the client answers a risk questionnaire page by page and
// ends on the recommended model portfolio; the answers are saved with the
// client and printed with the portfolios.

#include "calculators/asset_allocation/AssetAllocConfig.h"
#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TAAQuestionnaire;
class TAssetAllocPrintConfig;
class TdmAAClientData;
class TdmAssetAllocPrint;
class TframeAAQuestionnaire;
class TfrmPortfolioOptions;
class TQuestionnaireNames;

// "Asset Allocation Questionnaire": the questionnaire to use when several exist.
class TfrmAssetAllocSelect : public QDialog
{
    Q_OBJECT
public:
    TfrmAssetAllocSelect(QWidget* aOwner, const TQuestionnaireNames& aNames, int aDefaultID);
    int QuestionnaireID() const;
    QComboBox* comAssetCompany = nullptr;
};

class TfrmChildAssetAllocate : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildAssetAllocate(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmChildAssetAllocate() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("AAL"); }
    QString GetCoverTitle() const override { return QStringLiteral("Asset Allocation Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Asset Allocation"); }
    QString DefaultReportIds() const override { return QStringLiteral("1162, 1164"); }
    bool GetHasLiveImages() const override { return true; }
    bool GetHasPrintConfig() const override { return true; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    bool PreparePrint() override;
    void ConfigPrintOptions(QFormLayout* aGroup) override;
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void AfterPrint() override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetDataChanged() const override { return !FCancelled && FDataChanged; }
    bool GetIgnoreDataChanges() const override { return FCancelled; }
    bool LoadClient() override;
    void BeforeSave() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override { FDataChanged = false; }

    void NextPage();
    void PriorPage();
    // Takes another questionnaire as the menu does.
    void ChooseQuestionnaire(int aID);
    int PageNu() const { return FPageNu; }
    int FirstPage() const;
    int PortfolioPage() const;
    int QuestionnaireID() const { return FQuestionnaireID; }
    TAAQuestionnaire* Questionnaire() const { return FQuestionnaire; }
    const QStringList& ClientAnswers() const { return FClientOptionsStrL; }
    TframeAAQuestionnaire& Questions() const { return *FframeQuestions; }
    TfrmPortfolioOptions& Portfolio() const { return *FfrmPortfolio; }
    TAssetAllocPrintConfig& PrintConfig() const { return *FPrintConfig; }
    TdmAssetAllocPrint& PrintData() const { return *FdmAssetAllocPrint; }
    bool Cancelled() const { return FCancelled; }

    // How a questionnaire is chosen among several (-1: cancelled), and how
    // errors are shown; dialogs by default, tests answer themselves.
    static std::function<int(QWidget* aOwner, const TQuestionnaireNames& aNames, int aDefaultID)> SelectQuestionnaire;
    static std::function<void(QWidget* aOwner, const QString& aTitle, const QString& aText)> ShowError;

    QToolButton* btnQuestionnaire = nullptr;
    QLabel* pnlQuestionnaireStatus = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QStackedWidget* pages = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void BuildQuestionnaireMenu();
    void LoadQuestionnaire();
    void UpdatePage();
    void UpdateStatus();
    void RequestClose();

    TCalcClientSource FSource;
    TframeAAQuestionnaire* FframeQuestions = nullptr;
    TfrmPortfolioOptions* FfrmPortfolio = nullptr;
    std::unique_ptr<TdmAAClientData> FdmAAClientData;
    std::unique_ptr<TdmAssetAllocPrint> FdmAssetAllocPrint;
    std::unique_ptr<TAssetAllocPrintConfig> FPrintConfig;
    QStringList FClientOptionsStrL;
    QMenu* dxpumQuestionnaires = nullptr;
    TAAQuestionnaire* FQuestionnaire = nullptr;
    int FQuestionnaireID = -1;
    TAAQuestionnaireMethod FQMethod = aaqmSingleQuestion;
    int FPageNu = 1;
    bool FDataChanged = false;
    int FLoading = 0;
    bool FCancelled = false;
};

void RegisterAssetAllocationCalculator();
