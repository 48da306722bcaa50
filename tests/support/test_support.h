#pragma once
// Helpers shared by the tests: fixture paths and readable QString output.
#include <QString>
#include <ostream>

// Absolute path of a file below tests/data.
QString TestDataPath(const QString &name);

// Lets GoogleTest print QString values as text in failure messages.
void PrintTo(const QString &value, std::ostream *os);
