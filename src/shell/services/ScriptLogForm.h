#pragma once

// "Script Log": collects the log messages of plan scripts ("Pension") and tax
// scripts ("Taxes") while it is open, and shows a message's details as text
// or, for a message that carries a table, as a typed grid to copy or export.

#include "ui/framework/ZARQBaseForm.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableWidget;
class QTimer;
class TZARQGridView;

// One message: "Caption:details", or "Caption|G:table" for a table.
struct TCachedLogItem
{
    enum TDataType { dtText = 0, dtTable = 1 };
    explicit TCachedLogItem(const QString& aData);
    QDateTime FDateTime;
    QString FCaption;
    QString FData;
    int FDataType = dtText;
};

class TCachedLogData
{
public:
    void Add(const QString& aData);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TCachedLogItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCachedLogItem>> FItems;
};

// The typed table of a table message: header "Caption|c2<TAB>...", then rows.
struct TScriptLogTable
{
    enum TColumnType { ctString, ctFloat, ctCurrency, ctInteger, ctDateTime, ctBoolean };
    struct TColumn
    {
        QString Caption;
        TColumnType Type = ctString;
        int Decimals = 0;
    };
    std::vector<TColumn> Columns;
    // Row by row: the converted value, or the text for string columns.
    std::vector<std::vector<QVariant>> Rows;
    // One text per failed conversion (the column is a string column after it).
    QStringList Errors;

    static TScriptLogTable Parse(const QString& aData);
    static TColumn ParseHeader(const QString& aField);
    // How a value of the column is shown.
    static QString DisplayText(const TColumn& aColumn, const QVariant& aValue);
};

class TfrmScriptLog : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmScriptLog(QWidget* aOwner = nullptr);
    ~TfrmScriptLog() override;

    static constexpr int UpdateDelayMs = 100;

    // The hooks' receivers (any thread): cached, shown by the tab's timer.
    void AddPensionMessage(const QString& aMsg);
    void AddTaxMessage(const QString& aMsg);
    // Appends what the timer of that tab would append now (tests).
    void FlushPension();
    void FlushTax();
    void Clear();
    void ShowDetails();
    void ApplyAlwaysInFront();
    void CopyToClipboard();
    void Export();

    // Shows a conversion message (tests catch it).
    std::function<void(const QString& aText)> ShowMessage;
    // Opens an exported file (tests replace it).
    std::function<bool(const QString& aFileName)> OpenFile;

    QTabWidget* Tabs() const { return FTabs; }
    QTableWidget* PensionGrid() const { return FPensionGrid; }
    QTableWidget* TaxGrid() const { return FTaxGrid; }
    QSpinBox* MaxRecordsSpin() const { return FMaxRecords; }
    QPlainTextEdit* DetailsMemo() const { return FDetails; }
    QGroupBox* DataGridGroup() const { return FDataGroup; }
    QStandardItemModel* DataModel() const { return FDataModel; }
    QLabel* NoDetailsLabel() const { return FNoDetails; }
    QCheckBox* AlwaysInFrontCheck() const { return FAlwaysInFront; }

    enum TLogColumn { lcTime, lcCaption, lcDataType, lcDetails };

private:
    void AddMessage(TCachedLogData& aCache, QTimer* aTimer, const QString& aMsg);
    void Flush(TCachedLogData& aCache, QTableWidget* aGrid);
    QTableWidget* ActiveGrid() const;
    QTableWidget* MakeLogGrid(QWidget* aParent);
    void FillDataGrid(const QString& aData);

    std::mutex FCacheLock;
    TCachedLogData FPensionCachedLogData;
    TCachedLogData FTaxCachedLogData;
    QTimer* FPensionTimer;
    QTimer* FTaxTimer;
    QTabWidget* FTabs;
    QTableWidget* FPensionGrid;
    QTableWidget* FTaxGrid;
    QSpinBox* FMaxRecords;
    QPlainTextEdit* FDetails;
    QGroupBox* FDataGroup;
    TZARQGridView* FDataGrid;
    QStandardItemModel* FDataModel;
    QCheckBox* FOpenAfterExport;
    QLabel* FNoDetails;
    QCheckBox* FAlwaysInFront;
};
