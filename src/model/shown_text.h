#pragma once
// The names the core keeps in Japanese because they are stored or exported as they stand
// (the built-in kinds, the names and default units of record values, wind directions, link
// kinds, days of the week), as a person sees them: in the program's language. Stored texts
// never pass through here.
#include <QString>
#include <QStringList>

// Text in the program's language when it is one of the names above; any other text (a
// user's own kind or unit) as it stands.
QString ShownText(const QString &Text);
// The name of a built-in kind in the program's language.
QString ShownCategoryName(int Code);
// A kind as stored (a built-in kind's Japanese name or a user kind's own name) as shown.
QString ShownCategoryText(const QString &Text);
// A kind as shown or typed (in Japanese or in the program's language) as stored:
// a built-in kind's Japanese name, or a user kind's own name.
QString StoredCategoryText(const QString &Text);
// The built-in kind (ctJogging ...) whose translated name is Text, case ignored; -1 when
// none (always in Japanese).
int ShownCategoryCode(const QString &Text);
// The fixed English name of a stored name (a kind, a record value, a unit ...); empty when
// it has none. Formulas accept these names in every language.
QString EnglishName(const QString &Text);
// The weathers the weather boxes offer, as shown.
QStringList ShownWeatherNames();
// A weather as shown or typed, as stored: an offered weather in Japanese, any other text as
// typed.
QString StoredWeather(const QString &Text);
