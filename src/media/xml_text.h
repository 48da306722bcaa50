#pragma once
// Element texts of the XML files the GPS readers take.
#include <pugixml.hpp>
#include <string>

// All of the element's own text: every text and CDATA piece, in document order. A comment or
// a CDATA section splits a text into pieces, and the first piece alone would lose the rest (a
// logger that puts a comment between the tuples of a long "coordinates" text). Texts of
// child elements are not included.
std::string ElementText(pugi::xml_node node);
