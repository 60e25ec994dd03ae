#pragma once

// The result page of the Asset Allocation window: the client's score, the
// investment objective (portfolio) it leads to, the fund family to choose
// when the questionnaire works with families, and the pie of the funds.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QGroupBox;
class TAAFunds;
class TAAQuestionnaire;
class TPaycheckPieChart;
class TZARQReportGraphic;

// A slice label: a name up to its first line break, trimmed; a label over 20
// characters breaks into two lines at the first blank from its middle on.
QString AASliceLabel(const QString& aFundName);
// The colours the slices take in turn.
QColor AASliceColor(int aIndex);

class TfrmPortfolioOptions : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPortfolioOptions(QWidget* aOwner);

    double Score1() const { return FScore1; }
    double Score2() const { return FScore2; }
    int QuestionnaireID() const { return FQuestionnaireID; }
    // The chosen portfolio and family; -1 when nothing is chosen.
    int PortfolioID() const;
    int FamilyFundID() const;

    // aQuestionnaire null: the questionnaire database's with that ID.
    void UpdateValues(int aQuestionnaireID, double aScore1, double aScore2, TAAQuestionnaire* aQuestionnaire = nullptr);
    // Draws the allocation of portfolio (or family) aID into a report picture.
    void GetGraphics(int aID, TZARQReportGraphic& aGraphic);
    void AfterPrint() { RedrawChart(); }
    // The slices the page's chart shows: label and percent.
    QList<QPair<QString, double>> ChartSlices() const;
    void SelectPortfolio(int aID);
    void SelectFamily(int aID);

    QLabel* lliScore = nullptr;
    QLabel* lliPortfolioCaption = nullptr;
    QComboBox* icbPortfolios = nullptr;
    QLabel* lliPortfolio = nullptr;
    QGroupBox* lgFamilyFunds = nullptr;
    QComboBox* icbFamilies = nullptr;
    QLabel* lliFamilyFund = nullptr;
    QCheckBox* chkViewAllPortfolios = nullptr;
    TPaycheckPieChart* chrtPortfolio = nullptr;

private:
    void Refill();
    void RefillFamilies();
    void RedrawChart();
    // The funds of portfolio or family aID; raises for an unknown ID.
    const TAAFunds& FundsOf(int aID) const;
    void DrawAllocation(int aID, TPaycheckPieChart& aChart) const;
    QString PortfolioText(int aIndex) const;

    double FScore1 = -1;
    double FScore2 = -1;
    int FQuestionnaireID = -1;
    TAAQuestionnaire* FQuestionnaire = nullptr;
    int FLoading = 0;
};
