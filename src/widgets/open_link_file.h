#pragma once
// Opening a linked file with the program the desktop associates with its kind.
#include <QString>

class QWidget;

// Opens the file (a stored link name, relative names found beside the diary). A missing file
// or one the desktop cannot open is reported in a message box over parent. Returns whether
// the desktop took the file.
bool OpenLinkFile(QWidget *parent, const QString &fileName);

// The same for a file shown as a photo (a picture link, a thing's or person's photo): it is
// opened only when it is a picture the program shows. A diary may name any file as a photo;
// a double-click on a photo must never start a program or open a document the user did not
// mean, so anything else is reported instead.
bool OpenPictureFile(QWidget *parent, const QString &fileName);
