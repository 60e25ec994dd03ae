#include "TerminationSignals.h"
#include "shell/ShellStartup.h"

int main(int argc, char* argv[])
{
    QuitOnTerminationSignals();
    return RunZARQ(argc, argv);
}
