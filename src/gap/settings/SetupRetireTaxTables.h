#pragma once

// The settings page "Gap Analysis:Retirement Tax Tables": the adviser's own
// federal and state rate schedules of the Gap Analysis. The page edits
// copies of both lists; the settings object and the client database change
// only when the settings window saves, so Cancel undoes every edit.

#include "model/tax/retirement/RetireTaxTableModels.h"
#include "ui/framework/SetupBaseForm.h"

#include <QAbstractTableModel>
#include <QMessageBox>

#include <functional>
#include <optional>

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class TSetupRetireTaxTables;

// The tiers of one schedule as grid rows: upper income bound, rate. The rows
// stay sorted by bound, unset bounds (0) first and the open-ended top tier
// last; the last row is the top bracket, whose bound cannot be edited.
class TTaxTableTiersDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colHigh, colPercent, colCount };
    explicit TTaxTableTiersDataSource(TTaxTableTiers* aTiers, QObject* aParent = nullptr);
    void SetTaxTable(TTaxTableTiers* aTiers);
    TTaxTableTiers* Tiers() const { return FTiers; }

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

    // A tier of bound 0 and rate 0; its row after sorting, -1 without a list.
    int AppendRecord();
    int InsertRecord(int aRow);
    void DeleteRecord(int aRow);

signals:
    void DataEdited();
    // The edited tier sorted to another row.
    void TierMoved(int aRow);

private:
    // Sorts the tiers; the new row of the tier that was at aRow.
    int SortTiers(int aRow);

    TTaxTableTiers* FTiers;
};

class TfrmSetupRetireTaxTables : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupRetireTaxTables(QWidget* aOwner = nullptr);
    ~TfrmSetupRetireTaxTables() override;
    static QString ClassName() { return QStringLiteral("TfrmSetupRetireTaxTables"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Retirement Tax Tables"); }

    // Copies the settings object's lists and shows the federal tables.
    void LoadSettings() override;
    QString ValidateSettings() override;
    // Writes the copies into the settings object and the client database;
    // nothing when no table was edited. A failed write leaves the settings
    // object as it was and raises.
    void SaveSettings() override;
    // The schedules are rows of the client database, not settings text.
    bool SavesOutsideSettings() const override { return true; }
    // The ID of a table to show, from either list.
    void SetInitDetails(const QString& aValue) override;

    // Dialog hooks; input and message boxes unless set.
    std::function<std::optional<QString>(const QString& aTitle, const QString& aPrompt, const QString& aValue)> OnInputName;
    std::function<void(const QString& aTitle, const QString& aText)> OnError;
    std::function<QMessageBox::StandardButton(const QString& aTitle, const QString& aText)> OnAsk;

    void NewTable();
    void RenameTable();
    void DeleteTable();
    // Shows the table of combo item aIndex.
    void ChooseTable(int aIndex);
    // The list the "Working With" buttons choose.
    void WorkWith(TTaxTableType aType);
    // The tax year editor left.
    void TaxYearEdited();

    TTaxTableType WorkingWith() const { return FActiveTables == &FStateTables ? tttState : tttFederal; }
    const TCustomTaxTableModels& FedTables() const { return FFedTables; }
    const TCustomTaxTableModels& StateTables() const { return FStateTables; }
    TCustomTaxTableModel* ActiveTable() const { return FActiveTable; }
    bool DataChanged() const { return FChanged; }
    TTaxTableTiersDataSource& DataSource() const { return *FDataSource; }
    QRadioButton* FederalButton() const { return FFederal; }
    QRadioButton* StateButton() const { return FState; }
    QComboBox* TaxTableBox() const { return FTaxTables; }
    QSpinBox* TaxYearEditor() const { return FTaxYear; }
    QTableView* Grid() const { return FGrid; }
    QToolButton* NewButton() const { return FNew; }
    QToolButton* RenameButton() const { return FRename; }
    QToolButton* DeleteButton() const { return FDelete; }
    QToolButton* InsertRowButton() const { return FInsertRow; }
    QToolButton* DeleteRowButton() const { return FDeleteRow; }

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void FillTableList();
    void SetActiveTable(int aID);
    void SignalChange();
    void UpdateControls();
    void PostGridEdits();
    void DeleteFocusedRow();
    void InsertRow();
    std::optional<QString> AskName(const QString& aTitle, const QString& aValue);
    void ShowError(const QString& aTitle, const QString& aText);
    // True, after telling the adviser, when aName does not fit the stored name.
    bool NameTooLong(const QString& aName);

    TSetupRetireTaxTables& FTaxTiersCfg;
    TCustomTaxTableModels FFedTables;
    TCustomTaxTableModels FStateTables;
    TCustomTaxTableModels* FActiveTables = &FFedTables;
    TCustomTaxTableModel* FActiveTable = nullptr;
    TTaxTableTiersDataSource* FDataSource;
    bool FLoading = true;
    bool FChanged = false;
    QRadioButton* FFederal;
    QRadioButton* FState;
    QComboBox* FTaxTables;
    QSpinBox* FTaxYear;
    QTableView* FGrid;
    QToolButton* FNew;
    QToolButton* FRename;
    QToolButton* FDelete;
    QToolButton* FInsertRow;
    QToolButton* FDeleteRow;
};
