#include "database/access/DBAccess.h"
#include "foundation/model/EmployerAddressInfo.h"
#include "database/master/dmMaster.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/laserapp/LASQForm2.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The text of a field of the data set's current row; dates in the short date
// format; empty without a row.
QString FieldValue(const TFBDataSet& aDataSet, const QString& aName)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return {};
    const TFBField& f = aDataSet.FieldByName(aName);
    if (f.IsNull())
        return {};
    if (f.DataType() == TFieldType::ftDate || f.DataType() == TFieldType::ftDateTime)
        return QLocale().toString(DateTime::ToQDate(f.AsDateTime()), QLocale::ShortFormat);
    return f.AsString();
}

QString SexCode(const TFBDataSet& aDataSet)
{
    const bool male = aDataSet.Active() && !aDataSet.IsEmpty()
        && aDataSet.FieldByName(QStringLiteral("Gender_ID")).AsInteger() == geMale;
    return male ? QStringLiteral("M") : QStringLiteral("F");
}

} // namespace

void TdmMaster::GetPersonEmployerAddress(TClientSpouse aCS, TEmployerAddressInfo& aInfo) const
{
    aInfo.Clear();
    auto tx = FDB.CreateTransaction(true);
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select ei.Employer_Name,ei.Address,ei.City,ei.State,ei.Zipcode from EmployerInfo ei join PaycheckInfo pi on pi.Employer_Id=ei.Employer_Id join PersonInfo p on p.Person_id=pi.Person_Id where p.client_Id=:clientid and p.person_type_id=:persontype"));
        q->ParamByName(QStringLiteral("clientid")).SetInteger(FClientID);
        q->ParamByName(QStringLiteral("persontype")).SetInteger(aCS);
        q->Open();
        if (!q->Eof()) {
            aInfo.Name = q->Field(0).AsString();
            aInfo.Address = q->Field(1).AsString();
            aInfo.City = q->Field(2).AsString();
            aInfo.State = q->Field(3).AsString();
            aInfo.Zip = q->Field(4).AsString();
        }
    }
    tx->Commit();
}

void TdmMaster::CopyClientToLaserApps()
{
    if (!FfrmLaserApps)
        FfrmLaserApps = OnCreateLaserAppForm ? OnCreateLaserAppForm()
                                             : std::make_unique<TLASQForm2>(TLASQForm2::ckRunningOrNew);
    TLASQForm2& form = *FfrmLaserApps;
    form.Connect();
    try {
        form.InitializeData();
    } catch (const Exception& e) {
        ErrorBox(QStringLiteral("Exception occurred initializing data: ") + e.Message(), QStringLiteral("Laser App"));
        FfrmLaserApps.reset();
        return;
    }
    form.HostName = QStringLiteral("The Zarq Planning Suite");
    form.AllowedForms = QString();
    form.AllowSaveBacks = 0;

    const TFBDataSet& m = *FMaster;
    const TFBDataSet& c = *FClient;
    const TFBDataSet& s = *FSpouse;
    auto send = [&form](const QString& aName, const QString& aValue) { form.SetField(aName, aValue); };
    auto sendEmployer = [&](const QString& aPrefix, TClientSpouse aCS) {
        TEmployerAddressInfo employer;
        GetPersonEmployerAddress(aCS, employer);
        send(aPrefix + "EmployerName", employer.Name);
        send(aPrefix + "EmployerAddress", employer.AddressLine1());
        send(aPrefix + "EmployerSuite", employer.AddressLine2());
        send(aPrefix + "EmployerCity", employer.City);
        send(aPrefix + "EmployerState", employer.State);
        send(aPrefix + "EmployerZip", employer.Zip);
    };
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList address = ClientAddress().split(lineBreaks);
    const int marital = m.Active() && !m.IsEmpty() ? m.FieldByName(QStringLiteral("MARITAL_STATUS")).AsInteger() : 0;

    send("DataPersistence", QStringLiteral("1"));
    send("client_id", FieldValue(m, QStringLiteral("Client_ID")));
    send("AssignedRep", FieldValue(m, QStringLiteral("REPRESENTATIVE")));
    send("ClientSex", SexCode(c));
    send("ClientFirstName", FieldValue(m, QStringLiteral("FIRSTNAME")));
    send("ClientMi", FieldValue(c, QStringLiteral("MIDDLE_INITIAL")));
    send("ClientLastName", FieldValue(m, QStringLiteral("LastName")));
    // The real number, as for the spouse: the mask is only for the screen.
    send("ClientSSN", FieldValue(m, QStringLiteral("SSN")));
    send("ClientDOB", FieldValue(c, QStringLiteral("DOB")));
    send("ClientAddress", address.value(0));
    send("ClientApt", address.value(1));
    send("ClientCity", FieldValue(m, QStringLiteral("City")));
    send("ClientState", FieldValue(m, QStringLiteral("State")));
    send("ClientZip", FieldValue(m, QStringLiteral("Zip")));
    send("ClientNumber", FieldValue(m, QStringLiteral("CLIENT_NUMBER")));
    send("ClientHomePhone", FieldValue(m, QStringLiteral("HOMEPHONE")));
    send("ClientCellPhone", FieldValue(c, QStringLiteral("CELLPHONE")));
    send("ClientEmployerPhone", FieldValue(c, QStringLiteral("WORKPHONE")));
    send("ClientEmployerPhoneext", FieldValue(c, QStringLiteral("WORKPHONEEXT")));
    send("MarStat", marital == 1 ? QStringLiteral("S") : QStringLiteral("M"));
    send("ClientCitizenship", FieldValue(c, QStringLiteral("CITIZENSHIP")));
    send("ClientCountry", FieldValue(c, QStringLiteral("COUNTRY_OF_RES")));
    send("ClientEmail", FieldValue(c, QStringLiteral("EMail")));
    send("ClientSalutation", FieldValue(c, QStringLiteral("Salutation")));
    sendEmployer(QStringLiteral("Client"), csClient);
    send("SpouseLastName", FieldValue(m, QStringLiteral("SPOUSE_LASTNAME")));
    send("SpouseFirstName", FieldValue(m, QStringLiteral("SpouseName")));
    send("SpouseMi", FieldValue(s, QStringLiteral("MIDDLE_INITIAL")));
    send("SpouseDOB", FieldValue(s, QStringLiteral("DOB")));
    send("SpouseSSN", FieldValue(m, QStringLiteral("SPOUSE_SSN")));
    send("SpouseCellPhone", FieldValue(s, QStringLiteral("CELLPHONE")));
    send("SpouseSex", SexCode(s));
    sendEmployer(QStringLiteral("Spouse"), csSpouse);
    send("SpouseEmployerPhone", FieldValue(s, QStringLiteral("WORKPHONE")));
    send("SpouseEmployerphoneext", FieldValue(s, QStringLiteral("WORKPHONEEXT")));
    send("SpouseCitizenShip", FieldValue(s, QStringLiteral("CITIZENSHIP")));
    send("SpouseCountry", FieldValue(s, QStringLiteral("COUNTRY_OF_RES")));
    send("SpouseEmail", FieldValue(s, QStringLiteral("EMail")));
    send("SpouseSalutation", FieldValue(s, QStringLiteral("Salutation")));

    try {
        form.Execute();
    } catch (const Exception& e) {
        ErrorBox(QStringLiteral("There was an error executing Laser App connection: ") + e.Message(), QStringLiteral("Laser App"));
    }
}
