// The plan editor's tests run on fresh client databases: the database tests'
// fixtures are compiled here, as the shell's test target lists no sources of
// other folders. The shell's test environment makes the application object
// and the registrations.

#include "../../database/access/ClientDBFixture.cpp"
#include "../../database/lists/FreshClientDB.cpp"
