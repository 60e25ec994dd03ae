#pragma once

// The settings page "Gap Analysis:Retirement Income Models": the adviser's
// named percent-of-income models. The page edits a copy of the list and one
// model at a time; the settings object changes only when the page is saved.

#include "model/needs/RetireIncomePercentModel.h"
#include "ui/framework/SetupBaseForm.h"

#include <QAbstractTableModel>
#include <QMessageBox>

#include <functional>
#include <optional>

class QComboBox;
class QTableView;
class QToolButton;

// The events of one model as grid rows: event, client's age, years after, percent.
class TRetireLevelsDataSoruce : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colEvent, colAge, colYears, colPercent, colCount };
    explicit TRetireLevelsDataSoruce(TPercentIncomeModel* aModel, QObject* aParent = nullptr);
    void SetModel(TPercentIncomeModel* aModel);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    // Years After First Retirement, 80 percent, 5 years.
    void AppendRecord();
    void DeleteRecord(int aRow);
    // The events a row may take: the once-only ones only where no other row has them.
    std::vector<TRetireIncomeEvent> OfferedEvents(int aRow) const;

signals:
    void DataEdited();

private:
    TPercentIncomeModel* FModel;
};

class TfrmSetupPensionIncomeLvls : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionIncomeLvls(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionIncomeLvls"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Retirement Income Models"); }

    void LoadSettings() override;
    void SaveSettings() override;
    void SetInitDetails(const QString& aValue) override;

    // Dialog hooks; input and message boxes unless set.
    std::function<std::optional<QString>(const QString& aTitle, const QString& aPrompt, const QString& aValue)> OnInputName;
    std::function<void(const QString& aTitle, const QString& aText)> OnError;
    std::function<QMessageBox::StandardButton(const QString& aTitle, const QString& aText, QMessageBox::StandardButtons)> OnAsk;

    void SaveModel();
    void NewModel();
    void RenameModel();
    void DeleteModel();
    // Shows the model of combo item aIndex, after asking about unsaved edits.
    void ChooseModel(int aIndex);

    const TPercentIncomeModels& Models() const { return FModels; }
    const TPercentIncomeModel& ActiveModel() const { return FActiveIncomeModel; }
    bool DataChanged() const { return FDataChanged; }
    QComboBox* ModelNameBox() const { return FModelName; }
    TRetireLevelsDataSoruce& DataSource() const { return *FDataSource; }
    QToolButton* SaveButton() const { return FSave; }
    QToolButton* RenameButton() const { return FRename; }
    QToolButton* DeleteButton() const { return FDelete; }

private:
    // False when the adviser cancelled.
    bool AskSaveChanges(bool aAllowCancel);
    void SetActive(int aModelID);
    void FlagChanged();
    void UpdateControls();
    void FillModelBox(int aSelectID);
    QMessageBox::StandardButton Ask(const QString& aTitle, const QString& aText, QMessageBox::StandardButtons aButtons);

    TPercentIncomeModels FModels;
    TPercentIncomeModel FActiveIncomeModel;
    TRetireLevelsDataSoruce* FDataSource;
    bool FDataChanged = false;
    int FLoading = 0;
    QComboBox* FModelName;
    QTableView* FGrid;
    QToolButton* FSave;
    QToolButton* FNew;
    QToolButton* FRename;
    QToolButton* FDelete;
};
