/*
 * Owns the editor's buffer and state. makeBuffer must run once before buffer() is used, and
 * setCaption always signals.
 */
#include "coneditor/EditorState.h"

#include "coneditor/TextBuffer.h"

EditorState::EditorState() = default;
EditorState::~EditorState() = default;

void EditorState::makeBuffer(Files &files)
{
    Q_ASSERT(!m_buffer);
    m_buffer = std::make_unique<TextBuffer>(files);
}

TextBuffer &EditorState::buffer()
{
    Q_ASSERT(m_buffer);
    return *m_buffer;
}

void EditorState::setCaption(const QString &text, const QString &toolTip)
{
    m_caption = text;
    m_captionToolTip = toolTip;
    emit captionChanged(text, toolTip);
}

void EditorState::setUseCon(bool ticked)
{
    // An unchanged tick sends no signal, which ends the checkbox and state loop.
    if (m_useCon == ticked)
        return;
    m_useCon = ticked;
    emit useConChanged(ticked);
}
