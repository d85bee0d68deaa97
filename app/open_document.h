// Opens a file or program through the desktop; any part of the program that
// shows a document uses it.
#pragma once

#include <string>

// True when the desktop took the document; otherwise the reason is shown in
// an information box and the result is false. `path`: CP1252 path text.
bool OpenDocument(const std::string& path);
