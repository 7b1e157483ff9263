#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ConEditorPage;
class Module1;
class Random;

// Runs the randomizer when the editor page asks for a run (one of its five randomize buttons):
// the dialog walks the page's entries, and what it did is told to whoever shows it.
class RandomizerRuns : public QObject
{
    Q_OBJECT
public:
    RandomizerRuns(Module1 &module1, ConEditorPage &page, QObject *parent = nullptr);
    ~RandomizerRuns() override;

    // section: "Players", "Weapons", "Enemies", "Misc", or empty for the whole file.
    void run(const QString &section);

signals:
    // A run ended: what it did, in words and as a copyable table.
    void randomized(const QString &summary, const QString &table);

private:
    Module1 &m;
    ConEditorPage &m_page;
    std::unique_ptr<Random> m_ownRandom; // when the platform gives none
};
