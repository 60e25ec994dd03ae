#include "gap/accounts/accumgrids/RetireAccumGrid.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "ui/framework/BandedGridView.h"

#include "ui/framework/GridExport.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct TAccumColumnInfo
{
    TAccumBand Band;
    const char* Caption;
    bool Money;
    bool Summed;
};

constexpr TAccumColumnInfo AccumColumns[acColumnCount] = {
    {abNone, "Date", false, false},
    {abContrib, "Loan Payment", true, false},
    {abContrib, "Employee", true, true},
    {abContrib, "Employer", true, true},
    {abContrib, "Contribution", true, true},
    {abContrib, "Total", true, true},
    {abBalances, "Employee", true, false},
    {abBalances, "Employer", true, false},
    {abBalances, "Contribution Balance", true, false},
    {abBalances, "Balance Accumulation", true, false},
    {abBalances, "Total Balance", true, false},
    {abDistributions, "RMD", true, false},
    {abInterest, "ROR", false, false},
    {abInterest, "Employee", true, true},
    {abInterest, "Employer", true, true},
    {abInterest, "Contrib Interest", true, true},
    {abInterest, "Balance", true, true},
};

QString AccumMoneyText(double aValue, bool aDecimals)
{
    const QString digits = QStringLiteral("%L1").arg(std::abs(aValue), 0, 'f', aDecimals ? 2 : 0);
    return aValue < 0 ? QStringLiteral("($%1)").arg(digits) : QStringLiteral("$") + digits;
}

QString AccumRateText(double aValue)
{
    const QString digits = QStringLiteral("%L1%").arg(std::abs(aValue), 0, 'f', 4);
    return aValue < 0 ? QStringLiteral("(%1)").arg(digits) : digits;
}

} // namespace

// ---- master rows ---------------------------------------------------------------------

TPreRetireValuesDS::TPreRetireValuesDS(const TPreRetireValues* aValues, TAccumPreRetireValueType aType,
                                       QObject* aParent)
    : QAbstractTableModel(aParent), FValues(aValues), FType(aType)
{
}

void TPreRetireValuesDS::SetValues(const TPreRetireValues* aValues)
{
    beginResetModel();
    FValues = aValues;
    endResetModel();
}

void TPreRetireValuesDS::SetDisplayValueType(TAccumPreRetireValueType aValue)
{
    if (aValue == FType)
        return;
    beginResetModel();
    FType = aValue;
    endResetModel();
}

void TPreRetireValuesDS::SetGridActive(bool aValue)
{
    if (aValue == FGridActive)
        return;
    beginResetModel();
    FGridActive = aValue;
    endResetModel();
}

void TPreRetireValuesDS::SetCaption(int aColumn, const QString& aCaption)
{
    if (FCaptions.value(aColumn) == aCaption)
        return;
    FCaptions[aColumn] = aCaption;
    emit headerDataChanged(Qt::Horizontal, aColumn, aColumn);
}

void TPreRetireValuesDS::SetShowDecimals(bool aValue)
{
    if (aValue == FShowDecimals)
        return;
    FShowDecimals = aValue;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, acColumnCount - 1));
}

const TPreRetireBalances* TPreRetireValuesDS::Rows() const
{
    if (!FValues)
        return nullptr;
    auto* values = const_cast<TPreRetireValues*>(FValues);
    return FType == aprvtItemized ? &values->ItemizedValues() : &values->AnnualValues();
}

int TPreRetireValuesDS::rowCount(const QModelIndex& aParent) const
{
    if (aParent.isValid() || !FGridActive || !Rows())
        return 0;
    return Rows()->Count();
}

int TPreRetireValuesDS::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : acColumnCount;
}

QVariant TPreRetireValuesDS::Value(int aRow, int aColumn) const
{
    const TPreRetireBalances* rows = Rows();
    if (!rows || aRow < 0 || aRow >= rows->Count())
        return {};
    const TPreRetireBalance& r = rows->Items(aRow);
    auto money = [](Currency c) { return QVariant(c.ToDouble()); };
    switch (aColumn) {
    case acDate: return DateTime::ToQDate(r.Date());
    case acLoanPayment: return money(r.LoanPayment);
    case acEEContrib:
    case acContrib: return money(r.EEContrib);
    case acERContrib: return money(r.ERContrib);
    case acTotalContrib: return money(r.TotalContrib);
    case acEEBalance:
    case acContribBalance: return money(r.EEBalance);
    case acERBalance: return money(r.ERBalance);
    case acBalance: return money(r.Balance);
    case acTotalBalance: return money(r.EEBalance + r.ERBalance + r.Balance);
    case acRMD: return money(r.RMD);
    case acROR: return r.ROR * 100;
    case acEEInterest:
    case acContribInterest: return money(r.EEInterest);
    case acERInterest: return money(r.ERInterest);
    case acInterest: return money(r.Interest);
    default: return {};
    }
}

QVariant TPreRetireValuesDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const QVariant v = Value(aIndex.row(), aIndex.column());
    if (aRole == Qt::EditRole || !v.isValid())
        return v;
    if (aIndex.column() == acDate)
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (aIndex.column() == acROR)
        return AccumRateText(v.toDouble());
    return AccumMoneyText(v.toDouble(), FShowDecimals);
}

QVariant TPreRetireValuesDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aSection >= 0 && aSection < acColumnCount) {
        if (aRole == Qt::DisplayRole)
            return FCaptions.value(aSection, QString::fromLatin1(AccumColumns[aSection].Caption));
        if (aRole == Qt::TextAlignmentRole)
            return int(Qt::AlignHCenter | Qt::AlignBottom);
    }
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

// ---- transfers ------------------------------------------------------------------------

TPreRetireTransfersDS::TPreRetireTransfersDS(const TPreRetireBalance& aRow, bool aShowDecimals)
    : FRow(aRow), FShowDecimals(aShowDecimals)
{
}

int TPreRetireTransfersDS::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FRow.Txs().Count();
}

QVariant TPreRetireTransfersDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= FRow.Txs().Count() || (aRole != Qt::DisplayRole && aRole != Qt::EditRole))
        return {};
    const TRetireActTx& tx = FRow.Txs().Items(aIndex.row());
    switch (aIndex.column()) {
    case 0: return DateTime::ToQDate(tx.Date).toString(QStringLiteral("MM/dd/yyyy"));
    case 1: return tx.Description();
    case 2: return aRole == Qt::EditRole ? QVariant(tx.Amount.ToDouble()) : QVariant(AccumMoneyText(tx.Amount.ToDouble(), FShowDecimals));
    default: return {};
    }
}

QVariant TPreRetireTransfersDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* const captions[] = {"Date", "Description", "Value"};
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < 3)
        return QString::fromLatin1(captions[aSection]);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

// ---- frame ---------------------------------------------------------------------------

TframeRetireActAccumulation::TframeRetireActAccumulation(QWidget* aOwner) : QWidget(aOwner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(this);
    FTabs->setDocumentMode(true);
    FTabs->tabBar()->hide();
    layout->addWidget(FTabs);
    AddLevel(QString(), nullptr);
}

TframeRetireActAccumulation::~TframeRetireActAccumulation()
{
    // The views let go of the sources before the sources go.
    for (TLevel& l : FGrids)
        l.Grid->SetModel(nullptr);
}

TframeRetireActAccumulation::TLevel& TframeRetireActAccumulation::AddLevel(const QString& aCaption,
                                                                           const TPreRetireValues* aValues)
{
    TLevel level;
    level.Caption = aCaption;
    level.Source = std::make_unique<TPreRetireValuesDS>(aValues, FValueType);
    level.Source->SetGridActive(FGridActive);
    level.Source->SetShowDecimals(FShowDecimals);
    level.Grid = new TBandedGridView(FTabs);
    FGrids.push_back(std::move(level));
    TLevel& l = FGrids.back();
    BuildGrid(l);
    FTabs->addTab(l.Grid, aCaption);
    return l;
}

void TframeRetireActAccumulation::BuildGrid(TLevel& aLevel)
{
    TBandedGridView& g = *aLevel.Grid;
    for (const char* band : {"", "Annual Contributions", "Interest", "Distributions", "Balances"})
        g.AddBand(QString::fromLatin1(band));
    g.SetModel(aLevel.Source.get());
    for (int c = 0; c < acColumnCount; ++c) {
        g.SetColumnBand(c, AccumColumns[c].Band);
        if (AccumColumns[c].Summed)
            g.SetFooterSum(c, [this](double v) { return AccumMoneyText(v, FShowDecimals); });
    }
    TPreRetireValuesDS* source = aLevel.Source.get();
    g.SetDetails([this, source](int aRow) {
        QList<TGridDetail> out;
        const TPreRetireBalances* rows = source->Rows();
        if (!rows || aRow < 0 || aRow >= rows->Count() || rows->Items(aRow).Txs().Count() == 0)
            return out;
        out << TGridDetail{QStringLiteral("Transfers"),
                           std::make_shared<TPreRetireTransfersDS>(rows->Items(aRow), FShowDecimals)};
        return out;
    });
    g.View()->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TframeRetireActAccumulation::ClearLevels()
{
    while (FGrids.size() > 1) {
        TLevel& l = FGrids.back();
        l.Grid->SetModel(nullptr);
        delete l.Grid;
        FGrids.pop_back();
    }
}

void TframeRetireActAccumulation::SetAccount(TRetireAccount* aAccount)
{
    FAct = aAccount;
    ClearLevels();
    TLevel& main = FGrids.front();
    main.Source->Name = aAccount ? aAccount->Name() : QString();
    main.Source->SetValues(aAccount ? &aAccount->PreRetireValues() : nullptr);
    auto* tsp = dynamic_cast<TTSPAccount*>(aAccount);
    if (tsp && tsp->IsMixedFund()) {
        FTabs->setTabText(0, aAccount->Name() + QStringLiteral(" Account"));
        for (int i = 0; i < tsp->MixedAllocs().Count(); ++i) {
            const TTSPMixedAlloc& a = tsp->MixedAllocs().Items(i);
            if (a.PreRetireValues().ItemizedValues().Count() > 0)
                AddLevel(a.Fund ? a.Fund->Name() : QString(), &a.PreRetireValues());
        }
        if (tsp->FundPreRetireValues().ItemizedValues().Count() > 0)
            AddLevel(QStringLiteral("Custom GFCSI"), &tsp->FundPreRetireValues());
        FTabs->tabBar()->show();
    } else {
        FTabs->tabBar()->hide();
    }
    UpdateColumns();
    RefreshGrid();
}

QStringList TframeRetireActAccumulation::LevelCaptions() const
{
    QStringList out;
    for (int i = 0; i < FTabs->count(); ++i)
        out << FTabs->tabText(i);
    return out;
}

void TframeRetireActAccumulation::SetValueType(TAccumPreRetireValueType aValue)
{
    FValueType = aValue;
    for (TLevel& l : FGrids)
        l.Source->SetDisplayValueType(aValue);
    UpdateColumns();
    RefreshGrid();
}

void TframeRetireActAccumulation::SetShowDecimals(bool aValue)
{
    FShowDecimals = aValue;
    for (TLevel& l : FGrids) {
        l.Source->SetShowDecimals(aValue);
        l.Grid->Refresh();
    }
}

void TframeRetireActAccumulation::SetShowDetailBalances(bool aValue)
{
    if (aValue == FShowDetailBalances)
        return;
    FShowDetailBalances = aValue;
    UpdateColumns();
}

void TframeRetireActAccumulation::SetShowInterestClms(bool aValue)
{
    if (aValue == FShowInterestClms)
        return;
    FShowInterestClms = aValue;
    UpdateColumns();
}

void TframeRetireActAccumulation::SetGridActive(bool aValue)
{
    FGridActive = aValue;
    for (TLevel& l : FGrids)
        l.Source->SetGridActive(aValue);
    RefreshGrid();
}

void TframeRetireActAccumulation::UpdateColumns()
{
    if (!FAct)
        return;
    for (TLevel& l : FGrids)
        UpdateColumns(l);
}

void TframeRetireActAccumulation::UpdateColumns(TLevel& aLevel)
{
    const TPreRetireValues* v = aLevel.Source->Values();
    if (!v)
        return;
    TBandedGridView& g = *aLevel.Grid;
    g.SetColumnVisible(acLoanPayment, v->HasLoanPayment());
    g.SetColumnVisible(acEEContrib, v->HasEEContrib());
    g.SetColumnVisible(acERContrib, v->HasERContrib());
    g.SetColumnVisible(acContrib, v->HasContrib());
    g.SetColumnVisible(acTotalContrib, v->HasEEContrib() && v->HasERContrib());
    const bool d = FShowDetailBalances;
    g.SetColumnVisible(acEEBalance, d && v->HasEEBalance());
    g.SetColumnVisible(acERBalance, d && v->HasERBalance());
    g.SetColumnVisible(acContribBalance, d && v->HasContrib() && v->ShowContribBalance);
    g.SetColumnVisible(acBalance, d && v->ShowBalanceAccum);
    const bool i = FShowInterestClms;
    g.SetColumnVisible(acROR, i);
    g.SetColumnVisible(acInterest, i);
    g.SetColumnVisible(acEEInterest, i && v->HasEEContrib());
    g.SetColumnVisible(acERInterest, i && v->HasERContrib());
    g.SetColumnVisible(acContribInterest, i && v->HasContrib());
    auto caption = [&](int aColumn, const QString& aText) {
        if (!aText.isEmpty() && g.ColumnVisible(aColumn))
            aLevel.Source->SetCaption(aColumn, aText);
    };
    caption(acContrib, v->ContribHeader);
    caption(acERContrib, v->ERContribHeader);
    caption(acERBalance, v->ERBalanceHeader);
    g.SetBandVisible(abDistributions, v->HasRMD());
    g.SetColumnVisible(acRMD, v->HasRMD());
    const bool itemized = aLevel.Source->DisplayValueType() == aprvtItemized;
    QString contrib = itemized ? v->ContribGroupItemizedHeader : v->ContribGroupAnnualHeader;
    if (contrib.isEmpty())
        contrib = itemized ? QStringLiteral("Contributions") : QStringLiteral("Annual Contrib.");
    g.SetBandCaption(abContrib, contrib);
    QString balance = v->BalanceHeader.trimmed();
    if (balance.isEmpty()) {
        bool detail = false;
        for (int c = acEEBalance; c <= acBalance; ++c)
            detail = detail || g.ColumnVisible(c);
        balance = detail ? QStringLiteral("Balances") : QStringLiteral("Balance");
    }
    int shown = 0;
    for (int c = acEEBalance; c <= acTotalBalance; ++c)
        shown += g.ColumnVisible(c) ? 1 : 0;
    aLevel.Source->SetCaption(acTotalBalance, balance);
    if (shown < 2)
        g.SetBandCaption(abBalances, QString());
    else
        g.SetBandCaption(abBalances, v->BalanceGroupHeader.trimmed().isEmpty() ? QStringLiteral("Total Balances")
                                                                               : v->BalanceGroupHeader.trimmed());
    g.SetBandVisible(abInterest, i);
    g.Refresh();
}

void TframeRetireActAccumulation::RefreshGrid()
{
    for (TLevel& l : FGrids) {
        l.Grid->Refresh();
        l.Grid->CollapseAll();
    }
}

void TframeRetireActAccumulation::ExportGridTo(const QString& aFileName) const
{
    const int i = std::max(FTabs->currentIndex(), 0);
    FGrids.at(static_cast<std::size_t>(i)).Grid->ExportToFile(aFileName, QStringLiteral("Export Retirement Values"));
}

bool TframeRetireActAccumulation::ExportGrid(TAfterExportFileAction aFileAction)
{
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Retirement Values"), QString(),
        QStringLiteral("Excel Workbook (*.xlsx);;Comma-Separated Text (*.csv);;Web Page (*.html)"));
    if (file.isEmpty())
        return false;
    ExportGridTo(file);
    if (!QFileInfo::exists(file))
        return false;
    OpenExportedFile(file, aFileAction);
    return true;
}
