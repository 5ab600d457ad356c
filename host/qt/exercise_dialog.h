#pragma once

// File > Exercise: the trainer's exercise in a window beside the panel. The trainer gives a
// seed (a new one is proposed; the same seed gives the same set again), the number of
// rounds and the CSV file the attempts go to; each round connects a line drawn from the
// built-in scenarios with its name hidden, the trainee measures on the panel and enters
// the distance found, and the window shows the error in metres and per cent with the
// true fault and its picture. The cable chosen before is connected again at the end.

class QWidget;

// Opens the exercise window, or brings the open one to the front.
void OpenExerciseDialog(QWidget* parent);
