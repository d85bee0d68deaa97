// File-dialog filters written the Windows way ("Text (*.txt)|*.txt|...") turned
// into Qt name filters. Each entry keeps its description for display and
// matches its patterns without regard to case, because the office software
// names its files VOM.DAT as readily as vom.dat.
#pragma once

#include <QStringList>
#include <string_view>

// One Qt name filter per description/pattern pair, "<description> (<globs>)":
// "*.dat" becomes "*.[dD][aA][tT]", "*.*" becomes "*", several patterns
// (separated by ';') are separated by blanks. A description without its
// pattern is dropped. Show them with QFileDialog::HideNameFilterDetails so the
// user sees the description alone.
QStringList QtNameFilters(std::string_view windowsFilter);

// The glob of one pattern that matches without regard to ASCII case.
QString CaseInsensitiveGlob(const QString& pattern);
