#pragma once

#include <QObject>

class ConRtsPanel;
class LaunchOptions;
class Module1;
class QWidget;
struct DroppedFile;

// Map, CON and RTS files dropped on the main window, chosen as if picked with the matching
// button: a map for the Single or Multi Player panel (the one shown), a CON for the role the
// player answers, an RTS as "Select RTS" takes it. It watches the whole application, so a text
// box of the window that takes drops of its own gets every drag but these files. While a modal
// dialog is open (a question, a file dialog, a launch's message) the window takes no drop.
class FileDrops : public QObject
{
    Q_OBJECT
public:
    FileDrops(Module1 &module1, QWidget &window, LaunchOptions &options, ConRtsPanel &conRts,
              QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool blocked() const;
    void choose(const DroppedFile &file);
    void chooseMap(const QString &path);
    void chooseCon(const QString &path);
    void tell(const QString &text);

    Module1 &m;
    QWidget &window;
    LaunchOptions &options;
    ConRtsPanel &conRts;
    bool m_choosing = false; // a dropped file is being chosen (its question may be open)
};
