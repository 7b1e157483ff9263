#pragma once

#include <QDialog>
#include <memory>

class DosBoxPage;
class Module1;
class QLabel;
namespace Ui {
class frmPrefs;
}

// "Preferences": the Launch Preference, the splash, the return of originals and the DOS window on
// its "General" page; the DOSBox program, how it shows and runs the game and network games on its
// "DOSBox" page.
class frmPrefs : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrefs(Module1 &module1, QWidget *parent = nullptr);
    ~frmPrefs() override;

    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void addDesktopNotes();
    void connectSignals();
    void showPictures();
    void Form_Load();
    void showLaunchNotice();

    std::unique_ptr<Ui::frmPrefs> ui;
    Module1 &m;
    QLabel *m_closedNote = nullptr; // made when "Closed" is first chosen
    DosBoxPage *m_dosBoxPage = nullptr;
};
