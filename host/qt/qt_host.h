#pragma once

// The Qt side of the host boundary (platform/host_boundary.h): the instrument runs in the GUI thread
// and waits by processing Qt's events.

class FrontPanelWindow;
class QApplication;

// Hands the application and its front panel to the host; both are deleted when the
// program quits. Also installs the movie's message boxes.
void QtHostAttach(QApplication* application, FrontPanelWindow* panel);
// The front panel was closed: the next event wait ends the program with status 0.
void QtHostRequestQuit();
bool QtHostQuitRequested();
