#pragma once

// How a retirement plan counts a person's years of service: from a date of
// employment (or plan entry) or from years completed by a date, and the
// periods of employment with their crediting percent. The window edits a
// private copy of the history and hands it back on OK.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"
#include "ui/framework/ZARQBaseForm.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TEmploymentHistory;
class TZARQDateEdit;
class TZARQNumberEdit;

ZARQ_ENUM(TYOSCalcValue, ycvEmployHistory, ycvPlanHistory)

// The grid's rows and their rules, free of the window. A date of 0 is
// empty; -1 in a first start or a last end stands for the method date and
// for EndDate.
class TCalcYearsRows
{
public:
    struct TRow
    {
        TDateTime Start = 0;
        TDateTime End = 0;
        std::optional<double> Percent = 100;
    };

    TDateTime MethodDate = 0;
    TDateTime EndDate = 0;
    std::vector<TRow> Rows;

    // One row per period (the last ending on EndDate); an empty history gives
    // one full-time row from the method date to EndDate.
    void Load(const TEmploymentHistory& aHistory);
    // Dates made to follow on: the first row starts on the method date, the
    // last ends on EndDate, each start after the previous end.
    void ChainDates();
    // The first start and the last end follow the method date and EndDate.
    void FixEnds();
    // Whether every period starts after the previous one ends and before its own end.
    bool Valid() const;
    bool StartBad(int aRow) const;
    bool EndBad(int aRow) const;
    // "N/A" without a start, an end or a percent; else the credited years with four decimals.
    QString YOSText(int aRow) const;
    // Sum of the rows' rounded years, trailing zeros trimmed.
    QString FooterText() const;
    // A new row before aRow (aRow == Rows.size() appends).
    void InsertRow(int aRow);
    bool CanDelete() const { return Rows.size() >= 2; }
    void DeleteRow(int aRow);
    // A single full-time row saves as an empty history.
    void Save(TEmploymentHistory& aHistory) const;

private:
    TDateTime Resolved(TDateTime aDate, bool aStart) const;
    double RowYears(int aRow) const;
};

class TfrmCalcYears : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmCalcYears(QWidget* aOwner = nullptr);
    ~TfrmCalcYears() override;

    TYOSCalcValue CalcValue() const { return FCalcValue; }
    void SetCalcValue(TYOSCalcValue aValue);
    bool AllowEditMethod() const { return FAllowEditMethod; }
    void SetAllowEditMethod(bool aValue);
    TRetireYOSMethod YOSMethod() const;
    void SetYOSMethod(TRetireYOSMethod aValue);
    TDateTime DOE() const;
    void SetDOE(TDateTime aValue);
    TDateTime YOSDate() const;
    void SetYOSDate(TDateTime aValue);
    double YOSYears() const;
    void SetYOSYears(double aValue);
    TDateTime EndDate() const { return FRows.EndDate; }
    void SetEndDate(TDateTime aValue) { FRows.EndDate = aValue; }
    double DefaultPercent() const { return FDefaultPercent; }
    void SetDefaultPercent(double aValue) { FDefaultPercent = aValue; }
    TEmploymentHistory& PlanHistory() const { return *FPlanHistory; }
    bool HasBeenDisplayed() const { return FHasBeenDisplayed; }
    void UpdateDOEMinMax(TDateTime aMinDOE, TDateTime aMaxDOE);
    void UpdateSize();
    void UpdateControls();
    int RequestedWidth() const;
    int RequestedHeight() const;

    // The grid, for the tests and the screenshots.
    const TCalcYearsRows& Rows() const { return FRows; }
    QTableWidget* Grid() const { return grdHistory; }
    QLabel* Footer() const { return FFooter; }
    QPushButton* OKButton() const { return btnOK; }
    QPushButton* DeleteButton() const { return FDelete; }
    QPushButton* InsertButton() const { return FInsert; }
    QPushButton* AppendButton() const { return FAppend; }
    TZARQDateEdit* DOEEditor() const { return dteDOE; }
    // Writes a cell as typed (the grid's own edits come here too).
    void SetCell(int aRow, int aColumn, const QString& aText);

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TDateTime MethodDate() const;
    void ApplyMethodLayout();
    void FillGrid();
    void MethodDateLeft();
    void Accept();

    std::unique_ptr<TEmploymentHistory> FPlanHistory;
    TCalcYearsRows FRows;
    double FDefaultPercent = 100;
    int FLoading = 0;
    bool FHasBeenDisplayed = false;
    TYOSCalcValue FCalcValue = ycvEmployHistory;
    bool FAllowEditMethod = false;
    QLabel* lliMethodUsed;
    QRadioButton* rbtnUseDOE;
    QRadioButton* rbtnUseYOSThroughDate;
    QWidget* liStartDateMethod;
    QWidget* liYOSThroughDateMethod;
    QWidget* liDOE;
    QLabel* FDOECaption;
    TZARQDateEdit* dteDOE;
    QWidget* liYOS;
    TZARQNumberEdit* curYOSCompleted;
    QWidget* liDateYOSCompleted;
    TZARQDateEdit* dteDateCompletedSvc;
    QTableWidget* grdHistory;
    QLabel* FFooter;
    QPushButton* FInsert;
    QPushButton* FAppend;
    QPushButton* FDelete;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
