#pragma once
// Opening a linked file with the program the desktop associates with its kind.
#include <QString>

class QWidget;

// Opens the file (a stored link name, relative names found beside the diary). A missing file
// or one the desktop cannot open is reported in a message box over parent. Returns whether
// the desktop took the file.
bool OpenLinkFile(QWidget *parent, const QString &fileName);
