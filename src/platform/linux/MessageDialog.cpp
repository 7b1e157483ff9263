#include "platform/linux/MessageDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

namespace {

QStyle::StandardPixmap pixmapOf(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    case Prompts::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Prompts::Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case Prompts::Icon::Critical:
        return QStyle::SP_MessageBoxCritical;
    case Prompts::Icon::None:
        break;
    }
    return QStyle::SP_CustomBase;
}

// Prose wraps at about this many characters; a path line may be as wide as the screen allows.
constexpr int ProseCharacters = 64;

} // namespace

namespace {

struct Word
{
    qsizetype at, end;
};

bool startsPath(QStringView word)
{
    return word.startsWith(u'/') || word.startsWith(QLatin1String("~/"));
}

} // namespace

// Where the paths of a message are: a path begins with a word that starts with "/" (or "~/") and
// runs on over blanks (folder names hold them, "GOG Games") to the last word that still holds a
// "/", but never into the next path or past a line end.
QList<QPair<qsizetype, qsizetype>> MessageDialog::pathsIn(const QString &message)
{
    QList<Word> words;
    for (qsizetype i = 0; i < message.size();) {
        if (message.at(i).isSpace()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < message.size() && !message.at(j).isSpace())
            ++j;
        words.append({i, j});
        i = j;
    }
    QList<QPair<qsizetype, qsizetype>> paths;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QStringView word = QStringView(message).mid(words[w].at, words[w].end - words[w].at);
        if (!startsPath(word) || word.size() < 2)
            continue;
        qsizetype last = w;
        for (qsizetype k = w + 1; k < words.size(); ++k) {
            const QStringView gap =
                QStringView(message).mid(words[k - 1].end, words[k].at - words[k - 1].end);
            const QStringView next = QStringView(message).mid(words[k].at, words[k].end - words[k].at);
            if (gap.contains(u'\n') || startsPath(next))
                break;
            if (next.contains(u'/'))
                last = k;
        }
        paths.append({words[w].at, words[last].end});
        w = last;
    }
    return paths;
}

QString MessageDialog::shownText(const QString &message)
{
    QString out;
    out.reserve(message.size() + 8);
    qsizetype from = 0;
    for (const auto &[at, end] : pathsIn(message)) {
        out += QStringView(message).mid(from, at - from);
        // The blank before the path becomes a line end, and so does the one after it.
        if (!out.isEmpty() && out.back() == u' ')
            out.back() = u'\n';
        else if (!out.isEmpty() && out.back() != u'\n')
            out += u'\n';
        out += QStringView(message).mid(at, end - at);
        from = end;
        if (from < message.size() && message.at(from) == u' ') {
            out += u'\n';
            ++from;
        } else if (from < message.size() && message.at(from) != u'\n') {
            out += u'\n';
        }
    }
    out += QStringView(message).mid(from);
    return out;
}

namespace {

// A screen reader announces a message as it does any alert (a plain dialog waits to be read).
QAccessibleInterface *alertFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("MessageDialog") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

MessageDialog::MessageDialog(QWidget *parent, const QString &text, Prompts::Icon icon,
                             Prompts::Buttons buttons, const QString &title)
    : QDialog(parent), m_text(new QTextEdit(this)), m_buttons(new QDialogButtonBox(this))
{
    QHBoxLayout *row = showText(text, icon, title);
    struct Choice
    {
        QDialogButtonBox::StandardButton button;
        Prompts::Answer answer;
    };
    QList<Choice> choices;
    switch (buttons) {
    case Prompts::Buttons::Ok:
        choices = {{QDialogButtonBox::Ok, Prompts::Answer::Ok}};
        m_answer = Prompts::Answer::Ok;
        break;
    case Prompts::Buttons::OkCancel:
        choices = {{QDialogButtonBox::Ok, Prompts::Answer::Ok},
                   {QDialogButtonBox::Cancel, Prompts::Answer::Cancel}};
        m_answer = Prompts::Answer::Cancel;
        break;
    case Prompts::Buttons::YesNo:
        choices = {{QDialogButtonBox::Yes, Prompts::Answer::Yes},
                   {QDialogButtonBox::No, Prompts::Answer::No}};
        m_answer = Prompts::Answer::No;
        break;
    case Prompts::Buttons::YesNoCancel:
        choices = {{QDialogButtonBox::Yes, Prompts::Answer::Yes},
                   {QDialogButtonBox::No, Prompts::Answer::No},
                   {QDialogButtonBox::Cancel, Prompts::Answer::Cancel}};
        m_answer = Prompts::Answer::Cancel;
        break;
    }
    // The first button is the default; Escape and the close box give the answer set above.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        QPushButton *button = m_buttons->addButton(choices[i].button);
        const Prompts::Answer answer = choices[i].answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            accept();
        });
        if (i == 0)
            makeDefault(button);
    }
    layOut(row);
}

MessageDialog::MessageDialog(QWidget *parent, const QString &text, Prompts::Icon icon, const QStringList &choices,
                             int defaultChoice, const QString &title)
    : QDialog(parent), m_text(new QTextEdit(this)), m_buttons(new QDialogButtonBox(this)),
      m_answer(Prompts::Answer::Cancel)
{
    QHBoxLayout *row = showText(text, icon, title);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        QPushButton *button = m_buttons->addButton(choices[i], QDialogButtonBox::AcceptRole);
        button->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_choice = int(i);
            m_answer = Prompts::Answer::Ok;
            accept();
        });
        if (i == defaultChoice)
            makeDefault(button);
    }
    // Cancel, Escape and the close box choose nothing.
    connect(m_buttons->addButton(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    layOut(row);
}

void MessageDialog::makeDefault(QPushButton *button)
{
    button->setDefault(true);
    button->setFocus();
}

// The icon and the text, in the row above the buttons.
QHBoxLayout *MessageDialog::showText(const QString &text, Prompts::Icon icon, const QString &title)
{
    static const bool alertRole = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    Q_UNUSED(alertRole);
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zentrel") : title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (QWidget *owner = parentWidget())
        setWindowIcon(owner->windowIcon());

    auto *row = new QHBoxLayout;
    if (icon != Prompts::Icon::None) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("lblMessageIcon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(pixmapOf(icon), nullptr, this).pixmap(extent, extent));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture, 0, Qt::AlignTop);
    }

    // A read-only text view rather than a label: it wraps a path wider than the screen anywhere
    // instead of cutting it, and its text can be selected and copied as it is.
    const QString shown = shownText(text);
    m_text->setObjectName(QStringLiteral("txtMessage"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setPlainText(shown);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setFocusPolicy(Qt::ClickFocus);
    m_text->setAccessibleName(windowTitle());
    m_text->setAccessibleDescription(shown);
    row->addWidget(m_text, 1);
    return row;
}

void MessageDialog::layOut(QHBoxLayout *row)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitText();
}

// The text view is as wide as the text needs (prose wraps at a comfortable width, a path stays
// on its line when the screen allows) and as high as every line it then makes: nothing scrolls,
// nothing is cut. Only a text taller than most of the screen scrolls.
void MessageDialog::fitText()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetricsF metrics(m_text->font());
    const qreal prose = metrics.averageCharWidth() * ProseCharacters;
    qreal wanted = metrics.averageCharWidth() * 30;
    const QString shown = m_text->toPlainText();
    for (const auto &[at, end] : pathsIn(shown))
        wanted = qMax(wanted, metrics.horizontalAdvance(shown.mid(at, end - at)));
    for (const QString &line : shown.split(u'\n'))
        wanted = qMax(wanted, qMin(metrics.horizontalAdvance(line), prose));
    // The lines the text makes at that width, laid out apart from the view (which lays out at
    // whatever width it has before it is shown).
    QTextDocument probe;
    probe.setDefaultFont(m_text->font());
    probe.setDocumentMargin(m_text->document()->documentMargin());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    probe.setDefaultTextOption(option);
    probe.setPlainText(shown);
    const qreal margins = 2 * probe.documentMargin() + 2 * m_text->frameWidth() + 2;
    const int width = int(qMin(wanted + margins, available.width() * 0.8));
    probe.setTextWidth(width - 2 * m_text->frameWidth());
    const int height = int(std::ceil(probe.size().height())) + 2 * m_text->frameWidth() + 2;
    m_text->setFixedSize(width, qMin(height, int(available.height() * 0.7)));
}
