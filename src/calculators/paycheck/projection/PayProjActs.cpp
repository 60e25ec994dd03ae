#include "calculators/paycheck/projection/PayProjActs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <memory>

namespace {

enum TPayProjActColumn { pacID, pacName, pacBalance, pacRetireBalance, pacCount };
constexpr int PayProjActNameLength = 30;

QString PayProjActMoney(double aDollars) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aDollars))}); }

}  // namespace

TfrmPayProjActs::TfrmPayProjActs(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Other Retirement Income Accounts"));
    auto* layout = new QVBoxLayout(this);
    grdActs = new QTableWidget(0, pacCount, this);
    grdActs->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Current Balance"),
         QStringLiteral("Est. Retirement Balance")});
    grdActs->setColumnHidden(pacID, true);
    grdActs->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    grdActs->horizontalHeader()->setSectionResizeMode(pacName, QHeaderView::Stretch);
    for (int column : {pacBalance, pacRetireBalance})
        grdActs->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    grdActs->verticalHeader()->setVisible(false);
    grdActs->setMinimumWidth(520);
    layout->addWidget(grdActs, 1);
    lblTotals = new QLabel(this);
    lblTotals->setAlignment(Qt::AlignRight);
    layout->addWidget(lblTotals);
    auto* note = new QLabel(QStringLiteral("Accounts are synchronized with the Retirement Investments (in the \"Other "
                                           "Accounts\" tab)  in the Quick Gap and Gap Analysis calculators."),
                            this);
    note->setWordWrap(true);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        DeleteRow(grdActs->currentRow(), [this](const QString& aQuestion) {
            return QMessageBox::question(this, QStringLiteral("Delete Account?"), aQuestion,
                                         QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        });
    });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(grdActs, &QTableWidget::cellChanged, this, [this](int aRow, int aColumn) { CellChanged(aRow, aColumn); });
    OnWarning = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText); };
}

void TfrmPayProjActs::SetAccumROR(double aValue)
{
    if (!FloatDiffers(aValue, FAccumROR))
        return;
    FAccumROR = aValue;
    FEstimates.clear();
    UpdateEstimates();
}

double TfrmPayProjActs::TotalCurrBalance() const
{
    if (!FdmPayCalcs)
        return 0;
    const TSavingsActs& acts = FdmPayCalcs->RetireCalcs().SavingsActs();
    double total = 0;
    for (int i = 0; i < acts.Count(); ++i)
        total += acts[i]->Balance().ToDouble();
    return total;
}

std::vector<TfrmPayProjActs::TActRow> TfrmPayProjActs::Rows() const
{
    std::vector<TActRow> rows;
    for (int r = 0; r < grdActs->rowCount(); ++r) {
        const auto text = [this, r](int aColumn) {
            const QTableWidgetItem* item = grdActs->item(r, aColumn);
            return item ? item->text() : QString();
        };
        rows.push_back({text(pacID).toInt(), text(pacName), text(pacBalance).toDouble()});
    }
    return rows;
}

void TfrmPayProjActs::SetRow(int aRow, const TActRow& aValues)
{
    const bool loading = std::exchange(FLoading, true);
    grdActs->setItem(aRow, pacID, new QTableWidgetItem(QString::number(aValues.ID)));
    grdActs->setItem(aRow, pacName, new QTableWidgetItem(aValues.Name));
    auto* balance = new QTableWidgetItem(QString::number(aValues.Balance, 'f', 0));
    balance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdActs->setItem(aRow, pacBalance, balance);
    auto* estimate = new QTableWidgetItem;
    estimate->setFlags(Qt::ItemIsEnabled);
    estimate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdActs->setItem(aRow, pacRetireBalance, estimate);
    FLoading = loading;
}

void TfrmPayProjActs::LoadFromAccounts()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    grdActs->setRowCount(0);
    FEstimates.clear();
    if (!FdmPayCalcs)
        return;
    const TSavingsActs& acts = FdmPayCalcs->RetireCalcs().SavingsActs();
    grdActs->setRowCount(acts.Count());
    for (int i = 0; i < acts.Count(); ++i)
        SetRow(i, {acts[i]->ActID(), acts[i]->Name(), acts[i]->Balance().ToDouble()});
    UpdateEstimates();
}

bool TfrmPayProjActs::NameFree(const QString& aName, int aID) const
{
    if (FCurrentActNames.contains(aName, Qt::CaseInsensitive))
        return false;
    for (const TActRow& row : Rows())
        if (row.ID != aID && row.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return false;
    if (OnGetOtherActNames && OnGetOtherActNames().contains(aName, Qt::CaseInsensitive))
        return false;
    return true;
}

QString TfrmPayProjActs::ValidName(const QString& aEntered, int aID, QString& aMessage) const
{
    aMessage.clear();
    QString base = aEntered.trimmed();
    if (aID == 0 || base.isEmpty()) {
        base = QStringLiteral("Retire Account");
        aMessage = QStringLiteral("Account name cannot be blank.  Account name assigned.");
    }
    QString candidate = base;
    for (int n = 1; !NameFree(candidate, aID); ++n) {
        const QString suffix = QStringLiteral("_%1").arg(n);
        candidate = base.left(PayProjActNameLength - suffix.length()) + suffix;
        if (aMessage.isEmpty())
            aMessage = QStringLiteral("Account name already in use.  The account name was modified.");
    }
    return aMessage.isEmpty() ? aEntered : candidate;
}

void TfrmPayProjActs::AddRow()
{
    const std::vector<TActRow> rows = Rows();
    int id = -1;
    while (std::any_of(rows.begin(), rows.end(), [id](const TActRow& r) { return r.ID == id; }))
        --id;
    QString name;
    for (int n = 1;; ++n) {
        name = QStringLiteral("Retirement Account #%1").arg(n);
        if (NameFree(name, id))
            break;
    }
    const int row = grdActs->rowCount();
    grdActs->insertRow(row);
    SetRow(row, {id, name, 0});
    UpdateEstimates();
    if (OnDataChanged)
        OnDataChanged(this);
}

void TfrmPayProjActs::DeleteRow(int aRow, const std::function<bool(const QString&)>& aAsk)
{
    if (aRow < 0 || aRow >= grdActs->rowCount())
        return;
    QString name = Rows()[static_cast<std::size_t>(aRow)].Name;
    if (name.isEmpty())
        name = QStringLiteral("unnamed");
    if (!aAsk(QStringLiteral("Do you want to delete \"%1\"?").arg(name)))
        return;
    grdActs->removeRow(aRow);
    UpdateEstimates();
    if (OnDataChanged)
        OnDataChanged(this);
}

void TfrmPayProjActs::CellChanged(int aRow, int aColumn)
{
    if (FLoading)
        return;
    if (aColumn == pacName) {
        const TActRow row = Rows()[static_cast<std::size_t>(aRow)];
        QString message;
        const QString name = ValidName(row.Name.left(PayProjActNameLength), row.ID, message);
        if (name != row.Name) {
            const bool loading = std::exchange(FLoading, true);
            grdActs->item(aRow, pacName)->setText(name);
            FLoading = loading;
        }
        if (!message.isEmpty() && OnWarning)
            OnWarning(message);
    }
    if (aColumn == pacBalance)
        UpdateEstimates();
    if (OnDataChanged)
        OnDataChanged(this);
}

void TfrmPayProjActs::AssignRowToAccount(const TActRow& aRow, TSavingsAct& aAct)
{
    aAct.SetName(aRow.Name);
    aAct.SetBalance(Currency(aRow.Balance));
    if (OnAssignSavingsActDefaults)
        OnAssignSavingsActDefaults(this, aAct);
    aAct.SetPreRetireInt(FAccumROR);
    aAct.SetPayoutMethod(rpmAmortizeWithInflation);
    aAct.SetDepType(radmDollar);
    aAct.SetDepPerYear(12);
    aAct.SetDepDollar(Currency());
}

double TfrmPayProjActs::EstimateRetireBalance(double aBalance)
{
    if (!FdmPayCalcs)
        return 0;
    const qint64 key = std::llround(aBalance * 100);
    if (auto it = FEstimates.find(key); it != FEstimates.end())
        return it->second;
    TRetireCalcs& calcs = FdmPayCalcs->RetireCalcs();
    // Owned here and never in the analysis' list, so no stray account reaches the projection.
    auto act = std::make_unique<TSavingsAct>(&calcs.ActMgr(), &calcs.Client(), 0, sdsmAtRetirement,
                                             rpmAmortizeWithInflation, FAccumROR, FAccumROR, Currency(),
                                             Currency(aBalance), 12, radmDollar, 0, QStringLiteral("<calc value>"), 0);
    AssignRowToAccount({0, QStringLiteral("<calc value>"), aBalance}, *act);
    const double estimate = act->RetireBalance().ToDouble();
    FEstimates[key] = estimate;
    return estimate;
}

void TfrmPayProjActs::UpdateEstimates()
{
    const bool loading = std::exchange(FLoading, true);
    double total = 0;
    double totalNow = 0;
    const std::vector<TActRow> rows = Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const double estimate = EstimateRetireBalance(rows[static_cast<std::size_t>(r)].Balance);
        total += estimate;
        totalNow += rows[static_cast<std::size_t>(r)].Balance;
        if (QTableWidgetItem* item = grdActs->item(r, pacRetireBalance))
            item->setText(FdmPayCalcs ? PayProjActMoney(estimate) : QStringLiteral("N/A"));
    }
    lblTotals->setText(QStringLiteral("Current Balance: %1    Est. Retirement Balance: %2")
                           .arg(PayProjActMoney(totalNow), PayProjActMoney(total)));
    FLoading = loading;
}

void TfrmPayProjActs::WriteBack()
{
    if (!FdmPayCalcs)
        return;
    TSavingsActs& acts = FdmPayCalcs->RetireCalcs().SavingsActs();
    const std::vector<TActRow> rows = Rows();
    const auto removeMissing = [&] {
        for (int i = acts.Count() - 1; i >= 0; --i) {
            const int id = acts[i]->ActID();
            if (std::none_of(rows.begin(), rows.end(), [id](const TActRow& r) { return r.ID == id; }))
                acts.RemoveAt(i);
        }
    };
    removeMissing();
    for (const TActRow& row : rows) {
        TSavingsAct* act = nullptr;
        for (int i = 0; i < acts.Count() && !act; ++i)
            if (acts[i]->ActID() == row.ID)
                act = acts[i];
        if (!act)
            act = acts.AddNew(row.ID);
        AssignRowToAccount(row, *act);
    }
    removeMissing();
}

void TfrmPayProjActs::changeEvent(QEvent* aEvent)
{
    TZARQBaseForm::changeEvent(aEvent);
    if (aEvent->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        WriteBack();
        if (OnDeactivated)
            OnDeactivated();
    }
}

void TfrmPayProjActs::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    LoadFromAccounts();
}

#include "moc_PayProjActs.cpp"
