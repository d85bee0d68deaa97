// Saving the session's log as the transfer log of a run.
#pragma once

#include "workflows/session.h"

// Saves the log beside the output file (EditDestfile). A log the office
// software cannot have makes the run fail, whatever else it did: the status
// line says so, the reason joins the log, and the log goes to the program
// folder when the output's folder refuses it.
void SaveSessionLog(Session& session);
