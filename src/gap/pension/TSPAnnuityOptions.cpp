#include "gap/pension/TSPAnnuityOptions.h"

#include "ui/framework/Editors.h"
#include "database/master/dmMaster.h"
#include "engine/income/OtherActRoutines.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"
#include "gap/input/NullableDates.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Pct4(double aValue) { return TrimmedPercent(aValue, 4); }
QString Dollars(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QLabel* NewLabel(QWidget* aParent, const QString& aText, bool aBold = false)
{
    auto* l = new QLabel(aText, aParent);
    if (aBold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

struct TLoadingGuard
{
    int& Counter;
    explicit TLoadingGuard(int& aCounter) : Counter(aCounter) { ++Counter; }
    ~TLoadingGuard() { --Counter; }
};

} // namespace

void TLayoutLabelGroup::ApplyHighlight(bool aOn)
{
    const auto apply = [aOn](QLabel* l) {
        QFont f = l->font();
        f.setUnderline(aOn);
        if (!l->property("tspBold").toBool())
            f.setBold(aOn);
        l->setFont(f);
    };
    for (QLabel* l : FLabels)
        apply(l);
    for (QLabel* l : FAuxLabels)
        apply(l);
}

bool TLayoutLabelGroup::Contains(const QLabel* aLabel) const
{
    return std::find(FLabels.begin(), FLabels.end(), aLabel) != FLabels.end();
}

void TLayoutLabelGroups::Add(TFedTSPAnnuityOption aOption, std::initializer_list<QLabel*> aLabels, QLabel* aAux)
{
    auto g = std::make_unique<TLayoutLabelGroup>(aOption);
    g->Add(aLabels);
    if (aAux)
        g->AddAux(aAux);
    FItems.push_back(std::move(g));
}

int TLayoutLabelGroups::IndexOfGroupLabel(const QLabel* aLabel) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Contains(aLabel))
            return int(i);
    return -1;
}

TframeTSPAnnuityOptions::TframeTSPAnnuityOptions(QWidget* aOwner, TTSPAnnuityDisplayMode aMode,
                                                 TdmFedPenData* aPenData, TRetireCalcs& aRetireCalcs)
    : QWidget(aOwner), FMode(aMode), FdmPenData(aPenData), FRetireCalcs(aRetireCalcs),
      FdmTSPData(std::make_unique<TdmTSPData>(aRetireCalcs))
{
    TLoadingGuard loading(FLoading);
    setObjectName(QStringLiteral("frameTSPAnnuityOptions"));
    auto* main = new QVBoxLayout(this);
    BuildDataGroup(this, main);
    BuildOptionsGroup(this, main);
    FClose = new QPushButton(QStringLiteral("&Close"), this);
    FClose->setObjectName(QStringLiteral("btnClose"));
    main->addWidget(FClose, 0, Qt::AlignRight);
    connect(FClose, &QPushButton::clicked, this, [this] {
        if (OnClose)
            OnClose();
    });
    FPurchaseRow->setVisible(FMode == tadmEdit);
    FClose->setVisible(FMode == tadmSelect);
    main->addStretch(1);
}

TframeTSPAnnuityOptions::~TframeTSPAnnuityOptions() = default;

void TframeTSPAnnuityOptions::BuildDataGroup(QWidget* aParent, QVBoxLayout* aMain)
{
    auto* group = new QGroupBox(QStringLiteral("Data for Calculations"), aParent);
    group->setObjectName(QStringLiteral("lgDataForCalcs"));
    auto* grid = new QGridLayout(group);
    int row = 0;

    FActRow = new QWidget(group);
    auto* act = new QHBoxLayout(FActRow);
    act->setContentsMargins(0, 0, 0, 0);
    FPreTax = new QRadioButton(QStringLiteral("TSP Pre-Tax"), FActRow);
    FPreTax->setObjectName(QStringLiteral("lrbPayoutPreTax"));
    FRoth = new QRadioButton(QStringLiteral("TSP Roth"), FActRow);
    FRoth->setObjectName(QStringLiteral("lrbPayoutRoth"));
    FPreTax->setChecked(true);
    FActTypeLabel = new QLabel(FActRow);
    FActTypeLabel->setObjectName(QStringLiteral("lliActType"));
    act->addWidget(FPreTax);
    act->addWidget(FRoth);
    act->addWidget(FActTypeLabel);
    act->addStretch(1);
    FActCaption = NewLabel(group, QStringLiteral("Account:"));
    grid->addWidget(FActCaption, row, 0);
    grid->addWidget(FActRow, row++, 1, 1, 3);

    FPurchaseRow = new QWidget(group);
    auto* purchase = new QHBoxLayout(FPurchaseRow);
    purchase->setContentsMargins(0, 0, 0, 0);
    FAtRetirement = new QRadioButton(QStringLiteral("Retirement"), FPurchaseRow);
    FAtRetirement->setObjectName(QStringLiteral("rbPurchaseAtRetirement"));
    FAtCustomDate = new QRadioButton(QStringLiteral("Custom Date:"), FPurchaseRow);
    FAtCustomDate->setObjectName(QStringLiteral("rbPurchaseAtCustomDate"));
    FAtRetirement->setChecked(true);
    FPurchaseDate = new TZARQCalendarDateEdit(FPurchaseRow);
    FPurchaseDate->setObjectName(QStringLiteral("dtePayoutAnnuityStartDate"));
    FPurchaseDate->setCalendarPopup(true);
    purchase->addWidget(NewLabel(FPurchaseRow, QStringLiteral("Purchase Annuity At:")));
    purchase->addWidget(FAtRetirement);
    purchase->addWidget(FAtCustomDate);
    purchase->addWidget(FPurchaseDate);
    purchase->addStretch(1);
    grid->addWidget(FPurchaseRow, row++, 0, 1, 4);
    auto* purchaseGroup = new QButtonGroup(this);
    purchaseGroup->addButton(FAtRetirement);
    purchaseGroup->addButton(FAtCustomDate);

    FClientAge = new QLabel(group);
    FClientAge->setObjectName(QStringLiteral("lblClientsAge"));
    FDateError = new QLabel(group);
    FDateError->setObjectName(QStringLiteral("lliPayoutTSPDistDateError"));
    FDateError->setStyleSheet(QStringLiteral("color: #c00000;"));
    FDateError->setWordWrap(true);
    grid->addWidget(NewLabel(group, QStringLiteral("Client's Age")), row, 0);
    grid->addWidget(FClientAge, row, 1);
    grid->addWidget(FDateError, row++, 2, 1, 2);

    FSpouseAge = new QLabel(group);
    FSpouseAge->setObjectName(QStringLiteral("lblSpousesAge"));
    FSpouseError = new QLabel(group);
    FSpouseError->setObjectName(QStringLiteral("lliPayoutTSPDistSpouseAgeError"));
    FSpouseError->setStyleSheet(QStringLiteral("color: #c00000;"));
    FSpouseError->setWordWrap(true);
    grid->addWidget(NewLabel(group, QStringLiteral("Spouse's Age")), row, 0);
    grid->addWidget(FSpouseAge, row, 1);
    grid->addWidget(FSpouseError, row++, 2, 1, 2);

    // The other survivor's date of birth is kept per account in the person's row.
    FOtherDOBPreTax = TNullableDates::NewEditor(group, "dbdteDOBOther", QDate(1900, 1, 1), QDate(2100, 12, 31));
    FOtherDOBRoth = TNullableDates::NewEditor(group, "dbdteDOBOtherRoth", QDate(1900, 1, 1), QDate(2100, 12, 31));
    auto* dobs = new QHBoxLayout;
    dobs->addWidget(FOtherDOBPreTax);
    dobs->addWidget(FOtherDOBRoth);
    grid->addWidget(NewLabel(group, QStringLiteral("DOB for \"Other Survivor\"")), row, 0);
    grid->addLayout(dobs, row++, 1);
    // Without client data (a calculation alone) the dates stay blank.
    FOtherDOBLink = std::make_unique<TNullableDates>(
        [this]() -> TFBDataSet* { return dmMasterAssigned() ? &dmMaster().GetCSDataset(FCS) : nullptr; });
    FOtherDOBLink->IsLoading = [this] { return FLoading > 0; };
    FOtherDOBLink->Add(FOtherDOBPreTax, QStringLiteral("TSPPReTaxAnnuityOtherDOB"));
    FOtherDOBLink->Add(FOtherDOBRoth, QStringLiteral("TSPRothAnnuityOtherDOB"));

    FRate = new QLabel(group);
    FRate->setObjectName(QStringLiteral("lblAnnuityRate"));
    FRateNote = new QLabel(group);
    FRateNote->setObjectName(QStringLiteral("lblAnnuityRateNote"));
    FRateNote->setWordWrap(true);
    grid->addWidget(NewLabel(group, QStringLiteral("Current Annuity Interest Rate")), row, 0);
    grid->addWidget(FRate, row, 1);
    grid->addWidget(NewLabel(group, QStringLiteral("Note:"), true), row, 2, Qt::AlignTop);
    grid->addWidget(FRateNote, row++, 3);

    auto* balance = new QWidget(group);
    auto* bal = new QHBoxLayout(balance);
    bal->setContentsMargins(0, 0, 0, 0);
    FProjected = new QRadioButton(QStringLiteral("Projected Retirement Balance:"), balance);
    FProjected->setObjectName(QStringLiteral("rbProjectedBalance"));
    FProjectedLabel = new QLabel(balance);
    FProjectedLabel->setObjectName(QStringLiteral("lblProjectedBalance"));
    FCustomBalance = new QRadioButton(QStringLiteral("Custom Balance"), balance);
    FCustomBalance->setObjectName(QStringLiteral("rbCustomBalance"));
    FProjected->setChecked(true);
    FBalanceEdit = new QDoubleSpinBox(balance);
    FBalanceEdit->setObjectName(QStringLiteral("curPayoutCustomBalance"));
    FBalanceEdit->setDecimals(0);
    FBalanceEdit->setRange(0, 9999999);
    FBalanceEdit->setPrefix(QStringLiteral("$"));
    FBalanceEdit->setGroupSeparatorShown(true);
    bal->addWidget(FProjected);
    bal->addWidget(FProjectedLabel);
    bal->addWidget(FCustomBalance);
    bal->addWidget(FBalanceEdit);
    bal->addStretch(1);
    auto* balanceGroup = new QButtonGroup(this);
    balanceGroup->addButton(FProjected);
    balanceGroup->addButton(FCustomBalance);
    grid->addWidget(NewLabel(group, QStringLiteral("TSP Account Balance use to Purchase Annuity:")), row, 0);
    grid->addWidget(balance, row++, 1, 1, 3);

    FCOLA = new QLabel(QStringLiteral("N/A"), group);
    FCOLA->setObjectName(QStringLiteral("lblRetireCOLA"));
    grid->addWidget(NewLabel(group, QStringLiteral("Retire COLA")), row, 0);
    grid->addWidget(FCOLA, row++, 1);
    grid->setColumnStretch(3, 1);
    aMain->addWidget(group);

    for (QRadioButton* b : {FPreTax, FRoth})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && FLoading == 0)
                UpdateDisplay();
        });
    for (QRadioButton* b : {FAtRetirement, FAtCustomDate, FProjected, FCustomBalance})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (FLoading == 0)
                ApplyChoices();
        });
    connect(FPurchaseDate, &QDateEdit::editingFinished, this, [this] {
        if (FLoading == 0)
            ApplyChoices();
    });
    connect(FBalanceEdit, &QDoubleSpinBox::editingFinished, this, [this] {
        if (FLoading == 0)
            ApplyChoices();
    });
    FOtherDOBLink->OnUserEdit = [this](QDateEdit*) {
        if (FLoading == 0)
            ApplyChoices();
    };
}

void TframeTSPAnnuityOptions::BuildOptionsGroup(QWidget* aParent, QVBoxLayout* aMain)
{
    auto* group = new QGroupBox(QStringLiteral("Annuity Options"), aParent);
    group->setObjectName(QStringLiteral("lgAnnuityOptions"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(NewLabel(group, QStringLiteral("Level Payments"), true), 0, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(NewLabel(group, QStringLiteral("Increasing Payments"), true), 0, 3, 1, 2, Qt::AlignCenter);
    const QString heads[4] = {QStringLiteral("Monthly Income"), QStringLiteral("Break Even Time"),
                              QStringLiteral("Initial Monthly Income"), QStringLiteral("Break Even Time")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(NewLabel(group, heads[c], true), 1, c + 1, Qt::AlignRight);
    int row = 2;
    const auto heading = [&](const QString& aText, int aIndent) {
        QLabel* l = NewLabel(group, aText, aIndent == 0);
        l->setProperty("tspBold", aIndent == 0);
        l->setIndent(aIndent);
        grid->addWidget(l, row++, 0);
    };
    const auto option = [&](const QString& aCaption, TFedTSPAnnuityOption aLevel, int aIncreasing) {
        QLabel* caption = NewLabel(group, aCaption);
        caption->setIndent(20);
        grid->addWidget(caption, row, 0);
        const auto make = [&](TFedTSPAnnuityOption o, int aColumn) {
            FValues[o] = new QLabel(QStringLiteral("N/A"), group);
            FValues[o]->setObjectName(QStringLiteral("lblValue%1").arg(int(o)));
            FBETs[o] = new QLabel(QStringLiteral("N/A"), group);
            FBETs[o]->setObjectName(QStringLiteral("lblBET%1").arg(int(o)));
            grid->addWidget(FValues[o], row, aColumn, Qt::AlignRight);
            grid->addWidget(FBETs[o], row, aColumn + 1, Qt::AlignRight);
            if (FMode == tadmSelect) {
                FLabelGroups.Add(o, {FValues[o], FBETs[o]}, caption);
                for (QLabel* l : {FValues[o], FBETs[o]}) {
                    l->setCursor(Qt::PointingHandCursor);
                    l->setMouseTracking(true);
                    l->installEventFilter(this);
                }
            }
        };
        make(aLevel, 1);
        if (aIncreasing >= 0)
            make(TFedTSPAnnuityOption(aIncreasing), 3);
        ++row;
    };
    heading(QStringLiteral("Single Life Annuity"), 0);
    option(QStringLiteral("Standard Annuity"), tao1A, tao2A);
    option(QStringLiteral("Cash Refund Option"), tao1B, tao2B);
    option(QStringLiteral("10 Years Certain"), tao1C, tao2C);
    heading(QStringLiteral("Joint Life with Spouse"), 0);
    heading(QStringLiteral("Standard Annuities"), 10);
    option(QStringLiteral("100% Survivor Annuity"), tao3A, tao4A);
    option(QStringLiteral("50% Survivor Annuity"), tao3B, tao4B);
    heading(QStringLiteral("Cash Refund Annuities"), 10);
    option(QStringLiteral("100% Survivor Annuity"), tao3C, tao4C);
    option(QStringLiteral("50% Survivor Annuity"), tao3D, tao4D);
    heading(QStringLiteral("Joint Life with Other Survivor"), 0);
    heading(QStringLiteral("Standard Annuities"), 10);
    option(QStringLiteral("100% Survivor Annuity"), tao5A, -1);
    option(QStringLiteral("50% Survivor Annuity"), tao5B, -1);
    heading(QStringLiteral("Cash Refund Annuities"), 10);
    option(QStringLiteral("100% Survivor Annuity"), tao5C, -1);
    option(QStringLiteral("50% Survivor Annuity"), tao5D, -1);

    auto* incNote = new QLabel(group);
    incNote->setObjectName(QStringLiteral("lblIncreasingNote"));
    incNote->setWordWrap(true);
    incNote->setText(QLatin1String(TSPAnnuityCOLANote));
    // A wrapped label in a grid gets the height of one width; room for its lines at the narrowest.
    incNote->setMinimumHeight(incNote->fontMetrics().lineSpacing() * 8);
    // The notes sit below the values: the break-even note under the level
    // columns, the increasing payment note under the increasing ones.
    auto* betNote = new QLabel(QLatin1String(TSPAnnuityBETNote), group);
    betNote->setObjectName(QStringLiteral("lblBETNote"));
    betNote->setWordWrap(true);
    auto* incBox = new QVBoxLayout;
    incBox->addWidget(NewLabel(group, QStringLiteral("Note on Increasing Payment Options"), true));
    incBox->addWidget(incNote);
    ++row;
    grid->addWidget(betNote, row, 0, 1, 3, Qt::AlignTop);
    grid->addLayout(incBox, row, 3, 1, 2, Qt::AlignTop);
    grid->setColumnStretch(5, 1);
    aMain->addWidget(group);
}

TTSPActTaxType TframeTSPAnnuityOptions::ActType() const { return FRoth->isChecked() ? tspattRoth : tspattPreTax; }

void TframeTSPAnnuityOptions::SetActType(TTSPActTaxType aValue)
{
    TLoadingGuard loading(FLoading);
    (aValue == tspattRoth ? FRoth : FPreTax)->setChecked(true);
}

TTSPActTaxType TframeTSPAnnuityOptions::ShownActType() const
{
    if (FCS == csSpouse && !FRetireCalcs.HasSpouse())
        return tspattPreTax;
    TRetirePerson& person = FRetireCalcs.Persons(FCS == csSpouse ? 1 : 0);
    if (!AllowPreTax && AllowRoth && TdmTSPData::TSPAccountOf(person, tspattRoth))
        return tspattRoth;
    return ActType() == tspattRoth && TdmTSPData::TSPAccountOf(person, tspattRoth) ? tspattRoth : tspattPreTax;
}

TTSPBaseAccount* TframeTSPAnnuityOptions::ShownAccount() const
{
    if (FCS == csSpouse && !FRetireCalcs.HasSpouse())
        return nullptr;
    return TdmTSPData::TSPAccountOf(FRetireCalcs.Persons(FCS == csSpouse ? 1 : 0), ShownActType());
}

void TframeTSPAnnuityOptions::UpdateDisplay()
{
    if (FLoading > 0)
        return;
    TLoadingGuard loading(FLoading);
    TTSPBaseAccount* act = ShownAccount();
    const TTSPActTaxType type = ShownActType();
    FActRow->setVisible(act && TdmTSPData::TSPAccountOf(FRetireCalcs.Persons(FCS == csSpouse ? 1 : 0), tspattRoth));
    FActCaption->setVisible(!FActRow->isHidden());
    const bool both = AllowRoth && AllowPreTax;
    FPreTax->setVisible(both);
    FRoth->setVisible(both);
    FActTypeLabel->setVisible(!both);
    FActTypeLabel->setText(AllowRoth && !AllowPreTax ? QStringLiteral("TSP Roth") : QStringLiteral("TSP Pre-Tax"));
    if (!act) {
        for (int i = 0; i < TSPAnnuityOptionCount; ++i) {
            FValues[i]->setText(QStringLiteral("N/A"));
            FBETs[i]->setText(QStringLiteral("N/A"));
        }
        FDirty = false;
        return;
    }
    FOtherDOBLink->Load();
    FOtherDOBPreTax->setVisible(type == tspattPreTax);
    FOtherDOBRoth->setVisible(type == tspattRoth);

    TTSPAnnuities& a = act->Annuities();
    TRetirePersonBase* owner = act->Person();
    const TDateTime retire = owner ? owner->RetireDate() : 0;
    const bool edit = FMode == tadmEdit;
    if (edit) {
        const TTSPPayoutData& d = FdmTSPData->GetData(FCS, type);
        (d.HasCustomPurchaseDate() ? FAtCustomDate : FAtRetirement)->setChecked(true);
        if (d.HasCustomPurchaseDate())
            FPurchaseDate->setDate(DateTime::ToQDate(d.CustomPurchaseDate()));
        (d.HasCustomBalance() || d.HasCustomPurchaseDate() ? FCustomBalance : FProjected)->setChecked(true);
        if (d.HasCustomBalance())
            FBalanceEdit->setValue(d.CustomBalance1());
    }
    FPurchaseDate->setDateRange(DateTime::ToQDate(a.MinAnnuityDate()), DateTime::ToQDate(a.MaxAnnuityDate()));
    const bool customDate = edit && FAtCustomDate->isChecked();
    if (customDate) {
        FAtCustomDate->setText(QStringLiteral("Custom Date:"));
        a.SetAnnuityDate(DateTime::FromQDate(FPurchaseDate->date()));
    } else {
        FAtCustomDate->setText(QStringLiteral("Custom Date"));
        a.SetAnnuityDate(retire);
        FPurchaseDate->setDate(DateTime::ToQDate(retire));
    }
    FPurchaseDate->setVisible(customDate);
    a.SetOtherDOB(TNullableDates::Value(OtherDOBEdit()));

    const bool inRange = a.AnnuityDateInRange();
    FDateError->setVisible(!inRange);
    if (!inRange) {
        FClientAge->setText(QStringLiteral("N/A"));
        FDateError->setText(QStringLiteral("Custom TSP Purchase Date is Out of Range. Must be between %1 and %2.")
                                .arg(OtherActs::ShortDateText(a.MinAnnuityDate()), OtherActs::ShortDateText(a.MaxAnnuityDate())));
    } else {
        FClientAge->setText(QString::number(a.ClientsAnnuityAge()));
    }
    if (a.SpousesDOBValid()) {
        const bool spouseOk = a.SpousesDOBInRange();
        FSpouseError->setVisible(!spouseOk);
        FSpouseError->setText(QStringLiteral("The spouse's age at distribution (%1) is not between the minimum and maximum "
                                             "values (%2...%3). Spouse joint benefit options are not calculated.")
                                  .arg(a.SpousesAnnuityAge())
                                  .arg(TTSPAnnuities::MinSpouseAge)
                                  .arg(TTSPAnnuities::MaxSpouseAge));
        FSpouseAge->setText(spouseOk ? QString::number(a.SpousesAnnuityAge()) : QStringLiteral("N/A"));
    } else {
        FSpouseError->setVisible(false);
        FSpouseAge->setText(QStringLiteral("N/A"));
    }
    a.SetAnnuityInterestRate(FdmTSPData->AnnuityRate());
    FRate->setText(Pct4(FdmTSPData->AnnuityRate()));
    FRateNote->setText(FdmTSPData->RateSourceDescrip());

    const Currency projected = act->RetireBalanceAfterTx();
    FProjectedLabel->setText(Dollars(projected));
    FProjected->setVisible(edit);
    FCustomBalance->setVisible(edit);
    if (edit) {
        // A purchase after retirement is priced on a balance the adviser gives.
        FProjected->setEnabled(!customDate);
        if (customDate)
            FCustomBalance->setChecked(true);
        if (FCustomBalance->isChecked()) {
            FBalanceEdit->setVisible(true);
            FCustomBalance->setText(QStringLiteral("Custom Balance:"));
            FProjected->setText(QStringLiteral("Projected Retirement Balance"));
            a.SetBalance(Currency(FBalanceEdit->value()));
        } else {
            FBalanceEdit->setVisible(false);
            a.SetBalance(projected);
            FBalanceEdit->setValue(projected.ToDouble());
            FCustomBalance->setText(QStringLiteral("Custom Balance"));
            FProjected->setText(QStringLiteral("Projected Retirement Balance:"));
        }
    } else {
        FBalanceEdit->setVisible(false);
        a.SetBalance(projected);
    }
    const double cola = owner ? owner->RetireCOLA() : 0;
    FCOLA->setText(Pct4(cola));
    a.SetRetireCOLA(cola);
    for (int i = 0; i < TSPAnnuityOptionCount; ++i) {
        const auto o = TFedTSPAnnuityOption(i);
        FValues[i]->setText(inRange ? TdmTSPData::GetPayoutDisplayValue(a, o) : QStringLiteral("N/A"));
        FBETs[i]->setText(inRange ? TdmTSPData::GetBETDisplayValue(a, o) : QStringLiteral("N/A"));
    }
    FDirty = false;
}

void TframeTSPAnnuityOptions::ApplyChoices()
{
    TTSPBaseAccount* act = ShownAccount();
    if (!act || FMode != tadmEdit)
        return;
    act->Annuities().SetOtherDOB(TNullableDates::Value(OtherDOBEdit()));
    TTSPPayoutData& d = FdmTSPData->GetData(FCS, ShownActType());
    const bool customDate = FAtCustomDate->isChecked();
    d.SetHasCustomPurchaseDate(customDate);
    if (customDate)
        d.SetCustomPurchaseDate(DateTime::FromQDate(FPurchaseDate->date()));
    const bool customBalance = FCustomBalance->isChecked() || customDate;
    d.SetHasCustomBalance(customBalance);
    if (customBalance)
        d.SetCustomBalance1(FBalanceEdit->value());
    FDataChanged = true;
    UpdateDisplay();
}

void TframeTSPAnnuityOptions::LoadData()
{
    if (FMode != tadmEdit || !FdmPenData)
        return;
    FdmTSPData->LoadData(FdmPenData->Settings());
    FDataChanged = false;
}

void TframeTSPAnnuityOptions::SaveData()
{
    if (!FdmPenData)
        return;
    FdmTSPData->SaveData(FdmPenData->Settings());
    FDataChanged = false;
}

void TframeTSPAnnuityOptions::BeforePrint() { FdmTSPData->BeforePrint(); }

void TframeTSPAnnuityOptions::SetActiveGroup(int aIndex)
{
    if (aIndex == FActiveLabelGroup)
        return;
    if (FActiveLabelGroup >= 0)
        FLabelGroups.Items(FActiveLabelGroup).ApplyHighlight(false);
    FActiveLabelGroup = aIndex;
    if (aIndex >= 0)
        FLabelGroups.Items(aIndex).ApplyHighlight(true);
}

void TframeTSPAnnuityOptions::ClickOption(TFedTSPAnnuityOption aOption)
{
    if (FMode == tadmSelect && OnAnnuityClicked)
        OnAnnuityClicked(aOption);
}

bool TframeTSPAnnuityOptions::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    auto* label = qobject_cast<QLabel*>(aWatched);
    const int index = label ? FLabelGroups.IndexOfGroupLabel(label) : -1;
    if (index >= 0) {
        switch (aEvent->type()) {
        case QEvent::Enter: SetActiveGroup(index); break;
        case QEvent::Leave: SetActiveGroup(-1); break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton)
                ClickOption(FLabelGroups.Items(index).AnnuityOption());
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
