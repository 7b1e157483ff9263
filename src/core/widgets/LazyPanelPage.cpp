/*
 * A page whose panel is built by the stored make function only when it is first needed, through
 * LazyWidget's ensureBuilt; until then an optional measured table gives the size to reserve.
 */
#include "core/widgets/LazyPanelPage.h"

#include <QVBoxLayout>

LazyPanelPage::LazyPanelPage(Make make, const MeasuredSize::Table *measured, QWidget *parent)
    : LazyWidget(parent), m_make(std::move(make)), m_measured(measured)
{
}

QWidget *LazyPanelPage::panel() const
{
    ensureBuilt();
    return m_panel;
}

// Unlike panel, this never builds: it is null until the page has been built.
QWidget *LazyPanelPage::builtPanel() const { return isBuilt() ? m_panel.data() : nullptr; }

QSize LazyPanelPage::reservedSize() const
{
    return m_measured ? MeasuredSize::preferred(*m_measured, font()) : QSize();
}

QSize LazyPanelPage::reservedMinimumSize() const
{
    return m_measured ? MeasuredSize::minimum(*m_measured, font()) : QSize();
}

void LazyPanelPage::build()
{
    auto *layout = new QVBoxLayout(contents());
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = m_make();
    layout->addWidget(m_panel);
}
