#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireGridMonthlyValues.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "model/accountbase/PreRetireValues.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQGridView.h"
#include "ui/framework/GridGroupModel.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "gap/projection/GAIncomeAllocDM.h"
#include "model/accountbase/ActRetireMonths.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/FlowChart.h"
#include "ui/framework/FlowChartBox.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QTableView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <cmath>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace RIAPageText {

QString Money0(Currency aValue) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aValue.Round()))}); }

QString MonthYear(TDateTime aDate, const QString& aPattern)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), aPattern);
}

QTableWidgetItem* Item(const QString& aText, Qt::Alignment aAlign = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(aText);
    item->setTextAlignment(aAlign);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* ReadOnlyTable(QWidget* aParent)
{
    auto* t = new QTableWidget(aParent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    return t;
}

// A money cell: shown whole dollars, its value in dollars for the sums.
class TMoneyItem : public QStandardItem
{
public:
    explicit TMoneyItem(Currency aValue) : QStandardItem(Money0(aValue)), FValue(aValue.ToDouble())
    {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QVariant data(int aRole) const override { return aRole == Qt::EditRole ? QVariant(FValue) : QStandardItem::data(aRole); }

private:
    double FValue;
};

QStandardItem* TextItem(const QString& aText, Qt::Alignment aAlign = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QStandardItem(aText);
    item->setTextAlignment(aAlign);
    return item;
}

} // namespace RIAPageText

using namespace RIAPageText;

// --- Overview

TframeRIABaseFrameClass TframeRIAOverview::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIAOverview"), QStringLiteral("Overview"), 10, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIAOverview(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIAOverview::TframeRIAOverview(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FChart(std::make_unique<TFlowChart>())
{
    auto* l = new QVBoxLayout(this);
    FPaintBox = new TFlowChartBox(*FChart, this);
    FPaintBox->setMinimumSize(320, 240);
    FErrorMsg = new QLabel(QStringLiteral("Chart Not Available: %1 Not Funded").arg(QStringLiteral("Buckets")), this);
    QFont big = FErrorMsg->font();
    big.setPointSize(big.pointSize() + 6);
    FErrorMsg->setFont(big);
    FErrorMsg->setAlignment(Qt::AlignCenter);
    FErrorMsg->hide();
    l->addWidget(FPaintBox, 1);
    l->addWidget(FErrorMsg, 1);
}

TframeRIAOverview::~TframeRIAOverview() = default;

void TframeRIAOverview::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    const QColor current = FChart->CylinderProperties().CurrentColor;
    const QColor future = FChart->CylinderProperties().FutureColor;
    const QColor payout = FChart->ColumnProperties().PayoutAndExclusionColor;
    const int n = FAllocs.Count();
    FChart->SetNumColumns(n + 1);
    const Currency principal = n > 0 ? FAllocs.GetTotalFunded() : Currency();
    const bool funded = principal > Currency();
    FPaintBox->setVisible(funded);
    FErrorMsg->setVisible(!funded);
    const double s = funded ? 1.0 / principal.ToDouble() : 0.0;
    const QColor caption(192, 220, 192);
    TFCColumn& p = FChart->GetColumn(0);
    p.SetText(0, QString(), Qt::white).SetText(1, QStringLiteral("Timespan"), Qt::white);
    p.SetText(2, QStringLiteral("Avg. Monthly Income"), Qt::white);
    p.SetText(4, QStringLiteral("Principal Amount"), caption).SetText(5, Money0(principal), caption);
    p.SetNumCylinders(0);
    for (int i = 0; i < n; ++i) {
        TRetireAllocAct* b = FAllocs.Bucket(i);
        const Currency deposits = b->GetTotalDeposits();
        p.AddCylinder(current, Money0(deposits), funded ? deposits.ToDouble() / principal.ToDouble() : 0.0);
        TFCColumn& c = FChart->GetColumn(i + 1);
        c.SetText(0, b->Name(), Qt::black);
        c.SetText(1, AllocDistDateRange(*b, QStringLiteral("MMM-yyyy"), QStringLiteral("%1...%2")), Qt::white);
        c.SetText(2, Format(QStringLiteral("%.0m/month"), {QVariant::fromValue(Currency(b->GetTotalAvgIncomeNeeded().Round()))}),
                  payout);
        const Currency v = b->GetFundedAtRetire();
        const QString t = Money0(v);
        c.SetNumCylinders(0);
        if (b->GetAccumMonths() >= 1) {
            c.AddCylinder(future, t, (v - deposits).ToDouble() * s);
            c.AddCylinder(current, t, deposits.ToDouble() * s);
            c.SetVertArrow(true);
            c.SetArrowText(i == 0 ? QString() : MonthsToYearsMonthsText(b->GetAccumMonths()));
        } else {
            c.AddCylinder(current, t, deposits.ToDouble() * s);
            c.SetVertArrow(false);
            c.SetArrowText(QString());
        }
    }
    FPaintBox->update();
}

bool TframeRIAOverview::GetReportGraphic(TZARQReportGraphic& aRG)
{
    if (aRG.ChartName().compare(QStringLiteral("imgIncomeAlloc"), Qt::CaseInsensitive) != 0)
        return false;
    DrawFlowChartToGraphic(*FChart, aRG);
    return true;
}

// --- Grid

TAllocData& TAllocDataList::Add(TRetireAllocAct* aAct)
{
    auto row = std::make_unique<TAllocData>();
    row->FAct = aAct;
    row->FAllocNo = Count() + 1;
    FItems.push_back(std::move(row));
    return *FItems.back();
}

namespace RIAGridParts {

enum TValueKind { vkInt, vkText, vkBool, vkTaxType, vkFunding, vkAccumProduct, vkDistProduct, vkPercent, vkDollar };
// When a cell shows its value (else "-").
enum TTextRule { trAlways, trActive, trFixed, trToday, trRetire, trFixedProduct };
// When a cell keeps its editor's look (else the centred, disabled text).
enum TEditorRule { erAlways, erActive, erFixed, erActiveFixedSwitch, erUnlessInactiveToday, erUnlessInactiveRetire };

struct TGridRowDef
{
    const char* Category;
    const char* Caption;
    int Item; // the bucket row's value; -1 for a category row
    TValueKind Kind;
    TTextRule Text;
    TEditorRule Editor;
};

const char* const CData = "Data";
const char* const CAccum = "Accumulation";
const char* const CDist = "Distribution";
const char* const CCalcs = "Calculations";
const char* const CNeeded = "Capital Needed";
const char* const CProvided = "Capital Provided";
const char* const CIncomes = "Incomes Needed";
const char* const CPercent = "Percent of Capital Provided";

const std::vector<TGridRowDef>& GridRows()
{
    static const std::vector<TGridRowDef> rows{
        {CData, CData, -1, vkText, trAlways, erAlways},
        {CData, "Bucket #", 0, vkInt, trAlways, erAlways},
        {CData, "Name", 1, vkText, trAlways, erAlways},
        {CData, "Active", 2, vkBool, trAlways, erAlways},
        {CData, "Tax Type", 3, vkTaxType, trActive, erActive},
        {CAccum, CAccum, -1, vkText, trAlways, erAlways},
        {CAccum, "Funding Occurs", 4, vkFunding, trActive, erActive},
        {CAccum, "Product Type", 5, vkAccumProduct, trActive, erActive},
        {CAccum, "Rate of Return", 6, vkPercent, trActive, erActive},
        {CAccum, "Annual Fee", 7, vkPercent, trActive, erActive},
        {CAccum, "Surrender Fee", 8, vkText, trActive, erActive},
        {CDist, CDist, -1, vkText, trAlways, erAlways},
        {CDist, "Number of Years", 9, vkInt, trActive, erActive},
        {CDist, "Use Fixed Account in Distribution", 10, vkBool, trActive, erActive},
        {CDist, "Fixed Act. Product Type", 11, vkDistProduct, trFixedProduct, erActiveFixedSwitch},
        {CDist, "Fixed Act. Rate of Return", 12, vkPercent, trFixed, erFixed},
        {CDist, "Fixed Act. Annual Fee", 13, vkPercent, trFixed, erFixed},
        {CDist, "Flex Act. Rate of Return", 14, vkPercent, trActive, erActive},
        {CCalcs, CCalcs, -1, vkText, trAlways, erAlways},
        {CCalcs, "Accumulation Years", 15, vkText, trActive, erActive},
        {CCalcs, "Distribution Years", 16, vkText, trActive, erAlways},
        {CCalcs, "Date Range", 17, vkText, trActive, erActive},
        {CCalcs, "Total Shortfall", 18, vkDollar, trActive, erActive},
        {CCalcs, "Avg. Monthly Shortfall", 19, vkDollar, trActive, erActive},
        {CNeeded, CNeeded, -1, vkText, trAlways, erAlways},
        {CNeeded, "Today", 20, vkDollar, trToday, erUnlessInactiveToday},
        {CNeeded, "Retirement", 21, vkDollar, trAlways, erAlways},
        {CNeeded, "Client's Retirement", 22, vkDollar, trRetire, erUnlessInactiveRetire},
        {CNeeded, "Spouse's Retirement", 23, vkDollar, trAlways, erAlways},
        {CProvided, CProvided, -1, vkText, trAlways, erAlways},
        {CProvided, "Today", 24, vkDollar, trToday, erActive},
        {CProvided, "Retirement", 25, vkDollar, trAlways, erAlways},
        {CProvided, "Client's Retirement", 26, vkDollar, trRetire, erUnlessInactiveRetire},
        {CProvided, "Spouse's Retirement", 27, vkDollar, trAlways, erAlways},
        {CIncomes, CIncomes, -1, vkText, trAlways, erAlways},
        {CIncomes, "Fixed Act. Income", 28, vkDollar, trFixed, erFixed},
        {CIncomes, "Avg. Flex Act Income", 29, vkDollar, trActive, erActive},
        {CIncomes, "Total Avg. Income", 30, vkDollar, trFixed, erActive},
        {CPercent, CPercent, -1, vkText, trAlways, erAlways},
        {CPercent, "Fixed Income Capital", 31, vkPercent, trFixed, erFixed},
        {CPercent, "Flex Income Capital", 32, vkPercent, trActive, erActive},
        {CPercent, "Total Capital", 33, vkPercent, trFixed, erFixed},
    };
    return rows;
}

// Item k of a bucket row, in the order of the grid's editor rows.
QVariant ItemValue(const TAllocData& d, int aItem)
{
    switch (aItem) {
    case 0: return d.FAllocNo;
    case 1: return d.FName;
    case 2: return d.FActive;
    case 3: return d.FActTaxType;
    case 4: return d.FAccumFundingOccurs;
    case 5: return d.FAccumProductType;
    case 6: return d.FAccumROR;
    case 7: return d.FAccumAnnualFee;
    case 8: return d.FAccumSurrenderDescrip;
    case 9: return d.FDistNoYears;
    case 10: return d.FDistUseFixedAct;
    case 11: return d.FDistFixedProductType;
    case 12: return d.FDistFixedROR;
    case 13: return d.FDistFixedAnnualFee;
    case 14: return d.FDistFlexROR;
    case 15: return d.FCalcAccumYears;
    case 16: return d.FCalcDistYears;
    case 17: return d.FCalcDateRange;
    case 18: return QVariant::fromValue(d.FCalcTotalShortfall);
    case 19: return QVariant::fromValue(d.FCalcAvgMonthlyShortfall);
    case 20: return QVariant::fromValue(d.FCalcFundsNeededToday);
    case 21: return QVariant::fromValue(d.FCalcFundsNeededRetire);
    case 22: return QVariant::fromValue(d.FCalcFundsNeededClientRetire);
    case 23: return QVariant::fromValue(d.FCalcFundsNeededSpouseRetire);
    case 24: return QVariant::fromValue(d.FCalcFundsProvidedToday);
    case 25: return QVariant::fromValue(d.FCalcFundsProvidedRetire);
    case 26: return QVariant::fromValue(d.FCalcFundsProvidedClientRetire);
    case 27: return QVariant::fromValue(d.FCalcFundsProvidedSpouseRetire);
    case 28: return QVariant::fromValue(d.FCalcFixedIncomeNeeded);
    case 29: return QVariant::fromValue(d.FCalcFlexAvgIncomeNeeded);
    case 30: return QVariant::fromValue(d.FCalcTotalAvgIncomeNeeded);
    case 31: return d.FCalcFixedCapitalPercentProvided;
    case 32: return d.FCalcFlexCapitalPercentProvided;
    case 33: return d.FCalcTotalCapitalPercentProvided;
    default: return {};
    }
}

QString ItemText(const QStringList& aItems, int aValue)
{
    return aValue >= 0 && aValue < aItems.size() ? aItems.at(aValue) : QString();
}

} // namespace RIAGridParts

using namespace RIAGridParts;

class TRetireAllocDataSource : public QAbstractTableModel
{
public:
    explicit TRetireAllocDataSource(const TAllocDataList& aData) : FData(aData) {}

    int rowCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : static_cast<int>(GridRows().size()); }
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : FData.Count() + 1; }

    // The value of item aItem of record aRecord; null outside the list.
    QVariant Value(int aRecord, int aItem) const
    {
        if (aRecord < 0 || aRecord >= FData.Count())
            return {};
        return ItemValue(FData.Items(aRecord), aItem);
    }

    bool Shows(const TGridRowDef& aRow, const TAllocData& d) const
    {
        switch (aRow.Text) {
        case trAlways: return true;
        case trActive: return d.FActive;
        case trFixed: return d.FActive && d.FUsesFixed;
        case trToday: return d.FActive && d.FFundedToday;
        case trRetire: return d.FActive && !d.FFundedToday;
        case trFixedProduct: return d.FActive && d.FDistUseFixedAct;
        }
        return false;
    }

    bool EditorLook(const TGridRowDef& aRow, const TAllocData& d) const
    {
        switch (aRow.Editor) {
        case erAlways: return true;
        case erActive: return d.FActive;
        case erFixed: return d.FActive && d.FUsesFixed;
        case erActiveFixedSwitch: return d.FActive && d.FDistUseFixedAct;
        case erUnlessInactiveToday: return d.FActive || !d.FFundedToday;
        case erUnlessInactiveRetire: return d.FActive || d.FFundedToday;
        }
        return true;
    }

    QString ValueText(const TGridRowDef& aRow, const TAllocData& d) const
    {
        const QVariant v = ItemValue(d, aRow.Item);
        switch (aRow.Kind) {
        case vkInt: return QString::number(v.toInt());
        case vkText: return v.toString();
        case vkBool: return {};
        case vkTaxType: return ItemText({QStringLiteral("Qualified"), QStringLiteral("Non-Qualified")}, v.toInt());
        case vkFunding:
            return ItemText({QStringLiteral("Today"), QStringLiteral("Client's Retirement"), QStringLiteral("Spouse's Retirement")}, v.toInt());
        case vkAccumProduct:
            return ItemText({QStringLiteral("Fixed"), QStringLiteral("Fixed-Indexed"), QStringLiteral("Variable")}, v.toInt());
        case vkDistProduct:
            // The third product is an IRA in a qualified bucket, a CD otherwise.
            return ItemText({QStringLiteral("Fixed"), QStringLiteral("Indexed"),
                             d.FActTaxType == 1 ? QStringLiteral("CD") : QStringLiteral("IRA")},
                            v.toInt());
        case vkPercent: return FormatFloat(QStringLiteral(",0.0000%;(,0.0000%)"), v.toDouble());
        case vkDollar: return FormatFloat(QStringLiteral("$,0;($,0)"), v.value<Currency>().ToDouble());
        }
        return {};
    }

    QVariant data(const QModelIndex& aIndex, int aRole) const override
    {
        if (!aIndex.isValid())
            return {};
        const TGridRowDef& row = GridRows().at(static_cast<std::size_t>(aIndex.row()));
        if (aIndex.column() == 0 || row.Item < 0) {
            if (aIndex.column() > 0)
                return {};
            if (aRole == Qt::DisplayRole)
                return row.Item < 0 ? QString::fromLatin1(row.Category) : QString::fromLatin1(row.Caption);
            if (aRole == Qt::FontRole && row.Item < 0) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        const int record = aIndex.column() - 1;
        if (record >= FData.Count())
            return {};
        const TAllocData& d = FData.Items(record);
        const bool shows = Shows(row, d);
        const bool look = EditorLook(row, d);
        switch (aRole) {
        case Qt::DisplayRole:
            if (!shows)
                return QStringLiteral("-");
            return row.Kind == vkBool && look ? QVariant() : QVariant(ValueText(row, d));
        case Qt::CheckStateRole:
            if (row.Kind == vkBool && shows && look)
                return ItemValue(d, row.Item).toBool() ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            if (!look || !shows)
                return int(Qt::AlignCenter);
            return row.Kind == vkText || row.Kind == vkTaxType || row.Kind == vkFunding || row.Kind == vkAccumProduct
                           || row.Kind == vkDistProduct
                       ? int(Qt::AlignLeft | Qt::AlignVCenter)
                       : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (!look)
                return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
            return {};
        case Qt::UserRole:
            return !look;
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& aIndex) const override
    {
        return aIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TAllocDataList& FData;
};

TframeRIABaseFrameClass TframeRIACalcsGrid::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsGrid"), QStringLiteral("Grid"), 20, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsGrid(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsGrid::TframeRIACalcsGrid(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FDS(std::make_unique<TRetireAllocDataSource>(FData))
{
    auto* l = new QVBoxLayout(this);
    FSettingsPanel = new QWidget(this);
    FSettingsPanel->setObjectName(QStringLiteral("lctrlData"));
    auto* panel = new QHBoxLayout(FSettingsPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    auto setting = [this](QFormLayout* aForm, const QString& aCaption, int aWidth) {
        auto* caption = new QLabel(aCaption, FSettingsPanel);
        if (aWidth > 0)
            caption->setMinimumWidth(aWidth);
        auto* value = new QLabel(QStringLiteral("-"), FSettingsPanel);
        aForm->addRow(caption, value);
        FSettings.emplace_back(aCaption, value);
    };
    for (const char* c : {"Retirement Years Method", "Account Tax Types", "Allow Fixed Accounts in Distribution"})
        setting(left, QLatin1String(c), 130);
    panel->addLayout(left);
    auto* rates = new QGroupBox(QStringLiteral("Rates of Return Method for Flexible Accounts"), FSettingsPanel);
    auto* rf = new QFormLayout(rates);
    setting(rf, QStringLiteral("Method"), 0);
    setting(rf, QStringLiteral("Rate of Return"), 0);
    panel->addWidget(rates);
    panel->addStretch(1);
    l->addWidget(FSettingsPanel);

    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("vgrdAllocs"));
    FGrid->setModel(FDS.get());
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setShowGrid(false);
    FGrid->setWordWrap(true);
    FGrid->horizontalHeader()->setVisible(false);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FGrid->setStyleSheet(QStringLiteral("QTableView::item { border-bottom: 1px solid palette(mid); }"));
    l->addWidget(FGrid, 1);
}

TframeRIACalcsGrid::~TframeRIACalcsGrid() = default;

void TframeRIACalcsGrid::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    const TIncomeAllocSetup& setup = FAllocs.Setup();
    auto put = [this](const char* aCaption, const QString& aText) {
        for (auto& [caption, label] : FSettings)
            if (caption == QLatin1String(aCaption))
                label->setText(aText);
    };
    // Any stored method other than calendar years lays the years out in twelve-month periods.
    put("Retirement Years Method", setup.YearsMethod() == 2 ? QStringLiteral("Calendar Years") : QStringLiteral("12 Month Periods"));
    const QStringList taxTypes{QStringLiteral("All Qualified"), QStringLiteral("All Non-Qualified"), QStringLiteral("Mixed")};
    put("Account Tax Types", ItemText(taxTypes, static_cast<int>(setup.ActTaxTypeConfig())));
    put("Allow Fixed Accounts in Distribution", setup.DistAllowFixedAct() ? QStringLiteral("Yes") : QStringLiteral("No"));
    const bool customize = setup.FlexActRORMethod() == rafarmDiffs;
    put("Method", customize ? QStringLiteral("Customize Each") : QStringLiteral("Same for All"));
    put("Rate of Return", customize ? QStringLiteral("-") : TrimmedPercent(setup.FlexActROR(), 4));

    const int funding = setup.FundingOccurs();
    const bool today = funding == 1 || funding == 3;
    const bool retire = funding == 2 || funding == 3;
    const bool fixed = setup.DistAllowFixedAct() && FAllocs.UsesFixedIncomeAct();
    const bool spouse = FRetireCalcs.HasSpouse();
    const bool same = !setup.RetireDatesDiffer();
    const bool mixed = setup.ActTaxTypeConfig() == racattMixed;

    FData.Clear();
    for (int i = 0; i < FAllocs.Count(); ++i) {
        TRetireAllocAct& b = *FAllocs.Bucket(i);
        TAllocData& d = FData.Add(&b);
        d.FName = b.Name();
        d.FActive = b.Active();
        d.FActTaxType = mixed ? (b.AllocType() == 1 ? 1 : 0) : (setup.ActTaxTypeConfig() == racattNonQual ? 1 : 0);
        d.FAccumFundingOccurs = static_cast<int>(b.Accum().GetFundingOccurs());
        d.FAccumProductType = static_cast<int>(b.Accum().ProductType());
        d.FAccumROR = b.Accum().ROR();
        d.FAccumAnnualFee = b.Accum().AnnualFee();
        d.FAccumSurrenderDescrip = b.Accum().SurrenderFee().GetDescrip();
        d.FDistNoYears = b.Dist().NumYears();
        d.FDistUseFixedAct = b.Dist().UseFixedAct();
        d.FDistFixedProductType = static_cast<int>(b.Dist().ProductType());
        d.FDistFixedROR = b.Dist().FixedActROR();
        d.FDistFixedAnnualFee = b.Dist().AnnualFee();
        d.FDistFlexROR = b.Dist().FlexActROR();
        d.FUsesFixed = b.Dist().GetCalcUsesFixedIncomeAct();
        d.FFundedToday = b.Accum().GetCalcFundingOccurs() == raaafoToday;
        const int accumMonths = b.GetAccumMonths();
        d.FCalcAccumYears = MonthsToYearsMonthsText2(std::max(accumMonths, 0));
        d.FCalcDistYears = MonthsToYearsMonthsText2(AllocPayingMonths(b));
        d.FCalcDateRange = AllocDistDateRange(b, QStringLiteral("MMM yyyy"), QStringLiteral("%1\u2014%2"));
        d.FCalcTotalShortfall = b.GetTotalShortfall();
        d.FCalcAvgMonthlyShortfall = b.GetAvgMonthlyShortfall();
        if (today)
            d.FCalcFundsNeededToday = b.GetFundsNeededToday();
        if (retire)
            d.FCalcFundsNeededRetire = b.GetFundsNeededClientRetire();
        d.FCalcFundsNeededClientRetire = b.GetFundsNeededClientRetire();
        if (spouse)
            d.FCalcFundsNeededSpouseRetire = b.GetFundsNeededSpouseRetire();
        if (today)
            d.FCalcFundsProvidedToday = b.GetTodayDeposits();
        if (retire) {
            d.FCalcFundsProvidedRetire = b.GetAtRetireDeposits();
            // What each person's retirement paid in, beside what it needed.
            d.FCalcFundsProvidedClientRetire = b.GetRetireDeposits(csClient);
            if (spouse)
                d.FCalcFundsProvidedSpouseRetire = b.GetRetireDeposits(csSpouse);
        }
        const bool bucketFixed = fixed && d.FUsesFixed;
        if (bucketFixed)
            d.FCalcFixedIncomeNeeded = b.GetFixedIncomeNeeded();
        d.FCalcFlexAvgIncomeNeeded = b.GetFlexAvgIncomeNeeded();
        if (bucketFixed) {
            d.FCalcTotalAvgIncomeNeeded = b.GetTotalAvgIncomeNeeded();
            d.FCalcFixedCapitalPercentProvided = b.GetFixedPctFunded();
            d.FCalcTotalCapitalPercentProvided = b.GetTotalPctFunded();
        }
        d.FCalcFlexCapitalPercentProvided = b.GetFlexPctFunded();
    }
    FGrid->clearSpans();
    FDS->Reset();

    const std::vector<TGridRowDef>& rows = GridRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TGridRowDef& row = rows[r];
        const QString cat = QLatin1String(row.Category);
        const QString cap = QLatin1String(row.Caption);
        bool shown = true;
        if (row.Item < 0)
            shown = (cat != QLatin1String(CNeeded) && cat != QLatin1String(CProvided)) || today || retire;
        else if (cap == QLatin1String("Tax Type"))
            shown = mixed;
        else if (cap == QLatin1String("Funding Occurs"))
            shown = funding == 3;
        else if (row.Item >= 10 && row.Item <= 13)
            shown = fixed;
        else if (cap == QLatin1String("Flex Act. Rate of Return"))
            shown = customize;
        else if (cat == QLatin1String(CNeeded) || cat == QLatin1String(CProvided)) {
            if (cap == QLatin1String("Today"))
                shown = today;
            else if (cap == QLatin1String("Retirement"))
                shown = retire && (!spouse || same);
            else
                shown = retire && spouse && !same;
        } else if (row.Item == 28 || row.Item == 30 || row.Item == 31 || row.Item == 33)
            shown = fixed;
        FGrid->setRowHidden(static_cast<int>(r), !shown);
        if (row.Item < 0 && FData.Count() > 0)
            FGrid->setSpan(static_cast<int>(r), 0, 1, FData.Count() + 1);
    }
    FGrid->setColumnWidth(0, 224);
    for (int c = 1; c <= FData.Count(); ++c)
        FGrid->setColumnWidth(c, 114);
    FGrid->resizeRowsToContents();
}

int TframeRIACalcsGrid::RowOf(const QString& aCategory, const QString& aCaption) const
{
    const std::vector<TGridRowDef>& rows = GridRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (aCategory == QLatin1String(rows[r].Category) && aCaption == QLatin1String(rows[r].Caption) && rows[r].Item >= 0)
            return static_cast<int>(r);
    return -1;
}

QString TframeRIACalcsGrid::Setting(const QString& aCaption) const
{
    for (const auto& [caption, label] : FSettings)
        if (caption == aCaption)
            return label->text();
    return {};
}

bool TframeRIACalcsGrid::RowShown(const QString& aCategory, const QString& aCaption) const
{
    const int r = RowOf(aCategory, aCaption);
    return r >= 0 && !FGrid->isRowHidden(r);
}

QString TframeRIACalcsGrid::Cell(const QString& aCategory, const QString& aCaption, int aBucket) const
{
    if (!RowShown(aCategory, aCaption))
        return {};
    return FDS->data(FDS->index(RowOf(aCategory, aCaption), aBucket + 1), Qt::DisplayRole).toString();
}

bool TframeRIACalcsGrid::CellDisabled(const QString& aCategory, const QString& aCaption, int aBucket) const
{
    const int r = RowOf(aCategory, aCaption);
    return r >= 0 && FDS->data(FDS->index(r, aBucket + 1), Qt::UserRole).toBool();
}

Qt::CheckState TframeRIACalcsGrid::CellCheck(const QString& aCategory, const QString& aCaption, int aBucket) const
{
    const int r = RowOf(aCategory, aCaption);
    const QVariant v = r >= 0 ? FDS->data(FDS->index(r, aBucket + 1), Qt::CheckStateRole) : QVariant();
    return v.isValid() ? static_cast<Qt::CheckState>(v.toInt()) : Qt::PartiallyChecked;
}

// --- Account Cash Flow

TframeRIABaseFrameClass TframeRIACalcsCashFlow::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsCashFlow"), QStringLiteral("Account Cash Flow"), 30,
                                         false, [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsCashFlow(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsCashFlow::TframeRIACalcsCashFlow(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs)
{
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Bucket"), this));
    FAllocations = new QComboBox(this);
    FAllocations->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    top->addWidget(FAllocations);
    top->addSpacing(16);
    FValuesLabel = new QLabel(QStringLiteral("Values:"), this);
    top->addWidget(FValuesLabel);
    FAnnually = new QRadioButton(QStringLiteral("Annual"), this);
    FMonthly = new QRadioButton(QStringLiteral("Monthly"), this);
    FAnnually->setChecked(true);
    top->addWidget(FAnnually);
    top->addWidget(FMonthly);
    top->addStretch(1);
    l->addLayout(top);

    FTabs = new QTabWidget(this);
    FAccum = new QStandardItemModel(0, 4, this);
    FAccum->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"),
                                       QStringLiteral("Balance")});
    FAccumGrid = new TBandedGridView(FTabs);
    FAccumGrid->SetModel(FAccum);
    FDist = new QStandardItemModel(0, 8, this);
    FDist->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"),
                                      QStringLiteral("Income"), QStringLiteral("Balance"), QStringLiteral("Interest Earned"),
                                      QStringLiteral("Income"), QStringLiteral("Balance")});
    FDistGrid = new TBandedGridView(FTabs);
    FDistGrid->SetModel(FDist);
    const int first = FDistGrid->AddBand(QString());
    FFixedBand = FDistGrid->AddBand(QStringLiteral("Fixed Account"));
    FFlexBand = FDistGrid->AddBand(QStringLiteral("Flex Account"));
    const int bands[8] = {first, first, FFixedBand, FFixedBand, FFixedBand, FFlexBand, FFlexBand, FFlexBand};
    for (int c = 0; c < 8; ++c)
        FDistGrid->SetColumnBand(c, bands[c]);
    // The flexible part shows its balance first.
    FDistGrid->SetColumnPosition(dcFlexBalance, 0);
    FTabs->addTab(FAccumGrid, QStringLiteral("Accumulation"));
    FTabs->addTab(FDistGrid, QStringLiteral("Distribution"));
    l->addWidget(FTabs, 1);
    connect(FAllocations, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            Fill();
    });
    for (QRadioButton* b : {FAnnually, FMonthly})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (FLoading == 0)
                UpdateCalcs(rcsFullCalc);
        });
}

int TframeRIACalcsCashFlow::ActiveAllocID() const
{
    return FAllocations->currentIndex() < 0 ? -1 : FAllocations->currentData().toInt();
}

void TframeRIACalcsCashFlow::SetActiveAllocID(int aID)
{
    // Kept for the list's next filling when the bucket is not listed yet.
    const int i = FAllocations->findData(aID);
    FWantedID = i >= 0 ? -1 : aID;
    if (i >= 0)
        FAllocations->setCurrentIndex(i);
}

void TframeRIACalcsCashFlow::UpdateCalcs(TAllocCalcState)
{
    ++FLoading;
    const int oldIndex = FAllocations->currentIndex();
    const int wanted = FWantedID;
    FWantedID = -1;
    FAllocations->clear();
    for (int i = 0; i < FAllocs.Count(); ++i)
        FAllocations->addItem(FAllocs.Bucket(i)->Name(), FAllocs.Bucket(i)->ActID());
    const int n = FAllocations->count();
    int at = wanted >= 0 ? FAllocations->findData(wanted) : -1;
    if (at < 0 && n > 0)
        at = oldIndex < 0 ? 0 : std::min(oldIndex, n - 1);
    FAllocations->setCurrentIndex(at);
    --FLoading;
    const bool any = n > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{FAllocations, FValuesLabel, FAnnually, FMonthly, FTabs})
        w->setEnabled(any);
    Fill();
}

TRetireAllocAct* TframeRIACalcsCashFlow::SelectedBucket() const
{
    const int id = ActiveAllocID();
    for (int i = 0; i < FAllocs.Count(); ++i)
        if (FAllocs.Bucket(i)->ActID() == id)
            return FAllocs.Bucket(i);
    return nullptr;
}

void TframeRIACalcsCashFlow::Fill()
{
    FAccum->setRowCount(0);
    FDist->setRowCount(0);
    TRetireAllocAct* bucket = SelectedBucket();
    FDistGrid->SetBandVisible(FFixedBand, bucket && bucket->Dist().GetCalcUsesFixedIncomeAct());
    if (bucket) {
        const bool monthly = FMonthly->isChecked();
        // Reading a figure first brings the bucket's rows up to date.
        (void)bucket->GetFundedAtRetire();
        const QString dateFormat = QStringLiteral("MMM-yyyy");
        auto money = [](Currency aValue) -> QStandardItem* { return new TMoneyItem(aValue); };
        auto plain = [](const QString& aText) { return TextItem(aText, Qt::AlignCenter); };
        TPreRetireValues& pre = bucket->PreRetireValues();
        const TPreRetireBalances& rows = monthly ? pre.ItemizedValues() : pre.AnnualValues();
        for (int i = 0; i < rows.Count(); ++i) {
            const TPreRetireBalance& r = rows.Items(i);
            FAccum->appendRow({plain(QString::number(i + 1)), plain(MonthYear(r.Date(), dateFormat)), money(r.Interest),
                               money(r.Balance)});
        }
        // The flexible part's ledger and the fixed part's rows beside it,
        // both condensed into years when annual.
        TActRetireMonths annual;
        TActRetireMonths fixedAnnual;
        const TActRetireMonths& ledger = bucket->MonthlyValues();
        const TActRetireMonths& fixedLedger = bucket->FixedMonthlyValues();
        if (!monthly) {
            ledger.AnnualizeValues(annual);
            fixedLedger.AnnualizeValues(fixedAnnual);
        }
        const TActRetireMonths& months = monthly ? ledger : annual;
        const TActRetireMonths& fixedMonths = monthly ? fixedLedger : fixedAnnual;
        for (int i = 0; i < months.Count(); ++i) {
            const TActRetireMonth& m = months.Items(i);
            const int f = fixedMonths.IndexOfDate(m.Date());
            const TActRetireMonth* fixed = f >= 0 ? &fixedMonths.Items(f) : nullptr;
            const auto fixedMoney = [&](Currency aValue) { return fixed ? money(aValue) : plain(QString()); };
            FDist->appendRow({plain(QString::number(i + 1)), plain(MonthYear(m.Date(), dateFormat)),
                              fixedMoney(fixed ? fixed->Interest() : Currency()), money(m.Dist(rartRequired)),
                              fixedMoney(fixed ? fixed->Balance() : Currency()), money(m.Interest()),
                              money(m.DistsExcept(TRetireRequestTypes{rartRequired})), money(m.Balance())});
        }
    }
    FAccumGrid->Refresh();
    FDistGrid->Refresh();
}

// --- Funding

TframeRIABaseFrameClass TframeRIACalcFundingActs::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcFundingActs"), QStringLiteral("Funding"), 40, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcFundingActs(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcFundingActs::TframeRIACalcFundingActs(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs)
{
    auto* l = new QVBoxLayout(this);
    FRows = new QStandardItemModel(0, 5, this);
    FRows->setHorizontalHeaderLabels({QStringLiteral("Withdrawn From"), QStringLiteral("Requested Amount"), QStringLiteral("Amount"),
                                      QStringLiteral("Deposited To"), QStringLiteral("Occurs")});
    FGrid = new TZARQGridView(this);
    FGrid->SetModel(FRows);
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->SetSumColumns({fcAmount});
    FGrid->GroupModel().SetSumFormatter([](int, double aSum) { return GroupSumText(aSum); });
    FGrid->View()->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid->View()->header(), &QWidget::customContextMenuRequested, this, &TframeRIACalcFundingActs::ShowHeaderMenu);
    l->addWidget(FGrid, 1);
    FFooter = new QLabel(this);
    FFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FFooter->setFrameShape(QFrame::StyledPanel);
    l->addWidget(FFooter);
}

TframeRIACalcFundingActs::~TframeRIACalcFundingActs() = default;

QString TframeRIACalcFundingActs::GroupSumText(double aSum)
{
    const QString text = Money0(Currency(std::fabs(aSum)));
    return aSum < 0 ? QStringLiteral("(%1)").arg(text) : text;
}

QString TframeRIACalcFundingActs::FooterText() const
{
    return FFooter->text();
}

void TframeRIACalcFundingActs::ShowHeaderMenu(const QPoint& aPos)
{
    const int column = FGrid->View()->header()->logicalIndexAt(aPos);
    QMenu menu(this);
    QAction* group = menu.addAction(QStringLiteral("Group By This Column"));
    group->setEnabled(column >= 0 && !FGrid->GroupColumns().contains(column));
    QAction* clear = menu.addAction(QStringLiteral("Clear Grouping"));
    clear->setEnabled(!FGrid->GroupColumns().isEmpty());
    QAction* chosen = menu.exec(FGrid->View()->header()->mapToGlobal(aPos));
    if (chosen == group)
        FGrid->GroupByColumn(column);
    else if (chosen == clear)
        FGrid->ClearGrouping();
    if (chosen)
        FGrid->ExpandAll();
}

void TframeRIACalcFundingActs::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    FRows->setRowCount(0);
    const bool hasSpouse = FRetireCalcs.HasSpouse();
    Currency total;
    ForEachBucketTransfer(FAllocs, [&](ITxWithdrawalAct& aSource, const TTxWithdrawal& aTx, TRetireAccount* aFunded) {
        FRows->appendRow({TextItem(aSource.GetActName(hasSpouse)), TextItem(aTx.GetMethodText()), new TMoneyItem(aTx.Amount),
                          TextItem(aFunded ? aFunded->ActName(hasSpouse) : QString()),
                          TextItem(aTx.Timing == ttToday ? QStringLiteral("Today") : QStringLiteral("Owner's Retirement"))});
        total += aTx.Amount;
    });
    FFooter->setText(Money0(total));
    for (int c = 0; c < FRows->columnCount(); ++c)
        FGrid->View()->resizeColumnToContents(c);
}

// --- the month-by-month debug page

TframeRIABaseFrameClass TframeRIACalcsRetireMonthlyValuesGrid::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsRetireMonthlyValuesGrid"),
                                         QStringLiteral("Debug: Retire Monthly Values"), 100, true,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsRetireMonthlyValuesGrid(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsRetireMonthlyValuesGrid::TframeRIACalcsRetireMonthlyValuesGrid(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FframeMonthlyValues(new TframeRetireGridMonthlyValues(this, aCalcs))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FframeMonthlyValues);
}

void TframeRIACalcsRetireMonthlyValuesGrid::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState == rcsFullCalc)
        FframeMonthlyValues->UpdateDisplay();
}
