#pragma once
// Reading a parsed diary document into the lists and values of a TDayDataFile.
#include <pugixml.hpp>

class TDayDataFile;
class TDiaryXmlReader;

// Reads the document whose root is root. The file, thing and person lists come first, so that
// the actions' links find their entries by code; then the days, the category settings, the
// graph selections, the window bounds and the child-window layout, each only when its section
// is present. Sections are looked up by name among the root's children.
// A document whose root is not "nuvik" and that holds none of the sections is no diary: it is
// refused with an EDiaryFileError naming the file before anything is read. Any other failure
// raises EDiaryFileError too and leaves the lists as far as they were read; links of a reread
// list that actions still referred to are removed from them in any case.
void ReadDiary(TDayDataFile &file, pugi::xml_node root, const TDiaryXmlReader &reader);
