// The texts for what opening a document or program through the desktop
// reports (the result codes of a shell execute), in German.
#pragma once

#include <string>

// Empty for a code above 32 (success); "Ausführungsfehler <code>" for a code
// up to 32 that has no text of its own.
std::string ShellErrorText(int code);
