/*
 * Carries out the file commands the page requests, and the version switches, keeping
 * CurrentConFile, the caption and Module1's ConModified and DialogCancelled flags in step.
 * SaveGuard runs before Open, LoadDefault and a version switch. A Yes answer calls Save, which
 * reports a cancel or a failure through DialogCancelled, and SaveGuard reads that flag back. Open
 * tests the chosen file in a separate TextBuffer before it touches the page's buffer.
 */
#include "coneditor/widgets/ConEditorFiles.h"

#include <QDir>
#include <QFileInfo>

#include "coneditor/Catalogue.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "coneditor/widgets/EditorHost.h"
#include "core/Module1.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString DefaultCaption = QStringLiteral("Default User Con File");
const QString ConFilter = QStringLiteral("CON Files (*.con)");
} // namespace

ConEditorFiles::ConEditorFiles(Module1 &module1, ConEditorPage &page, EditorHost &host, QObject *parent)
    : QObject(parent), m(module1), page(page), host(host)
{
    connectSignals();
}

void ConEditorFiles::connectSignals()
{
    connect(&page, &ConEditorPage::openRequested, this, &ConEditorFiles::Open);
    connect(&page, &ConEditorPage::saveRequested, this, &ConEditorFiles::Save);
    connect(&page, &ConEditorPage::defaultRequested, this, &ConEditorFiles::LoadDefault);
    connect(&page, &ConEditorPage::revertRequested, this, &ConEditorFiles::Revert);
}

void ConEditorFiles::showFile(const QString &path)
{
    CurrentConFile = path;
    page.showFileCaption(path, path);
}

bool ConEditorFiles::SaveGuard()
{
    // With no unsaved changes there is nothing to ask.
    if (!m.ConModified)
        return true;
    switch (m.platform.prompts.message(&page, QStringLiteral("Save changes to current con file?"), Prompts::Icon::None,
                                       Prompts::Buttons::YesNoCancel)) {
    case Prompts::Answer::Yes:
        Save();
        // Save sets DialogCancelled when its dialog was cancelled, the target was refused or the
        // write failed; any of these stops the caller.
        return !m.DialogCancelled;
    case Prompts::Answer::No:
        return true;
    // Cancel, or closing the prompt, stops the caller.
    default:
        return false;
    }
}

bool ConEditorFiles::isWorkingCopy(const QString &path) const
{
    // With no game directory known, no path counts as a working copy.
    if (m.DukePath.isEmpty())
        return false;
    const QFileInfo file(path);
    // Canonical paths compare the folders after links and relative parts are resolved.
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != QFileInfo(m.DukePath).canonicalFilePath())
        return false;
    // The file name is compared ignoring case against the four fixed names.
    for (const char *name : {"KVuser.con", "KVgame.con", "KVdefs.con", "KVuser.map"})
        if (file.fileName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ConEditorFiles::Save()
{
    // Without a CON directory the home folder: the current directory is the game directory after a
    // launch, where a KVuser.con would be taken for Zentrel's working copy.
    const QString folder = m.CONPath.isEmpty() ? QDir::homePath() : m.CONPath;
    const QString start = Module1::JoinPath(folder, QStringLiteral("KVuser.con"));
    const QString path = m.platform.prompts.saveFile(&page, QStringLiteral("Save Current Con"), start, ConFilter);
    if (path.isEmpty()) {
        m.DialogCancelled = true;
        return;
    }
    // The dialog accepted the path, but saving there is refused and treated as a cancel.
    if (isWorkingCopy(path)) {
        m.platform.prompts.message(&page,
                                   QStringLiteral("%1 is Zentrel's working copy in the game directory and is "
                                                  "deleted when Zentrel exits. Save the con under another name "
                                                  "or in another folder.")
                                       .arg(QDir::toNativeSeparators(path)),
                                   Prompts::Icon::Exclamation);
        m.DialogCancelled = true;
        return;
    }
    // The buffer's bytes, written whole and atomically: a failure leaves the old file as it was.
    if (!page.buffer().SaveFile(path)) {
        m.platform.prompts.message(&page, page.buffer().errorString(), Prompts::Icon::Exclamation);
        m.DialogCancelled = true;
        return;
    }
    // Only a successful write changes the current file and clears both flags.
    showFile(path);
    m.ConModified = false;
    m.DialogCancelled = false;
}

void ConEditorFiles::Open()
{
    if (!SaveGuard())
        return;
    const QString path = host.chooseConFile();
    // Open stops when DialogCancelled is set after the choice.
    if (m.DialogCancelled)
        return;
    TextBuffer &buffer = page.buffer();
    // An unreadable file leaves the buffer as it was.
    TextBuffer probe(m.platform.files);
    if (!probe.setFileName(path)) {
        m.platform.prompts.message(&page, probe.errorString(), Prompts::Icon::Exclamation);
        return;
    }
    buffer.setText(QString());
    buffer.setFileName(path);
    showFile(path);
    m.ConModified = false;
    // The version follows from the loaded text: a 1.3d text picks 1.3d, anything else 1.4/1.5.
    const bool version15 = !Catalogue::isVersion13dText(buffer.Text());
    // ConModified was just cleared, so the SaveGuard inside versionItem does not prompt again.
    versionItem(version15);
    page.readYesNoOptions();
    buffer.setSelection(0, 0);
    // Reading the options and setting the selection can pass through the buffer's textChanged,
    // which sets ConModified, so it is cleared again.
    m.ConModified = false;
}

void ConEditorFiles::LoadDefault()
{
    if (!SaveGuard())
        return;
    // The buffer is emptied before the stock file loads. If no stock file is found, it stays
    // empty.
    page.buffer().setText(QString());
    page.loadDefaultUserCon();
    page.showFileCaption(DefaultCaption, QString());
    m.ConModified = false;
    // True collapses the selection to the start of the text.
    page.resetPage(true);
}

void ConEditorFiles::Revert()
{
    // An unmodified text is not reloaded, and the page is only reset. With no file opened or saved
    // this run, the stock file is reloaded instead.
    if (m.ConModified) {
        page.buffer().setText(QString());
        if (!CurrentConFile.isEmpty()) {
            page.buffer().setFileName(CurrentConFile);
            page.showFileCaption(CurrentConFile, CurrentConFile);
        } else {
            page.loadDefaultUserCon();
            page.showFileCaption(DefaultCaption, QString());
        }
        m.ConModified = false;
    }
    page.resetPage(false);
    // Cleared again after resetPage, whose reading of the options may have set it.
    m.ConModified = false;
}

void ConEditorFiles::mnuVersion13d_Click()
{
    versionItem(false);
}

void ConEditorFiles::mnuVersion15_Click()
{
    versionItem(true);
}

// Example: the buffer holds the 1.3d stock file and 1.5 is chosen. The lambda briefly sets the
// page to 1.3d to get that path, restores the page's version, matches the buffer's file name, and
// after the switch LoadDefault loads the 1.5 stock file.
void ConEditorFiles::versionItem(bool version15, bool tellIfEmpty)
{
    // The buffer holds the other version's stock file: this version's stock file replaces it.
    const QString otherStock = [&] {
        const bool was = page.version15();
        page.setVersion15(!version15);
        const QString path = page.stockUserCon();
        page.setVersion15(was);
        return path;
    }();
    // An empty path, where no stock file is kept, never matches.
    const bool holdsOtherStock = !otherStock.isEmpty() && page.buffer().FileName() == otherStock;
    // The check runs before the page's version changes, so a Cancel leaves the version as it was.
    if (!SaveGuard())
        return;
    host.tickVersion(version15);
    page.setVersion15(version15);
    if (holdsOtherStock)
        LoadDefault(); // its own save prompt asks again if the answer was No
    host.refreshLaunchOptions();
    page.FillEditorCatalogue();
    // Refilling the catalogue reads the options and moves the selection, so the flag is cleared
    // last.
    m.ConModified = false;
    // An empty editor after a switch is no mystery: say which original is missing and how to keep it.
    if (tellIfEmpty && page.buffer().Text().isEmpty() && !m.DukePath.isEmpty())
        if (const QString why = page.missingStockUserCon(); !why.isEmpty())
            m.platform.prompts.message(&page, why, Prompts::Icon::Information);
}
