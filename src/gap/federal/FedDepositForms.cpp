#include "gap/federal/FedDepositForms.h"

#include "database/master/dmMaster.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FedDeposits.h"
#include "model/federal/FedRates.h"
#include "model/federal/FederalAccount.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString DepositMoney(double aValue)
{
    return QStringLiteral("$") + QLocale().toString(std::round(aValue), 'f', 0);
}

QString DepositDur(const TFedDurRec& aDur) { return FedDepositDurText(aDur.year, aDur.month, aDur.day); }

QLabel* ValueLabelNamed(QWidget* aParent, const char* aName)
{
    auto* l = new QLabel(aParent);
    l->setObjectName(QLatin1String(aName));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}


} // namespace

QString FedDepositDurText(int aYears, int aMonths, int aDays)
{
    QStringList parts;
    if (aYears)
        parts << QStringLiteral("%1y").arg(aYears);
    if (aYears || aMonths)
        parts << QStringLiteral("%1m").arg(aMonths);
    if (aYears || aMonths || aDays)
        parts << QStringLiteral("%1d").arg(aDays);
    return parts.isEmpty() ? QStringLiteral("None") : parts.join(QLatin1Char(' '));
}

TfrmFedBaseDeposit::TfrmFedBaseDeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS, bool aRedeposit)
    : QWidget(aOwner, Qt::Tool), FPerson(aPerson), FCS(aCS), FRedeposit(aRedeposit), FLinks([this] { return Row(); }),
      FDates([this] { return Row(); })
{
    ++FLoading;
    setObjectName(aRedeposit ? QStringLiteral("frmFedRedeposit") : QStringLiteral("frmFedDeposit"));
    setWindowTitle(aRedeposit ? QStringLiteral("Redeposit") : QStringLiteral("Federal Deposit Details"));
    auto* v = new QVBoxLayout(this);
    FActive = new QCheckBox(aRedeposit ? QStringLiteral("%1 Participant Has Taken Distribution on Prior Deposits").arg(QStringLiteral("CSRS"))
                                       : QStringLiteral("Federal Service Includes Time when Deductions Were Not Withheld from Pay"),
                            this);
    FActive->setObjectName(QStringLiteral("dbchkActive"));
    v->addWidget(FActive);
    FInputs = new QGroupBox(this);
    auto* form = new QFormLayout(FInputs);
    const QDate first(1970, 1, 1);
    const QDate last = aRedeposit ? QDate(Clock::Today() > 0 ? DateTime::ToQDate(Clock::Today()).year() : 2026, 12, 31).addMonths(360)
                                  : QDate(1988, 12, 31);
    FStart = TNullableDates::NewEditor(FInputs, "dbdtStartDate", first, last);
    FEnd = TNullableDates::NewEditor(FInputs, "dbdtEndDate", first, last);
    FAmount = new QDoubleSpinBox(FInputs);
    FAmount->setObjectName(QStringLiteral("dbcurAmount"));
    FAmount->setRange(0, 9999999);
    FAmount->setDecimals(2);
    FAmount->setPrefix(QStringLiteral("$"));
    FAmount->setGroupSeparatorShown(true);
    form->addRow(QStringLiteral("Start Date:"), FStart);
    form->addRow(QStringLiteral("End Date:"), FEnd);
    form->addRow(aRedeposit ? QStringLiteral("Amount Refunded:") : QStringLiteral("Dollar Amount of the Deposit Owed:"),
                 FAmount);
    if (aRedeposit) {
        FRefundDate = TNullableDates::NewEditor(FInputs, "dbdtRefundDate", first, last);
        form->addRow(QStringLiteral("Refund Date:"), FRefundDate);
    }
    const QDate paymentLast = aRedeposit ? last : QDate(2999, 12, 31);
    FPaymentDate = TNullableDates::NewEditor(FInputs, "dbdtDepositDate", first, paymentLast);
    form->addRow(aRedeposit ? QStringLiteral("Refund Repayment Date:") : QStringLiteral("Date Deposit to be Paid:"),
                 FPaymentDate);
    FPaid = new QCheckBox(aRedeposit ? QStringLiteral("Redeposit Will Occur Prior to Retirement")
                                     : QStringLiteral("Payment Will Occur Prior to Retirement"),
                          FInputs);
    FPaid->setObjectName(QStringLiteral("dbchkDepositMade"));
    form->addRow(FPaid);
    v->addWidget(FInputs);

    FRateGroup = new QGroupBox(this);
    FRateGroup->setObjectName(QStringLiteral("lgRateOptions"));
    FRateForm = new QFormLayout(FRateGroup);
    FRateMethod = new QComboBox(FRateGroup);
    FRateMethod->setObjectName(QStringLiteral("dbicbRORMethod"));
    FRateMethod->addItem(QStringLiteral("20 Year Average"), 0);
    FRateMethod->addItem(QStringLiteral("Custom"), 1);
    FCustomRate = new QDoubleSpinBox(FRateGroup);
    FCustomRate->setObjectName(QStringLiteral("dbcurCustomROR"));
    FCustomRate->setRange(0, 10);
    FCustomRate->setDecimals(3);
    FCustomRate->setSuffix(QStringLiteral("%"));
    FAverageRate = ValueLabelNamed(FRateGroup, "lbl20YearAverage");
    FAverageRate->setText(TrimmedPercent(FedDeposit20YearAvgRate));
    // The published table of yearly rates ends with its last year; later years take this choice.
    FRateForm->addRow(QStringLiteral("Interest Rate Method after December, %1:").arg(FedDepositRateLastYear()),
                      FRateMethod);
    FRateForm->addRow(QStringLiteral("Custom Interest Rate:"), FCustomRate);
    FRateForm->addRow(QStringLiteral("20 Year Average Interest Rate:"), FAverageRate);
    FNeededAtRetire = ValueLabelNamed(FRateGroup, "lblDepositNeededAtRetire");
    if (!aRedeposit)
        FRateForm->addRow(QStringLiteral("Esimated Deposit at Retirement:"), FNeededAtRetire);
    v->addWidget(FRateGroup);

    FNotes = new QLabel(this);
    FNotes->setObjectName(QStringLiteral("lblNotes"));
    FNotes->setWordWrap(true);
    v->addWidget(FNotes);

    FResults = new QGroupBox(QStringLiteral("Overview"), this);
    FResults->setObjectName(QStringLiteral("lgResults"));
    auto* results = new QFormLayout(FResults);
    struct TValueRow
    {
        const char* Name;
        QString Caption;
    };
    const TValueRow rows[] = {
        {"lblYOSWithout", QStringLiteral("Creditable Service at Retirement:")},
        {"lblDepositYOS", aRedeposit ? QStringLiteral("Redeposit Service:") : QStringLiteral("Deposit Service:")},
        {"lblYOSWith", QStringLiteral("Total Creditable Service:")},
        {"lblInitialAmount", QStringLiteral("Initial Amount:")},
        {"lblInterest", QStringLiteral("Interest:")},
        {"lblTotal", QStringLiteral("Total:")},
    };
    for (const TValueRow& r : rows)
        results->addRow(r.Caption, ValueLabelNamed(FResults, r.Name));
    FComparison = new QTableWidget(5, 3, FResults);
    FComparison->setObjectName(QStringLiteral("grdComparison"));
    FComparison->setHorizontalHeaderLabels(
        aRedeposit ? QStringList{QStringLiteral("Without Redeposit"), QStringLiteral("With Redeposit"), QStringLiteral("Difference")}
                   : QStringList{QStringLiteral("Without Deposit"), QStringLiteral("With Deposit"), QStringLiteral("Difference")});
    FComparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FComparison->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FComparison->setMinimumHeight(FComparison->horizontalHeader()->height() + 6 * FComparison->verticalHeader()->defaultSectionSize());
    results->addRow(FComparison);
    v->addWidget(FResults);
    FError = new QLabel(this);
    FError->setObjectName(QStringLiteral("lblError"));
    FError->setWordWrap(true);
    FError->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    v->addWidget(FError);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    v->addWidget(close, 0, Qt::AlignRight);

    const QString prefix = aRedeposit ? QStringLiteral("FedRedeposit") : QStringLiteral("FedDeposit");
    FLinks.Add(FActive, prefix + QStringLiteral("Active"));
    FLinks.Add(FAmount, aRedeposit ? QStringLiteral("FedRedepositRefundAmt") : QStringLiteral("FedDepositRefundOwed"));
    FLinks.Add(FPaid, prefix + QStringLiteral("Made"));
    // Each payment keeps its own rate choice.
    FLinks.Add(FRateMethod, prefix + QStringLiteral("RORMethod_ID"));
    FLinks.Add(FCustomRate, prefix + QStringLiteral("ROR"));
    FDates.Add(FStart, prefix + QStringLiteral("StartDate"));
    FDates.Add(FEnd, prefix + QStringLiteral("EndDate"));
    FDates.Add(FPaymentDate, aRedeposit ? QStringLiteral("FedRedepositDepositDate") : QStringLiteral("FedDepositRefundDate"));
    if (FRefundDate)
        FDates.Add(FRefundDate, QStringLiteral("FedRedepositRefundDate"));
    FDates.IsLoading = [this] { return FLoading > 0; };
    FDates.OnUserEdit = [this](QDateEdit*) { Edited(); };
    FLinks.OnUserEdit = [this](QWidget*) { Edited(); };
    FLinks.Load();
    FDates.Load();
    --FLoading;
}

TFBDataSet* TfrmFedBaseDeposit::Row() const
{
    if (!dmMasterAssigned())
        return nullptr;
    TFBDataSet& ds = dmMaster().GetCSDataset(FCS);
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

TFederalAccount* TfrmFedBaseDeposit::FedAccount() const
{
    return FPerson.PensionActType() == pptDB ? dynamic_cast<TFederalAccount*>(FPerson.PlanAccount()) : nullptr;
}

TFedBaseDeposit* TfrmFedBaseDeposit::Deposit() const
{
    TFederalAccount* fed = FedAccount();
    if (!fed)
        return nullptr;
    return FRedeposit ? static_cast<TFedBaseDeposit*>(&fed->Redeposit()) : &fed->Deposit();
}

QLabel* TfrmFedBaseDeposit::ValueLabel(const char* aName) const { return findChild<QLabel*>(QLatin1String(aName)); }

void TfrmFedBaseDeposit::Edited()
{
    if (FLoading > 0)
        return;
    Refresh();
}

void TfrmFedBaseDeposit::AssignCalcValues()
{
    TFedBaseDeposit* d = Deposit();
    if (!d)
        return;
    d->SetActive(FActive->isChecked());
    d->SetStartDate(TNullableDates::Value(FStart));
    d->SetEndDate(TNullableDates::Value(FEnd));
    d->SetInitialAmount(Currency(std::round(FAmount->value() * 10000.0) / 10000.0));
    if (FRedeposit)
        static_cast<TFedRedeposit*>(d)->SetRefundDate(TNullableDates::Value(FRefundDate));
    d->SetDepositDate(TNullableDates::Value(FPaymentDate));
    d->SetDepositMade(FPaid->isChecked());
    d->SetRORMethod(FRateMethod->currentIndex() == 1 ? fdrmCustom : fdrm20YearAvg);
    d->SetCustomROR(FCustomRate->value());
}

void TfrmFedBaseDeposit::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    TFederalAccount* fed = FedAccount();
    if (!fed) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    const bool fers = FPerson.PlanID() == FERS_ID;
    const QString kind = fers ? QStringLiteral("FERS") : QStringLiteral("CSRS");
    if (FRedeposit) {
        setWindowTitle(QStringLiteral("%1 Redeposit").arg(kind));
        FActive->setText(QStringLiteral("%1 Participant Has Taken Distribution on Prior Deposits").arg(kind));
        FNotes->setText(fers ? QString()
                             : QStringLiteral("The annuity computation is actuarily reduced if the refund plus interest "
                                              "is not redeposited."));
    } else {
        setWindowTitle(QStringLiteral("%1 Deposit").arg(kind));
        FNotes->setText(fers ? QStringLiteral("A deposit made on or after January 1, 1989 is not allowed and will not be "
                                              "credited.\nA deposit made prior to January 1, 1989 will be credited for "
                                              "eligibility and annuity computation.  If no deposit is made by this date, "
                                              "no credit for eligibility nor annuity computation will occur.")
                             : QStringLiteral("For deposit service with an end date prior to October 1, 1982, a penalty "
                                              "of 10% of the amount due at retirement will be assessed.\nIf a deposit "
                                              "with an end date that is on or after October 1, 1982, a deposit must "
                                              "occur prior to retirement for the service to be creditable."));
        if (FPerson.RetireDate() > 0)
            TNullableDates::SetRange(FPaymentDate, QDate(1970, 1, 1), DateTime::ToQDate(FPerson.RetireDate()));
    }
    FNotes->setVisible(!FNotes->text().isEmpty());
    Refresh();
}

void TfrmFedBaseDeposit::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

void TfrmFedBaseDeposit::Refresh()
{
    TFederalAccount* fed = FedAccount();
    TFedBaseDeposit* d = Deposit();
    if (!fed || !d)
        return;
    AssignCalcValues();
    const bool active = FActive->isChecked();
    const bool errors = d->HasErrors();
    FInputs->setEnabled(active);
    FResults->setEnabled(active);
    FResultsShown = active && !errors;
    FResults->setVisible(FResultsShown);
    FError->setVisible(active && errors);
    FError->setText(active && errors ? d->ErrorMsg() : QString());
    const int method = FRateMethod->currentIndex() == 1 ? 1 : 0;
    // A payment made before retirement needs no rate for the years after the table.
    FRateOptionsShown = active && !errors && !(FRedeposit ? false : FPaid->isChecked());
    FRateGroup->setVisible(FRateOptionsShown);
    FRateForm->setRowVisible(FCustomRate, method == 1);
    FRateForm->setRowVisible(FAverageRate, method == 0);
    const QString na = QStringLiteral("N/A");
    auto set = [this](const char* aName, const QString& aText) {
        if (QLabel* l = ValueLabel(aName))
            l->setText(aText);
    };
    if (!active || errors) {
        for (const char* name : {"lblYOSWithout", "lblDepositYOS", "lblYOSWith", "lblInitialAmount", "lblInterest", "lblTotal"})
            set(name, na);
        FNeededAtRetire->setText(na);
        adjustSize();
        return;
    }
    if (!FRedeposit)
        FNeededAtRetire->setText(DepositMoney(static_cast<TFedDeposit*>(d)->DepositNeededAtRetire().ToDouble()));
    set("lblYOSWithout", DepositDur(FedDurFromYears(d->RetireYOSWithoutDeposit())));
    set("lblDepositYOS", DepositDur(d->DepositYOSYMD()));
    set("lblYOSWith", DepositDur(d->RetireYOSWithDeposit()));
    set("lblInitialAmount", DepositMoney(d->InitialAmount().ToDouble()));
    set("lblInterest", DepositMoney(d->InterestOnDeposit()));
    set("lblTotal", DepositMoney(d->TotalDeposit().ToDouble()));

    // The pension without and with the payment; the mode is normal again afterwards, whatever happens.
    struct TOutcome
    {
        double Crediting = 0;
        Currency Monthly;
        Currency Lifetime;
        TDateTime Earliest = 0;
    };
    auto read = [fed]() {
        TOutcome o;
        o.Crediting = fed->CreditingValue();
        if (TDBActPrimaryOption* primary = fed->PrimaryOption()) {
            o.Monthly = primary->MonthlyValue();
            o.Lifetime = fed->GetLifetimeIncome(*primary);
        }
        o.Earliest = fed->NoPenaltyDate();
        return o;
    };
    TOutcome without;
    TOutcome with;
    struct TModeGuard
    {
        TFedBaseDeposit& Deposit;
        ~TModeGuard() { Deposit.SetCalcMode(fdcmNormal); }
    } guard{*d};
    d->SetCalcMode(fdcmNeverCalc);
    without = read();
    d->SetCalcMode(fdcmAlwaysCalc);
    with = read();
    const QString option = fed->ActiveOptionName();
    FComparison->setVerticalHeaderLabels({QStringLiteral("Percent Crediting"), QStringLiteral("Monthly %1 at Retirement").arg(option),
                                          QStringLiteral("Annual %1 at Retirement").arg(option),
                                          QStringLiteral("Estimated Lifetime Income"),
                                          QStringLiteral("Earlierst Retirement Age")});
    auto cell = [this](int aRow, int aCol, const QString& aText) {
        auto* item = new QTableWidgetItem(aText);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FComparison->setItem(aRow, aCol, item);
    };
    const auto money = [](Currency aValue) { return DepositMoney(aValue.ToDouble()); };
    cell(0, 0, TrimmedPercent(without.Crediting));
    cell(0, 1, TrimmedPercent(with.Crediting));
    cell(0, 2, TrimmedPercent(with.Crediting - without.Crediting));
    cell(1, 0, money(without.Monthly));
    cell(1, 1, money(with.Monthly));
    cell(1, 2, money(with.Monthly - without.Monthly));
    cell(2, 0, money(without.Monthly * 12));
    cell(2, 1, money(with.Monthly * 12));
    cell(2, 2, money((with.Monthly - without.Monthly) * 12));
    cell(3, 0, money(without.Lifetime));
    cell(3, 1, money(with.Lifetime));
    cell(3, 2, money(with.Lifetime - without.Lifetime));
    const auto date = [](TDateTime aDate) {
        return aDate > 0 ? QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat) : QString();
    };
    cell(4, 0, date(without.Earliest));
    cell(4, 1, date(with.Earliest));
    cell(4, 2, QString());
    adjustSize();
}

TfrmFedDeposit::TfrmFedDeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS)
    : TfrmFedBaseDeposit(aOwner, aPerson, aCS, false)
{
}

TfrmFedRedeposit::TfrmFedRedeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS)
    : TfrmFedBaseDeposit(aOwner, aPerson, aCS, true)
{
}
