// The designed (German) texts of the main window's three message lists, as
// CP1252 bytes. The translation replaces them entry by entry at run time.
#pragma once

#include <string>
#include <vector>

// Dialog texts: 0 is the ZIV 2000 caption suffix, 3 the save question.
std::vector<std::string> MsgdlgTexts();
// Status texts of the transfers; padded entries keep their blanks.
std::vector<std::string> MainStatusTexts();
// Protocol error texts, indexed by the protocol's error code.
std::vector<std::string> TdaErrorTexts();

// The about box text: eight lines separated by a carriage return alone.
std::string AboutText();
