// The folder of the program file (or TRANZOR_HOME when set), with a trailing
// '/': the base of every default file name.
#pragma once

#include <string>

std::string ProgramDir();
