#pragma once

#include "core/widgets/LazyWidget.h"
#include "core/widgets/MeasuredSize.h"

#include <QPointer>
#include <functional>

// A page holding one panel, made the first time the page is shown or the panel is asked for.
// Until then the page reserves the panel's measured size (or nothing, for a panel that its
// neighbours always outgrow).
class LazyPanelPage : public LazyWidget
{
public:
    using Make = std::function<QWidget *()>;
    explicit LazyPanelPage(Make make, const MeasuredSize::Table *measured = nullptr, QWidget *parent = nullptr);

    QWidget *panel() const;      // made now if it was not
    QWidget *builtPanel() const; // null until it is made

    QSize reservedSize() const override;
    QSize reservedMinimumSize() const override;

protected:
    void build() override;

private:
    Make m_make;
    const MeasuredSize::Table *m_measured;
    QPointer<QWidget> m_panel;
};

// The same, typed by its panel.
template <class Panel> class PanelPage : public LazyPanelPage
{
public:
    explicit PanelPage(std::function<Panel *()> make, const MeasuredSize::Table *measured = nullptr)
        : LazyPanelPage(std::move(make), measured)
    {
    }
    Panel *panel() const { return static_cast<Panel *>(LazyPanelPage::panel()); }
    Panel *builtPanel() const { return static_cast<Panel *>(LazyPanelPage::builtPanel()); }
};
