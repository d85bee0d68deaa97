// The checks every transfer starts with: can the analyser's port be opened
// at all, and is the analyser new enough?
#pragma once

#include "workflows/session.h"

// The lowest firmware version the transfers work with.
inline constexpr const char* kLowestVersion = "1.3";

// Shows "Check Comport", opens and closes the session's port once through
// the view. On failure: the reason a user can act on (no permission) in the
// status line, the port box, the window enabled again, and the run's outcome
// set to a port error; false.
bool CheckAnalyserPort(Session& session);
