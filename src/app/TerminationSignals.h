#pragma once

// SIGINT and SIGTERM end the event loop, so the program closes the way a
// closed window does and the database is detached cleanly. The signals are
// blocked in every thread and taken by one waiting thread: delivered to a
// thread of the embedded database engine, they would break its waits and
// leave it spinning at the next detach. Call first thing in main(), before
// any other thread starts.
void QuitOnTerminationSignals();
