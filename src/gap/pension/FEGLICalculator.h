#pragma once

// The FEGLI premium and coverage calculator of one person of a Gap Analysis:
// the person's data from the analysis, the person's elections (kept by
// TdmFEGLIData, saved with the client), and the results: current and
// average premiums, the projected years and a chart, or the errors.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/federal/FEGLIClass.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TBandedGridView;
class TDBAccess;
class TFEGILGridData;
class TRetireCalcs;
class TdmFEGLIData;
class TfrmFEGLICodes;

class TframeFEGLICalculator : public QWidget
{
public:
    TframeFEGLICalculator(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TDBAccess& aDB);
    ~TframeFEGLICalculator() override;

    static bool FEGLIEligible(TClientSpouse aCS, const TRetireCalcs& aRetireCalcs);

    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    // Switches to an eligible person other than the current one and loads it.
    void SetClientSpouse(TClientSpouse aValue);
    void LoadData(bool aUpdateGUI);
    bool GetDataLoaded(TClientSpouse aCS) const { return FDataLoaded[aCS == csSpouse ? 1 : 0]; }
    void UpdateDisplay();
    void UpdateCalcs();
    void UpdateSummary();
    // The monthly premium in retirement, to the cent; the calculator stays on its person.
    Currency GetRetireMonthlyCost(TClientSpouse aCS);
    // The premium of today's paycheck; 0 without paychecks.
    Currency GetCurrentCost(TClientSpouse aCS);

    TFEGLIClass& FEGLICalcs() { return *FFEGLICalcs; }
    TdmFEGLIData& FEGLIData() { return *FdmFEGLI; }
    TFEGILGridData& GridData() { return *FGridDataSource; }
    std::function<void(TframeFEGLICalculator* aSender)> OnAfterCalcs;

    // What the adviser sees, for the tests.
    QString LabelText(const QString& aName) const;
    QStringList VisibleResultTabs() const;
    QString ErrorText() const;
    QComboBox* DisplayValuesCombo() const { return FcbDisplayValues; }
    QSpinBox* DependentCountSpin() const { return FseDependents; }
    QTableWidget* DependentsGrid() const { return FgrdDependents; }
    QCustomPlot* Chart() const { return FChart; }
    TBandedGridView* YearsGrid() const { return FGrid; }
    // The election editors by name ("chkBasicCoverage", "seOptionBMultiplier", ...).
    QWidget* Editor(const QString& aName) const;
    // The chart for a value kind; the screen's kind and colours unless a picture is drawn.
    void UpdateChart(TFEGLIInsuranceValue aValueType);
    void UpdateGridValues();
    // Draws the named report picture ("FEGLIPremium", "FEGLIAccumPremium", "FEGLIAmount"); false for another name.
    bool GetGraphic(const QString& aName, QPainter& aPainter, const QRect& aRect);
    // The code selector's elections written into the editors.
    void ApplyCode(const TFEGLICode& aCode);
    // "Configure with FEGLI Codes": the selector below the button, not modal.
    void ShowFEGLICodes(QWidget* aButton);
    // The code at aIndex of the code table (0 to 74); any other index changes nothing.
    void ApplyFEGLICode(int aIndex);
    TfrmFEGLICodes* FEGLICodesWindow() const;

private:
    // Works out a value for another eligible person, then returns to the one
    // shown; none for a person not eligible.
    Currency ForPerson(TClientSpouse aCS, const std::function<Currency()>& aValue);
    void BuildInputs();
    void BuildResults();
    void ElectionsToEditors();
    void EditorsToElection();
    void ResizeDependents();
    void AssignCalcValues();
    TFEGLIInsuranceValue ChosenValueType() const;

    TRetireCalcs& FRetireCalcs;
    TClientSpouse FClientSpouse = csClient;
    std::unique_ptr<TFEGLIClass> FFEGLICalcs;
    std::unique_ptr<TdmFEGLIData> FdmFEGLI;
    TFEGILGridData* FGridDataSource = nullptr;
    std::array<bool, 2> FDataLoaded{};
    int FLoading = 0;
    QPointer<TfrmFEGLICodes> FFEGLICodes;
    QMap<QString, QWidget*> FNamed;
    QTabWidget* FResults = nullptr;
    QPlainTextEdit* FErrors = nullptr;
    QComboBox* FcbDisplayValues = nullptr;
    QCheckBox* FchkPremiumDetails = nullptr;
    QCheckBox* FchkCoverageDetails = nullptr;
    QRadioButton* FrbPremium = nullptr;
    QRadioButton* FrbCoverage = nullptr;
    QRadioButton* FrbAccum = nullptr;
    QCheckBox* FchkCoverageLine = nullptr;
    QSpinBox* FseDependents = nullptr;
    QTableWidget* FgrdDependents = nullptr;
    QPushButton* FbtnDependents = nullptr;
    QWidget* FDependentsPanel = nullptr;
    TBandedGridView* FGrid = nullptr;
    QCustomPlot* FChart = nullptr;
};
