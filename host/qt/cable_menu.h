#pragma once

// The menu bar's Cable menu: "Recorded cable (built in)", the built-in scenarios (each
// with its picture and description; host/cable_choice.h) and "Open Scenario File...". The
// cable chosen shows in the status line and is chosen again at the next start, unless the
// command line names one.

#include <QMenu>
#include <QString>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;

class CableMenu : public QMenu {
  Q_OBJECT

 public:
  // Adds itself to the window's menu bar before `before` (nullptr: at the end) and its
  // label to the window's status line.
  CableMenu(QMainWindow* window, QAction* before);
  ~CableMenu() override;

  // Chooses "" (the recorded cable), a built-in scenario's name or a file; false, with a
  // message box naming the fault, when the file is refused (the cable stays as it was).
  bool Choose(const QString& nameOrFile);
  void OpenScenarioFile();

 private:
  // Shows the cable connected now in the status line and the menu's marks: after every
  // change of the cable (a choice here, a movie connecting the cable it was recorded on or
  // giving the user's back).
  void Update();
  // The built-in scenarios' rows, made when the menu first opens: reading the scenarios is
  // not part of every start.
  void AddScenarioRows();

  QMainWindow* window_;
  QLabel* status_;
  QAction* recorded_;
  QAction* openSeparator_;  // the rows go before it
  std::vector<QAction*> scenarios_;  // in the order of the built-in scenarios
};
