#include "coneditor/widgets/ValueBoxWriter.h"

#include "coneditor/ConDefines.h"
#include "coneditor/DefineEditing.h"
#include "coneditor/TextBuffer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

ValueBoxWriter::ValueBoxWriter(TextBuffer &buffer, QComboBox &box, QWidget &scope,
                               std::function<void(const QString &)> tell, QObject *parent)
    : QObject(parent), m_buffer(buffer), m_box(box), m_scope(scope), m_tell(std::move(tell))
{
    // Every keystroke is written at once: an inline completion would turn a typed "1" into "10"
    // in the file before the player has seen it.
    m_box.setCompleter(nullptr);
    connectSignals();
}

void ValueBoxWriter::connectSignals()
{
    connect(&m_box, &QComboBox::editTextChanged, this, &ValueBoxWriter::onTextChanged);
    connect(&m_box, &QComboBox::textActivated, this, &ValueBoxWriter::onEntryPicked);
    // A refused text does not stay in the box once the player leaves it: the box shows the file again.
    if (QLineEdit *edit = m_box.lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!onTarget())
                return;
            const QString inFile = m_shown.isEmpty() ? m_buffer.SelText() : m_shown;
            if (m_box.currentText() != inFile)
                setTextSilently(inFile);
        });
    // A reloaded text holds no value this box was shown for.
    connect(&m_buffer, &TextBuffer::textReset, this, [this] { disarm(); });
}

void ValueBoxWriter::setTextSilently(const QString &text)
{
    const QSignalBlocker quiet(&m_box);
    m_box.setEditText(text);
}

void ValueBoxWriter::arm(const QString &shown)
{
    m_armed = true;
    m_at = m_buffer.SelStart();
    m_length = m_buffer.SelLength();
    const QString value = m_buffer.SelText();
    m_shown = shown == value ? QString() : shown;
    if (QLineEdit *edit = m_box.lineEdit())
        edit->setPlaceholderText(QString());
    setTextSilently(shown);
    m_box.setToolTip(shown == value ? QStringLiteral("The value of the selected item") : shown);
}

void ValueBoxWriter::disarm(const QString &placeholder)
{
    m_armed = false;
    m_shown.clear();
    setTextSilently(QString());
    if (QLineEdit *edit = m_box.lineEdit())
        edit->setPlaceholderText(placeholder);
    m_box.setToolTip(placeholder.isEmpty() ? QStringLiteral("The value of the selected item") : placeholder);
}

void ValueBoxWriter::showOnly(const QString &text)
{
    disarm();
    setTextSilently(text);
}

// The box writes over exactly the value it was shown for; the buffer's selection is that value
// as long as nothing else moved it.
bool ValueBoxWriter::onTarget() const
{
    return m_armed && m_buffer.SelStart() == m_at && m_buffer.SelLength() == m_length;
}

QString ValueBoxWriter::refusal(const QString &typed)
{
    if (ConDefines::isNumber(typed))
        return {};
    return QStringLiteral("\"%1\" was not written: the game takes a whole number from -2147483648 to 2147483647 here.")
        .arg(typed);
}

void ValueBoxWriter::write(const QString &value)
{
    const qsizetype start = m_buffer.SelStart();
    if (!DefineEditing::PickedEntryWriteBack(m_buffer, value))
        return;
    m_at = start;
    m_length = m_buffer.SelLength();
    m_shown.clear();
}

void ValueBoxWriter::onTextChanged(const QString &text)
{
    if (!m_box.isEnabledTo(&m_scope))
        return;
    if (!onTarget()) {
        if (m_armed || !text.trimmed().isEmpty())
            m_tell(QStringLiteral("Nothing was written: choose an item from the list first."));
        disarm();
        return;
    }
    if (!m_shown.isEmpty() && text == m_shown)
        return; // the name and what it stands for, as shown
    // A minus on its own is a number being typed.
    if (text == QLatin1String("-"))
        return;
    // Blanks are the write-back's own cases (0, or the blank marker); anything else must be a number.
    if (!text.trimmed().isEmpty() && !DefineEditing::selectionIsYesNo(m_buffer))
        if (const QString why = refusal(text); !why.isEmpty()) {
            m_tell(why);
            return;
        }
    const qsizetype start = m_buffer.SelStart();
    const DefineEditing::WriteBack result = DefineEditing::ValueBoxWriteBack(m_buffer, text);
    if (result.wrote) {
        m_at = start;
        m_length = m_buffer.SelLength();
        m_shown.clear();
    }
    if (result.boxText) {
        // An emptied box stands for 0; the "0" is left selected so the next key replaces it.
        setTextSilently(*result.boxText);
        if (QLineEdit *edit = m_box.lineEdit())
            edit->selectAll();
    }
}

void ValueBoxWriter::onEntryPicked(const QString &entry)
{
    if (!m_box.isEnabledTo(&m_scope) || !onTarget())
        return;
    if (const QString why = refusal(entry); !why.isEmpty()) {
        m_tell(why);
        return;
    }
    write(entry);
}
