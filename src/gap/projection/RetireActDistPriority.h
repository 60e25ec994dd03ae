#pragma once

// The distribution priority editor: the order in which the projection draws
// on the accounts when income falls short, rearranged by drag and drop within
// a group (the whole list when tax-neutral, a threshold by account type, a
// bracket by tax bracket). It edits the analysis' distribution manager
// directly and tells its owner after every stored change.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TRetireCalcs;
class TRetireActDistMgr;

struct TActDistPriorityRow
{
    int SortIdx = 0;
    // The threshold (1 below, 2 above) by account type, the bracket index by bracket, else 0.
    int GroupID = 0;
    QString GroupText;
    double TaxBracket = 0;
    QString ActInternalName;
    QString ActName;
    bool Allow = true;
    int PriorityID = -1;
    QString PriorityDescrip;
    bool Greyed = false;
};

class TframeActDistPriorityEditor : public QWidget
{
    Q_OBJECT
public:
    TframeActDistPriorityEditor(QWidget* aOwner, TRetireCalcs& aRetireCalcs, bool aAdvanced);
    ~TframeActDistPriorityEditor() override;

    int DisplayYear() const { return FDisplayYear; }
    void SetDisplayYear(int aValue);
    int RetireYear() const { return FRetireYear; }
    void SetRetireYear(int aValue) { FRetireYear = aValue; }
    bool AllowPostRetireChanges() const { return FAllowPostRetireChanges; }
    void SetAllowPostRetireChanges(bool aValue);

    void UpdateDisplay();
    int GetRequiredWidth() const;

    // The rows in shown order (sorted by group, then sort index).
    const std::vector<TActDistPriorityRow>& Rows() const { return FRows; }
    // A drop of row aDragged on row aTarget (indexes into Rows); refused
    // across groups. Stores the group's new order for the change year.
    bool DropRow(int aDragged, int aTarget);
    // The allow flag of an account-type row.
    void SetAllow(int aRow, bool aAllow);
    void ClearActive();
    // aConfirm answers whether the adviser agreed.
    void ClearAll(const std::function<bool()>& aConfirm);
    // 0 at retirement, else the year shown.
    int EffectiveDisplayYear() const;
    int ChangeYear() const;
    QLabel* ChangesStart() const { return FlliChangesStart; }
    QWidget* OrderChanges() const { return FlgOrderChanges; }
    QWidget* Footer() const { return FFooter; }
    QTreeWidget* Grid() const { return FGrid; }

    // Rotates the sort indexes so the dragged row takes the target's place.
    static void RotateSortIndexes(std::vector<TActDistPriorityRow>& aRows, int aDragged, int aTarget);

    std::function<void(TframeActDistPriorityEditor* aSender)> OnOrderChanged;

private:
    void UpdateFooter();
    void FillGrid();
    void StoreGroup(int aGroupID);
    void SortRows();

    TRetireCalcs& FRetireCalcs;
    TRetireActDistMgr& FDistMgr;
    bool FAdvanced;
    int FDisplayYear = 0;
    int FRetireYear = 0;
    bool FAllowPostRetireChanges = false;
    int FMode = 0;
    std::vector<TActDistPriorityRow> FRows;
    std::vector<double> FRates;

    QTreeWidget* FGrid;
    QWidget* FlgOrderChanges;
    QButtonGroup* FYearGroup;
    QLabel* FlliChangesStart;
    QWidget* FFooter;
    QPushButton* FbtnClearActive;
    QPushButton* FbtnClearAll;
    QPushButton* FbtnClear;
};
