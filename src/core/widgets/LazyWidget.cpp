#include "core/widgets/LazyWidget.h"

#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// "width x height" pairs as stored: "766x437 467x437" (preferred, then minimum).
QString sizesText(QSize preferred, QSize minimum)
{
    return QStringLiteral("%1x%2 %3x%4")
        .arg(preferred.width())
        .arg(preferred.height())
        .arg(minimum.width())
        .arg(minimum.height());
}

bool readSizes(const QString &text, QSize &preferred, QSize &minimum)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return false;
    QSize sizes[2];
    for (int i = 0; i < 2; ++i) {
        const QStringList wh = parts[i].split(QLatin1Char('x'));
        bool okW = false, okH = false;
        if (wh.size() == 2)
            sizes[i] = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
        // A hand-edited record of nonsense is no record: the page is built instead.
        if (!okW || !okH || sizes[i].width() <= 0 || sizes[i].height() <= 0 || sizes[i].width() > 20000
            || sizes[i].height() > 20000)
            return false;
    }
    preferred = sizes[0];
    minimum = sizes[1];
    return true;
}

} // namespace

LazyWidget::LazyWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LazyWidget::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    m_contents = new QWidget(this);
    build();
    layout()->addWidget(m_contents);
    growWindowToFit();
    rememberSize();
    emit built();
}

QSize LazyWidget::reservedSize() const { return m_rememberedSize; }
QSize LazyWidget::reservedMinimumSize() const { return m_rememberedMinimum; }

// What the page's size depends on besides its own widgets: the font, the style, the scale and the
// build of the program (a new version may lay the page out anew).
QString LazyWidget::layoutStamp() const
{
    return QStringList{font().key(), style()->name(), QString::number(devicePixelRatioF()),
                       QString::fromLatin1(qVersion()), QCoreApplication::applicationVersion()}
        .join(QLatin1Char('|'));
}

void LazyWidget::reserveRememberedSize(SettingsStore &store, const QString &section, const QString &key)
{
    m_store = &store;
    m_section = section;
    m_key = key;
    if (m_built)
        return;
    const QString record = store.value(section, key);
    const qsizetype split = record.lastIndexOf(QLatin1Char('|'));
    QSize preferred, minimum;
    if (split > 0 && record.left(split) == layoutStamp() && readSizes(record.mid(split + 1), preferred, minimum)) {
        m_rememberedSize = preferred;
        m_rememberedMinimum = minimum;
        updateGeometry();
        return;
    }
    ensureBuilt(); // records what it asks for
}

void LazyWidget::rememberSize()
{
    if (!m_store)
        return;
    m_contents->ensurePolished();
    const QSize preferred = QWidget::sizeHint(), minimum = QWidget::minimumSizeHint();
    if (preferred == m_rememberedSize && minimum == m_rememberedMinimum)
        return;
    m_rememberedSize = preferred;
    m_rememberedMinimum = minimum;
    // Only a saving for the next start: a store that cannot save changes nothing now.
    m_store->setValue(m_section, m_key, layoutStamp() + QLatin1Char('|') + sizesText(preferred, minimum));
}

// A reservation from another font may fall short: a window of fixed size then grows to hold the
// page rather than clip it.
void LazyWidget::growWindowToFit()
{
    QWidget *top = window();
    if (top == this || top->minimumSize() != top->maximumSize())
        return; // a window that is not of fixed size makes room itself
    m_contents->ensurePolished();
    const QSize need = top->minimumSizeHint();
    if (need.width() > top->width() || need.height() > top->height())
        top->setFixedSize(top->size().expandedTo(need));
}

// Built before the page first shows, so its widgets show with it.
void LazyWidget::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void LazyWidget::showEvent(QShowEvent *event)
{
    ensureBuilt(); // a page shown along with its parent may not pass through setVisible
    QWidget::showEvent(event);
}

QSize LazyWidget::sizeHint() const
{
    return m_built ? QWidget::sizeHint() : reservedSize();
}

QSize LazyWidget::minimumSizeHint() const
{
    return m_built ? QWidget::minimumSizeHint() : reservedMinimumSize();
}
