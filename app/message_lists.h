// The about box text of the main window. The message lists' texts are in
// app/messages/default_messages.h.
#pragma once

#include <string>

// The about box text: eight lines separated by a carriage return alone.
std::string AboutText();
