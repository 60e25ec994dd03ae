#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class TDBAccess;
class TIntegerList;
class TZARQGroups;

// The kind of question a confirmation shows (its icon).
enum class THousekeepingAsk { Information, Warning };

// What the progress window of a long deletion shows. Progress2 is the second
// bar, shown only while above 0.
struct THousekeepingProgress
{
    QString Title;
    QString Status;
    int Progress = 0;
    int Progress2 = 0;
};

// Operations on the client database as a whole: deleting clients and groups,
// group membership, social security numbers, anonymising, counts and two
// facts about the database. Each runs in a transaction of its own, committed
// at its end, so a failed one writes nothing.
//
// It opens no window: questions, messages and progress go through the
// callbacks below, which the window layer installs. Without OnConfirm every
// question is answered No, so nothing is deleted unasked.
class TClientHousekeeping
{
public:
    explicit TClientHousekeeping(TDBAccess& aDB);
    ~TClientHousekeeping();
    TClientHousekeeping(const TClientHousekeeping&) = delete;
    TClientHousekeeping& operator=(const TClientHousekeeping&) = delete;

    // The open client (0: none), asked afresh by every deletion; the open
    // client is never deleted under the user.
    void SetOpenClientID(int aClientID);
    void SetOpenClientIDSource(std::function<int()> aSource);
    // The logged-in adviser, for AddClient.
    void SetAgentID(int aAgentID);
    void SetAgentIDSource(std::function<int()> aSource);

    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& aText, const QString& aCaption, THousekeepingAsk aKind)> OnConfirm;
    // A refusal or notice the user should read.
    std::function<void(const QString& aText)> OnMessage;
    // An error box with a caption.
    std::function<void(const QString& aText, const QString& aCaption)> OnErrorBox;
    // Shows or updates the progress window; OnProgressDone closes it.
    std::function<void(const THousekeepingProgress& aProgress)> OnProgress;
    std::function<void()> OnProgressDone;

    // Clients. The deletions answer whether anything was deleted.
    bool DeleteClient(int aClientID);
    // The open client is left out (with a message), and a deletion that would
    // leave the database without a client is refused; database errors become
    // an error box and delete nothing.
    bool DeleteClients(const TIntegerList& aClientIDs);
    // An empty client row of the adviser; answers its key.
    int AddClient();
    int ClientCount();
    // Clients created on or after today less aDays days.
    int CountCreatedLastDays(int aDays);

    // Groups.
    void GetGroups(TZARQGroups& aGroups);
    void GetGroupClientIDs(int aGroupID, TIntegerList& aClientIDs);
    // Creates the group with the clients as members; answers its key.
    int AddGroupWithClients(const QString& aGroupName, std::span<const int> aClientIds);
    // With aClientsInGroup also the group's clients, less the open client and
    // never the last client of the database.
    bool DeleteGroup(int aGroupID, bool aClientsInGroup);
    bool DeleteGroups(const TIntegerList& aGroupIDs, bool aClientsInGroup);
    bool HasGroups();
    bool IsClientInGroups(int aClientID, const TIntegerList& aGroupIDs);
    bool AreClientsInGroups(const TIntegerList& aClientIDs, const TIntegerList& aGroupIDs);

    // Social security numbers. SSNExists: -1 for an empty number, else the
    // first client holding it as client or spouse number, 0 when none.
    int SSNExists(const QString& aSSN);
    // Whether any client or spouse number holds more than blanks.
    bool HasSSNumbers();
    void EraseSSNs();
    // Anonymises every client of the database: new random names, and every
    // personal detail cleared (numbers, addresses, phones, e-mail, dates of
    // birth, greetings, notes, custom fields, archived reports, screen
    // captures, dependants, employer contacts). Answers one line per kind of
    // data cleared, with the number of rows.
    QStringList ClearPersonalData();

    // The highest applied upgrade step, 0 without any.
    int DBVersion();
    // Any client or person row is marked enciphered.
    bool CheckDBEncrypted();

    // The anonymising name tables, drawn with equal probability.
    static std::span<const char* const> FirstNames();
    static std::span<const char* const> LastNames();
    static QString RandomFirstName();
    static QString RandomLastName();

private:
    int OpenClientID() const;
    void Message(const QString& aText) const;
    bool Confirm(const QString& aText, const QString& aCaption, THousekeepingAsk aKind) const;

    TDBAccess& FDB;
    std::function<int()> FOpenClientID;
    std::function<int()> FAgentID;
};
