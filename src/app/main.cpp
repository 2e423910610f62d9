#include "app/Launcher.h"

int main(int argc, char** argv) { return fjv::Launch(argc, argv); }
