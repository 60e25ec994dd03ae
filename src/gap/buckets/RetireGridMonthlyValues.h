#pragma once

// The projection of the analysis month by month, for debugging a bucket
// strategy: one row per month with who is alive and retired, the needs and
// the income, and below it the selected month's income by account and, under
// the tax-wise method, each account's tax tiers.

#include <QWidget>

class QLabel;
class QTabWidget;
class QTableWidget;
class TRetireCalcs;

class TframeRetireGridMonthlyValues : public QWidget
{
    Q_OBJECT
public:
    TframeRetireGridMonthlyValues(QWidget* aOwner, TRetireCalcs& aCalcs);

    // Fills the month rows from the projection (calculated first when due).
    void UpdateDisplay();
    // The details of one month row.
    void ShowMonth(int aRow);

    QTableWidget* Months() const { return FMonths; }
    QTableWidget* ActDist() const { return FActDist; }
    QTableWidget* TaxTiers() const { return FTaxTiers; }
    QTabWidget* Details() const { return FDetails; }
    // The master's column of a caption ("Rec #", "Total Need"...) within a band ("" the unnamed ones).
    int Column(const QString& aBand, const QString& aCaption) const;
    bool SpouseBandShown() const;
    bool TaxTiersShown() const;
    QString MonthsFooter() const;
    QString ActDistFooter() const;
    QString TaxTiersFooter() const;

private:
    TRetireCalcs& FRC;
    QTableWidget* FMonths;
    QTabWidget* FDetails;
    QTableWidget* FActDist;
    QTableWidget* FTaxTiers;
    QLabel* FMonthsFooter;
    QLabel* FActDistFooter;
    QLabel* FTaxTiersFooter;
    QStringList FBands;
};
