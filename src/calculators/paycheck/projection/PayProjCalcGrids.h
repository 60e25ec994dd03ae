#pragma once

// The projection's year grids: contributions and end-of-year balances per
// calendar year until retirement, and monthly distributions and balances per
// year of retirement, in detail (every year) or in summary (every fifth year
// and the last one). Columns follow the employer's plans.

#include "calculators/paycheck/projection/PayProjBaseCalcFrame.h"
#include "foundation/settings/PaySetup.h"

#include <QAbstractTableModel>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class TBandedGridView;
class TPayProjAccumYears;
class TPayProjDistYears;

// Whole dollars as the projection grids show them: "$1,234", "-$1,234".
QString PayProjWholeDollars(double aValue);

// The accumulation years as grid rows; the column is the item id.
class TPayProjAccumDS : public QAbstractTableModel
{
public:
    enum { ColCount = 18 };
    explicit TPayProjAccumDS(const TPayProjAccumYears& aAccum, QObject* aParent = nullptr);
    TPayProjectionShowing ViewType() const { return FViewType; }
    void SetViewType(TPayProjectionShowing aValue);
    void DataChanged();
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    // The value of a year index for an item id; null for an unknown id.
    QVariant Value(int aYearIdx, int aItemID) const;
    QStringList Captions;

private:
    const TPayProjAccumYears& FAccum;
    TPayProjectionShowing FViewType = ppsDetails;
};

class TPayProjDistDS : public QAbstractTableModel
{
public:
    enum { ColCount = 15 };
    explicit TPayProjDistDS(const TPayProjDistYears& aDist, QObject* aParent = nullptr);
    TPayProjectionShowing ViewType() const { return FViewType; }
    void SetViewType(TPayProjectionShowing aValue);
    void DataChanged();
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    // "?" for an unknown id.
    QVariant Value(int aYearIdx, int aItemID) const;
    QStringList Captions;

private:
    const TPayProjDistYears& FDist;
    TPayProjectionShowing FViewType = ppsDetails;
};

class TframePayProjCalcGrids : public TframePayProjBaseCalc
{
    Q_OBJECT
public:
    TframePayProjCalcGrids(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc);
    ~TframePayProjCalcGrids() override;
    static QString PageTitle() { return QStringLiteral("Accumulation && Distribution Grids"); }
    static constexpr int DefaultDisplayOrder = 2;

    void UpdateDisplay() override;
    void ShowConfigMenu() override;
    // Fills the menu for the shown employer (the column-configuration items follow its plans).
    void PrepareConfigMenu();
    void UpdateColumns();
    // Writes a grid to a file the adviser names; tests answer the name.
    void SaveAccumToFile();
    void SaveDistToFile();
    // The whole grid as the adviser sees it, for the clipboard.
    static QString GridText(const TBandedGridView& aGrid);
    void CopyToClipboard(const TBandedGridView& aGrid);
    std::function<QString(const QString& aTitle)> AskExportFile;

    TPayProjAccumDS* AccumDS() const { return FdsAccum; }
    TPayProjDistDS* DistDS() const { return FdsDist; }
    TBandedGridView *grdAccum = nullptr, *grdDist = nullptr;
    QLabel *lliAccumDescrip = nullptr, *lliDistDescrip = nullptr;
    QMenu* dxpumConfig = nullptr;
    QAction *blbGridLayoutVert = nullptr, *blbGridLayoutTabs = nullptr;
    QAction *dxbbViewEveryYear = nullptr, *dxbbViewEvery5Years = nullptr;
    QAction *sepTSA = nullptr, *dxbbShowTSAEEnERSeperately = nullptr;
    QAction *sep457 = nullptr, *dxbbShow457EEnERSeperately = nullptr;
    QAction* dxbbShowFooters = nullptr;
    bool Tabbed() const { return FTabbed; }
    QTabWidget* Tabs() const { return FTabs; }
    QSplitter* Splitter() const { return FSplitter; }
    int LayoutRebuilds() const { return FLayoutRebuilds; }

private:
    void ApplyLayout();
    void ExportGrid(TBandedGridView& aGrid, const QString& aTitle);

    TPayProjAccumDS* FdsAccum = nullptr;
    TPayProjDistDS* FdsDist = nullptr;
    QWidget *FAccumGroup = nullptr, *FDistGroup = nullptr;
    QSplitter* FSplitter = nullptr;
    QTabWidget* FTabs = nullptr;
    class QStackedLayout* FMain = nullptr;
    bool FTabbed = false;
    bool FLayoutSet = false;
    int FLayoutRebuilds = 0;
};
