#pragma once

#include "confiles/InstalledGameFinder.h"

#include <QDialog>

class QTreeWidget;

// The first start's offer of the copies of the game found on this computer: the player takes one
// (its folder then goes to the Options dialog) or looks elsewhere.
class InstalledGamesOffer : public QDialog
{
    Q_OBJECT
public:
    explicit InstalledGamesOffer(const FoundGames &found, QWidget *parent = nullptr);

    // The folder of the copy taken; empty when the player looks elsewhere.
    QString chosenDirectory() const { return m_chosen; }

    void cmdUseCopy_Click();

    static QString versionText(InstalledCopy::Version version);
    static QString filesText(const InstalledCopy &copy);

private:
    QTreeWidget *m_list;
    QString m_chosen;
};
