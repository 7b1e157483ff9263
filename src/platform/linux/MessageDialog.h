#pragma once

#include "platform/Prompts.h"

#include <QDialog>

class QDialogButtonBox;
class QTextEdit;

// A message as Zentrel shows it: the whole text, never cut, at any text size. A path goes on a
// line of its own and keeps exactly its characters, so it can be selected and copied into a
// terminal; only a path wider than the screen wraps. The text is plain text, never markup.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    MessageDialog(QWidget *parent, const QString &text, Prompts::Icon icon, Prompts::Buttons buttons,
                  const QString &title);

    // The message as shown: every path on a line of its own, nothing else changed.
    static QString shownText(const QString &message);
    // The paths in a message, as [start, end) positions.
    static QList<QPair<qsizetype, qsizetype>> pathsIn(const QString &message);

    QTextEdit *textView() const { return m_text; }
    Prompts::Answer answer() const { return m_answer; }

private:
    void fitText();

    QTextEdit *m_text;
    QDialogButtonBox *m_buttons;
    Prompts::Answer m_answer;
};
