#pragma once
// The small interface through which the graph and map windows open a kind's settings: the
// pages of the settings dialog and one function that shows it. They see nothing of the dialog.
class QWidget;
class TCategoryInfo;

// The pages of a kind's settings dialog.
enum TCategorySetPage { cpInput, cpIndication, cpDayGraph, cpMonthGraph, cpYearGraph, cpSpeedGraph, cpMap };

// Shows the settings of Info's kind at Page over Owner; true when the user pressed OK (Info then
// holds the new settings).
bool OpenCategorySettings(QWidget *Owner, TCategoryInfo *Info, int Page);
