/*
 * Starts glog, then runs the program with CreateIoCContainer as its container factory.
 */
#include "Vistrel/IoCBuilder.h"
#include "Vistrel/VistrelMain.h"

#include <glog/logging.h>

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_alsologtostderr = true;
    return Korvel::Rv::RunVistrel(argc, argv, &Korvel::Rv::CreateIoCContainer);
}
