#include "calculators/paycheck/projection/PayProjCalcGrids.h"

#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/framework/BandedGridView.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString WholeDollars(double aValue)
{
    return PayProjWholeDollars(aValue);
}

QString YearDate(TDateTime aDate)
{
    return DateTime::ToQDate(aDate).toString(QStringLiteral("MMM, yyyy"));
}

int YearIndexOfRow(TPayProjectionShowing aView, int aRow, int aCount)
{
    return aView == ppsSummary ? TdmPayProjPrint::GetSummaryModeIdx(aRow, aCount) : aRow;
}

QVariant MoneyCell(const QVariant& aValue, int aRole)
{
    if (aValue.typeId() != QMetaType::Double)
        return aValue;
    if (aRole == Qt::EditRole)
        return aValue;
    return WholeDollars(aValue.toDouble());
}

}  // namespace

QString PayProjWholeDollars(double aValue)
{
    const double whole = std::round(aValue);
    const QString digits = QLocale(QLocale::English).toString(std::abs(whole), 'f', 0);
    return (whole < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

// ---------------------------------------------------------------- accumulation

TPayProjAccumDS::TPayProjAccumDS(const TPayProjAccumYears& aAccum, QObject* aParent)
    : QAbstractTableModel(aParent), FAccum(aAccum)
{
    Captions = {QStringLiteral("End of Year"), QStringLiteral("Age"), QStringLiteral("Date"),
                QStringLiteral("EE TSA Dep"), QStringLiteral("ER TSA Dep"), QStringLiteral("Ttl TSA Dep"),
                QStringLiteral("EE TSA Roth Dep"), QStringLiteral("EE 457 Dep"), QStringLiteral("ER 457 Dep"),
                QStringLiteral("Ttl 457 Dep"), QStringLiteral("EE 457 Roth Dep"), QStringLiteral("Other Act Dep"),
                QStringLiteral("TSA Balance"), QStringLiteral("TSA Roth Balance"), QStringLiteral("457 Balance"),
                QStringLiteral("457 Roth Balance"), QStringLiteral("Other Account(s) Balance"),
                QStringLiteral("Total Value")};
}

void TPayProjAccumDS::SetViewType(TPayProjectionShowing aValue)
{
    if (aValue == FViewType)
        return;
    FViewType = aValue;
    DataChanged();
}

void TPayProjAccumDS::DataChanged()
{
    beginResetModel();
    endResetModel();
}

int TPayProjAccumDS::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : TdmPayProjPrint::GetRecordCount(FViewType, FAccum.Count());
}

int TPayProjAccumDS::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : ColCount;
}

QVariant TPayProjAccumDS::Value(int aYearIdx, int aItemID) const
{
    if (aYearIdx < 0 || aYearIdx >= FAccum.Count())
        return {};
    const TPayProjAccumYear& y = FAccum[aYearIdx];
    switch (aItemID) {
    case 0: return aYearIdx == 0 ? QVariant(QStringLiteral("Now")) : QVariant(y.Year());
    case 1: return y.Age();
    case 2: return YearDate(y.Date());
    case 3: return y.TSA().EEDeposit();
    case 4: return y.TSA().ERDeposit();
    case 5: return y.TSA().TotalDeposits();
    case 6: return y.TSARoth().EEDeposit();
    case 7: return y.Four57().EEDeposit();
    case 8: return y.Four57().ERDeposit();
    case 9: return y.Four57().TotalDeposits();
    case 10: return y.Four57Roth().EEDeposit();
    case 11: return y.Other().EEDeposit();
    case 12: return y.TSA().Balance();
    case 13: return y.TSARoth().Balance();
    case 14: return y.Four57().Balance();
    case 15: return y.Four57Roth().Balance();
    case 16: return y.Other().Balance();
    case 17: return y.TotalBalance();
    default: return {};
    }
}

QVariant TPayProjAccumDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == 0 || aIndex.column() == 2 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                            : int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const int idx = YearIndexOfRow(FViewType, aIndex.row(), FAccum.Count());
    const QVariant v = Value(idx, aIndex.column());
    // Nothing was deposited yet in the row of today.
    if (idx == 0 && aIndex.column() >= 3 && aIndex.column() <= 11 && v.toDouble() == 0)
        return aRole == Qt::EditRole ? QVariant(0.0) : QVariant(QString());
    return MoneyCell(v, aRole);
}

QVariant TPayProjAccumDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < Captions.size())
        return Captions.at(aSection);
    if (aOrientation == Qt::Horizontal && aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

// ---------------------------------------------------------------- distribution

TPayProjDistDS::TPayProjDistDS(const TPayProjDistYears& aDist, QObject* aParent)
    : QAbstractTableModel(aParent), FDist(aDist)
{
    Captions = {QStringLiteral("End of Year"), QStringLiteral("Age"), QStringLiteral("Date"), QStringLiteral("TSA"),
                QStringLiteral("TSA Roth"), QStringLiteral("457"), QStringLiteral("457 Roth"),
                QStringLiteral("Other Account(s) Dist"), QStringLiteral("Total Monthly"), QStringLiteral("TSA"),
                QStringLiteral("TSA Roth"), QStringLiteral("457"), QStringLiteral("457 Roth"),
                QStringLiteral("Other Account(s)"), QStringLiteral("Total Value")};
}

void TPayProjDistDS::SetViewType(TPayProjectionShowing aValue)
{
    if (aValue == FViewType)
        return;
    FViewType = aValue;
    DataChanged();
}

void TPayProjDistDS::DataChanged()
{
    beginResetModel();
    endResetModel();
}

int TPayProjDistDS::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : TdmPayProjPrint::GetRecordCount(FViewType, FDist.Count());
}

int TPayProjDistDS::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : ColCount;
}

QVariant TPayProjDistDS::Value(int aYearIdx, int aItemID) const
{
    if (aYearIdx < 0 || aYearIdx >= FDist.Count())
        return QStringLiteral("?");
    const TPayProjDistYear& y = FDist[aYearIdx];
    switch (aItemID) {
    case 0: return aYearIdx == 0 ? QVariant(QStringLiteral("Retirement")) : QVariant(y.Year());
    case 1: return y.Age();
    case 2: return YearDate(y.Date());
    case 3: return y.TSA().Dist();
    case 4: return y.TSARoth().Dist();
    case 5: return y.Four57().Dist();
    case 6: return y.Four57Roth().Dist();
    case 7: return y.Other().Dist();
    case 8: return y.TotalDist();
    case 9: return y.TSA().Balance();
    case 10: return y.TSARoth().Balance();
    case 11: return y.Four57().Balance();
    case 12: return y.Four57Roth().Balance();
    case 13: return y.Other().Balance();
    case 14: return y.TotalBalance();
    default: return QStringLiteral("?");
    }
}

QVariant TPayProjDistDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const int idx = YearIndexOfRow(FViewType, aIndex.row(), FDist.Count());
    const QVariant v = Value(idx, aIndex.column());
    if (idx == 0 && aIndex.column() >= 3 && aIndex.column() <= 8 && v.toDouble() == 0)
        return aRole == Qt::EditRole ? QVariant(0.0) : QVariant(QString());
    return MoneyCell(v, aRole);
}

QVariant TPayProjDistDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < Captions.size())
        return Captions.at(aSection);
    if (aOrientation == Qt::Horizontal && aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

// ---------------------------------------------------------------- page

TframePayProjCalcGrids::TframePayProjCalcGrids(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint,
                                               TdmPayCalc* aDMPayCalc)
    : TframePayProjBaseCalc(aOwner, admPayProjPrint, aDMPayCalc)
{
    setObjectName(QStringLiteral("framePayProjCalcGrids"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    header->addWidget(btnConfig);
    root->addLayout(header);

    auto makeGroup = [this](const QString& aTitle, QLabel*& aDescrip, TBandedGridView*& aGrid, const char* aName) {
        auto* w = new QWidget(this);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(aTitle), w);
        aDescrip = new QLabel(w);
        aDescrip->setWordWrap(true);
        aDescrip->hide();
        aGrid = new TBandedGridView(w);
        aGrid->setObjectName(QLatin1String(aName));
        aGrid->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
        l->addWidget(title);
        l->addWidget(aDescrip);
        l->addWidget(aGrid, 1);
        return w;
    };
    FAccumGroup = makeGroup(QStringLiteral("Hypothetical Accumulation"), lliAccumDescrip, grdAccum, "grdAccum");
    FDistGroup = makeGroup(QStringLiteral("Hypothetical Payout"), lliDistDescrip, grdDist, "grdDist");

    auto* host = new QWidget(this);
    FMain = new QStackedLayout(host);
    FSplitter = new QSplitter(Qt::Vertical, host);
    FSplitter->setObjectName(QStringLiteral("lsiGrids"));
    FTabs = new QTabWidget(host);
    FMain->addWidget(FSplitter);
    FMain->addWidget(FTabs);
    root->addWidget(host, 1);

    FdsAccum = new TPayProjAccumDS(ProjData().AccumYears(), this);
    FdsDist = new TPayProjDistDS(ProjData().DistYears(), this);
    grdAccum->SetModel(FdsAccum);
    grdDist->SetModel(FdsDist);
    const int a1 = grdAccum->AddBand(QStringLiteral("End of Calendar Year"));
    const int a2 = grdAccum->AddBand(QStringLiteral("Contributions"));
    const int a3 = grdAccum->AddBand(QStringLiteral("End-Of-Year Balances"));
    for (int c = 0; c < TPayProjAccumDS::ColCount; ++c)
        grdAccum->SetColumnBand(c, c <= 2 ? a1 : c <= 11 ? a2 : a3);
    const int d1 = grdDist->AddBand(QString());
    const int d2 = grdDist->AddBand(QStringLiteral("Monthly Distributions"));
    const int d3 = grdDist->AddBand(QStringLiteral("End-Of-Year Balances"));
    for (int c = 0; c < TPayProjDistDS::ColCount; ++c)
        grdDist->SetColumnBand(c, c <= 2 ? d1 : c <= 8 ? d2 : d3);
    grdAccum->SetColumnVisible(2, false);
    grdAccum->SetColumnVisible(11, false);
    grdDist->SetColumnVisible(2, false);
    const auto sum = [](double aValue) { return WholeDollars(aValue); };
    for (int c = 3; c <= 10; ++c)
        grdAccum->SetFooterSum(c, sum);
    for (int c : {3, 4, 5, 6, 8})
        grdDist->SetFooterSum(c, sum);

    for (TBandedGridView* g : {grdAccum, grdDist}) {
        g->View()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->View(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& aPos) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("Save Data to File..."), this,
                           [this, g] { g == grdAccum ? SaveAccumToFile() : SaveDistToFile(); });
            menu.addAction(QStringLiteral("Copy to Clipboard"), this, [this, g] { CopyToClipboard(*g); });
            menu.exec(g->View()->viewport()->mapToGlobal(aPos));
        });
    }

    dxpumConfig = new QMenu(this);
    dxpumConfig->setObjectName(QStringLiteral("dxpumConfig"));
    dxpumConfig->addSection(QStringLiteral("Grid Layout"));
    auto* layoutGroup = new QActionGroup(this);
    blbGridLayoutVert = dxpumConfig->addAction(QStringLiteral("Vertical"));
    blbGridLayoutTabs = dxpumConfig->addAction(QStringLiteral("Tabs"));
    dxpumConfig->addSection(QStringLiteral("Grid Content"));
    auto* viewGroup = new QActionGroup(this);
    dxbbViewEveryYear = dxpumConfig->addAction(QStringLiteral("Detail View (Every Year)"));
    dxbbViewEvery5Years = dxpumConfig->addAction(QStringLiteral("Summary View"));
    for (QAction* a : {blbGridLayoutVert, blbGridLayoutTabs}) {
        a->setCheckable(true);
        layoutGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this] { UpdateDisplay(); });
    }
    for (QAction* a : {dxbbViewEveryYear, dxbbViewEvery5Years}) {
        a->setCheckable(true);
        viewGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this] { UpdateDisplay(); });
    }
    sepTSA = dxpumConfig->addSection(QStringLiteral("TSA Accumulation Column"));
    dxbbShowTSAEEnERSeperately = dxpumConfig->addAction(QStringLiteral("Show Employee and Employer Deposits Separately"));
    sep457 = dxpumConfig->addSection(QStringLiteral("457 Column Configuration"));
    dxbbShow457EEnERSeperately = dxpumConfig->addAction(QStringLiteral("Show Employee and Employer Deposits Separately"));
    for (QAction* a : {dxbbShowTSAEEnERSeperately, dxbbShow457EEnERSeperately}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this] { UpdateColumns(); });
    }
    dxpumConfig->addSection(QStringLiteral("Option"));
    dxbbShowFooters = dxpumConfig->addAction(QStringLiteral("Show Grid Footers"));
    dxbbShowFooters->setCheckable(true);
    connect(dxbbShowFooters, &QAction::toggled, this, [this](bool aOn) {
        grdAccum->SetFooterVisible(aOn);
        grdDist->SetFooterVisible(aOn);
    });
    // Whole dollars are what the projection can promise: no cents are offered.
    connect(dxpumConfig, &QMenu::aboutToShow, this, [this] { PrepareConfigMenu(); });

    (FPayConfig.PayProjShowing == ppsDetails ? dxbbViewEveryYear : dxbbViewEvery5Years)->setChecked(true);
    (FPayConfig.PayProjGridLayout == ppglTabs ? blbGridLayoutTabs : blbGridLayoutVert)->setChecked(true);
    FdsAccum->SetViewType(dxbbViewEveryYear->isChecked() ? ppsDetails : ppsSummary);
    grdAccum->SetFooterVisible(false);
    grdDist->SetFooterVisible(false);
    AskExportFile = [this](const QString& aTitle) {
        return QFileDialog::getSaveFileName(this, aTitle, QString(),
                                            QStringLiteral("Excel (*.xlsx);;CSV (*.csv);;HTML (*.html)"));
    };
}

TframePayProjCalcGrids::~TframePayProjCalcGrids()
{
    FPayConfig.PayProjShowing = FdsAccum->ViewType();
    FPayConfig.PayProjGridLayout = blbGridLayoutTabs->isChecked() ? ppglTabs : ppglVert;
}

void TframePayProjCalcGrids::ShowConfigMenu()
{
    PopupConfigMenu(*dxpumConfig);
}

void TframePayProjCalcGrids::PrepareConfigMenu()
{
    const TEmployer* er = GetActiveEmployer();
    const bool tsaER = er && er->TSA().HasERContrib();
    sepTSA->setVisible(tsaER);
    dxbbShowTSAEEnERSeperately->setVisible(tsaER);
    if (tsaER)
        sepTSA->setText(GetTSAName(*er) + QStringLiteral(" Column Configuration"));
    const bool f457ER = er && GetHas457(*er) && er->Four57().HasERContrib();
    sep457->setVisible(f457ER);
    dxbbShow457EEnERSeperately->setVisible(f457ER);
    if (f457ER)
        sep457->setText(Get457Name(*er) + QStringLiteral(" Column Configuration"));
}

void TframePayProjCalcGrids::UpdateColumns()
{
    const TEmployer* er = GetActiveEmployer();
    if (!er)
        return;
    const QString tsa = GetTSAName(*er);
    const bool tsaSeparate = er->TSA().HasERContrib() && dxbbShowTSAEEnERSeperately->isChecked();
    grdAccum->SetColumnVisible(3, tsaSeparate);
    grdAccum->SetColumnVisible(4, tsaSeparate);
    grdAccum->SetColumnVisible(5, !tsaSeparate);
    FdsAccum->Captions[3] = tsa + QStringLiteral(" Employee");
    FdsAccum->Captions[4] = tsa + QStringLiteral(" Employer");
    FdsAccum->Captions[5] = tsa;
    FdsAccum->Captions[12] = tsa;
    FdsDist->Captions[3] = tsa;
    FdsDist->Captions[9] = tsa;
    const bool tsaRoth = GetHasTSARoth(*er);
    for (int c : {6, 13})
        grdAccum->SetColumnVisible(c, tsaRoth);
    for (int c : {4, 10})
        grdDist->SetColumnVisible(c, tsaRoth);
    if (tsaRoth) {
        const QString roth = tsa + QStringLiteral(" Roth");
        FdsAccum->Captions[6] = FdsAccum->Captions[13] = roth;
        FdsDist->Captions[4] = FdsDist->Captions[10] = roth;
    }
    const bool has457 = GetHas457(*er);
    const bool separate457 = has457 && er->Four57().HasERContrib() && dxbbShow457EEnERSeperately->isChecked();
    grdAccum->SetColumnVisible(7, separate457);
    grdAccum->SetColumnVisible(8, separate457);
    grdAccum->SetColumnVisible(9, has457 && !separate457);
    grdAccum->SetColumnVisible(14, has457);
    grdDist->SetColumnVisible(5, has457);
    grdDist->SetColumnVisible(11, has457);
    if (has457) {
        const QString f = Get457Name(*er);
        FdsAccum->Captions[7] = f + QStringLiteral(" Employee");
        FdsAccum->Captions[8] = f + QStringLiteral(" Employer");
        FdsAccum->Captions[9] = FdsAccum->Captions[14] = f;
        FdsDist->Captions[5] = FdsDist->Captions[11] = f;
    }
    const bool roth457 = has457 && GetHas457Roth(*er);
    for (int c : {10, 15})
        grdAccum->SetColumnVisible(c, roth457);
    for (int c : {6, 12})
        grdDist->SetColumnVisible(c, roth457);
    if (roth457) {
        const QString roth = Get457Name(*er) + QStringLiteral(" Roth");
        FdsAccum->Captions[10] = FdsAccum->Captions[15] = roth;
        FdsDist->Captions[6] = FdsDist->Captions[12] = roth;
    }
    emit FdsAccum->headerDataChanged(Qt::Horizontal, 0, TPayProjAccumDS::ColCount - 1);
    emit FdsDist->headerDataChanged(Qt::Horizontal, 0, TPayProjDistDS::ColCount - 1);
    grdAccum->Refresh();
    grdDist->Refresh();
}

void TframePayProjCalcGrids::ApplyLayout()
{
    const bool tabs = blbGridLayoutTabs->isChecked();
    if (FLayoutSet && tabs == FTabbed)
        return;
    FLayoutSet = true;
    FTabbed = tabs;
    ++FLayoutRebuilds;
    if (tabs) {
        FTabs->addTab(FAccumGroup, QStringLiteral("Hypothetical Accumulation"));
        FTabs->addTab(FDistGroup, QStringLiteral("Hypothetical Payout"));
        FTabs->setCurrentIndex(0);
        FMain->setCurrentWidget(FTabs);
    } else {
        FSplitter->addWidget(FAccumGroup);
        FSplitter->addWidget(FDistGroup);
        FMain->setCurrentWidget(FSplitter);
    }
}

void TframePayProjCalcGrids::UpdateDisplay()
{
    FDirty = false;
    UpdateColumns();
    if (TRetireSavingValues& sv = FdmPayCalcs->RetireCalcs().RetireValues(); sv.Dirty())
        sv.Calculate();
    ApplyLayout();
    const TPayProjectionShowing view = dxbbViewEveryYear->isChecked() ? ppsDetails : ppsSummary;
    const bool summary = view == ppsSummary;
    lliAccumDescrip->setVisible(summary);
    lliDistDescrip->setVisible(summary);
    ProjData().UpdateAccumDistValues();
    if (summary) {
        lliAccumDescrip->setText(ProjData().AccumDescrip());
        lliDistDescrip->setText(ProjData().DistDescrip());
    }
    FdsAccum->DataChanged();
    FdsDist->DataChanged();
    FdsAccum->SetViewType(view);
    FdsDist->SetViewType(view);
    grdAccum->Refresh();
    grdDist->Refresh();
}

void TframePayProjCalcGrids::ExportGrid(TBandedGridView& aGrid, const QString& aTitle)
{
    const QString name = AskExportFile ? AskExportFile(aTitle) : QString();
    if (!name.isEmpty())
        aGrid.ExportToFile(name, aTitle);
}

QString TframePayProjCalcGrids::GridText(const TBandedGridView& aGrid)
{
    // The shown columns, tab-separated, under their captions.
    const QAbstractItemModel* m = aGrid.Model();
    const QList<int> cols = aGrid.VisibleColumns();
    QStringList lines;
    QStringList head;
    for (int c : cols)
        head << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << head.join(QLatin1Char('\t'));
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void TframePayProjCalcGrids::CopyToClipboard(const TBandedGridView& aGrid)
{
    QGuiApplication::clipboard()->setText(GridText(aGrid));
}

void TframePayProjCalcGrids::SaveAccumToFile()
{
    ExportGrid(*grdAccum, QStringLiteral("Export Accumulation Years"));
}

void TframePayProjCalcGrids::SaveDistToFile()
{
    ExportGrid(*grdDist, QStringLiteral("Export Distribution Years"));
}
