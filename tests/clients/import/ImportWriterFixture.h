#pragma once

#include "../../database/access/ClientDBFixture.h"

#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "foundation/types/Clock.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TEmployer;

// A client database, an employer file and an import module whose rows the
// tests fill in code; each test writes as an adviser of its own, so tests
// never see each other's clients.
class ImportWriterTest : public ClientDBTest
{
protected:
    using TCells = std::vector<std::pair<const char*, QVariant>>;

    void SetUp() override;
    void TearDown() override;

    // An employer file set up by aSetUp and stored; answers its id.
    int MakeEmployer(const std::function<void(TEmployer&)>& aSetUp = {});
    // Appends a row; its fields take part in the run.
    int AddRow(const TCells& aCells);
    void Import(const QString& aField);
    void Write(TSMIImportActionType aIAT = iatAlwaysAdd, TSMIImportRecordExists aIRE = ireUnassigned,
               bool aCaseSensitive = false);
    // The first column of the first row of a select; aParams by name.
    QVariant One(const QString& aSql, const QVariantMap& aParams = {});
    int Clients() { return One("select count(*) from ClientInfo where Agent_Id=:a", {{"a", Agent}}).toInt(); }
    // The person and paycheck columns of the adviser's client by last name.
    QVariant Person(const char* aColumn, const QString& aLastName);
    QVariant Paycheck(const char* aColumn, const QString& aLastName);
    int ClientOf(const QString& aLastName);
    QStringList Notes(int aEntry) const;

    Clock::TFixedClock Today{DateTime::EncodeDateTime(2026, 12, 15, 10, 0, 0)};
    int Agent = 0;
    TSMImportSettings S;
    std::unique_ptr<TdmImportZARQData> DM;
};
