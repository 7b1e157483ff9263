/*
 * Declares the Qt-based Prompts. Messages and multiple-choice questions go through the
 * application's own message dialog, and folder, open and save choices go through Qt's file
 * dialogs. The default arguments here (no icon and an Ok button for message, a question icon for
 * choose) apply only to calls made through this type.
 */
#pragma once

#include "platform/Prompts.h"

// Messages in Zentrel's own message dialog, file choosers with Qt's.
class QtPrompts : public Prompts
{
public:
    Answer message(QWidget *parent, const QString &text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString &title = {}) override;
    int choose(QWidget *parent, const QString &text, const QStringList &choices, int defaultChoice,
               Icon icon = Icon::Question, const QString &title = {}) override;
    QString chooseDirectory(QWidget *parent, const QString &caption, const QString &startDir) override;
    QString openFile(QWidget *parent, const QString &caption, const QString &startDir,
                     const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                     const QString &filter) override;
};
