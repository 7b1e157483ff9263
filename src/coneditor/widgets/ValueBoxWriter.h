#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;
class TextBuffer;

// Carries one value box of the editor into the text buffer: what the player types or picks is
// written over the define value the box was shown for, by the write-back rules of DefineEditing.
// The box writes only while that value is still the buffer's selection: after anything that
// moves the selection elsewhere (a reload, a reset of the page, another page's item) it writes
// nothing and says so. A numeric define takes only a whole number the game can hold.
class ValueBoxWriter : public QObject
{
    Q_OBJECT
public:
    // scope: the page the box sits on. A box disabled within its page writes nothing.
    // tell: shows the player why something typed was not written.
    ValueBoxWriter(TextBuffer &buffer, QComboBox &box, QWidget &scope, std::function<void(const QString &)> tell,
                   QObject *parent = nullptr);

    // The define's value is selected in the buffer: the box shows it (shown, when a value that
    // names another define is shown with what it stands for) and writes over it from now on.
    void arm(const QString &shown);
    // The box writes nothing and shows nothing (placeholder: why it is empty).
    void disarm(const QString &placeholder = {});
    // Shows a text without writing it (the blank marker of a weapon category).
    void showOnly(const QString &text);
    bool armed() const { return m_armed; }

    static QString refusal(const QString &typed); // why a typed text is no value, or empty

private:
    void connectSignals();
    bool onTarget() const;
    void onTextChanged(const QString &text);
    void onEntryPicked(const QString &entry);
    void write(const QString &value);
    void setTextSilently(const QString &text);

    TextBuffer &m_buffer;
    QComboBox &m_box;
    QWidget &m_scope;
    std::function<void(const QString &)> m_tell;
    bool m_armed = false;
    qsizetype m_at = 0;     // the value's place in the buffer while armed
    qsizetype m_length = 0;
    QString m_shown; // the box's text for a value that names another define
};
