// Program files (.LGO, .LGE, .TXT): plain code-page-1250 text. On reading
// CR, LF and CR LF all end a line; on writing every line (the last one
// included) ends with CR LF. The program window and the headless runner both
// read and write them here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "platform/core/TextLines.h"

namespace vidoka::platform {

// Reads a program file as lines joined with CR LF. False, with a one-line
// reason naming the file in `error`, when the file cannot be read, is a
// folder or is larger than kMaxProgramTextBytes (such a file is refused
// before it is read whole; a device of unknown size is read in pieces).
bool ReadProgramFile(const QString& fileName, std::string& text, QString* error = nullptr);

// Writes a text as lines (JoinTextLines) through a temporary file renamed
// over `fileName`; on failure the earlier file stays as it was and `error`
// holds the reason.
bool WriteProgramFile(const QString& fileName, std::string_view text, QString* error = nullptr);

}  // namespace vidoka::platform
