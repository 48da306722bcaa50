#pragma once
// A tool bar in a narrow pane: its buttons show their words while the words fit the pane, and
// only their icons (the words in the tool tips) when they would not, so that no button hides
// behind the overflow mark.
class QMainWindow;
class QToolBar;

void FitToolBarWords(QToolBar *Bar);

// The tabs of docked windows show their whole captions (scroll arrows when they do not all
// fit) instead of cutting them short: "Graph (2 data)", not "Graph (2 da…".
void KeepDockTabsWhole(QMainWindow *Window);
