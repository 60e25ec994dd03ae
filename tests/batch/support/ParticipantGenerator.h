#pragma once

#include <QString>
#include <vector>

class TDBAccess;

// Writes a population of plan participants into a client database, the same
// for the same seed: employer files (raises, summer pay),
// clients and spouses with their person columns, paychecks, client groups and
// report-log rows.
class TParticipantGenerator
{
public:
    explicit TParticipantGenerator(unsigned aSeed) : FSeed(aSeed) {}

    int Employers = 4;
    int Groups = 3;
    // One client in this many has a spouse, and half of the spouses are paid.
    int SpouseEvery = 3;

    struct TResult
    {
        std::vector<int> EmployerIds;
        std::vector<int> GroupIds;
        int Clients = 0;
        int Participants = 0;   // persons with a paycheck
    };
    TResult Write(TDBAccess& aDB, int aClients);

private:
    unsigned FSeed;
};
