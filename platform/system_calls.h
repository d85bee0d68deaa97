// The few calls of the running system that the C++ standard library does not
// offer, for the platform layer's own use. Each system has its own file
// (posix/system_calls_posix.cpp). Paths here are in the file system's own
// spelling (see native_path.h), not the program's CP1252 text.
#pragma once

#include <string>
#include <string_view>

// The id of this process and of the user running it.
long ProcessId();
unsigned long UserId();

// False only when the system says that no process of this id runs on this
// machine (an id that no process can have included); true when one runs, even
// of another user, or when the system cannot tell.
bool ProcessMayBeRunning(long processId);

// The program file of this process (symbolic links followed); empty when the
// system does not say.
std::string ExecutableFile();

// True when nothing is at `nativePath`, or a socket owned by this user
// (symbolic links not followed).
bool IsNothingOrOwnSocket(const std::string& nativePath);

// True when the user may create files in the folder.
bool MayWriteFolder(const std::string& nativeFolder);

enum class NewFileResult { Written, NameTaken, Failed };

// Creates `nativePath` as a new file (never an existing file, never through a
// symbolic link), writes `bytes`, and has the system put them on the disk
// before the file is closed. NameTaken: something of that name exists already.
// On failure `error` gets a short reason, and a file this call created is
// removed again.
NewFileResult WriteNewFileDurably(const std::string& nativePath, std::string_view bytes,
                                  std::string& error);

// The system's message for an error number (errno), as CP1252 text.
std::string SystemErrorText(int errorNumber);

// The character set of the user's locale as the C library names it
// ("UTF-8", "ISO-8859-1"); empty when unknown.
std::string LocaleCodeset();
