#pragma once

// "Annuity Comparison": two funds side by side, each annuitized at a quoted
// rate or interest bearing, with the payouts each gives over its term.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCalcClientRow;
class TDBAccess;
struct TAnnuityFundResults;

// The Lump Sum Transfer's last published account names and final values.
class TRolloverValues
{
public:
    static TRolloverValues& Instance();
    bool ROActive() const { return FActive; }
    void SetROActive(bool aValue);
    void UpdateValues(const QString& aFund1Name, double aFund1Value, const QString& aFund2Name, double aFund2Value);
    QString Fund1Name() const { return FFund1Name; }
    double Fund1Value() const { return FFund1Value; }
    QString Fund2Name() const { return FFund2Name; }
    double Fund2Value() const { return FFund2Value; }
    std::function<void()> OnChanged;

private:
    void Changed() const;
    bool FActive = false;
    QString FFund1Name;
    double FFund1Value = 0;
    QString FFund2Name;
    double FFund2Value = 0;
};

// One printed row: a caption row, two captions, or a prompt with two values.
struct TAnnCompPromptRow
{
    int RowType = 0; // 0 caption, 1 two captions, 2 prompts and values
    QString Prompt1;
    QString Value1;
    QString Prompt2;
    QString Value2;
};

using TAnnCompClientSource = TCalcClientSource;

class TfrmChildAnnuityComp : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildAnnuityComp(QWidget* aOwner = nullptr, const TAnnCompClientSource* aSource = nullptr);
    ~TfrmChildAnnuityComp() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("ANN"); }
    QString GetCoverTitle() const override { return QStringLiteral("Annuity Comparison Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1148"); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;

    void UpdateDisplay();
    void CopyLumpSumValues();
    const TAnnuityFundResults& Results(int aFund) const;
    const QList<TAnnCompPromptRow>& ReportPrompts() const { return FReportPrompts; }

private:
    struct TFundEditors
    {
        QLineEdit* Name = nullptr;
        QDoubleSpinBox* Value = nullptr;
        QRadioButton* Annuitize = nullptr;
        QRadioButton* InterestBearing = nullptr;
        QLabel* RateCaption = nullptr;
        QDoubleSpinBox* Rate = nullptr;
        QSpinBox* Term = nullptr;
        QDoubleSpinBox* FinalValue = nullptr;
        QLabel* AnnuityRate = nullptr;
        QLabel* InterestRate = nullptr;
        QLabel* MonthlyPayout = nullptr;
        QLabel* TotalPayout = nullptr;
    };
    QWidget* BuildFund(int aFund, QWidget* aParent);
    void StoreFund(int aFund);
    void ShowFund(int aFund);
    void AnnuityCalc(int aFund);

    TAnnCompClientSource FSource;
    std::unique_ptr<TCalcClientRow> FRow;
    TFundEditors FFunds[2];
    std::vector<TAnnuityFundResults> FResults;
    QPushButton* FCopy = nullptr;
    int FLoading = 0;
    bool FDataChanged = false;
    QList<TAnnCompPromptRow> FReportPrompts;
};

void RegisterAnnuityComparison();
