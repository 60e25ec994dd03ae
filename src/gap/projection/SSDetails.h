#pragma once

// The diagnostic "Social Security Details" page: how the working person's
// calculated benefit came about, from the earnings history (AIME) through
// the bend points (PIA) to the benefit at the file date with its early
// reduction or delayed increase and the cost-of-living years.

#include "ui/framework/DBCalcBaseFrame.h"

class QLabel;
class QTabWidget;
class QTableWidget;
class TSocialSecurityAct;

// "67" or "66 and 4 months".
QString SSFullRetireAgeText(int aBirthYear);
// The early reduction of M months: 5/9 of 1 % for each of the first 36, 5/12 beyond.
QString SSFirstReductionText(int aMonthsEarly);
QString SSSecondReductionText(int aMonthsEarly);
// The years of cost-of-living increases from age 62 to the later of retiring and filing.
int SSColaYears(int aRetireYear, int aFileYear, int aBirthYear);

class TfrmSSDetails : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmSSDetails(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs);

    static QString ClassName() { return QStringLiteral("TfrmSSDetails"); }
    static TDBCalcFrameClass ClassInfo();

    void UpdateDisplay(TPensionActionState aState) override;

    // The value shown beside a caption; empty when absent or hidden.
    QString Value(const QString& aCaption) const;
    bool ShowsDetails() const;
    QLabel* NoDetails() const { return FNoDetails; }
    QTableWidget* EarningsGrid() const { return FGrid; }

private:
    QLabel* AddItem(QWidget* aParent, class QFormLayout* aLayout, const QString& aCaption);
    void FillAIME(TSocialSecurityAct& aAct);
    void FillPIA(TSocialSecurityAct& aAct);
    void FillBenefit(TSocialSecurityAct& aAct);
    void ShowRow(QLabel* aValue, bool aShow);

    QWidget* FSummary = nullptr;
    QTabWidget* FTabs = nullptr;
    QLabel* FNoDetails = nullptr;
    QTableWidget* FGrid = nullptr;
    QWidget* FEarly = nullptr;
    QWidget* FDelayed = nullptr;
    QLabel* FTier[3] = {};
    QLabel* FTierCaption[3] = {};
    QLabel* FDelayCaption = nullptr;
    std::vector<std::pair<QString, QLabel*>> FValues;
};
