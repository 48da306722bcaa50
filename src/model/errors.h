#pragma once
// Exceptions of the program: each carries the message text that the error report shows.
#include <QString>
#include <stdexcept>

class ENuvikError : public std::runtime_error
{
public:
    explicit ENuvikError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};

// A text that is not a valid number or date.
class EConvertError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

// An index outside a list.
class EListError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};
