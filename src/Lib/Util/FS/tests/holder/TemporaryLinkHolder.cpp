// Makes a temporary link to the file named by the first argument, prints the link's path and
// ends at once by SIGKILL, as a crash would: nothing is cleaned up.

#include "FS/TemporaryHardLink.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Korvel::Rv::TemporaryHardLink link(argv[1]);
    std::printf("%s\n", link.GetLinkedFilePath().c_str());
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    return 1;
}
