// The three modal message boxes every part of the program talks to the user
// with. They go through one seam: tests install an answerer, the offscreen
// platform writes each box to standard error and takes its default button,
// and with a display the real modal boxes are shown.
#pragma once

#include <functional>
#include <string>

enum class MessageKind { Info, Error, Question, Plain };

// Answers one box: returns true for "Yes" (ignored for boxes without a choice).
// Texts are CP1252 bytes.
using MessageAnswerer = std::function<bool(MessageKind kind, const std::string& text)>;

// Installs an answerer for every following box; an empty function restores the
// default behaviour. Returns the previous answerer.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

void ShowInfo(const std::string& text);
void ShowError(const std::string& text);
bool AskYesNo(const std::string& text);
// A plain box with only an OK button, no icon (the second-copy message).
void ShowPlain(const std::string& text);

// Nobody is at a screen to click a box: the offscreen platform, or no widget
// application.
bool NobodyAtTheScreen();
// Writes "Status: " + `text` (CP1252) as one line to standard error, in the
// terminal's encoding: how a run without a screen tells how it ended.
void WriteStatusToStandardError(const std::string& text);
