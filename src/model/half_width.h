#pragma once
// Half-width forms of Japanese text, and the text comparison of the searches built on them.
//
// The half-width mapping is the one formulas are read with: the full-width ASCII forms
// U+FF01..U+FF5E become ASCII, the ideographic space a space, and full-width katakana (with
// the Japanese punctuation and voicing marks that have a half-width form) half-width katakana;
// a voiced kana becomes two characters, the base and its mark. Unicode's compatibility
// normalisation goes the other way for katakana, so it does not serve.
#include <QString>

// Whether ToHalfWidth changes the character.
bool NeedsHalfWidth(char16_t ch);

// The text with every character that has a half-width form in that form.
QString ToHalfWidth(const QString &text);

// The searches' text test: whether text contains keyword when the width of letters, digits,
// signs and katakana and the case of ASCII letters do not count ("felt" finds "Felt good",
// "ｇｐｓ" finds "GPS", "ｼﾞｮｷﾞﾝｸﾞ" finds "ジョギング"). A kana never finds its voiced form
// ("カ" does not find "ガ"). An empty keyword is found nowhere.
bool ContainsText(const QString &text, const QString &keyword);
