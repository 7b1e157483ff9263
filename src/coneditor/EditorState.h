#pragma once

#include "coneditor/Catalogue.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class Files;
class TextBuffer;

// What the CON editor holds whether or not its page has been built: the text being edited, the
// game version whose catalogue the lists show, the file caption, the "Use This Con" tick and
// which page's last entry found its define. The page's widgets show it once they exist.
class EditorState : public QObject
{
    Q_OBJECT
public:
    EditorState();
    ~EditorState() override;

    // The text being edited, made once the files it reads are known.
    void makeBuffer(Files &files);
    bool hasBuffer() const { return m_buffer != nullptr; }
    TextBuffer &buffer();

    bool version15() const { return m_version15; }
    void setVersion15(bool version15) { m_version15 = version15; }

    QString caption() const { return m_caption; }
    QString captionToolTip() const { return m_captionToolTip; }
    void setCaption(const QString &text, const QString &toolTip);

    bool useCon() const { return m_useCon; }
    void setUseCon(bool ticked); // tells useConChanged when it changes

    bool found(int page) const { return m_found[page]; }
    void setFound(int page, bool found) { m_found[page] = found; }

signals:
    void useConChanged(bool ticked);
    void captionChanged(const QString &text, const QString &toolTip);

private:
    std::unique_ptr<TextBuffer> m_buffer;
    bool m_version15 = false;
    QString m_caption = QStringLiteral("Default User Con File");
    QString m_captionToolTip;
    bool m_useCon = false;
    std::array<bool, Catalogue::PageCount> m_found{};
};
