// The failure to write the settings file: which file, and why (for logs).
#pragma once

#include <stdexcept>
#include <string>

class ConfigWriteError : public std::runtime_error {
public:
    // `fileName` is the full name of the file; `reason` a short technical
    // cause for logs (not shown in the message).
    ConfigWriteError(const std::string& fileName, std::string reason)
        : std::runtime_error(fileName + ": " + reason), fileName_(fileName),
          reason_(std::move(reason))
    {
    }

    const std::string& FileName() const { return fileName_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string fileName_;
    std::string reason_;
};
