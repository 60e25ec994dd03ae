#pragma once

class TFBConnection;

// The embedded engine's page cache of a database is fixed by the first
// attachment that opens it; the engine's own 2,048 pages grow the process
// with the database, so every embedded attachment asks for fewer. A server
// keeps its own setting.
namespace FBPageCache {

constexpr int EmbeddedPages = 256;

// The pages the engine caches of the attached database.
int PageBuffers(TFBConnection& aConn);

} // namespace FBPageCache
