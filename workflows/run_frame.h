// What every transfer run does around its own steps: its stamped texts, and
// a frame that lets no failure escape, lets go of the port and gives the
// window back whatever happened.
#pragma once

#include "device/ttda.h"
#include "workflows/session.h"

#include <functional>
#include <string>

// Time stamp of the view's clock + " " + text.
std::string StampedText(const Session& session, const std::string& text);

// Runs `steps`. An exception escaping them ends the run as a transfer error
// with a status line and log line naming it, the log saved once the run has
// begun it (`logBegun` is read at that moment). Afterwards the port is closed,
// the trace stops and the window is enabled.
void RunGuarded(Session& session, Ttda& tda, const std::function<void()>& steps,
                const bool& logBegun);
