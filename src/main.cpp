// Entry point: hands the command line to the application.
#include "platform/app/App.h"

int main(int argc, char** argv) { return kr::App::Main(argc, argv); }
