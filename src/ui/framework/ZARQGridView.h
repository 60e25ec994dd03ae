#pragma once

// The program's grid: a table over any item model with a filter line, a find
// panel (next match), check-box columns (the model's check state) and export
// to XLSX, CSV or HTML of what is shown.

#include "ui/framework/GridExport.h"

#include <QWidget>

class QAbstractItemModel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

class TZARQGridView : public QWidget
{
    Q_OBJECT
public:
    explicit TZARQGridView(QWidget* aParent = nullptr);

    void SetModel(QAbstractItemModel* aModel);
    // Rows holding the text in any column (any letter case) stay shown.
    void SetFilterText(const QString& aText);
    // Selects the next row (after the current one) that holds the text; false when none.
    bool FindNext(const QString& aText);
    void SetFindPanelVisible(bool aValue);
    // What is shown, as shown.
    const QAbstractItemModel& ShownModel() const;
    void ExportToFile(const QString& aFileName, const QString& aTitle = QString()) const;
    // Asks for a file (with the save dialog) and exports; the chosen name, or empty.
    QString ExportGridToFile(const QString& aTitle);

    QTableView* View() const { return FView; }
    QLineEdit* FindEdit() const { return FFind; }

private:
    QSortFilterProxyModel* FProxy;
    QTableView* FView;
    QWidget* FFindPanel;
    QLineEdit* FFind;
};
