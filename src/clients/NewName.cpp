#include "clients/NewName.h"

#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "database/access/DBAccess.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The longest names the client table holds.
constexpr int NewNameMaxLength = 25;

QString NewNameFieldText(TFBDataSet& aDataSet, const char* aField)
{
    return aDataSet.FieldByName(QLatin1String(aField)).AsString().trimmed();
}

} // namespace

TfrmNewName::TfrmNewName(QWidget* aOwner, TClientActionType aActionType)
    : TZARQBaseForm(aOwner), FActionType(aActionType)
{
    setObjectName(QStringLiteral("TfrmNewName"));
    setWindowTitle(aActionType == catNew ? QStringLiteral("New Client") : QStringLiteral("Modify Client"));
    auto* layout = new QVBoxLayout(this);

    auto* client = new QGroupBox(QStringLiteral("Client"), this);
    auto* clientForm = new QFormLayout(client);
    edtFirstName = new QLineEdit(client);
    edtFirstName->setObjectName(QStringLiteral("edtFirstName"));
    edtLastName = new QLineEdit(client);
    edtLastName->setObjectName(QStringLiteral("edtLastName"));
    clientForm->addRow(QStringLiteral("&First Name"), edtFirstName);
    clientForm->addRow(QStringLiteral("&Last Name"), edtLastName);
    layout->addWidget(client);

    auto* spouse = new QGroupBox(QStringLiteral("Spouse"), this);
    auto* spouseForm = new QFormLayout(spouse);
    chkSpouse = new QCheckBox(QStringLiteral("Client has a &spouse"), spouse);
    chkSpouse->setObjectName(QStringLiteral("chkSpouse"));
    edtSpouseFirstName = new QLineEdit(spouse);
    edtSpouseFirstName->setObjectName(QStringLiteral("edtSpouseFirstName"));
    edtSpouseLastName = new QLineEdit(spouse);
    edtSpouseLastName->setObjectName(QStringLiteral("edtSpouseLastName"));
    edtSpouseLastName->setPlaceholderText(QStringLiteral("(same as the client's)"));
    spouseForm->addRow(chkSpouse);
    lblSpouseFirst = new QLabel(QStringLiteral("F&irst Name"), spouse);
    lblSpouseLast = new QLabel(QStringLiteral("L&ast Name"), spouse);
    lblSpouseFirst->setBuddy(edtSpouseFirstName);
    lblSpouseLast->setBuddy(edtSpouseLastName);
    spouseForm->addRow(lblSpouseFirst, edtSpouseFirstName);
    spouseForm->addRow(lblSpouseLast, edtSpouseLastName);
    layout->addWidget(spouse);

    for (QLineEdit* e : {edtFirstName, edtLastName, edtSpouseFirstName, edtSpouseLastName}) {
        e->setMaxLength(NewNameMaxLength);
        e->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
        connect(e, &QLineEdit::textChanged, this, &TfrmNewName::UpdateControls);
    }
    connect(chkSpouse, &QCheckBox::toggled, this, &TfrmNewName::UpdateControls);

    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    FButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    connect(FButtons, &QDialogButtonBox::accepted, this, &TfrmNewName::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TfrmNewName::reject);
    layout->addWidget(FButtons);
    setTabOrder(edtFirstName, edtLastName);
    setTabOrder(edtLastName, chkSpouse);
    setTabOrder(chkSpouse, edtSpouseFirstName);
    setTabOrder(edtSpouseFirstName, edtSpouseLastName);

    OnError = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
    if (FActionType == catEdit)
        LoadNames();
    UpdateControls();
    edtFirstName->setFocus();
}

void TfrmNewName::LoadNames()
{
    if (!dmMasterAssigned() || dmMaster().ClientID() <= 0)
        return;
    TdmMaster& dm = dmMaster();
    TFBDataSet& ds = dm.dsqMaster();
    FClientID = dm.ClientID();
    edtFirstName->setText(NewNameFieldText(ds, "FirstName"));
    edtLastName->setText(NewNameFieldText(ds, "LastName"));
    const QString spouseFirst = NewNameFieldText(ds, "SpouseName");
    const QString spouseLast = NewNameFieldText(ds, "Spouse_LastName");
    chkSpouse->setChecked(dm.HasSpouse() || !spouseFirst.isEmpty());
    edtSpouseFirstName->setText(spouseFirst);
    if (spouseLast.compare(edtLastName->text(), Qt::CaseInsensitive) != 0)
        edtSpouseLastName->setText(spouseLast);
}

bool TfrmNewName::CanSave() const
{
    if (edtFirstName->text().trimmed().isEmpty() || edtLastName->text().trimmed().isEmpty())
        return false;
    return !chkSpouse->isChecked() || !edtSpouseFirstName->text().trimmed().isEmpty();
}

void TfrmNewName::UpdateControls()
{
    const bool spouse = chkSpouse->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtSpouseFirstName, edtSpouseLastName, lblSpouseFirst, lblSpouseLast})
        w->setEnabled(spouse);
    FButtons->button(QDialogButtonBox::Ok)->setEnabled(CanSave());
}

void TfrmNewName::accept()
{
    if (!CanSave() || !SaveNames())
        return;
    TZARQBaseForm::accept();
}

bool TfrmNewName::SaveNames()
{
    TdmMaster& dm = dmMaster();
    const bool spouse = chkSpouse->isChecked();
    // Removing a spouse asks first; a No keeps the spouse and the dialog.
    if (FActionType == catEdit && !spouse && dm.HasSpouse()) {
        dm.SetHasSpouse(false);
        dm.dsqSpouse().Refresh();
        if (dm.HasSpouse())
            return false;
    }
    const int previousID = dm.ClientID();
    int newID = 0;
    try {
        if (FActionType == catNew) {
            newID = dm.Housekeeping().AddClient();
            dm.LoadFile(newID);
        }
        TFBDataSet& ds = dm.dsqMaster();
        const QString last = edtLastName->text().trimmed();
        QString spouseLast = edtSpouseLastName->text().trimmed();
        if (spouseLast.isEmpty())
            spouseLast = last;
        ds.Edit();
        ds.FieldByName(QStringLiteral("FirstName")).SetAsString(edtFirstName->text().trimmed());
        ds.FieldByName(QStringLiteral("LastName")).SetAsString(last);
        if (FActionType == catNew)
            ds.FieldByName(QStringLiteral("Created_DateTime")).SetAsDateTime(Clock::Now());
        if (spouse) {
            ds.FieldByName(QStringLiteral("SpouseName")).SetAsString(edtSpouseFirstName->text().trimmed());
            ds.FieldByName(QStringLiteral("Spouse_LastName")).SetAsString(spouseLast);
        } else {
            ds.FieldByName(QStringLiteral("SpouseName")).SetAsString(QString());
            ds.FieldByName(QStringLiteral("Spouse_LastName")).SetAsString(QString());
        }
        ds.Post();
        if (spouse && !dm.HasSpouse()) {
            dm.SetHasSpouse(true);
            dm.dsqSpouse().Refresh();
        }
        dm.UpdateClientUpdateDateTime();
        FClientID = dm.ClientID();
        return true;
    } catch (const std::exception& e) {
        if (dm.dsqMaster().State() == TDataSetState::dsEdit || dm.dsqMaster().State() == TDataSetState::dsInsert)
            dm.dsqMaster().Cancel();
        // A half-made new client is not left behind; the client open before stays open.
        if (newID > 0) {
            try {
                auto tx = DBAccess().CreateTransaction(false);
                for (const char* sql : {"delete from PersonInfo where Client_Id=:id", "delete from ClientInfo where Client_Id=:id"}) {
                    TFBStatement q(*tx, QLatin1String(sql));
                    q.ParamByName(QStringLiteral("id")).SetInteger(newID);
                    q.Execute();
                }
                tx->Commit();
                dm.LoadFile(previousID);
            } catch (const std::exception&) {
            }
        }
        OnError(QStringLiteral("The client could not be saved.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
}
