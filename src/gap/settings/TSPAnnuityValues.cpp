#include "gap/settings/TSPAnnuityValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "model/accountbase/RetirePersonBase.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TfrmTSPAnnuityValues::TfrmTSPAnnuityValues(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TClientSpouse aCS,
                                           int aActType)
    : TZARQBaseForm(aOwner, Qt::Tool), FRetireCalcs(aRetireCalcs), FCS(aCS), FActType(aActType)
{
    setWindowTitle(QStringLiteral("TSP Annuity Values"));
    auto* main = new QVBoxLayout(this);
    FOptions = new QTableWidget(0, 3, this);
    FOptions->setObjectName(QStringLiteral("grdTSPAnnuityOptions"));
    FOptions->setHorizontalHeaderLabels(
        {QStringLiteral("TSP Annuity"), QStringLiteral("Monthly Payment"), QStringLiteral("Break-Even")});
    FOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    FOptions->verticalHeader()->hide();
    FOptions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FOptions->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(FOptions);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    main->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(FOptions, &QTableWidget::cellClicked, this, [this](int aRow, int) {
        // Closed after the click's handler has returned.
        QTimer::singleShot(0, this, [this, aRow] { ChooseRow(aRow); });
    });
    resize(620, 520);
}

TTSPBaseAccount* TfrmTSPAnnuityValues::Account() const
{
    auto* fed = dynamic_cast<TFederalAccount*>(FRetireCalcs.Persons(FCS).PlanAccount());
    if (!fed)
        return nullptr;
    if (FActType == 0)
        return FAllowRoth ? static_cast<TTSPBaseAccount*>(fed->TSPRothAct()) : nullptr;
    return FAllowPreTax ? static_cast<TTSPBaseAccount*>(fed->TSPAct()) : nullptr;
}

void TfrmTSPAnnuityValues::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    UpdateDisplay();
}

void TfrmTSPAnnuityValues::UpdateDisplay()
{
    FOptions->setRowCount(0);
    TTSPBaseAccount* act = Account();
    if (!act)
        return;
    // The options are priced on the balance the projection brings to retirement.
    FRetireCalcs.Calculate();
    TRetirePersonBase* person = act->Person();
    TTSPAnnuities annuities(person);
    annuities.Assign(act->Annuities());
    if (person) {
        annuities.SetAnnuityDate(person->RetireDate());
        annuities.SetRetireCOLA(person->RetireCOLA());
    }
    TRetireValuesMonthlyMonies& months = FRetireCalcs.RetireValues().MonthlyValues();
    annuities.SetBalance(months.Count() > 0 ? months[0].BalanceByAccount(act) : Currency());
    annuities.SetAnnuityInterestRate(act->AnnuityRate());
    const bool joint = annuities.SpousesDOBValid();
    for (int i = 0; i < TSPAnnuityOptionCount; ++i) {
        const auto option = static_cast<TFedTSPAnnuityOption>(i);
        if (!joint && !TSPAnnuityIsSingleLife(option) && !TSPAnnuityIsOtherJoint(option))
            continue;
        const int row = FOptions->rowCount();
        FOptions->insertRow(row);
        auto* name = new QTableWidgetItem(FedTSPAnnuityOptionText[option]);
        name->setData(Qt::UserRole, i);
        FOptions->setItem(row, 0, name);
        const Currency payment = annuities.MonthlyPayout(option);
        FOptions->setItem(row, 1, new QTableWidgetItem(payment > Currency() ? Format(QStringLiteral("%m"), {payment.ToDouble()})
                                                                             : QStringLiteral("N/A")));
        const int months = annuities.BreakevenMonths(option);
        FOptions->setItem(row, 2, new QTableWidgetItem(months >= 0 ? QStringLiteral("%1 months").arg(months)
                                                                   : QStringLiteral("N/A")));
        for (int c = 1; c < 3; ++c)
            FOptions->item(row, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmTSPAnnuityValues::ChooseRow(int aRow)
{
    QTableWidgetItem* item = FOptions->item(aRow, 0);
    if (!item)
        return;
    FSelectedAnnuity = true;
    FAnnuityOption = item->data(Qt::UserRole).toInt();
    accept();
}
