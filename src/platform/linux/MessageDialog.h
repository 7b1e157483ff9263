#pragma once

#include "platform/Prompts.h"

#include <QDialog>

class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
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
    // A question with buttons of its own (the choices) and Cancel; defaultChoice is the button
    // Return presses.
    MessageDialog(QWidget *parent, const QString &text, Prompts::Icon icon, const QStringList &choices,
                  int defaultChoice, const QString &title);

    // The message as shown: every path on a line of its own, nothing else changed.
    static QString shownText(const QString &message);
    // The paths in a message, as [start, end) positions.
    static QList<QPair<qsizetype, qsizetype>> pathsIn(const QString &message);

    QTextEdit *textView() const { return m_text; }
    Prompts::Answer answer() const { return m_answer; }
    int choice() const { return m_choice; } // of the choices; -1: none (Cancel)

private:
    QHBoxLayout *showText(const QString &text, Prompts::Icon icon, const QString &title);
    void makeDefault(QPushButton *button);
    void layOut(QHBoxLayout *row);
    void fitText();

    QTextEdit *m_text;
    QDialogButtonBox *m_buttons;
    Prompts::Answer m_answer;
    int m_choice = -1;
};
