#pragma once
// Errors of the command-line program. A usage error (exit code 2) means the command was given
// wrongly; every other ENuvikError (exit code 1) means its input is wrong or could not be read
// or written, and its message names the file and, where there is one, the line and element.
#include "model/errors.h"

class ECliUsageError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

// Exit codes.
enum TCliExitCode { ceDone = 0, ceInputError = 1, ceUsageError = 2 };
