#pragma once

#include "launch/DosBoxLook.h"

#include <QWidget>
#include <memory>

class Module1;
namespace Ui {
class DosBoxPage;
}

// The "DOSBox" page of Preferences: which DOSBox runs the game (found on the search path under
// its usual names, or chosen), what it says it is, and how it shows and runs the game.
class DosBoxPage : public QWidget
{
    Q_OBJECT
public:
    explicit DosBoxPage(Module1 &module1, QWidget *parent = nullptr);
    ~DosBoxPage() override;

    // The DOSBox setting of [Paths] the page shows: a name looked up on the search path (empty for
    // "dosbox") or a program's path.
    QString chosenProgram() const;
    DosBoxLook chosenLook() const;
    // Writes what changed; false when a write failed.
    bool save();

    void cmdDosBoxChoose_Click();

private:
    void fillPrograms(const QString &stored);
    int addProgram(const QString &setting);
    void showAbout();
    void showLookEnabled();
    void showWindowPixels();

    std::unique_ptr<Ui::DosBoxPage> ui;
    Module1 &m;
};
