// Process-wide flags shared by the main window, the settings file, the
// converters and the terms-of-use window (one instance each).
#pragma once

// The terms of use have been accepted (settings key Disclaim).
inline bool DisclaimAccepted = false;
// A setting on the configuration page changed since the last load or save.
inline bool ConfigModified = false;
// A diagnosis file is to be written; follows the diagnosis check box rule.
inline bool DiagnoseOn = false;
// Settings key WinChim: the lower-case date-format line of the ZIV 2000 header.
inline bool WinChim = false;
