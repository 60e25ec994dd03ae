#include "ParticipantGenerator.h"

#include "database/access/DBAccess.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QStringList FirstNames{"Ann", "Bob", "Cy", "Dee", "Eli", "Fay", "Gus", "Hal", "Ida", "Jo", "Kim", "Lou"};
const QStringList LastNames{"Adams", "Baker", "Clark", "Diaz", "Evans", "Ford", "Gray", "Hill", "smith", "Smith", "Li", "O'Neil"};
const QStringList States{"AL", "TX", "CA", "NY", "OH", "FL"};

} // namespace

TParticipantGenerator::TResult TParticipantGenerator::Write(TDBAccess& aDB, int aClients)
{
    QRandomGenerator rnd(FSeed);
    TResult out;
    auto tx = aDB.CreateTransaction(false);
    for (int e = 0; e < Employers; ++e) {
        // A 401(k) plan each; every other employer matches half of the first 6 %.
        TFBStatement q(*tx, QStringLiteral("insert into EMPLOYERINFO (EMPLOYER_NAME, PAYPERYEAR, RAISECHECKNU, RAISEPERCENT, "
                                           "SP_ACTIVE, SP_NUMCHECKS, SP_AFTERCHECK, SP_METHOD, SP_VALUE, PRIMARYTSATYPE, "
                                           "TSAERMATCHPERCENT, TSAERMAXPERCENT) "
                                           "values (:Name, :PPY, :RaiseNo, :Raise, :SP, 12, 6, 0, 16.6666, 1, :Match, :MatchMax) "
                                           "returning EMPLOYER_ID"));
        q.ParamByName("Match").SetDouble(e % 2 == 0 ? 50.0 : 0.0);
        q.ParamByName("MatchMax").SetDouble(e % 2 == 0 ? 6.0 : 0.0);
        q.ParamByName("Name").SetString(QStringLiteral("Employer %1").arg(e + 1));
        q.ParamByName("PPY").SetInteger(e % 2 == 0 ? 26 : 12);
        q.ParamByName("RaiseNo").SetInteger(e == Employers - 1 ? 0 : 1 + e);   // the last one lacks a raise check
        q.ParamByName("Raise").SetDouble(2.0 + e * 0.5);
        q.ParamByName("SP").SetString(e == 1 ? QStringLiteral("T") : QStringLiteral("F"));
        q.Execute();
        out.EmployerIds.push_back(q.FieldByName("EMPLOYER_ID").AsInteger());
    }
    for (int g = 0; g < Groups; ++g) {
        TFBStatement q(*tx, QStringLiteral("insert into GROUPINFO (GROUP_NAME) values (:Name) returning GROUP_ID"));
        q.ParamByName("Name").SetString(QStringLiteral("Group %1").arg(g + 1));
        q.Execute();
        out.GroupIds.push_back(q.FieldByName("GROUP_ID").AsInteger());
    }
    TFBStatement client(*tx, QStringLiteral("insert into CLIENTINFO (FIRSTNAME, LASTNAME, STATE, SPOUSENAME) values "
                                            "(:First, :Last, :State, :Spouse) returning CLIENT_ID"));
    TFBStatement person(*tx, QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, DOB, DOE, RETIREAGE, RETIREMONTH, "
                                            "PAYCHECKVALUE, PAYPERYEAR, DCBALANCE, DCROTHBALANCE, DBKNOWNVALUE) values "
                                            "(:Client, :Type, :DOB, :DOE, :Age, :Month, :Pay, :PPY, :Bal, :Roth, :Pension) "
                                            "returning PERSON_ID"));
    TFBStatement pay(*tx, QStringLiteral("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, INCOME, FEDSTATUS, FEDALLOW, "
                                         "TSACONTRIBCONFIG, TSAPERCENT, TSAROTHCONTRIBCONFIG, ROTHTSAPERCENT, FICAMETHOD_ID) "
                                         "values (:Person, :Employer, :Income, 'S', :Allow, 1, :TSA, 1, :Roth, 0)"));
    TFBStatement member(*tx, QStringLiteral("insert into CLIENTGROUPLIST (CLIENT_ID, GROUP_ID) values (:Client, :Group)"));
    TFBStatement log(*tx, QStringLiteral("insert into REPORTLOGINFO (CLIENT_ID, REPORT_TIMESTAMP, REPORTTYPE) values "
                                         "(:Client, :At, 'BatchGap')"));
    // Savings grow with the years worked: a balance of a few months' to two
    // years' pay for each decade past 25; the employer with summer pay is a
    // school, whose staff also draw a pension.
    const auto addPerson = [&](int aClient, int aType, int aBirthYear, int aEmployer) {
        person.ParamByName("Client").SetInteger(aClient);
        person.ParamByName("Type").SetInteger(aType);
        person.ParamByName("DOB").SetDateTime(DateTime::EncodeDate(aBirthYear, 1 + rnd.bounded(12), 1 + rnd.bounded(28)));
        person.ParamByName("DOE").SetDateTime(DateTime::EncodeDate(std::max(aBirthYear + 22, 2000 + rnd.bounded(24)),
                                                                   1 + rnd.bounded(12), 1));
        person.ParamByName("Age").SetInteger(62 + rnd.bounded(6));
        person.ParamByName("Month").SetInteger(1 + rnd.bounded(12));
        const double perCheck = 800 + rnd.bounded(3200);
        person.ParamByName("Pay").SetDouble(perCheck);
        person.ParamByName("PPY").SetInteger(26);
        const double decades = std::max(0, 2026 - aBirthYear - 25) / 10.0;
        person.ParamByName("Bal").SetDouble(std::floor(perCheck * 26 * decades * (0.25 + rnd.bounded(175) / 100.0)));
        person.ParamByName("Roth").SetDouble(rnd.bounded(4) == 0 ? rnd.bounded(40000) : 0.0);
        person.ParamByName("Pension").SetDouble(aEmployer == 1 ? std::floor(perCheck * (0.3 + rnd.bounded(40) / 100.0)) : 0.0);
        person.Execute();
        return std::pair{person.FieldByName("PERSON_ID").AsInteger(), perCheck};
    };
    const auto addPay = [&](int aPerson, double aIncome, int aEmployer) {
        pay.ParamByName("Person").SetInteger(aPerson);
        pay.ParamByName("Employer").SetInteger(out.EmployerIds[static_cast<size_t>(aEmployer)]);
        pay.ParamByName("Income").SetDouble(aIncome);
        pay.ParamByName("Allow").SetInteger(rnd.bounded(5));
        pay.ParamByName("TSA").SetDouble(3 + rnd.bounded(12));
        pay.ParamByName("Roth").SetDouble(rnd.bounded(3) == 0 ? rnd.bounded(5) : 0.0);
        pay.Execute();
        ++out.Participants;
    };
    for (int c = 0; c < aClients; ++c) {
        const bool married = SpouseEvery > 0 && c % SpouseEvery == 0;
        client.ParamByName("First").SetString(FirstNames[rnd.bounded(FirstNames.size())]);
        client.ParamByName("Last").SetString(LastNames[rnd.bounded(LastNames.size())]);
        client.ParamByName("State").SetString(States[rnd.bounded(States.size())]);
        client.ParamByName("Spouse").SetString(married && c % 2 == 0 ? QStringLiteral("Pat") : QString());
        client.Execute();
        const int id = client.FieldByName("CLIENT_ID").AsInteger();
        ++out.Clients;
        const int employer = rnd.bounded(Employers);
        const auto [p, income] = addPerson(id, 0, 1960 + rnd.bounded(35), employer);
        addPay(p, income, employer);
        if (married) {
            const int spouseEmployer = rnd.bounded(Employers);
            const auto [s, spouseIncome] = addPerson(id, 1, 1960 + rnd.bounded(35), spouseEmployer);
            if (c % 2 == 0)
                addPay(s, spouseIncome, spouseEmployer);
        }
        if (!out.GroupIds.empty() && c % 4 == 0) {
            member.ParamByName("Client").SetInteger(id);
            member.ParamByName("Group").SetInteger(out.GroupIds[static_cast<size_t>(c % out.GroupIds.size())]);
            member.Execute();
        }
        if (c % 10 == 0) {
            log.ParamByName("Client").SetInteger(id);
            log.ParamByName("At").SetDateTime(DateTime::EncodeDate(2025, 1 + rnd.bounded(12), 1));
            log.Execute();
        }
    }
    tx->Commit();
    return out;
}
