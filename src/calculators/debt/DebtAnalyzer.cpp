#include "calculators/debt/DebtAnalyzer.h"

#include "calculators/debt/LoanMinimizerConfig.h"
#include "calculators/debt/SetupDebtMinimizer.h"

#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

QString WholeDollars(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

QString MonthYearOrNA(TDateTime aDate)
{
    if (aDate <= 0)
        return QStringLiteral("N/A");
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"));
}

// The debt kinds as a drop-down list in the grid.
class TDebtTypeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(aParent);
        for (int i = 0; i < DebtAccountTypeCount; ++i)
            combo->addItem(DebtAccountTypeName(TDebtAccountType(i)), i);
        combo->setMaxVisibleItems(9);
        return combo;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        auto* combo = static_cast<QComboBox*>(aEditor);
        combo->setCurrentIndex(combo->findData(aIndex.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        aModel->setData(aIndex, static_cast<QComboBox*>(aEditor)->currentData(), Qt::EditRole);
    }
};

const char* const DebtFields[] = {"ACTTYPE_ID", "BALANCE", "PAYMENT", "APR"};

} // namespace

TDebtGridModel::TDebtGridModel(TdmDebtMinimizer& aData, QObject* aParent) : QAbstractTableModel(aParent), FData(aData) {}

void TDebtGridModel::ReadRows()
{
    FRows.clear();
    TFBDataSet& ds = FData.Accounts();
    if (!ds.Active())
        return;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TRow r;
        r.Type = ds.FieldByName(QStringLiteral("ACTTYPE_ID")).AsInteger();
        r.Balance = ds.FieldByName(QStringLiteral("BALANCE")).AsFloat();
        r.Payment = ds.FieldByName(QStringLiteral("PAYMENT")).AsFloat();
        r.APR = ds.FieldByName(QStringLiteral("APR")).AsFloat();
        r.Calc = FData.CalcRow(r.Type, r.Balance, r.APR, r.Payment);
        FRows.push_back(r);
    }
}

void TDebtGridModel::Refresh()
{
    beginResetModel();
    ReadRows();
    endResetModel();
}

void TDebtGridModel::AddDebt()
{
    TFBDataSet& ds = FData.Accounts();
    ds.Append();
    ds.Post();
    Refresh();
    emit DebtsChanged();
}

void TDebtGridModel::DeleteDebt(int aRow)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    TFBDataSet& ds = FData.Accounts();
    ds.SetRecNo(aRow + 1);
    ds.Delete();
    Refresh();
    emit DebtsChanged();
}

bool TDebtGridModel::AllRowsPayOff() const
{
    return !FRows.empty() && std::all_of(FRows.begin(), FRows.end(), [](const TRow& r) { return r.Calc.DataOkay; });
}

int TDebtGridModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TDebtGridModel::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

QVariant TDebtGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"Type of Account", "Current Balance", "Monthly Payment",
                                           "APR",             "# of Monthly Payments Left", "Interest Paid"};
    return aSection >= 0 && aSection < colCount ? QString::fromLatin1(captions[aSection]) : QVariant();
}

QVariant TDebtGridModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const TRow& r = FRows[static_cast<std::size_t>(aIndex.row())];
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == colType ? QVariant() : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const bool edit = aRole == Qt::EditRole;
    if (aRole != Qt::DisplayRole && !edit)
        return {};
    switch (aIndex.column()) {
    case colType:
        return edit ? QVariant(r.Type) : QVariant(DebtAccountTypeName(TDebtAccountType(
                                             r.Type >= 0 && r.Type < DebtAccountTypeCount ? r.Type : datOther)));
    case colBalance: return edit ? QVariant(r.Balance) : QVariant(WholeDollars(r.Balance));
    case colPayment: return edit ? QVariant(r.Payment) : QVariant(Format(QStringLiteral("%m"), {r.Payment}));
    case colAPR: return edit ? QVariant(r.APR) : QVariant(FormatFloat(QStringLiteral(",0.0000%"), r.APR));
    case colNumPeriods: return r.Calc.NumPeriods;
    case colInterestPaid: return WholeDollars(r.Calc.InterestPaid);
    default: return {};
    }
}

Qt::ItemFlags TDebtGridModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (aIndex.isValid() && aIndex.column() <= colAPR)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDebtGridModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable) || aIndex.row() >= rowCount())
        return false;
    bool ok = false;
    double value = aValue.toString().remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char('%'))
                       .toDouble(&ok);
    if (!ok)
        return false;
    if (aIndex.column() == colAPR)
        value = std::clamp(value, 0.0, 30.0);
    if (aIndex.column() == colType && (value < 0 || value >= DebtAccountTypeCount))
        return false;
    TFBDataSet& ds = FData.Accounts();
    ds.SetRecNo(aIndex.row() + 1);
    TFBField& field = ds.FieldByName(QLatin1String(DebtFields[aIndex.column()]));
    if (aIndex.column() == colType)
        SetFieldInteger(field, static_cast<int>(value));
    else
        SetFieldFloat(field, value);
    PostIfEditing(ds);
    const int row = aIndex.row();
    Refresh();
    emit dataChanged(index(row, 0), index(row, colCount - 1));
    emit DebtsChanged();
    return true;
}

TfrmDebtMinimizer::TfrmDebtMinimizer(QWidget* aOwner, TDBAccess* aDB, std::function<int()> aClientID)
    : TCalculateForm(&ClassInfo(), aOwner), FDebtMinimizer(LoanConfig().QualifiedPlanName(), 5, 180),
      FClientID(std::move(aClientID)), FPlanName(FDebtMinimizer.AccountType())
{
    setObjectName(QStringLiteral("TfrmDebtMinimizer"));
    setWindowTitle(ClassInfo().Name);
    if (!FClientID)
        FClientID = [] { return dmMaster().ClientID(); };
    FData = std::make_unique<TdmDebtMinimizer>(aDB ? *aDB : DBAccess(), FDebtMinimizer);
    BuildControls();
    ApplyPlanName();
    LoanConfig().OnAccountTypeChanged = [this] { SetPlanName(LoanConfig().QualifiedPlanName()); };
    FLoading = 0;
}

TfrmDebtMinimizer::~TfrmDebtMinimizer() { LoanConfig().OnAccountTypeChanged = nullptr; }

TLoanMinimizerConfig& TfrmDebtMinimizer::LoanConfig()
{
    RegisterLoanMinimizerConfig();
    return Config().Get<TLoanMinimizerConfig>();
}

const TCalculateFormClassInfo& TfrmDebtMinimizer::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmDebtMinimizer");
        c.Name = QStringLiteral("Debt Analyzer");
        c.ShortName = QStringLiteral("Debt Analyzer");
        c.KeyTip = QStringLiteral("DA");
        c.Description = QStringLiteral("Illustrate paying off high-interest credit card debt with a loan from a "
                                       "qualified plan.");
        c.ResourceName = QStringLiteral("DEBTMIN");
        c.HelpText = QStringLiteral(
            "On the Data tab, fill in the plan account the client would borrow from and its loan terms, then list "
            "the outstanding debts with \"Add Debt\": each with its balance, monthly payment and rate.\n\nThe "
            "Calculations tab compares the current scenario with paying the debts off through loans from the plan: "
            "the time to pay them off, the interest paid and the account balance, with the actions to be taken. "
            "\"Graphical Comparison\" draws the total debt and the balances of both. Print from the ribbon.");
        c.CalculatorOrder = 1900;
        c.CalcType = tctDebtMin;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmDebtMinimizer(aOwner); };
        return c;
    }();
    return info;
}

void RegisterDebtAnalyzer()
{
    // Bars stepping down: debts paid off.
    RegisterDrawnIcon(QStringLiteral("DEBTMIN"), QColor(0xB0, 0x3A, 0x2E), [](QPainter& p, const QRectF& a) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal w = a.width() / 4;
        for (int i = 0; i < 4; ++i) {
            const qreal h = a.height() * (1.0 - i * 0.25);
            p.drawRect(QRectF(a.left() + i * w + w * 0.12, a.bottom() - h, w * 0.76, h));
        }
    });
    RegisterLoanMinimizerConfig();
    TCalculateFormClassList& list = CalcFormClassList();
    if (list.IndexOf(&TfrmDebtMinimizer::ClassInfo()) >= 0)
        return;
    list.Add(&TfrmDebtMinimizer::ClassInfo());
    RegisterSetupForm<TTSetupDebtMinimizer>();
}

void TfrmDebtMinimizer::BuildControls()
{
    auto* root = new QVBoxLayout(Body());
    root->setContentsMargins(6, 6, 6, 6);
    tabMain = new QTabWidget(Body());
    tabMain->setObjectName(QStringLiteral("tabMain"));
    root->addWidget(tabMain);

    auto* dataPage = new QWidget(tabMain);
    auto* dataLayout = new QVBoxLayout(dataPage);
    auto* inputs = new QHBoxLayout;
    auto number = [](QWidget* aParent, const char* aName, TNumberEditKind aKind, int aDecimals, double aMin,
                     double aMax) {
        auto* e = new TZARQNumberEdit(aKind, aParent);
        e->setObjectName(QLatin1String(aName));
        e->SetDecimals(aDecimals);
        e->SetRange(aMin, aMax);
        return e;
    };
    grpAccount = new QGroupBox(dataPage);
    auto* account = new QFormLayout(grpAccount);
    edActBalance = number(grpAccount, "ACT_BALANCE", TNumberEditKind::Currency, 0, 0, 10000000);
    edPayPerYear = number(grpAccount, "PAYPERYEAR", TNumberEditKind::Spin, 0, 1, 100);
    edDepPerYear = number(grpAccount, "DEPPERYEAR", TNumberEditKind::Spin, 0, 0, 100);
    edDeposit = number(grpAccount, "DEPOSIT", TNumberEditKind::Currency, 2, 0, 1000000);
    edRateOfReturn = number(grpAccount, "RATEOFRETURN", TNumberEditKind::Spin, 4, 0, 100);
    for (TZARQNumberEdit* e : {edActBalance, edPayPerYear, edDepPerYear, edDeposit, edRateOfReturn})
        account->addRow(new QLabel(grpAccount), e);
    grpLoan = new QGroupBox(dataPage);
    auto* loan = new QFormLayout(grpLoan);
    edLoanRate = number(grpLoan, "LOANRATE", TNumberEditKind::Spin, 4, 0, 100);
    edLoanablePercent = number(grpLoan, "LOANABLEPERCENT", TNumberEditKind::Spin, 4, 50, 90);
    edBaseRate = number(grpLoan, "BASE_RATE", TNumberEditKind::Spin, 4, 0, 100);
    chkCurrentLoan = new QCheckBox(QStringLiteral("Account Currently has an Open Loan"), grpLoan);
    chkCurrentLoan->setObjectName(QStringLiteral("CURRENT_LOAN"));
    edLoanBalance = number(grpLoan, "LOANBALANCE", TNumberEditKind::Currency, 0, 0, 1000000);
    edLoanPayment = number(grpLoan, "LOANPAYMENT", TNumberEditKind::Currency, 0, 0, 1000000);
    loan->addRow(QStringLiteral("Annual Percentage Rate"), edLoanRate);
    loan->addRow(QStringLiteral("Percent of Cash Value that is Loanable"), edLoanablePercent);
    loan->addRow(QStringLiteral("Base Rate of Return Earned on Borrowed Money(ies)"), edBaseRate);
    loan->addRow(QString(), chkCurrentLoan);
    loan->addRow(QStringLiteral("Current Loan Balance"), edLoanBalance);
    loan->addRow(QStringLiteral("Payment to Service Loan"), edLoanPayment);
    auto* other = new QFormLayout;
    edTaxBracket = number(dataPage, "TAXBACKET", TNumberEditKind::Spin, 4, 0, 100);
    edIncreaseToTSA = number(dataPage, "INCREASE_TO_TSA", TNumberEditKind::Spin, 0, 0, 100);
    lblPercentCaption = new QLabel(dataPage);
    lblPercentCaption->setObjectName(QStringLiteral("lblPercentCaption"));
    lblPercentCaption->setWordWrap(true);
    other->addRow(QStringLiteral("Income Tax Bracket"), edTaxBracket);
    other->addRow(lblPercentCaption);
    other->addRow(QStringLiteral("Percent to the account"), edIncreaseToTSA);
    inputs->addWidget(grpAccount);
    inputs->addWidget(grpLoan);
    inputs->addLayout(other, 1);
    dataLayout->addLayout(inputs);

    auto* debts = new QGroupBox(QStringLiteral("Outstanding Debts"), dataPage);
    auto* debtLayout = new QVBoxLayout(debts);
    auto* debtBar = new QHBoxLayout;
    btnAddDebt = new QToolButton(debts);
    btnAddDebt->setObjectName(QStringLiteral("btnAddDebt"));
    btnAddDebt->setText(QStringLiteral("Add Debt"));
    btnDeleteDebt = new QToolButton(debts);
    btnDeleteDebt->setObjectName(QStringLiteral("btnDeleteDebt"));
    btnDeleteDebt->setText(QStringLiteral("Delete Debt"));
    debtBar->addWidget(btnAddDebt);
    debtBar->addWidget(btnDeleteDebt);
    debtBar->addStretch(1);
    debtLayout->addLayout(debtBar);
    FDebtGrid = new TDebtGridModel(*FData, this);
    grdDebts = new QTreeView(debts);
    grdDebts->setObjectName(QStringLiteral("grdDebts"));
    grdDebts->setRootIsDecorated(false);
    grdDebts->setModel(FDebtGrid);
    grdDebts->setItemDelegateForColumn(TDebtGridModel::colType, new TDebtTypeDelegate(grdDebts));
    grdDebts->header()->setSectionResizeMode(QHeaderView::Stretch);
    debtLayout->addWidget(grdDebts);
    dataLayout->addWidget(debts, 1);
    tabMain->addTab(dataPage, QStringLiteral("Data"));

    auto* calcTabs = new QWidget(tabMain);
    auto* calcTabsLayout = new QVBoxLayout(calcTabs);
    calcTabsLayout->setContentsMargins(0, 0, 0, 0);
    tabCalcs = new QTabWidget(calcTabs);
    tabCalcs->setObjectName(QStringLiteral("tabCalcs"));
    calcTabsLayout->addWidget(tabCalcs);
    auto* calcPage = new QWidget(tabCalcs);
    auto* calcLayout = new QVBoxLayout(calcPage);
    auto* situation = new QGroupBox(QStringLiteral("Current Situation"), calcPage);
    auto* situationLayout = new QFormLayout(situation);
    lblTotalDebt = new QLabel(situation);
    lblTotalDebt->setObjectName(QStringLiteral("lblTotalDebt"));
    lblTotalPayment = new QLabel(situation);
    lblTotalPayment->setObjectName(QStringLiteral("lblTotalPayment"));
    situationLayout->addRow(QStringLiteral("Current Total Debt"), lblTotalDebt);
    situationLayout->addRow(QStringLiteral("Current Monthly Payments"), lblTotalPayment);
    calcLayout->addWidget(situation);
    auto* comparison = new QGroupBox(QStringLiteral("Comparison of Methods"), calcPage);
    auto* comparisonLayout = new QVBoxLayout(comparison);
    grdComparison = new QTableWidget(4, 2, comparison);
    grdComparison->setObjectName(QStringLiteral("grdComparison"));
    grdComparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComparison->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdComparison->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdComparison->setMaximumHeight(170);
    comparisonLayout->addWidget(grdComparison);
    calcLayout->addWidget(comparison);
    grdActions = new QTableWidget(0, 2, calcPage);
    grdActions->setObjectName(QStringLiteral("grdActions"));
    grdActions->setHorizontalHeaderLabels({QStringLiteral("When"), QStringLiteral("Actions to be taken")});
    grdActions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdActions->setWordWrap(true);
    grdActions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdActions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdActions->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    calcLayout->addWidget(grdActions, 1);
    tabCalcs->addTab(calcPage, QStringLiteral("Overview"));

    auto* chartPage = new QWidget(tabCalcs);
    auto* chartLayout = new QVBoxLayout(chartPage);
    auto* modes = new QHBoxLayout;
    rbActValues = new QRadioButton(chartPage);
    rbActValues->setObjectName(QStringLiteral("rbActValues"));
    rbActValues->setChecked(true);
    rbTotalDebt = new QRadioButton(QStringLiteral("Comparison of Total Debt"), chartPage);
    rbTotalDebt->setObjectName(QStringLiteral("rbTotalDebt"));
    rbBalancesAndDebt = new QRadioButton(QStringLiteral("Balances and Debt"), chartPage);
    rbBalancesAndDebt->setObjectName(QStringLiteral("rbBalancesAndDebt"));
    for (QRadioButton* r : {rbActValues, rbTotalDebt, rbBalancesAndDebt}) {
        modes->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                UpdateChart();
        });
    }
    modes->addStretch(1);
    chartLayout->addLayout(modes);
    chrtCompare = new QCustomPlot(chartPage);
    chrtCompare->setObjectName(QStringLiteral("chrtCompare"));
    TChartConfig::ConfigChart(*chrtCompare);
    const QColor colours[] = {QColor(0, 102, 204), QColor(128, 128, 128), QColor(200, 60, 40), QColor(0, 153, 0)};
    for (const QColor& c : colours)
        chrtCompare->addGraph()->setPen(QPen(c, 2));
    auto dates = QSharedPointer<QCPAxisTickerDateTime>::create();
    dates->setDateTimeFormat(QStringLiteral("MM/yy"));
    dates->setDateTimeSpec(Qt::UTC);
    chrtCompare->xAxis->setTicker(dates);
    chrtCompare->xAxis->setLabel(QStringLiteral("Date"));
    chrtCompare->yAxis->setLabel(QStringLiteral("Value in Dollars"));
    chrtCompare->yAxis->setNumberFormat(QStringLiteral("gbc"));
    chrtCompare->legend->setVisible(true);
    chartLayout->addWidget(chrtCompare, 1);
    tabCalcs->addTab(chartPage, QStringLiteral("Graphical Comparison"));
    tabMain->addTab(calcTabs, QStringLiteral("Calculations"));

    for (TZARQNumberEdit* e : {edActBalance, edPayPerYear, edDepPerYear, edDeposit, edRateOfReturn, edTaxBracket,
                               edIncreaseToTSA, edLoanRate, edLoanablePercent, edBaseRate, edLoanBalance, edLoanPayment})
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this, e] {
            if (FLoading > 0)
                return;
            const double value = e->Value().value_or(0);
            // Deposits that followed the paychecks keep following them.
            if (e == edPayPerYear && edDepPerYear->Value() && *edDepPerYear->Value() == FPayPerYearOnEnter &&
                FPayPerYearOnEnter != value) {
                edDepPerYear->SetValue(value);
                SetFieldFloat(FData->Loan().FieldByName(QStringLiteral("DEPPERYEAR")), value);
            }
            if (e == edPayPerYear)
                FPayPerYearOnEnter = value;
            SetFieldFloat(FData->Loan().FieldByName(e->objectName()), value);
            UpdateInputState();
        });
    connect(chkCurrentLoan, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading > 0)
            return;
        SetFieldString(FData->Loan().FieldByName(QStringLiteral("CURRENT_LOAN")),
                       aOn ? QStringLiteral("T") : QStringLiteral("F"));
        UpdateInputState();
    });
    connect(btnAddDebt, &QToolButton::clicked, FDebtGrid, &TDebtGridModel::AddDebt);
    connect(btnDeleteDebt, &QToolButton::clicked, this,
            [this] { FDebtGrid->DeleteDebt(grdDebts->currentIndex().row()); });
    connect(FDebtGrid, &TDebtGridModel::DebtsChanged, this, [this] { UpdateInputState(); });
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex == 1 && FLoading == 0)
            ShowCalculations();
        // What prints is what the Calculations tab shows.
        SetPrintAvailable(aIndex == 1);
        DoPrintStatusChanged();
    });
}

void TfrmDebtMinimizer::ApplyPlanName()
{
    grpAccount->setTitle(QStringLiteral(" %1 Account Information ").arg(FPlanName));
    grpLoan->setTitle(QStringLiteral(" %1 Loan Information ").arg(FPlanName));
    auto* account = qobject_cast<QFormLayout*>(grpAccount->layout());
    const QStringList captions = {QStringLiteral("Account Balance:"), QStringLiteral("# of Paychecks per Year"),
                                  QStringLiteral("# of %1 Deposits per Year:").arg(FPlanName),
                                  QStringLiteral("%1 Deposit Value:").arg(FPlanName), QStringLiteral("Rate of Return")};
    for (int i = 0; i < captions.size(); ++i)
        if (auto* l = qobject_cast<QLabel*>(account->itemAt(i, QFormLayout::LabelRole)->widget()))
            l->setText(captions[i]);
    lblPercentCaption->setText(FData->GetPercentCaption());
    grdComparison->setHorizontalHeaderLabels(
        {QStringLiteral("Current Scenario"), QStringLiteral("Utilizing %1 Loans").arg(FPlanName)});
    rbActValues->setText(QStringLiteral("Comparison of Current and Proposed %1 Account Values").arg(FPlanName));
}

void TfrmDebtMinimizer::SetPlanName(const QString& aName)
{
    FPlanName = aName;
    FDebtMinimizer.SetAccountType(aName);
    ApplyPlanName();
    if (tabMain->currentIndex() == 1)
        ShowCalculations();
}

bool TfrmDebtMinimizer::LoadClient()
{
    ++FLoading;
    FData->LoadClient(FClientID());
    LoadEditors();
    FDebtGrid->Refresh();
    tabMain->setCurrentIndex(0);
    --FLoading;
    UpdateInputState();
    return true;
}

void TfrmDebtMinimizer::LoadEditors()
{
    const TFBDataSet& loan = FData->Loan();
    for (TZARQNumberEdit* e : {edActBalance, edPayPerYear, edDepPerYear, edDeposit, edRateOfReturn, edTaxBracket,
                               edIncreaseToTSA, edLoanRate, edLoanablePercent, edBaseRate, edLoanBalance, edLoanPayment})
        e->SetValue(loan.FieldByName(e->objectName()).AsFloat());
    chkCurrentLoan->setChecked(loan.FieldByName(QStringLiteral("CURRENT_LOAN")).AsString() == QLatin1String("T"));
    FPayPerYearOnEnter = edPayPerYear->Value().value_or(0);
}

bool TfrmDebtMinimizer::CalculationsEnabled() const { return tabMain->isTabEnabled(1); }

void TfrmDebtMinimizer::UpdateInputState()
{
    if (FLoading > 0)
        return;
    const bool open = chkCurrentLoan->isChecked();
    edLoanBalance->setEnabled(open);
    edLoanPayment->setEnabled(open);
    const double balance = edActBalance->Value().value_or(0);
    const bool deposits = edDeposit->Value().value_or(0) > 0 && edDepPerYear->Value().value_or(0) > 0;
    tabMain->setTabEnabled(1, FDebtGrid->AllRowsPayOff() && (balance > 0 || deposits));
}

void TfrmDebtMinimizer::ShowCalculations()
{
    FData->UpdateCalculations();
    const TDebtMinimizerCalcs& c = FData->Calcs();
    lblTotalDebt->setText(WholeDollars(c.TotalDebt));
    lblTotalPayment->setText(WholeDollars(c.CurrTtlPayment));
    grdComparison->setVerticalHeaderLabels({QStringLiteral("Time to Payout Loans"),
                                            QStringLiteral("Total Interest Paid to Loans"), c.ActBalanceLbl,
                                            QStringLiteral("Ending Loan Balance:")});
    const QString rows[4][2] = {
        {MonthYearOrNA(c.CurrTimeFrame), MonthYearOrNA(c.PropTimeFrame)},
        {WholeDollars(c.CurrTtlInterest), WholeDollars(c.PropTtlInterest)},
        {c.HasCurrFutureTSABalance ? WholeDollars(c.CurrFutureTSABalance) : QStringLiteral("N/A"),
         c.HasPropFutureTSABalance ? WholeDollars(c.PropFutureTSABalance) : QStringLiteral("N/A")},
        {WholeDollars(c.CurrEndingLoanBalance), WholeDollars(c.PropEndingLoanBalance)},
    };
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(rows[r][col]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdComparison->setItem(r, col, item);
        }
    const TLoanActions& actions = FDebtMinimizer.Proposed().Actions();
    grdActions->setRowCount(actions.Count());
    for (int i = 0; i < actions.Count(); ++i) {
        grdActions->setItem(i, 0, new QTableWidgetItem(actions.Items(i).TimePeriod));
        QString text = actions.Items(i).Description;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        grdActions->setItem(i, 1, new QTableWidgetItem(text));
    }
    UpdateChart();
}

int TfrmDebtMinimizer::ChartMode() const
{
    if (rbTotalDebt->isChecked())
        return 1;
    return rbBalancesAndDebt->isChecked() ? 2 : 0;
}

void TfrmDebtMinimizer::UpdateChart()
{
    const int mode = ChartMode();
    const bool balances = mode == 0 || mode == 2;
    const bool debts = mode == 1 || mode == 2;
    const TLoanPlan& proposed = FDebtMinimizer.Proposed();
    const TLoanPlan& current = FDebtMinimizer.Current();
    // Keys are seconds, as the date axis counts them.
    const auto key = [](TDateTime aDate) { return double(DateTime::ToQDateTime(aDate).toSecsSinceEpoch()); };
    const auto plot = [&](int aGraph, const QString& aName, bool aActive, const TLoanPlan& aPlan,
                          const std::function<double(const TTSADeposit&)>& aValue) {
        QCPGraph* g = chrtCompare->graph(aGraph);
        g->setName(aName);
        QVector<double> keys;
        QVector<double> values;
        if (aActive)
            for (int i = 0; i < aPlan.TSAAccount().Count(); ++i) {
                const TTSADeposit& d = aPlan.TSAAccount().Items(i);
                keys << key(d.Date);
                values << aValue(d);
            }
        g->setData(keys, values);
        g->setVisible(aActive);
        if (aActive)
            g->addToLegend();
        else
            g->removeFromLegend();
    };
    plot(0, QStringLiteral("Proposed %1 Balance").arg(FPlanName), balances, proposed,
         [](const TTSADeposit& d) { return d.Balance; });
    plot(1, QStringLiteral("Current %1 Balance").arg(FPlanName), balances, current,
         [](const TTSADeposit& d) { return d.Balance; });
    plot(2, QStringLiteral("Current Total Debt"), debts, current,
         [&current](const TTSADeposit& d) { return current.Debts().GetTotalMonthlyDebt(d.Date); });
    plot(3, QStringLiteral("Proposed Total Debt"), debts, proposed, [&proposed](const TTSADeposit& d) {
        return proposed.Debts().GetTotalMonthlyDebt(d.Date) + proposed.TSALoans().BalanceForDate(d.Date);
    });
    chrtCompare->rescaleAxes(true);
    chrtCompare->yAxis->setRangeLower(0);
    chrtCompare->replot();
}

void TfrmDebtMinimizer::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    DrawReportCharts(aGraphics, {{QStringLiteral("imgDebtMinCompare"), chrtCompare}});
    QTimer::singleShot(0, chrtCompare, [chart = chrtCompare] { chart->replot(); });
}

void TfrmDebtMinimizer::SkinChanged()
{
    TCalculateForm::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtCompare);
    chrtCompare->replot();
}

bool TfrmDebtMinimizer::SaveClient()
{
    FData->SaveClient();
    return true;
}

bool TfrmDebtMinimizer::GetDataChanged() const { return FData->DataChanged(); }

void TfrmDebtMinimizer::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Debt Minimizer"));
}

TZARQReportEnabled TfrmDebtMinimizer::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                      const QStringList&)
{
    return aReportType.compare(QLatin1String("DebtMin"), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmDebtMinimizer::PreparePrint()
{
    if (tabMain->currentIndex() != 1)
        return false;
    FData->PreparePrint();
    return true;
}

void TfrmDebtMinimizer::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks&) { FData->AddPipelines(aPipelines); }
