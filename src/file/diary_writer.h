#pragma once
// Writing the diary document: the day list first, then the category settings, the file, thing
// and person lists, the graph selections, the main window's bounds and the child-window layout.
#include <QDeadlineTimer>
#include <memory>
#include <pugixml.hpp>

class TDayDataFile;

// Prints the whole document of the lists and values file holds to out, as UTF-8 without
// indentation. The day list, by far the largest part, is built and printed one day at a time,
// so the tree never holds the whole diary; the output is the same as printing one complete
// tree.
void WriteDiary(const TDayDataFile &file, pugi::xml_writer &out);

// Prints the same document as WriteDiary a part at a time, for a caller that must give its
// thread back between the parts (the recovery copy is made on the window thread while the
// user works). Each part prints days until its deadline; the last one prints what follows
// them. The lists are read as they are when each part runs: a change of a day's content between
// parts reaches the document when its day comes, while a change of the lists' shape (a day or a
// link added or removed) would print a day twice, leave one out or name the wrong link; the
// writer tells of it, and its caller starts over with a new writer.
class TDiaryPartWriter
{
public:
    TDiaryPartWriter(const TDayDataFile &file, pugi::xml_writer &out);
    ~TDiaryPartWriter();
    TDiaryPartWriter(const TDiaryPartWriter &) = delete;
    TDiaryPartWriter &operator=(const TDiaryPartWriter &) = delete;

    // Prints on until the deadline has passed or the document is complete; true once it is.
    bool PrintSome(const QDeadlineTimer &deadline);
    // The lists no longer have the shape they had when the first part ran: what is printed
    // cannot be continued.
    bool IsShapeChanged() const;

private:
    struct TState;
    const TDayDataFile &FFile;
    pugi::xml_writer &FOut;
    std::unique_ptr<TState> FState;
};
