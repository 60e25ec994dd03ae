#pragma once

// The program's grid: a table over any item model with a filter line, a find
// panel (next match), check-box columns (the model's check state), grouping
// by columns (group rows with counts and sums, expanded or collapsed) and
// export to XLSX, CSV or HTML of what is shown.

#include "ui/framework/GridExport.h"

#include <QSet>
#include <QWidget>

class QAbstractItemModel;
class QLineEdit;
class QSortFilterProxyModel;
class QTreeView;
class TGridGroupModel;

class TZARQGridView : public QWidget
{
    Q_OBJECT
public:
    explicit TZARQGridView(QWidget* aParent = nullptr);
    ~TZARQGridView() override;

    void SetModel(QAbstractItemModel* aModel);
    // Rows holding the text in any column (any letter case) stay shown.
    void SetFilterText(const QString& aText);
    // Selects the next row (after the current one) that holds the text,
    // opening its group; false when none.
    bool FindNext(const QString& aText);
    void SetFindPanelVisible(bool aValue);

    // Columns of the model, outer level first; a grouped column is not shown
    // in the rows (its value is in the group row). Empty: no groups.
    void SetGroupColumns(const QList<int>& aColumns);
    void GroupByColumn(int aColumn);
    void ClearGrouping() { SetGroupColumns({}); }
    QList<int> GroupColumns() const;
    // Columns whose sums the group rows show.
    void SetSumColumns(const QList<int>& aColumns);
    void ExpandAll();
    void CollapseAll();
    TGridGroupModel& GroupModel() const { return *FGroups; }

    // What is shown, as shown (groups as tree rows).
    const QAbstractItemModel& ShownModel() const;
    // Writes the shown columns; groups are written expanded.
    void ExportToFile(const QString& aFileName, const QString& aTitle = QString()) const;
    // Asks for a file type and name (the export dialog) and exports; the file name, or empty.
    QString ExportGridToFile(const QString& aTitle);

    QTreeView* View() const { return FView; }
    QLineEdit* FindEdit() const { return FFind; }

private:
    void AfterGroupsReset();

    QSortFilterProxyModel* FProxy;
    TGridGroupModel* FGroups;
    QTreeView* FView;
    QWidget* FFindPanel;
    QLineEdit* FFind;
    // Group keys the adviser closed; they stay closed when the rows change.
    QSet<QString> FCollapsed;
    // The grouped columns this view hid, shown again when grouping ends.
    QList<int> FHiddenByGroups;
    bool FRestoring = false;
};
