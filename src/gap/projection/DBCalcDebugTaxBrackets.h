#pragma once

// The diagnostic "Tax Tier Grid" page of a tax-wise analysis: one row per
// calendar year, one column per bracket tier, holding the year's pre-tax
// income, after-tax income or taxes paid in that tier.

#include "ui/framework/DBCalcBaseFrame.h"

#include <QAbstractTableModel>

class QRadioButton;
class TBandedGridView;
class TRetireValuesTimePeriods;
class TTaxBracketTiers;

enum TGridTaxDataType { gtdtPreTaxIncome, gtdtAfterTaxIncome, gtdtTaxesPaid };

class TTaxTiersDataSource : public QAbstractTableModel
{
public:
    explicit TTaxTiersDataSource(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}
    void SetYears(TRetireValuesTimePeriods* aYears);
    void SetTiers(TTaxBracketTiers* aTiers);
    void SetDataType(TGridTaxDataType aType);
    TGridTaxDataType DataType() const { return FDataType; }

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // The value of a year and column: the year's text in column 0, money beyond.
    QVariant Value(int aRecord, int aColumn) const;
    // "<bracket>% / <rate>%".
    static QString TierCaption(double aBracket, double aRate);

private:
    TRetireValuesTimePeriods* FYears = nullptr;
    TTaxBracketTiers* FTiers = nullptr;
    TGridTaxDataType FDataType = gtdtPreTaxIncome;
};

class TfrmDBCalcDebugTaxBrackets : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcDebugTaxBrackets(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                               TRetireCalcs& aCalcs);

    static QString ClassName() { return QStringLiteral("TfrmDBCalcDebugTaxBrackets"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("TaxTierGrid"); }

    void UpdateDisplay(TPensionActionState aState) override;

    TTaxTiersDataSource& DataSource() const { return *FdsData; }
    TBandedGridView* Grid() const { return FGrid; }
    QRadioButton* Radio(int aType) const { return FRadios[aType]; }

private:
    TTaxTiersDataSource* FdsData;
    TBandedGridView* FGrid = nullptr;
    QRadioButton* FRadios[3] = {};
};
