#include "support/test_support.h"

QString TestDataPath(const QString &name)
{
    return QStringLiteral(NUVIK_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}
