// The designed (German) texts of the message lists, as CP1252 bytes. A
// language file replaces them entry by entry at run time.
#pragma once

#include "text/message_catalog.h"

#include <string>
#include <vector>

// Dialog texts: 0 is the ZIV 2000 caption suffix, 3 the save question.
std::vector<std::string> MsgdlgTexts();
// Status texts of the transfers; padded entries keep their blanks.
std::vector<std::string> MainStatusTexts();
// Protocol error texts, indexed by the protocol's error code, then two empty
// entries and the codes' identifiers.
std::vector<std::string> TdaErrorTexts();
// The program's own texts that no designed list holds.
std::vector<std::string> TranzorTexts();

// A catalog filled with all four lists.
MessageCatalog DefaultMessageCatalog();
