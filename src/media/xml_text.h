#pragma once
// Element texts of the XML files the GPS readers take.
#include <pugixml.hpp>
#include <string>
#include <string_view>

// All of the element's own text: every text and CDATA piece, in document order. A comment or
// a CDATA section splits a text into pieces, and the first piece alone would lose the rest (a
// logger that puts a comment between the tuples of a long "coordinates" text). Texts of
// child elements are not included.
std::string ElementText(pugi::xml_node node);
// The same text, without a copy when the element holds it in one piece (nearly always); the
// pieces are joined in storage otherwise. Valid while the document and storage are.
std::string_view ElementTextView(pugi::xml_node node, std::string &storage);

// Element texts are kept in their elements rather than in nodes of their own: a long track
// needs far less memory that way.
constexpr unsigned XmlParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

// White space between the values of a track's texts.
inline bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
