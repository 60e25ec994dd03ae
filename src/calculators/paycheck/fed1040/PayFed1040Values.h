#pragma once

// The results page of the 1040 view: the current and one proposed 1040
// estimate side by side, their brackets, the top-bracket analysis and the
// year's plan contributions; the proposal can be aimed at a refund.

#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read it
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#endif
#include "model/tax/paycheck/PaycheckTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QAbstractTableModel>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TBandedGridView;
class TFed1040Calcs;
class TFed1040Return;
class TPaySetup;
class TTaxedPaycheckTiers;
class TZARQNumberEdit;

ZARQ_ENUM(TFedRefundChange, frcDecrease, frcIncrease)

using TSetFederalRefundEvent = std::function<void(QObject* aSender, Currency aNewValue)>;
using TChangeFederalREfund = std::function<void(QObject* aSender, TFedRefundChange aDirection)>;

// The bracket lines of both estimates, row by row; the longer list gives the
// rate, the top and the width of each line.
class TdsFedBrackets : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int ColumnCount = 7;

    const TTaxedPaycheckTiers* CurrBracket() const { return FCurr; }
    void SetCurrBracket(const TTaxedPaycheckTiers* aValue) { FCurr = aValue; }
    const TTaxedPaycheckTiers* PropBracket() const { return FProp; }
    void SetPropBracket(const TTaxedPaycheckTiers* aValue) { FProp = aValue; }
    // Tells the views the lists were remade.
    void DataChanged();

    int RecordCount() const;
    // Money in dollars, the rate in percent; none for an empty cell.
    std::optional<double> Value(int aRow, int aColumn) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TTaxedPaycheckTiers* FCurr = nullptr;
    const TTaxedPaycheckTiers* FProp = nullptr;
};

// The seven texts of one column of the top-bracket analysis.
struct T1040TopBracketTexts
{
    std::array<QString, 7> Values;
};

// Percents with at most one decimal, without trailing zeros.
QString Fed1040PercentText(double aValue);
// The column of aTiers (aCurrent: the current estimate's, for the percent
// change; null in the current column itself).
T1040TopBracketTexts Fed1040TopBracket(const TTaxedPaycheckTiers& aTiers, const TTaxedPaycheckTiers* aCurrent);

class Tframe1040Values : public TZARQBaseFrame
{
    Q_OBJECT
public:
    Tframe1040Values(QWidget* aOwner, TFed1040Calcs& aFedCalcs);
    ~Tframe1040Values() override;

    enum TValueRow {
        vrStatus, vrClientIncome, vrSpouseIncome, vrTotalWages, vrExemptions, vrAddIncome, vrAdjIncome, vrSchedA,
        vrSchedAState, vrNetTaxable, vrTaxWithheld, vrTaxDue, vrTaxCredit, vrForm8880, vrRefund, vrChangeInRefund,
        vrCount
    };
    enum TContribRow { crClient, crClientER, crSpouse, crSpouseER, crCount };
    static constexpr int TopBracketRows = 7;

    bool AllowAccessSize() const;
    int RequiredWidth() const;
    bool AllControlsDisabled() const;
    void SetAllControlsDisabled(bool aValue);
    TPaycheckIllustrationType ProposedScenario() const { return FProposedScenario; }
    void SetProposedScenario(TPaycheckIllustrationType aValue);
    bool ClientHasERMatch = false;
    bool HasSpouse = false;
    bool SpouseHasERMatch = false;
    TSetFederalRefundEvent OnSetFederalRefund;
    TChangeFederalREfund OnChangeFederalRefund;
    // The income log window, modal at the mouse (tests answer it).
    std::function<void(const QString& aCaption, class TPayIncomeEvents& aLog)> OnShowIncomeLog;

    void AssignAll();
    void AssignCurrent();
    void AssignProposed();
    void SetFederalRefund(Currency aNewValue);
    void ChangeFederalRefund(TFedRefundChange aDirection);
    void Clear();
    // Stores the menu's four choices and applies them.
    void ApplyVisibleParts();
    void PrepareConfigMenu();

    // What the screen shows (column 0: current, 1: proposed).
    QLabel* ValueLabel(TValueRow aRow, int aColumn) const { return FValues[aRow][aColumn]; }
    QLabel* RowCaption(TValueRow aRow) const { return FCaptions[aRow]; }
    bool RowShown(TValueRow aRow) const;
    QLabel* TopBracketLabel(int aRow, int aColumn) const { return FTopBracket[aRow][aColumn]; }
    QLabel* ContribLabel(TContribRow aRow, int aColumn) const { return FContrib[aRow][aColumn]; }
    QToolButton* IncomeLogButton(TClientSpouse aCS, int aColumn) const { return FLogButtons[aCS][aColumn]; }
    void OpenIncomeLog(TClientSpouse aCS, int aColumn);
    TdsFedBrackets& Brackets() const { return *FBrackets; }

    QGroupBox *lgCalcs, *lgTopBracket, *lgBrackets, *lgContrib;
    QCheckBox* chkUseYTD;
    QGroupBox* lgNote;
    QLabel* lblNote;
    TBandedGridView* grdFedTaxTiers;
    TZARQNumberEdit* spnRefund2;
    QToolButton* btnConfig;
    QMenu* mnuVisible;
    std::array<QAction*, 4> actVisible{};
    QTimer* tmrGridHeight;

protected:
    void AfterCreate() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void contextMenuEvent(QContextMenuEvent* aEvent) override;

private:
    void UpdateScenario();
    void FillColumn(TFed1040Return& aReturn, int aColumn);
    void FitGridHeight();
    void RefundEdited();

    TFed1040Calcs& FFedCalcs;
    TPaySetup& FPaySetup;
    TPaycheckIllustrationType FProposedScenario = pitProposed1;
    bool FCurrentAssigned = false;
    bool FProposedAssigned = false;
    bool FLoading = false;
    TdsFedBrackets* FBrackets;
    QWidget* FBody;
    std::array<QLabel*, vrCount> FCaptions{};
    std::array<std::array<QLabel*, 2>, vrCount> FValues{};
    std::array<std::array<QLabel*, 2>, TopBracketRows> FTopBracket{};
    std::array<std::array<QLabel*, 2>, crCount> FContrib{};
    std::array<std::array<QToolButton*, 2>, 2> FLogButtons{};
    std::array<QWidget*, 2> FValueGroupOffsets{};
    std::optional<double> FRefundOnEnter;
};
