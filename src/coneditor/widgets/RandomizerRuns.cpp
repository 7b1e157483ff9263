/*
 * Connects the editor page's randomize request to a modal frmRand run and passes the run's report
 * on through randomized, supplying its own random source when the platform gives none.
 */
#include "coneditor/widgets/RandomizerRuns.h"

#include "coneditor/widgets/ConEditorPage.h"
#include "coneditor/widgets/frmRand.h"
#include "core/Module1.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"

RandomizerRuns::RandomizerRuns(Module1 &module1, ConEditorPage &page, QObject *parent)
    : QObject(parent), m(module1), m_page(page)
{
    connect(&page, &ConEditorPage::randomizeRequested, this, &RandomizerRuns::run);
}

RandomizerRuns::~RandomizerRuns() = default;

void RandomizerRuns::run(const QString &section)
{
    Random *random = m.platform.random;
    if (!random) {
        // One SeededRandom is created on the first run that needs it and reused by later runs.
        if (!m_ownRandom)
            m_ownRandom = std::make_unique<SeededRandom>();
        random = m_ownRandom.get();
    }
    frmRand dialog(m, m_page, *random, section, &m_page);
    dialog.exec();
    if (dialog.ran())
        emit randomized(dialog.report().summary(), dialog.report().table());
}
