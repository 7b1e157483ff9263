/*
 * Implements Prompts for a Qt desktop. message and choose build a MessageDialog on the stack, run
 * it modally with exec() and read the answer or the chosen index back from it once it closes. The
 * three folder and file choosers pass straight through to QFileDialog's static functions.
 */
#include "platform/linux/QtPrompts.h"

#include "platform/linux/MessageDialog.h"

#include <QFileDialog>

Prompts::Answer QtPrompts::message(QWidget *parent, const QString &text, Icon icon, Buttons buttons,
                                   const QString &title)
{
    MessageDialog dialog(parent, text, icon, buttons, title);
    // exec() blocks until the dialog closes, so the answer is read from the same object
    // afterwards, before it goes out of scope.
    dialog.exec();
    return dialog.answer();
}

int QtPrompts::choose(QWidget *parent, const QString &text, const QStringList &choices, int defaultChoice,
                      Icon icon, const QString &title)
{
    MessageDialog dialog(parent, text, icon, choices, defaultChoice, title);
    dialog.exec();
    return dialog.choice();
}

QString QtPrompts::chooseDirectory(QWidget *parent, const QString &caption, const QString &startDir)
{
    // ShowDirsOnly keeps files out of the list. A cancelled dialog gives an empty string, and
    // callers receive that as the answer.
    return QFileDialog::getExistingDirectory(parent, caption, startDir, QFileDialog::ShowDirsOnly);
}

QString QtPrompts::openFile(QWidget *parent, const QString &caption, const QString &startDir,
                            const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, startDir, filter);
}

QString QtPrompts::saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                            const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
}
