/*
 * Hands the arguments and standard streams to CommandLine, whose result becomes the exit status.
 */
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return app::CommandLine::Main(argc, argv, std::cout, std::cerr); }
