#include "gap/input/FederalPlanEditors.h"

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Currency.h"
#include "gap/input/InputPageEditors.h"
#include "gap/input/NullableDates.h"
#include "model/federal/FedSupplemental.h"
#include "model/federal/FedTypes.h"
#include "model/federal/FederalAccount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

template <class E, class Texts>
QComboBox* FederalTypeCombo(QWidget* aParent, const char* aName, const Texts& aTexts, E aLast)
{
    QComboBox* c = GapComboEditor(aParent, aName);
    for (int i = 0; i <= static_cast<int>(aLast); ++i)
        c->addItem(QString(aTexts[static_cast<E>(i)]), i);
    return c;
}

int FederalComboValue(const QComboBox* aBox) { return aBox->currentIndex() < 0 ? 0 : aBox->currentData().toInt(); }

void SetFederalComboValue(QComboBox* aBox, int aValue)
{
    QSignalBlocker block(aBox);
    aBox->setCurrentIndex(aBox->findData(aValue));
}

bool StoredFlag(const QVariant& aValue)
{
    return aValue.toString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

} // namespace

TFederalPlanEditors::TFederalPlanEditors(QWidget* aParent, const TFederalEditorsLook& aLook) : FLook(aLook)
{
    Group = GapGroupBox(aParent, "lgFederal", QStringLiteral("Federal"));
    Form = new QFormLayout(Group);
    EEType = FederalTypeCombo(Group, "dbicbFedEmpType", FedEmployeeTypeText, fetMilitaryReserveTech);
    CBPOOptOut = GapCheckEditor(Group, "dbchkFedCBPOOptOut", FLook.CBPOCaption);
    RetireType = FederalTypeCombo(Group, "dbicbFedRetireType", FedRetireTypeText, frtMandatory);
    Form->addRow(Caption("Employment Type"), EEType);
    Form->addRow(CBPOOptOut);
    Form->addRow(Caption("Retirement Type"), RetireType);

    TransferGroup = GapGroupBox(Group, "lgFERSTransfer", QStringLiteral("Transfer to FERS"));
    auto* transfer = new QGridLayout(TransferGroup);
    TransferNone = GapRadio(TransferGroup, "rbtnFERSTranMethodNone", QStringLiteral("Member did NOT transfer from CSRS to FERS"));
    TransferDate = GapRadio(TransferGroup, "rbtnFERSTranMethodDate", QStringLiteral("Member transfered to FERS. Date:"));
    TransferDateEdit = TNullableDates::NewEditor(TransferGroup, "dbdteFERSTransfer", QDate(1950, 1, 1), QDate(2999, 12, 31));
    TransferDateEdit->setMaximumWidth(130);
    transfer->addWidget(TransferNone, 0, 0, 1, 2);
    transfer->addWidget(TransferDate, 1, 0);
    transfer->addWidget(TransferDateEdit, 1, 1);
    transfer->setColumnStretch(2, 1);
    Form->addRow(TransferGroup);

    SupplementGroup = GapGroupBox(Group, "lgFERSSupplement", QStringLiteral("Federal Supplement"));
    auto* supp = new QGridLayout(SupplementGroup);
    supp->addWidget(new QLabel(QStringLiteral("Method to Determine Social Security at Age 62:"), SupplementGroup), 0, 0, 1, 2);
    SuppAuto = GapRadio(SupplementGroup, "rbtnFERSSuppCalcSS62Value", QStringLiteral("Automatically Calculate Value"));
    SuppEntered = GapRadio(SupplementGroup, "rbtnFERSSuppEnterSS62Value", QStringLiteral("Enter Age 62 Social Security Value"));
    Age62Value = GapDoubleEditor(SupplementGroup, "dbcurFERSSuppSSAge62", 0, 9999, 0, QStringLiteral("$"));
    Age62Value->setMaximumWidth(130);
    SuppCOLA = GapCheckEditor(SupplementGroup, "dbchkFERSSuppHasCOLA", QStringLiteral("Supplement has Annual COLA"));
    supp->addWidget(SuppAuto, 1, 0, 1, 2);
    supp->addWidget(SuppEntered, 2, 0);
    supp->addWidget(Age62Value, 2, 1);
    supp->setColumnStretch(2, 1);
    supp->addWidget(SuppCOLA, 3, 0, 1, 2);
    Form->addRow(SupplementGroup);

    MilitaryGroup = GapGroupBox(Group, "lgFedMilitarySvc", QStringLiteral("Military Service"));
    MilitaryForm = new QFormLayout(MilitaryGroup);
    Military = GapCheckEditor(MilitaryGroup, "chkSCDIncludesUnpuchasedMilitaryTime",
                              QStringLiteral("Service Computation Date (above) Includes Military Service"));
    MilitaryUnpurchased = GapDoubleEditor(MilitaryGroup, "dbcurMilitaryYOSUnpurchased", 0, 50, 2);
    MilitaryPurchased = GapDoubleEditor(MilitaryGroup, "dbcurMilitaryYOSPurchased", 0, 50, 2);
    MilitaryForm->addRow(Military);
    MilitaryForm->addRow(Caption("Unpurchased Military Time in Service Computation Date"), MilitaryUnpurchased);
    MilitaryForm->addRow(Caption("Purchased Military Time in Service Computation Date"), MilitaryPurchased);
    Form->addRow(MilitaryGroup);
    SS40Quarters = GapCheckEditor(Group, "dbchkSS40Quarters", FLook.SS40Caption);
    Form->addRow(SS40Quarters);
}

QString TFederalPlanEditors::Caption(const char* aText) const { return QLatin1String(aText) + FLook.LabelSuffix; }

void TFederalPlanEditors::InsertRowAfter(QWidget* aAfter, QWidget* aRow)
{
    int row = -1;
    QFormLayout::ItemRole role;
    Form->getWidgetPosition(aAfter, &row, &role);
    Form->insertRow(row + 1, aRow);
}

std::vector<std::pair<QWidget*, QString>> TFederalPlanEditors::BoundFields() const
{
    return {{EEType, QStringLiteral("FEDEMPLOYEETYPE_ID")},
            {CBPOOptOut, QStringLiteral("FedCBPOOptOut")},
            {RetireType, QStringLiteral("FEDRETIREMENTTYPE_ID")},
            {TransferDateEdit, QStringLiteral("FedTransferDate")},
            {Age62Value, QStringLiteral("FERSuppAge62Value")},
            {SuppCOLA, QStringLiteral("FERSSuppHasCOLA")},
            {MilitaryUnpurchased, QStringLiteral("MilitaryYOSUnpurchased")},
            {MilitaryPurchased, QStringLiteral("MilitaryYOSPurchased")},
            {SS40Quarters, QStringLiteral("FED40SSQUATERS")}};
}

std::vector<std::pair<QString, int>> TFederalPlanEditors::Choices() const
{
    return {{QStringLiteral("FedTransfer_ID"), TransferDate->isChecked() ? 1 : 0},
            {QStringLiteral("MilitarySvc_ID"), Military->isChecked() ? 1 : 0},
            {QStringLiteral("FERSuppAge62Method_ID"), SuppEntered->isChecked() ? 1 : 0}};
}

std::vector<QAbstractButton*> TFederalPlanEditors::ChoiceButtons() const
{
    return {TransferNone, TransferDate, SuppAuto, SuppEntered, Military};
}

void TFederalPlanEditors::LoadChoices(const std::function<QVariant(const QString&)>& aStored)
{
    QSignalBlocker a(TransferNone), b(TransferDate), c(SuppAuto), d(SuppEntered), e(Military);
    (aStored(QStringLiteral("FedTransfer_ID")).toInt() == 1 ? TransferDate : TransferNone)->setChecked(true);
    (aStored(QStringLiteral("FERSuppAge62Method_ID")).toInt() == 1 ? SuppEntered : SuppAuto)->setChecked(true);
    Military->setChecked(aStored(QStringLiteral("MilitarySvc_ID")).toInt() != 0);
}

void TFederalPlanEditors::Load(const std::function<QVariant(const QString&)>& aStored)
{
    const int eeType = aStored(QStringLiteral("FEDEMPLOYEETYPE_ID")).toInt();
    SetFederalComboValue(EEType, eeType >= 0 && eeType <= int(fetMilitaryReserveTech) ? eeType : 0);
    // "Mandatory" may have been taken off the list for a regular employee.
    if (RetireType->findData(int(frtMandatory)) < 0) {
        QSignalBlocker block(RetireType);
        RetireType->addItem(QString(FedRetireTypeText[frtMandatory]), int(frtMandatory));
    }
    const int retireType = aStored(QStringLiteral("FEDRETIREMENTTYPE_ID")).toInt();
    SetFederalComboValue(RetireType, retireType >= 0 && retireType <= int(frtMandatory) ? retireType : 0);
    for (QCheckBox* box : {CBPOOptOut, SuppCOLA, SS40Quarters}) {
        QSignalBlocker block(box);
        for (const auto& [editor, field] : BoundFields())
            if (editor == box)
                box->setChecked(StoredFlag(aStored(field)));
    }
    for (QDoubleSpinBox* e : {Age62Value, MilitaryUnpurchased, MilitaryPurchased}) {
        QSignalBlocker block(e);
        for (const auto& [editor, field] : BoundFields())
            if (editor == e)
                e->setValue(aStored(field).toDouble());
    }
    {
        QSignalBlocker block(TransferDateEdit);
        const TDateTime transfer = TNullableDates::FromVariant(aStored(QStringLiteral("FedTransferDate")));
        TNullableDates::SetValue(TransferDateEdit, transfer > 0 ? transfer : 0);
    }
    LoadChoices(aStored);
}

int TFederalPlanEditors::EmployeeType() const { return FederalComboValue(EEType); }

int TFederalPlanEditors::RetireTypeValue() const { return FederalComboValue(RetireType); }

TFederalEditorsShown TFederalPlanEditors::ComputeShown(int aPlanID) const
{
    TFederalEditorsShown s;
    s.CBPO = EmployeeType() == fetCBPO;
    s.FERSTransfer = s.FERSSupplement = aPlanID == FERS_ID;
    s.SS40Quarters = aPlanID != FERS_ID;
    s.TransferDateEnabled = s.FERSTransfer && TransferDate->isChecked();
    s.Age62ValueEnabled = s.FERSSupplement && SuppEntered->isChecked();
    // Both military amounts count only while the box is ticked.
    s.MilitaryItems = Military->isChecked();
    return s;
}

void TFederalPlanEditors::ApplyShown(const TFederalEditorsShown& aShown)
{
    Form->setRowVisible(CBPOOptOut, aShown.CBPO);
    Form->setRowVisible(TransferGroup, aShown.FERSTransfer);
    Form->setRowVisible(SupplementGroup, aShown.FERSSupplement);
    Form->setRowVisible(SS40Quarters, aShown.SS40Quarters);
    TransferDateEdit->setEnabled(aShown.TransferDateEnabled);
    Age62Value->setEnabled(aShown.Age62ValueEnabled);
    MilitaryForm->setRowVisible(MilitaryUnpurchased, aShown.MilitaryItems);
    MilitaryForm->setRowVisible(MilitaryPurchased, aShown.MilitaryItems);
}

bool TFederalPlanEditors::UpdateRetireTypeItems(int aRetireType)
{
    const bool regular = EmployeeType() == fetRegular;
    const int mandatory = RetireType->findData(int(frtMandatory));
    QSignalBlocker block(RetireType);
    if (mandatory >= 0 && regular)
        RetireType->removeItem(mandatory);
    else if (mandatory < 0 && !regular)
        RetireType->addItem(QString(FedRetireTypeText[frtMandatory]), int(frtMandatory));
    if (!regular || aRetireType != frtMandatory)
        return false;
    // A regular employee retires the regular way.
    RetireType->setCurrentIndex(RetireType->findData(int(frtRegular)));
    return true;
}

void TFederalPlanEditors::AssignTo(TFederalAccount& aAct, int aPlanID, TDateTime aSCD) const
{
    aAct.SetEEType(static_cast<TFedEmployeeType>(std::clamp(EmployeeType(), 0, int(fetMilitaryReserveTech))));
    aAct.SetRetireType(static_cast<TFedRetireType>(std::clamp(RetireTypeValue(), 0, int(frtMandatory))));
    aAct.SetCBPOOptOut(CBPOOptOut->isChecked());
    aAct.SetSS40Quarters(SS40Quarters->isChecked());
    aAct.SetMilitaryService(Military->isChecked(), MilitaryUnpurchased->value(), MilitaryPurchased->value());
    if (aPlanID != FERS_ID)
        return;
    const bool transferred = TransferDate->isChecked();
    aAct.SetFERSTransferMethod(transferred ? ftmDate : ftmNone);
    if (transferred) {
        // A transfer before the service computation date counts from that date.
        const TDateTime date = TNullableDates::Value(TransferDateEdit);
        aAct.SetFERSTransferDate(date > 0 && date >= aSCD ? date : aSCD);
    }
    const quint8 ssMethod = SuppEntered->isChecked() ? 1 : 0;
    aAct.Supplement().SetSS62Method(ssMethod);
    if (ssMethod == 1)
        aAct.Supplement().SetSS62Entered(GapMoney(Age62Value->value()));
    aAct.Supplement().SetHasCOLA(SuppCOLA->isChecked());
}

QString TFederalPlanEditors::CSRSOffsetText(TFederalAccount* aAct, int aPlanID)
{
    if (!aAct || aPlanID != CSRS_OFFSET_ID)
        return QStringLiteral("N/A");
    return FormatCurr(QStringLiteral("$,0;($,0)"),
                      Currency(std::round(aAct->CSRSOffset().OffsetValue().ToDouble())));
}

QWidget* TFederalPlanEditors::ValueRow(QWidget* aParent, QLabel* aValue, const char* aButton, const QString& aToolTip,
                                       QPushButton** aOpen)
{
    auto* row = new QWidget(aParent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    aValue->setParent(row);
    aValue->setMinimumWidth(90);
    auto* button = new QPushButton(row);
    button->setObjectName(QLatin1String(aButton));
    button->setIcon(row->style()->standardIcon(QStyle::SP_ArrowDown));
    button->setToolTip(aToolTip);
    h->addWidget(aValue);
    h->addWidget(button);
    h->addStretch(1);
    if (aOpen)
        *aOpen = button;
    return row;
}

void TFederalPlanEditors::ShowBelow(QWidget* aWindow, const QWidget* aButton)
{
    aWindow->adjustSize();
    aWindow->move(aButton->mapToGlobal(QPoint(0, aButton->height())));
    aWindow->show();
    aWindow->raise();
}
