#pragma once
// Writing the diary document: the day list first, then the category settings, the file, thing
// and person lists, the graph selections, the main window's bounds and the child-window layout.
#include <pugixml.hpp>

class TDayDataFile;

// Prints the whole document of the lists and values file holds to out, as UTF-8 without
// indentation. The day list, by far the largest part, is built and printed one day at a time,
// so the tree never holds the whole diary; the output is the same as printing one complete
// tree.
void WriteDiary(const TDayDataFile &file, pugi::xml_writer &out);
