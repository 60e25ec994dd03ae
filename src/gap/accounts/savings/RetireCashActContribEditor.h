#pragma once

// The employee contribution editors of a cash account, built into a group of
// a host page: method and amount, deposits per year, a change of future
// contributions, the yearly increase with its limits, the limit type and the
// grid of dated changes. It holds no account: the host copies values in and
// out and hears of each user change through OnChanged.

#include "gap/accounts/savings/ContribEditorRules.h"
#include "model/accounts/accumulation/ContribConfig.h"

#include <QAbstractTableModel>
#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QSpinBox;
class QTableView;
class QWidget;
class TRetireActContribLayoutEditors;

// An amount from 0 to aMax: dollars, or a percent when aPercent.
QDoubleSpinBox* SavingsMoneyEdit(QWidget* aParent, double aMax, int aDecimals, bool aPercent);

// The change grid's rows: one per change event of the editors' list.
class TRetireContribChangeDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    TRetireContribChangeDataSource(TRetireActContribLayoutEditors& aEditors, TContribChangeEvents& aEvents);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

    // Adds an event with the defaults of a new row; its row.
    int AppendRecord();
    void DeleteRecord(int aRow);
    void Refresh();

signals:
    void EventsEdited();

private:
    TRetireActContribLayoutEditors& FEditors;
    TContribChangeEvents& FEvents;
};

class TRetireActContribLayoutEditors : public QObject, public TBaseContribConfig
{
    Q_OBJECT
public:
    TRetireActContribLayoutEditors(QWidget* aOwner, const QString& aSuffix, QWidget* aGroup, bool aShowDetail,
                                   bool aShowLimitType, bool aShowPerYear);
    ~TRetireActContribLayoutEditors() override;

    // TBaseContribConfig.
    void InitEventValues(TContribChangeEvent& aEvent) override;
    void UpdateEventValues(TContribChangeEvent& aEvent) override;
    TContribChangesEventTypes ChangeEventType() const override { return GetEventType(); }
    void SetChangeEventType(TContribChangesEventTypes aValue) override { SetEventType(aValue); }

    std::function<void(TRetireActContribLayoutEditors*)> OnChanged;
    std::function<int()> OnGetLimitFundTypeID;
    TRetirePersonBase* Person = nullptr;

    void SetLoading(bool aLoading);
    bool Loading() const { return FLoading > 0; }
    void ClearValues();
    void SetPlanAndSavingsMode(bool aValue);
    bool PlanAndSavingsMode() const { return FPlanAndSavingsMode; }
    void SetShowPercentOfMax(bool aValue);
    void UpdateControls();
    void InvalidateGrid();
    bool MaximumAllowed() const;

    // Values; setters write the editors without reporting a change.
    TRetireActDepMethod ContribMethod() const;
    void SetContribMethod(TRetireActDepMethod aValue);
    int ContribPerYear() const;
    void SetContribPerYear(int aValue);
    double ContribPercent() const;
    void SetContribPercent(double aValue);
    double ContribDollar() const;
    void SetContribDollar(double aValue);
    void SetContribValue(double aValue);
    bool ChangeFutureContrib() const;
    void SetChangeFutureContrib(bool aValue);
    double YearsBeforeChange() const;
    void SetYearsBeforeChange(double aValue);
    TRetireActDepMethod FutureContribMethod() const;
    void SetFutureContribMethod(TRetireActDepMethod aValue);
    double FutureContribValue() const;
    void SetFutureContribValue(double aValue);
    TSavingsActDepIncMethod AnnualIncMethod() const;
    void SetAnnualIncMethod(TSavingsActDepIncMethod aValue);
    double AnnualIncPercentage() const;
    void SetAnnualIncPercentage(double aValue);
    double AnnualIncValue(bool aDollar) const;
    void SetAnnualIncValue(bool aDollar, double aValue);
    TSavingsActIncLimiitMethod IncLimitMethod() const;
    void SetIncLimitMethod(TSavingsActIncLimiitMethod aValue);
    int IncYears() const;
    void SetIncYears(int aValue);
    double MaxIncValue() const;
    void SetMaxIncValue(double aValue);
    bool HasMaxContrib() const;
    void SetHasMaxContrib(bool aValue);
    double MaxContribValue() const;
    void SetMaxContribValue(double aValue);
    int LimitFundTypeID() const;
    void SetLimitFundTypeID(int aValue);
    double MaxActBalanceCOLA() const { return FMaxActBalanceCOLA; }
    void SetMaxActBalanceCOLA(double aValue) { FMaxActBalanceCOLA = aValue; }
    TContribChangesEventTypes GetEventType() const;
    void SetEventType(TContribChangesEventTypes aValue);
    void AssignEvents(const TContribChangeEvents& aEvents);
    TContribChangeEvents& Events() { return FEvents; }
    TRetireContribChangeDataSource& Source() { return *FSource; }

    // What the last update showed and offered.
    const TContribEditorState& State() const { return FState; }
    QStringList LimitTypeTexts() const;
    QStringList ContribMethodTexts() const;
    QStringList AnnualIncMethodTexts() const;

    QComboBox* ContribMethodBox() const { return FContribMethod; }
    QComboBox* FutureMethodBox() const { return FFutureMethod; }
    QComboBox* LimitTypeBox() const { return FLimitType; }
    QComboBox* AnnualIncMethodBox() const { return FAnnualIncMethod; }
    QCheckBox* ChangeFutureBox() const { return FChangeFuture; }
    QTableView* ChangeGrid() const { return FGrid; }

private:
    QDoubleSpinBox* AddMoney(const QString& aName, const QString& aCaption, double aMax, int aDecimals,
                             bool aPercent);
    void AddRow(const QString& aCaption, QWidget* aEditor);
    void NotifyChanged();
    void EditChanged();
    void FillMethods(QComboBox* aBox, bool aWithMaximum);
    void FillLimitTypes(bool aWithNone);
    void ApplyState();
    TContribEditorInputs Inputs() const;
    static TRetireActDepMethod MethodOf(const QComboBox* aBox);

    QWidget* FOwner;
    QString FSuffix;
    QFormLayout* FForm;
    bool FShowDetail;
    bool FShowLimitType;
    bool FShowPerYear;
    int FLoading = 0;
    bool FPlanAndSavingsMode = false;
    bool FShowPercentOfMax = false;
    double FMaxActBalanceCOLA = 0;
    TContribEditorState FState;
    TContribChangeEvents FEvents{this};
    TRetireContribChangeDataSource* FSource;

    QComboBox* FLimitType;
    QComboBox* FContribMethod;
    QSpinBox* FPerYear;
    QDoubleSpinBox* FContribPercent;
    QDoubleSpinBox* FContribDollar;
    QSpinBox* FPercentOfMax;
    QCheckBox* FChangeFuture;
    QDoubleSpinBox* FYearsBeforeChange;
    QComboBox* FFutureMethod;
    QDoubleSpinBox* FFuturePercent;
    QDoubleSpinBox* FFutureDollar;
    QComboBox* FAnnualIncMethod;
    QDoubleSpinBox* FAnnualIncPercentage;
    QDoubleSpinBox* FAnnualIncDollar;
    QDoubleSpinBox* FAnnualIncPercent;
    QComboBox* FIncLimitMethod;
    QSpinBox* FIncYears;
    QDoubleSpinBox* FMaxIncPercent;
    QDoubleSpinBox* FMaxIncDollar;
    QCheckBox* FHasMaxContrib;
    QDoubleSpinBox* FMaxContribPercent;
    QDoubleSpinBox* FMaxContribDollar;
    QGroupBox* FDetail;
    QComboBox* FEventType;
    QTableView* FGrid;
};
