// Finding and starting the report program. It is installed under the name of
// the service it serves ("Pfmads", and "Pfmpdx" as the same program) and is
// started the way the conversation asks for it: service name + " " + topic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The bin folder of an installation, from its shipped-files folder:
// "<prefix>/share/tranzor/" gives "<prefix>/bin/". Empty for an empty folder.
std::string InstalledProgramsFolder(std::string_view sharedFilesDir);

// The program file for `service`: in the given folders in order (names
// compared without regard to case), then on the PATH. Only a file the user
// may run counts. Empty when there is none.
std::string FindReportProgramIn(std::string_view service, const std::vector<std::string>& folders);

// Starts the report program of `service` with `topic` as its one argument,
// looked up beside the program, in the installation's bin folder, then on the
// PATH; detached, so that it outlives the conversation. False when there is no such
// program or it cannot be started.
bool StartReportProgram(const std::string& service, const std::string& topic);
// The same with the program looked up in `folders`, then on the PATH.
bool StartReportProgramIn(const std::string& service, const std::string& topic,
                          const std::vector<std::string>& folders);
