#include "calculators/college/CFCalcGrid.h"

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/CollegePrintItems.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "platform/report/ReportDates.h"
#include "ui/framework/BandedGridView.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

enum { cfcDate, cfcExpense, cfcCurrentDeposit, cfcCurrentBalance, cfcProposedDeposit, cfcProposedBalance,
       cfcWaitDeposit, cfcWaitBalance, cfcCount };

const char* const ColumnCaptions[] = {"Date", "College Expense", "Deposit", "Balance", "Deposit", "Balance",
                                      "Deposit", "Funding"};

} // namespace

TCollegeCashFlowDataSource::TCollegeCashFlowDataSource(const TCollegeFundingCalc& aCalcs, QObject* aParent)
    : QAbstractTableModel(aParent), FCalcs(aCalcs)
{
}

void TCollegeCashFlowDataSource::SetValueType(TCollegeGridDataType aType)
{
    if (aType == FValueType)
        return;
    FValueType = aType;
    Refresh();
}

int TCollegeCashFlowDataSource::GetRecordCount() const
{
    return (FValueType == ccftAnnual ? FCalcs.AnnualCashFlow() : FCalcs.MonthlyCashFlow()).Count();
}

QVariant TCollegeCashFlowDataSource::GetValue(int aRecord, int aColumn) const
{
    const TCollegeCashFlows& rows = FValueType == ccftAnnual ? FCalcs.AnnualCashFlow() : FCalcs.MonthlyCashFlow();
    if (aRecord < 0 || aRecord >= rows.Count() || aColumn < 0 || aColumn >= cfcCount)
        return {};
    const TCollegeCashFlow& r = rows[aRecord];
    switch (aColumn) {
    case cfcDate:
        return FValueType == ccftAnnual ? QString::number(r.Year)
                                        : ReportDateText(r.Date);
    case cfcExpense: return r.Expense.ToDouble();
    case cfcCurrentDeposit: return r.CurrentDeposit.ToDouble();
    case cfcCurrentBalance: return r.CurrentBalance.ToDouble();
    case cfcProposedDeposit: return r.ProposedDeposit.ToDouble();
    case cfcProposedBalance: return r.ProposedBalance.ToDouble();
    case cfcWaitDeposit: return r.WaitDeposit.ToDouble();
    default: return r.WaitBalance.ToDouble();
    }
}

void TCollegeCashFlowDataSource::Refresh()
{
    beginResetModel();
    endResetModel();
}

int TCollegeCashFlowDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : GetRecordCount();
}

int TCollegeCashFlowDataSource::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : cfcCount; }

QVariant TCollegeCashFlowDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    const QVariant v = GetValue(aIndex.row(), aIndex.column());
    if (aRole == Qt::EditRole)
        return v;
    if (aRole == Qt::TextAlignmentRole && aIndex.column() > cfcDate)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    if (aIndex.column() == cfcDate)
        return v;
    // Whole dollars, losses in parentheses, 0 shown as 0.
    const double d = v.toDouble();
    const QString text = Format(QStringLiteral("%.0n"), {std::abs(d)});
    return d < 0 ? QStringLiteral("(%1)").arg(text) : text;
}

QVariant TCollegeCashFlowDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= cfcCount)
        return {};
    if (aSection == cfcDate)
        return CollegeGridDataCaption(FValueType);
    return QString::fromLatin1(ColumnCaptions[aSection]);
}

const TframeCollegeFundingCalcClass& TframeCollegeGrid::Class()
{
    static const TframeCollegeFundingCalcClass c{
        QStringLiteral("Grid"), 30, false,
        [](QWidget* aOwner, const TCollegeFundingCalc& aCalcs) -> TframeBaseCollegeFundingCalc* {
            return new TframeCollegeGrid(aOwner, aCalcs);
        }};
    return c;
}

TframeCollegeGrid::TframeCollegeGrid(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)
    : TframeBaseCollegeFundingCalc(aOwner, aCalcs)
{
    setObjectName(QStringLiteral("TframeCollegeGrid"));
    FDataSource = new TCollegeCashFlowDataSource(aCalcs, this);
    auto* v = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    rbMonthly = new QRadioButton(QStringLiteral("Monthly Values"), this);
    rbMonthly->setObjectName(QStringLiteral("rbMonthly"));
    rbAnnual = new QRadioButton(QStringLiteral("Annual Values"), this);
    rbAnnual->setObjectName(QStringLiteral("rbAnnual"));
    btnExport = new QPushButton(QStringLiteral("Export Data"), this);
    btnExport->setObjectName(QStringLiteral("btnExportData"));
    head->addWidget(rbMonthly);
    head->addWidget(rbAnnual);
    head->addStretch(1);
    head->addWidget(btnExport);
    v->addLayout(head);
    grdCashFlow = new TBandedGridView(this);
    grdCashFlow->setObjectName(QStringLiteral("grdCashFlow"));
    grdCashFlow->SetModel(FDataSource);
    const int general = grdCashFlow->AddBand(QString());
    const int current = grdCashFlow->AddBand(QStringLiteral("Current Scenario"));
    const int proposed = grdCashFlow->AddBand(QStringLiteral("Plan A - Proposed Scenario"));
    const int wait = grdCashFlow->AddBand(QStringLiteral("Plan B - Wait 12 Months"));
    const int bands[] = {general, general, current, current, proposed, proposed, wait, wait};
    for (int c = 0; c < cfcCount; ++c)
        grdCashFlow->SetColumnBand(c, bands[c]);
    grdCashFlow->SetBandVisible(wait, false);
    v->addWidget(grdCashFlow, 1);
    for (QRadioButton* b : {rbMonthly, rbAnnual})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && !FLoading)
                UpdateControls();
        });
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportData(); });
}

TframeCollegeGrid::~TframeCollegeGrid()
{
    // The next window opens on the same kind of rows.
    FCollegeSetup.GridData = GridData();
}

void TframeCollegeGrid::InitControls()
{
    ++FLoading;
    rbMonthly->setChecked(true);
    if (FCollegeSetup.GridData == ccftAnnual)
        rbAnnual->setChecked(true);
    FDataSource->SetValueType(GridData());
    --FLoading;
}

TCollegeGridDataType TframeCollegeGrid::GridData() const { return rbAnnual->isChecked() ? ccftAnnual : ccftMonthly; }

void TframeCollegeGrid::UpdateControls()
{
    FDataSource->SetValueType(GridData());
    FDataSource->Refresh();
    grdCashFlow->Refresh();
}

void TframeCollegeGrid::PreparePrint(TCollegeFundingReport& aReport) { aReport.SetGridData(GridData()); }

TframeCollegeGrid::TFileNameHook& TframeCollegeGrid::FileNameHook()
{
    static TFileNameHook hook = [](QWidget* aParent, const QString& aTitle) {
        return QFileDialog::getSaveFileName(aParent, aTitle, QString(),
                                            QStringLiteral("Excel Workbook (*.xlsx);;Comma Separated (*.csv);;Web Page (*.html)"));
    };
    return hook;
}

bool TframeCollegeGrid::ExportData()
{
    const QString title = QStringLiteral("Save College Data");
    const QString name = FileNameHook()(this, title);
    if (name.isEmpty())
        return false;
    try {
        grdCashFlow->ExportToFile(name, title);
    } catch (const Exception& e) {
        QMessageBox::warning(this, title, e.Message());
        return false;
    }
    return true;
}
