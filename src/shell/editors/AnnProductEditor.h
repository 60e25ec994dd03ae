#pragma once

// The annuity product editor: the shared annuity products, their settings
// and their rate tables, created, named, saved, renamed and deleted here.

#include "ui/framework/ZARQBaseForm.h"

#include <QMessageBox>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TAnnuityProduct;
class TdmActs;

class TfrmAnnProductEditor : public TZARQBaseForm
{
    Q_OBJECT
public:
    // Over the process-wide account-definition store, or the one given.
    explicit TfrmAnnProductEditor(QWidget* aOwner = nullptr, TdmActs* aActs = nullptr);
    ~TfrmAnnProductEditor() override;

    static QString ClassDescription() { return {}; }

    // The product to select first (below 1: the first product).
    int ActID() const { return FActID; }
    void SetActID(int aValue) { FActID = aValue; }
    // Raised when the window goes, once, when any product was changed,
    // saved, renamed or deleted meanwhile.
    std::function<void()> OnAnnuityProductChanged;

    // Boxes, replaceable for tests.
    std::function<QMessageBox::StandardButton(const QString& aText, const QString& aCaption,
                                              QMessageBox::StandardButtons aButtons)>
        OnAsk;
    // An input box; false when cancelled.
    std::function<bool(const QString& aCaption, const QString& aPrompt, QString& aValue)> OnInput;
    std::function<void(const QString& aText)> OnError;

    // Commands (also behind the buttons).
    void LoadProductList();
    void LoadProduct(bool aAsk);
    bool SaveProduct();
    bool CheckSave();
    bool NewProduct();
    bool RenameProduct();
    bool DeleteProduct();
    void SelectProduct(int aIndex);
    void InsertMinimum();
    void DeleteMinimum();
    void SelectMinimum(int aIndex);

    int ProductID() const { return FProductID; }
    bool DataChanged() const { return FDataChanged; }
    const TAnnuityProduct& Product() const { return *FProduct; }
    // Counted over every minimum's factor cells in the columns in use.
    int ErrorCount() const;
    // The error rule of the grid: 0 or less, below the row above, or above
    // the row below (99 past the last row or over an empty cell).
    static bool FactorInError(double aValue, double aAbove, double aBelow, bool aLast);

    QComboBox* ProductCombo() const { return icbProducts; }
    QTabWidget* Tabs() const { return FTabs; }
    QComboBox* PayoutMethodCombo() const { return icbPayoutMethod; }
    QSpinBox* YearsEdit() const { return spnYears; }
    QSpinBox* StartAgeEdit() const { return spnStartAge; }
    QSpinBox* AgeStepEdit() const { return spnAgeStep; }
    QComboBox* EndAgeCombo() const { return icbMaxAge; }
    QSpinBox* DecimalsEdit() const { return spnNumDecimals; }
    QComboBox* GenderMethodCombo() const { return icbGenderMethod; }
    QComboBox* InterpolateCombo() const { return icbInterpolateMethod; }
    QComboBox* RateMethodCombo() const { return icbAnnuityRateMethod; }
    QTableWidget* MinimumsGrid() const { return tvwMinimums; }
    QTableWidget* RatesGrid() const { return tvwRates; }
    QLabel* ErrorCountLabel() const { return lliErrorCount; }
    QAction* Command(const QString& aObjectName) const;
    // Closing asks about unsaved edits; Cancel keeps the window open.
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildControls();
    void ShowProduct();
    void StoreEditors();
    void SetChanged(bool aRefresh);
    void UpdateControls();
    void UpdateFactorControls();
    void FillEndAgeList(int aPreferred);
    void ShowMinimums();
    void ShowRates();
    void UpdateErrorCount();
    void RateEdited(QTableWidgetItem* aItem);
    void MinimumEdited(QTableWidgetItem* aItem);
    QString FactorText(double aValue) const;
    bool HasProducts() const;
    TdmActs& Acts() const;
    void ShowError(const std::exception& aError);
    void ProductsChanged();

    TdmActs* FActs;
    int FLoading = 1;
    int FProductID = -1;
    int FActID = -1;
    int FMinimum = 0;
    bool FDataChanged = false;
    bool FNotifyOfChange = false;
    bool FShown = false;
    std::unique_ptr<TAnnuityProduct> FProduct;

    QComboBox* icbProducts = nullptr;
    QTabWidget* FTabs = nullptr;
    QComboBox* icbPayoutMethod = nullptr;
    QSpinBox* spnYears = nullptr;
    QSpinBox* spnStartAge = nullptr;
    QSpinBox* spnAgeStep = nullptr;
    QComboBox* icbMaxAge = nullptr;
    QSpinBox* spnNumDecimals = nullptr;
    QComboBox* icbGenderMethod = nullptr;
    QComboBox* icbInterpolateMethod = nullptr;
    QComboBox* icbAnnuityRateMethod = nullptr;
    QTableWidget* tvwMinimums = nullptr;
    QTableWidget* tvwRates = nullptr;
    QPushButton* btnInsertMinimum = nullptr;
    QPushButton* btnDeleteMinimum = nullptr;
    QLabel* lliErrorCount = nullptr;
};
